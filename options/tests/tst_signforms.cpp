/*
 * Runs two settings forms, one for signing and one for PDF signature appearance, through Qt Test
 * against real INI files in a temporary folder. A typical test writes a small file, builds a form
 * from a configuration hash, loads the file into it, optionally acts on widgets by name, saves and
 * then checks the file. The round trip tests pin what a form shows as one text line and require an
 * untouched save to leave the file byte for byte as it was. The write tests compare the sorted
 * lines of one group, so an extra key fails as surely as a missing one. Message boxes are modal,
 * so their answer has to be arranged before the call that opens them.
 */
#include "folders.h"
#include "signoptionsform.h"
#include "signpdfoptionsform.h"
#include "stamppaths.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::findByName;

namespace {

using Config = QHash<QString, QString>;

// Turns "a=1;b=2" into a hash. A pair is cut at its first "=", so a value may itself contain "="
// but not ";". A pair without "=" gets an empty value, and a repeated key keeps its last value.
Config config(const QString &pairs)
{
    Config result;
    // Empty parts are skipped because some rows use a prefix that ends in ";" with nothing after
    // it.
    for (const QString &pair : pairs.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        result.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return result;
}

// Creates the parent folders first, so a test can name a path several levels deep. The result is
// false when the file can't be opened or fewer bytes are accepted than given; callers wrap it in
// QVERIFY so that a broken set-up is not mistaken for a fault of the form.
bool write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// The lines of one group of an INI file as written, sorted: types show (true vs 1).
QString group(const QString &path, const QString &name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<no file>");
    // Sorting makes the result independent of the order in which keys are written. The expected
    // strings in the tables have to be in sorted order too, or pass through sorted().
    QStringList lines;
    bool inside = false;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1Char('['))) {
            // The header must match whole, so the name "sign" does not pick up a group whose name
            // merely starts that way.
            inside = line == QLatin1Char('[') + name + QLatin1Char(']');
            continue;
        }
        if (inside && !line.isEmpty())
            lines << line;
    }
    lines.sort();
    return lines.join(QLatin1Char(';'));
}

// A file that can't be opened gives "<missing>" and not an empty array, so a lost file can't pass
// for an empty one in a comparison.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What the user does on a form: "select NAME INDEX", "type NAME TEXT", "click NAME",
// "set NAME VALUE" (a slider or a spin box).
bool act(QWidget *form, const QString &action)
{
    // The text after the second space is kept as it is, spaces included. An action that ends in
    // three spaces after the widget name types two spaces, since the first is the separator; one
    // that ends in a single space types an empty text.
    const QString verb = action.section(QLatin1Char(' '), 0, 0);
    const QString name = action.section(QLatin1Char(' '), 1, 1);
    const QString rest = action.section(QLatin1Char(' '), 2);
    QWidget *widget = findByName<QWidget>(form, name);
    if (!widget)
        return false;
    // Verb and widget class must both fit, otherwise the result is false and the test fails with
    // the action as its message. "select" takes the row of the entry, which can differ from the
    // number stored for it: row 2 of the type combo is saved as 1.
    if (auto *combo = qobject_cast<QComboBox *>(widget); combo && verb == "select")
        combo->setCurrentIndex(rest.toInt());
    else if (auto *line = qobject_cast<QLineEdit *>(widget); line && verb == "type")
        line->setText(rest);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget); button && verb == "click")
        button->click();
    else if (auto *slider = qobject_cast<QSlider *>(widget); slider && verb == "set")
        slider->setValue(rest.toInt());
    else if (auto *spin = qobject_cast<QSpinBox *>(widget); spin && verb == "set")
        spin->setValue(rest.toInt());
    else
        return false;
    return true;
}

// Puts a hand-written list of pairs in the order group() returns, so the two can be compared as
// plain strings.
QString sorted(const QString &pairs)
{
    QStringList list = pairs.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    list.sort();
    return list.join(QLatin1Char(';'));
}

// Tells three states apart: "hidden", "none" for a visible combo without a current entry, and the
// text of the entry. It asks isHidden() and not isVisible(), because the tests do not show the
// forms on screen and isVisible() would be false for every widget in them.
QString comboState(QWidget *form, const char *name)
{
    auto *combo = findByName<QComboBox>(form, QLatin1String(name));
    if (combo->isHidden())
        return QStringLiteral("hidden");
    return combo->currentIndex() < 0 ? QStringLiteral("none") : combo->currentText();
}

// Flattens the form into one line so that a whole state fits in one table cell. The first three
// fields are the combos, then come the mode, the folders, the library path with "(off)" when its
// field is disabled, and the check boxes as 0 or 1.
QString signState(SignOptionsForm &form)
{
    // Selection is the answer when neither of the other two radio buttons is checked.
    QString mode = QStringLiteral("selection");
    if (findByName<QRadioButton>(&form, "radioButton_smHardware")->isChecked())
        mode = QStringLiteral("hardware");
    if (findByName<QRadioButton>(&form, "radioButton_smRemote")->isChecked())
        mode = QStringLiteral("remote");
    auto text = [&](const char *name) {
        return findByName<QLineEdit>(&form, QLatin1String(name))->text();
    };
    auto ticked = [&](const char *name) {
        return findByName<QCheckBox>(&form, QLatin1String(name))->isChecked() ? QStringLiteral("1")
                                                                              : QStringLiteral("0");
    };
    // The nine values go in with a single arg() call, which replaces the markers in one pass, so a
    // path that contains "%1" is not taken for a marker. The last two boxes need a second string
    // because this overload is used up to its marker %9.
    return QStringLiteral("%1|%2|%3|%4|out=%5|in=%6|p11=%7%8|rev%9")
               .arg(comboState(&form, "comboBox_sign_type"),
                    comboState(&form, "comboBox_sign_advanced"),
                    comboState(&form, "comboBox_sign_compliant"), mode,
                    text("lineEdit_multiple_sign_output"), text("lineEdit_multiple_sign_input"),
                    text("lineEdit_sign_pkcs11"),
                    findByName(&form, "lineEdit_sign_pkcs11")->isEnabled()
                        ? QString()
                        : QStringLiteral("(off)"),
                    ticked("checkBox_checkCertificateRevocation"))
           + QStringLiteral(" chain%1 del%2")
                 .arg(ticked("checkBox_checkCertificateChain"),
                      ticked("checkBox_checkDeletefileAfterSign"));
}

