#include "folders.h"
#include "signoptionsform.h"
#include "signpdfoptionsform.h"
#include "stamppaths.h"
#include "testsupport.h"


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

Config config(const QString &pairs)
{
    Config result;
    for (const QString &pair : pairs.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        result.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return result;
}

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
    QStringList lines;
    bool inside = false;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1Char('['))) {
            inside = line == QLatin1Char('[') + name + QLatin1Char(']');
            continue;
        }
        if (inside && !line.isEmpty())
            lines << line;
    }
    lines.sort();
    return lines.join(QLatin1Char(';'));
}

QString sorted(const QString &pairs)
{
    QStringList list = pairs.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    list.sort();
    return list.join(QLatin1Char(';'));
}

QString comboState(QWidget *form, const char *name)
{
    auto *combo = findByName<QComboBox>(form, QLatin1String(name));
    if (combo->isHidden())
        return QStringLiteral("hidden");
    return combo->currentIndex() < 0 ? QStringLiteral("none") : combo->currentText();
}

QString signState(SignOptionsForm &form)
{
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

const QString allShown =
    QStringLiteral("enable_remote_signature=1;options_show_input_folder=1;sign_pkcs11_custom=1;"
                   "options_show_certificate_revocation_check_option=1;options_show_certificate_"
                   "chain_check_option=1;"
                   "options_show_delete_file_after_sign_check_option=1");

} // namespace

