#pragma once

// The trusted-list updater's window: a step line, the earlier information lines, the
// current one and a progress bar over the engine's check; the outcome stays three seconds, then the
// process ends.

#include "qsigntypes.h"

#include <QDir>
#include <QMainWindow>
#include <QMap>
#include <QVariant>

#include <functional>

class ListkeeperThread;
class QtInterfaceLink;
class Ui_Listkeeper;

class Listkeeper : public QMainWindow {
    Q_OBJECT

public:
    Listkeeper(QWidget *parent, bool shown);
    ~Listkeeper() override;

    bool loadApplication();
    static QString getErrorMessage(int code, QString detail, int sub);

    // Ends the process; the tests replace it.
    std::function<void(int)> exitProcess;
    static constexpr int CloseDelayMs = 3000;

public Q_SLOTS:
    void onApplicationLoaded(const QList<QVariant> &result);
    void onTslCheckDone(const QList<QVariant> &result);
    void onMessageReceived(int level, const QString &message);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void connectSignals();
    void bringForward();
    void setInfo(const QString &text);

    QtInterfaceLink *interfaceLink = nullptr;
    Ui_Listkeeper *form = nullptr;
    ListkeeperThread *worker = nullptr;
    QMap<QString, QVariant> configuration;
    QDir profile;
    QString serverUrl;
    QSignTypes::Proxy proxy;
    bool shown = false;
    bool engineBusy = false; // a posted engine call has not answered yet
    bool closing = false;
};