// The switches that bring the optional parts of the signature form into view. The compliance combo
// is not among them: it depends on sign_legal and sign_algorithm, so it still reads "hidden" with
// this configuration.
const QString allShown =
    QStringLiteral("enable_remote_signature=1;options_show_input_folder=1;sign_pkcs11_custom=1;"
                   "options_show_certificate_revocation_check_option=1;options_show_certificate_"
                   "chain_check_option=1;"
                   "options_show_delete_file_after_sign_check_option=1");

} // namespace

// Qt Test runs each private slot as a test and, where a slot of the same name plus "_data" exists,
// once for each row of its table. The tests share the temporary folder and the static volume paths
// of the PDF form, so a test that depends on the volumes sets them before it builds the form.
class TestSignForms : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Counts up for the whole run and is not reset between tests, which keeps the file names
    // distinct.
    int files = 0;
    QString path;
    // A fresh file name per use: settings files are cached by name.
    QString conf() const { return path; }
    // Has to be called before conf() in a test: until then conf() still gives the file of the
    // previous test, or an empty path at the start. The first call gives default-1.conf.
    void freshConf() { path = dir.filePath(QStringLiteral("default-%1.conf").arg(++files)); }

private Q_SLOTS:
    // Runs before the other tests. If the folder could not be made, the failure here stops the
    // run, so no test writes to a path built on an invalid folder.
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Signature form ----------------------------------------------------------

    void signRoundTrip_data()
    {
        // "configuration" is a list for config(), "stored" is the body of the [sign] group, and
        // "shown" is the line expected from signState().
        QTest::addColumn<QString>("configuration");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        const QString conf = QStringLiteral("sign_legal=CONF;sign_algorithm=conf;");
        QTest::newRow("defaults, nothing stored")
            << "" << QByteArray()
            << "In funzione dell'input|hidden|hidden|selection|out=|in=|p11=|rev0 chain0 del0";
        // No entry carries 7: nothing is current and saving keeps 7.
        QTest::newRow("unknown type")
            << "" << QByteArray("defaulttype=7")
            << "none|hidden|hidden|selection|out=|in=|p11=|rev0 chain0 del0";
        // Never shown on screen, as on another tab: the PAdES type is still saved.
        QTest::newRow("PDF, graphic")
            << "" << QByteArray("defaulttype=1\npadestype=2")
            << "Firma PDF|Firma Grafica|hidden|selection|out=|in=|p11=|rev0 chain0 del0";
        // The entry shown for a stored 1 is the invisible signature, and the save must leave that
        // 1 in place although the form did not put it there itself.
        QTest::newRow("PDF, stored 1 reads invisible")
            << "" << QByteArray("defaulttype=1\npadestype=1")
            << "Firma PDF|Firma Invisibile|hidden|selection|out=|in=|p11=|rev0 chain0 del0";
        // Upper case is accepted both in the configuration (CONF) and in the stored value (TRUE).
        // The form would write "true" for this entry, so the row also shows that an untouched
        // value keeps its spelling.
        QTest::newRow("compliance 0 and TRUE")
            << conf << QByteArray("algorithm=0\nlegal=TRUE")
            << "In funzione dell'input|hidden|Deliberazione CNIPA "
               "45/2009|selection|out=|in=|p11=|rev0 chain0 del0";
        QTest::newRow("compliance 1, any legal")
            << conf << QByteArray("algorithm=1\nlegal=date")
            << "In funzione dell'input|hidden|Deliberazione CNIPA "
               "4/2005|selection|out=|in=|p11=|rev0 chain0 del0";
        // -1 alone does not mean automatic: with legal=true the form shows 4/2005, while choosing
        // automatic writes -1 together with legal=date.
        QTest::newRow("compliance -1 and true")
            << conf << QByteArray("algorithm=-1\nlegal=true")
            << "In funzione dell'input|hidden|Deliberazione CNIPA "
               "4/2005|selection|out=|in=|p11=|rev0 chain0 del0";
        QTest::newRow("compliance nothing stored")
            << conf << QByteArray()
            << "In funzione dell'input|hidden|Automatica|selection|out=|in=|p11=|rev0 chain0 del0";
        // One of the two switches is not enough to show the combo. The stored pair must survive a
        // save even though no widget displays it.
        QTest::newRow("compliance off: both stay")
            << "sign_legal=conf" << QByteArray("algorithm=0\nlegal=true")
            << "In funzione dell'input|hidden|hidden|selection|out=|in=|p11=|rev0 chain0 del0";
        // The quotes belong to the INI format and keep the outer spaces of a value, which would be
        // dropped without them. Loading must not trim the text either.
        QTest::newRow("output with spaces keeps them")
            << "" << QByteArray("defaultoutputpath=\" out \"")
            << "In funzione dell'input|hidden|hidden|selection|out= out |in=|p11=|rev0 chain0 del0";
        QTest::newRow("output with a backslash stays")
            << "" << QByteArray("defaultoutputpath=C:\\\\out\\\\")
            << "In funzione dell'input|hidden|hidden|selection|out=C:\\out\\|in=|p11=|rev0 chain0 "
               "del0";
        // The stored input folder is not put in the field when its section is switched off, and
        // the save must not take the empty field for a deletion.
        QTest::newRow("input only when shown")
            << "" << QByteArray("defaultinputpath=/in\ndefaultoutputpath=/out")
            << "In funzione dell'input|hidden|hidden|selection|out=/out|in=|p11=|rev0 chain0 del0";
        // Mode 2 is remote, which disables the library field but still fills it. A revocation
        // level of 1 shows as ticked and stays 1, although ticking the box by hand writes 2.
        QTest::newRow("everything shown")
            << allShown
            << QByteArray("mode=2\ndefaultinputpath=/in\npkcs11=/bin/sh\ncheckcertrev=1\n"
                          "checkcertchain=0\ndestroyoriginal=true")
            << "In funzione dell'input|hidden|hidden|remote|out=|in=/in|p11=/bin/sh(off)|rev1 "
               "chain0 del1";
        QTest::newRow("remote off: mode untouched")
            << "" << QByteArray("mode=2")
            << "In funzione dell'input|hidden|hidden|selection|out=|in=|p11=|rev0 chain0 del0";
        QTest::newRow("pkcs11 options 2: shown, not read nor saved")
            << "sign_pkcs11_custom=1;options_pkcs11_custom=2" << QByteArray("pkcs11=/x")
            << "In funzione dell'input|hidden|hidden|selection|out=|in=|p11=|rev0 chain0 del0";
        // Without a value of the profile the checks show at the signing program's levels.
        QTest::newRow("configured checks, nothing stored")
            << allShown + ";sign_check_certificate_chain=1;sign_check_certificate_crl_revocation=2"
            << QByteArray()
            << "In funzione dell'input|hidden|hidden|selection|out=|in=|p11=|rev1 chain1 del0";
        // An explicit 0 in the profile wins over the configured levels 1 and 2. The row before has
        // the same configuration without stored values and shows both boxes ticked.
        QTest::newRow("configured checks, turned off in the profile")
            << allShown + ";sign_check_certificate_chain=1;sign_check_certificate_crl_revocation=2"
            << QByteArray("checkcertrev=0\ncheckcertchain=0")
            << "In funzione dell'input|hidden|hidden|selection|out=|in=|p11=|rev0 chain0 del0";
        // "yes" is not a value the switch understands, so the box stays clear despite the stored
        // 2, and that 2 is still in the file after the save.
        QTest::newRow("unreadable switch counts as off")
            << "options_show_certificate_revocation_check_option=yes"
            << QByteArray("checkcertrev=2")
            << "In funzione dell'input|hidden|hidden|selection|out=|in=|p11=|rev0 chain0 del0";
    }

    // What the form shows of a file, and that a save of it unchanged leaves the file as
    // it was: a value the profile does not hold stays the program's default.
    void signRoundTrip()
    {
        // The bytes are compared and not the values, because that also catches a save which
        // rewrites a value with other quoting, case or key order.
        QFETCH(QString, configuration);
        QFETCH(QByteArray, stored);
        freshConf();
        const QByteArray file = "[sign]\n" + stored + "\n";
        QVERIFY(write(conf(), file));
        const Config c = config(configuration);
        QSettings settings(conf(), QSettings::IniFormat);
        SignOptionsForm form(nullptr, c);
        form.setSignOptionConfiguration(&settings, c);
        QTEST(signState(form), "shown");
        form.saveSignOptionConfiguration(&settings, c);
        // QSettings holds changes back and writes them later, so without sync() the file could be
        // read before the save has reached it.
        settings.sync();
        QCOMPARE(read(conf()), file);
    }

    // What a change writes, and only that.
    void signWrites_data()
    {
        // "saved" lists the complete group after the save in sorted order, including stored keys
        // the actions did not touch.
        QTest::addColumn<QString>("configuration");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("saved");
        const QString conf = QStringLiteral("sign_legal=conf;sign_algorithm=conf;");
        // The rows of the compliance combo are not the stored numbers: row 0 writes algorithm 1,
        // row 1 writes 0 and row 2 writes -1, each with its own value of legal.
        QTest::newRow("compliance 45/2009")
            << conf << QByteArray() << QStringList{"select comboBox_sign_compliant 1"}
            << "algorithm=0;legal=true";
        QTest::newRow("compliance 4/2005")
            << conf << QByteArray() << QStringList{"select comboBox_sign_compliant 0"}
            << "algorithm=1;legal=false";
        QTest::newRow("compliance automatic")
            << conf << QByteArray("algorithm=1\nlegal=false")
            << QStringList{"select comboBox_sign_compliant 2"} << "algorithm=-1;legal=date";
        QTest::newRow("output folder gets its separator")
            << "" << QByteArray() << QStringList{"type lineEdit_multiple_sign_output /out"}
            << "defaultoutputpath=/out/";
        // The action leaves two spaces in the field. Such a text counts as empty: the key goes
        // away instead of being stored as blanks or as a lone separator, and the other key stays.
        QTest::newRow("output of spaces is removed")
            << "" << QByteArray("defaultoutputpath=/old/\ndefaulttype=0")
            << QStringList{"type lineEdit_multiple_sign_output   "} << "defaulttype=0";
        // The type has to be chosen first, because the second combo gets its entries only when the
        // type is PDF. Row 2 is stored as 1 and row 1 of the second combo as 2.
        QTest::newRow("PDF type, graphic")
            << "" << QByteArray()
            << QStringList{"select comboBox_sign_type 2", "select comboBox_sign_advanced 1"}
            << "defaulttype=1;padestype=2";
        QTest::newRow("revocation ticked is level 2")
            << allShown << QByteArray() << QStringList{"click checkBox_checkCertificateRevocation"}
            << "checkcertrev=2";
        // The configured chain check shows ticked; unticked it is written off.
        QTest::newRow("configured chain check unticked")
            << allShown + ";sign_check_certificate_chain=1" << QByteArray()
            << QStringList{"click checkBox_checkCertificateChain"} << "checkcertchain=0";
        // The flag is written as the word "true" and not as 1, and the old mode 1 is replaced by
        // 2.
        QTest::newRow("remote mode, delete after signing")
            << allShown << QByteArray("mode=1")
            << QStringList{"click radioButton_smRemote", "click checkBox_checkDeletefileAfterSign"}
            << "destroyoriginal=true;mode=2";
        // Two clicks bring the box back to ticked. A save that looked only at the tick would write
        // 2, so the result 1 shows that the state is compared with what was loaded.
        QTest::newRow("a change undone writes nothing")
            << allShown << QByteArray("checkcertrev=1")
            << QStringList{"click checkBox_checkCertificateRevocation",
                           "click checkBox_checkCertificateRevocation"}
            << "checkcertrev=1";
    }

    void signWrites()
    {
        QFETCH(QString, configuration);
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, actions);
        freshConf();
        QVERIFY(write(conf(), "[sign]\n" + stored + "\n"));
        const Config c = config(configuration);
        // The settings object is declared before the form and therefore destroyed after it, which
        // matters where the form goes on using the store it was given.
        QSettings settings(conf(), QSettings::IniFormat);
        SignOptionsForm form(nullptr, c);
        form.setSignOptionConfiguration(&settings, c);
        // The actions come after loading, so they change a form that already shows the stored
        // values. An action that finds no fitting widget stops the test with its own text.
        for (const QString &action : actions)
            QVERIFY2(act(&form, action), qPrintable(action));
        form.saveSignOptionConfiguration(&settings, c);
        settings.sync();
        QTEST(group(conf(), "sign"), "saved");
    }

    // The value 0 of options_pkcs11_custom hides the library field and its label even though
    // sign_pkcs11_custom is 1; the round trip table covers 2, which shows the field. Hiding the
    // remote choice afterwards must take away its radio button and leave the library field alone.
    void signSectionsHidden()
    {
        SignOptionsForm hidden(nullptr, config("sign_pkcs11_custom=1;options_pkcs11_custom=0"));
        QVERIFY(findByName(&hidden, "lineEdit_sign_pkcs11")->isHidden());
        QVERIFY(findByName(&hidden, "label3")->isHidden());
        SignOptionsForm shown(nullptr, config(allShown));
        QVERIFY(!findByName(&shown, "lineEdit_sign_pkcs11")->isHidden());
        QVERIFY(!findByName(&shown, "pushButton_multiple_sign_input")->isHidden());
        shown.hideRemoteSignatureConfigurationOption();
        QVERIFY(findByName(&shown, "radioButton_smRemote")->isHidden());
        QVERIFY(!findByName(&shown, "lineEdit_sign_pkcs11")->isHidden());
    }

    // Follows the second combo as the type changes: it is filled for PDF, emptied and hidden for
    // another type, and filled again on return.
    void signTypeChoice()
    {
        freshConf();
        QVERIFY(write(conf(), "[sign]\npadestype=2\n"));
        QSettings settings(conf(), QSettings::IniFormat);
        SignOptionsForm form(nullptr, {});
        form.setSignOptionConfiguration(&settings, {});
        auto *type = findByName<QComboBox>(&form, "comboBox_sign_type");
        auto *pades = findByName<QComboBox>(&form, "comboBox_sign_advanced");
        type->setCurrentIndex(2);
        QCOMPARE(pades->count(), 2);
        // The row and the number stored for it differ here, so the check reads the data of row 1,
        // which is 2.
        QCOMPARE(pades->itemData(1).toInt(), 2);
        QCOMPARE(pades->currentText(), QStringLiteral("Firma Grafica"));
        pades->setCurrentIndex(0); // not saved: lost when the type moves away and back
        // Leaving PDF clears the entries, and with them the unsaved choice of row 0. Coming back
        // selects from the stored 2 again, hence the graphic entry.
        type->setCurrentIndex(3);
        QVERIFY(pades->isHidden());
        QCOMPARE(pades->count(), 0);
        type->setCurrentIndex(2);
        QCOMPARE(pades->currentText(), QStringLiteral("Firma Grafica"));
    }

    // The library field and its browse button follow the mode: off for remote, on for the other
    // two.
    void signModeRadios()
    {
        SignOptionsForm form(nullptr, config(allShown));
        auto *pkcs11 = findByName(&form, "lineEdit_sign_pkcs11");
        auto *browse = findByName(&form, "toolButton_browse_pkcs11");
        findByName<QRadioButton>(&form, "radioButton_smRemote")->setChecked(true);
        QVERIFY(!pkcs11->isEnabled() && !browse->isEnabled());
        findByName<QRadioButton>(&form, "radioButton_smHardware")->setChecked(true);
        QVERIFY(pkcs11->isEnabled() && browse->isEnabled());
        // Back to remote first, so the field is disabled again and the last check proves that
        // choosing selection enables it by itself.
        findByName<QRadioButton>(&form, "radioButton_smRemote")->setChecked(true);
        findByName<QRadioButton>(&form, "radioButton_smSelection")->setChecked(true);
        QVERIFY(pkcs11->isEnabled());
    }

    // A library the user names that is not there is said, and stored all the same; one
    // the profile already held is not said again on every save.
    void signMissingPkcs11Warns()
    {
        freshConf();
        QVERIFY(write(conf(), "[sign]\npkcs11=/nessuna/libreria.so\n"));
        QSettings settings(conf(), QSettings::IniFormat);
        const Config c = config(allShown);
        SignOptionsForm form(nullptr, c);
        form.setSignOptionConfiguration(&settings, c);
        // The watch is set up before the save because a box would block inside it. It gets a short
        // limit of 300, since no box is expected here and the flag must stay false.
        auto unchanged = TestSupport::answerNextModal(QStringLiteral("OK"), 300);
        form.saveSignOptionConfiguration(&settings, c);
        // Until the watch for a box has given up: it must not take the next one.
        QTest::qWait(600);
        QVERIFY(!*unchanged);
        QVERIFY(act(&form, "type lineEdit_sign_pkcs11 /nessuna/altra.so"));
        // This time the path differs from the loaded one, so the box has to appear, and the new
        // path must reach the file although no such library exists.
        auto pressed = TestSupport::answerNextModal(QStringLiteral("OK"));
        form.saveSignOptionConfiguration(&settings, c);
        QVERIFY(*pressed);
        settings.sync();
        QVERIFY(group(conf(), "sign").contains(QStringLiteral("pkcs11=/nessuna/altra.so")));
    }

    void signRestore_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("saved");
        // Already in sorted order, so it equals the group as it stands in the file that
        // signRestore() writes.
        const QByteArray before =
            "algorithm=0;defaultoutputpath=/out/;defaulttype=2;legal=true;padestype=2";
        // Only what the defaults change: the compliance keys this configuration does not
        // show stay.
        QTest::newRow("yes") << "Yes"
                             << "algorithm=0;defaulttype=-1;legal=true;padestype=2";
        QTest::newRow("no") << "No" << QString::fromLatin1(before);
    }

    // Clicks the restore button and answers its question. No save call follows, so on "Yes" the
    // button itself has to write to the store given when loading: the type goes from 2 to -1 and
    // the output folder is removed. On "No" the group must be unchanged.
    void signRestore()
    {
        QFETCH(QString, answer);
        freshConf();
        QVERIFY(write(conf(), "[sign]\ndefaulttype=2\nalgorithm=0\nlegal=true\n"
                              "defaultoutputpath=/out/\npadestype=2\n"));
        QSettings settings(conf(), QSettings::IniFormat);
        SignOptionsForm form(nullptr, {});
        form.setSignOptionConfiguration(&settings, {});
        auto pressed = TestSupport::answerNextModal(answer);
        findByName<QPushButton>(&form, "pushButton_restore")->click();
        QVERIFY(*pressed);
        // The form must be usable again after the question, whichever answer was given.
        QVERIFY(form.isEnabled());
        settings.sync();
        QFETCH(QString, saved);
        QCOMPARE(group(conf(), "sign"), sorted(saved));
    }

    // The form is used without ever being given a store. Choosing PDF then falls back to the
    // invisible signature, and a confirmed restore has to work on the widgets alone and bring the
    // type back to -1.
    void signWithoutStore()
    {
        SignOptionsForm form(nullptr, {});
        auto *type = findByName<QComboBox>(&form, "comboBox_sign_type");
        type->setCurrentIndex(2);
        QCOMPARE(findByName<QComboBox>(&form, "comboBox_sign_advanced")->currentText(),
                 QStringLiteral("Firma Invisibile"));
        auto pressed = TestSupport::answerNextModal(QStringLiteral("Yes"));
        findByName<QPushButton>(&form, "pushButton_restore")->click();
        QVERIFY(*pressed);
        QCOMPARE(type->currentData().toInt(), -1);
    }

    // PDF signature form --------------------------------------------------------

    void pdfRoundTrip_data()
    {
        // The same three columns as for the signature form, but "stored" is the body of
        // [pdfoptions] and "shown" is the line made by pdfState().
        QTest::addColumn<QString>("configuration");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown"); // %D: the default stamp
        // Written in lower case here and in upper case in pdfWrites_data(), so both spellings are
        // held to work.
        const QString rdn = QStringLiteral("sign_pades_subject_format=$rdn_user_defined$");
        // Without a value of the profile, what the signing program takes: the default
        // stamp, page 1, commonName, O and C.
        QTest::newRow("defaults") << "" << QByteArray()
                                  << "w20 20%|h10 10%|p1|In alto a sinistra|stamp=%D|rdn-CN,O,C";
        // The fraction is cut off and not rounded: 33.7 shows as 33. The file must keep 33.7, so a
        // save can't simply write the slider back. The key for the height is spelled "heigth".
        QTest::newRow("width 33.7") << "" << QByteArray("width=33.7\nheigth=5")
                                    << "w33 33%|h5 5%|p1|In alto a sinistra|stamp=%D|rdn-CN,O,C";
        // The slider stops at 99 while its label shows the stored 100. The save must not bring the
        // stored value down to what the slider can hold.
        QTest::newRow("width 100") << "" << QByteArray("width=100")
                                   << "w99 100%|h10 10%|p1|In alto a sinistra|stamp=%D|rdn-CN,O,C";
        // No corner carries 7: nothing is selected and saving keeps 7.
        QTest::newRow("position 7")
            << "" << QByteArray("pos=7\npage=-3") << "w20 20%|h10 10%|p-3|none|stamp=%D|rdn-CN,O,C";
        // The page box likewise stops at 99 for a stored 120, and 120 has to survive the save.
        QTest::newRow("page out of range")
            << "" << QByteArray("page=120\npos=3")
            << "w20 20%|h10 10%|p99|In basso a destra|stamp=%D|rdn-CN,O,C";
        // The minus sign after "rdn" says that the group of attributes is hidden. The boxes behind
        // it are still set from the stored list.
        QTest::newRow("attributes hidden")
            << "" << QByteArray("rdn=O, C")
            << "w20 20%|h10 10%|p1|In alto a sinistra|stamp=%D|rdn-O,C";
        // Names are matched by exact case: "c" does not tick the C box. It is still in the file
        // after an unchanged save. The shown order is the fixed one of pdfState(), not that of the
        // list.
        QTest::newRow("attributes shown")
            << rdn << QByteArray("rdn=date, commonName, c")
            << "w20 20%|h10 10%|p1|In alto a sinistra|stamp=%D|rdn+CN,date";
        // This is how QSettings writes a value that holds nothing. It counts as no list at all, so
        // the default attributes are shown.
        QTest::newRow("empty attribute list")
            << rdn << QByteArray("rdn=@Invalid()")
            << "w20 20%|h10 10%|p1|In alto a sinistra|stamp=%D|rdn+CN,O,C";
        QTest::newRow("attributes for language in")
            << rdn + ";language=in" << QByteArray()
            << "w20 20%|h10 10%|p1|In alto a sinistra|stamp=%D|rdn+CN,O,OU,T,C";
        // Right alignment raises the default width from 20 to 45. The odd spacing and the second
        // member make sure the format is understood as JSON and not searched for a fixed piece of
        // text.
        QTest::newRow("right aligned format, spaced")
            << "sign_pades_subject_format=[ {\"Align\" : \"right\", \"font\":1}]" << QByteArray()
            << "w45 45%|h10 10%|p1|In alto a sinistra|stamp=%D|rdn-CN,O,C";
        // Reason and locality are not part of the shown line, so this row checks just that they
        // pass through a save unchanged.
        QTest::newRow("texts") << "" << QByteArray("reason=Approvato\nlocality=Roma")
                               << "w20 20%|h10 10%|p1|In alto a sinistra|stamp=%D|rdn-CN,O,C";
        // A key that is present but empty differs from a missing key: the field stays empty here,
        // while a missing key shows the default stamp.
        QTest::newRow("empty stamp stays empty")
            << "" << QByteArray("stamp=")
            << "w20 20%|h10 10%|p1|In alto a sinistra|stamp=|rdn-CN,O,C";
        QTest::newRow("stamp of spaces")
            << "" << QByteArray("stamp=\"   \"")
            << "w20 20%|h10 10%|p1|In alto a sinistra|stamp=   |rdn-CN,O,C";
        // A leading "?" stands for the root volume, which pdfRoundTrip() sets to /media/dev.
        QTest::newRow("stamp on the root volume")
            << "" << QByteArray("stamp=?/Commons/stamps/a.png")
            << "w20 20%|h10 10%|p1|In alto a "
               "sinistra|stamp=/media/dev/Commons/stamps/a.png|rdn-CN,O,C";
        // The flash marker is read in upper case too, although the form writes it in lower case.
        QTest::newRow("stamp on the flash partition")
            << "" << QByteArray("stamp=%FLASH%/stamps/b.png")
            << "w20 20%|h10 10%|p1|In alto a sinistra|stamp=/media/flash/stamps/b.png|rdn-CN,O,C";
    }

    // What the form shows of a file, and that a save of it unchanged leaves the file as
    // it was.
    void pdfRoundTrip()
    {
        QFETCH(QString, configuration);
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        // The volumes are static and outlast a test, so they are set on every run rather than
        // relied on from an earlier one. The expected paths in the table are built on these two.
        SignPdfOptionsForm::setVolumesForTesting("/media/dev", "/media/flash");
        freshConf();
        const QByteArray file = "[pdfoptions]\n" + stored + "\n";
        QVERIFY(write(conf(), file));
        const Config c = config(configuration);
        QSettings settings(conf(), QSettings::IniFormat);
        SignPdfOptionsForm form(nullptr, c);
        form.setSignPdfOptionsForm(&settings);
        // The default stamp depends on where the resources lie, so the table holds %D and the real
        // path is filled in here.
        QCOMPARE(pdfState(form), shown.replace("%D", resourcesDirPath(true).absoluteFilePath(
                                                         "stamps/default.png")));
        form.saveSignPdfOptionsForm(&settings, c);
        settings.sync();
        QCOMPARE(read(conf()), file);
    }

    // What a change writes, and only that.
    void pdfWrites_data()
    {
        QTest::addColumn<QString>("configuration");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("saved");
        const QString rdn = QStringLiteral("sign_pades_subject_format=$RDN_USER_DEFINED$");
        // The height was not changed, so it must not appear in the result although the form shows
        // a value for it.
        QTest::newRow("size, corner and page")
            << "" << QByteArray()
            << QStringList{"set slider_sign_w 33", "select comboBox_sign_pos 3",
                           "set spinBox_sign_page -2"}
            << "page=-2;pos=3;width=33";
        QTest::newRow("texts") << "" << QByteArray("reason=Vecchio")
                               << QStringList{"type lineEdit_reason Approvato",
                                              "type lineEdit_locality Roma"}
                               << "locality=Roma;reason=Approvato";
        QTest::newRow("stamp on the root volume")
            << "" << QByteArray() << QStringList{"type lineEdit_thumb_path /media/dev/s.png"}
            << "stamp=?/s.png";
        // Empty is no stamp of the profile: never "?", which reads back as the root.
        QTest::newRow("stamp cleared is removed")
            << "" << QByteArray("stamp=?/s.png\npage=2") << QStringList{"type lineEdit_thumb_path "}
            << "page=2";
        // The defaults CN, O and C are showing, and unticking O leaves two. The missing quotes
        // show that a list is stored: QSettings would put quotes around a single string with a
        // comma in it.
        QTest::newRow("an attribute less")
            << rdn << QByteArray() << QStringList{"click checkBox_O"} << "rdn=commonName, C";
        // With the last tick gone the key is removed instead of stored empty, so the next load
        // shows the default attributes again.
        QTest::newRow("no attribute ticked is the default")
            << rdn << QByteArray("rdn=O\npage=2") << QStringList{"click checkBox_O"} << "page=2";
    }

    // The PDF counterpart of signWrites(): load, act, save, then compare the sorted group.
    void pdfWrites()
    {
        QFETCH(QString, configuration);
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, actions);
        SignPdfOptionsForm::setVolumesForTesting("/media/dev", "/media/flash");
        freshConf();
        QVERIFY(write(conf(), "[pdfoptions]\n" + stored + "\n"));
        const Config c = config(configuration);
        QSettings settings(conf(), QSettings::IniFormat);
        SignPdfOptionsForm form(nullptr, c);
        form.setSignPdfOptionsForm(&settings);
        for (const QString &action : actions)
            QVERIFY2(act(&form, action), qPrintable(action));
        form.saveSignPdfOptionsForm(&settings, c);
        settings.sync();
        QTEST(group(conf(), "pdfoptions"), "saved");
    }

    // With the root volume "/" only the leading "/" is the marker: a folder name with "?"
    // reads back as it was chosen, and a value of the earlier form still reads right.
    void pdfRootIsSlash()
    {
        SignPdfOptionsForm::setVolumesForTesting("/", "");
        QSettings settings(dir.filePath("slash.conf"), QSettings::IniFormat);
        const Config c = config("");
        SignPdfOptionsForm form(nullptr, c);
        form.setSignPdfOptionsForm(&settings);
        // Hides the member of the same name inside this test; the settings file here has its own
        // fixed name and does not use conf().
        auto *path = findByName<QLineEdit>(&form, "lineEdit_thumb_path");
        path->setText("/tmp/a?b/x.png");
        form.saveSignPdfOptionsForm(&settings, c);
        QCOMPARE(settings.value("pdfoptions/stamp").toString(), QStringLiteral("?/tmp/a?b/x.png"));
        // Emptied before loading again, so the text checked next can come only from the store and
        // not from what was typed.
        path->clear();
        form.setSignPdfOptionsForm(&settings);
        QCOMPARE(path->text(), QStringLiteral("/tmp/a?b/x.png"));
        // In this older form each "?" stands for a "/", so ?tmp?x.png reads as /tmp/x.png. In the
        // value saved above, the second "?" belongs to the folder name and has to stay.
        settings.setValue("pdfoptions/stamp", "?tmp?x.png");
        form.setSignPdfOptionsForm(&settings);
        QCOMPARE(path->text(), QStringLiteral("/tmp/x.png"));
        // Without a flash partition "%flash%" stays as written.
        QCOMPARE(expandStampPath("%flash%/a.png", "/r", ""), QStringLiteral("%flash%/a.png"));
    }

    void pdfStampCopy_data()
    {
        QTest::addColumn<QByteArray>(
            "already"); // what lies at flash/stamps/timbro.png; "-" nothing
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("files");
        // With nothing in the way the file keeps its name, and the stored path uses the flash
        // marker instead of the mount path.
        QTest::newRow("copied") << QByteArray("-") << "%flash%/stamps/timbro.png"
                                << QStringList{"timbro.png"};
        QTest::newRow("same bytes reused")
            << QByteArray("PNGDATA") << "%flash%/stamps/timbro.png" << QStringList{"timbro.png"};
        // A file of the same name but other content is not overwritten: the copy gets " (1)"
        // before its ending. The expected list starts with it because a space sorts before a dot.
        QTest::newRow("other file keeps its name")
            << QByteArray("ALTRO") << "%flash%/stamps/timbro (1).png"
            << QStringList{"timbro (1).png", "timbro.png"};
    }

    // The stamp lies outside both volumes, so saving has to copy it to the configured folder on
    // the flash volume and store the path of the copy.
    void pdfStampCopy()
    {
        QFETCH(QByteArray, already);
        // The X letters are replaced with a unique ending, so each row has its own folder. That
        // also makes the settings path new each time, without freshConf().
        QTemporaryDir work(dir.filePath("copyXXXXXX"));
        const QString flash = work.filePath("flash");
        const QString source = work.filePath("altrove/timbro.png");
        QVERIFY(write(source, "PNGDATA"));
        if (already != "-")
            QVERIFY(write(flash + "/stamps/timbro.png", already));
        else
            QVERIFY(QDir().mkpath(flash));
        SignPdfOptionsForm::setVolumesForTesting(work.filePath("root"), flash);
        const QString path = work.filePath("default.conf");
        QSettings settings(path, QSettings::IniFormat);
        const Config c = config("options_pdf_datapath=stamps");
        SignPdfOptionsForm form(nullptr, c);
        form.setSignPdfOptionsForm(&settings);
        findByName<QLineEdit>(&form, "lineEdit_thumb_path")->setText(source);
        form.saveSignPdfOptionsForm(&settings, c);
        QTEST(settings.value("pdfoptions/stamp").toString(), "stored");
        QTEST(QDir(flash + "/stamps").entryList(QDir::Files, QDir::Name), "files");
        // Only the row with a conflicting file needs this: the list of names can't tell whether
        // the old content was kept.
        if (already == "ALTRO") {
            QFile kept(flash + "/stamps/timbro.png");
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("ALTRO"));
        }
    }

    // When the copy can't be made, the user is told and the profile keeps the path of the original
    // file, with no marker in it.
    void pdfFailedCopyKeepsOriginal()
    {
        QTemporaryDir work(dir.filePath("failXXXXXX"));
        const QString flash = work.filePath("flash");
        const QString source = work.filePath("altrove/timbro.png");
        QVERIFY(write(source, "PNGDATA"));
        // A plain file blocks the name of the folder, so creating the folder fails whatever rights
        // the account has, which a write-protected folder would not ensure.
        QVERIFY(write(flash + "/stamps", "a file where the folder should be"));
        SignPdfOptionsForm::setVolumesForTesting(work.filePath("root"), flash);
        QSettings settings(work.filePath("default.conf"), QSettings::IniFormat);
        const Config c = config("options_pdf_datapath=stamps");
        SignPdfOptionsForm form(nullptr, c);
        form.setSignPdfOptionsForm(&settings);
        findByName<QLineEdit>(&form, "lineEdit_thumb_path")->setText(source);
        auto pressed = TestSupport::answerNextModal(QStringLiteral("OK"));
        form.saveSignPdfOptionsForm(&settings, c);
        QVERIFY(*pressed);
        QCOMPARE(settings.value("pdfoptions/stamp").toString(), source);
    }

    void pdfStampLimits_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("padding"); // bytes added after the image
        QTest::addColumn<bool>("accepted");
        // Exactly on both limits is accepted. The next two rows go one pixel over in one direction
        // and stay small in the other, so each limit is tested alone.
        QTest::newRow("1024 by 768") << QSize(1024, 768) << 0 << true;
        QTest::newRow("1025 by 10") << QSize(1025, 10) << 0 << false;
        QTest::newRow("10 by 769") << QSize(10, 769) << 0 << false;
        // The image itself is tiny, so it can be refused only for the size of the file.
        QTest::newRow("3 MB") << QSize(10, 10) << 3 * 1024 * 1024 << false;
        // A default QSize is invalid, so no image is written and the file is 100 plain bytes. What
        // can't be read as an image has no dimensions to exceed and passes.
        QTest::newRow("not an image, small") << QSize() << 100 << true;
    }

    void pdfStampLimits()
    {
        QFETCH(QSize, pixels);
        QFETCH(int, padding);
        const QString path = dir.filePath("limits.png");
        // The rows share one file name and the padding is appended, so what is left from the
        // previous row has to go first.
        QFile::remove(path);
        if (pixels.isValid()) {
            QImage image(pixels, QImage::Format_RGB32);
            image.fill(Qt::white);
            QVERIFY(image.save(path, "PNG"));
        }
        QFile file(path);
        // Append adds the padding after a finished image, which stays readable because its header
        // is untouched, and creates the file in the row without an image.
        QVERIFY(file.open(QIODevice::Append));
        file.write(QByteArray(padding, 'x'));
        // Closed before the check, so that the padding is on disk and counts towards the file
        // size.
        file.close();
        SignPdfOptionsForm form(nullptr, {});
        QTEST(form.stampWithinLimits(path), "accepted");
    }

    void pdfReset()
    {
        SignPdfOptionsForm form(nullptr, config("sign_pades_subject_format=$RDN_USER_DEFINED$"));
        // Moves the widgets away from their defaults first, so the checks after the reset can't
        // pass on the starting state alone. No store is involved: the reset works on the widgets.
        findByName<QCheckBox>(&form, "checkBox_CN")->setChecked(true);
        findByName<QCheckBox>(&form, "checkBox_date")->setChecked(false);
        findByName<QComboBox>(&form, "comboBox_sign_pos")->setCurrentIndex(3);
        findByName<QCheckBox>(&form, "checkBox_E")->setChecked(true);
        form.resetSignPdfOptionsForm();
        // The signing program's own defaults.
        QCOMPARE(findByName<QLineEdit>(&form, "lineEdit_thumb_path")->text(),
                 resourcesDirPath(true).absoluteFilePath("stamps/default.png"));
        QCOMPARE(findByName<QComboBox>(&form, "comboBox_sign_pos")->currentIndex(), 0);
        // Field 5, counted from 0, is the list of attributes. E was ticked above and must be gone
        // after the reset.
        QCOMPARE(pdfState(form).section('|', 5), QStringLiteral("rdn+CN,O,C"));
        QVERIFY(!findByName<QCheckBox>(&form, "checkBox_date")->isChecked()); // keeps its state
        QCOMPARE(findByName<QSlider>(&form, "slider_sign_w")->value(), 20);
        QCOMPARE(findByName<QSpinBox>(&form, "spinBox_sign_page")->value(), 1);
    }

    // Declining has to leave both sides alone: the file still holds 30, and so does the slider.
    void pdfRestoreDeclined()
    {
        freshConf();
        QVERIFY(write(conf(), "[pdfoptions]\nwidth=30\n"));
        QSettings settings(conf(), QSettings::IniFormat);
        SignPdfOptionsForm form(nullptr, {});
        form.setSignPdfOptionsForm(&settings);
        auto pressed = TestSupport::answerNextModal(QStringLiteral("No"));
        findByName<QPushButton>(&form, "pushButton_restore")->click();
        QVERIFY(*pressed);
        settings.sync();
        QCOMPARE(group(conf(), "pdfoptions"), QStringLiteral("width=30"));
        QCOMPARE(findByName<QSlider>(&form, "slider_sign_w")->value(), 30);
    }

