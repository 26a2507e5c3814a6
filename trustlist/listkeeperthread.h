#pragma once

// The trusted-list updater's engine worker on "_listkeeper_", with the built-in modules
// "progress_controller" (the engine's progress messages) and "interface".

#include "pythonworker.h"
#include "qsigntypes.h"

#include <QMap>
#include <QString>
#include <QStringList>

class PythonInterfaceLink;

class ListkeeperThread : public PythonWorker {
    Q_OBJECT

public:
    static ListkeeperThread *getInstance();
    // Deletes the instance; its destructor waits for a running engine call to return.
    static void release();

    void loadApplication(const QString &path);
    void callService(const QString &serverUrl, const QString &resourcesPath,
                     const QString &profilePath, QSignTypes::Proxy proxy, bool shown);
    // The text of a message id (the id itself when unknown) with args put in its markers.
    void sendMessage(int level, QString id, const QStringList &args);
    QString messageText(const QString &id, const QStringList &args) const;
    // How many steps the message texts name.
    int stepCount() const { return int(messages.size()); }

    PythonInterfaceLink *interfaceLink() const { return link; }

Q_SIGNALS:
    void applicationLoaded(QList<QVariant> result);
    void tslCheckDone(QList<QVariant> result);
    void sendCurrentMessage(int messageLevel, QString message);

protected:
    void py_initialize_embedded() override;

private:
    explicit ListkeeperThread(QObject *parent = nullptr);

    PythonInterfaceLink *link = nullptr;
    QMap<QString, QString> messages;
};
