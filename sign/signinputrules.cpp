/*
 * Works out, from the configuration and the facts about the chosen files, what the input page
 * offers and which signing mode follows from it. inputPageRules fills one InputPageRules in four
 * steps: signature types, timestamp forms, options, and the rules for leaving the page. The types
 * must come before the options, which read the hasXmlInput that offerTypes sets. Settings are read
 * through SignConfiguration, which supplies the fallback of a key that is not there. Outside that
 * path, two helpers build the list entry of a certificate and find the position of the one used
 * last.
 */
#include "signinputrules.h"

#include "qcertificate.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasSuffix(const QString &path, const QString &suffix)
{
    // suffix() is the text after the last dot, without the dot, so "a.pdf.p7m" has the suffix
    // "p7m".
    return sameText(QFileInfo(path).suffix(), suffix);
}

QStringList timestampFormNames(const SignConfiguration &config, const InputPageFacts &facts)
{
    // "date" wins over "sign" when both are listed, and without either the value is itself the
    // list of form names. The two keywords match in any letter case.
    const QStringList formats =
        config.value(QStringLiteral("sign_timestamp_enabledformats"), QStringLiteral("date"))
            .split(QLatin1Char(','));
    QStringList names;
    if (formats.contains(QStringLiteral("date"), Qt::CaseInsensitive)) {
        if (facts.today < QSignTypes::legalDate)
            names = QStringList{QStringLiteral("m7m")};
        else
            names = QStringList{QStringLiteral("tsd"), QStringLiteral("p7m")};
    } else if (formats.contains(QStringLiteral("sign"), Qt::CaseInsensitive)) {
        if (facts.legalSha256)
            names = QStringList{QStringLiteral("tsd"), QStringLiteral("p7m")};
        else
            names =
                QStringList{QStringLiteral("tsd"), QStringLiteral("m7m"), QStringLiteral("tsr")};
    } else {
        names = formats;
    }
    if (!QSignTypes::addsToSignature(facts.mode))
        return names;
    // Adding a signature drops the disabled forms, but never all of them.
    QStringList reduced = names;
    const QStringList disabled =
        config.value(QStringLiteral("sign_addcs_timesatmp_disabled"), {}).split(QLatin1Char(','));
    for (const QString &name : disabled)
        reduced.removeOne(name);
    // With "tsd" and "p7m" allowed and both disabled, the list would end up empty, so "tsd", the
    // first allowed name, comes back.
    if (reduced.isEmpty() && !names.isEmpty())
        reduced.append(names.first());
    return reduced;
}

// The type the run prefers, as a SignType number; the list may not hold it.
int preferredType(const SignConfiguration &config, const InputPageFacts &facts, bool hasPdf,
                  bool allXml, bool xadesOffered)
{
    const int forced = config.number(QStringLiteral("sign_force_default_type"), "-1");
    // A forced type is returned without checking that it is offered; offerTypes falls back to the
    // first entry when it is not.
    if (forced != -1)
        return forced;
    const int cades = int(QSignTypes::SignTypeCades);
    const int pades = int(QSignTypes::SignTypePades);
    const int xades = int(QSignTypes::SignTypeXades);
    if (config.number(QStringLiteral("sign_signature_type_file_dependent"), "0") == 1) {
        // One input that is not a PDF is enough for CAdES. With no inputs the loop finds none, and
        // the answer is PAdES.
        for (const QString &file : facts.inputs)
            if (!hasSuffix(file, QSignTypes::ExtPades))
                return cades;
        return pades;
    }
    // One PDF among the inputs is enough for PAdES, while XAdES needs XML inputs throughout. An
    // empty list also counts as all XML.
    const int fileDefault = hasPdf ? pades : allXml && xadesOffered ? xades : cades;
    if (facts.preferredType == cades)
        return cades;
    // A preferred PAdES without a PDF, like a preferred XAdES that is not offered, gives way to
    // the default drawn from the files.
    if (facts.preferredType == pades)
        return hasPdf ? pades : fileDefault;
    if (facts.preferredType == xades)
        return xadesOffered ? xades : fileDefault;
    return fileDefault;
}

