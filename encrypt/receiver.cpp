/*
 * Turns requests into calls of the engine module and the answers into signals. A request builds an
 * argument list, calls the engine, reduces the answer to a status with engineStatus, converts
 * dictionaries to QCertificate where there are some, and emits. State set by earlier requests
 * feeds later ones: the input name, output name, algorithm and format are used by
 * onRequestEncrypt, and the module path of the last list request is reused when a store change
 * reloads the list.
 */
#include "receiver.h"

#include "enginestatus.h"
#include "filecheck.h"
#include "folders.h"
#include "qsigntypes.h"

using namespace EngineArg;

namespace {

const QString engineModuleName = QStringLiteral("_encryptModule_");

QString resourcesFolder()
{
    return resourcesDirPath(true).absolutePath();
}

// The (dictionary, label) pairs of a listing: certificates and their labels in order.
void readListing(const PyEmbed::CallResult &result, QList<QCertificate> &certificates,
                 QStringList &labels)
{
    const QVariantList entries = result.list(1);
    for (const QVariant &entry : entries) {
        // An entry that is not a list starting with a dictionary is skipped; one without a second
        // part gets an empty secondLabel.
        const QVariantList pair = entry.toList();
        if (pair.isEmpty() || pair.at(0).typeId() != QMetaType::QVariantMap)
            continue;
        QCertificate certificate = certificateFromDictionary(pair.at(0));
        certificate.secondLabel = pair.value(1).toString();
        certificates.append(certificate);
    }
    // Labels come as one colon-separated text, and empty parts are kept so that the positions
    // hold: "a::b" gives a, empty, b. With just two items in the answer the labels stay empty.
    if (result.items().size() > 2)
        labels << result.text(2).split(QLatin1Char(':'), Qt::KeepEmptyParts);
}

} // namespace

QCertificate certificateFromDictionary(const QVariant &dictionary)
{
    QCertificate certificate;
    certificate.data = QCertificateData::parseCertificate(dictionary.toMap(), true);
    certificate.name = certificate.data.subject;
    return certificate;
}

int engineStatus(const PyEmbed::CallResult &result, int raisedStatus)
{
    // A bare integer is clamped, not truncated, to int: 4294967296 gives INT_MAX, where a plain
    // cast would give 0 and read as success. Other answers, and a raised error, go through
    // status().
    if (result.returned() && !result.tuple && result.value.typeId() == QMetaType::LongLong)
        return int(qBound(qlonglong(INT_MIN), result.value.toLongLong(), qlonglong(INT_MAX)));
    return result.status(raisedStatus);
}

QVariantList base64Certificates(const QList<QCertificate> &certificates)
{
    QVariantList texts;
    // Order and repeats are kept, so the engine gets one text per list entry.
    for (const QCertificate &certificate : certificates)
        texts << QString::fromLatin1(certificate.data.der.toBase64());
    return texts;
}

// Lifecycle ---------------------------------------------------------------

ReceiverObject::ReceiverObject()
{
    // Only "notifier": this program answers no prompt of the engine. The callback must
    // not go through the thread's bridge pointer, not set while the module is imported.
    openEngine(engineModuleName, Prompts::Unanswered);
}

ReceiverObject::~ReceiverObject()
{
    shutdownEngine();
}

void ReceiverObject::callbackCalled(long long dim, int opt)
{
    Q_EMIT signalCallbackCalled(dim, opt);
}

int ReceiverObject::callStatus(const QString &function, const QVariantList &arguments)
{
    return engineStatus(callEngine(function, arguments));
}

QString ReceiverObject::profileArgument() const
{
    return profilePath.absolutePath();
}

// Requests ----------------------------------------------------------------

void ReceiverObject::loadApplication(QString resources, QString resourceFile)
{
    PyEmbed::Conversion inOrder;
    inOrder.dictsAsItems = true; // a later key that lower-cases alike replaces an earlier one
    const PyEmbed::CallResult result = callEngine(QStringLiteral("load_application"),
                                                  {str(resources), str(resourceFile)}, inOrder);
    // A raised error counts as 2 here, while the other requests use the default of -1.
    const int status = engineStatus(result, 2);
    QHash<QString, QString> configuration;
    // The configuration stays empty on failure, but the signal is sent either way, so whoever
    // waits for the answer gets one.
    if (status == EngineStatus::Ok) {
        const QVariantList items = result.list(1);
        for (const QVariant &item : items) {
            const QVariantList pair = item.toList();
            if (pair.size() == 2)
                configuration.insert(pair.at(0).toString().toLower(), pair.at(1).toString());
        }
    }
    Q_EMIT applicationLoaded(configuration, status);
}