class TestSignForms : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    int files = 0;
    QString path;
    // A fresh file name per use: settings files are cached by name.
    QString conf() const { return path; }
    void freshConf() { path = dir.filePath(QStringLiteral("default-%1.conf").arg(++files)); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir.isValid()); }

    // Signature form ----------------------------------------------------------

    void signRoundTrip_data()
    {
        QTest::addColumn<QString>("configuration");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("saved");
        const QString conf = QStringLiteral("sign_legal=CONF;sign_algorithm=conf;");
        QTest::newRow("defaults, nothing stored")
            << "" << QByteArray()
            << "In funzione dell'input|hidden|hidden|selection|out=|in=|p11=|rev0 chain0 del0"
            << "defaulttype=-1";
        // No entry carries 7: nothing is current and saving keeps 7.
        QTest::newRow("unknown type")
            << "" << QByteArray("defaulttype=7")
            << "none|hidden|hidden|selection|out=|in=|p11=|rev0 chain0 del0"
            << "defaulttype=7";
        // Never shown on screen, as on another tab: the PAdES type is still saved.
        QTest::newRow("PDF, graphic")
            << "" << QByteArray("defaulttype=1\npadestype=2")
            << "Firma PDF|Firma Grafica|hidden|selection|out=|in=|p11=|rev0 chain0 del0"
            << "defaulttype=1;padestype=2";
        QTest::newRow("PDF, stored 1 reads invisible")
            << "" << QByteArray("defaulttype=1\npadestype=1")
            << "Firma PDF|Firma Invisibile|hidden|selection|out=|in=|p11=|rev0 chain0 del0"
            << "defaulttype=1;padestype=0";
        QTest::newRow("compliance 0 and TRUE")
            << conf << QByteArray("algorithm=0\nlegal=TRUE")
            << "In funzione dell'input|hidden|Deliberazione CNIPA "
               "45/2009|selection|out=|in=|p11=|rev0 chain0 del0"
            << "algorithm=0;defaulttype=-1;legal=true";
        QTest::newRow("compliance 1, any legal")
            << conf << QByteArray("algorithm=1\nlegal=date")
            << "In funzione dell'input|hidden|Deliberazione CNIPA "
               "4/2005|selection|out=|in=|p11=|rev0 chain0 del0"
            << "algorithm=1;defaulttype=-1;legal=false";
        QTest::newRow("compliance -1 and true")
            << conf << QByteArray("algorithm=-1\nlegal=true")
            << "In funzione dell'input|hidden|Deliberazione CNIPA "
               "4/2005|selection|out=|in=|p11=|rev0 chain0 del0"
            << "algorithm=1;defaulttype=-1;legal=false";
        QTest::newRow("compliance nothing stored")
            << conf << QByteArray()
            << "In funzione dell'input|hidden|Automatica|selection|out=|in=|p11=|rev0 chain0 del0"
            << "algorithm=-1;defaulttype=-1;legal=date";
        QTest::newRow("compliance off removes both")
            << "sign_legal=conf" << QByteArray("algorithm=0\nlegal=true")
            << "In funzione dell'input|hidden|hidden|selection|out=|in=|p11=|rev0 chain0 del0"
            << "defaulttype=-1";
        QTest::newRow("output with spaces keeps them")
            << "" << QByteArray("defaultoutputpath=\" out \"")
            << "In funzione dell'input|hidden|hidden|selection|out= out |in=|p11=|rev0 chain0 del0"
            << "defaulttype=-1;defaultoutputpath=\" out /\"";
        QTest::newRow("output with a backslash stays")
            << "" << QByteArray("defaultoutputpath=C:\\\\out\\\\")
            << "In funzione dell'input|hidden|hidden|selection|out=C:\\out\\|in=|p11=|rev0 chain0 "
               "del0"
            << "defaulttype=-1;defaultoutputpath=C:\\\\out\\\\";
        QTest::newRow("input only when shown")
            << "" << QByteArray("defaultinputpath=/in\ndefaultoutputpath=/out")
            << "In funzione dell'input|hidden|hidden|selection|out=/out|in=|p11=|rev0 chain0 del0"
            << "defaultinputpath=/in;defaulttype=-1;defaultoutputpath=/out/";
        QTest::newRow("everything shown")
            << allShown
            << QByteArray("mode=2\ndefaultinputpath=/in\npkcs11=/bin/sh\ncheckcertrev=1\n"
                          "checkcertchain=0\ndestroyoriginal=true")
            << "In funzione dell'input|hidden|hidden|remote|out=|in=/in|p11=/bin/sh(off)|rev1 "
               "chain0 del1"
            << "checkcertchain=0;checkcertrev=2;defaultinputpath=/in/"
               ";defaulttype=-1;destroyoriginal=true;mode=2;pkcs11=/bin/sh";
        QTest::newRow("remote off: mode untouched")
            << "" << QByteArray("mode=2")
            << "In funzione dell'input|hidden|hidden|selection|out=|in=|p11=|rev0 chain0 del0"
            << "defaulttype=-1;mode=2";
        QTest::newRow("pkcs11 options 2: shown, not read nor saved")
            << "sign_pkcs11_custom=1;options_pkcs11_custom=2" << QByteArray("pkcs11=/x")
            << "In funzione dell'input|hidden|hidden|selection|out=|in=|p11=|rev0 chain0 del0"
            << "defaulttype=-1;pkcs11=/x";
        QTest::newRow("unreadable switch counts as off")
            << "options_show_certificate_revocation_check_option=yes"
            << QByteArray("checkcertrev=2")
            << "In funzione dell'input|hidden|hidden|selection|out=|in=|p11=|rev0 chain0 del0"
            << "checkcertrev=2;defaulttype=-1";
    }

    void signRoundTrip()
    {
        QFETCH(QString, configuration);
        QFETCH(QByteArray, stored);
        freshConf();
        QVERIFY(write(conf(), "[sign]\n" + stored + "\n"));
        const Config c = config(configuration);
        QSettings settings(conf(), QSettings::IniFormat);
        SignOptionsForm form(nullptr, c);
        form.setSignOptionConfiguration(&settings, c);
        QTEST(signState(form), "shown");
        form.saveSignOptionConfiguration(&settings, c);
        settings.sync();
        QFETCH(QString, saved);
        QCOMPARE(group(conf(), "sign"), sorted(saved));
    }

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
        QCOMPARE(pades->itemData(1).toInt(), 2);
        QCOMPARE(pades->currentText(), QStringLiteral("Firma Grafica"));
        pades->setCurrentIndex(0); // not saved: lost when the type moves away and back
        type->setCurrentIndex(3);
        QVERIFY(pades->isHidden());
        QCOMPARE(pades->count(), 0);
        type->setCurrentIndex(2);
        QCOMPARE(pades->currentText(), QStringLiteral("Firma Grafica"));
    }

    void signModeRadios()
    {
        SignOptionsForm form(nullptr, config(allShown));
        auto *pkcs11 = findByName(&form, "lineEdit_sign_pkcs11");
        auto *browse = findByName(&form, "toolButton_browse_pkcs11");
        findByName<QRadioButton>(&form, "radioButton_smRemote")->setChecked(true);
        QVERIFY(!pkcs11->isEnabled() && !browse->isEnabled());
        findByName<QRadioButton>(&form, "radioButton_smHardware")->setChecked(true);
        QVERIFY(pkcs11->isEnabled() && browse->isEnabled());
        findByName<QRadioButton>(&form, "radioButton_smRemote")->setChecked(true);
        findByName<QRadioButton>(&form, "radioButton_smSelection")->setChecked(true);
        QVERIFY(pkcs11->isEnabled());
    }

    void signMissingPkcs11Warns()
    {
        freshConf();
        QVERIFY(write(conf(), "[sign]\npkcs11=/nessuna/libreria.so\n"));
        QSettings settings(conf(), QSettings::IniFormat);
        const Config c = config(allShown);
        SignOptionsForm form(nullptr, c);
        form.setSignOptionConfiguration(&settings, c);
        auto pressed = TestSupport::answerNextModal(QStringLiteral("OK"));
        form.saveSignOptionConfiguration(&settings, c);
        QVERIFY(*pressed);
        settings.sync();
        QVERIFY(group(conf(), "sign").contains(QStringLiteral("pkcs11=/nessuna/libreria.so")));
    }

    void signRestore_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("saved");
        const QByteArray before =
            "algorithm=0;defaultoutputpath=/out/;defaulttype=2;legal=true;padestype=2";
        QTest::newRow("yes") << "Yes"
                             << "defaulttype=-1;padestype=2";
        QTest::newRow("no") << "No" << QString::fromLatin1(before);
    }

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
        QVERIFY(form.isEnabled());
        settings.sync();
        QFETCH(QString, saved);
        QCOMPARE(group(conf(), "sign"), sorted(saved));
    }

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
        QTest::addColumn<QString>("configuration");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("saved");
        const QString rdn = QStringLiteral("sign_pades_subject_format=$rdn_user_defined$");
        QTest::newRow("defaults") << "" << QByteArray()
                                  << "w20 20%|h10 10%|p0|In alto a sinistra|stamp=|rdn-"
                                  << "heigth=10;locality=;page=0;pos=0;reason=;width=20";
        QTest::newRow("width 33.7") << "" << QByteArray("width=33.7\nheigth=5")
                                    << "w33 33%|h5 5%|p0|In alto a sinistra|stamp=|rdn-"
                                    << "heigth=5;locality=;page=0;pos=0;reason=;width=33";
        QTest::newRow("width 100")
            << "" << QByteArray("width=100") << "w99 100%|h10 10%|p0|In alto a sinistra|stamp=|rdn-"
            << "heigth=10;locality=;page=0;pos=0;reason=;width=99";
        // No corner carries 7: nothing is selected and saving keeps 7.
        QTest::newRow("position 7")
            << "" << QByteArray("pos=7\npage=-3") << "w20 20%|h10 10%|p-3|none|stamp=|rdn-"
            << "heigth=10;locality=;page=-3;pos=7;reason=;width=20";
        QTest::newRow("page out of range") << "" << QByteArray("page=120\npos=3")
                                           << "w20 20%|h10 10%|p99|In basso a destra|stamp=|rdn-"
                                           << "heigth=10;locality=;page=99;pos=3;reason=;width=20";
        QTest::newRow("attributes hidden: rdn untouched")
            << "" << QByteArray("rdn=O, C")
            << "w20 20%|h10 10%|p0|In alto a sinistra|stamp=|rdn-O,C"
            << "heigth=10;locality=;page=0;pos=0;rdn=O, C;reason=;width=20";
        QTest::newRow("attributes shown")
            << rdn << QByteArray("rdn=date, commonName, c")
            << "w20 20%|h10 10%|p0|In alto a sinistra|stamp=|rdn+CN,date"
            << "heigth=10;locality=;page=0;pos=0;rdn=commonName, date;reason=;width=20";
        QTest::newRow("right aligned format, spaced")
            << "sign_pades_subject_format=[ {\"Align\" : \"right\", \"font\":1}]" << QByteArray()
            << "w45 45%|h10 10%|p0|In alto a sinistra|stamp=|rdn-"
            << "heigth=10;locality=;page=0;pos=0;reason=;width=45";
        QTest::newRow("texts") << "" << QByteArray("reason=Approvato\nlocality=Roma")
                               << "w20 20%|h10 10%|p0|In alto a sinistra|stamp=|rdn-"
                               << "heigth=10;locality=Roma;page=0;pos=0;reason=Approvato;width=20";
        QTest::newRow("stamp of spaces is removed")
            << "" << QByteArray("stamp=\"   \"")
            << "w20 20%|h10 10%|p0|In alto a sinistra|stamp=   |rdn-"
            << "heigth=10;locality=;page=0;pos=0;reason=;width=20";
        QTest::newRow("stamp on the root volume")
            << "" << QByteArray("stamp=?/Commons/stamps/a.png")
            << "w20 20%|h10 10%|p0|In alto a sinistra|stamp=/media/dev/Commons/stamps/a.png|rdn-"
            << "heigth=10;locality=;page=0;pos=0;reason=;stamp=?/Commons/stamps/a.png;width=20";
        QTest::newRow("stamp on the flash partition")
            << "" << QByteArray("stamp=%FLASH%/stamps/b.png")
            << "w20 20%|h10 10%|p0|In alto a sinistra|stamp=/media/flash/stamps/b.png|rdn-"
            << "heigth=10;locality=;page=0;pos=0;reason=;stamp=%flash%/stamps/b.png;width=20";
    }

    void pdfRoundTrip()
    {
        QFETCH(QString, configuration);
        QFETCH(QByteArray, stored);
        SignPdfOptionsForm::setVolumesForTesting("/media/dev", "/media/flash");
        freshConf();
        QVERIFY(write(conf(), "[pdfoptions]\n" + stored + "\n"));
        const Config c = config(configuration);
        QSettings settings(conf(), QSettings::IniFormat);
        SignPdfOptionsForm form(nullptr, c);
        form.setSignPdfOptionsForm(&settings);
        QTEST(pdfState(form), "shown");
        form.saveSignPdfOptionsForm(&settings, c);
        settings.sync();
        QFETCH(QString, saved);
        QCOMPARE(group(conf(), "pdfoptions"), sorted(saved));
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
        auto *path = findByName<QLineEdit>(&form, "lineEdit_thumb_path");
        path->setText("/tmp/a?b/x.png");
        form.saveSignPdfOptionsForm(&settings, c);
        QCOMPARE(settings.value("pdfoptions/stamp").toString(), QStringLiteral("?/tmp/a?b/x.png"));
        path->clear();
        form.setSignPdfOptionsForm(&settings);
        QCOMPARE(path->text(), QStringLiteral("/tmp/a?b/x.png"));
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
        QTest::newRow("copied") << QByteArray("-") << "%flash%/stamps/timbro.png"
                                << QStringList{"timbro.png"};
        QTest::newRow("same bytes reused")
            << QByteArray("PNGDATA") << "%flash%/stamps/timbro.png" << QStringList{"timbro.png"};
        QTest::newRow("other file keeps its name")
            << QByteArray("ALTRO") << "%flash%/stamps/timbro (1).png"
            << QStringList{"timbro (1).png", "timbro.png"};
    }

    void pdfStampCopy()
    {
        QFETCH(QByteArray, already);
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
        if (already == "ALTRO") {
            QFile kept(flash + "/stamps/timbro.png");
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("ALTRO"));
        }
    }

    void pdfFailedCopyKeepsOriginal()
    {
        QTemporaryDir work(dir.filePath("failXXXXXX"));
        const QString flash = work.filePath("flash");
        const QString source = work.filePath("altrove/timbro.png");
        QVERIFY(write(source, "PNGDATA"));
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
        QTest::newRow("1024 by 768") << QSize(1024, 768) << 0 << true;
        QTest::newRow("1025 by 10") << QSize(1025, 10) << 0 << false;
        QTest::newRow("10 by 769") << QSize(10, 769) << 0 << false;
        QTest::newRow("3 MB") << QSize(10, 10) << 3 * 1024 * 1024 << false;
        QTest::newRow("not an image, small") << QSize() << 100 << true;
    }

    void pdfStampLimits()
    {
        QFETCH(QSize, pixels);
        QFETCH(int, padding);
        const QString path = dir.filePath("limits.png");
        QFile::remove(path);
        if (pixels.isValid()) {
            QImage image(pixels, QImage::Format_RGB32);
            image.fill(Qt::white);
            QVERIFY(image.save(path, "PNG"));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write(QByteArray(padding, 'x'));
        file.close();
        SignPdfOptionsForm form(nullptr, {});
        QTEST(form.stampWithinLimits(path), "accepted");
    }

    void pdfReset()
    {
        SignPdfOptionsForm form(nullptr, config("sign_pades_subject_format=$RDN_USER_DEFINED$"));
        findByName<QCheckBox>(&form, "checkBox_CN")->setChecked(true);
        findByName<QCheckBox>(&form, "checkBox_date")->setChecked(false);
        findByName<QComboBox>(&form, "comboBox_sign_pos")->setCurrentIndex(3);
        form.resetSignPdfOptionsForm();
        QCOMPARE(findByName<QLineEdit>(&form, "lineEdit_thumb_path")->text(),
                 resourcesDirPath(true).absoluteFilePath("stamps/default.png"));
        QCOMPARE(findByName<QComboBox>(&form, "comboBox_sign_pos")->currentIndex(), 0);
        QVERIFY(!findByName<QCheckBox>(&form, "checkBox_CN")->isChecked());
        QVERIFY(!findByName<QCheckBox>(&form, "checkBox_date")->isChecked()); // keeps its state
        QCOMPARE(findByName<QSlider>(&form, "slider_sign_w")->value(), 20);
        QCOMPARE(findByName<QSpinBox>(&form, "spinBox_sign_page")->value(), 0);
    }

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
    static QString pdfState(SignPdfOptionsForm &form)
    {
        QStringList rdn;
        for (const char *name :
             {"checkBox_CN", "checkBox_O", "checkBox_OU", "checkBox_T", "checkBox_SerialNumber",
              "checkBox_E", "checkBox_C", "checkBox_date"}) {
            auto *box = findByName<QCheckBox>(&form, QLatin1String(name));
            if (box->isChecked() && box != findByName<QCheckBox>(&form, "checkBox_date"))
                rdn << box->objectName().mid(9);
        }
        if (findByName<QCheckBox>(&form, "checkBox_date")->isChecked())
            rdn << "date";
        // Built ticked, the date box reads as set when nothing was stored.
        const bool shown = !findByName(&form, "groupBox_rdn")->isHidden();
        auto *w = findByName<QSlider>(&form, "slider_sign_w");
        auto *h = findByName<QSlider>(&form, "slider_sign_h");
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

QTEST_MAIN(TestSignForms)
#include "tst_signforms.moc"
