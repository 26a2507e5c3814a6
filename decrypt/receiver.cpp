#include "receiver.h"

#include "engineconfiguration.h"
#include "enginesession.h"
#include "folders.h"

ReceiverObject *ReceiverObject::ReceiverObjectInstance = nullptr;

namespace {

const QString engineModuleName = QStringLiteral("_encryptModule_");

QVariant str(const QString &text)
{
    return PyEmbed::cString(text);
}

QVariant object(const PyEmbed::Object &value)
{
    return QVariant::fromValue(value);
}

} // namespace

ReceiverObject *ReceiverObject::getInstance()
{
    if (!ReceiverObjectInstance)
        ReceiverObjectInstance = new ReceiverObject();
    return ReceiverObjectInstance;
}

ReceiverObject::ReceiverObject()
{
    // Only the progress module: the engine cannot ask this program anything.
    session = std::make_unique<EngineSession>(engineModuleName, [this]() {
        EngineSession::addNotifier([this](long long dim, int opt) { callbackCalled(dim, opt); });
    });
    module = session->module();
}

ReceiverObject::~ReceiverObject()
{
    shutdownEngine();
    if (ReceiverObjectInstance == this)
        ReceiverObjectInstance = nullptr;
}

void ReceiverObject::shutdownEngine()
{
    if (!session || !session->ownsInterpreter() || !PyEmbed::isOwnerThread())
        return;
    recipient = PyEmbed::Object();
    context = PyEmbed::Object();
    module = PyEmbed::Object();
    session->shutdown();
}

PyEmbed::CallResult ReceiverObject::callEngine(const QString &function,
                                               const QVariantList &arguments)
{
    PyEmbed::Conversion handles;
    handles.keepObjects = true;
    return PyEmbed::call(module, function, arguments, handles);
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
    this->pin = pin;
}

void ReceiverObject::setP12Params(QString path, QString password)
{
    p12Chosen = true;
    p12Path = path;
    p12Password = password;
}

void ReceiverObject::loadApplication(QString configurationFilename, QString resourcesFilename)
{
    QHash<QString, QString> configuration;
    const int status =
        loadEngineConfiguration(module, configurationFilename, resourcesFilename, configuration);
    Q_EMIT applicationLoaded(configuration, status);
}

void ReceiverObject::checkCards(QString pkcs11)
{
    this->pkcs11 = pkcs11;
    const PyEmbed::CallResult found =
        callEngine(QStringLiteral("get_recipient"), {str(inputFilename), str(pkcs11)});
    const int status = found.status();
    // A call without an answer keeps what was held; an answer replaces both objects,
    // whatever its status.
    if (found.returned()) {
        context = found.item(1).value<PyEmbed::Object>();
        recipient = found.item(2).value<PyEmbed::Object>();
    }
    if (status != 0 && status != 3 && !p12Enabled) {
        Q_EMIT sendGeneralError(status);
        return;
    }
    if (recipient.isNull()) {
        Q_EMIT decryptCardNotPresent();
        return;
    }
    const PyEmbed::CallResult none =
        callEngine(QStringLiteral("is_recipient_none"), {object(recipient)});
    const QVariant answer = none.tuple ? none.item(0) : none.value;
    if (!none.returned() || answer.typeId() != QMetaType::LongLong || answer.toLongLong() >= 1) {
        Q_EMIT decryptCardNotPresent();
        return;
    }

    QCertificate certificate;
    const PyEmbed::CallResult details =
        callEngine(QStringLiteral("get_recipient_certificate"),
                   {object(recipient), str(resourcesDirPath(true).absolutePath()), str(profile())});
    if (details.returned() && details.tuple) {
        certificate.handle = details.item(0).value<PyEmbed::Object>();
        certificate.label = details.text(1);
        certificate.data = QCertificateData::parseCertificate(details.map(2), true);
        certificate.name = certificate.data.subject;
    }
    const PyEmbed::CallResult algorithms = callEngine(QStringLiteral("get_encryption_algorithm"),
                                                      {object(context), object(recipient)});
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
            result = callEngine(QStringLiteral("decrypt_key_p12"),
                                {object(context), str(p12Path), str(p12Password)});
        else
            result = callEngine(QStringLiteral("decrypt_key"),
                                {object(context), object(recipient), str(pin)});
        Q_EMIT sendDecryptResult(result.status(), int(result.integer(1)), result.text(2));
    }
    pin.clear();
    p12Password.clear();
}

void ReceiverObject::onRequestContent(QString filename)
{
    const PyEmbed::CallResult result =
        callEngine(QStringLiteral("get_content"), {object(context), str(filename)});
    const QVariant answer = result.tuple ? result.item(0) : result.value;
    int status = result.status();
    if (result.returned() && !result.tuple)
        status = answer.typeId() == QMetaType::LongLong ? int(answer.toLongLong()) : -1;
    Q_EMIT contentGot(status);
}

#include "moc_receiver.cpp"