void ReceiverObject::onLoadCertificateList(QString pkcs11)
{
    // Kept for the reloads after a store change, which have no module path of their own.
    this->pkcs11 = pkcs11;
    const QVariantList arguments{str(resourcesFolder()), str(profileArgument())};
    const PyEmbed::CallResult listing = callEngine(QStringLiteral("get_encryption_certificates"),
                                                   QVariantList(arguments) << str(pkcs11));
    int status = engineStatus(listing);
    QList<QCertificate> certificates;
    QStringList labels;
    if (status == EngineStatus::Ok) {
        readListing(listing, certificates, labels);
        // A successful listing without a usable certificate becomes NoCertificate, so Ok implies
        // at least one certificate in the list.
        if (certificates.isEmpty())
            status = EngineStatus::NoCertificate;
    }
    // Asked even when the first listing failed, so cached contacts still arrive. A failure here
    // leaves both cached lists empty and does not alter the status.
    const PyEmbed::CallResult cache = callEngine(QStringLiteral("get_cached_contacts"), arguments);
    QList<QCertificate> cached;
    QStringList cachedLabels;
    if (engineStatus(cache) == 0)
        readListing(cache, cached, cachedLabels);
    Q_EMIT sendEncryptionCertificates(status, certificates, labels, cached, cachedLabels);
}

void ReceiverObject::onRequestEncrypt(QList<QCertificate> recipients)
{
    // A device, a pipe or a folder would be read for ever or block the engine: it fails
    // as an input that cannot be read.
    if (FileCheck::isNonFile(FileCheck::inspect(inputFilename))) {
        Q_EMIT encryptEnd(1);
        return;
    }
    // Names, algorithm and format come from the members, so setInputFilename and onSetEncryptPar
    // have to run before this request.
    const int status =
        callStatus(QStringLiteral("encrypt"),
                   {str(inputFilename), str(outputFilename), base64Certificates(recipients),
                    integer(algorithm), integer(pem ? 1 : 0)});
    Q_EMIT encryptEnd(status);
}

void ReceiverObject::onSetEncryptPar(QString output, QSignTypes::EncryptAlgorithm algorithm,
                                     bool pem)
{
    outputFilename = output;
    this->algorithm = algorithm;
    this->pem = pem;
}

void ReceiverObject::onGetCertificateFromFile(QString path)
{
    const PyEmbed::CallResult result =
        callEngine(QStringLiteral("get_certificate_from_file"),
                   {str(path), str(resourcesFolder()), str(profileArgument())});
    // A failure sends no signal at all, so nothing may count on an answer to this request.
    if (engineStatus(result) == 0 && result.item(1).typeId() == QMetaType::QVariantMap)
        Q_EMIT sendFileCertificate(certificateFromDictionary(result.item(1)));
}

void ReceiverObject::onGetCertificatesFromLdap(QString address, QString filter, QString username,
                                               QString password)
{
    const PyEmbed::CallResult result =
        callEngine(QStringLiteral("get_certificates_from_ldap"),
                   {str(address), str(filter), str(username), str(password), str(resourcesFolder()),
                    str(profileArgument())});
    int status = engineStatus(result);
    QList<QCertificate> certificates;
    if (status == EngineStatus::Ok) {
        const QVariantList entries = result.list(1);
        // These entries are plain dictionaries, not the pairs that readListing takes.
        for (const QVariant &entry : entries)
            if (entry.typeId() == QMetaType::QVariantMap)
                certificates << certificateFromDictionary(entry);
        if (certificates.isEmpty())
            status = EngineStatus::NoCertificate;
    }
    Q_EMIT sendLdapCertificates(status, certificates);
}

void ReceiverObject::onAddCertificateToStore(QCertificate certificate)
{
    // The outcome shows in the reloaded list.
    callStatus(QStringLiteral("add_certificate_to_store"),
               {base64Certificates({certificate}).value(0), str(resourcesFolder()),
                str(profileArgument())});
    // Runs whatever the store call returned; it is a direct call, so the reload is finished before
    // the next queued request.
    onLoadCertificateList(pkcs11);
}

void ReceiverObject::onRemoveCertificateFromStore(QCertificate certificate)
{
    callStatus(QStringLiteral("remove_certificate_from_store"),
               {base64Certificates({certificate}).value(0), str(resourcesFolder()),
                str(profileArgument())});
    onLoadCertificateList(pkcs11);
}

void ReceiverObject::onCacheContactsList(QList<QCertificate> certificates)
{
    // The answer shares encryptEnd with onRequestEncrypt, so a receiver has to know which of the
    // two it asked for.
    Q_EMIT encryptEnd(callStatus(QStringLiteral("cache_contacts_list"),
                                 {base64Certificates(certificates), str(profileArgument())}));
}

void ReceiverObject::setInputFilename(QString filename)
{
    inputFilename = filename;
}

void ReceiverObject::setGlobalVariables(QDir profilePath)
{
    // Until this is set the path is an empty QDir, whose absolute path is the current directory.
    this->profilePath = profilePath;
}

#include "moc_receiver.cpp"
