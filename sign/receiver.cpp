/*
 * Passes the wizard's requests to the embedded engine by calling its functions by name, and
 * reports the results as signals. The setters only store parameters: input name, certificate, PIN,
 * and signature, time stamp and proxy settings. They therefore have to run before doSign(), which
 * reads this shared state. doSign() picks the signing method for the requested format, adds a
 * separate time stamp where one is wanted, moves temporary results into place and ends with
 * endSign. Engine calls take positional arguments, built from small groups that several calls
 * share. Ownership crosses the signals: configuration maps, certificates and PDF signature records
 * belong to whoever receives them.
 */
#include "receiver.h"

#include "enginestatus.h"
#include "folders.h"
#include "outputnaming.h"
#include "qcertificate.h"
#include "secrets.h"
#include "visiblesignature.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

using namespace EngineArg;

namespace {

const QString engineModuleName = QStringLiteral("_signModule_");
// Searched for anywhere in the time stamp address, not just at its start. Its presence makes
// signedRequestGroup() hand over the certificate and the PIN.
const QString signedRequestMarker = QStringLiteral("+p7m://");

QString resourcesFolder()
{
    return resourcesDirPath(true).absolutePath();
}

// The detached forms keep the signature beside the time stamp; the others wrap it.
bool isDetachedForm(int tsType)
{
    return tsType == QSignTypes::TimestampTsr || tsType == QSignTypes::TimestampTst;
}

// TimestampEmbedded is in neither group: its stamp is requested within the signing call itself, so
// no separate file or wrapping step exists for it.
bool isEnvelopeForm(int tsType)
{
    return tsType == QSignTypes::TimestampM7m || tsType == QSignTypes::TimestampTsd
           || tsType == QSignTypes::TimestampPdf;
}

bool taken(const QString &path)
{
    // exists() follows links and is false for a link whose target is gone. The second test catches
    // that case, so a dangling link still counts as a used name.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Renames over an existing destination in one step: either the new file is in place or
// the old one is untouched.
bool replaceFile(const QString &from, const QString &to)
{
    // QFile::rename() refuses a destination that already exists, hence the C function. It cannot
    // move a file between file systems, so the temporary name has to be on the same one as the
    // final name.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Non-repudiation first, then by name, then by the SHA-1 of the DER bytes.
bool certificateBefore(const QCertificate *a, const QCertificate *b)
{
    // When the flags differ, a's own flag is the answer: with a set and b not, a comes first, and
    // with the roles swapped it does not.
    if (a->data.nonRepudiation != b->data.nonRepudiation)
        return a->data.nonRepudiation;
    if (a->name != b->name)
        return a->name < b->name;
    // Certificates of the same name, such as a renewed one beside its predecessor, get an order
    // that does not depend on how the engine listed them.
    return a->sha1() < b->sha1();
}

} // namespace

// Lifecycle ---------------------------------------------------------------

ReceiverObject::ReceiverObject()
    : proxy(new QSignTypes::Proxy), ownPolicyValues(new QSignTypes::SignaturePolicyValues)
{
    // The pointer starts at the object's own record and the setter falls back to it, so
    // policyGroup() can dereference it without a null test.
    signaturePolicyValues = ownPolicyValues.get();
    // The engine may report progress while it is imported: the callback must not go
    // through the thread's bridge pointer, which is not set yet.
    openEngine(engineModuleName, Prompts::Answered);
}

// Deletes whichever proxy record setProxy() stored last. A policy record passed in from outside is
// only borrowed and is not deleted here.
ReceiverObject::~ReceiverObject()
{
    shutdownEngine();
    clearSecret(pin);
    // The configuration maps belong to the wizard that received them.
    delete proxy;
}

void ReceiverObject::releaseEngineObjects()
{
    if (!module.isNull())
        pyClosePdf();
}

void ReceiverObject::setGlobalVariables(QString language, QDir profilePath)
{
    this->language = language;
    this->profilePath = profilePath;
}

void ReceiverObject::restart()
{
    // setTimestampPar() can only switch this on. Without the reset, a later run that wants no time
    // stamp would still send the service's address and credentials.
    timestampRequested = false;
    pdfOptions.page = 0;
    pdfOptions.reason = QString();
    pdfOptions.locality = QString();
    pdfOptions.subjectFormat = QString();
    xadesOptions.xpath = QString();
}

void ReceiverObject::callbackCalled(long long dim, int opt)
{
    Q_EMIT signalCallbackCalled(dim, opt);
}

void ReceiverObject::pyLoadApplication(QString configurationFilename, QString resourcesFilename)
{
    // Each answer carries a map of its own, which the receiver of the signal owns.
    configuration = new QHash<QString, QString>();
    // The dictionary is asked for as a list of key and value pairs, which the loop below unpacks.
    // Keys are stored in lower case, so of two keys differing only in case the later one wins, and
    // lookups have to use lower case.
    PyEmbed::Conversion inOrder;
    inOrder.dictsAsItems = true;
    const PyEmbed::CallResult result =
        callEngine(QStringLiteral("load_application"),
                   {str(configurationFilename), str(resourcesFilename)}, inOrder);
    const int status = result.status(2);
    // On any other status the map stays empty but is still sent, so the receiver gets a valid
    // pointer along with the failure status.
    if (status == EngineStatus::Ok) {
        const QVariantList items = result.list(1);
        for (const QVariant &item : items) {
            const QVariantList pair = item.toList();
            if (pair.size() == 2)
                configuration->insert(pair.at(0).toString().toLower(), pair.at(1).toString());
        }
    }
    // The member keeps pointing at the map after the receiver has taken it over, and
    // requestCertificates() reads it later. The receiver must therefore keep the map alive until a
    // new load replaces it.
    Q_EMIT applicationLoaded(configuration, status);
}

// Parameters --------------------------------------------------------------

void ReceiverObject::setProxy(QSignTypes::Proxy *proxy)
{
    // Setting the same record again must do nothing: the lines below would otherwise delete it and
    // then keep the dangling pointer. Ownership passes to this object, and proxyGroup()
    // dereferences the record, so a null pointer is not a valid argument.
    if (proxy == this->proxy)
        return;
    delete this->proxy;
    this->proxy = proxy;
}

void ReceiverObject::setSignaturePolicyValues(
    QSignTypes::SignaturePolicyValues *signaturePolicyValues)
{
    // Null means a return to the object's own default record. The previous record is not deleted,
    // because this pointer does not own it.
    this->signaturePolicyValues =
        signaturePolicyValues ? signaturePolicyValues : ownPolicyValues.get();
}

void ReceiverObject::setPin(QString pin)
{
    // The old PIN goes through clearSecret() first, since a plain assignment would release its
    // text without overwriting it. setSignPar() and requestCertificates() keep the same order.
    clearSecret(this->pin);
    this->pin = pin;
}

void ReceiverObject::setInputFilename(QString filename)
{
    // The signing methods and onContentRequest() all work on this name, so it has to be set anew
    // before each file.
    inputFilename = filename;
}

void ReceiverObject::setSignPar(QString pin, QCertificate *certificate,
                                QSignTypes::SignRequest signRequest, QString outputFilename)
{
    clearSecret(this->pin);
    this->pin = pin;
    // Only the pointer is kept. The certificate has to stay alive through doSign() and doAskOTP(),
    // which both use its engine handle.
    this->certificate = certificate;
    this->signRequest = signRequest;
    this->outputFilename = outputFilename;
}

void ReceiverObject::setTimestampPar(QSignTypes::TimestampRequest tsRequest,
                                     QSignTypes::TimestampMode tsType,
                                     QSignTypes::HashAlgorithm tsAlgo)
{
    this->tsRequest = tsRequest;
    this->tsType = tsType;
    this->tsAlgo = tsAlgo;
    // The call itself is the request for a time stamp; the flag then holds for each following file
    // until restart().
    timestampRequested = true;
}

void ReceiverObject::setPadesPar(QSignTypes::PdfOption pdfOptions)
{
    this->pdfOptions = pdfOptions;
    // signPades() changes the page and rectangle in its working copy, so the values as set are
    // kept apart for the next file.
    defaultPdfOptions = pdfOptions;
}

void ReceiverObject::setXadesPar(QSignTypes::XmlOption xadesOptions)
{
    this->xadesOptions = xadesOptions;
}

// Argument groups ---------------------------------------------------------

QVariant ReceiverObject::handleArgument(const QCertificate *certificate) const
{
    // A missing certificate or handle still yields an argument, an invalid QVariant, so the
    // arguments after it keep their positions.
    if (!certificate || certificate->handle.isNull())
        return QVariant();
    return QVariant::fromValue(certificate->handle);
}

// Appending such a group with << adds its elements one by one: the engine sees four separate
// arguments here, not one list. The order within a group is thus part of each call's signature.
QVariantList ReceiverObject::policyGroup() const
{
    const QSignTypes::SignaturePolicyValues &policy = *signaturePolicyValues;
    return {str(policy.oid), str(policy.uri), integer(policy.hashAlgorithm), str(policy.hash)};
}

QVariantList ReceiverObject::signedRequestGroup() const
{
    // The handle and PIN go along only when the address carries the marker. Otherwise two zeros
    // fill their places, so the argument count is the same in both cases.
    if (tsRequest.address.contains(signedRequestMarker))
        return {handleArgument(certificate), str(pin)};
    return {integer(0), integer(0)};
}

QVariantList ReceiverObject::timestampServiceGroup() const
{
    return {str(tsRequest.address), str(tsRequest.username), str(tsRequest.password),
            str(tsRequest.oid)};
}

QVariantList ReceiverObject::proxyGroup() const
{
    return {str(proxy->address), str(proxy->username), str(proxy->password)};
}

// Certificates, card, one-time password ----------------------------------

void ReceiverObject::requestCertificates(QString defaultUri, QString pkcs11, QString pin,
                                         int shallFilterCertificates, bool remoteSignatureRequested,
                                         QSignTypes::RemoteSignatureConf remoteSignatureConf)
{
    this->defaultUri = defaultUri;
    this->pkcs11 = pkcs11;
    clearSecret(this->pin);
    this->pin = pin;
    // Without a remote request the previously stored account stays, and its fields are still
    // passed, with the flag before them set to 0.
    if (remoteSignatureRequested)
        this->remoteSignatureConf = remoteSignatureConf;
    // The parameter hides the member of the same name, so the reference makes sure that the stored
    // account is the one read.
    const QSignTypes::RemoteSignatureConf &account = this->remoteSignatureConf;

    QVariantList arguments{str(pkcs11),
                           str(resourcesFolder()),
                           str(language),
                           str(profilePath.absolutePath()),
                           str(pin),
                           integer(shallFilterCertificates),
                           integer(remoteSignatureRequested ? 1 : 0),
                           str(account.address),
                           str(account.port),
                           str(account.username),
                           str(account.password),
                           str(account.pin)};
    arguments << proxyGroup();
    PyEmbed::Conversion handles;
    // The engine's own certificate objects have to survive the conversion, because
    // handleArgument() passes them back in later calls for signing and checking.
    handles.keepObjects = true;
    const PyEmbed::CallResult result =
        callEngine(QStringLiteral("get_certificates"), arguments, handles);
    const int status = result.status();
    const int code = int(result.integer(1));
    const QString message = result.text(2);
    // A missing or unknown card has its own signal, with the status as its type, so the receiver
    // can tell it from other failures.
    if (status == EngineStatus::NoCard || status == EngineStatus::UnknownCard) {
        Q_EMIT cardNotPresent(status);
        return;
    }
    if (status != EngineStatus::Ok) {
        Q_EMIT endGetCertificateError(status, code, message);
        return;
    }

    const QString onlySigning =
        configuration ? configuration->value(QStringLiteral("sign_show_only_sign_certificate"),
                                             QStringLiteral("0"))
                      : QStringLiteral("0");
    // toInt() gives 0 for text that is not a number, so anything but 1 shows all certificates. The
    // same holds before a configuration has been loaded.
    const bool onlyNonRepudiation = onlySigning.toInt() == 1;
    QList<QCertificate *> certificates;
    const QVariantList entries = result.list(3);
    for (const QVariant &entry : entries) {
        if (entry.typeId() != QMetaType::QVariantList)
            continue;
        // Each record is allocated here and passes to the receiver of sendCertificates; those the
        // filter rejects are deleted at once, as nobody else would know of them.
        auto *certificate = new QCertificate(QCertificate::fromEntry(entry.toList()));
        if (onlyNonRepudiation && !certificate->data.nonRepudiation) {
            delete certificate;
            continue;
        }
        certificates.append(certificate);
    }
    std::stable_sort(certificates.begin(), certificates.end(), certificateBefore);
    // An empty list counts as an error even though the call succeeded. If the engine returns three
    // certificates and the filter rejects all three, the receiver gets result 5 with the engine's
    // own code and message.
    if (certificates.isEmpty())
        Q_EMIT endGetCertificateError(5, code, message);
    else
        Q_EMIT sendCertificates(code, certificates);
}

void ReceiverObject::checkCertificate(QCertificate *certificate, int shallCheckCertificateChain,
                                      int shallCheckCertificateKeyUsages,
                                      int shallCheckCertificateCrlRevocation,
                                      int shallCheckCertificateOcspRevocation)
{
    QVariantList arguments{handleArgument(certificate),
                           str(resourcesFolder()),
                           str(profilePath.absolutePath()),
                           integer(shallCheckCertificateChain),
                           integer(shallCheckCertificateKeyUsages),
                           integer(shallCheckCertificateCrlRevocation),
                           integer(shallCheckCertificateOcspRevocation)};
    arguments << proxyGroup();
    const PyEmbed::CallResult result = callEngine(QStringLiteral("check_certificate"), arguments);

    // Any failure blocks the certificate with the single code -1.
    bool answered = false;
    const QList<int> codes = certificateCheckCodes(result, answered);

    QList<int> warning, blocking;
    // The four switches sent to the engine are used again here to divide the returned codes into
    // those that only warn and those that block the certificate.
    sortCertificateCodes(codes, shallCheckCertificateChain, shallCheckCertificateKeyUsages,
                         shallCheckCertificateCrlRevocation, shallCheckCertificateOcspRevocation,
                         warning, blocking);
    // The revocation status changes only when the engine answered and at least one revocation
    // check was asked for: codes holding 15 or 52 give 1, others 0. After a failed call the
    // earlier value stays, so a failure is not shown as a finding.
    if (certificate) {
        certificate->data.warningCodes = warning;
        certificate->data.blockingCodes = blocking;
        // The details dialog shows what the revocation check found.
        if (answered && (shallCheckCertificateCrlRevocation || shallCheckCertificateOcspRevocation))
            certificate->data.revocationStatus = codes.contains(15) || codes.contains(52) ? 1 : 0;
    }
    // Sent even without a certificate, so that a caller counting its outstanding checks gets an
    // answer for each request.
    Q_EMIT sendCheckedCertificate();
}

void ReceiverObject::requestCardInfo(QString pkcs11)
{
    this->pkcs11 = pkcs11;
    const PyEmbed::CallResult result =
        callEngine(QStringLiteral("get_card_info"), {str(pkcs11), str(profilePath.absolutePath())});
    const int status = result.status();
    // Only a missing card is diverted here. Unlike in requestCertificates(), an unknown card goes
    // out through sendCardInfo with its status and an empty info text.
    if (status == EngineStatus::NoCard) {
        Q_EMIT cardNotPresent(EngineStatus::NoCard);
        return;
    }
    Q_EMIT sendCardInfo(status, int(result.integer(1)), result.text(2),
                        status == EngineStatus::Ok ? result.text(3) : QString());
}

void ReceiverObject::doAskOTP()
{
    const PyEmbed::CallResult result =
        callEngine(QStringLiteral("ask_otp"), {handleArgument(certificate)});
    const int status = result.status();
    // Success sends no signal; the caller hears back only when the request failed.
    if (status != EngineStatus::Ok)
        Q_EMIT endAskOTPError(status, int(result.integer(1)), result.text(2));
}

// PDF helpers, content, secure save, remote account ------------------------

void ReceiverObject::pyGetPdfStampFromSmartcard(QCertificate *certificate)
{
    // The call's result is not looked at, and the signal follows even without an engine module, so
    // a page waiting for the stamp is released in every case.
    if (!module.isNull())
        callEngine(QStringLiteral("get_pdf_stamp_from_smartcard"),
                   {str(profilePath.absolutePath()), handleArgument(certificate)});
    Q_EMIT pdfStampRead();
}

void ReceiverObject::requestedPdfSignatures(QString pdfFilename)
{
    PyEmbed::Conversion numbers;
    numbers.keepFloats = true;
    const PyEmbed::CallResult result =
        callEngine(QStringLiteral("get_pades_signatures"), {str(pdfFilename)}, numbers);
    const int status = result.status();
    QList<PdfSignature *> signatures;
    if (status == EngineStatus::Ok) {
        const QVariantList fields = result.list(1);
        for (const QVariant &field : fields) {
            if (field.typeId() != QMetaType::QVariantList)
                continue;
            // value() gives an empty QVariant for an index beyond the end, so a short entry ends
            // up with zeros and an empty name instead of an out-of-range access.
            const QVariantList values = field.toList();
            const QVariantList box = values.value(1).toList();
            auto *signature = new PdfSignature();
            signature->page = int(values.value(0).toLongLong());
            signature->rectangle = QRectF(box.value(0).toDouble(), box.value(1).toDouble(),
                                          box.value(2).toDouble(), box.value(3).toDouble());
            signature->isSigned = values.value(2).toLongLong() > 0;
            signature->name = values.value(3).toString();
            signatures.append(signature);
        }
    }
    // The receiver takes over the records. After a failure the list is empty and the status tells
    // that apart from a document without signature fields.
    Q_EMIT sendPdfSignatures(signatures, status);
}

void ReceiverObject::onContentRequest(QString filename)
{
    const PyEmbed::CallResult result =
        callEngine(QStringLiteral("get_content"), {str(inputFilename), str(filename)});
    // Only a string counts as an answer. A failed call or a result of another type sends an empty
    // name, so the receiver is not left waiting.
    const bool answered = result.returned() && result.value.typeId() == QMetaType::QString;
    Q_EMIT contentReady(answered ? result.value.toString() : QString());
}

void ReceiverObject::pySaveSecure(QStringList fileList, QString toolPath)
{
    // The engine answers one int; the result page must not claim a save that failed.
    int status = EngineStatus::MissingFunction;
    if (!module.isNull()) {
        QVariantList files;
        for (const QString &file : fileList)
            files.append(str(file));
        const PyEmbed::CallResult result =
            callEngine(QStringLiteral("secure_save"), {tuple(files), str(pin), str(toolPath)});
        // The engine's number is clamped before it is narrowed: 5000000000 becomes 2147483647,
        // where a bare cast would give 705032704. A result that is not an integer is replaced by
        // the call's own status.
        status =
            result.returned() && result.value.typeId() == QMetaType::LongLong
                ? int(qBound(qlonglong(INT_MIN), result.value.toLongLong(), qlonglong(INT_MAX)))
                : result.status();
    }
    Q_EMIT secureSaved(status);
}

void ReceiverObject::pyOnEncryptRemoteTollvaneConfValue(QString profile, QString key, QString value)
{
    const PyEmbed::CallResult result = callEngine(
        QStringLiteral("encrypt_remote_signature_tollvane"), {str(profile), str(key), str(value)});
    // A failure sends nothing, so the absence of the signal is the only sign that the value was
    // not encrypted.
    if (result.status() == 0)
        Q_EMIT encryptRemoteTollvaneConfValueEnd();
}

void ReceiverObject::pyClosePdf()
{
    if (!module.isNull())
        callEngine(QStringLiteral("close_pdf_file"), {});
}

// Signing -----------------------------------------------------------------

int ReceiverObject::signCades(const QString &out, QString &message, int &code)
{
    // The mode selects the engine function and with it the argument list: a countersignature adds
    // its target after the output name, and only a new signature passes the detached and ASiC
    // flags. `out` may be a temporary name chosen by doSign(), so outputFilename must not be used
    // here.
    const int mode = signRequest.mode;
    const bool adding = mode == QSignTypes::SignModeAddSignature;
    const bool countersigning = mode == QSignTypes::SignModeCountersign;
    const QString function = adding           ? QStringLiteral("cades_add_sign")
                             : countersigning ? QStringLiteral("cades_add_countersign")
                                              : QStringLiteral("cades_sign");
    QVariantList arguments{handleArgument(certificate), str(pin), str(inputFilename), str(out)};
    if (countersigning)
        arguments << str(signRequest.target);
    // An envelope that wraps the signature with its time stamp wants the raw bytes.
    const bool wrapped = timestampRequested && isEnvelopeForm(tsType);
    arguments << integer(signRequest.hashAlgorithm) << boolean(signRequest.legal)
              << integer(wrapped ? 0 : signRequest.base64) << str(resourcesFolder())
              << str(profilePath.absolutePath());
    if (!QSignTypes::addsToSignature(mode))
        arguments << boolean(signRequest.detached > 0) << boolean(signRequest.asics > 0);
    arguments << policyGroup();
    // Only an embedded stamp is requested along with the signature. For the other forms doSign()
    // calls makeTimestamp() once the signature exists.
    if (timestampRequested && tsType == QSignTypes::TimestampEmbedded) {
        arguments << timestampServiceGroup() << integer(tsAlgo) << proxyGroup()
                  << integer(signRequest.cadesLevel) << signedRequestGroup();
    }
    const PyEmbed::CallResult result = callEngine(function, arguments);
    code = int(result.integer(1));
    message = result.text(2);
    return result.status();
}

int ReceiverObject::signXades(QString &message, int &code)
{
    QVariantList transforms;
    for (const auto &transform : std::as_const(xadesOptions.transforms))
        transforms.append(tuple({integer(transform.first), str(transform.second)}));
    // The transforms are wrapped in a QVariant to stay one nested argument; appended with <<, they
    // would spread out and shift everything after them.
    QVariantList arguments{handleArgument(certificate),
                           str(pin),
                           str(inputFilename),
                           str(outputFilename),
                           integer(signRequest.hashAlgorithm),
                           integer(xadesOptions.mode),
                           integer(xadesOptions.level),
                           integer(xadesOptions.canonicalization),
                           QVariant(transforms),
                           str(language),
                           str(xadesOptions.xpath),
                           integer(signRequest.mode == QSignTypes::SignModeAddSignature ? 1 : 0),
                           integer(xadesOptions.addKeyInfoRef ? 1 : 0),
                           str(resourcesFolder()),
                           str(profilePath.absolutePath()),
                           integer(signRequest.asics)};
    arguments << policyGroup();
    // Here the flag alone decides, whatever tsType says: an XML signature gets its stamp in the
    // same call. signPades() does likewise.
    if (timestampRequested)
        arguments << timestampServiceGroup() << proxyGroup() << integer(tsAlgo)
                  << signedRequestGroup();
    const PyEmbed::CallResult result = callEngine(QStringLiteral("xades_sign"), arguments);
    code = int(result.integer(1));
    message = result.text(2);
    return result.status();
}

int ReceiverObject::signPades(QString &message, int &code)
{
    // Each file starts again from the options as set. Otherwise the page and box worked out for
    // one document would be the starting point for the next, whose page size may differ.
    pdfOptions = defaultPdfOptions;
    if (pdfOptions.position != QSignTypes::PdfPositionAbsolute) {
        PyEmbed::Conversion numbers;
        numbers.keepFloats = true;
        const PyEmbed::CallResult details =
            callEngine(QStringLiteral("get_pdf_page_details"),
                       {str(inputFilename), integer(pdfOptions.page)}, numbers);
        const int status = details.status();
        // The engine may hold the document open after the query, so it is closed on this early way
        // out too. Message and code keep the caller's values, an empty text and 0.
        if (status != EngineStatus::Ok) {
            pyClosePdf();
            return status;
        }
        // The engine's page number replaces the requested one, and the box is then placed by that
        // page's size, its border distances and the chosen position.
        pdfOptions.page = int(details.integer(2));
        const QVariantList size = details.list(1);
        pdfOptions.rect = VisibleSignature::boxFromStored(
            pdfOptions.rect.width(), pdfOptions.rect.height(), pdfOptions.borderX,
            pdfOptions.borderY, pdfOptions.position, size.value(0).toDouble(),
            size.value(1).toDouble());
    }

    // The rectangle's y is its upper edge, while the engine gets two opposite corners. With x 50,
    // y 200, width 150 and height 60 the tuple below is (50, 140, 200, 200).
    const QRectF box = pdfOptions.rect;
    // A sub-filter index beyond the known ones would read past the table.
    const int subFilter = pdfOptions.subFilter == 1 ? 1 : 0;
    // The legal flag has three values: 1 or 0 when it is to be passed, and -1 when passLegalFlag
    // is off.
    QVariantList arguments{
        handleArgument(certificate),
        str(pin),
        str(inputFilename),
        str(outputFilename),
        integer(pdfOptions.page),
        tuple({box.x(), box.y() - box.height(), box.x() + box.width(), box.y()}),
        str(pdfOptions.fieldText),
        QVariant::fromValue(PyEmbed::Bytes{pdfOptions.stamp}),
        tuple({integer(pdfOptions.stampSize.width()), integer(pdfOptions.stampSize.height())}),
        str(pdfOptions.locality),
        str(pdfOptions.reason),
        str(language),
        integer(signRequest.hashAlgorithm),
        integer(pdfOptions.passLegalFlag ? (signRequest.legal ? 1 : 0) : -1),
        str(QSignTypes::padesSubfilter[subFilter]),
        integer(pdfOptions.existingField),
        str(pdfOptions.subjectFormat),
        integer(1),
        integer(pdfOptions.padesLevel),
        str(resourcesFolder()),
        str(profilePath.absolutePath())};
    arguments << policyGroup();
    if (timestampRequested)
        arguments << timestampServiceGroup() << proxyGroup() << integer(tsAlgo)
                  << signedRequestGroup();
    const PyEmbed::CallResult result = callEngine(QStringLiteral("pades_sign"), arguments);
    // Closed before the result is examined, so a failed signature does not leave the document open
    // in the engine either.
    pyClosePdf();
    code = int(result.integer(1));
    message = result.text(2);
    return result.status();
}

int ReceiverObject::makeTimestamp(const QString &signedFile, const QString &stampFile,
                                  QString &message, int &code)
{
    QString function;
    switch (tsType) {
    case QSignTypes::TimestampTsr:
        function = QStringLiteral("create_timestamp_tsr");
        break;
    case QSignTypes::TimestampM7m:
        function = QStringLiteral("create_timestamp_m7m");
        break;
    case QSignTypes::TimestampTsd:
        function = QStringLiteral("create_timestamp_rfc5544");
        break;
    default:
        return EngineStatus::MissingFunction;
    }
    QVariantList arguments{str(signedFile), str(stampFile)};
    arguments << timestampServiceGroup() << integer(tsAlgo) << str(resourcesFolder())
              << integer(signRequest.base64) << proxyGroup() << str(profilePath.absolutePath())
              << signedRequestGroup();
    const PyEmbed::CallResult result = callEngine(function, arguments);
    code = int(result.integer(1));
    message = result.text(2);
    // An exception in the engine is turned into TimestampFailed, so the user learns that the stamp
    // failed and not the signature, which was already made by then.
    const int status = result.status(EngineStatus::TimestampFailed);
    return status == EngineStatus::Raised ? EngineStatus::TimestampFailed : status;
}

void ReceiverObject::doSign()
{
    // The two names collect temporary files that the loop at the end removes after a failure. They
    // stay empty where the output is written under its final name.
    QString temp;
    QString stampTemp;
    QString message;
    int code = 0;
    int status = EngineStatus::Ok;

    if (signRequest.format == QSignTypes::SignTypePades) {
        Q_EMIT startSign(inputFilename, outputFilename);
        temp = partialPdf(outputFilename);
        status = signPades(message, code);
    } else if (signRequest.format == QSignTypes::SignTypeXades) {
        Q_EMIT startSign(inputFilename, outputFilename);
        status = signXades(message, code);
    } else {
        const bool adding = QSignTypes::addsToSignature(signRequest.mode);
        // An embedded stamp is part of signCades(), so only the other forms need the second step
        // below.
        const bool separateTimestamp =
            timestampRequested && tsType != QSignTypes::TimestampEmbedded;
        const bool detached = separateTimestamp && isDetachedForm(tsType);
        // The envelope a signature is added to keeps its name; its stamp is named after it.
        const QString envelope = addedEnvelopeName(outputFilename);
        // `out` is where the signature is written and `stamp` where the time stamp call writes.
        // With neither an addition nor a separate stamp, both stay the final name.
        QString out = outputFilename;
        QString stamp = outputFilename;
        if (adding && detached) {
            // Both are written to temporary names and replace the old pair only once both
            // exist, so a failure leaves the envelope and its stamp as they were.
            out = temporaryOutput(envelope);
            temp = out;
            stamp = temporaryOutput(outputFilename);
            stampTemp = stamp;
        } else if (adding || (separateTimestamp && isEnvelopeForm(tsType))) {
            // For a wrapped stamp, `stamp` stays the final name: the signature goes to the
            // temporary file and the stamp call builds the envelope from it. For a plain addition,
            // the temporary file is renamed further down.
            out = temporaryOutput(outputFilename);
            temp = out;
        } else if (detached) {
            // A new detached pair is written directly under its two final names, so neither is
            // listed for the clean-up loop.
            out = detachedSignatureName(outputFilename);
            stamp = detachedStampName(out, outputFilename);
        }
        // Forms with no engine function: refused before anything is signed, written or
        // cleaned up.
        if (separateTimestamp
            && (tsType == QSignTypes::TimestampTst || tsType == QSignTypes::TimestampPdf)) {
            status = EngineStatus::MissingFunction;
            temp.clear();
            stampTemp.clear();
        } else {
            Q_EMIT startSign(inputFilename, out);
            status = signCades(out, message, code);
        }

        if (status == EngineStatus::Ok && separateTimestamp) {
            Q_EMIT startTimestamp(out, stamp);
            status = makeTimestamp(out, stamp, message, code);
            // In the wrapping forms `out` is the temporary signature. It is removed whether or not
            // the stamp succeeded, as the finished envelope contains it and a failed run has no
            // use for it.
            if (!detached)
                QFile::remove(out);
        }

        // Adding with a wrapped stamp is left out because makeTimestamp() has already written
        // outputFilename. A detached pair needs two renames, the envelope first; if that one
        // fails, the stamp is not touched.
        if (status == EngineStatus::Ok && adding && (!separateTimestamp || detached)) {
            const bool moved =
                detached ? replaceFile(out, envelope) && replaceFile(stamp, outputFilename)
                         : replaceFile(out, outputFilename);
            if (!moved)
                status = EngineStatus::NotSaved;
        }
    }

    // After a success the temporary files have already been renamed or removed. taken() also finds
    // a dangling link, which a plain existence test would leave behind.
    for (const QString &leftover : {temp, stampTemp}) {
        if (status != EngineStatus::Ok && !leftover.isEmpty() && taken(leftover))
            QFile::remove(leftover);
    }
    // Every path ends here, so each doSign() gives exactly one endSign. The wizard's loop over the
    // files depends on it to go on.
    Q_EMIT endSign(status, message, code);
}
