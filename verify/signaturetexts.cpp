// The Italian texts of a Signature: integrity messages, format sentences and the
// messages of the national and European rules.

#include "messagetable.h"
#include "signature.h"

#include <QDebug>

namespace {

// QT_TRANSLATE_NOOP only marks a literal for translation and leaves the Italian text in the table.
// The lookup waits for tr() when a message is asked for, because these tables are built during
// static initialisation. The context must stay Signature, the one Signature::tr searches; a text
// marked under another context would be shown untranslated. This sentence serves codes 13, 28 and
// 41.
const char *const altered =
    QT_TRANSLATE_NOOP("Signature", "Il documento potrebbe essere stato alterato");
// Shared by codes 35 and 36. Since appendOnce compares texts, a signature that carries both codes
// shows the sentence once.
const char *const badFormat = QT_TRANSLATE_NOOP("Signature", "Il formato della firma non è valido");

// Integrity messages that hold for every profile and level.
const MessageTable integrityMessages(
    {"Signature"},
    {
        {13, MessageRow::AnySub, altered},
        {28, MessageRow::AnySub, altered},
        {41, MessageRow::AnySub, altered},
        {22, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "Il file contiene una marca temporale non valida")},
        {30, MessageRow::AnySub,
         QT_TRANSLATE_NOOP(
             "Signature",
             "E' stato trovato un ulteriore certificato associato a questo firmatario")},
        {31, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "Il documento potrebbe essere corrotto")},
        {32, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature",
                           "Il SubFilter non rientra tra i casi previsti dello standard PAdES")},
        {34, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "Non è stato possibile trovare il certificato")},
        {35, MessageRow::AnySub, badFormat},
        {36, MessageRow::AnySub, badFormat},
        {40, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "Non è stato trovato il valore firmato")},
        {42, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "La chiave non corrisponde al certificato")},
        {43, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "Non è stato possibile trovare la chiave di firma")},
        {44, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature",
                           "Non è presente la chiave pubblica per la verifica della firma")},
        {61, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "Non è specificato il tempo di firma")},
        {62, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "I dati LTV (Long Term Validation) non sono validi")},
        {64, MessageRow::AnySub, QT_TRANSLATE_NOOP("Signature", "Filtro di firma sconosciuto")},
        {65, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "La firma ha un formato non ammesso dallo standard PAdES "
                                        "(busta CMS con più firmatari)")},
        {66, MessageRow::AnySub, QT_TRANSLATE_NOOP("Signature", "Tipo contentuto non valido")},
        {67, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "La firma presenta più di una marca temporale")},
        {68, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature",
                           "Il contentuto della firma presenta più di una marca temporale")},
        {69, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "La struttura PADES non è codificata in DER")},
        {70, MessageRow::AnySub, QT_TRANSLATE_NOOP("Signature", "La firma non è detached")},
        {71, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "La firma ha un formato non ammesso dallo standard PAdES "
                                        "(ByteRange non valido)")},
        {72, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature",
                           "Sono specificati più riferimenti temporali sul documento")},
        {73, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "Il certificato non è usato per gli scopi specificati")},
        {74, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "Il tipo di struttura PADES è errato")},
        {75, MessageRow::AnySub, QT_TRANSLATE_NOOP("Signature", "Il policy identifier è invalido")},
        {90, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "La firma ha un formato non ammesso dallo standard "
                                        "XAdES-BES (schema non validato)")},
        {91, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature",
                           "Rilevati più valori differenti per l'attributo signing-time")},
        {92, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature",
                           "L'attributo signing-time ha un valore ripetuto più volte")},
        {94, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature",
                           "Vai alla <a href=\"showonsignature\">versione firmata</a>")},
        {95, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature",
                           "Il documento ha un formato non aderente al PDF (ISO 32000/2008)")},
        {101, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature",
                           "È stato utilizzato l'algoritmo MD5 per la generazione della firma")},
        {130, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "La firma ha un formato non ammesso dallo standard "
                                        "XAdES-BES (formato del file non valido)")},
        {134, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "La firma ha un formato non ammesso dallo standard PAdES "
                                        "(uso di busta PKCS#1)")},
        {135, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "Compresenza degli attributi firmati signingCertificate e "
                                        "signingCertificateV2")},
    },
    {});

