#pragma once

// The time-stamp program's engine bridge. It lives in the worker thread, owns the
// embedded interpreter and "_tsModule_", answers the engine's prompts through the
// callback bridge, and runs one time-stamp request at a time.

#include "enginebridge.h"
#include "pyembed.h"
#include "qsigntypes.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class ReceiverObject : public EngineBridge {
    Q_OBJECT

public:
    // Made on its worker thread, once, by the program's BridgeThread.
    ReceiverObject();
    ~ReceiverObject() override;

    // The engine function of a form; empty for a form without one.
    static QString functionOf(int mode);

    QString inputFilename;
    QString outputFilename;
    QSignTypes::Proxy proxy;
    QSignTypes::TimestampMode tsMode = QSignTypes::TimestampTsr;
    QSignTypes::TimestampRequest service;
    QSignTypes::HashAlgorithm hashAlgorithm = QSignTypes::SHA256;
    int tsqOption = 0;

Q_SIGNALS:
    void applicationLoaded(QHash<QString, QString> configuration, int retCode);
    void startRequest();
    void endRequest(int code, QString message, int messageCode);
    void setProgress(qint64 progress);
    void setTotalProgress(qint64 totalProgress);

public Q_SLOTS:
    void loadApplication(QString configurationFilename, QString resourcesFilename);
    void setProxy(QSignTypes::Proxy proxy);
    // The identity and the PIN serve this request only: they are dropped after it.
    void doTimestamp(QSignTypes::TimestampRequest tsRequest, QSignTypes::TimestampMode tsMode,
                     int saveTsqOpt, QSignTypes::HashAlgorithm hashAlgo, QString outputFile,
                     PyEmbed::Object identity, QString pin);
    void callbackCalled(long long dim, int opt) override;

private:
    int request(const PyEmbed::Object &identity, const QString &pin, QString &message, int &code);
};
