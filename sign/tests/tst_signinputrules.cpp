/*
 * Runs the input page's rules on small tables of configuration, facts and expected answers, and
 * checks that they agree. For a row, factsOf fills in whatever facts the row leaves out,
 * inputPageRules computes the answers, and described turns the result into a map of names and
 * values. The test then compares just the names that the row expects, so a row about time stamps
 * says nothing about the PIN. Nothing is shared between rows, and no page or file is opened by the
 * code here. To cover a new answer, give it a name in described; to cover a new fact, give it a
 * key and a default in factsOf.
 */
#include "signinputrules.h"

#include <QTest>

using Config = QHash<QString, QString>;
// The macro takes one argument, and the comma in QHash<QString, QString> would split it in two,
// hence the alias. The registration lets the type be used as a test data column.
Q_DECLARE_METATYPE(Config)

namespace {

// Turns a type into a short label. The PAdES label carries its form number, so padesForm 1 gives
// "P1" and a list can tell the two PAdES entries apart.
QString typeName(const SignTypeEntry &entry)
{
    switch (entry.type) {
    case QSignTypes::SignType::Pades:
        return QStringLiteral("P%1").arg(entry.padesForm);
    case QSignTypes::SignType::Xades:
        return QStringLiteral("X");
    // Anything that is neither PAdES nor XAdES is labelled as CAdES, so a new signature type needs
    // its own case or the rows would see it as "C".
    default:
        return QStringLiteral("C");
    }
}

// The labels are the words the rows use in "forms". Note that the embedded form is called "p7m"
// here.
QString formName(QSignTypes::TimestampMode form)
{
    switch (form) {
    case QSignTypes::TimestampM7m:
        return QStringLiteral("m7m");
    case QSignTypes::TimestampTsd:
        return QStringLiteral("tsd");
    case QSignTypes::TimestampEmbedded:
        return QStringLiteral("p7m");
    case QSignTypes::TimestampTsr:
        return QStringLiteral("tsr");
    default:
        // A form without a label shows up as its number, so it makes a comparison fail visibly
        // instead of vanishing from the joined list.
        return QString::number(int(form));
    }
}

// Every answer of the rules by name, so that a row names only what it is about.
QVariantMap described(const InputPageRules &rules)
{
    // The labels keep the order of rules.types, because chosenType is a position in that list and
    // the rows check the order as well, as in "C,P1,X".
    QStringList types;
    for (const SignTypeEntry &entry : rules.types)
        types << typeName(entry);
    QStringList forms;
    for (const QSignTypes::TimestampMode form : rules.timestampForms)
        forms << formName(form);
    // Indexed by the value of rules.pin, so the words must stay in the numeric order of that
    // enumeration, and a new value needs a word here.
    const char *pins[] = {"typed", "kept", "cleared"};
    // "chosen" is looked up by position: with types "C,P1,X" and chosenType 1 it is "P1", and a
    // position outside the list gives an empty string, not a crash. "formDefault" stays a bare
    // position in "forms". "ltv" joins one letter per switch in the fixed order C, P, X, A, so
    // CAdES, XAdES and archive without PAdES read "CXA".
    return {
        {"firstPdf", rules.firstPdf},
        {"hasXml", rules.hasXmlInput},
        {"pinField", rules.pinField},
        {"encrypt", rules.encryptOnClose},
        {"destroy", rules.destroyOriginal},
        {"tsl", rules.trustedList},
        {"p7mAdd", rules.p7mAddSignature},
        {"cadesDetached", rules.cadesDetached},
        {"cadesBes", rules.cadesBes},
        {"types", types.join(',')},
        {"chosen", types.value(rules.chosenType)},
        {"hashChoice", rules.hashChoice},
        {"tsShown", rules.timestampShown},
        {"tsForced", rules.timestampForced},
        {"forms", forms.join(',')},
        {"formDefault", rules.timestampDefault},
        {"cadesAsics", rules.cadesAsics},
        {"xadesAsics", rules.xadesAsics},
        {"massive", rules.massiveVerification},
        {"documentList", rules.documentList},
        {"base64", rules.base64},
        {"padesInvisible", rules.padesInvisible},
        {"padesReasons", rules.padesReasons},
        {"padesPlaced", rules.padesPlaced},
        {"padesDefault", rules.padesDefault},
        {"ltv", QStringLiteral("%1%2%3%4")
                    .arg(rules.cadesLongTerm ? "C" : "")
                    .arg(rules.padesLongTerm ? "P" : "")
                    .arg(rules.xadesLongTerm ? "X" : "")
                    .arg(rules.longTermArchive ? "A" : "")},
        {"afirma", rules.afirma},
        {"xmlAdvanced", rules.xmlAdvanced},
        {"epes", rules.epes},
        {"refuseKey", rules.refuseKey},
        {"addToEnvelope", rules.addToEnvelope},
        {"mode", rules.mode},
        {"refuseSameName", rules.refuseSameName},
        {"askOverwrite", rules.askOverwrite},
        {"pin", QString::fromLatin1(pins[rules.pin])},
        {"configuredService", rules.configuredTimestampService},
        {"xadesLevel", rules.xadesLevel},
        {"padesLevel", rules.padesLevel},
    };
}

// Builds the facts from the few that a row names; the rest describe one text document being signed
// with a login and a 2048-bit key. A key that is not read here is ignored and the default stays,
// so a misspelled fact does not fail by itself, unlike a misspelled expectation.
InputPageFacts factsOf(const QVariantMap &given)
{
    InputPageFacts facts;
    facts.inputs = given.value("inputs", QStringList{"/d/a.txt"}).toStringList();
    // In the rows 0 is plain signing, 1 adds a signature and 2 countersigns.
    facts.mode = given.value("mode", 0).toInt();
    // -1 means no preference; the rows use 0 for CAdES, 1 for PAdES and 2 for XAdES.
    facts.preferredType = given.value("preferred", -1).toInt();
    facts.loginRequired = given.value("login", true).toBool();
    facts.padesChoice = given.value("padesChoice", false).toBool();
    facts.legalSha256 = given.value("legalSha256", true).toBool();
    // A fixed day instead of the current one, so that the rules that go by date give the same
    // answer whenever the test runs.
    facts.today = given.value("today", QDate(2026, 1, 1)).toDate();
    facts.format = QSignTypes::SignType(given.value("format", 0).toInt());
    // This is the user's tick in the box, while the expected "p7mAdd" is whether the rules offer
    // the box at all.
    facts.p7mAddSignature = given.value("p7mAddTicked", false).toBool();
    facts.userDefinedOutput = given.value("userOutput", false).toBool();
    facts.secureSave = given.value("secureSave", false).toBool();
    facts.keyLength = given.value("keyLength", 2048).toInt();
    // The letter before the colon picks the format and the text after it the level. An absent
    // value is an empty string, which leaves all the long-term facts false.
    const QString longTerm = given.value("longTerm").toString(); // e.g. "X:LTA", "P:LT", "X:"
    facts.xadesLongTerm = longTerm.startsWith('X');
    facts.padesLongTerm = longTerm.startsWith('P');
    // The two tests exclude each other: "X:LTA" ends with ":LTA" but not with ":LT".
    const bool lt = longTerm.endsWith(":LT");
    const bool lta = longTerm.endsWith(":LTA");
    // The level is set for both formats whatever the letter, so the rows also check that the rules
    // look at the format's own long-term switch: "P:LT" sets xadesLt too, yet xadesLevel must stay
    // -1.
    facts.xadesLt = facts.padesLt = lt;
    facts.xadesLta = facts.padesLta = lta;
    return facts;
}

} // namespace

