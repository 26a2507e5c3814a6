/*
 * Answers the wizard's requests by calling functions of the engine's settings module and turning
 * their results into Qt values. loadApplication() supplies the language and setGlobalVariables()
 * the profile folder, so both must run before the requests that pass them on. Reading the store
 * hands out engine handles, which come back in later requests for data or removal. Failures are
 * not reported alike: some slots emit a status, others stay silent unless the call succeeds.
 */
#include "receiver.h"

#include "engineconfiguration.h"
#include "enginestatus.h"
#include "folders.h"
#include "qsigntypes.h"

#include <QCoreApplication>

using EngineArg::str;

namespace {

const QString engineModuleName = QStringLiteral("_optionsModule_");

} // namespace

ReceiverObject::ReceiverObject()
{
    // Only the progress module: nothing here answers the engine's prompts.
    openEngine(engineModuleName, Prompts::Unanswered);
}

ReceiverObject::~ReceiverObject()
{
    // Called here and not left to the base destructor: by then storeHandles would be gone and the
    // override of releaseEngineObjects() no longer reachable.
    shutdownEngine();
}

void ReceiverObject::releaseEngineObjects()
{
    storeHandles.clear();
}

QStringList ReceiverObject::storeList(const QString &name)
{
    // Case does not matter: "TSA" gives trusted, chain and tsa, and "Trusted" gives trusted and
    // chain. Callers skip a name that gives an empty list.
    const QString lower = name.toLower();
    if (lower == QLatin1String("other_people"))
        return {QStringLiteral("other_people")};
    if (lower == QLatin1String("trusted"))
        return {QStringLiteral("trusted"), QStringLiteral("chain")};
    if (lower == QLatin1String("tsa"))
        return {QStringLiteral("trusted"), QStringLiteral("chain"), QStringLiteral("tsa")};
    return {};
}

QString ReceiverObject::resources() const
{
    return resourcesDirPath(true).absolutePath();
}

QString ReceiverObject::profile() const
{
    return profilePath.path().isEmpty() ? QString() : profilePath.absolutePath();
}

void ReceiverObject::callbackCalled(long long dim, int opt)
{
    // Passed on as a signal, so no window is touched from the worker thread.
    Q_EMIT signalCallbackCalled(dim, opt);
}

void ReceiverObject::setGlobalVariables(QDir profilePath)
{
    // The parameter hides the member, so this-> is needed to reach it.
    this->profilePath = profilePath;
}

void ReceiverObject::loadApplication(QString configurationFilename, QString resourcesFilename)
{
    QHash<QString, QString> configuration;
    const int status =
        loadEngineConfiguration(module, configurationFilename, resourcesFilename, configuration);
    // Italian is used only when the key is absent; an empty value stays empty. A failed load keeps
    // the former language, and the signal below is sent either way because the wizard is waiting
    // for it.
    if (status == 0)
        language = configuration.value(QStringLiteral("language"), QStringLiteral("it"));
    Q_EMIT applicationLoaded(configuration, status);
}

QCertificate certificateFromDictionary(const QVariantMap &dictionary)
{
    QCertificate certificate;
    certificate.data = QCertificateData::parseCertificate(dictionary, true);
    // File, LDAP and store certificates all pass through here, so their names are formed alike.
    certificate.name = certificate.data.subject;
    return certificate;
}

void ReceiverObject::onCertificateStoreRequested()
{
    PyEmbed::Conversion handles;
    // Element 0 of each entry must come back as an engine object, not as a converted value, to be
    // usable in later calls.
    handles.keepObjects = true;
    const PyEmbed::CallResult result = callEngine(QStringLiteral("get_certificate_store"),
                                                  {str(resources()), str(profile())}, handles);
    const int status = result.status(2);
    QList<PythonCertificate> entries;
    if (status == EngineStatus::Ok) {
        for (const QVariant &item : result.list(1)) {
            // The order is handle, tags, identifier, name. value() tolerates a short entry: one
            // holding only a handle and tags gets an empty identifier and name. at() does not,
            // hence the size check.
            const QVariantList element = item.toList();
            PythonCertificate entry;
            entry.handle = element.value(0).value<PyEmbed::Object>();
            if (element.size() > 1)
                for (const QVariant &tag : element.at(1).toList())
                    entry.tags.append(tag.toString());
            entry.id = element.value(2).toString();
            entry.name = element.value(3).toString();
            // Handles are added on each read and the older ones stay, so entries from an earlier
            // read still work. An entry with a null handle is listed all the same.
            if (!entry.handle.isNull())
                storeHandles.append(entry.handle);
            entries.append(entry);
        }
    }
    Q_EMIT certificateStoreReceived(status, entries);
}

