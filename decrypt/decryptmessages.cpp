/*
 * Turns engine statuses, algorithm identifiers and file names into the strings the decryption
 * wizard shows. Outcome texts come from one constant table keyed by status and sub-code and
 * rendered by MessageTable; the other functions choose or build a string from their arguments. The
 * constant tables are the only data kept between calls. Translation happens at each call, so a
 * text follows the translators installed at that moment.
 */
#include "decryptmessages.h"

#include "messagetable.h"
#include "pinflags.h"
#include "systemcause.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace DecryptMessages {

namespace {

// In the context of the page that shows the text, else in the table's own context, in
// which the catalogues hold these texts.
QString translated(const char *context, const char *text)
{
    // QCoreApplication::translate gives the source text back when no catalogue holds it, so a
    // result equal to the source is taken as "not found" and the second context is tried. The
    // comparison reads the source as Latin-1, so it works for ASCII texts such as the algorithm
    // names.
    const QString own = QCoreApplication::translate(context, text);
    return own != QLatin1String(text) ? own : QCoreApplication::translate("DecryptMessages", text);
}

} // namespace

QString algorithmName(const QString &oid)
{
    // QT_TRANSLATE_NOOP only marks a literal for extraction and leaves it untranslated; that is
    // why the array can be static and the lookup waits until the return.
    static const struct {
        const char *oid;
        const char *name;
    } names[] = {
        {"1.2.840.113549.1.1.1", QT_TRANSLATE_NOOP("DecryptWizard", "RSA Encryption")},
        {"1.2.840.113549.1.1.4", QT_TRANSLATE_NOOP("DecryptWizard", "MD5 RSA Encryption")},
        {"1.2.840.113549.1.1.5", QT_TRANSLATE_NOOP("DecryptWizard", "SHA1 RSA Encryption")},
        {"1.2.840.113549.1.1.11", QT_TRANSLATE_NOOP("DecryptWizard", "SHA256 RSA Encryption")},
        {"1.2.840.113549.3.7", QT_TRANSLATE_NOOP("DecryptWizard", "DES-EDE3-CBC")},
        {"2.16.840.1.101.3.4.1.42", QT_TRANSLATE_NOOP("DecryptWizard", "AES-256-CBC")},
        {"2.16.840.1.101.3.4.1.2", QT_TRANSLATE_NOOP("DecryptWizard", "AES-128-CBC")}};
    // The whole identifier must match: "2.16.840.1.101.3.4.1.42" gives "AES-256-CBC", while an
    // identifier that merely starts like a listed one gives the empty string. DecryptPage then
    // shows nothing on that side of its "+".
    for (const auto &entry : names)
        if (oid == QLatin1String(entry.oid))
            return translated("DecryptWizard", entry.name);
    return QString();
}

