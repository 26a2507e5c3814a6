/*
 * Exercises the command line parser, the verdict and detail texts, the dialogs and the naming of
 * extracted content, comparing results with fixed values. Each _data slot fills a table, and the
 * slot named without that suffix runs once per row and fetches columns by name, so the names must
 * match in both. The constructor lays out a temporary tree before the first slot runs, and the
 * command line rows take their paths from it. The naming tests work on path text and need no
 * files. Widgets are looked up by object name, so renaming one yields a null pointer here.
 */
#include "certificate.h"
#include "contentnames.h"
#include "datepicker.h"
#include "inputfile.h"
#include "massiveverificationprogressbar.h"
#include "pathsselectdialog.h"
#include "signature.h"
#include "testsupport.h"
#include "verifycommandline.h"
#include "verifytexts.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

// The pure pieces of verify.exe: its command line, the verdict texts, and its dialogs.
class TestVerifyParts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::pinEnvironment(); }

    // The rows tell five exit codes apart: 0 with files to verify, 1 when there is nothing to
    // verify, 2 for --rootdir without a value, 3 when its value is not a directory, 4 when the
    // file is not found. With a code other than 0 the list is empty.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("files");
        const QString dir = folder.path();
        QTest::newRow("no argument") << QStringList{} << 1 << QStringList{};
        QTest::newRow("rootdir last") << QStringList{"--rootdir"} << 2 << QStringList{};
        QTest::newRow("rootdir on a file")
            << QStringList{"--rootdir", dir + "/D/b.pdf"} << 3 << QStringList{};
        QTest::newRow("missing file") << QStringList{dir + "/x.pdf"} << 4 << QStringList{};
        QTest::newRow("one file") << QStringList{dir + "/D/b.pdf"} << 0
                                  << QStringList{dir + "/D/b.pdf"};
        QTest::newRow("tsl then file")
            << QStringList{"--tsl", dir + "/D/b.pdf"} << 0 << QStringList{dir + "/D/b.pdf"};
        // In this order --tsl itself is looked up on disk and not found, which gives 4. With the
        // option first and the path last, as in the row before, the result is 0.
        QTest::newRow("file then tsl takes the option as the file")
            << QStringList{dir + "/D/b.pdf", "--tsl"} << 4 << QStringList{};
        QTest::newRow("tsl alone") << QStringList{"--tsl"} << 1 << QStringList{};
        // The tree holds x.p7m.tsr but no x.p7m. The missing file is accepted because its time
        // stamp stands beside it; otherwise the row would give 4, like x.pdf.
        QTest::newRow("p7m beside its time stamp")
            << QStringList{dir + "/x.p7m"} << 0 << QStringList{dir + "/x.p7m"};
        // The walk enters subdirectories but leaves out .hidden/x.p7m and link.pdf. A/c.xml sorts
        // before b.pdf, and the argument after the directory has no effect.
        QTest::newRow("rootdir in name order, hidden skipped")
            << QStringList{"--rootdir", dir + "/D", "ignored"} << 0
            << QStringList{dir + "/D/A/c.xml", dir + "/D/b.pdf"};
        QTest::newRow("rootdir without files")
            << QStringList{"--rootdir", dir + "/E"} << 1 << QStringList{};
        // What stands before --massive-input is dropped, and so is an argument that merely
        // contains --notsl. The names are passed on as given: the constructor creates no files at
        // these relative paths, and the code is still 0.
        QTest::newRow("massive input")
            << QStringList{"before", "--massive-input", "a.pdf", "x--notsl", "b.pdf"} << 0
            << QStringList{"a.pdf", "b.pdf"};
        QTest::newRow("massive input, nothing after")
            << QStringList{"--massive-input"} << 1 << QStringList{};
        QTest::newRow("rootdir wins over massive input")
            << QStringList{"--massive-input", "a.pdf", "--rootdir", dir + "/D/A"} << 0
            << QStringList{dir + "/D/A/c.xml"};
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QStringList, files);
        // The program name takes index 0, as in QCoreApplication::arguments(), so the row's own
        // arguments start at index 1.
        const VerifyCommandLine line =
            VerifyCommandLine::parse(QStringList{"verify.exe"} + arguments);
        QCOMPARE(line.exitCode, code);
        QCOMPARE(line.files, files);
    }

    // The three lists hold the codes handed to the setters; an empty one stands for a check
    // without errors. Level 0 goes with a valid verdict, 1 with a reservation, 2 with an invalid
    // or unverifiable signature.
    void verdicts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("integrity");
        QTest::addColumn<QList<int>>("validity");
        QTest::addColumn<QList<int>>("crl");
        QTest::addColumn<QString>("algorithm");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<int>("level");
        using C = QList<int>;
        QTest::newRow("valid") << 0 << C{} << C{} << C{} << "sha256"
                               << "Firma valida" << 0;
        QTest::newRow("altered") << 0 << C{13} << C{} << C{} << ""
                                 << "Firma non valida" << 2;
        QTest::newRow("revoked") << 0 << C{} << C{} << C{15} << ""
                                 << "Firma non valida" << 2;
        // Codes 47 and 8 both arrive through the validity list and both give level 2, but 47 has
        // its own wording: not verifiable instead of not valid.
        QTest::newRow("unknown signer") << 0 << C{} << C{47} << C{} << ""
                                        << "Firma non verificabile" << 2;
        QTest::newRow("expired") << 0 << C{} << C{8} << C{} << ""
                                 << "Firma non valida" << 2;
        QTest::newRow("warning") << 0 << C{61} << C{} << C{} << ""
                                 << "Firma presenta un problema" << 1;
        QTest::newRow("revocation unknown") << 0 << C{} << C{} << C{25} << ""
                                            << "Firma presenta un problema" << 1;
        // No error code is set here: the algorithm name alone moves the verdict to level 1 and
        // adds the date limit.
        QTest::newRow("sha1") << 0 << C{} << C{} << C{} << "sha1WithRSA"
                              << "Firma valida solo se precedente al 30 giugno 2011" << 1;
        QTest::newRow("time stamp") << 1 << C{} << C{} << C{} << ""
                                    << "Marca temporale valida" << 0;
    }
    void verdicts()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, integrity);
        QFETCH(QList<int>, validity);
        QFETCH(QList<int>, crl);
        QFETCH(QString, algorithm);
        Signature signature;
        signature.kind = kind;
        signature.algorithm = algorithm;
        signature.setIntegrityErrors(integrity);
        Certificate certificate;
        certificate.setValidityErrors(validity);
        // Set before the statuses are computed. With OCSP on, its empty list would count as a
        // passed check beside the row's CRL codes.
        certificate.ocspEnabled = false;
        certificate.setCrlRevocationErrors(crl);
        certificate.setOcspRevocationErrors({});
        certificate.updateCrlRevocationStatus();
        certificate.updateOcspRevocationStatus();
        QColor colour;
        // Starts outside the 0 to 2 range, so a call that leaves level unset cannot pass. The next
        // check fills both colour and level, which is why it comes first.
        int level = -1;
        QTEST(VerifyTexts::firstLevelMessage(signature, certificate, colour, level), "verdict");
        QTEST(level, "level");
        QCOMPARE(colour, VerifyTexts::levelColour(level));
    }

    // The level picks colour and icon: 0 gives green and ok.png, 2 dark red and err.png, 1 the
    // yellow #CCCC00. A level outside that range, 7 here, falls back to warn.png.
    void detailRows()
    {
        const QString ok = VerifyTexts::formatDetail("Titolo", 0, "riga");
        QVERIFY(ok.contains("#008000") && ok.contains(":/res/ok.png") && ok.contains("riga"));
        const QString err = VerifyTexts::formatDetail("Titolo", 2, QString());
        QVERIFY(err.contains("#800000") && err.contains(":/res/err.png"));
        // A null detail text adds no row of its own, which leaves a single table row.
        QCOMPARE(err.count("<tr>"), 1);
        QVERIFY(VerifyTexts::formatDetail("Titolo", 1, QString()).contains("#CCCC00"));
        QVERIFY(VerifyTexts::formatDetail("Titolo", 7, QString()).contains(":/res/warn.png"));
    }

    // Links of a certificate: shown escaped, opened only when they are web pages.
    void certificateAddresses()
    {
        QVERIFY(VerifyTexts::isOpenableAddress(QUrl("https://ca.example/pds.pdf")));
        // QUrl turns the scheme to lower case when it parses, so HTTP is accepted like http.
        QVERIFY(VerifyTexts::isOpenableAddress(QUrl("HTTP://ca.example/")));
        QVERIFY(!VerifyTexts::isOpenableAddress(QUrl("file:///etc/passwd")));
        QVERIFY(!VerifyTexts::isOpenableAddress(QUrl("javascript:alert(1)")));
        Certificate certificate;
        // The address holds a quote and a closing bracket. Unescaped, they would end the href and
        // begin a second link to verifyagain; the last check looks for that raw sequence.
        certificate.data.pdsLocations.append(
            {{"url", "https://x.example/\"><a href=\"verifyagain"}, {"language", "it"}});
        QStringList statements;
        certificate.qcStatementsText(statements);
        QCOMPARE(statements.size(), 1);
        QVERIFY(!statements.first().contains("\"><a href=\"verifyagain"));
    }

    // The bar shows whole percentages rounded down: one file of three gives 33, two give 66 and
    // not 67, one of seven gives 14.
    void batchProgress()
    {
        MassiveVerificationProgressBar three(nullptr, 3);
        auto *bar = three.findChild<QProgressBar *>("progressBar");
        QCOMPARE(bar->value(), 0);
        three.incrementProgressValue();
        QCOMPARE(bar->value(), 33);
        three.incrementProgressValue();
        QCOMPARE(bar->value(), 66);
        three.setProgressValue(100);
        QCOMPARE(bar->value(), 100);
        MassiveVerificationProgressBar seven(nullptr, 7);
        seven.incrementProgressValue();
        QCOMPARE(seven.findChild<QProgressBar *>("progressBar")->value(), 14);

        seven.setCurrentFile("a<b>.p7m");
        auto *label = seven.findChild<QLabel *>("label_currentFile");
        QCOMPARE(label->text(), QString("Verifica del file <b>a&lt;b&gt;.p7m</b> in corso..."));
        QVERIFY(!seven.interrupted);
        // One click has three effects: the flag is raised, the whole window is disabled, so the
        // button cannot be pressed again, and the label changes.
        QTest::mouseClick(seven.findChild<QPushButton *>("pushButton_interrupt"), Qt::LeftButton);
        QVERIFY(seven.interrupted);
        QVERIFY(!seven.isEnabled());
        QCOMPARE(label->text(), QString("Interruzione della verifica in corso..."));
    }

    void datePicker()
    {
        DatePicker picker(nullptr);
        QCOMPARE(picker.windowTitle(), QString("Seleziona una data"));
        auto *time = picker.findChild<QTimeEdit *>("timeEdit_verifyAtTime");
        // isHidden() reports the widget's own state. isVisible() is false for every child of a
        // dialog that is not shown and would prove nothing.
        QVERIFY(time->isHidden());
        picker.show();
        // Neither Escape nor Enter ends the dialog.
        QTest::keyClick(&picker, Qt::Key_Escape);
        QTest::keyClick(&picker, Qt::Key_Enter);
        QVERIFY(picker.isVisible());
        QVERIFY(picker.selectedDateTime.isNull());
        // No time was asked for, so the chosen day comes back at midnight. The field was null up
        // to here because it is filled when OK is pressed.
        picker.findChild<QCalendarWidget *>()->setSelectedDate(QDate(2020, 1, 31));
        picker.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        QCOMPARE(picker.selectedDateTime, QDateTime(QDate(2020, 1, 31), QTime(0, 0)));

        // Reveals the time field still disabled; ticking the box enables it. The dialog has closed
        // by now, so isHidden() is again the state to ask for.
        picker.showVerifyAtTime();
        QVERIFY(!time->isHidden());
        QVERIFY(!time->isEnabled());
        picker.findChild<QCheckBox *>("checkBox_verifyAtTime")->setChecked(true);
        QVERIFY(time->isEnabled());
        QVERIFY(picker.isVerifyAtTimeChecked());
    }

    void pathsDialog()
    {
        PathsSelectDialog dialog(nullptr);
        dialog.setDefaultPath1("/docs/a.pdf");
        dialog.setDefaultPath2("/docs/a.pdf.tsr");
        QCOMPARE(dialog.findChild<QLineEdit *>("lineEdit_path1")->text(), QString("/docs/a.pdf"));
        dialog.findChild<QLineEdit *>("lineEdit_path2")->setText("/other/b.tsr");
        // path1() is empty although its field already has text: the paths are taken from the two
        // fields on OK. The default then comes back for the first and the replaced text for the
        // second.
        QVERIFY(dialog.path1().isEmpty());
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.path1(), QString("/docs/a.pdf"));
        QCOMPARE(dialog.path2(), QString("/other/b.tsr"));
    }

    void contentNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("temporary");
        QTest::addColumn<bool>("inner");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("withKey");
        QTest::newRow("pdf in p7m")
            << "/d/a.pdf.p7m" << false << false << "/d/a.pdf" << 1 << "~tmp-a.pdf" << false;
        QTest::newRow("nested envelopes")
            << "/d/a.pdf.p7m.p7m" << false << true << "/d/a.pdf" << 2 << "~tmp-a.pdf" << false;
        // The saved path loses .xml while the opened name keeps it. This is the one row where
        // withKey comes back true.
        QTest::newRow("xml") << "/d/doc.xml" << false << false << "/d/doc" << 1 << "~tmp-doc.xml"
                             << true;
        // A temporary input is not saved beside itself in /tmp/w: the directory passed to
        // savedContent(), /docs, takes its place.
        QTest::newRow("inner file")
            << "/tmp/w/x.p7m" << true << false << "/docs/x" << 1 << "~tmp-x" << false;
        // The copy number stays in the saved name but is cut from the opened one, which thus ends
        // in .pdf.
        QTest::newRow("copy number") << "/d/offer.pdf(3).p7m" << false << false << "/d/offer.pdf(3)"
                                     << 1 << "~tmp-offer.pdf" << false;
        QTest::newRow("pdf") << "/d/c.pdf" << false << false << "/d/c.pdf" << 1 << "~tmp-c.pdf"
                             << false;
        // The saved path is the input's own name, while the opened one sheds both .tsr and .p7m.
        QTest::newRow("detached time stamp") << "/d/a.txt.p7m.tsr" << false << false
                                             << "/d/a.txt.p7m.tsr" << 1 << "~tmp-a.txt" << false;
    }
    void contentNames()
    {
        QFETCH(QString, file);
        QFETCH(bool, temporary);
        QFETCH(bool, inner);
        InputFile input;
        input.fileInfo.setFile(file);
        const QString suffix = input.fileInfo.suffix();
        // suffix() is the text after the last dot, so a.txt.p7m.tsr is a tsr. What is not listed
        // counts as CAdES, which covers the .p7m rows.
        input.type = suffix == "pdf"   ? FileTypePades
                     : suffix == "xml" ? FileTypeXades
                     : suffix == "tsr" ? FileTypeTsr
                                       : FileTypeCades;
        input.temporary = temporary;
        const SavedContent saved =
            ContentNames::savedContent(input, inner, false, QDir(QStringLiteral("/docs")));
        QTEST(saved.path, "saved");
        QTEST(saved.level, "level");
        bool withKey = false;
        QTEST(ContentNames::openedContentName(input, inner, false, &withKey), "opened");
        QTEST(withKey, "withKey");
    }

    void revisionsAndSplits()
    {
        InputFile pdf;
        pdf.fileInfo.setFile("/d/c.pdf");
        // The bar of the item key becomes an underscore, since Windows does not allow it in file
        // names: 2|1.1 turns into 2_1.1.
        QCOMPARE(ContentNames::revisionPath(pdf, "2|1.1"), QString("/d/~c-REV-2_1.1.pdf"));
        InputFile stamped;
        stamped.fileInfo.setFile("/d/doc.pdf.m7m");
        // The number of items decides the names. With one, doc.pdf.m7m splits into doc.pdf and its
        // .tsr; with the second one added below, the content is itself a .p7m and both names carry
        // that suffix.
        stamped.items.insert("0|1", new ItemData{new Signature, new Certificate});
        QCOMPARE(ContentNames::dividedPaths(stamped),
                 (QStringList{"/d/doc.pdf", "/d/doc.pdf.tsr"}));
        stamped.items.insert("0|2", new ItemData{new Signature, new Certificate});
        QCOMPARE(ContentNames::dividedPaths(stamped),
                 (QStringList{"/d/doc.pdf.p7m", "/d/doc.pdf.p7m.tsr"}));
        // `sign` counts signatures only: time stamps before the target are taken off.
        QCOMPARE(ContentNames::countersignTarget("0|3", {"0|2"}), QString("2"));
        QCOMPARE(ContentNames::countersignTarget("0|1", {}), QString("1"));
        // The last number alone moves: one time stamp precedes 1.3, so 3 - 1 gives 1.2. The part
        // before the bar is dropped.
        QCOMPARE(ContentNames::countersignTarget("4|1.3", {"4|1.1"}), QString("1.2"));
    }

public:
    // Runs before the first slot, so the data tables can name these paths. The folder member is
    // declared further down but is ready before this body starts.
    TestVerifyParts()
    {
        // D/.hidden/x.p7m, D/b.pdf, D/A/c.xml; E empty; x.p7m missing beside x.p7m.tsr.
        QDir root(folder.path());
        root.mkpath("D/.hidden");
        root.mkpath("D/A");
        root.mkpath("E");
        for (const char *name : {"D/.hidden/x.p7m", "D/b.pdf", "D/A/c.xml", "x.p7m.tsr"}) {
            QFile file(root.filePath(name));
            file.open(QIODevice::WriteOnly);
        }
        // The rootdir row expects b.pdf once and no link.pdf, so the walk has to pass over links.
        QFile::link(root.filePath("D/b.pdf"), root.filePath("D/link.pdf"));
    }

private:
    // As a member the tree lasts as long as the test object; QTemporaryDir deletes it on
    // destruction.
    QTemporaryDir folder;
};

// The dialogs are widgets and need the full QApplication this macro creates. The moc include has
// to follow because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestVerifyParts)
#include "tst_verifyparts.moc"
