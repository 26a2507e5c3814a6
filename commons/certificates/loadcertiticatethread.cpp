/*
 * Lists a token's certificates through the engine's get_certificates on a separate thread. The
 * caller fills g_certInfo, starts the thread and reads the outcome from the same record once it
 * has finished. The record has no lock of its own, so it must be left alone while the thread runs.
 * run only passes its fields on; getCertificates makes the call, converts the entries and moves
 * the preferred ones to the front.
 */
#include "loadcertiticatethread.h"

#include "enginestatus.h"
#include "folders.h"
#include "pyembed.h"

#include <QStringList>

certInfo g_certInfo;

// "A?b?c" gives "b"; "A" and "A?" both give an empty string.
QString getCertificateUri(const QString &label)
{
    const QStringList parts = label.split(QLatin1Char('?'));
    return parts.size() >= 2 ? parts.at(1) : QString();
}

LoadCertiticateThread::LoadCertiticateThread() : QThread(nullptr), info(&g_certInfo)
{
}

void LoadCertiticateThread::run()
{
    getCertificates(info->moduleName, info->result, info->code, info->message, info->certificates,
                    0, info->pkcs11, info->pin, info->language, info->defaultUri, info->profilePath,
                    &info->engineOrder);
}

int LoadCertiticateThread::getCertificates(const QString &moduleName, int &result, int &code,
                                           QString &message, QList<QCertificate> *certificates,
                                           int filter, QString pkcs11, QString pin,
                                           QString language, QString defaultUri, QDir profilePath,
                                           QStringList *engineOrder)
{
    // Cleared before the call, so a failed listing leaves no earlier labels; `certificates` is not
    // cleared, and new entries join what it holds.
    if (engineOrder)
        engineOrder->clear();
    // The engine thread owns the interpreter; this thread borrows it for the whole
    // listing, reading the results included.
    PyEmbed::Lock lock;

    const PyEmbed::Object module = PyEmbed::importModule(moduleName);
    const QVariantList arguments{
        PyEmbed::cString(pkcs11),   PyEmbed::cString(resourcesDirPath(true).absolutePath()),
        PyEmbed::cString(language), PyEmbed::cString(profilePath.absolutePath()),
        PyEmbed::cString(pin),      filter};
    PyEmbed::Conversion conversion;
    // Keeps each key handle as a PyEmbed::Object, the form QCertificate::fromEntry looks for.
    conversion.keepObjects = true;
    const PyEmbed::CallResult answer =
        PyEmbed::call(module, QStringLiteral("get_certificates"), arguments, conversion);

    // The early returns in this switch leave `code` and `message` as the caller passed them.
    switch (answer.outcome) {
    case PyEmbed::CallResult::NoModule:
    case PyEmbed::CallResult::NoFunction:
        result = EngineStatus::MissingFunction;
        return result;
    case PyEmbed::CallResult::Raised:
        result = EngineStatus::Raised;
        return result;
    case PyEmbed::CallResult::Returned:
        break;
    }
    if (answer.items().size() < 3 || answer.item(2).typeId() != QMetaType::QString) {
        result = EngineStatus::Raised;
        message.clear();
        return result;
    }
    result = answer.status();
    code = int(answer.integer(1));
    message = answer.text(2);
    // With a null `certificates` the call only reports the status, code and message.
    if (result != 0 || !certificates)
        return result;

    const QVariantList entries = answer.list(3);
    for (const QVariant &entry : entries) {
        const QCertificate certificate =
            QCertificate::fromEntry(entry.toList(), QCertificate::IdentityEntry);
        // Recorded before the sorting below, which changes the order in `certificates`.
        if (engineOrder)
            engineOrder->append(certificate.label);
        const QString uri = getCertificateUri(certificate.label);
        // Both URIs must be non-empty, or a label without a URI would match an unset default.
        const bool preferred = (!uri.isEmpty() && !defaultUri.isEmpty() && uri == defaultUri)
                               || certificate.data.nonRepudiation;
        // Prepending reverses the preferred entries: A, B, C with A and C preferred becomes C, A,
        // B.
        if (preferred)
            certificates->prepend(certificate);
        else
            certificates->append(certificate);
    }
    return result;
}
