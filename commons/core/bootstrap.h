#pragma once

// The start-up and the shutdown every program shares. Start-up, in order: the message
// handler and, for a program that holds PINs or passwords, no core dumps (before the
// application object); then the program's compiled resources and translator, the
// termination signals and the start-up probe. Text codecs need no step in Qt 6:
// translations are read as UTF-8, and text for the engine goes through the system codec
// unless a program chooses Latin-1 itself.
//
// Shutdown: SIGTERM, SIGINT and SIGHUP are an ordinary quit. A quit that comes before
// the event loop, or while a dialog runs its own loop, ends that loop and every later
// one at once, so no box or dialog holds the process. From the moment quitting begins
// the process has quitLimitMs to end; past that it ends without waiting for what still
// runs (an engine call that does not return) and says so on standard error.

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

    // How long quitting may take, from the quit's start to the end of the process.
    static constexpr int quitLimitMs = 2500;

    // Before the application object: `name` names the translations and resources.
    Bootstrap(const QString &name, Options options);
    ~Bootstrap();
    Bootstrap(const Bootstrap &) = delete;
    Bootstrap &operator=(const Bootstrap &) = delete;

    // Once the application object exists.
    void start(QApplication &app);
    // The event loop. A quit asked before it makes it end at once, with aboutToQuit.
    int exec();

    // True once a quit has been asked (a signal, or the event loop ending): code that
    // loops over dialogs before the event loop stops there.
    static bool quitRequested();
    // Starts the bound of the shutdown; a program's own way out calls it too. Idempotent.
    static void beginQuit();
    // Milliseconds left of the bound; -1 while no quit has begun.
    static int remainingQuitMs();
    // Ends the process now with the exit code of the quit, after one line on standard
    // error naming what was left running.
    [[noreturn]] static void endWithout(const char *what);

private:
    QString name;
    Options options;
    QString resourceFile;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Bootstrap::Options)
