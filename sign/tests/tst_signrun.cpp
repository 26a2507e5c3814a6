/*
 * Drives a real QSignWizard while the test plays the engine, calling slots such as onSignStart and
 * onSignEnd and counting the signals that come back. The helper running() opens a wizard on the
 * progress page with the first file taken as already sent, so the first onSignEnd answers file one
 * and the requests counted after it belong to later files. Tests of the loop follow it through
 * outcomes, outputFiles and the current page up to PageFinal. Others check the time estimate, the
 * progress bar, the extraction of content and the card stamp. The temporary folders and the
 * certificate are shared by the tests.
 */
#include "folders.h"
#include "pathfield.h"
#include "testsupport.h"

#include "qpagesignwait.h"
#include "qsignwizard.h"
#include "signrun.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using Config = QHash<QString, QString>;

// The per-file loop of the wizard, in process and with no engine behind it: what it
// sends for each file (read from signal spies), what it records, where it stops, and how
// it drives the progress page.
class TestSignRun : public QObject {
    Q_OBJECT

    QTemporaryDir resources;
    QTemporaryDir files;
    // Wizards get this by address, so it has to outlive them; they are locals of the test
    // functions.
    QCertificate certificate;

    // Creates the file, or empties an existing one, and sets its length without writing data, so
    // the inputs of 204,800,000 bytes cost little where the file system keeps sparse files. The
    // path comes back even when the file could not be opened.
    QString file(const QString &name, qint64 size = 0)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.resize(size);
        return path;
    }

    // A wizard whose configuration is loaded, on the progress page with `inputs`; the
    // first output named as the input page names it.
    std::unique_ptr<QSignWizard> running(const QStringList &inputs, int format,
                                         const std::function<void(QSignWizard &)> &setUp = {})
    {
        auto w = std::make_unique<QSignWizard>();
        w->inputFiles = inputs;
        w->restart();
        w->onApplicationLoaded(new Config{{"sign_check_cert_validity", "0"}}, 0);
        w->certificates = {&certificate};
        w->certificateIndex = 0;
        w->signRequest.format = QSignTypes::SignType(format);
        w->outputDir = files.filePath("out");
        w->pin = "12345678";
        // This has to run before the first name is built: a test may switch on secureSave here,
        // and that decides whether the name is turned into a secure one below.
        if (setUp)
            setUp(*w);
        QString first = w->buildOutputFilename(inputs.first());
        if (w->secureSave)
            first = w->buildSecureFilename(first);
        // Only the first name is supplied; the loop adds those of the later files as it reaches
        // them.
        w->outputFiles = {first};
        // QWizard looks at the start id on a restart, so the call after this one is what opens the
        // progress page directly, without passing the pages before it.
        w->setStartId(QSignWizard::PageSignWait);
        w->restart();
        return w;
    }

    // The cast is unchecked and relies on the wizard having a QPageSignWait under this id.
    static QPageSignWait *progress(QSignWizard &w)
    {
        return static_cast<QPageSignWait *>(w.wizardPage(QSignWizard::PageSignWait));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(resources.isValid() && files.isValid());
        // Set before a test builds its first wizard; the profile folder made next lies inside it.
        qputenv("RESOURCEDIR", resources.path().toLocal8Bit());
        QDir().mkpath(resources.filePath("profile"));
        certificate.name = "Rossi Mario";
    }

    void singleFileGoesStraightToTheResult()
    {
        auto w = running({file("a.txt")}, 0);
        QVERIFY(!progress(*w)->timeLabel()->isVisible());
        QSignalSpy sign(w.get(), &QSignWizard::setSignPar);
        // This answers the only file. Nothing is left to send, so setSignPar stays silent and the
        // wizard moves to the result at once.
        w->onSignEnd(0, QString(), 0);
        QCOMPARE(w->currentId(), int(QSignWizard::PageFinal));
        QCOMPARE(sign.count(), 0);
        QCOMPARE(w->outcomes.size(), 1);
    }

    // Every further file gets its output and request in order; failures other than 26
    // are recorded and the run goes on.
    void filesInTurn()
    {
        const QStringList inputs{file("one.txt"), file("two.txt"), file("three.txt")};
        auto w = running(inputs, 0);
        QSignalSpy input(w.get(), &QSignWizard::setInputFilename);
        QSignalSpy sign(w.get(), &QSignWizard::setSignPar);
        QSignalSpy request(w.get(), &QSignWizard::requestSign);
        // Three answers lead to two requests, because the first file was sent before the spies
        // existed: this answer sends file two, the 38 sends file three, and the last one ends the
        // run.
        w->onSignEnd(0, QString(), 0);
        w->onSignEnd(38, "rifiutato", 7);
        QCOMPARE(w->currentId(), int(QSignWizard::PageSignWait));
        w->onSignEnd(0, QString(), 0);
        QCOMPARE(w->currentId(), int(QSignWizard::PageFinal));
        QCOMPARE(input.count(), 2);
        // Index 1 is the second signal and therefore the third file.
        QCOMPARE(input.at(1).at(0).toString(), inputs.at(2));
        QCOMPARE(request.count(), 2);
        QCOMPARE(sign.at(0).at(0).toString(), QString("12345678"));
        // Argument 0 carries the PIN and argument 3 the output name. With format 0 the suffix is
        // added to the whole name, so two.txt becomes two.txt.p7m.
        QCOMPARE(sign.at(0).at(3).toString(), files.filePath("out/two.txt.p7m"));
        QCOMPARE(w->outputFiles,
                 (QStringList{files.filePath("out/one.txt.p7m"), files.filePath("out/two.txt.p7m"),
                              files.filePath("out/three.txt.p7m")}));
        QCOMPARE(w->outcomes.size(), 3);
        QCOMPARE(w->outcomes.at(1).result.code, 38);
        QCOMPARE(w->outcomes.at(1).result.message, QString("rifiutato"));
        QCOMPARE(w->outcomes.at(1).result.messageCode, 7);
    }

    // One record per file as the engine answers: signed, failed with the engine's answer,
    // or not signed because the run was stopped. After the run the partial output of
    // every file that failed goes, also when a stop follows it; a signed file's output
    // stays.
    void outcomeRecords_data()
    {
        // The engine's answers in order. There may be fewer than files: in the stopped row two
        // answers meet four files, and the last two files never reach the engine.
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<bool>("secondStays");
        const int ok = FileOutcome::Signed, failed = FileOutcome::Failed,
                  skipped = FileOutcome::NotSigned;
        QTest::newRow("last file fails")
            << QList<int>{0, 38} << 2 << false << QList<int>{ok, failed} << false;
        QTest::newRow("stopped after a failure")
            << QList<int>{0, 38} << 4 << true << QList<int>{ok, failed, skipped, skipped} << false;
        QTest::newRow("all signed") << QList<int>{0, 0} << 2 << false << QList<int>{ok, ok} << true;
    }
    void outcomeRecords()
    {
        QFETCH(QList<int>, codes);
        QFETCH(int, files);
        QFETCH(bool, stop);
        QFETCH(QList<int>, states);
        QStringList inputs;
        for (int i = 0; i < files; ++i)
            inputs << file(QString("rec%1.txt").arg(i));
        auto w = running(inputs, 0);
        QSignalSpy request(w.get(), &QSignWizard::requestSign);
        // At step i the list already has entry i: the helper named the first output, and onSignEnd
        // for the file before has added this one.
        for (int i = 0; i < codes.size(); ++i) {
            // What the engine wrote for this file before it answered.
            QFile written(w->outputFiles.at(i));
            QVERIFY(written.open(QIODevice::WriteOnly));
            written.close();
            // The stop is set before the last answer goes in, so the loop finds it when it would
            // otherwise choose the next file.
            if (i == codes.size() - 1)
                w->stopRequested = stop;
            w->onSignEnd(codes.at(i), codes.at(i) ? "rifiutato" : QString(), codes.at(i) ? 7 : 0);
        }
        QCOMPARE(w->currentId(), int(QSignWizard::PageFinal));
        // Two answers mean one request. After the last answer none may follow, whether the files
        // have run out or the stop has taken hold.
        QCOMPARE(request.count(), codes.size() - 1);
        QList<int> recorded;
        for (const FileOutcome &outcome : std::as_const(w->outcomes))
            recorded << outcome.state;
        QCOMPARE(recorded, states);
        for (int i = 0; i < states.size(); ++i) {
            const FileOutcome &outcome = w->outcomes.at(i);
            QCOMPARE(outcome.input, inputs.at(i));
            // This is read for the stopped files as well, so after a stop outputFiles needs an
            // entry for each input. After a result of 26 the list is shorter, see
            // pkcs11ErrorStopsTheRun.
            QCOMPARE(outcome.output, w->outputFiles.at(i));
            // Only files beyond the last answer carry the mark. With two answers and four files
            // these are indices 2 and 3; the failed file at index 1 does not, although the stop
            // was already requested when its answer came.
            QCOMPARE(outcome.stopped, stop && i >= codes.size());
            QCOMPARE(outcome.partialOutput.isEmpty(), states.at(i) != FileOutcome::Failed);
            if (states.at(i) == FileOutcome::Failed)
                QCOMPARE(outcome.result.message, QString("rifiutato"));
        }
        QVERIFY(QFile::exists(w->outputFiles.at(0)));
        // QTEST compares with the column of that name in the current row.
        QTEST(QFile::exists(w->outputFiles.at(1)), "secondStays");
    }

    // A remote signature asks for a new one-time password before each further file; a
    // refused prompt sends nothing more.
    void remoteOneTimePasswords_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("typed") << true;
        QTest::newRow("refused") << false;
    }
    void remoteOneTimePasswords()
    {
        QFETCH(bool, accepted);
        // The second name contains markup characters because the prompt shows it in bold inside
        // rich text; without escaping, "<2>" could be read as a tag.
        const QStringList inputs{file("o1.txt"), file("o<2>.txt")};
        auto w = running(inputs, 0, [](QSignWizard &w) { w.remoteSignatureRequested = true; });
        QSignalSpy otp(w.get(), &QSignWizard::askOTP);
        QSignalSpy sign(w.get(), &QSignWizard::setSignPar);
        QString title, message;
        // onSignEnd below does not return until the prompt is closed, so the reply must be
        // scheduled first. The timer fires in an event loop running inside that call and waits
        // there for the dialog to become active.
        QTimer::singleShot(0, [&]() {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QWidget *dialog = QApplication::activeModalWidget();
            title = dialog->windowTitle();
            for (QLabel *label : dialog->findChildren<QLabel *>())
                message += label->text();
            QCOMPARE(otp.count(), 1); // asked before the prompt waits
            if (accepted) {
                dialog->findChild<QLineEdit *>()->setText("654321");
                // accept and reject are slots of QDialog, so they can be invoked by name on the
                // plain QWidget pointer.
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                QMetaObject::invokeMethod(dialog, "reject");
            }
        });
        w->onSignEnd(0, QString(), 0);
        // The numbering includes the file already signed, so the first prompt of this run is for
        // file 2.
        QCOMPARE(title, QString("File 2 di 2"));
        QVERIFY2(message.contains("per procedere con la firma del file <b>"
                                  + inputs.at(1).toHtmlEscaped() + "</b>"),
                 qPrintable(message));
        QCOMPARE(sign.count(), accepted ? 1 : 0);
        if (accepted) {
            // The typed password takes the place of "12345678", both in what is sent and in the
            // wizard's own pin.
            QCOMPARE(sign.at(0).at(0).toString(), QString("654321"));
            QCOMPARE(w->pin, QString("654321"));
        }
    }

    // A file that ends while the stop question is open holds the next one: nothing is
    // sent until the answer; "No" goes on with it, a stop signs nothing more and lists
    // the rest as not signed because of the stop.
    void theStopQuestionHoldsTheNextFile_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("No") << false;
        QTest::newRow("Sì") << true;
    }
    void theStopQuestionHoldsTheNextFile()
    {
        QFETCH(bool, stop);
        const QStringList inputs{file("h1.txt"), file("h2.txt"), file("h3.txt")};
        auto w = running(inputs, 0);
        QSignalSpy request(w.get(), &QSignWizard::requestSign);
        // Puts the loop into its waiting state without showing a dialog; the test gives the answer
        // itself further down.
        w->signRun->questionOpened();
        w->onSignEnd(0, QString(), 0);
        QCOMPARE(request.count(), 0);
        QCOMPARE(w->currentId(), int(QSignWizard::PageSignWait));
        QVERIFY(w->signRun->isHeld());
        // The answer must be stored before questionClosed is called, because that call releases
        // the held file and either sends it or ends the run.
        w->stopRequested = stop;
        w->signRun->questionClosed();
        QCOMPARE(request.count(), stop ? 0 : 1);
        QCOMPARE(w->currentId(), int(stop ? QSignWizard::PageFinal : QSignWizard::PageSignWait));
        // After "No" only the first file has a record, since the second has just been sent. After
        // a stop the two remaining files are recorded at once, which makes three.
        QCOMPARE(w->outcomes.size(), stop ? 3 : 1);
        QCOMPARE(w->outcomes.at(0).state, FileOutcome::Signed);
        for (int i = 1; i < w->outcomes.size(); ++i) {
            QCOMPARE(w->outcomes.at(i).state, FileOutcome::NotSigned);
            QVERIFY(w->outcomes.at(i).stopped);
        }
    }

    void pkcs11ErrorStopsTheRun()
    {
        QStringList inputs;
        for (int i = 0; i < 5; ++i)
            inputs << file(QString("f%1.txt").arg(i));
        auto w = running(inputs, 0);
        QSignalSpy request(w.get(), &QSignWizard::requestSign);
        w->onSignEnd(0, QString(), 0);
        // A result of 26 ends the run, unlike the 38 in filesInTurn. Here file one is signed and
        // file two fails, and the other three get their records without being sent.
        w->onSignEnd(26, "131072", 0xA0);
        QCOMPARE(w->currentId(), int(QSignWizard::PageFinal));
        // Every file has its record: the files the error left are not signed because of it.
        QCOMPARE(w->outcomes.size(), 5);
        for (int i = 2; i < 5; ++i) {
            QCOMPARE(w->outcomes.at(i).state, FileOutcome::NotSigned);
            QVERIFY(w->outcomes.at(i).afterError);
            QCOMPARE(w->outcomes.at(i).input, inputs.at(i));
        }
        // The list ends with the file that failed; the three files after it get no output name.
        QCOMPARE(w->outputFiles.size(), 2);
        QCOMPARE(request.count(), 1);
        // The engine's answer is also kept as the wizard's last result, with its message
        // unchanged.
        QCOMPARE(w->lastResult, 26);
        QCOMPARE(w->lastCode, 0xA0);
        QCOMPARE(w->lastMessage, QString("131072"));
    }

    void padesSkipsWhatIsNoPdf_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<int>("requests");
        // The text file is passed over inside a single onSignEnd call: the answer for a.pdf
        // records the marker for b.txt and requests c.PDF straight away, hence one request. The
        // suffix is recognised in capitals too, and the output gets a lower-case one.
        QTest::newRow("a text file between two PDFs")
            << QStringList{"a.pdf", "b.txt", "c.PDF"}
            << QStringList{"a-signed.pdf", "-notsigned-", "c-signed.pdf"} << 1;
        // With no PDF left, the one answer for a.pdf marks both other files and ends the run.
        QTest::newRow("nothing but text after the first")
            << QStringList{"a.pdf", "b.txt", "c.doc"}
            << QStringList{"a-signed.pdf", "-notsigned-", "-notsigned-"} << 0;
    }
    void padesSkipsWhatIsNoPdf()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, outputs);
        QFETCH(int, requests);
        QStringList inputs;
        for (const QString &name : names)
            inputs << file(name);
        auto w = running(inputs, 1);
        QSignalSpy request(w.get(), &QSignWizard::requestSign);
        w->onSignEnd(0, QString(), 0);
        QCOMPARE(request.count(), requests);
        if (requests)
            w->onSignEnd(0, QString(), 0);
        QCOMPARE(w->currentId(), int(QSignWizard::PageFinal));
        QStringList names_;
        for (const QString &output : std::as_const(w->outputFiles))
            names_ << (output == "-notsigned-" ? output : QFileInfo(output).fileName());
        QCOMPARE(names_, outputs);
        QCOMPARE(w->outcomes.size(), 3);
        // A skipped file is no failure: its record carries code 0 and no message.
        QCOMPARE(w->outcomes.at(1).result.code, 0);
        QCOMPARE(w->outcomes.at(1).result.message, QString());
        QCOMPARE(w->outcomes.at(1).result.messageCode, 0);
    }

    // Inputs ending in "p7m" get an added signature; the others a new one.
    void addedSignaturesByInput()
    {
        // The later two inputs are the ones checked: "x.P7M" shows that the suffix counts in
        // capitals too, "y.doc" that the mode returns to 0 within the same run.
        const QStringList inputs{file("first.p7m"), file("x.P7M"), file("y.doc")};
        auto w = running(inputs, 0, [](QSignWizard &w) {
            w.p7mAddSignature = 1;
            w.signRequest.mode = 1;
        });
        QSignalSpy sign(w.get(), &QSignWizard::setSignPar);
        w->onSignEnd(0, QString(), 0);
        w->onSignEnd(0, QString(), 0);
        QCOMPARE(sign.count(), 2);
        QCOMPARE(sign.at(0).at(2).value<QSignTypes::SignRequest>().mode, 1);
        QCOMPARE(sign.at(1).at(2).value<QSignTypes::SignRequest>().mode, 0);
        // A signature added to an existing envelope keeps the file name; no second ".p7m" is
        // appended.
        QCOMPARE(sign.at(0).at(3).toString(), files.filePath("out/x.P7M"));
        QCOMPARE(w->signRequest.mode, 1); // the run's request is left as it was
    }

    void xadesOfANonXmlInput()
    {
        // doc.xml only gets the run going. The options read below are those sent for data.json and
        // other.XSIG.
        const QStringList inputs{file("doc.xml"), file("data.json"), file("other.XSIG")};
        // The settings differ from what a non-XML file must be given, so each value that is
        // replaced shows: canonicalization is 0 here while the default is 2, and mode and level
        // are both 1.
        auto w = running(inputs, 2, [](QSignWizard &w) {
            w.defaultC14n = 2;
            w.xadesOptions.mode = 1;
            w.xadesOptions.level = 1;
            w.xadesOptions.canonicalization = 0;
            w.xadesOptions.transforms = {{QSignTypes::XadesTransformBase64, QString()}};
            w.xadesOptions.xpath = "/a";
            w.xadesOptions.addKeyInfoRef = false;
        });
        QSignalSpy xades(w.get(), &QSignWizard::setXadesPar);
        w->onSignEnd(0, QString(), 0);
        w->onSignEnd(0, QString(), 0);
        QCOMPARE(xades.count(), 2);
        // For a file that is not XML the mode becomes 3 and the level 0, the default
        // canonicalization 2 replaces the chosen 0, and the transforms and the XPath are dropped.
        const auto json = xades.at(0).at(0).value<QSignTypes::XmlOption>();
        QCOMPARE(json.mode, 3);
        QCOMPARE(json.level, 0);
        QCOMPARE(json.canonicalization, 2);
        QVERIFY(json.transforms.isEmpty());
        QVERIFY(json.xpath.isEmpty());
        QCOMPARE(json.addKeyInfoRef, false);
        // This suffix counts as XML, in capitals too, and gets the run's own options. The changes
        // made for data.json must therefore not reach the stored options.
        const auto xsig = xades.at(1).at(0).value<QSignTypes::XmlOption>();
        QCOMPARE(xsig.mode, 1);
        QCOMPARE(xsig.xpath, QString("/a"));
        QCOMPARE(xsig.transforms.size(), 1);
    }

    void secureSaveHandsOnlyTheSignedFiles()
    {
        const QStringList inputs{file("s1.txt"), file("s2.txt"), file("s3.txt")};
        auto w = running(inputs, 0, [](QSignWizard &w) { w.secureSave = true; });
        QSignalSpy save(w.get(), &QSignWizard::saveSecure);
        w->onSignEnd(0, QString(), 0);
        // The second file fails, so the list handed over below holds outputs 0 and 2, in their
        // original order.
        w->onSignEnd(21, QString(), 0);
        w->onSignEnd(0, QString(), 0);
        QCOMPARE(save.count(), 1);
        // The last answer does not finish a secure save: the wizard stays on the progress page
        // until onSecureFileSaved is called.
        QCOMPARE(w->currentId(), int(QSignWizard::PageSignWait));
        const QStringList handed = save.at(0).at(0).toStringList();
        QCOMPARE(handed, (QStringList{w->outputFiles.at(0), w->outputFiles.at(2)}));
        QCOMPARE(QFileInfo(handed.first()).fileName(), QString("s1.txt.p7m"));
        QVERIFY(QFileInfo(handed.first()).path().contains("_signtmp"));
        QCOMPARE(save.at(0).at(1).toString(), applicationPath("Sealmoor"));
        w->onSecureFileSaved();
        QCOMPARE(w->currentId(), int(QSignWizard::PageFinal));
        QDir(w->secureSaveDir).removeRecursively();
    }

    void fileTimes_data()
    {
        QTest::addColumn<qint64>("size"); // -1: no file
        QTest::addColumn<bool>("stamp");
        QTest::addColumn<int>("seconds");
        QTest::newRow("1 MiB") << qint64(1 << 20) << false << 2;
        QTest::newRow("1 MiB with a stamp") << qint64(1 << 20) << true << 4;
        // A missing file is no error for the estimate; it gets the same 2 seconds as a small one,
        // and a stamp adds 2 more.
        QTest::newRow("no file") << qint64(-1) << false << 2;
        QTest::newRow("no file with a stamp") << qint64(-1) << true << 4;
        // These 204,800,000 bytes add 2 seconds to the basic 2. The 1 MiB of the first row is only
        // about 5 blocks, too little to show in whole seconds.
        QTest::newRow("1000 blocks") << qint64(204800) * 1000 << false << 4;
    }
    void fileTimes()
    {
        QFETCH(qint64, size);
        QFETCH(bool, stamp);
        QFETCH(int, seconds);
        QSignWizard w;
        w.timestampRequested = stamp;
        // One name serves the rows with a size, since opening the file for writing empties it
        // before the new length is set.
        const QString path = size < 0 ? files.filePath("absent") : file("sized", size);
        QCOMPARE(w.fileTime(path), seconds);
    }

    // The estimate counts down once per file and never below zero.
    void remainingTimeCountsDown()
    {
        const QStringList inputs{file("t1.txt", 204800 * 1000), file("t2.txt"), file("t3.txt")};
        auto w = running(inputs, 0);
        QLabel *time = progress(*w)->timeLabel();
        // isHidden tells whether the label itself has been hidden, so it does not depend on the
        // window being on screen.
        QVERIFY(!time->isHidden());
        // By the figures of fileTimes the three files take 4 + 2 + 2 = 8 seconds, so the estimate
        // for the whole run holds 5 seconds more than the files alone.
        QCOMPARE(time->text(), QString("Tempo rimanente stimato: 00:00:13"));
        QCOMPARE(w->remainingTime, 13);
        w->onSignStart(inputs.at(0), QString());
        // The start of a file takes that file's own time off: 13 - 4 = 9.
        QCOMPARE(time->text(), QString("Tempo rimanente stimato: 00:00:09"));
        // Taking 4 seconds from the 1 left would give -3; the estimate has to stop at 0.
        w->remainingTime = 1;
        w->onSignStart(inputs.at(0), QString());
        QCOMPARE(w->remainingTime, 0);
        QCOMPARE(time->text(), QString("Tempo rimanente stimato: 00:00:00"));
        // 90061 seconds are one day of 86400 plus 1 hour, 1 minute and 1 second. The clock shows
        // the time within the day and drops the day itself.
        QCOMPARE(QPageSignWait::clockText(90061), QString("01:01:01"));
    }

    // The phases of one file fill their stretch of the bar.
    void progressBar()
    {
        // A separate time stamp makes two phases out of one file: signing fills the bar from 0 to
        // 50 and stamping from 50 to 100.
        auto w = running({file("p.txt")}, 0, [](QSignWizard &w) {
            w.timestampRequested = true;
            w.tsType = QSignTypes::TimestampTsr;
        });
        QPageSignWait *page = progress(*w);
        QProgressBar *bar = page->progressBar();
        w->onSignStart(files.filePath("p.txt"), QString());
        QCOMPARE(pathText(page->fileLabel()),
                 QString("Firma del file %1 in corso...").arg(files.filePath("p.txt")));
        QCOMPARE(page->rangeMax, 50);
        w->onCallbackCalled(100, 0); // before any total: not counted
        QCOMPARE(bar->value(), 0);
        // A second argument of 1 announces the total of a phase, and 0 reports a further piece of
        // it. The piece of 500 fills half of the stretch from 0 to 50, which gives 25.
        w->onCallbackCalled(1000, 1);
        w->onCallbackCalled(500, 0);
        QCOMPARE(bar->value(), 25);
        w->onTimestampStart("p.txt.p7m", QString());
        QCOMPARE(bar->value(), 50);
        QCOMPARE(page->rangeMin, 50);
        QCOMPARE(page->rangeMax, 100);
        // The new phase announces its own total, and the 500 counted while signing must not carry
        // over into it.
        w->onCallbackCalled(1000, 1);
        w->onCallbackCalled(250, 0);
        // 50 + 50 * 250 / 1000 is 62.5, shown as 62. The next 250 must give exactly 75, so the
        // position has to come from the sum of the pieces and not from adding up rounded steps.
        QCOMPARE(bar->value(), 62);
        w->onCallbackCalled(250, 0);
        QCOMPARE(bar->value(), 75);
        // The pieces now add up to 5500 of 1000, which by the same reckoning would be 325.
        // QProgressBar ignores a value outside its range.
        w->onCallbackCalled(5000, 0); // beyond the bar: it keeps its value
        QCOMPARE(bar->value(), 75);
    }

    void progressByFormat_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rangeMax");
        QTest::addColumn<int>("barMaximum");
        // Signing a PDF in this format fills the bar only up to 80, and the suffix counts in
        // capitals too.
        QTest::newRow("PAdES of a PDF") << 1 << "f.PDF" << 80 << 100;
        // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of a
        // share of the work.
        QTest::newRow("XAdES is busy") << 2 << "f.xml" << 100 << 0;
        // The input is a PDF here as well, yet signing takes the whole bar: the format decides,
        // not the suffix alone.
        QTest::newRow("CAdES") << 0 << "f.pdf" << 100 << 100;
    }
    void progressByFormat()
    {
        QFETCH(int, format);
        QFETCH(QString, name);
        QFETCH(int, rangeMax);
        QFETCH(int, barMaximum);
        auto w = running({file(name)}, format);
        w->onSignStart(files.filePath(name), QString());
        QCOMPARE(progress(*w)->rangeMax, rangeMax);
        QCOMPARE(progress(*w)->progressBar()->maximum(), barMaximum);
    }

    // The content of a single envelope being added to is extracted beside it first.
    void openContentOfAnEnvelope()
    {
        QSignWizard w;
        w.inputFiles = {file("c.pdf.p7m")};
        w.signRequest.mode = 1;
        QSignalSpy input(&w, &QSignWizard::setInputFilename);
        QSignalSpy content(&w, &QSignWizard::requestContent);
        w.openContent();
        QCOMPARE(content.count(), 1);
        // The name is made by dropping ".p7m" and putting "~tmp-" in front, in the folder of the
        // envelope: c.pdf.p7m gives ~tmp-c.pdf.
        QCOMPARE(content.at(0).at(0).toString(), files.filePath("~tmp-c.pdf"));
        QCOMPARE(w.contentTempFile, files.filePath("~tmp-c.pdf"));
        QCOMPARE(input.at(0).at(0).toString(), files.filePath("c.pdf.p7m"));
        // Two inputs: the file itself is opened, nothing is extracted.
        w.inputFiles << file("d.pdf.p7m");
        w.openContent();
        // The count is still 1 from the first call, so the second one has asked for no extraction.
        QCOMPARE(content.count(), 1);

        // The reply has to be prepared before the call, because a modal box blocks it until
        // someone closes the box. The flag checked afterwards proves that a box did appear.
        auto answered = TestSupport::answerNextModal("OK");
        w.onContentReceived(QString());
        QVERIFY(*answered);
    }

    void cardStampIsStoredWithItsMarker()
    {
        auto w = running({file("m.txt")}, 0);
        const QString stamp = w->profilePath.absoluteFilePath("sign_image.tiff");
        QFile f(stamp);
        // An empty file is enough to stand for the stamp, since the checks below look at the flag
        // and the stored path only.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        w->rootVolumePath = "/";
        w->onPdfStampRead();
        QVERIFY(w->pdfStampRead);
        // The setting holds the absolute path with "?" in front, so code that reads it has to take
        // the marker off before using the path.
        QCOMPARE(w->profileSettings->value("pdfoptions/stamp").toString(),
                 "?" + QFileInfo(stamp).absoluteFilePath());
    }
};

// The tests build widgets, which need the QApplication that this macro creates.
QTEST_MAIN(TestSignRun)
#include "tst_signrun.moc"
