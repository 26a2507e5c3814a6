/*
 * Turns installer steps into named requests for the Python worker, pairing the function to run
 * with the signature of the signal that brings its result back. The step methods keep no state of
 * their own: they fix the argument order and go through post, which may add the locale and asks
 * for low thread priority.
 */
#include "gearloftthread.h"

#include "translation.h"

namespace {
GearloftThread *GearloftThreadInstance = nullptr;
}

GearloftThread::GearloftThread(QObject *parent) : PythonWorker(QStringLiteral("_utility_"), parent)
{
}

GearloftThread *GearloftThread::getInstance()
{
    // Built at the first request and without a parent, so no window's destruction takes it along.
    if (!GearloftThreadInstance)
        GearloftThreadInstance = new GearloftThread;
    return GearloftThreadInstance;
}

// The list is taken by value, so the appended locale touches this request alone. It goes last:
// linux_install_drivers receives the device name, the identifiers, then the locale.
void GearloftThread::post(const char *function, QList<QVariant> arguments, const char *signal,
                          bool locale)
{
    // Read at each call: a language changed between two steps reaches the later one.
    if (locale)
        arguments.append(getLocale());
    call(QString::fromLatin1(function), arguments, QString::fromLatin1(signal), false,
         QThread::LowPriority);
}

void GearloftThread::loadApplication(const QString &appPath, const QString &confPath,
                                     const QString &rootPassword, const QString &sudoPath)
{
    post("load_application", {appPath, confPath, rootPassword, sudoPath},
         "applicationLoaded(QList<QVariant>)", false);
}

void GearloftThread::linuxInstallDrivers(const QString &deviceName, const QStringList &vidPids)
{
    // The identifiers travel as one nested list, so their number never shifts the locale's
    // position.
    post("linux_install_drivers", {deviceName, vidPids}, "linuxDriversInstalled(QList<QVariant>)",
         true);
}

void GearloftThread::linuxInstallService(const QString &sourceDir, const QString &serviceName)
{
    post("linux_install_service", {sourceDir, serviceName},
         "linuxServiceInstalled(QList<QVariant>)", true);
}

void GearloftThread::linuxCCIDSwitch(const QString &switcherPath)
{
    post("linux_ccid_switch", {switcherPath}, "linuxCCIDSwitched(QList<QVariant>)", false);
}

void GearloftThread::linuxInstallCardManager(const QString &path)
{
    post("linux_install_cardmanager", {path}, "linuxCardManagerInstalled(QList<QVariant>)", false);
}

void GearloftThread::linuxIsMozillaFirefoxInstalled()
{
    post("linux_is_mozilla_firefox_installed", {},
         "linuxIsMozillaFirefoxInstalledCheckDone(QList<QVariant>)", false);
}

void GearloftThread::linuxConfigureMozillaFirefox()
{
    post("linux_configure_mozilla_firefox", {}, "linuxMozillaFirefoxConfigured(QList<QVariant>)",
         true);
}
