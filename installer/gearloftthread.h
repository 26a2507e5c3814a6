#pragma once

// The installer's engine worker on "_utility_": one operation per engine step, each
// posting exactly one request whose result comes back through one signal. It registers
// no built-in module: the installer's engine never calls back.

#include "pythonworker.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class GearloftThread : public PythonWorker {
    Q_OBJECT

public:
    explicit GearloftThread(QObject *parent = nullptr);
    static GearloftThread *getInstance();

    // The password travels only in this request, which the worker drops after the call.
    void loadApplication(const QString &appPath, const QString &confPath,
                         const QString &rootPassword, const QString &sudoPath);
    void linuxInstallDrivers(const QString &deviceName, const QStringList &vidPids);
    void linuxInstallService(const QString &sourceDir, const QString &serviceName);
    void linuxCCIDSwitch(const QString &switcherPath);
    void linuxInstallCardManager(const QString &path);
    void linuxIsMozillaFirefoxInstalled();
    void linuxConfigureMozillaFirefox();

Q_SIGNALS:
    void applicationLoaded(const QList<QVariant> &result);
    void linuxDriversInstalled(const QList<QVariant> &result);
    void linuxServiceInstalled(const QList<QVariant> &result);
    void linuxCardManagerInstalled(const QList<QVariant> &result);
    void linuxCCIDSwitched(const QList<QVariant> &result);
    void linuxMozillaFirefoxConfigured(const QList<QVariant> &result);
    void linuxIsMozillaFirefoxInstalledCheckDone(const QList<QVariant> &result);

private:
    void post(const char *function, QList<QVariant> arguments, const char *signal, bool locale);
};
