/*
 * Puts the signing wizard's result, warning and time-stamp pages on screen with prepared outcomes
 * and settings, then checks the wording, buttons, links and files they leave behind. A test
 * usually builds a fresh wizard with wizard(), fills in its public fields, and only then makes a
 * page the start page and restarts, because a page builds its content when it is entered. The two
 * temporary folders and the certificate are shared by the tests, so what one test changes there
 * must be put back or reset before the next relies on it. Dialogs block the call that raises them,
 * so their answers are armed beforehand. The _data functions feed the test of the same name one
 * row at a time.
 */
#include "folders.h"
#include "testsupport.h"

#include "qpagefinal.h"
#include "qpagesignwarning.h"
#include "qpagetimestamp.h"
#include "qsignwizard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

using Config = QHash<QString, QString>;

// Stands in for the desktop: records what it was asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // In order of arrival, so one comparison checks both what was opened and that nothing else
    // was.
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices finds the handler by its name at run time, so this must remain a slot
    // called "open" that takes a QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// The pages of a run's end and its approach: the result message tables, the result
// page's outcome and tidying, the warning page's two forms and the time-stamp page, each
// on a wizard with no engine behind it.
class TestSignPages : public QObject {
    Q_OBJECT

    QTemporaryDir resources;
    // Holds inputs and outputs for the whole test program and is not emptied between tests. Tests
    // that check whether a file exists or is gone therefore use names of their own, such as k1.txt
    // or h1.pdf.
    QTemporaryDir files;
    // Wizards keep a pointer to this object, so it has to outlive them, and changes made by a page
    // land in it. wizard() resets its two code lists but not isLegalValid or the labels; a test
    // that alters those restores them itself.
    QCertificate certificate;

    // Creates a file under the shared folder and returns its full path. An existing file of that
    // name is truncated, which stoppedRun and addSignature use to place one content over another.
    // The path comes back even if the file could not be opened, so such a failure shows up only in
    // a later check.
    QString file(const QString &name, const QByteArray &content = "x")
    {
        const QString path = files.filePath(name);
        // QFile does not create missing folders, and names such as "out/r1.txt.p7m" need one.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
        return path;
    }

    // Builds a wizard that is ready for a page to be entered, without showing it. The order
    // matters: the settings are loaded after the restart, and the certificate is attached last
    // with its code lists emptied, so a test must set warning or blocking codes after this call,
    // not before. The default input a.txt is only a path; it is not created here.
    std::unique_ptr<QSignWizard> wizard(const Config &config = {})
    {
        auto w = std::make_unique<QSignWizard>();
        w->inputFiles = {files.filePath("a.txt")};
        w->restart();
        Config all{{"sign_check_cert_validity", "0"}};
        // The caller's values go in after the default and replace it on the same key, so passing
        // sign_check_cert_validity as "1" would win over the "0" above.
        for (auto it = config.begin(); it != config.end(); ++it)
            all.insert(it.key(), it.value());
        w->onApplicationLoaded(new Config(all), 0);
        // An earlier test may have left codes behind: blockedCertificate ends its second row with
        // 15 still in the blocking list, which would change the result page of the following
        // tests.
        certificate.data.warningCodes.clear();
        certificate.data.blockingCodes.clear();
        w->certificates = {&certificate};
        w->certificateIndex = 0;
        return w;
    }

    // The cast is unchecked and holds as long as the wizard registers a QPageFinal under this id.
    // Repeated calls on one wizard give the same page object, so tests can enter it twice and see
    // whether old state lingers.
    static QPageFinal *finalPage(QSignWizard &w)
    {
        return static_cast<QPageFinal *>(w.wizardPage(QSignWizard::PageFinal));
    }

    // Shows the result page of a run that ended with `results`, recorded as the loop
    // records them.
    static QPageFinal *showResult(QSignWizard &w, const QList<SignError> &results)
    {
        // Emptied so that one wizard can show a second result, as stoppedRun and addSignature do,
        // without rows of the first.
        w.outcomes.clear();
        // The position in the results is the file's index, so the second result belongs to the
        // second input. The list may be shorter than the inputs, which is how a run that stopped
        // early is given. Inputs and outputs have to be set before this call.
        for (int i = 0; i < results.size(); ++i)
            w.outcomes.append(w.fileOutcome(i, results.at(i)));
        // QWizard enters its start page on restart, so these two calls jump straight to the result
        // page and make it initialize, including its tidying of files and any dialog that goes
        // with it.
        w.setStartId(QSignWizard::PageFinal);
        w.restart();
        return finalPage(w);
    }

    // Icons and link targets are missing from the plain text, so tests that look for them need the
    // HTML.
    static QString shown(QPageFinal *page) { return page->resultView()->toHtml(); }

    // The warning page's widgets by their object names.
    struct WarningForm {
        // The widgets belong to the page and are only looked up here. The form itself may be a
        // temporary, as in warningFileList, while the pointers it gave out stay good for as long
        // as the page lives.
        explicit WarningForm(QWidget *page)
            : warningLabel(TestSupport::findByName<QLabel>(page, "warningLabel")),
              warningPicLabel(TestSupport::findByName<QLabel>(page, "warningPicLabel")),
              readBeforeCheckBox(TestSupport::findByName<QCheckBox>(page, "readBeforeCheckBox")),
              openDocument(TestSupport::findByName<QWidget>(page, "openDocument")),
              textEdit_docsList(TestSupport::findByName<QTextBrowser>(page, "textEdit_docsList"))
        {
        }
        QLabel *warningLabel;
        QLabel *warningPicLabel;
        QCheckBox *readBeforeCheckBox;
        // The tests only ask whether it is hidden, so the base class is enough.
        QWidget *openDocument;
        QTextBrowser *textEdit_docsList;
    };

private Q_SLOTS:
    // Qt Test runs this once before the other tests, and a failed check here skips them.
    void initTestCase()
    {
        QVERIFY(resources.isValid() && files.isValid());
        // Set before any wizard exists, since the pages find their profile through it:
        // timestampPage writes profile/tsaConf.ini below this folder and expects the page to list
        // its services.
        qputenv("RESOURCEDIR", resources.path().toLocal8Bit());
        QDir().mkpath(resources.filePath("profile"));
        certificate.name = "Rossi Mario";
        certificate.data.isLegalValid = true;
    }

