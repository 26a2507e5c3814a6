#pragma once

// The start-up and the shutdown every program shares. Start-up, in order: the message
// handler and, for a program that holds PINs or passwords, no core dumps (before the
// application object); then the program's compiled resources and translator, the
// termination signals and the start-up probe. Text codecs need no step in Qt 6:
// translations are read as UTF-8, and text for the engine goes through the system codec
// unless a program chooses Latin-1 itself.
//
// How the program ends is Shutdown's (commons/core/shutdown.h).

#include <QFlags>
#include <QString>

class QApplication;

class Bootstrap {
public:
    enum Option {
        NoOption = 0x0,
        // Debug output is discarded (fatal messages still reach standard error).
        DiscardDebug = 0x1,
        // Registers "rcc/<name>.rcc" of the resources folder at the resource root.
        Resources = 0x2,
        // The program holds a PIN, a password or a one-time password: no core dumps.
        HoldsSecrets = 0x4,
    };
    Q_DECLARE_FLAGS(Options, Option)

    // Before the application object: `name` names the translations and resources.
    Bootstrap(const QString &name, Options options);
    ~Bootstrap();
    Bootstrap(const Bootstrap &) = delete;
    Bootstrap &operator=(const Bootstrap &) = delete;

    // Once the application object exists.
    void start(QApplication &app);
    // The event loop (Shutdown::exec()).
    int exec();

private:
    QString name;
    Options options;
    QString resourceFile;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Bootstrap::Options)