private:
    // The PDF counterpart of signState(). It stands outside the slots section, so Qt Test does not
    // run it as a test.
    static QString pdfState(SignPdfOptionsForm &form)
    {
        // The order is fixed by the list below, with the date at the end, so a result does not
        // depend on the order in which attributes were stored.
        QStringList rdn;
        for (const char *name :
             {"checkBox_CN", "checkBox_O", "checkBox_OU", "checkBox_T", "checkBox_SerialNumber",
              "checkBox_E", "checkBox_C", "checkBox_date"}) {
            auto *box = findByName<QCheckBox>(&form, QLatin1String(name));
            // Cuts off the nine characters of "checkBox_", which turns checkBox_CN into CN.
            if (box->isChecked() && box != findByName<QCheckBox>(&form, "checkBox_date"))
                rdn << box->objectName().mid(9);
        }
        if (findByName<QCheckBox>(&form, "checkBox_date")->isChecked())
            rdn << "date";
        // Built ticked, the date box reads as set when nothing was stored.
        const bool shown = !findByName(&form, "groupBox_rdn")->isHidden();
        auto *w = findByName<QSlider>(&form, "slider_sign_w");
        auto *h = findByName<QSlider>(&form, "slider_sign_h");
        // Slider and label are both printed because they can differ, as in "w99 100%". The last
        // four values go in together with one arg() call, so a stamp path that contains a percent
        // sign and a digit is not filled in as a marker.
        return QStringLiteral("w%1 %2|h%3 %4|p%5|%6|stamp=%7|rdn%8%9")
            .arg(w->value())
            .arg(findByName<QLabel>(&form, "label_sign_w")->text())
            .arg(h->value())
            .arg(findByName<QLabel>(&form, "label_sign_h")->text())
            .arg(findByName<QSpinBox>(&form, "spinBox_sign_page")->value())
            .arg(comboState(&form, "comboBox_sign_pos"),
                 findByName<QLineEdit>(&form, "lineEdit_thumb_path")->text(),
                 shown ? QStringLiteral("+") : QStringLiteral("-"), rdn.join(','));
    }
};

// Makes the application object that widgets need before any form is built. The generated moc file
// is included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestSignForms)
#include "tst_signforms.moc"