// Messages whose %1 is the format name with its level.
const MessageTable formatMessages(
    {"Signature"},
    {
        {146, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "Errore durante la verifica %1, dati LTV (Long Term "
                                        "Validation) non sono validi, perchè non protetti")},
        {147, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature",
                           "Errore durante la verifica %1, dati LTV (Long Term Validation) non "
                           "sono validi")},
    },
    {});

// A message for each missing signed attribute: CAdES words it one way, a PAdES-BES
// signature of a declared level another.
struct AttributeText {
    // signatureErrorDetail stops at the first row with the code, so a second row for the same code
    // would not be reached. The same holds for a code that already has a row in one of the message
    // tables, which are searched earlier.
    ErrorCodes code;
    // Null where CAdES has no message for the attribute, as for 127; translated() turns it into an
    // empty string, which integrityErrorDetails then drops.
    const char *cades;
    const char *pades;
};
const AttributeText attributeMessages[]{
    {114, QT_TRANSLATE_NOOP("Signature", "Non è presente l'attributo firmato contentType"),
     QT_TRANSLATE_NOOP("Signature", "La firma ha un formato non ammesso dallo standard PAdES-BES "
                                    "dichiarato (mancanza dell'attributo firmato contentType)")},
    {115, QT_TRANSLATE_NOOP("Signature", "Non è presente l'attributo firmato messageDigest"),
     QT_TRANSLATE_NOOP("Signature", "La firma ha un formato non ammesso dallo standard PAdES-BES "
                                    "dichiarato (mancanza dell'attributo firmato messageDigest)")},
    {127, nullptr,
     QT_TRANSLATE_NOOP("Signature",
                       "La firma ha un formato non ammesso dallo standard PAdES-BES dichiarato "
                       "(mancanza dell'attributo firmato signingCertificate)")},
};

// Texts of a PAdES signature only.
const MessageTable padesOnlyMessages(
    {"Signature"},
    {
        {60, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "La firma non contiene il certificato del firmatario")},
        {93, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "La firma ha un formato non ammesso dallo standard PAdES "
                                        "(busta CMS anomala)")},
        {113, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "La firma ha un formato non ammesso dallo standard PAdES "
                                        "(busta CMS anomala)")},
    },
    {});

// Level suffixes by level: the type name's and the sentences' differ at 0 and 7.
const char *const levelSuffixes[]{
    // The index is the level, so the order is fixed: 3 gives "-T" and 8 gives "-LTA". Level 0 has
    // no suffix here. Both signatureTypeText and formatName limit the level before they index the
    // array, so a further level needs an entry here and a change in both of them.
    nullptr,
    QT_TRANSLATE_NOOP("Signature", "-B (BES)"),
    QT_TRANSLATE_NOOP("Signature", "-B (EPES)"),
    QT_TRANSLATE_NOOP("Signature", "-T"),
    QT_TRANSLATE_NOOP("Signature", "-C"),
    QT_TRANSLATE_NOOP("Signature", "-X"),
    QT_TRANSLATE_NOOP("Signature", "-XL"),
    QT_TRANSLATE_NOOP("Signature", "-LTV"),
    QT_TRANSLATE_NOOP("Signature", "-LTA"),
};
// Used in the PAdES sentence only: at level 0 it reads "PAdES-Basic", while signatureTypeText
// gives plain "PAdES".
const char *const basicSuffix = QT_TRANSLATE_NOOP("Signature", "-Basic");
// The CAdES and XAdES sentences use this at level 7, so they read "CAdES-LT" where
// signatureTypeText reads "CAdES-LTV". The PAdES sentence takes the array's own entry and says
// "PAdES-LTV" in both places.
const char *const longTermSuffix = QT_TRANSLATE_NOOP("Signature", "-LT");

