/*
 * Turns typed calls into named calls on the engine's Python module and gives each answer back as a
 * Qt signal. The public engine methods pack their arguments into a variant list and go through one
 * helper, which passes on the function's name and the signal that will carry the result. A caller
 * gets no return value: it connects to the signal first, sends the request and goes on when the
 * answer arrives. Progress takes the other way, from the engine through a small built-in module
 * into notify(). One shared instance does all this and is ended by release().
 */
#include "verifythread.h"

#include "pyembed.h"
#include "pythoninterfacelink.h"

VerifyThread *VerifyThread::instance = nullptr;

VerifyThread::VerifyThread() : PythonWorker(QStringLiteral("verify_module"), nullptr)
{
}

VerifyThread::~VerifyThread()
{
    // The notifier module calls into this object: stop the engine before it goes.
    stopAndWait();
}

VerifyThread *VerifyThread::getInstance()
{
    if (!instance)
        instance = new VerifyThread();
    return instance;
}

void VerifyThread::release()
{
    // Deleting a null pointer does nothing, so this may be called twice or without any worker
    // made. The pointer is cleared because getInstance() tests it: left as it was, it would hand
    // out a destroyed object.
    delete instance;
    instance = nullptr;
}

// Function and signal travel as plain text, which the compiler does not check: a signal renamed in
// the header, or given other parameters, has to be changed in the calls below too. The argument
// list is positional.
void VerifyThread::request(const char *function, const QList<QVariant> &arguments,
                           const char *resultSignal)
{
    call(QString::fromLatin1(function), arguments, QString::fromLatin1(resultSignal), false,
         QThread::LowPriority);
}

void VerifyThread::initializeModule(const QString &resourcesPath)
{
    request("initialize_module", {resourcesPath}, "initializeModuleDone(QList<QVariant>)");
}

void VerifyThread::verify(const QString &file, const QString &detachedContent, const QString &date,
                          int fileType, int index, int handle, bool fullVerification,
                          int contentIndex)
{
    request("verify",
            {safePathString(file), safePathString(detachedContent), date, fileType, index, handle,
             fullVerification, contentIndex},
            "verifyDone(QList<QVariant>)");
}

void VerifyThread::getSignerDetails(int handle, const QString &signerKey)
{
    request("get_signer_details", {handle, signerKey}, "getSignerDetailsDone(QList<QVariant>)");
}

void VerifyThread::verifySigner(int handle, const QString &signerKey)
{
    request("verify_signer", {handle, signerKey}, "verifySignerDone(QList<QVariant>)");
}

void VerifyThread::verifyCertificateValidity(int handle, const QString &signerKey)
{
    request("verify_certificate_validity", {handle, signerKey},
            "verifyCertificateValidityDone(QList<QVariant>)");
}

void VerifyThread::verifyCertificateRevocation(int handle, const QString &signerKey)
{
    request("verify_revocation", {handle, signerKey},
            "verifyCertificateRevocationDone(QList<QVariant>)");
}

void VerifyThread::saveContent(int handle, const QString &key, const QString &output,
                               int contentLevel)
{
    request("save_content", {handle, key, safePathString(output), contentLevel},
            "saveContentDone(QList<QVariant>)");
}

void VerifyThread::addCertificateToContacts(int handle, const QString &certificateBase64)
{
    request("add_certificate_to_other_people", {handle, certificateBase64},
            "addCertificateToContactsDone(QList<QVariant>)");
}

void VerifyThread::savePdfRevision(int handle, const QString &signerKey, const QString &output)
{
    request("save_pdf_revision", {handle, signerKey, safePathString(output)},
            "savePdfRevisionDone(QList<QVariant>)");
}

void VerifyThread::addLTVInfo(int handle, const QString &signerKey, const QString &output)
{
    request("add_ltv_info", {handle, signerKey, safePathString(output)},
            "addLTVInfoDone(QList<QVariant>)");
}

void VerifyThread::divideTimestamp(int handle, const QString &contentOutput,
                                   const QString &timestampOutput)
{
    request("divide_timestamp", {handle, contentOutput, timestampOutput},
            "divideTimestampDone(QList<QVariant>)");
}

void VerifyThread::generateReport(int handle, const QList<QVariant> &reportData,
                                  const QString &output, const QString &locale)
{
    request("generate_report", {handle, QVariant(reportData), safePathString(output), locale},
            "generateReportDone(QList<QVariant>)");
}

void VerifyThread::closeHandles(QString handles)
{
    request("close_handles", {handles}, "handlesClosed(QList<QVariant>)");
}

void VerifyThread::notify(long long value, int kind)
{
    if (kind == 0)
        Q_EMIT notifyProgress(value);
    else if (kind == 1)
        Q_EMIT notifyTotalProgress(value);
}

void VerifyThread::py_initialize_embedded()
{
    PyEmbed::addModule(QStringLiteral("notifier"),
                       {{QStringLiteral("callback"), [this](const QVariantList &arguments) {
                             const long long value = arguments.value(0).toLongLong();
                             // The engine may leave the kind out: callback(5) is a step of 5,
                             // callback(200, 1) announces a total of 200. A call without arguments
                             // yields an invalid variant, which converts to a step of 0.
                             const int kind = arguments.size() == 2 ? arguments.at(1).toInt() : 0;
                             notify(value, kind);
                             return QVariant(0);
                         }}});
    // Set in this hook and not in the constructor, so interfaceLink() returns null until the hook
    // has run; whoever connects to the bridge has to check for that.
    link = PythonInterfaceLink::getInstance();
}