    // The values of a row must follow the order of these columns, because QTest matches them by
    // position and checks their types at run time. The code, message and subCode columns are
    // passed straight to getErrorMessage; onlySign becomes a setting.
    void errorMessages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("subCode");
        QTest::addColumn<QString>("onlySign"); // sign_show_only_sign_certificate
        QTest::addColumn<QString>("expected");
        const QString none;
        // Expected after a PIN error whose flags name neither a last try nor a lock, including a
        // message that is empty or no number at all.
        const QString general =
            "<br><br>Attenzione: troppi tentativi errati potrebbero bloccare il PIN!";
        // The folder that errorMessages sets, after HTML escaping: "/data/out & co" has to reach
        // the window with &amp; in place of the bare ampersand.
        const QString saveAs = "/data/out &amp; co";
        // Leaves out the onlySign column, which matters only to code 5, so that the long table
        // below does not have to repeat an empty value.
        struct Row {
            const char *name;
            int code;
            QString message;
            int subCode;
            QString expected;
        };
        // For the PIN rows of code 26 the message carries the token's flags as a decimal number.
        // 131072 is the final-try bit and 262144 the locked bit. 66605 has neither and gives the
        // general warning; 66605 + 131072 = 197677 gives the single remaining try; 66605 + 262144
        // = 328749 gives the lock, so the stronger flag must win over count low. Codes without a
        // text of their own print the message and the code in eight hex digits, as 149 does with
        // 0x00000095.
        const QList<Row> rows{
            // Where the text names a kind of failure, the engine's message says which.
            {"-1", -1, "M", 0, "Errore interno<br/>M"},
            {"-1, no message", -1, "", 0, "Errore interno"},
            {"0 generic", 0, "M", 0, "Errore M (0x00000000)"},
            {"1", 1, "M", 0, "Non è stato possibile caricare il modulo PKCS11"},
            {"2", 2, "M", 0, "Non è stato possibile caricare il modulo di firma"},
            {"3 generic", 3, "M", 0, "Errore M (0x00000003)"},
            {"4", 4, "M", 0, "Non ci sono lettori collegati"},
            {"6 no fit certificate", 6, "M", 56,
             "Non sono stati trovati certificati adatti all'operazione di firma"},
            {"6", 6, "M", 0,
             "Non è stato possibile risalire alla CA emittente del certificato di firma"},
            {"9", 9, "M", 0, "Errore interno durante la richiesta del timestamp"},
            {"10 no status", 10, "M", -1, "Errore interno durante la richiesta del timestamp"},
            {"10 empty message", 10, "", 404, "Il servizio ha restituito il codice di errore 404"},
            {"10 with message", 10, "rifiutata <b>", 500,
             "Il servizio ha restituito il codice di errore 500<br/>rifiutata &lt;b&gt;"},
            {"15", 15, "M", 0, "Il certificato risulta revocato"},
            {"52", 52, "M", 0, "Il certificato risulta revocato"},
            {"16", 16, "M", 0,
             "Non è stato possibile reperire le informazioni relative alla CRL del certificato"},
            {"17", 17, "M", 0,
             "Non è stato possibile reperire le informazioni relative alla CRL del certificato"},
            {"54", 54, "M", 0,
             "Non è stato possibile reperire le informazioni relative alla CRL del certificato"},
            {"21", 21, "M", 0, "Il documento selezionato risulta già firmato."},
            {"23", 23, "M", 0,
             "Non è stato possibile salvare il file " + saveAs
                 + ".<br>Controllare che il file non sia in uso o protetto da scrittura.<br/>M"},
            // The C library's words of the cause never reach the window: its own do.
            {"23 with an operating-system cause", 23,
             "Impossibile scrivere /data/out/two.p7m: Operation not permitted", 0,
             "Non è stato possibile salvare il file " + saveAs
                 + ".<br>Controllare che il file non sia in uso o protetto da "
                   "scrittura.<br/>Causa: operazione non permessa"},
            {"24 with an operating-system cause", 24,
             "File da firmare non leggibile: /d/a.txt (Permission denied)", 0,
             "Il file originale ha permessi limitati o potrebbe essere protetto da password"
             "<br/>Causa: permesso negato"},
            {"48", 48, "Il file non è una busta firmata: /d/two.p7m", 0,
             "Il file non è una busta firmata (P7M) valida."},
            {"24", 24, "a<b", 0,
             "Il file originale ha permessi limitati o potrebbe essere protetto da password"
             "<br/>a&lt;b"},
            {"25 untrusted service", 25, "M", 60,
             "Il servizio non appartiene alle identità affidabili."},
            {"25 no list", 25, "M", 77, "Impossibile trovare l'elenco dei servizi affidabili."},
            {"25 connection", 25, "M", 100, "Si è verificato un errore nella connessione"},
            {"25 other", 25, "M", 61, "Si è verificato un errore di connessione 61<br/>M"},
            {"25 other, no message", 25, "", 61, "Si è verificato un errore di connessione 61"},
            {"26 general", 26, "M", 0x05, "Errore PKCS11(General error)"},
            {"26 function", 26, "M", 0x06, "Errore PKCS11(Funzione fallita)"},
            {"26 removed", 26, "M", 0x32, "Errore PKCS11(Device rimosso)"},
            {"26 wrong PIN, final try", 26, "131072", 0xA0,
             "Pin errato<br><br>Rimane un solo tentativo disponibile prima del suo blocco!"},
            // The demo token's flags after one, two and three wrong PINs: COUNT_LOW stays
            // set beside FINAL_TRY and LOCKED.
            {"26 wrong PIN, count low", 26, "66605", 0xA0, "Pin errato" + general},
            {"26 wrong PIN, final try beside count low", 26, "197677", 0xA0,
             "Pin errato<br><br>Rimane un solo tentativo disponibile prima del suo blocco!"},
            {"26 locked beside count low", 26, "328749", 0xA4,
             "Pin bloccato<br><br>Esauriti i tentativi possibili. PIN bloccato!"},
            {"26 invalid", 26, "0", 0xA1, "Pin non valido" + general},
            {"26 length", 26, "", 0xA2, "Lunghezza pin errata" + general},
            {"26 expired", 26, "x", 0xA3, "Pin scaduto" + general},
            {"26 locked", 26, "262144", 0xA4,
             "Pin bloccato<br><br>Esauriti i tentativi possibili. PIN bloccato!"},
            {"26 locked, no flags", 26, "abc", 0xA4, "Pin bloccato" + general},
            {"26 other", 26, "M", 0x101, "Errore PKCS11 (0x00000101)"},
            {"29", 29, "M", 0,
             "Non è presente una chiave privata associata al certificato selezionato."},
            {"34", 34, "M", 0,
             "Il certificato selezionato non può essere utilizzato per la firma."},
            {"35", 35, "M", 0, "Sono presenti troppi campi 'Signed Info' nel file XML."},
            {"36", 36, "M", 0, "Sono presenti troppi campi 'Signature' nel file XML."},
            {"37", 37, "M", 0, "Non è stato possibile salvare il campo 'Digest Value'."},
            {"38", 38, "M", 0, "Il documento non è valido per la firma XML.<br/>M"},
            {"95", 95, "M", 0, "Il formato del documento PDF non è valido<br/>M"},
            {"95, no message", 95, "", 0, "Il formato del documento PDF non è valido"},
            {"96", 96, "M", 0, "Il documento non è canonicalizzabile<br/>M"},
            {"139 wrong OTP", 139, "M", 4, "Errore Firma Remota: OTP Errato"},
            {"139 OTP needed", 139, "M", 50, "Errore Firma Remota: OTP NecessarioM"},
            {"139 other", 139, "a<b", 1, "Errore Firma Remota: a&lt;b"},
            {"142", 142, "M", 0,
             "Non è stato possibile salvare il file " + saveAs
                 + "<br>Controllare che il file non sia in uso o protetto da scrittura.<br/>M"},
            {"145", 145, "M", 0, "Il documento XML è malformato.<br/>M"},
            {"148", 148, "M", 0,
             "Errore nella raccolta delle informazioni per la verifica a lungo termine"},
            {"149 generic", 149, "M", 0, "Errore M (0x00000095)"},
            {"generic escapes the message", 7, "<a href=x>", 0,
             "Errore &lt;a href=x&gt; (0x00000007)"},
        };
        // The null string put in for onlySign makes errorMessages leave that setting out of the
        // configuration altogether.
        for (const Row &row : rows)
            QTest::newRow(row.name)
                << row.code << row.message << row.subCode << none << row.expected;
        // Code 5 is kept apart because its sentence depends on a setting as well as on the code.
        // The three rows cover the setting absent, on, and given as a word.
        QTest::newRow("5") << 5 << "M" << 0 << none
                           << "Non sono stati trovati certificati sulla carta";
        QTest::newRow("5 signing certificates only")
            << 5 << "M" << 0 << "1"
            << "Non sono stati trovati certificati di firma sulla carta";
        // The setting is read as a number, and a word that is no number counts as 0, so "true"
        // gives the same sentence as no setting.
        QTest::newRow("5 'true' reads as 0") << 5 << "M" << 0 << "true"
                                             << "Non sono stati trovati certificati sulla carta";
    }
    void errorMessages()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(int, subCode);
        QFETCH(QString, onlySign);
        QFETCH(QString, expected);
        Config config;
        // An absent key and an empty value are different inputs to the wizard; the rows with an
        // empty column mean the key is absent.
        if (!onlySign.isEmpty())
            config.insert("sign_show_only_sign_certificate", onlySign);
        auto w = wizard(config);
        // The ampersand is there to show that the path is escaped before it goes into the message.
        // The rows for codes 23, 24 and 142 also show what happens to the cause: known system
        // errors become an Italian sentence, and other text is appended escaped.
        w->outputDir = "/data/out & co";
        QCOMPARE(finalPage(*w)->getErrorMessage(code, message, subCode), expected);
    }

    // A run over a folder whose outputs cannot be written: the folder called a folder.
    void saveFailureInAFolder()
    {
        // It has to exist on disk: the expected wording speaks of files in a folder, where
        // errorMessages, with a path given as the output file, gets the wording for one file.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        auto w = wizard(Config());
        w->outputDir = folder.path();
        // The two codes share one sentence here, while for a single file their texts differ by the
        // full stop after the path. The cause is taken from the end of the message, so "Read-only
        // file system" comes out in Italian and the file name two.p7m is not shown.
        for (int code : {23, 142})
            QCOMPARE(finalPage(*w)->getErrorMessage(code,
                                                    "Impossibile scrivere " + folder.path()
                                                        + "/two.p7m: Read-only file system",
                                                    0),
                     "Non è stato possibile salvare i file nella cartella " + folder.path()
                         + ".<br>Controllare che la cartella non sia protetta da scrittura e che "
                           "il disco non sia pieno.<br/>Causa: il disco è protetto da scrittura "
                           "(file system di sola lettura)");
    }

    // The expected items follow the order of the codes, one item for each code, and the first row
    // puts codes with the same text side by side so that repeated() can stand for them. There 15
    // and 52 give the revoked text twice, and 16, 17, 19, 54, 119 and 122 give the CRL text six
    // times.
    void certificateProblems_data()
    {
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("items");
        const auto li = [](const QString &text) { return "<li>" + text + "</li>"; };
        QTest::newRow("each text")
            << QList<int>{6, 7, 8, 15, 52, 16, 17, 19, 54, 119, 122, 25} << QString()
            << li("non è stato possibile risalire alla CA emittente") + li("non è affidabile")
                   + li("risulta scaduto o non ancora valido") + li("risulta revocato").repeated(2)
                   + li("errore nella verifica CRL dello stato di revoca").repeated(6)
                   + li("stato di revoca non verificabile per problemi "
                        "con la connessione a Internet");
        // 53 is placed before 51 because 50 and 53 share a text and 51 has its own; the list is
        // not sorted by code.
        QTest::newRow("OCSP and key usage")
            << QList<int>{49, 50, 53, 51, 97, 98, 99, 100} << QString()
            << li("errore nella verifica OCSP dello stato di revoca: non sono state trovate le "
                  "URL da interrogare")
                   + li("errore nella verifica OCSP dello stato di revoca: riposta del server "
                        "errata")
                         .repeated(2)
                   + li("lo stato di revoca OCSP è stato verificato ma risulta sconosciuto")
                   + li("non presenta l'attributo di non ripudio")
                   + li("non presenta l'estensione \"keyUsage\"")
                   + li("non ha un valore valido per l'estensione \"keyUsage\"")
                   + li("l'estensione \"keyUsage\" non è marcata come \"critica\"");
        // Duplicates are not merged: 7, 7 gives two equal items. 300 has no text of its own and
        // falls back to the plain "non è valido". The row also replaces the built-in style sheet
        // through sign_errors_style.
        QTest::newRow("duplicates and unknown")
            << QList<int>{7, 7, 300} << "b{}"
            << li("non è affidabile").repeated(2) + li("non è valido");
        // No codes still gives the heading and an empty list, not an empty string.
        QTest::newRow("empty") << QList<int>{} << QString() << QString();
    }
    void certificateProblems()
    {
        QFETCH(QList<int>, codes);
        QFETCH(QString, style);
        QFETCH(QString, items);
        Config config;
        if (!style.isEmpty())
            config.insert("sign_errors_style", style);
        auto w = wizard(config);
        // An empty style column means the setting was not passed, so the built-in style is
        // expected. The comparison covers the whole markup, so a change of even one tag or space
        // in the page has to be made here too.
        const QString used = style.isEmpty()
                                 ? "span{font-size:10pt;}ul{}li{font-size:10pt;font-weight:normal;}"
                                 : style;
        QCOMPARE(finalPage(*w)->getMessagesList(codes),
                 "<style>" + used
                     + "</style><div style=\"margin-left:20px\"><span><b>Errore!</b> "
                       "Il certificato selezionato presenta uno o più "
                       "problemi:</span><ul>"
                     + items + "</ul></div>");
    }

    // Three files, the second failed: three rows, the error, the restart and no close.
    void oneFailedFileOfThree()
    {
        // In countdown() the same "0" closes the wizard after a successful run, which makes it the
        // strictest setting for showing that a failure keeps the window open.
        auto w = wizard({{"sign_final_countdown", "0"}});
        w->show();
        // The angle brackets would be swallowed as a tag if the page put the name into its HTML
        // unescaped.
        const QStringList inputs{file("r1.txt"), file("r<2>.txt"), file("r3.txt")};
        w->inputFiles = inputs;
        w->outputFiles = {file("out/r1.txt.p7m"), file("out/r<2>.txt.p7m", "partial"),
                          file("out/r3.txt.p7m")};
        // An empty SignError stands for success, so only the second file failed, with code 38 and
        // the message "no".
        QPageFinal *page = showResult(*w, {{}, {38, "no", 0}, {}});
        const QString html = shown(page);
        QVERIFY(html.contains("error.png"));
        QVERIFY(!html.contains("succes.png"));
        // Counted in the plain text, where the sentence is not broken up by markup. Two successes
        // and one failure must give exactly two.
        QCOMPARE(page->resultView()->toPlainText().count("è stato firmato correttamente"), 2);
        QVERIFY(page->reportText().contains("Non è stato possibile firmare il file "
                                            + inputs.at(1).toHtmlEscaped()));
        QVERIFY(page->reportText().contains("Il documento non è valido per la firma XML."));
        QVERIFY(page->reportText().contains("Firmatario: Rossi Mario (il certificato ha "
                                            "validità legale)"));
        // isHidden() reports whether the widget itself was hidden, whatever its window does.
        // isVisible() would be false throughout in the tests that never show the wizard, so the
        // button checks use this form.
        QVERIFY(!page->restartButton()->isHidden());
        // The outputs of the signed files stay; the last one failed nothing here.
        QVERIFY(QFile::exists(w->outputFiles.at(0)) && QFile::exists(w->outputFiles.at(2)));
        // Lets the event loop run, since a close set off by a timer could not happen while the
        // test holds the thread.
        QTest::qWait(50);
        QVERIFY(w->isVisible()); // the restart button arms no close
        QVERIFY(!w->pageIds().contains(QSignWizard::PageSignWait));
    }

    // A run stopped at the second of three files: the error, then each file's row; its
    // output goes unless it was there before; with destruction on, only the first input
    // is destroyed.
    void stoppedRun_data()
    {
        QTest::addColumn<bool>("existedBefore");
        QTest::newRow("written by the run") << false;
        QTest::newRow("there before the run") << true;
    }
    void stoppedRun()
    {
        QFETCH(bool, existedBefore);
        auto w = wizard();
        const QStringList inputs{file("k1.txt"), file("k2.txt"), file("k3.txt")};
        w->inputFiles = inputs;
        w->eraseInput = true;
        const QString second = files.filePath("out/k2.txt.p7m");
        // The order in the two branches is the whole difference. The note records whether the file
        // exists at that moment, so writing it first makes it an older file that must survive, and
        // writing it afterwards makes it a leftover of this run that must go.
        if (existedBefore) {
            file("out/k2.txt.p7m", "older");
            w->noteOutputBeforeSigning(second, true);
        } else {
            w->noteOutputBeforeSigning(second, true);
            file("out/k2.txt.p7m", "partial");
        }
        // Two outputs for three inputs: the run ended at the second file, so the third never got
        // an output.
        w->outputFiles = {file("out/k1.txt.p7m"), second};
        // These two describe the failure that ended the run as a whole, alongside the outcome of
        // each file passed to showResult. Code 26 with 0x32 is the removed device of the message
        // table.
        w->lastResult = 26;
        w->lastCode = 0x32;
        QPageFinal *page = showResult(*w, {{}, {26, QString(), 0x32}});
        QCOMPARE(page->title(), QString("Operazione interrotta"));
        const QString text = page->resultView()->toPlainText();
        QVERIFY(text.contains("Non è stato possibile completare l'operazione"));
        QVERIFY(text.contains("Errore PKCS11(Device rimosso)"));
        // What became of each file follows the error.
        QVERIFY2(text.contains("Il file " + inputs.at(0) + " è stato firmato correttamente"),
                 qPrintable(text));
        QVERIFY2(text.contains("Non è stato possibile firmare il file " + inputs.at(1)),
                 qPrintable(text));
        // One check serves both rows: the file must still be there exactly when it was there
        // before the run.
        QCOMPARE(QFile::exists(second), existedBefore);
        // Only a signed input may be destroyed. k1.txt was signed, k2.txt failed and k3.txt was
        // never reached, so losing either of the last two would lose the user's only copy.
        QVERIFY(!QFile::exists(inputs.at(0)));
        QVERIFY(QFile::exists(inputs.at(1)) && QFile::exists(inputs.at(2)));
        // The same page after "Riavvia" and a run that succeeds: the old title goes.
        w->lastResult = 0;
        // The first result has already destroyed k1.txt, so the second entry of the page must not
        // try to destroy it again.
        w->eraseInput = false;
        page = showResult(*w, {{}});
        QCOMPARE(page->title(), QString("Operazione conclusa"));
    }

    // An input that cannot be destroyed asks again until the user gives up on it.
    void destructionRefused()
    {
        auto w = wizard();
        const QString folder = files.filePath("cartella.txt");
        // A folder with a file's name cannot be destroyed as a file, which gives a dependable
        // failure without touching permissions.
        QDir().mkpath(folder);
        w->inputFiles = {folder};
        w->eraseInput = true;
        w->outputFiles = {file("out/cartella.txt.p7m")};
        // Armed first, because the question is asked while the page is being entered and
        // showResult does not return until it is answered. The flag checked afterwards proves that
        // the dialog really came up.
        auto cancelled = TestSupport::answerNextModal("Cancel");
        showResult(*w, {{}});
        QVERIFY(*cancelled);
        QVERIFY(QFileInfo(folder).isDir());
    }

    void skippedFileAndLinks()
    {
        auto w = wizard();
        const QStringList inputs{file("p.pdf"), file("t.txt")};
        w->inputFiles = inputs;
        w->eraseInput = true;
        w->signRequest.format = QSignTypes::SignTypePades;
        const QString output = file("out/p-signed.pdf");
        // The page finds this report by its name, the output path followed by "_report.pdf";
        // nothing else tells it that the report exists.
        file("out/p-signed.pdf_report.pdf");
        // The marker in place of a path means the file was skipped. Its result is still an empty
        // SignError, so the page has to go by the marker to avoid calling the file signed and
        // destroying its input.
        w->outputFiles = {output, "-notsigned-"};
        QPageFinal *page = showResult(*w, {{}, {}});
        const QString text = page->resultView()->toPlainText();
        QVERIFY(text.contains("Il file " + inputs.at(1) + " non è stato firmato"));
        QVERIFY(QFile::exists(inputs.at(1)));
        QVERIFY(!QFile::exists(inputs.at(0)));
        QVERIFY(shown(page).contains(QUrl::fromLocalFile(output).toString()));
        // The report link is shown but not kept in the report text.
        QVERIFY(text.contains("Report:"));
        QVERIFY(!page->reportText().contains("_report.pdf"));
        // A skipped file is not a failure, so nothing is offered for another try.
        QVERIFY(page->restartButton()->isHidden());
    }

    // With the trusted list off, 6 and 7 do not block; anything else still does.
    void blockedCertificate_data()
    {
        QTest::addColumn<QList<int>>("blocking");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("only trust codes") << QList<int>{6, 7} << false;
        QTest::newRow("and a revocation") << QList<int>{7, 15} << true;
    }
    void blockedCertificate()
    {
        QFETCH(QList<int>, blocking);
        QFETCH(bool, blocked);
        auto w = wizard();
        w->useTrustedList = false;
        w->outputFiles = {file("out/a.txt.p7m")};
        // Set after wizard(), which empties this list. With 6 and 7 both codes are dropped and the
        // normal outcome appears; with 7 and 15 the revocation is left and blocks.
        certificate.data.blockingCodes = blocking;
        QPageFinal *page = showResult(*w, {{}});
        const QString text = page->resultView()->toPlainText();
        QCOMPARE(text.contains("Impossibile procedere con l'operazione di firma"), blocked);
        QCOMPARE(text.contains("è stato firmato correttamente"), !blocked);
        // The page removes the trust codes from the certificate itself, not from a copy, so 7, 15
        // has become 15 once the page has been shown.
        if (blocked)
            QCOMPARE(certificate.data.blockingCodes, QList<int>{15});
    }

    // Two results vary separately. The note is missing only in the "es" row without warnings;
    // "fr", or "es" with a warning code, brings it back. The ignore setting changes the icon back
    // to success but leaves the note in the text.
    void legalityNote_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<QString>("ignore");
        QTest::addColumn<bool>("note");
        QTest::addColumn<QString>("icon");
        QTest::newRow("es, no warnings") << "es" << false << "0" << false << "succes.png";
        QTest::newRow("fr") << "fr" << false << "0" << true << "warning.png";
        QTest::newRow("es with warnings") << "es" << true << "0" << true << "warning.png";
        QTest::newRow("fr, warning ignored") << "fr" << false << "1" << true << "succes.png";
    }
    void legalityNote()
    {
        QFETCH(QString, language);
        QFETCH(bool, warned);
        QFETCH(QString, ignore);
        QFETCH(bool, note);
        QFETCH(QString, icon);
        auto w = wizard({{"language", language}, {"sign_final_ignore_warning", ignore}});
        certificate.data.isLegalValid = false;
        if (warned)
            certificate.data.warningCodes = {8};
        w->outputFiles = {file("out/a.txt.p7m")};
        QPageFinal *page = showResult(*w, {{}});
        // Restored before the checks, because QCOMPARE and QVERIFY leave the function when they
        // fail and the shared certificate would then stay without legal value for the tests that
        // follow.
        certificate.data.isLegalValid = true;
        QCOMPARE(page->reportText().contains("(il certificato non ha validità legale)"), note);
        QVERIFY(shown(page).contains(icon));
    }

    // A value that is no number counts as 0 and closes the wizard, while a negative one keeps it
    // open.
    void countdown_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("closes");
        QTest::newRow("0") << "0" << true;
        QTest::newRow("abc reads as 0") << "abc" << true;
        QTest::newRow("-5") << "-5" << false;
        QTest::newRow("default") << QString() << false;
    }
    void countdown()
    {
        QFETCH(QString, value);
        QFETCH(bool, closes);
        Config config;
        // Only the default row holds a null string; there the key is left out so that the wizard's
        // own default applies.
        if (!value.isNull())
            config.insert("sign_final_countdown", value);
        auto w = wizard(config);
        w->outputFiles = {file("out/a.txt.p7m")};
        w->show();
        showResult(*w, {{}});
        if (closes) {
            // Returns as soon as the window closes; the long limit only matters on a slow machine.
            QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 30000);
        } else {
            // An absence: a while with no close shows it.
            QTest::qWait(100);
            QVERIFY(w->isVisible());
        }
    }

    void asicsPathAndButtons()
    {
        auto w = wizard({{"sign_end_report", "1"}});
        w->inputFiles = {file("pdf/doc.pdf"), file("pdf/e.pdf")};
        w->endReport = true;
        w->signRequest.asics = 1;
        // Paths without files behind them. With asics on, the text must name one container,
        // pdf/doc.asics, named after the first document, although the outputs still list a .p7m
        // for each input.
        w->outputFiles = {files.filePath("pdf/doc.pdf.p7m"), files.filePath("pdf/e.pdf.p7m")};
        QPageFinal *page = showResult(*w, {{}, {}});
        const QString text = page->resultView()->toPlainText();
        QVERIFY2(text.contains(files.filePath("pdf/doc.asics")), qPrintable(text));
        QVERIFY(!page->reportButton()->isHidden());
        QVERIFY(page->addSignatureButton()->isHidden());
    }

    // The report is the outcome as plain text; one that cannot be written is said so.
    void report()
    {
        auto w = wizard();
        w->inputFiles = {file("q1.txt"), file("q2.txt")};
        w->outputFiles = {file("out/q1.txt.p7m"), file("out/q2.txt.p7m")};
        // The folder that receives signature_report.txt. The second half of the test points it at
        // a folder that does not exist.
        w->outputDir = files.filePath("out");
        QPageFinal *page = showResult(*w, {{}, {}});
        auto ok = TestSupport::answerNextModal("OK");
        page->onReportClicked();
        QVERIFY(*ok);
        QFile saved(files.filePath("out/signature_report.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        QVERIFY(
            text.startsWith("Il file " + w->inputFiles.at(0) + " è stato firmato correttamente"));
        // The page keeps its report as HTML, so a leftover angle bracket would mean that tags had
        // reached the text file.
        QVERIFY(!text.contains('<'));

        // The folder is missing and must not be created for the report. The user gets a dialog in
        // both cases, so the absent file is what tells the refusal from the success.
        w->outputDir = files.filePath("missing/folder");
        auto refused = TestSupport::answerNextModal("OK");
        page->onReportClicked();
        QVERIFY(*refused);
        QVERIFY(!QFile::exists(files.filePath("missing/folder/signature_report.txt")));
    }

    void historyTool()
    {
        const QString log = files.filePath("history.log");
        // A shell script that appends its arguments, each followed by a bar, and then a line
        // break, so the log shows how many arguments came in and where each one ends.
        const QString tool = file("history.sh", "#!/bin/sh\nprintf '%s|' \"$@\" >> '" + log.toUtf8()
                                                    + "'\necho >> '" + log.toUtf8() + "'\n");
        // A newly written file is not executable, and the tool could not be started without this.
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto w = wizard();
        w->historyProcessPath = tool;
        // The tool is given the slot taken from this label and the token's name, joined by a
        // colon: "slot-3" and "Token demo" become slot-3:Token demo.
        certificate.label = "pkcs11:/usr/lib/libx.so/slot-3/key";
        certificate.tokenLabel = "Token demo";
        w->inputFiles = {file("h1.pdf"), file("h2.txt"), file("h3.pdf")};
        w->outputFiles = {file("out/h1-signed.pdf"), "-notsigned-", file("out/h3-signed.pdf")};
        showResult(*w, {{}, {}, {21, QString(), 0}});
        // The tool's line is whole once it ends.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Opening fails until the script has created the log. The line break is written
                // last, so a log that ends with one holds the complete line.
                QFile written(log);
                return written.open(QIODevice::ReadOnly) && written.readAll().endsWith('\n');
            }(),
            30000);
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The comparison covers the whole log, so it also proves that there was a single call with
        // a single file: h2.txt was skipped and h3.pdf failed, and neither may appear.
        QCOMPARE(QString::fromUtf8(f.readAll()).trimmed(),
                 "sign|slot-3:Token demo|" + w->outputFiles.at(0) + "|");
        certificate.label.clear();
    }

    // A further signature on the file just signed: the file moves aside to "~tmp-" and
    // the run starts on it; if it cannot move, nothing starts.
    void addSignature()
    {
        auto w = wizard({{"sign_add_signature_auto", "1"}});
        w->addSignatureAuto = true;
        w->signRequest.format = QSignTypes::SignTypePades;
        w->pdfPlacementMode = 3;
        // The content identifies this file later on, when it has been moved aside and another has
        // been written under its name.
        const QString output = file("add/doc-signed.pdf", "signed once");
        w->inputFiles = {file("add/doc.pdf")};
        w->outputFiles = {output};
        QPageFinal *page = showResult(*w, {{}});
        QVERIFY(!page->addSignatureButton()->isHidden());
        page->onAddSignatureClicked();
        const QString copy = files.filePath("add/~tmp-doc-signed.pdf");
        // The moved copy becomes the input, which frees the original name for the next output.
        QCOMPARE(w->inputFiles.first(), copy);
        QVERIFY(QFile::exists(copy) && !QFile::exists(output));
        QVERIFY(w->startedInAddMode);
        QCOMPARE(w->startId(), int(QSignWizard::PagePdfView));

        // The run failed: the earlier file is back under its name and the page says so.
        w->outputFiles = {output};
        // Plays the incomplete output of the failed run, sitting under the very name to which the
        // earlier file has to return.
        file("add/doc-signed.pdf", "half");
        page = showResult(*w, {{95, QString(), 0}});
        QVERIFY(page->resultView()->toPlainText().contains(
            "Il file precedentemente firmato è stato salvato in " + output));
        // Unlike an ordinary failure, this one offers no restart button.
        QVERIFY(page->restartButton()->isHidden());
        QFile back(output);
        QVERIFY(back.open(QIODevice::ReadOnly));
        // The bytes matter more than the name here: "half" would mean that the incomplete output
        // had been kept and the signed document lost.
        QCOMPARE(back.readAll(), QByteArray("signed once"));
        QVERIFY(!QFile::exists(copy));
        QVERIFY(!w->startedInAddMode);

        // No file to move: a message, and the wizard stays on the result page.
        w->outputFiles = {files.filePath("add/gone.pdf")};
        page = showResult(*w, {{}});
        auto told = TestSupport::answerNextModal("OK");
        page->onAddSignatureClicked();
        QVERIFY(*told);
        QCOMPARE(w->currentId(), int(QSignWizard::PageFinal));
        QVERIFY(!w->startedInAddMode);
    }

    void retry()
    {
        auto w = wizard();
        w->outputFiles = {file("out/a.txt.p7m")};
        QPageFinal *page = showResult(*w, {{38, QString(), 0}});
        // The result page takes the Cancel button away. Retry must bring it back, since the pages
        // that follow can be cancelled again.
        QVERIFY(w->testOption(QWizard::NoCancelButton));
        // The spy has to be in place before the click, as it records only what is emitted while it
        // is attached.
        QSignalSpy restarted(page, &QPageFinal::restarted);
        page->onRetryClicked();
        QVERIFY(!w->testOption(QWizard::NoCancelButton));
        QCOMPARE(restarted.count(), 1);
        // Outcomes of the old run would otherwise appear beside those of the new one. Retry goes
        // back to the certificate wait page and asks for the certificates to be read again.
        QVERIFY(w->outcomes.isEmpty());
        QVERIFY(w->certificateReloadRequested);
        QCOMPARE(w->currentId(), int(QSignWizard::PageCertificateWait));
    }

    // Only the links the page wrote are followed.
    void foreignLinksIgnored()
    {
        auto w = wizard();
        const QString output = file("out/l-signed.pdf");
        const QString report = file("out/l-signed.pdf_report.pdf");
        w->inputFiles = {file("l.pdf")};
        w->outputFiles = {output};
        QPageFinal *page = showResult(*w, {{}});
        UrlRecorder recorder;
        // Sends file links to the recorder, so the test neither starts a desktop program nor
        // depends on one being installed.
        QDesktopServices::setUrlHandler("file", &recorder, "open");
        // Carries the prefix of the page's report links but names a file the page never linked, so
        // the prefix alone must not be enough.
        page->onLinkClicked(QUrl("-Report-file:///etc/passwd"));
        page->onLinkClicked(QUrl("file:///etc/passwd"));
        QVERIFY(recorder.opened.isEmpty());
        // The link as the view hands it over.
        const QString html = page->resultView()->toHtml();
        // The text href=" is six characters long, so this points at the dash of -Report-. If the
        // link is missing, indexOf gives -1 and the sum is 5, which the next check catches.
        const int from = int(html.indexOf("href=\"-Report-")) + 6;
        QVERIFY(from > 6);
        page->onLinkClicked(QUrl(html.mid(from, html.indexOf('"', from) - from)));
        // Done before the comparison, which leaves the function on failure and would keep the
        // handler registered for later tests.
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(report)});
    }

    // The two forms of the warning page.
    void warningForms_data()
    {
        QTest::addColumn<bool>("legal");
        QTest::addColumn<QList<int>>("warnings");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("legalValid"); // sign_warning_legal_valid
        QTest::addColumn<bool>("declaration");
        QTest::addColumn<QStringList>("texts");
        // The capital extension shows that letter case does not matter. A single document of this
        // kind gets the sentence on active elements and the singular wording; the next row, with
        // two files, gets the plural.
        QTest::newRow("one DOC file")
            << true << QList<int>{} << QStringList{"w.DOC"} << "1" << true
            << QStringList{"elementi attivi", "esaminare il file", "del documento"};
        QTest::newRow("two files, one exe")
            << true << QList<int>{} << QStringList{"w1.exe", "w2.txt"} << "1" << true
            << QStringList{"esaminare i documenti", "dei documenti"};
        QTest::newRow("no legal value") << false << QList<int>{} << QStringList{"w.txt"} << "1"
                                        << false << QStringList{"<li>non ha validità legale</li>"};
        // 8 has its own text, and 200 falls back to "non è valido". With the setting at "0" the
        // picture is hidden as well.
        QTest::newRow("legal with warnings 8 and 200")
            << true << QList<int>{8, 200} << QStringList{"w.txt"} << "0" << false
            << QStringList{"<li>risulta scaduto o non ancora valido</li><li>non è valido</li>"};
    }
    void warningForms()
    {
        QFETCH(bool, legal);
        QFETCH(QList<int>, warnings);
        QFETCH(QStringList, inputs);
        QFETCH(QString, legalValid);
        QFETCH(bool, declaration);
        QFETCH(QStringList, texts);
        auto w = wizard({{"sign_warning_legal_valid", legalValid}});
        // Removes the default a.txt, which would otherwise count as one more file and switch the
        // page to its form for several files.
        w->inputFiles.clear();
        for (const QString &input : inputs)
            w->inputFiles << file(input);
        certificate.data.isLegalValid = legal;
        certificate.data.warningCodes = warnings;
        // Set before the page is entered, because its text quotes the button. The page must drop
        // the ampersand that marks the shortcut key and escape the angle brackets, which gives
        // Avanti &lt;&gt;.
        w->setButtonText(QWizard::NextButton, "&Avanti <>");
        w->setStartId(QSignWizard::PageSignWarning);
        w->restart();
        certificate.data.isLegalValid = true;
        auto *page = static_cast<QPageSignWarning *>(w->wizardPage(QSignWizard::PageSignWarning));
        const WarningForm ui(page);
        // The wording is spread over the label and the check box, so the two are searched
        // together.
        const QString shownText = ui.warningLabel->text() + ui.readBeforeCheckBox->text();
        for (const QString &text : texts)
            QVERIFY2(shownText.contains(text), qPrintable(shownText));
        QCOMPARE(shownText.contains("elementi attivi"),
                 inputs.size() == 1 && declaration && inputs.first().endsWith("DOC"));
        QCOMPARE(ui.readBeforeCheckBox->isHidden(), !declaration);
        // Without a declaration there is nothing to tick, so Next is available at once; with one,
        // it waits for the check box.
        QCOMPARE(page->isComplete(), !declaration);
        if (declaration) {
            ui.readBeforeCheckBox->setChecked(true);
            QVERIFY(page->isComplete());
            // One file is opened through its own widget, several through the list, and the two are
            // never shown together.
            QCOMPARE(ui.openDocument->isHidden(), inputs.size() > 1);
            QCOMPARE(ui.textEdit_docsList->isHidden(), inputs.size() == 1);
        } else {
            QVERIFY(shownText.contains("Cliccare su 'Avanti &lt;&gt;' per proseguire"));
            QCOMPARE(ui.warningPicLabel->isHidden(), legalValid != "1");
        }
    }

    // Opening a listed file ticks its row; a link to no input is ignored.
    void warningFileList()
    {
        auto w = wizard();
        w->inputFiles = {file("l1.txt"), file("l2.txt")};
        w->setStartId(QSignWizard::PageSignWarning);
        w->restart();
        auto *page = static_cast<QPageSignWarning *>(w->wizardPage(QSignWizard::PageSignWarning));
        QTextBrowser *list = WarningForm(page).textEdit_docsList;
        QCOMPARE(list->toHtml().count("succes.png"), 0);
        // The index counts from zero, so 1 is l2.txt, the last of the two inputs, and 7 lies past
        // the end. Exactly one tick afterwards covers both links.
        page->onLinkClicked(QUrl("openfile?index=1"));
        page->onLinkClicked(QUrl("openfile?index=7"));
        QCOMPARE(list->toHtml().count("succes.png"), 1);
        QVERIFY(list->toPlainText().contains("Verranno firmati i seguenti file:"));
    }

    // The page is a commit page only for CAdES without the PIN page; either PAdES or a PIN page
    // setting of "2" makes it an ordinary one.
    void timestampPage_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("pinPage");
        QTest::addColumn<bool>("commit");
        QTest::newRow("CAdES") << 0 << "0" << true;
        QTest::newRow("PAdES") << 1 << "0" << false;
        QTest::newRow("CAdES with the PIN page") << 0 << "2" << false;
    }
    void timestampPage()
    {
        QFETCH(int, format);
        QFETCH(QString, pinPage);
        QFETCH(bool, commit);
        const QString list = resources.filePath("profile/tsaConf.ini");
        // QSettings merges new values into an existing file, so services left by an earlier row
        // would be counted too.
        QFile::remove(list);
        {
            // The inner block matters: QSettings writes its values out when it is destroyed, and
            // the page has to find them on disk.
            QSettings ts(list, QSettings::IniFormat);
            // A service without a name is listed as "servizio". The second service has no address
            // or password and still counts as an entry.
            ts.setValue("tsservice000/tssname", "");
            ts.setValue("tsservice000/tssaddress", "http://a.invalid");
            ts.setValue("tsservice000/tssusername", "anna");
            ts.setValue("tsservice000/tsspassword", "segreta");
            ts.setValue("tsservice000/tsspwdtype", 0);
            ts.setValue("tsservice001/tssname", "Secondo");
            ts.setValue("tsservice001/tssusername", "bruno");
        }
        auto w = wizard({{"sign_pin_page", pinPage}});
        w->signRequest.format = QSignTypes::SignType(format);
        w->tsType = QSignTypes::TimestampM7m;
        w->setStartId(QSignWizard::PageTimestamp);
        w->restart();
        auto *page = static_cast<QPageTimestamp *>(w->wizardPage(QSignWizard::PageTimestamp));
        QCOMPARE(page->serviceCombo()->count(), 2);
        QCOMPARE(page->serviceCombo()->itemText(0), QString("servizio"));
        QCOMPARE(page->userField()->text(), QString("anna"));
        QVERIFY(page->userField()->isEnabled());
        QVERIFY(page->isComplete());
        page->userField()->setText("carla");
        // An emptied password field does not mean an empty password: the one stored for the
        // service, "segreta", is sent, while the user name typed above replaces the stored one.
        page->passwordField()->clear();
        QSignalSpy sent(page, &QPageTimestamp::setTimestampPar);
        QVERIFY(page->validatePage());
        // The first argument of the first signal. The wizard's own tsRequest is checked as well,
        // because the edited user name must reach both.
        const auto service = sent.at(0).at(0).value<QSignTypes::TimestampRequest>();
        QCOMPARE(service.username, QString("carla"));
        QCOMPARE(service.password, QString("segreta"));
        QCOMPARE(service.address, QString("http://a.invalid"));
        QCOMPARE(w->tsRequest.username, QString("carla"));
        QCOMPARE(sent.at(0).at(1).value<QSignTypes::TimestampMode>(), QSignTypes::TimestampM7m);
        QCOMPARE(page->isCommitPage(), commit);
        // Choosing another service must replace the typed "carla" with that service's stored user
        // name.
        page->serviceCombo()->setCurrentIndex(1);
        QCOMPARE(page->userField()->text(), QString("bruno"));
        QFile::remove(list);
    }

    // With changes disabled the installation's list is shown, read-only.
    void timestampPageFromTheDefaults()
    {
        // The test program's shared folder is its own folder, which has no defaults.
        const QString list = resourcesDirPath(true).filePath("default/tsaConf.ini");
        // A list that is already there is used as it stands, and is neither overwritten nor
        // removed afterwards.
        const bool made = !QFile::exists(list);
        if (made) {
            QDir().mkpath(QFileInfo(list).path());
            QSettings ts(list, QSettings::IniFormat);
            ts.setValue("tsservice000/tssname", "Installazione");
        }
        auto w = wizard({{"timestamp_disable_modify", "1"}});
        w->setStartId(QSignWizard::PageTimestamp);
        w->restart();
        auto *page = static_cast<QPageTimestamp *>(w->wizardPage(QSignWizard::PageTimestamp));
        // One group in the file is one service. It is counted before the cleanup below, since the
        // file may be gone after that.
        const int expected = int(QSettings(list, QSettings::IniFormat).childGroups().size());
        // Runs before the checks, so that a failing one cannot leave the made-up defaults behind
        // for the next run.
        if (made)
            QDir(QFileInfo(list).path()).removeRecursively();
        QCOMPARE(page->serviceCombo()->count(), expected);
        QVERIFY(expected > 0);
        QVERIFY(!page->userField()->isEnabled());
        QVERIFY(!page->passwordField()->isEnabled());
    }

    // No service: Next stays off, and a forced validation is refused with a message.
    void timestampPageWithoutServices()
    {
        // timestampPage removes its list only when it reaches its end, so a failure there could
        // leave services behind.
        QFile::remove(resources.filePath("profile/tsaConf.ini"));
        auto w = wizard();
        w->setStartId(QSignWizard::PageTimestamp);
        w->restart();
        auto *page = static_cast<QPageTimestamp *>(w->wizardPage(QSignWizard::PageTimestamp));
        QVERIFY(!page->isComplete());
        QSignalSpy sent(page, &QPageTimestamp::setTimestampPar);
        auto told = TestSupport::answerNextModal("OK");
        // Called directly, because the wizard would not get this far with Next disabled. The
        // refusal must also send no signal, which the last check confirms.
        QVERIFY(!page->validatePage());
        QVERIFY(*told);
        QCOMPARE(sent.count(), 0);
    }
};

// Supplies a main function with a QApplication, which the widgets need. The moc output is included
// below because the classes with Q_OBJECT are defined in a source file, not a header.
QTEST_MAIN(TestSignPages)
#include "tst_signpages.moc"
