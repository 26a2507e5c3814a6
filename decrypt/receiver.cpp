/*
 * Makes the calls into the embedded Python engine and reports their outcome as signals. checkCards
 * obtains the context and recipient objects that onDecryptKey and onRequestContent hand back to
 * the engine, so it has to come first. The setters only store values for a later call. Answers are
 * unpacked by position into plain statuses and texts before they are emitted.
 */
#include "receiver.h"

#include "engineconfiguration.h"
#include "enginestatus.h"
#include "folders.h"
#include "qsigntypes.h"
#include "secrets.h"

using namespace EngineArg;

namespace {

const QString engineModuleName = QStringLiteral("_encryptModule_");

} // namespace

ReceiverObject::ReceiverObject()
{
    // Only the progress module: the engine cannot ask this program anything.
    openEngine(engineModuleName, Prompts::Unanswered);
}

ReceiverObject::~ReceiverObject()
{
    // This body runs before the members are destroyed, so recipient and context still exist while
    // the engine shuts down.
    shutdownEngine();
}

void ReceiverObject::releaseEngineObjects()
{
    // Empty objects replace the held ones; onDecryptKey then finds a null context and answers -1
    // without calling the engine.
    recipient = PyEmbed::Object();
    context = PyEmbed::Object();
}

PyEmbed::CallResult ReceiverObject::callKeepingHandles(const QString &function,
                                                       const QVariantList &arguments)
{
    PyEmbed::Conversion handles;
    // Asks for Python objects in the answer to be kept as handles, which checkCards needs to hold
    // the context and the recipient.
    handles.keepObjects = true;
    return callEngine(function, arguments, handles);
}

QString ReceiverObject::profile() const
{
    return profilePath.path().isEmpty() ? QString() : profilePath.absolutePath();
}

void ReceiverObject::callbackCalled(long long dim, int opt)
{
    Q_EMIT signalCallbackCalled(dim, opt);
}

void ReceiverObject::setGlobalVariables(QDir profilePath, bool useP12)
{
    this->profilePath = profilePath;
    p12Enabled = useP12;
}

void ReceiverObject::setPin(QString pin)
{
    // Wiped before the assignment, which by itself would only let go of the old buffer with the
    // characters still in it.
    clearSecret(this->pin);
    this->pin = pin;
}

void ReceiverObject::setP12Params(QString path, QString password)
{
    // Makes onDecryptKey use the PKCS#12 file instead of the card; setPin does not undo it.
    p12Chosen = true;
    p12Path = path;
    clearSecret(p12Password);
    p12Password = password;
}

void ReceiverObject::loadApplication(QString configurationFilename, QString resourcesFilename)
{
    QHash<QString, QString> configuration;
    // The signal is emitted on failure too, so the wizard has to look at the status before it uses
    // the configuration.
    const int status =
        loadEngineConfiguration(module, configurationFilename, resourcesFilename, configuration);
    Q_EMIT applicationLoaded(configuration, status);
}

void ReceiverObject::checkCards(QString pkcs11)
{
    this->pkcs11 = pkcs11;
    const PyEmbed::CallResult found =
        callKeepingHandles(QStringLiteral("get_recipient"), {str(inputFilename), str(pkcs11)});
    const int status = found.status();
    // A call without an answer keeps what was held; an answer replaces both objects,
    // whatever its status.
    if (found.returned()) {
        context = found.item(1).value<PyEmbed::Object>();
        recipient = found.item(2).value<PyEmbed::Object>();
    }
    // A file that is no envelope, or a damaged or truncated one, no key opens: said as
    // such, PKCS#12 or not.
    const bool fileRefused = status == EngineStatus::NotAnEnvelope
                             || status == EngineStatus::DamagedEnvelope
                             || status == EngineStatus::TruncatedEnvelope;
    // With PKCS#12 enabled, an error that is not about the file itself goes on to the checks
    // below, where a missing recipient leads to the box offering PKCS#12. NoCard takes that way in
    // either case, while a damaged envelope stops here even with PKCS#12 enabled.
    if (status != EngineStatus::Ok && status != EngineStatus::NoCard
        && (!p12Enabled || fileRefused)) {
        Q_EMIT sendGeneralError(status);
        return;
    }
    if (recipient.isNull()) {
        Q_EMIT decryptCardNotPresent();
        return;
    }
    // A handle can be non-null and still wrap Python's None, so the engine is asked. An answer of
    // 0 means a recipient is there; 1 or more, a non-integer or no answer at all counts as no
    // card.
    const PyEmbed::CallResult none =
        callKeepingHandles(QStringLiteral("is_recipient_none"), {object(recipient)});
    const QVariant answer = none.tuple ? none.item(0) : none.value;
    if (!none.returned() || answer.typeId() != QMetaType::LongLong || answer.toLongLong() >= 1) {
        Q_EMIT decryptCardNotPresent();
        return;
    }

    QCertificate certificate;
    const PyEmbed::CallResult details = callKeepingHandles(
        QStringLiteral("get_recipient_certificate"),
        {object(recipient), str(resourcesDirPath(true).absolutePath()), str(profile())});
    // If this fails, the certificate stays empty and the recipient is still announced, so the PIN
    // page appears without a name.
    if (details.returned() && details.tuple) {
        certificate.handle = details.item(0).value<PyEmbed::Object>();
        certificate.label = details.text(1);
        certificate.data = QCertificateData::parseCertificate(details.map(2), true);
        certificate.name = certificate.data.subject;
    }
    // Positions 1 and 2 hold the content's and the key's algorithm identifiers, in the order the
    // signal takes them.
    const PyEmbed::CallResult algorithms = callKeepingHandles(
        QStringLiteral("get_encryption_algorithm"), {object(context), object(recipient)});
    Q_EMIT sendRecipientDetails(certificate, algorithms.text(1), algorithms.text(2));
}

void ReceiverObject::onDecryptKey()
{
    PyEmbed::CallResult result;
    if (context.isNull()) {
        // Nothing to open: the engine is never handed a missing object.
        Q_EMIT sendDecryptResult(-1, 0, QString());
    } else {
        if (p12Chosen)
            result = callKeepingHandles(QStringLiteral("decrypt_key_p12"),
                                        {object(context), str(p12Path), str(p12Password)});
        else
            result = callKeepingHandles(QStringLiteral("decrypt_key"),
                                        {object(context), object(recipient), str(pin)});
        // The answer is read by position: status, then sub-code, then message.
        Q_EMIT sendDecryptResult(result.status(), int(result.integer(1)), result.text(2));
    }
    // Both secrets go after each attempt, whether it succeeded, failed or never reached the
    // engine, so another attempt needs them sent again.
    clearSecret(pin);
    clearSecret(p12Password);
}

void ReceiverObject::onRequestContent(QString filename)
{
    const PyEmbed::CallResult result =
        callKeepingHandles(QStringLiteral("get_content"), {object(context), str(filename)});
    // The engine may answer with a tuple or a bare value. A tuple's status comes from status(); a
    // bare integer is itself the status, so 0 stays 0, and any other bare value becomes -1.
    const QVariant answer = result.tuple ? result.item(0) : result.value;
    int status = result.status();
    if (result.returned() && !result.tuple)
        status = answer.typeId() == QMetaType::LongLong ? int(answer.toLongLong()) : -1;
    Q_EMIT contentGot(status);
}

#include "moc_receiver.cpp"
