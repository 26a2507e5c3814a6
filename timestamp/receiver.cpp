/*
 * Carries requests from the window into the embedded engine module and the outcome back. The
 * constructor opens the module and the destructor shuts it down; between them the slots run one
 * after another, so the proxy last received by setProxy is the one a request sends. doTimestamp
 * copies its parameters into members, leaves the engine call to request, and closes with
 * endRequest even when the form has no engine function.
 */
#include "receiver.h"

#include "engineconfiguration.h"
#include "enginestatus.h"
#include "folders.h"
#include "secrets.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

using EngineArg::str;

namespace {

const QString engineModuleName = QStringLiteral("_tsModule_");

// exists() follows a symbolic link and is false for a dangling one, so the link itself is asked
// for too.
bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

ReceiverObject::ReceiverObject()
{
    // Progress may come while the engine is imported, before the thread's bridge pointer is set.
    openEngine(engineModuleName, Prompts::Answered);
}

ReceiverObject::~ReceiverObject()
{
    shutdownEngine();
}

QString ReceiverObject::functionOf(int mode)
{
    switch (mode) {
    case QSignTypes::TimestampTsr:
        return QStringLiteral("create_timestamp_tsr");
    case QSignTypes::TimestampM7m:
        return QStringLiteral("create_timestamp_m7m");
    case QSignTypes::TimestampTsd:
        return QStringLiteral("create_timestamp_rfc5544");
    case QSignTypes::TimestampTst:
        return QStringLiteral("create_timestamp_tst");
    case QSignTypes::TimestampPdf:
        return QStringLiteral("create_timestamp_pdf");
    default:
        return QString();
    }
}

// An opt other than 0 or 1 is dropped: (50, 0) becomes progress 50, (200, 1) a total of 200, and
// (5, 7) nothing.
void ReceiverObject::callbackCalled(long long dim, int opt)
{
    if (opt == 0)
        Q_EMIT setProgress(dim);
    else if (opt == 1)
        Q_EMIT setTotalProgress(dim);
}

void ReceiverObject::setProxy(QSignTypes::Proxy proxy)
{
    this->proxy = proxy;
}

void ReceiverObject::loadApplication(QString configurationFilename, QString resourcesFilename)
{
    QHash<QString, QString> configuration;
    const int status =
        loadEngineConfiguration(module, configurationFilename, resourcesFilename, configuration);
    Q_EMIT applicationLoaded(configuration, status);
}

void ReceiverObject::doTimestamp(QSignTypes::TimestampRequest tsRequest,
                                 QSignTypes::TimestampMode tsMode, int saveTsqOpt,
                                 QSignTypes::HashAlgorithm hashAlgo, QString outputFile,
                                 PyEmbed::Object identity, QString pin)
{
    Q_EMIT startRequest();
    service = tsRequest;
    this->tsMode = tsMode;
    hashAlgorithm = hashAlgo;
    outputFilename = outputFile;
    tsqOption = saveTsqOpt;

    // Only what this request writes goes after a failure: a file that was there before
    // the call is the user's.
    const bool existed = present(outputFilename);
    QString message;
    int code = 0;
    const int status = request(identity, pin, message, code);
    // This slot's identity handle and PIN are given up before endRequest reports the outcome.
    identity = PyEmbed::Object();
    clearSecret(pin);
    if (status != EngineStatus::Ok && !existed && present(outputFilename))
        QFile::remove(outputFilename);
    Q_EMIT endRequest(status, message, code);
}

// The engine answers with a status, a number and a text, in that order. A raised Python exception
// gives -1 instead, with an empty message and code 0.
int ReceiverObject::request(const PyEmbed::Object &identity, const QString &pin, QString &message,
                            int &code)
{
    message.clear();
    code = 0;
    const QString function = functionOf(tsMode);
    if (module.isNull() || function.isEmpty())
        return EngineStatus::MissingFunction;
    const bool signedRequest = !identity.isNull() && !pin.isEmpty();
    // Order and types are what the engine function expects by position: fourteen values. A signed
    // request needs both identity and PIN; if either is lacking, a zero goes in both places.
    const QVariantList arguments{str(inputFilename),
                                 str(outputFilename),
                                 str(service.address),
                                 str(service.username),
                                 str(service.password),
                                 str(service.oid),
                                 qlonglong(tsqOption),
                                 qlonglong(hashAlgorithm),
                                 str(resourcesDirPath(true).absolutePath()),
                                 str(proxy.address),
                                 str(proxy.username),
                                 str(proxy.password),
                                 signedRequest ? QVariant::fromValue(identity)
                                               : QVariant(qlonglong(0)),
                                 signedRequest ? str(pin) : QVariant(qlonglong(0))};
    const PyEmbed::CallResult result = PyEmbed::call(module, function, arguments);
    if (result.outcome == PyEmbed::CallResult::Raised) {
        qDebug().noquote() << "timestamp:" << function << "raised";
        return -1;
    }
    const int status = result.status();
    code = int(result.integer(1));
    message = result.text(2);
    return status;
}

#include "moc_receiver.cpp"
