#pragma once

// An application object of which one instance runs per user and id: the first holds a
// lock file and listens on a local socket that only the same user can reach; a later
// instance finds the lock held and can send the first a text message.

#include <QApplication>
#include <QLockFile>
#include <QPointer>
#include <QWidget>

#include <memory>

class LocalServer;

class SingleApplication : public QApplication {
    Q_OBJECT

public:
    // The default id is the program's file path.
    SingleApplication(int &argc, char **argv);
    SingleApplication(const QString &id, int &argc, char **argv);
    ~SingleApplication() override;

    QString id() const { return appId; }
    // True while another instance holds the id. When that one has gone, this instance
    // takes the id over and answers from then on.
    bool isRunning();
    // Delivers the message to the running instance; false when none took it in time.
    bool sendMessage(const QString &message, int timeoutMs = 5000);

    // The window that activateWindow() raises, also on every message when asked.
    void setActivationWindow(QWidget *window, bool activateOnMessage = true);
    QWidget *activationWindow() const { return window; }

    // Where the lock file (PATH.lock) and the socket (at localSocketPath(PATH)) of an id
    // lie, for this user.
    static QString serverPath(const QString &id);

public Q_SLOTS:
    void activateWindow();

Q_SIGNALS:
    void messageReceived(const QString &message);

private:
    void start();
    bool becomePrimary();
    void onNewConnection();

    QString appId;
    QString socketPath;
    std::unique_ptr<QLockFile> lock;
    LocalServer *server = nullptr;
    QPointer<QWidget> window;
    bool activateOnMessage = false;
};
