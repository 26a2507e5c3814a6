#include "bootstrap.h"

#include "folders.h"
#include "processes.h"
#include "shutdown.h"
#include "startupprobe.h"
#include "translation.h"

#include <QApplication>
#include <QMessageBox>
#include <QResource>
#include <QWindow>

#include <cstdio>

#include <sys/resource.h>

namespace {

void disableCoreDumps()
{
    // RLIMIT_CORE, not PR_SET_DUMPABLE: a process that is not dumpable hides its /proc
    // entries from its own user (the updater reads its parent's) and from the leak checker.
    const rlimit none = {0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

// With the start-up probe on, every window shown is reported with its title, so that a
// test driving the program from outside knows a box or a prompt is up.
class WindowReport : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWindowType()) {
            std::fprintf(stderr, "startup-probe: window-shown %s\n",
                         qPrintable(static_cast<QWindow *>(watched)->title()));
            std::fflush(stderr);
        }
        return false;
    }
};

} // namespace

Bootstrap::Bootstrap(const QString &name, Options options) : name(name), options(options)
{
    if (options.testFlag(DiscardDebug))
        qInstallMessageHandler(qDebugBlackHole);
    // The core-dump test's control run: the same program, dumping as the shell allows, so
    // that the test can show where a PIN would be found.
    if (options.testFlag(HoldsSecrets) && !qEnvironmentVariableIsSet("SUITE_TEST_CORE_DUMPS"))
        disableCoreDumps();
}

Bootstrap::~Bootstrap()
{
    if (!resourceFile.isEmpty())
        QResource::unregisterResource(resourceFile);
}

void Bootstrap::start(QApplication &app)
{
    if (options.testFlag(Resources)) {
        resourceFile =
            resourcesDirPath(true).absoluteFilePath(QStringLiteral("rcc/%1.rcc").arg(name));
        QResource::registerResource(resourceFile);
    }
    installTranslator(app, name);
    Shutdown::install(app);
    installStartupProbe(app);
    if (qEnvironmentVariableIsSet("SUITE_STARTUP_PROBE"))
        app.installEventFilter(new WindowReport(&app));
    // The program's window comes next, and with it Qt's font database.
    fonts.finish();
}

int Bootstrap::exec()
{
    return Shutdown::exec();
}

QDir Bootstrap::profileFolder(const QHash<QString, QString> &configuration, QWidget *window,
                              const QDir &defaults)
{
    return profileFolder(profileSetting(configuration), window, defaults);
}

QDir Bootstrap::profileFolder(const QVariantMap &configuration, QWidget *window,
                              const QDir &defaults)
{
    return profileFolder(profileSetting(configuration), window, defaults);
}

QDir Bootstrap::profileFolder(const QString &setting, QWidget *window, const QDir &defaults)
{
    const ProfileFolder profile = openProfile(setting, defaults);
    if (!profile.made) {
        // Not modal to the flow: the caller goes on at once, and quitting never waits
        // for this box.
        auto *box = new QMessageBox(
            QMessageBox::Warning, tr("Profilo"),
            tr("Non è stato possibile creare la cartella del profilo \"%1\".\n"
               "Le impostazioni di questa sessione saranno lette e salvate nella cartella "
               "personale \"%2\".")
                .arg(QDir::toNativeSeparators(profile.wanted),
                     QDir::toNativeSeparators(profile.folder.absolutePath())),
            QMessageBox::Ok, window);
        box->setObjectName(QStringLiteral("profileFailure"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
    return profile.folder;
}