void offerTypes(const SignConfiguration &config, const InputPageFacts &facts, InputPageRules &rules)
{
    bool hasPdf = false;
    bool allXml = true;
    bool hasP7m = false;
    for (int i = 0; i < facts.inputs.size(); ++i) {
        const QString suffix = QFileInfo(facts.inputs.at(i)).suffix();
        // Only the first PDF sets firstPdf: for "a.txt", "b.pdf", "c.pdf" it becomes 1 and stays
        // there.
        if (sameText(suffix, QSignTypes::ExtPades) && !hasPdf) {
            hasPdf = true;
            rules.firstPdf = i;
        }
        hasP7m = hasP7m || sameText(suffix, QSignTypes::ExtCades);
        const bool xml = isXmlSuffix(suffix);
        rules.hasXmlInput = rules.hasXmlInput || xml;
        allXml = allXml && xml;
    }
    rules.p7mAddSignature = config.number(QStringLiteral("sign_multi_cades_add"), "1") == 1
                            && facts.mode == QSignTypes::SignModeSign && hasP7m;

    bool xadesOffered = config.number(QStringLiteral("sign_xades_enable"), "1") == 1;
    bool cadesOffered = true;
    if (QSignTypes::addsToSignature(facts.mode) && !facts.inputs.isEmpty()) {
        // The input the signature is added to, after the first PDF moved to the front.
        const QString first =
            QFileInfo(facts.inputs.value(rules.firstPdf > 0 ? rules.firstPdf : 0)).suffix();
        // A signature added to a CAdES envelope cannot be XAdES, and one added to an XAdES file
        // cannot be CAdES; only the input taken as first decides.
        if (sameText(first, QSignTypes::ExtCades))
            xadesOffered = false;
        if (sameText(first, QSignTypes::ExtXades))
            cadesOffered = false;
    }
    // Keeps the list of types from being empty, for instance when a signature is added to an XML
    // file while XAdES is switched off.
    if (!hasPdf && !xadesOffered)
        cadesOffered = true;

    if (cadesOffered)
        rules.types.append({QSignTypes::SignTypeCades, -1});
    if (hasPdf) {
        // PAdES may stand in the list twice. The search below stops at the first match, so a
        // preferred PAdES picks the entry with 0 when it is there.
        if (facts.padesChoice)
            rules.types.append({QSignTypes::SignTypePades, 0});
        rules.types.append({QSignTypes::SignTypePades, 1});
    }
    if (xadesOffered)
        rules.types.append({QSignTypes::SignTypeXades, -1});

    const int preferred = preferredType(config, facts, hasPdf, allXml, xadesOffered);
    // Entry 0 stays chosen when the preferred type is not in the list.
    rules.chosenType = 0;
    for (int i = 0; i < rules.types.size(); ++i) {
        if (int(rules.types.at(i).type) == preferred) {
            rules.chosenType = i;
            break;
        }
    }
}

void offerTimestamps(const SignConfiguration &config, const InputPageFacts &facts,
                     InputPageRules &rules)
{
    rules.timestampShown = config.number(QStringLiteral("sign_disable_timestamp"), "0") != 1;
    rules.timestampForced =
        rules.timestampShown
        && config.number(QStringLiteral("sign_disable_check_timestamp"), "0") == 1;

    const QStringList names = timestampFormNames(config, facts);
    const std::pair<const char *, QSignTypes::TimestampMode> forms[] = {
        {"m7m", QSignTypes::TimestampM7m},
        {"tsd", QSignTypes::TimestampTsd},
        {"p7m", QSignTypes::TimestampEmbedded},
        {"tsr", QSignTypes::TimestampTsr},
    };
    // The forms are offered in the order of this table, whatever the order of the names: "tsd",
    // "m7m", "tsr" becomes m7m, tsd, tsr. Names the table lacks are dropped, and letter case
    // counts here.
    for (const auto &[name, form] : forms)
        if (names.contains(QLatin1String(name)))
            rules.timestampForms.append(form);
    // The setting is a position in the offered list, not a form number: with m7m, tsd and tsr
    // offered, 1 means tsd. A position out of range becomes 0.
    const int position = config.number(QStringLiteral("sign_timestamp_default_type"), "0");
    rules.timestampDefault = position >= 0 && position < rules.timestampForms.size() ? position : 0;
}