// The input page's rules without the page: what the configuration and the inputs make
// it offer, and what the user's choices make leaving it require.
class TestSignInputRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before rules() because of the _data suffix, and then calls rules() once
    // per row. The values streamed into a row must follow the order of the columns: configuration,
    // facts, expectations.
    void rules_data()
    {
        QTest::addColumn<Config>("config");
        QTest::addColumn<QVariantMap>("facts");
        QTest::addColumn<QVariantMap>("expected");

        // The PDF stands second on purpose, so that firstPdf 1 can be told from a default of 0.
        const QStringList pdfs{"/d/a.txt", "/d/b.pdf"};
        // The baseline: no configuration and no facts, so it pins what absent keys mean. Later
        // rows mostly change one thing against it; when a default changes, this is the row to
        // update first.
        QTest::newRow("one document, the defaults") << Config{} << QVariantMap{}
                                                    << QVariantMap{{"types", "C,X"},
                                                                   {"chosen", "C"},
                                                                   {"firstPdf", -1},
                                                                   {"cadesBes", true},
                                                                   {"pinField", true},
                                                                   {"encrypt", true},
                                                                   {"destroy", true},
                                                                   {"tsl", false},
                                                                   {"p7mAdd", false},
                                                                   {"cadesDetached", true},
                                                                   {"tsShown", true},
                                                                   {"tsForced", false},
                                                                   {"forms", "tsd,p7m"},
                                                                   {"formDefault", 0},
                                                                   {"base64", true},
                                                                   {"documentList", false},
                                                                   {"padesPlaced", true},
                                                                   {"padesDefault", true},
                                                                   {"padesInvisible", false},
                                                                   {"ltv", ""},
                                                                   {"hashChoice", false},
                                                                   {"massive", false},
                                                                   {"refuseKey", false},
                                                                   {"addToEnvelope", false},
                                                                   {"mode", 0},
                                                                   {"refuseSameName", true},
                                                                   {"askOverwrite", true},
                                                                   {"pin", "typed"},
                                                                   {"configuredService", false},
                                                                   {"xadesLevel", -1},
                                                                   {"padesLevel", 0}};

        // The signature types.
        QTest::newRow("a PDF among others: offered, chosen and moved first")
            << Config{} << QVariantMap{{"inputs", pdfs}}
            << QVariantMap{{"types", "C,P1,X"}, {"chosen", "P1"}, {"firstPdf", 1}};
        // A preference wins when its type is offered, even though the PDF alone would have led to
        // "P1".
        QTest::newRow("preferred CAdES beside a PDF")
            << Config{} << QVariantMap{{"inputs", pdfs}, {"preferred", 0}}
            << QVariantMap{{"chosen", "C"}};
        // A preference that is not offered falls back to the choice by files, not to the first
        // entry: the lone XML gives "X" although "C" comes first.
        QTest::newRow("preferred PAdES without a PDF: by the files")
            << Config{} << QVariantMap{{"inputs", QStringList{"/d/a.xml"}}, {"preferred", 1}}
            << QVariantMap{{"types", "C,X"}, {"chosen", "X"}, {"hasXml", true}};
        // The upper-case suffix checks that case does not matter. With padesChoice the single "P1"
        // becomes "P0,P1", and the choice moves to "P0".
        QTest::newRow("both PAdES forms, Basic first")
            << Config{} << QVariantMap{{"inputs", QStringList{"/d/b.PDF"}}, {"padesChoice", true}}
            << QVariantMap{{"types", "C,P0,P1,X"}, {"chosen", "P0"}, {"firstPdf", 0}};
        QTest::newRow("XML inputs of every suffix")
            << Config{}
            << QVariantMap{{"inputs", QStringList{"/d/a.xml", "/d/b.XSIG", "/d/c.esig"}}}
            << QVariantMap{{"chosen", "X"}, {"hasXml", true}};
        // One XML input is enough for hasXml, but XAdES is chosen by the files only when they are
        // all XML.
        QTest::newRow("XML beside another document: CAdES")
            << Config{} << QVariantMap{{"inputs", QStringList{"/d/a.xml", "/d/b.txt"}}}
            << QVariantMap{{"chosen", "C"}, {"hasXml", true}};
        // Here the mode overrides the configuration: the advanced options are switched on, yet
        // must be off when adding.
        QTest::newRow("a signature added to XML: XAdES alone")
            << Config{{"sign_xml_advanced_options", "1"}}
            << QVariantMap{{"inputs", QStringList{"/d/a.xml"}}, {"mode", 1}}
            << QVariantMap{{"types", "X"},
                           {"chosen", "X"},
                           {"destroy", false},
                           {"cadesDetached", false},
                           {"xmlAdvanced", false}};
        // Only the last suffix counts, so "a.pdf.p7m" is an envelope and not a PDF. The preference
        // for XAdES has no effect, as it is not offered.
        QTest::newRow("a signature added to P7M: CAdES alone")
            << Config{}
            << QVariantMap{{"inputs", QStringList{"/d/a.pdf.p7m"}}, {"mode", 1}, {"preferred", 2}}
            << QVariantMap{{"types", "C"}, {"chosen", "C"}, {"p7mAdd", false}};
        // Unlike the row above, one PDF among the inputs brings back the full list of types, even
        // when the P7M comes first.
        QTest::newRow("countersigning a PDF among P7M: the PDF decides")
            << Config{} << QVariantMap{{"inputs", QStringList{"/d/a.p7m", "/d/b.pdf"}}, {"mode", 2}}
            << QVariantMap{{"types", "C,P1,X"}, {"firstPdf", 1}};
        QTest::newRow("no XAdES and no PDF: CAdES")
            << Config{{"sign_xades_enable", "0"}}
            << QVariantMap{{"inputs", QStringList{"/d/a.xml"}}, {"preferred", 2}}
            << QVariantMap{{"types", "C"}, {"chosen", "C"}};
        QTest::newRow("a forced type that is not offered: the first")
            << Config{{"sign_force_default_type", "1"}} << QVariantMap{}
            << QVariantMap{{"types", "C,X"}, {"chosen", "C"}};
        QTest::newRow("a forced type over the preference")
            << Config{{"sign_force_default_type", "2"}}
            << QVariantMap{{"inputs", pdfs}, {"preferred", 1}} << QVariantMap{{"chosen", "X"}};
        // With this key the user's preference is ignored in both directions: PAdES is preferred
        // here but "C" is chosen, and in the next row CAdES is preferred but "P1" is chosen.
        QTest::newRow("by the files, not all PDF")
            << Config{{"sign_signature_type_file_dependent", "1"}}
            << QVariantMap{{"inputs", pdfs}, {"preferred", 1}} << QVariantMap{{"chosen", "C"}};
        QTest::newRow("by the files, all PDF")
            << Config{{"sign_signature_type_file_dependent", "1"}}
            << QVariantMap{{"inputs", QStringList{"/d/a.pdf", "/d/b.pdf"}}, {"preferred", 0}}
            << QVariantMap{{"chosen", "P1"}};
        QTest::newRow("SHA-1 is a plain P7M")
            << Config{} << QVariantMap{{"legalSha256", false}} << QVariantMap{{"cadesBes", false}};

        // The time-stamp forms.
        QTest::newRow("forms by date, before the legal date")
            << Config{} << QVariantMap{{"today", QDate(2010, 8, 31)}}
            << QVariantMap{{"forms", "m7m"}};
        // The legal date itself already counts as after: 31 August 2010 gives "m7m", 1 September
        // gives "tsd,p7m". The row before has no key, so going by date is also the default.
        QTest::newRow("forms by date, from the legal date")
            << Config{{"sign_timestamp_enabledformats", "Date"}}
            << QVariantMap{{"today", QDate(2010, 9, 1)}} << QVariantMap{{"forms", "tsd,p7m"}};
        // The day is the default one in 2026, so "m7m" comes back here because of SHA-1 and not
        // because of the date.
        QTest::newRow("forms by signature, SHA-1")
            << Config{{"sign_timestamp_enabledformats", "SIGN"}}
            << QVariantMap{{"legalSha256", false}} << QVariantMap{{"forms", "m7m,tsd,tsr"}};
        // The configured order does not matter, and "tst", which is no known form, is dropped.
        QTest::newRow("configured forms, in the fixed order")
            << Config{{"sign_timestamp_enabledformats", "tsr,m7m,tst"}} << QVariantMap{}
            << QVariantMap{{"forms", "m7m,tsr"}};
        QTest::newRow("default form by position")
            << Config{{"sign_timestamp_default_type", "1"}} << QVariantMap{}
            << QVariantMap{{"formDefault", 1}};
        // Two forms are offered, so the valid positions are 0 and 1; 2 falls back to the first.
        QTest::newRow("default form past the end")
            << Config{{"sign_timestamp_default_type", "2"}} << QVariantMap{}
            << QVariantMap{{"formDefault", 0}};
        // The key must be spelled exactly as it is here to take effect.
        QTest::newRow("adding drops the disabled forms")
            << Config{{"sign_addcs_timesatmp_disabled", "tsd"}} << QVariantMap{{"mode", 1}}
            << QVariantMap{{"forms", "p7m"}};
        // Disabling both would leave nothing to choose, so the first offered form, "tsd", stays,
        // although "p7m" is named first in the configuration.
        QTest::newRow("adding never drops every form")
            << Config{{"sign_addcs_timesatmp_disabled", "p7m,tsd"}} << QVariantMap{{"mode", 2}}
            << QVariantMap{{"forms", "tsd"}};
        QTest::newRow("signing keeps the forms disabled for adding")
            << Config{{"sign_addcs_timesatmp_disabled", "p7m,tsd"}} << QVariantMap{}
            << QVariantMap{{"forms", "tsd,p7m"}};
        // Hiding the time stamp beats forcing it, but the configured service still follows the
        // second key.
        QTest::newRow("time stamps off: not forced either")
            << Config{{"sign_disable_timestamp", "1"}, {"sign_disable_check_timestamp", "1"}}
            << QVariantMap{}
            << QVariantMap{{"tsShown", false}, {"tsForced", false}, {"configuredService", true}};
        QTest::newRow("time stamp forced, from the configured service")
            << Config{{"sign_disable_check_timestamp", "1"}} << QVariantMap{}
            << QVariantMap{{"tsShown", true}, {"tsForced", true}, {"configuredService", true}};

        // The options.
        QTest::newRow("options switched by the configuration")
            << Config{{"sign_encrypt_onclose", "0"},
                      {"sign_destroy_original", "0"},
                      {"sign_enable_tsl_verification", "1"},
                      {"sign_enable_cades_detached", "0"},
                      {"sign_enable_asics_cades", "2"},
                      {"sign_enable_b64", "0"},
                      {"sign_warning_page", "0"},
                      {"sign_pades_enable_default", "0"},
                      {"sign_enable_cades_ltv", "1"},
                      {"sign_enable_xades_xl", "1"},
                      {"sign_enable_all_ltva", "1"},
                      {"sign_enable_xades_afirma", "1"},
                      {"sign_enable_epes", "1"},
                      {"sign_algorithm", "User_sha1"}}
            << QVariantMap{} << QVariantMap{{"encrypt", false},      {"destroy", false},
                                            {"tsl", true},           {"cadesDetached", false},
                                            {"cadesAsics", true},    {"xadesAsics", false},
                                            {"base64", false},       {"documentList", true},
                                            {"padesDefault", false}, {"ltv", "CXA"},
                                            {"afirma", true},        {"epes", true},
                                            {"hashChoice", true}};
        // The input is XML, so "xmlAdvanced" can be off only because of its value, "2". This does
        // not hold for the whole configuration: the row above expects cadesAsics with its key at
        // "2".
        QTest::newRow("the options a value other than 1 leaves off")
            << Config{{"sign_enable_tsl_verification", "2"},
                      {"sign_enable_epes", "yes"},
                      {"sign_xml_advanced_options", "2"}}
            << QVariantMap{{"inputs", QStringList{"/d/a.xml"}}}
            << QVariantMap{{"tsl", false}, {"epes", false}, {"xmlAdvanced", false}};
        QTest::newRow("advanced XML options for an XML input")
            << Config{{"sign_xml_advanced_options", "1"}}
            << QVariantMap{{"inputs", QStringList{"/d/a.xml"}}}
            << QVariantMap{{"xmlAdvanced", true}};
        QTest::newRow("invisible PAdES with its reasons")
            << Config{{"sign_padesenableinvisible", "1"},
                      {"sign_pdf_user_reason_list", "Approvazione,,Revisione"},
                      {"sign_enable_pades_ltv", "1"}}
            << QVariantMap{}
            << QVariantMap{{"padesInvisible", true}, {"padesReasons", true}, {"ltv", "P"}};
        // The list splits into empty entries alone, which count as no reasons; in the row above an
        // empty entry between two real ones does no harm.
        QTest::newRow("invisible PAdES, an empty reason list")
            << Config{{"sign_padesenableinvisible", "1"}, {"sign_pdf_user_reason_list", ",,"}}
            << QVariantMap{} << QVariantMap{{"padesInvisible", true}, {"padesReasons", false}};
        QTest::newRow("several documents")
            << Config{{"sign_enable_massive_verification", "1"},
                      {"verify_massive_verification", "1"}}
            << QVariantMap{{"inputs", QStringList{"/d/a.txt", "/d/b.txt"}}}
            << QVariantMap{{"massive", true}, {"padesPlaced", false}, {"askOverwrite", false}};
        // This row and the next each take away one condition of the row above: first the second
        // document, then the verify key.
        QTest::newRow("massive verification needs several documents")
            << Config{{"sign_enable_massive_verification", "1"},
                      {"verify_massive_verification", "1"}}
            << QVariantMap{} << QVariantMap{{"massive", false}};
        QTest::newRow("massive verification needs verify's key too")
            << Config{{"sign_enable_massive_verification", "1"}}
            << QVariantMap{{"inputs", QStringList{"/d/a.txt", "/d/b.txt"}}}
            << QVariantMap{{"massive", false}};

        // The PIN.
        QTest::newRow("PIN on its own page") << Config{{"sign_pin_page", "1"}} << QVariantMap{}
                                             << QVariantMap{{"pinField", false}, {"pin", "kept"}};
        // Neither "1" nor "2" shows the field here, but they differ in what happens to the PIN:
        // "1" keeps it, "2" clears it.
        QTest::newRow("PIN asked by the card's reader")
            << Config{{"sign_pin_page", "2"}} << QVariantMap{}
            << QVariantMap{{"pinField", false}, {"pin", "cleared"}};
        // The field goes away with the login, but "pin" stays "typed", since it follows
        // sign_pin_page and not the login.
        QTest::newRow("no login: no PIN field")
            << Config{} << QVariantMap{{"login", false}}
            << QVariantMap{{"pinField", false}, {"pin", "typed"}};

        // Leaving the page.
        QTest::newRow("the defective key")
            << Config{{"sign_show_certificate_ckalabel", "1"}, {"sign_warning_page", "0"}}
            << QVariantMap{{"keyLength", 2047}} << QVariantMap{{"refuseKey", true}};
        QTest::newRow("the defective key, with the warning page")
            << Config{{"sign_show_certificate_ckalabel", "1"}, {"sign_warning_page", "1"}}
            << QVariantMap{{"keyLength", 2047}} << QVariantMap{{"refuseKey", false}};
        // An absent key must act like "0" here, so only an explicit warning page lets the 2047-bit
        // key pass.
        QTest::newRow("the defective key, the warning page not configured")
            << Config{{"sign_show_certificate_ckalabel", "1"}} << QVariantMap{{"keyLength", 2047}}
            << QVariantMap{{"refuseKey", true}};
        QTest::newRow("a sound key")
            << Config{{"sign_show_certificate_ckalabel", "1"}, {"sign_warning_page", "0"}}
            << QVariantMap{} << QVariantMap{{"refuseKey", false}};
        // The facts still say mode 0; the tick turns it into 1, and the checks on the output name
        // follow the new mode.
        QTest::newRow("a signature added to the P7M input")
            << Config{} << QVariantMap{{"inputs", QStringList{"/d/a.p7m"}}, {"p7mAddTicked", true}}
            << QVariantMap{{"p7mAdd", true},
                           {"addToEnvelope", true},
                           {"mode", 1},
                           {"refuseSameName", false},
                           {"askOverwrite", false}};
        QTest::newRow("the P7M box with a PDF signature")
            << Config{}
            << QVariantMap{{"inputs", QStringList{"/d/a.p7m"}},
                           {"p7mAddTicked", true},
                           {"format", 1}}
            << QVariantMap{{"addToEnvelope", false}, {"mode", 0}, {"refuseSameName", true}};
        // Any P7M among the inputs offers the box, but the tick counts only when the first input
        // is the envelope, so the mode stays 0.
        QTest::newRow("the P7M box, the first input no envelope")
            << Config{}
            << QVariantMap{{"inputs", QStringList{"/d/a.txt", "/d/b.p7m"}}, {"p7mAddTicked", true}}
            << QVariantMap{{"p7mAdd", true}, {"addToEnvelope", false}, {"mode", 0}};
        QTest::newRow("countersigning: no question, no same-name check")
            << Config{} << QVariantMap{{"inputs", QStringList{"/d/a.p7m"}}, {"mode", 2}}
            << QVariantMap{{"mode", 2}, {"refuseSameName", false}, {"askOverwrite", false}};
        QTest::newRow("the user's output: no question")
            << Config{} << QVariantMap{{"userOutput", true}}
            << QVariantMap{{"askOverwrite", false}, {"refuseSameName", true}};
        QTest::newRow("secure save: no question") << Config{} << QVariantMap{{"secureSave", true}}
                                                  << QVariantMap{{"askOverwrite", false}};
        // Without long term xadesLevel is -1 and padesLevel is 0, so the PAdES side shows its
        // resting value here.
        QTest::newRow("XAdES LTA") << Config{} << QVariantMap{{"longTerm", "X:LTA"}}
                                   << QVariantMap{{"xadesLevel", 6}, {"padesLevel", 0}};
        // Level 0 is not the same as -1: long term is on, only neither LT nor LTA was picked.
        QTest::newRow("XAdES long term without a level: basic")
            << Config{} << QVariantMap{{"longTerm", "X:"}} << QVariantMap{{"xadesLevel", 0}};
        QTest::newRow("PAdES LT") << Config{} << QVariantMap{{"longTerm", "P:LT"}}
                                  << QVariantMap{{"xadesLevel", -1}, {"padesLevel", 1}};
        QTest::newRow("PAdES LTA")
            << Config{} << QVariantMap{{"longTerm", "P:LTA"}} << QVariantMap{{"padesLevel", 2}};
    }

    // Runs one row from end to end. The configuration is handed over by address and lives until
    // the function returns, and the answers are turned into plain values in the same statement.
    void rules()
    {
        QFETCH(Config, config);
        QFETCH(QVariantMap, facts);
        QFETCH(QVariantMap, expected);
        const QVariantMap got =
            described(inputPageRules(SignConfiguration{&config}, factsOf(facts)));
        // Walks the expected names in sorted order. A failed check leaves the function, so one row
        // reports only its first mismatch.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // A misspelled name is reported as such; otherwise it would be compared as an invalid
            // value and look like a wrong answer.
            QVERIFY2(got.contains(it.key()), qPrintable(it.key()));
            QVERIFY2(got.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1: %2, expected %3")
                                    .arg(it.key(), got.value(it.key()).toString(),
                                         it.value().toString())));
        }
    }
};

// The rules need no window, so a main without the GUI is enough and the test runs without a
// display. The moc file is included after it because the Q_OBJECT class is declared in a source
// file.
QTEST_GUILESS_MAIN(TestSignInputRules)
#include "tst_signinputrules.moc"