namespace {

const MessageTable &errorTable()
{
    using R = MessageRow;
    // Built on the first call and shared afterwards. The context inside QT_TRANSLATE_NOOP is
    // dropped at compile time, so the table knows just the two contexts in its first argument, and
    // a new row has to be marked under one of them. Status 26 has rows for single sub-codes, such
    // as 0xA0 for "Pin errato", beside an AnySub row, "Errore PKCS11".
    static const MessageTable table(
        {"DecryptFinalPage", "DecryptMessages", QStringLiteral("\n"), false, true},
        {
            {-1, R::AnySub, QT_TRANSLATE_NOOP("DecryptFinalPage", "Errore interno")},
            {1, R::AnySub,
             QT_TRANSLATE_NOOP("DecryptFinalPage",
                               "Non è stato possibile caricare il modulo PKCS11")},
            {2, R::AnySub,
             QT_TRANSLATE_NOOP("DecryptFinalPage",
                               "Non è stato possibile caricare il modulo di firma")},
            {4, R::AnySub, QT_TRANSLATE_NOOP("DecryptFinalPage", "Non ci sono lettori collegati")},
            {26, 0x63,
             QT_TRANSLATE_NOOP("DecryptMessages",
                               "La chiave privata non può essere utilizzata per la decifratura")},
            {26, 0xA0, QT_TRANSLATE_NOOP("DecryptFinalPage", "Pin errato"), R::Custom},
            {26, 0xA1, QT_TRANSLATE_NOOP("DecryptFinalPage", "Pin non valido"), R::Custom},
            {26, 0xA2, QT_TRANSLATE_NOOP("DecryptFinalPage", "Lunghezza pin errata"), R::Custom},
            {26, 0xA3, QT_TRANSLATE_NOOP("DecryptFinalPage", "Pin scaduto"), R::Custom},
            {26, 0xA4, QT_TRANSLATE_NOOP("DecryptFinalPage", "Pin bloccato"), R::Custom},
            {26, R::AnySub, QT_TRANSLATE_NOOP("DecryptFinalPage", "Errore PKCS11"), R::HexSub},
            {29, R::AnySub,
             QT_TRANSLATE_NOOP(
                 "DecryptMessages",
                 "Non è presente una chiave privata associata al certificato selezionato.")},
            {48, R::AnySub, QT_TRANSLATE_NOOP("DecryptFinalPage", "Il file non è cifrato.")},
            {49, R::AnySub,
             QT_TRANSLATE_NOOP("DecryptMessages",
                               "Il file cifrato è danneggiato: non è stato possibile decifrarne "
                               "il contenuto.")},
            {50, R::AnySub,
             QT_TRANSLATE_NOOP("DecryptMessages",
                               "Il file cifrato è incompleto: è stato troncato.")},
            {56, R::AnySub,
             QT_TRANSLATE_NOOP("DecryptFinalPage",
                               "Il PKCS#12 non contiene chiavi per decifrare il contenuto")},
            {57, R::AnySub,
             QT_TRANSLATE_NOOP("DecryptFinalPage",
                               "La password inserita per il PKCS#12 non è corretta.")},
        },
        {0, R::AnySub, QT_TRANSLATE_NOOP("DecryptFinalPage", "Errore "),
         R::MessageInline | R::HexStatus});
    return table;
}

} // namespace

// The message comes before the sub-code here, unlike in the sendDecryptResult signal, which
// carries status, sub-code, message.
QString errorMessage(int result, const QString &errorMessage, int errorCode)
{
    // A PIN error's message is the token's flags word: the tries left follow.
    return errorTable().text(result, errorMessage, errorCode, &PinFlags::triesWarning);
}

QString contentFailure(int result, const QString &file)
{
    // An empty answer means the status names no write problem, and the failure is then put down to
    // reading the content.
    const QString write = SystemCause::writeFailure(result, file);
    return write.isEmpty() ? QCoreApplication::translate("DecryptFinalPage",
                                                         "Errore nella lettura del contenuto")
                           : write;
}

QString noCardText(bool p12Allowed)
{
    QString text = QCoreApplication::translate(
        "DecryptWizard", "Non sono state trovate carte in grado di decifrare il "
                         "documento.\nInserire una o più carte adatte e riprovare.");
    // This line explains the extra button that DecryptWizard::onDecryptCardNotFound adds under the
    // same condition, so the two have to change together.
    if (p12Allowed)
        text += QLatin1Char('\n')
                + QCoreApplication::translate(
                    "DecryptWizard",
                    "Per decifrare utilizzando un file PKCS#12 selezionare 'Usa PKCS#12'");
    return text;
}

QString temporaryName(const QString &inputFile)
{
    // completeBaseName drops the folder and cuts at the last dot only: "/data/report.pdf.p7m"
    // gives "~tmp-report.pdf", which keeps the inner suffix by which a desktop chooses a program.
    return QStringLiteral("~tmp-") + QFileInfo(inputFile).completeBaseName();
}

bool showsWaitBox(qint64 inputSize)
{
    // The bound itself is excluded: 2000000 gives false, 2000001 gives true.
    return inputSize > 2000000;
}

} // namespace DecryptMessages
