#pragma once

// The software updater's window: the step title and overall bar, the message line and
// step bar, the details list, the tray icon, and the update sequence that ends by
// handing the downloaded update to the copier.

#include "qsigntypes.h"
#include "updaterthread.h"

#include <QDir>
#include <QMainWindow>
#include <QSystemTrayIcon>
#include <QVariant>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QSettings;
class QtInterfaceLink;
class Ui_Updater;

class Updater : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(UpdaterThread *workerThread READ workerThread)

public:
    Updater(QWidget *parent, bool startMinimized);
    ~Updater() override;

    UpdaterThread *workerThread() const { return worker; }
    void setParentPid(int pid) { parentPid = pid; }
    int parentProcessId() const { return parentPid; }
    bool startsMinimized() const { return startMinimized; }
    void startUpdater();
    void appendDetails(const QString &text, bool bold);

    // Ends the event loop; the tests replace it.
    std::function<void()> quitApplication;
    static constexpr int FailureCloseMs = 3000;
    static constexpr int NoUpdateCloseMs = 1000;

Q_SIGNALS:
    void stopping();

public Q_SLOTS:
    void onQuitClicked();
    void onHideClicked();
    void onTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void onUpdateEnd(QList<QVariant> result);
    void onConfigurationLoaded(QList<QVariant> result);
    void onWriteUpdaterVersionNumberEnd(QList<QVariant> result);
    void onCheckBusyFilesEnd(QList<QVariant> result);
    void onSetGlobalProgress(int globalProgress);
    void onSetCurrentProgress(int progress);
    void onTitleReceived(QString message);
    void onMessageReceived(QString message);
    void onLogReceived(QString message);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUI();
    void createTrayIcon();
    void connectSignals();
    void updatesReady();
    void ferrish();
    // Stages the copier and its files; false at the first copy that fails.
    bool stageCopier(const QString &stagingFolder, QString &copier, QString &libraryFolder,
                     QString &script);
    bool startCopier(const QString &copier, const QString &libraryFolder, const QString &script);
    void endParentProcess();
    void showFailure();
    void bringForward();
    void postStartUpdate(int confirmed);
    bool ask(const QString &text);
    // The engine answered: false when the window is closing and the program ends now.
    bool engineAnswered();

    bool startMinimized;
    bool portable = false;
    int parentPid = 0;
    Ui_Updater *form;
    QtInterfaceLink *interfaceLink = nullptr;
    UpdaterThread *worker = nullptr;
    QDir profile{QString()};
    QStringList busyProcessNames;
    QMenu *trayMenu = nullptr;
    QAction *minimizeAction = nullptr;
    QAction *restoreAction = nullptr;
    QAction *quitAction = nullptr;
    QSystemTrayIcon *trayIcon = nullptr;
    bool configurationRequested = false;
    QString destinationFolder;
    QString updaterFolder;
    QString programFolder;
    QString temporaryFolder;
    QString mountPoint;
    QStringList copierFiles;
    QString copierFileName;
    bool noUpdate = false;
    bool localCopier = false;
    bool elevation = false;
    QSignTypes::Proxy proxy;

    std::unique_ptr<QSettings> settings;
    bool engineBusy = false; // a posted engine call has not answered yet
    bool closing = false;
};
