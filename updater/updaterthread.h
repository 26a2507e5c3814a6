#pragma once

// The software updater's engine worker on "_updater_": one method per engine function,
// and the built-in module "progress_controller" through which the engine reports its
// steps, messages and progress. Once a stop was asked for, every report answers 0.

#include "pythonworker.h"
#include "qsigntypes.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>

class PythonInterfaceLink;

class UpdaterThread : public PythonWorker {
    Q_OBJECT

public:
    static UpdaterThread *getInstance();
    // Deletes the instance; its destructor waits for a running engine call to return.
    static void release();

    void readConfiguration(const QString &path);
    void startUpdate(const QString &destination, const QString &updaterFolder,
                     const QString &programFolder, const QString &mountPoint,
                     const QString &temporary, int confirmed, const QSignTypes::Proxy &proxy);
    void writeUpdaterVersionNumber(const QString &profile);
    void checkBusyFiles(const QString &script, const QString &executable, const QStringList &names);

    // What the progress module does with each report (worker thread).
    void beginStep(QString id);
    void sendMessage(QString id, const QStringList &args);
    void sendLog(QString id, const QStringList &args);
    void totalSteps(int total);
    void sendProgress(int progress);
    // The text of an id (the id itself when unknown) with args put in its markers in turn.
    QString messageText(const QString &id, const QStringList &args) const;
    bool stopRequested() const { return stop; }

    PythonInterfaceLink *interfaceLink() const { return link; }

Q_SIGNALS:
    void updateEnd(QList<QVariant> result);
    void writeUpdaterVersionNumberEnd(QList<QVariant> result);
    void checkBusyFilesEnd(QList<QVariant> result);
    void configurationLoaded(QList<QVariant> result);
    void sendCurrentMessage(QString message);
    void sendCurrentLog(QString message);
    void sendTitle(QString message);
    void sendGlobalProgress(int progress);
    void sendCurrentProgress(int progress);

public Q_SLOTS:
    void requestStop();

protected:
    void py_initialize_embedded() override;

private:
    explicit UpdaterThread(QObject *parent = nullptr);

    std::atomic<bool> stop{false};
    PythonInterfaceLink *link = nullptr;
    int total = 1;
    int counter = 0;
    QString currentTitle;
    QMap<QString, QString> stepTitles;
    QMap<QString, QString> messages;
};
