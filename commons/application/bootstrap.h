#pragma once

// The start-up and the shutdown every program shares. Start-up, in order: the message
// handler and, for a program that holds PINs or passwords, no core dumps (before the
// application object), and the font configuration's load on a thread of its own
// (fontwarmup.h); then the program's compiled resources and translator, the termination
// signals and the start-up probe, and the end of that load; once the engine's
// configuration is in, the profile folder (profileFolder). Text codecs need no step in
// Qt 6: translations are read as UTF-8, and text for the engine goes through the system
// codec unless a program chooses Latin-1 itself.
//
// How the program ends is Shutdown's (commons/core/shutdown.h).

#include "fontwarmup.h"
#include "profile.h"

#include <QCoreApplication>
#include <QFlags>
#include <QString>

class QApplication;
class QWidget;

class Bootstrap {
    Q_DECLARE_TR_FUNCTIONS(Bootstrap)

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

    // The profile step, once the engine's configuration is in: the folder its
    // "profile_path" names (openProfile). A folder that cannot be made is named in a box
    // over `window`, which does not wait for the user; the program goes on with the home
    // folder, and the box says so.
    static QDir profileFolder(const QHash<QString, QString> &configuration, QWidget *window,
                              const QDir &defaults = profileDefaults());
    static QDir profileFolder(const QVariantMap &configuration, QWidget *window,
                              const QDir &defaults = profileDefaults());
    static QDir profileFolder(const QString &setting, QWidget *window,
                              const QDir &defaults = profileDefaults());

private:
    QString name;
    Options options;
    QString resourceFile;
    FontWarmUp fonts;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Bootstrap::Options)