// National rule messages. A prefixed text follows the rule set's prefix directly; an
// entry text has the entry word for %1; a plain text stands alone.
enum class Form { Prefixed, Entry, Alone };
// The form has to fit the text. An Entry text needs a %1 for arg() to fill; the other two forms
// are given no argument, so a %1 written in them would be shown to the user as it is.
struct LegalText {
    LegalVerificationError code;
    Form form;
    const char *text;
};
// Shared by 3852, 3853 and 3854, which give one line when they are reported together. Code 3851
// names the same paragraph as "(par. 4.1 punto 2)", a different string, so 3851 together with 3852
// gives two lines.
const char *const paragraph412 = QT_TRANSLATE_NOOP("Signature", "(paragrafo 4.1 punto 2)");
// Shared by 3858, 3870 and 3871, and by 3859 on a time stamp.
const char *const par425 = QT_TRANSLATE_NOOP("Signature", "(par. 4.2 punto 5)");
const char *const par44 =
    QT_TRANSLATE_NOOP("Signature", "(par. 4.4. Informazioni di revoca non disponibili)");
const char *const par415 = QT_TRANSLATE_NOOP("Signature", "(par. 4.1 punto 5)");
// A whole sentence without the law's prefix, used by codes 1 and 2. The article "La" fits both
// entry words, "firma" and "marca temporale"; an entry word of another gender would need another
// sentence.
const char *const article42 = QT_TRANSLATE_NOOP(
    "Signature", "La %1 non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii (art. 4 comma 2)");