void ReceiverObject::onGetCertificateFromFile(QString filename)
{
    const PyEmbed::CallResult result =
        callEngine(QStringLiteral("get_certificate_from_file"),
                   {str(filename), str(resources()), str(profile())});
    // A failure sends no signal.
    if (result.status(-1) == 0)
        Q_EMIT sendFileCertificate(certificateFromDictionary(result.map(1)));
}

void ReceiverObject::onGetCertificatesFromLdap(QString address, QString search)
{
    const PyEmbed::CallResult result =
        callEngine(QStringLiteral("get_certificates_from_ldap"),
                   {str(address), str(search), str(resources()), str(profile())});
    int status = result.status(-1);
    QList<QCertificate> certificates;
    if (status == EngineStatus::Ok) {
        for (const QVariant &item : result.list(1))
            certificates.append(certificateFromDictionary(item.toMap()));
        // A search that succeeds but finds nothing is reported as NoCertificate, so a status of Ok
        // means at least one certificate.
        if (certificates.isEmpty())
            status = EngineStatus::NoCertificate;
    }
    Q_EMIT sendLdapCertificates(status, certificates);
}

void ReceiverObject::onGetCertificateData(PythonCertificate certificate)
{
    const PyEmbed::CallResult result = callEngine(
        QStringLiteral("get_certificate_data"),
        {QVariant::fromValue(certificate.handle), str(resources()), str(profile()), str(language)});
    // The handle must come from an earlier store read. A failure sends no signal.
    if (result.returned() && result.status(-1) == 0)
        Q_EMIT sendCertificateData(certificateFromDictionary(result.map(1)));
}

void ReceiverObject::onModifyCertificateStore(
    QHash<QString, QList<QCertificate>> addCertificates,
    QHash<QString, QList<PythonCertificate>> removeCertificates)
{
    // The outcome is what the store reads afterwards, not the statuses of the changes.
    for (auto it = addCertificates.cbegin(); it != addCertificates.cend(); ++it) {
        const QStringList stores = storeList(it.key());
        if (stores.isEmpty())
            continue;
        // Base64 is plain ASCII, so Latin-1 loses nothing: the bytes 1, 2, 3 travel as "AQID".
        for (const QCertificate &certificate : it.value())
            callEngine(QStringLiteral("add_certificate_to_store"),
                       {QString::fromLatin1(certificate.data.der.toBase64()), stores,
                        str(resources()), str(profile())});
    }
    // Removals come after additions, so a certificate named in both for the same store is added
    // first and then removed.
    for (auto it = removeCertificates.cbegin(); it != removeCertificates.cend(); ++it) {
        const QStringList stores = storeList(it.key());
        if (stores.isEmpty())
            continue;
        for (const PythonCertificate &entry : it.value())
            callEngine(
                QStringLiteral("remove_certificate_from_store"),
                {QVariant::fromValue(entry.handle), stores, str(resources()), str(profile())});
    }
    // A direct call on the same thread, so the store is read after all the changes and the page
    // gets one answer.
    onCertificateStoreRequested();
}

void ReceiverObject::onProxyAutoConfRequested()
{
    const PyEmbed::CallResult result =
        callEngine(QStringLiteral("get_proxy_configuration"), {str(profile())});
    const int status = result.status(-1);
    Q_EMIT sendProxyAutoConf(status, status == EngineStatus::Ok ? result.text(1) : QString());
}

void ReceiverObject::onEncryptConfValue(QString key, QString value)
{
    // The key does not go to the engine; it returns with the answer so that the page can tell
    // which value it belongs to.
    const PyEmbed::CallResult result = callEngine(QStringLiteral("encrypt_string"), {str(value)});
    // A failure is answered too: the page waits for every password before it reports.
    if (result.returned() && result.status(-1) == 0)
        Q_EMIT sendEncryptedConfValue(key, result.text(1));
    else
        Q_EMIT encryptConfValueFailed(key);
}

void ReceiverObject::onDecryptConfValue(QString key, QString value)
{
    const PyEmbed::CallResult result = callEngine(QStringLiteral("decrypt_string"), {str(value)});
    // Unlike encryption, a failed decryption sends no signal.
    if (result.returned() && result.status(-1) == 0)
        Q_EMIT sendDecryptedConfValue(key, result.text(1));
}