void offerOptions(const SignConfiguration &config, const InputPageFacts &facts,
                  InputPageRules &rules)
{
    // Any number but 0 switches such an option on, while the stricter test below accepts just 1; a
    // value of 2 passes the first and fails the second.
    const auto on = [&config](const char *key, const char *fallback) {
        return config.number(QLatin1String(key), QLatin1String(fallback)) != 0;
    };
    const auto one = [&config](const char *key, const char *fallback) {
        return config.number(QLatin1String(key), QLatin1String(fallback)) == 1;
    };
    const bool signing = facts.mode == QSignTypes::SignModeSign;
    const int files = int(facts.inputs.size());

    rules.pinField =
        config.number(QStringLiteral("sign_pin_page"), "0") == 0 && facts.loginRequired;
    rules.encryptOnClose = one("sign_encrypt_onclose", "1");
    rules.destroyOriginal = one("sign_destroy_original", "1") && signing;
    rules.trustedList = one("sign_enable_tsl_verification", "0");
    rules.cadesDetached = one("sign_enable_cades_detached", "1") && signing;
    rules.cadesBes = facts.legalSha256;
    rules.hashChoice = config.value(QStringLiteral("sign_algorithm"), QStringLiteral("date"))
                           .startsWith(QLatin1String("user"), Qt::CaseInsensitive);
    rules.cadesAsics = on("sign_enable_asics_cades", "0");
    rules.xadesAsics = on("sign_enable_asics_xades", "0");
    // Needs both settings and at least two files.
    rules.massiveVerification = on("sign_enable_massive_verification", "0")
                                && on("verify_massive_verification", "0") && files >= 2;
    // Inverted: the list is offered when the warning page is switched off.
    rules.documentList = !on("sign_warning_page", "1");
    rules.base64 = on("sign_enable_b64", "1");
    rules.padesInvisible = on("sign_padesenableinvisible", "0");
    // Empty parts are skipped, so a value made up of commas alone counts as having no reasons.
    rules.padesReasons = !config.value(QStringLiteral("sign_pdf_user_reason_list"), {})
                              .split(QLatin1Char(','), Qt::SkipEmptyParts)
                              .isEmpty();
    rules.padesPlaced = files < 2;
    rules.padesDefault = on("sign_pades_enable_default", "1");
    rules.padesLongTerm = on("sign_enable_pades_ltv", "0");
    rules.xadesLongTerm = on("sign_enable_xades_xl", "0");
    rules.cadesLongTerm = on("sign_enable_cades_ltv", "0");
    rules.longTermArchive = on("sign_enable_all_ltva", "0");
    rules.afirma = on("sign_enable_xades_afirma", "0");
    rules.xmlAdvanced = one("sign_xml_advanced_options", "0") && rules.hasXmlInput && signing;
    rules.epes = one("sign_enable_epes", "0");
}

void leaveRules(const SignConfiguration &config, const InputPageFacts &facts, InputPageRules &rules)
{
    rules.refuseKey = config.number(QStringLiteral("sign_show_certificate_ckalabel"), "0") == 1
                      && config.number(QStringLiteral("sign_warning_page"), "0") == 0
                      && facts.keyLength == 2047;
    rules.mode = facts.mode;
    // Only the first input is looked at. When it is an envelope and the format is CAdES, a plain
    // signing run becomes one that adds a signature, and no overwrite question is asked.
    rules.addToEnvelope = facts.p7mAddSignature
                          && QFileInfo(facts.inputs.value(0)).suffix() == QSignTypes::ExtCades
                          && facts.format == QSignTypes::SignTypeCades;
    if (rules.addToEnvelope) {
        rules.mode = QSignTypes::SignModeAddSignature;
        rules.askOverwrite = false;
    } else {
        // The question remains for a single input signed in a mode that does not add to a
        // signature, with an output name the user did not set and without secure save.
        rules.askOverwrite = !(QSignTypes::addsToSignature(facts.mode) || facts.userDefinedOutput
                               || facts.inputs.size() > 1 || facts.secureSave);
        rules.refuseSameName = facts.mode == QSignTypes::SignModeSign;
    }

    const int pinPage = config.number(QStringLiteral("sign_pin_page"), "0");
    // A missing or unreadable setting reads as 0 and means a typed PIN; numbers other than 0 and 2
    // keep the PIN.
    rules.pin = pinPage == 0   ? InputPageRules::PinTyped
                : pinPage == 2 ? InputPageRules::PinCleared
                               : InputPageRules::PinKept;
    rules.configuredTimestampService =
        config.number(QStringLiteral("sign_disable_check_timestamp"), "0") == 1;

    // LT wins when both boxes are set, and the basic level applies when neither is. Without the
    // long-term choice the level keeps its initial value. PAdES follows the same pattern below.
    if (facts.xadesLongTerm)
        rules.xadesLevel = facts.xadesLt    ? QSignTypes::XadesLevelLt
                           : facts.xadesLta ? QSignTypes::XadesLevelLta
                                            : QSignTypes::XadesLevelBasic;
    if (facts.padesLongTerm)
        rules.padesLevel = facts.padesLt    ? QSignTypes::LongTermLt
                           : facts.padesLta ? QSignTypes::LongTermLta
                                            : QSignTypes::LongTermNone;
}

} // namespace

