#pragma once

// Gearloft's window: obtains root rights (the privilege runner, or the administrator
// password typed once), loads the configuration, then runs the installation as a chain
// of engine steps, each started from the result of the one before.

#include <QDir>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

class GearloftThread;
class PasswordDialog;

namespace Ui {
class GearloftWindow;
}

class GearloftWindow : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(GearloftThread *workerThread MEMBER workerThread)

public:
    explicit GearloftWindow(QWidget *parent = nullptr);
    ~GearloftWindow() override;

    bool loadApplication();
    void setProgress(int value, QString text);
    void errorOccurred(QString text);
    void installationEnd(QString text);
    void init();
    void linuxSwitchCCID();

    QString getProductName() const { return productName; }
    QDir getProfileDir() const { return profileDir; }
    bool isStopRequested() const { return stopRequested; }
    // The ","-separated vendor:product pairs of a setting, empty parts kept.
    static QStringList splitIdentifiers(const QString &value);

public Q_SLOTS:
    void onApplicationLoaded(const QList<QVariant> &result);
    void onLinuxDriversInstalled(const QList<QVariant> &result);
    void onLinuxServiceInstalled(const QList<QVariant> &result);
    void onLinuxCCIDSwitched(const QList<QVariant> &result);
    void onLinuxCardManagerInstalled(const QList<QVariant> &result);
    void onLinuxIsMozillaFirefoxInstalledCheckDone(const QList<QVariant> &result);
    void onLinuxMozillaFirefoxConfigured(const QList<QVariant> &result);
    void onTerminateButtonPressed();
    void onDoneButtonPressed();

protected:
    void changeEvent(QEvent *event) override;

private:
    void connectSignals();
    QString setting(const QString &key, const QString &fallback) const;
    // The absolute path of a folder or file setting, "$" parts expanded.
    QString expandedSetting(const QString &key, const QString &fallback) const;
    void browserStep();
    bool stopChecked();

    std::unique_ptr<Ui::GearloftWindow> ui;
    GearloftThread *workerThread = nullptr;
    QString productName;
    PasswordDialog *passwordDialog = nullptr;
    QString rootPassword;
    QDir profileDir;
    QMap<QString, QVariant> configuration;
    bool stopRequested = false;
    bool switchNeeded = true;
};