// nationalMessage searches this from the top and takes the first row with the code. A code without
// a row gives an empty text and so no line in the list. Codes 768 and 3859 are left out on purpose
// of the search: their text depends on more than the code and is chosen before the table is read.
const LegalText legalTexts[]{
    {1, Form::Entry, article42},
    {2, Form::Entry, article42},
    {4, Form::Entry,
     QT_TRANSLATE_NOOP(
         "Signature",
         "La %1 non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii (art. 4 comma 1)")},
    {8, Form::Prefixed,
     QT_TRANSLATE_NOOP("Signature", "La tipologia di marca temporale non è valida")},
    {9, Form::Prefixed,
     QT_TRANSLATE_NOOP("Signature", "Il certificato non è predisposto per la verifica OCSP")},
    {247, Form::Alone,
     QT_TRANSLATE_NOOP(
         "Signature", "La Lista di revoca (CRL) del firmatario non rispetta la Determinazione "
                      "189/2017 di Agid (art. 18 comma 5 DL CNIPA 45/2009). Informazioni di revoca "
                      "non conformi. Non è possibile effettuare la verifica alla data.")},
    {256, Form::Prefixed,
     QT_TRANSLATE_NOOP("Signature", "Attributo firmato contentType non presente")},
    {512, Form::Prefixed,
     QT_TRANSLATE_NOOP("Signature", "Attributo firmato messageDigest non presente")},
    {2048, Form::Prefixed,
     QT_TRANSLATE_NOOP(
         "Signature",
         "La firma non è aderente allo standard XAdES-BES: assenza delle SignedProperties")},
    {2304, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(modifica art. 12 comma 2)")},
    {2560, Form::Prefixed,
     QT_TRANSLATE_NOOP("Signature", "Estensione \"KeyUsage\" non marcata critica")},
    {2816, Form::Prefixed,
     QT_TRANSLATE_NOOP("Signature", "Attributo di non ripudio non presente nel certificato")},
    {3072, Form::Prefixed,
     QT_TRANSLATE_NOOP("Signature",
                       "Uso non esclusivo dell'attributo di non ripudio nel certificato")},
    {3328, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(modifica art. 12 comma 3)")},
    {3584, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(modifica art. 12 comma 4)")},
    {3840, Form::Prefixed,
     QT_TRANSLATE_NOOP("Signature", "(art. 15 comma 1 punto d DL CNIPA 45/2009)")},
    {3841, Form::Prefixed,
     QT_TRANSLATE_NOOP("Signature", "(art. 15 comma 1 punto a DL CNIPA 45/2009)")},
    {3842, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(modifica art. 3 comma 1)")},
    {3843, Form::Prefixed,
     QT_TRANSLATE_NOOP("Signature",
                       "(Campo agIDcert non presente nell'estensione del certificato)")},
    {3844, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(modifica art. 12 comma 5 punto a)")},
    {3845, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(paragrafo 4.1 punto 4)")},
    {3846, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(paragrafo 4.1 punto 1)")},
    {3847, Form::Prefixed,
     QT_TRANSLATE_NOOP("Signature", "(art. 15 comma 1 punto b DL CNIPA 45/2009)")},
    {3848, Form::Prefixed,
     QT_TRANSLATE_NOOP("Signature", "Attributo keyIdentifierper non presente")},
    {3849, Form::Prefixed,
     QT_TRANSLATE_NOOP("Signature", "(art. 14 comma 1 punto c DL CNIPA 45/2009)")},
    {3850, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(par. 4.1 punto 3)")},
    {3851, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(par. 4.1 punto 2)")},
    {3852, Form::Prefixed, paragraph412},
    {3853, Form::Prefixed, paragraph412},
    {3854, Form::Prefixed, paragraph412},
    {3855, Form::Prefixed, par44},
    {3856, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(par. 4.2 punto 4)")},
    {3857, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(paragrafo 4.2 punto 5)")},
    {3858, Form::Prefixed, par425},
    {3860, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(modifica art. 12 comma 5 punto c)")},
    {3861, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(modifica art. 12 comma 5 punto f)")},
    {3862, Form::Prefixed,
     QT_TRANSLATE_NOOP("Signature", "(art. 14 comma 1 punto a DL CNIPA 45/2009)")},
    {3863, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(par. 3.1)")},
    {3864, Form::Entry,
     QT_TRANSLATE_NOOP("Signature", "La %1 non rispetta la Determinazione 189/2017 di Agid (art. 4 "
                                    "comma 2 DL CNIPA 45/2009)")},
    {3865, Form::Entry,
     QT_TRANSLATE_NOOP("Signature",
                       "La %1 non rispetta la Determinazione 147/2019 di Agid (par 3.1)")},
    {3867, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(par. 5.1)")},
    {3868, Form::Prefixed, par415},
    {3869, Form::Prefixed, par415},
    {3870, Form::Prefixed, par425},
    {3871, Form::Prefixed, par425},
    {3872, Form::Prefixed, par44},
    {3873, Form::Alone,
     QT_TRANSLATE_NOOP(
         "Signature", "La Lista di revoca (CRL) del firmatario non rispetta la Deliberazione CNIPA "
                      "45/2009 ss.mm.ii (art. 18 comma 5). Informazioni di revoca non conformi")},
    {3874, Form::Alone,
     QT_TRANSLATE_NOOP(
         "Signature", "La Lista di revoca (CRL) del firmatario non rispetta la Determinazione "
                      "189/2017 di AgID (art. 18 comma 5 DL CNIPA 45/2009). Informazioni di revoca "
                      "non conformi")},
    {3875, Form::Alone,
     QT_TRANSLATE_NOOP("Signature",
                       "La Lista di revoca (CRL) del firmatario non rispetta la Determinazione "
                       "147/2019 di AgID (par. 4.4). Informazioni di revoca non conformi")},
    {3876, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(art. 12 comma 3 punto c)")},
    {3877, Form::Prefixed, QT_TRANSLATE_NOOP("Signature", "(art. 12 comma 3 punto d)")},
    {3878, Form::Alone,
     QT_TRANSLATE_NOOP("Signature",
                       "“La Lista di revoca (CRL) del firmatario non rispetta la Deliberazione "
                       "CNIPA 45/2009 ss.mm.ii (art. 18 comma 5). Informazioni di revoca non "
                       "conformi. Non è possibile effettuare la verifica alla data.")},
    {3880, Form::Alone,
     QT_TRANSLATE_NOOP("Signature",
                       "La Lista di revoca (CRL) del firmatario non rispetta la determinazione "
                       "147/2019 di Agid (par. 4.4). Informazioni di revoca non conformi. Non è "
                       "possibile effettuare la verifica alla data.")},
};

// Code 3859 names a different paragraph for a time stamp.
const LegalVerificationError timestampParagraph = 3859;
const char *const timestampParagraphText = par425;
const char *const signatureParagraphText = QT_TRANSLATE_NOOP("Signature", "(par. 4.1 punto 4");

// Indexed by legalLaw, from 1 to 3. The %1 takes the owner phrase, and each text ends with a space
// because the rule text is appended directly, so a translation has to keep that space. Law 3 with
// code 3863 on a signature gives "Il certificato del firmatario non rispetta la Determinazione
// 147/2019 di AgID (par. 3.1)".
const char *const lawPrefixes[]{
    nullptr,
    QT_TRANSLATE_NOOP("Signature",
                      "Il certificato %1 non rispetta la Deliberazione CNIPA 45/2009 ss.mm.ii "),
    QT_TRANSLATE_NOOP("Signature",
                      "Il certificato %1 non rispetta la Determinazione 189/2017 di AgID "),
    QT_TRANSLATE_NOOP("Signature",
                      "Il certificato %1 non rispetta la Determinazione 147/2019 di AgID "),
};

// These are complete sentences: they take neither a law prefix nor an entry word. They are read
// only for the codes in europeanLegalVerificationErrors, so a row added here has no effect on the
// national messages.
const MessageTable europeanMessages(
    {"Signature"},
    {
        {1280, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "L'attributo firmato signingTime non è presente")},
        {1536, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature", "L'attributo firmato signingTime non è in formato UTC")},
        {1792, MessageRow::AnySub,
         QT_TRANSLATE_NOOP("Signature",
                           "La firma non è aderente allo standard PAdES-BES richiesto dalla "
                           "normativa europea (uso di subfilter diverso da ETSI.CAdES.detached)")},
    },
    {});

// Has two possible texts, chosen by whether 1024 is in the same list of national errors.
const LegalVerificationError noSigningCertificateV2 = 768;
// Has no text of its own: nationalMessage looks for it only while it handles 768, so 1024 without
// 768 adds no line.
const LegalVerificationError noSigningCertificate = 1024;
const char *const noSigningCertificateV2Text =
    QT_TRANSLATE_NOOP("Signature", "Attributo firmato signingCertificateV2 non presente");
const char *const noSigningCertificatesText = QT_TRANSLATE_NOOP(
    "Signature", "La %1 non è aderente allo standard CAdES-BES: mancanza del SigningCertificate");

// Lets a table entry be null where there is no text. The qualified Signature::tr is needed because
// this is a free function, and it keeps the lookup in the context the literals were marked with.
QString translated(const char *text)
{
    return text ? Signature::tr(text) : QString();
}

// Keeps the order in which the texts first appear. An empty text is how the lookup methods say
// that a code has no message, so it is dropped here and callers need no check of their own.
void appendOnce(QStringList &list, const QString &text)
{
    // The comparison is on the finished, translated text and not on the code: codes 13 and 41
    // together leave one line.
    if (!text.isEmpty() && !list.contains(text, Qt::CaseSensitive))
        list.append(text);
}

} // namespace

// For a time stamp only code 13 has a text. A stamp whose only code is 22 therefore gives an empty
// list in integrityErrorDetails, so an empty list must not be read as proof that the entry is
// valid; integrityStatus holds that answer.
QString Signature::timestampErrorDetail(ErrorCodes code) const
{
    return code == 13 ? tr("La marca temporale risulta corrotta") : QString();
}

// Builds the short name, such as "PAdES-T" for profile 1 at level 3. Besides its callers outside,
// signatureErrorDetail uses it to fill the %1 of the format messages.
QString Signature::signatureTypeText(bool withLevel) const
{
    // A profile other than 1 or 2 reads as CAdES, and that includes the initial -1, so the profile
    // should be set before the name is shown.
    QString text = profile == 1   ? QStringLiteral("PAdES")
                   : profile == 2 ? QStringLiteral("XAdES")
                                  : tr("CAdES");
    // The range check guards the array index: level is -1 until the signer check answers, and then
    // the bare name is returned.
    if (withLevel && level >= 0 && level <= 8)
        text += translated(levelSuffixes[level]);
    return text;
}

// Tries the tables from the general to the specific and returns the first text found. A code
// belongs in one table only: a row added to the general table would hide the wording that depends
// on the profile. An empty result means that the code has no message for this profile and level.
QString Signature::signatureErrorDetail(ErrorCodes code) const
{
    if (const char *text = integrityMessages.row(code, MessageRow::AnySub).text)
        return tr(text);
    // The %1 becomes the name with its level: code 147 on a PAdES signature at level 7 begins
    // "Errore durante la verifica PAdES-LTV".
    if (const char *text = formatMessages.row(code, MessageRow::AnySub).text)
        return tr(text).arg(signatureTypeText(true), 0, QLatin1Char(' '));
    // A row found here ends the search for the other profiles too: code 60 on a CAdES signature
    // gives no message.
    if (const char *text = padesOnlyMessages.row(code, MessageRow::AnySub).text)
        return profile == 1 ? tr(text) : QString();
    for (const AttributeText &entry : attributeMessages) {
        if (entry.code != code)
            continue;
        // The CAdES wording does not depend on the level, but it may be null, hence translated()
        // and not a direct tr().
        if (profile == 0)
            return translated(entry.cades);
        // The text speaks of a declared PAdES-BES format, so a signature at level 0 gets no
        // message. A level still at -1 passes this test and does get the text.
        if (profile == 1 && level != 0)
            return translated(entry.pades);
        // Reached by a PAdES signature at level 0, by XAdES and by a profile not yet set.
        return QString();
    }
    // These two codes leave a trace in the log only; the result below is still empty, so the user
    // sees no line for them.
    if (code == 128 || code == 140)
        qDebug() << "EC_PAdESBESInvalidAttributes found";
    return QString();
}

QStringList Signature::integrityErrorDetails() const
{
    QStringList messages;
    // The kind of the entry picks the lookup, so it must be set before the details are asked for:
    // the same code 22 has a text on a signature and none on a time stamp.
    for (ErrorCodes code : errors.integrityErrors)
        appendOnce(messages,
                   isTimestamp() ? timestampErrorDetail(code) : signatureErrorDetail(code));
    return messages;
}

// The format's name with the suffix of `level` ("PAdES-B (BES)"), or the variant the table
// of each format gives; empty when the sentence names no format.
static QString formatName(const QString &name, const char *basic, const char *longTerm,
                          bool keepUnnamed, bool xades, int level)
{
    // Levels 1, 2, 3 and 8 read the same in every format. Levels 0 and 7 vary through the suffixes
    // passed in, and 4 to 6 have a suffix only for XAdES.
    switch (level) {
    case 0:
        // A null suffix means the bare name, as XAdES asks for. CAdES does not get here at level
        // 0, because its caller has already answered with PKCS7.
        return basic ? name + Signature::tr(basic) : name;
    case 1:
    case 2:
    case 3:
    case 8:
        return name + translated(levelSuffixes[level]);
    case 4:
    case 5:
    case 6:
        // At level 5 this gives "XAdES-X", while PAdES falls back to the bare "PAdES" and CAdES to
        // an empty name, which means no sentence.
        if (xades)
            return name + translated(levelSuffixes[level]);
        return keepUnnamed ? name : QString();
    case 7:
        // Unlike the basic suffix, this one is not checked for null, so a caller has to pass a
        // text.
        return name + Signature::tr(longTerm);
    default:
        // Takes the initial level -1 and values above 8, which must not reach the array. PAdES and
        // XAdES still name the format; CAdES gives no sentence.
        return keepUnnamed ? name : QString();
    }
}

// "La firma è in formato X": one sentence with the name inside, so that a language that
// puts the name elsewhere ("in PAdES-B (BES) format") can.
static QString formatSentence(const QString &name)
{
    // An empty name gives an empty sentence, not one with a gap where the format belongs, so
    // callers must be ready for an empty result.
    return name.isEmpty() ? QString() : Signature::tr("La firma è in formato %1").arg(name);
}

QString Signature::cadesSignatureText() const
{
    // At level 0 the sentence names the envelope, PKCS7, although signatureTypeText still says
    // "CAdES" for the same signature.
    if (level == 0)
        return formatSentence(QStringLiteral("PKCS7"));
    return formatSentence(formatName(tr("CAdES"), nullptr, longTermSuffix, false, false, level));
}

QString Signature::padesSignatureText() const
{
    // Passing the array's entry for level 7 is what makes this sentence say "-LTV" and not "-LT".
    // With keepUnnamed set, levels 4 to 6 and an unknown level still give "La firma è in formato
    // PAdES".
    return formatSentence(
        formatName(QStringLiteral("PAdES"), basicSuffix, levelSuffixes[7], true, false, level));
}

QString Signature::xadesSignatureText() const
{
    // An XML signature without the properties XAdES signs is a plain XML-DSig.
    if (isPlainXmlSignature())
        return tr("La firma è in formato XML-DSig, senza le proprietà firmate di XAdES");
    // Reached only when the plain XML case is ruled out; otherwise such a signature would be
    // announced as XAdES.
    return formatSentence(
        formatName(QStringLiteral("XAdES"), nullptr, longTermSuffix, true, true, level));
}

// The noun that fills the %1 of the Entry texts. The sentences around it supply the article.
QString Signature::entryWord() const
{
    return isTimestamp() ? tr("marca temporale") : tr("firma");
}

// Follows "Il certificato" in the law prefixes, so the preposition is part of the phrase: "del
// firmatario" or "di marca temporale".
QString Signature::ownerPhrase() const
{
    return isTimestamp() ? tr("di marca temporale") : tr("del firmatario");
}

// Turns one code into its text. The prefix arrives already filled in, and it may be empty when no
// law is set. The two codes that depend on the context are handled first, then the table decides
// by form; an unknown code gives an empty string.
QString Signature::nationalMessage(LegalVerificationError code, const QString &prefix) const
{
    const QList<LegalVerificationError> &codes = errors.legalVerificationErrors;
    if (code == noSigningCertificateV2) {
        // With 768 and 1024 both present, neither attribute was found, and one sentence on the
        // missing SigningCertificate replaces the narrower one on signingCertificateV2.
        if (codes.contains(noSigningCertificate))
            return prefix + tr(noSigningCertificatesText).arg(entryWord());
        return prefix + tr(noSigningCertificateV2Text);
    }
    if (code == timestampParagraph)
        return prefix + tr(isTimestamp() ? timestampParagraphText : signatureParagraphText);
    for (const LegalText &entry : legalTexts) {
        if (entry.code != code)
            continue;
        // Each form returns from inside the switch. A new Form without a case here would drop out
        // of it, and the loop would run on to the empty result.
        switch (entry.form) {
        case Form::Prefixed:
            return prefix + tr(entry.text);
        case Form::Entry:
            return tr(entry.text).arg(entryWord());
        case Form::Alone:
            return tr(entry.text);
        }
    }
    return QString();
}

// Gives the messages for one set of rules in the order of the codes, without repeats. The two
// flags split the national messages into those on the signer certificate and the rest, so that a
// caller can show them apart.
QStringList Signature::legalVerificationErrorMessages(LegalVerificationType type,
                                                      bool signerCertificateOnly,
                                                      bool skipSignerCertificate) const
{
    QStringList messages;
    if (type == LegalEuropean) {
        // The flags play no part here: the European messages are returned whole.
        for (LegalVerificationError code : errors.europeanLegalVerificationErrors)
            appendOnce(messages, europeanMessages.text(code, QString(), MessageRow::AnySub));
        return messages;
    }
    if (type != LegalNational)
        return messages;
    // The range check keeps legalLaw inside lawPrefixes. Without a known law the prefix is empty,
    // and a Prefixed text then stands by itself, for example just "(par. 3.1)".
    const char *prefixText = legalLaw >= 1 && legalLaw <= 3 ? lawPrefixes[legalLaw] : nullptr;
    const QString prefix = prefixText ? tr(prefixText).arg(ownerPhrase()) : QString();
    for (LegalVerificationError code : errors.legalVerificationErrors) {
        // The same list that makes the legal status 2 decides which messages count as certificate
        // rules, so a code added to it also moves its message to the other group.
        const bool certificateRule = signerCertificateError.contains(code);
        // With both flags set nothing passes: each code is either a certificate rule or not, and
        // one of the two tests rejects it.
        if ((signerCertificateOnly && !certificateRule)
            || (skipSignerCertificate && certificateRule))
            continue;
        appendOnce(messages, nationalMessage(code, prefix));
    }
    return messages;
}