CertificateEntry certificateEntry(const SignConfiguration &config, const QCertificate &certificate)
{
    CertificateEntry entry;
    entry.icon = QStringLiteral(":/res/cert.png");
    // The token label is tested first, so such a certificate gets its own icon and counts as legal
    // whatever isLegalValid says.
    if (certificate.tokenLabel.contains(QLatin1String("RemoteTollvane"), Qt::CaseInsensitive)) {
        entry.icon = QStringLiteral(":/res/rm-sig.png");
        entry.legal = true;
    } else if (certificate.data.isLegalValid) {
        entry.icon = QStringLiteral(":/res/cert-lv.png");
        entry.legal = true;
    }
    entry.text = certificate.name;
    // Without this setting the entry shows the bare name; the token kind and the expiry date are
    // added only when it is 1.
    if (config.number(QStringLiteral("sign_show_certificate_ckalabel"), "0") != 1)
        return entry;
    const QString &token = certificate.tokenLabel;
    const QString kind = token == QLatin1String("Pellano Slot 0")
                             ? QStringLiteral("Firma Qualificata Remota")
                         : token == QLatin1String("QTB sw slot") ? QStringLiteral("CA di Servizio")
                                                                 : QStringLiteral("Smartcard");
    // "20270131235959" becomes "31/01/2027", giving a text like "Smartcard - NAME - 31/01/2027". A
    // date that does not parse gives an empty string, and the text then ends after the last dash.
    const QString end =
        QDateTime::fromString(certificate.data.notAfter, QStringLiteral("yyyyMMddhhmmss"))
            .toString(QStringLiteral("dd/MM/yyyy"));
    entry.text = kind + QStringLiteral(" - ") + entry.text + QStringLiteral(" - ") + end;
    return entry;
}

int lastUsedCertificate(const QList<QCertificate *> &certificates, const QString &uri)
{
    // An empty uri must not reach the loop: a label without "?" yields an empty part and would
    // match it.
    if (uri.isEmpty())
        return 0;
    // Compares the part of the label between the first and second "?": the label "A?B" matches the
    // uri "B". Letter case counts, and the list must hold no null pointers.
    for (int i = 0; i < certificates.size(); ++i)
        if (certificates.at(i)->label.split(QLatin1Char('?')).value(1) == uri)
            return i;
    // 0 also stands for no match and for an empty list, so the caller has to check that the list
    // has entries before using it as an index.
    return 0;
}

bool isXmlSuffix(const QString &suffix)
{
    return sameText(suffix, QSignTypes::ExtXades) || sameText(suffix, QSignTypes::ExtEsig)
           || sameText(suffix, QSignTypes::ExtXsig);
}

QString SignConfiguration::value(const QString &key, const QString &fallback) const
{
    if (!values)
        return fallback;
    const auto it = values->constFind(key);
    // The fallback covers only a missing key or a missing map; a key stored with an empty value
    // returns that empty value.
    return it == values->constEnd() ? fallback : it.value();
}

int SignConfiguration::number(const QString &key, const QString &fallback) const
{
    bool ok = false;
    // Text that is not a decimal number gives 0, not the fallback: "yes" under a key whose
    // fallback is "1" reads as 0.
    const int result = value(key, fallback).toInt(&ok, 10);
    return ok ? result : 0;
}

InputPageRules inputPageRules(const SignConfiguration &config, const InputPageFacts &facts)
{
    InputPageRules rules;
    offerTypes(config, facts, rules);
    offerTimestamps(config, facts, rules);
    offerOptions(config, facts, rules);
    leaveRules(config, facts, rules);
    return rules;
}
