/*
 * Drives the wizard's signature input page through its named widgets and checks what the page
 * proposes, refuses and sends on. A test that needs the page calls open, which builds a fresh
 * wizard, hands it a configuration and certificates as if they had just arrived, and sets page;
 * find then reaches the widgets, and results are read from the wizard's fields and signals. The
 * profile folder is emptied before each test, so stored settings have to be written before open.
 * Since validateCurrentPage can block in a message box, answerBoxes has to be armed before it.
 */
#include "testsupport.h"

#include "qpagesigninput.h"
#include "qsignwizard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

using Config = QHash<QString, QString>;
// The alias keeps the comma of QHash<QString, QString> out of macro arguments, here and in
// QFETCH(Config, config), where the preprocessor would take it as a separator.
Q_DECLARE_METATYPE(Config)

namespace {

// The texts of the message boxes that showed, each answered with the next button.
struct Boxes {
    // In the order the boxes appeared. The timer fills the list while the tested call is still
    // blocked in the box, so it is complete when that call returns.
    QStringList texts;
};

// Returns at once and works from a timer, because a modal box blocks its caller in an event loop
// of its own, where timers still fire. Call it before the code that shows the box. The buttons are
// used in order, one for each box.
std::shared_ptr<Boxes> answerBoxes(QList<QMessageBox::StandardButton> buttons)
{
    // The lambda captures by copy, so what must change between ticks, or be seen by the caller,
    // sits behind shared pointers. The caller's copy also keeps the texts alive after the timer is
    // gone.
    auto seen = std::make_shared<Boxes>();
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    auto left = std::make_shared<QList<QMessageBox::StandardButton>>(buttons);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [=]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->isVisible() && !left->isEmpty()) {
            // The text is taken before the click, as the box may be gone afterwards.
            seen->texts.append(box->text());
            // The answer is removed from the list before the click, so it cannot be used twice. A
            // box without that button gives null and is closed with done(0), which lets the test
            // go on to its comparisons instead of hanging.
            QAbstractButton *button = box->button(left->takeFirst());
            if (button)
                button->click();
            else
                box->done(0);
        }
        // The timer ends once the buttons are used up, or at tick 501 of 10 ms, a little over five
        // seconds, when fewer boxes came than expected. With an empty list it ends at the first
        // tick and answers nothing.
        if (left->isEmpty() || ++*ticks > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return seen;
}

// Records what the page asks the desktop to open.
class Opener : public QObject {
    Q_OBJECT
public:
    // In order of arrival with repeats kept, so a test can see that one document was opened twice.
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls the handler by its name through the meta-object, so this has to stay
    // a slot called open that takes one QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// The input page in a real wizard, reached as the start-up reaches it (configuration
// loaded, certificates received); requests are read from the wizard's own signals.
class TestSignInput : public QObject {
    Q_OBJECT

    QTemporaryDir resources; // RESOURCEDIR, with the profile below it
    QTemporaryDir files; // input documents
    std::unique_ptr<QSignWizard> w;
    // Belongs to the wizard in w. When open replaces that wizard, this pointer is set anew, but
    // widgets looked up earlier are gone and must be found again.
    QPageSignInput *page = nullptr;

    QString profileDir() const { return resources.filePath(QStringLiteral("profile")); }
    QString doc(const QString &name) const { return files.filePath(name); }

    // Creates the file, or cuts an existing one back to a single byte, and returns its full path.
    // doc only builds the path, which is enough where a test goes by file names alone.
    QString touch(const QString &name) const
    {
        QFile file(doc(name));
        // The byte is flushed and the file closed when the local QFile is destroyed on return.
        file.open(QIODevice::WriteOnly);
        file.write("x");
        return doc(name);
    }

    // A missing widget returns null. The warning is printed before the caller uses the pointer, so
    // the log names the widget even if the test ends there.
    template<typename T = QWidget> T *find(const char *name) const
    {
        T *widget = TestSupport::findByName<T>(page, QLatin1String(name));
        if (!widget)
            qWarning() << "no widget" << name;
        return widget;
    }

    // Builds an entry that the page accepts as it stands; tests then change single fields before
    // handing it to open. The pointer is a plain heap object with no parent.
    static QCertificate *certificate(const QString &name, bool legal = true,
                                     const QString &token = QStringLiteral("Token"))
    {
        auto *c = new QCertificate;
        c->name = name;
        // Both markers take the name, so "Mario" gives "pkcs11:slot_0/Mario?uri-Mario?". The part
        // between the question marks, "uri-Mario", is what tests expect to be stored as the
        // certificate's identifier.
        c->label = QStringLiteral("pkcs11:slot_0/%1?uri-%1?").arg(name);
        c->tokenLabel = token;
        c->data.isLegalValid = legal;
        c->data.serialNumber = QStringLiteral("SN-") + name;
        // Year, month, day and time without separators; the page shows this one as 31/12/2030 or
        // as 31 dicembre 2030.
        c->data.notAfter = QStringLiteral("20301231235959");
        // One blank entry keeps the chain from being empty.
        c->data.chain.append(QCertificateData());
        return c;
    }

    // The wizard on the input page. `mode` is the command line's mode.
    void open(const Config &config, const QStringList &inputs, int mode = 0,
              QList<QCertificate *> certificates = {},
              const std::function<void(QSignWizard &)> &before = {})
    {
        // The new wizard is built before the assignment deletes the old one, so the two exist side
        // by side for a moment when a test calls open again.
        w = std::make_unique<QSignWizard>();
        w->inputFiles = inputs;
        w->signRequest.mode = mode;
        // Runs with inputs and mode set but before the page is entered, so it can preset fields
        // that the page reads on entry or connect to signals emitted during it.
        if (before)
            before(*w);
        // An empty list means the default certificate, not none. A test for the empty case has to
        // clear the wizard's list after open and call initializePage again.
        if (certificates.isEmpty())
            certificates = {certificate(QStringLiteral("Mario Rossi"))};
        // The check is off unless the test's own configuration sets the key, since inserting an
        // existing key replaces its value.
        Config all{{"sign_check_cert_validity", "0"}};
        for (auto it = config.begin(); it != config.end(); ++it)
            all.insert(it.key(), it.value());
        w->show();
        w->restart();
        // The start-up order matters: the configuration goes in before the certificates, whose
        // arrival brings the wizard to the input page.
        w->onApplicationLoaded(new Config(all), 0);
        w->onCertificatesReceive(0, certificates);
        page = static_cast<QPageSignInput *>(w->page(QSignWizard::PageSignInput));
        // A failed comparison marks the test as failed but returns from open only, so the calling
        // test function still runs on.
        QCOMPARE(w->currentId(), int(QSignWizard::PageSignInput));
    }

    // Selects by the stored value, since positions shift with the types offered: XML has value 2
    // but sits at index 1 when PAdES is missing. A value that is not offered gives -1 and clears
    // the selection.
    void chooseType(int format)
    {
        auto *types = find<QComboBox>("comboBox_signType");
        types->setCurrentIndex(types->findData(format));
    }
    void chooseTimestamp(int form)
    {
        // Clicked only when not yet ticked, because a click on a ticked box would take the time
        // stamp away. A click also emits clicked, which setChecked does not.
        if (!find<QCheckBox>("requestTimestampBox")->isChecked())
            find<QCheckBox>("requestTimestampBox")->click();
        auto *forms = find<QComboBox>("timestampTypeBox");
        forms->setCurrentIndex(forms->findData(form));
    }
    void typeOutput(const QString &text)
    {
        auto *edit = find<QLineEdit>("saveAsEdit");
        edit->clear();
        // Simulated keys make the line edit emit textEdited, which setText does not, so the page
        // can take the name for the user's own instead of its proposal.
        QTest::keyClicks(edit, text);
    }
    QStringList items(const char *combo) const
    {
        QStringList texts;
        auto *box = find<QComboBox>(combo);
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // The returned object is a temporary, built in place since QSettings cannot be copied. In a
    // statement such as profile().setValue(...) it is destroyed at the end, which writes the value
    // to the file.
    QSettings profile() const
    {
        return QSettings(QDir(profileDir()).filePath("default.conf"), QSettings::IniFormat);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(resources.isValid() && files.isValid());
        qputenv("RESOURCEDIR", resources.path().toLocal8Bit());
    }

    // QTest runs this before each row of a table too, so no profile setting passes from row to
    // row. The documents' folder is not emptied: files made by earlier tests stay, and a test that
    // needs one absent has to remove it.
    void init()
    {
        QDir(profileDir()).removeRecursively();
        QDir().mkpath(profileDir());
    }

    // Runs after failures too, so the wizard, with the settings it holds open, is gone before the
    // next init deletes the profile.
    void cleanup()
    {
        w.reset();
        page = nullptr;
    }

    // The proposed output of one file, and of several.
    void outputName_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("timestamp"); // -1 none
        QTest::addColumn<QString>("options"); // "detached", "add"
        QTest::addColumn<QString>("typed"); // the user's name, F for the documents' folder
        QTest::addColumn<QVariantMap>("wizard"); // rootDir, outputDir, profile path
        QTest::addColumn<QString>("expected");

        const QStringList pdf{"F/report.pdf"};
        // The values are streamed in the order of the addColumn calls above; the two lists have to
        // change together.
        const auto row = [](const char *name, const QStringList &inputs, int mode, int format,
                            int ts, const char *options, const char *typed,
                            const QVariantMap &wizard, const char *expected) {
            QTest::newRow(name) << inputs << mode << format << ts << QString(options)
                                << QString(typed) << wizard << QString(expected);
        };
        row("CAdES", pdf, 0, 0, -1, "", "", {}, "F/report.pdf.p7m");
        row("detached", pdf, 0, 0, -1, "detached", "", {}, "F/report.pdf.p7s");
        // A detached signature keeps .p7s although a TSD time stamp is chosen; without the
        // detached option the same form adds .tsd.
        row("detached with a time stamp", pdf, 0, 0, 2, "detached", "", {}, "F/report.pdf.p7s");
        // M7M takes the place of the .p7m ending, while the TSD and TSR rows below append theirs
        // to it: report.pdf.m7m, but report.pdf.p7m.tsd.
        row("time stamp m7m", pdf, 0, 0, 1, "", "", {}, "F/report.pdf.m7m");
        row("time stamp tsd", pdf, 0, 0, 2, "", "", {}, "F/report.pdf.p7m.tsd");
        row("time stamp tsr", pdf, 0, 0, 0, "", "", {}, "F/report.pdf.p7m.tsr");
        row("time stamp inside", pdf, 0, 0, 3, "", "", {}, "F/report.pdf.p7m");
        // PAdES keeps the document type, so "-signed" goes in front of the suffix instead of a
        // second ending after it.
        row("PAdES", pdf, 0, 1, -1, "", "", {}, "F/report-signed.pdf");
        row("PAdES with a time stamp", pdf, 0, 1, 2, "", "", {}, "F/report-signed.pdf");
        row("XAdES", {"F/data.xml"}, 0, 2, -1, "", "", {}, "F/data-signed.xml");
        row("XAdES, suffix in capitals", {"F/DATA.XML"}, 0, 2, -1, "", "", {}, "F/DATA-signed.xml");
        // A file that is not XML keeps its full name and gains .xml, while the two XML rows above
        // get "-signed" in front of the suffix.
        row("XAdES of a text", {"F/note.txt"}, 0, 2, -1, "", "", {}, "F/note.txt.xml");
        // Adding to an existing envelope proposes the input's own name, with no second .p7m. The
        // next row gets the same result from the tick box instead of mode 1.
        row("added signature", {"F/report.pdf.p7m"}, 1, 0, -1, "", "", {}, "F/report.pdf.p7m");
        row("add box ticked", {"F/report.pdf.p7m"}, 0, 0, -1, "add", "", {}, "F/report.pdf.p7m");
        row("typed, time stamp m7m", pdf, 0, 0, 1, "", "/out/signed.p7m", {}, "/out/signed.m7m");
        row("typed, time stamp tsr", pdf, 0, 0, 0, "", "/out/signed.p7m", {},
            "/out/signed.p7m.tsr");
        // Without a time stamp the .tsr ending would be wrong, so it is taken off and the .p7m
        // under it stays.
        row("typed tsr name, no time stamp", pdf, 0, 0, -1, "", "/out/signed.p7m.tsr", {},
            "/out/signed.p7m");
        // An ending that does not fit the signature type is treated as part of the name: it stays,
        // and the fitting one is added, .p7m here and .pdf in the PAdES row.
        row("typed text name, CAdES", pdf, 0, 0, -1, "", "/out/notes.txt", {},
            "/out/notes.txt.p7m");
        row("typed text name, PAdES", pdf, 0, 1, -1, "", "/out/notes.txt", {},
            "/out/notes.txt.pdf");
        row("typed double PDF name, PAdES", pdf, 0, 1, -1, "", "/out/x.pdf.pdf", {}, "/out/x.pdf");
        // outputName creates both F/sub.p7m and F/sub as folders. The typed name loses its .p7m,
        // F/sub turns out to be a folder, and the proposed file name is placed inside it.
        row("typed folder, CAdES", pdf, 0, 0, -1, "", "F/sub.p7m", {}, "F/sub/report.pdf.p7m");
        const QStringList two{"F/a.txt", "F/b.txt"};
        // With several inputs the field holds a folder, by default the one the documents are in.
        row("several files", two, 0, 0, -1, "", "", {}, "F");
        row("several files, profile folder", two, 0, 0, -1, "", "",
            {{"defaultoutputpath", "/archive"}}, "/archive");
        // With a root of /data/in the proposal is its neighbour, /data/out.
        row("several files under a root", two, 0, 0, -1, "", "", {{"rootDir", "/data/in"}},
            "/data/out");
        // Both sources are set here to show their order: the folder given on the command line wins
        // over the one stored in the profile.
        row("output folder of the command line", two, 0, 0, -1, "", "",
            {{"outputDir", "/given"}, {"defaultoutputpath", "/archive"}}, "/given");
    }

    void outputName()
    {
        QFETCH(QStringList, inputs);
        QFETCH(int, mode);
        QFETCH(int, format);
        QFETCH(int, timestamp);
        QFETCH(QString, options);
        QFETCH(QString, typed);
        QFETCH(QVariantMap, wizard);
        QFETCH(QString, expected);
        const QString folder = files.path();
        // QFETCH made a local copy, so changing the paths in place leaves the table untouched.
        for (QString &input : inputs)
            input.replace("F/", folder + "/");
        QDir().mkpath(folder + "/sub.p7m");
        QDir().mkpath(folder + "/sub");
        // The temporary QSettings is flushed at the end of this statement, before open creates the
        // wizard that reads the profile.
        if (wizard.contains("defaultoutputpath"))
            profile().setValue("sign/defaultoutputpath", wizard.value("defaultoutputpath"));
        // The default configuration offers just two of the four forms, as timestampForms shows, so
        // the rows that choose M7M or TSR need the full list.
        open({{"sign_timestamp_enabledformats", "m7m,tsd,p7m,tsr"}}, inputs, mode, {},
             [&](QSignWizard &wz) {
                 wz.rootDir = wizard.value("rootDir").toString();
                 wz.outputDir = wizard.value("outputDir").toString();
             });
        // Typed before the type and the time stamp are chosen, so that those choices have to
        // rework a user's name, as they would in use.
        if (!typed.isEmpty())
            typeOutput(QString(typed).replace("F/", folder + "/"));
        chooseType(format);
        if (options == "detached")
            find<QCheckBox>("checkBox_cadesDetached")->setChecked(true);
        if (options == "add")
            find<QCheckBox>("checkBox_p7mAddSignature")->click();
        if (timestamp >= 0)
            chooseTimestamp(timestamp);
        page->updateOutputFilename();
        // Anchored at the start, as "F" may stand alone for the folder. Expected paths such as
        // /out/signed.m7m pass through unchanged.
        const QString result = QString(expected).replace(QRegularExpression("^F"), folder);
        QCOMPARE(find<QLineEdit>("saveAsEdit")->text(), result);
        // Despite its name the wizard's field holds the whole file path for a single input, and a
        // folder for several.
        QCOMPARE(w->outputDir, result);
    }

    // Unticking the time stamp of a typed name goes back to the plain envelope.
    void typedNameFollowsTheTimestamp()
    {
        open({{"sign_timestamp_enabledformats", "m7m,tsd,p7m,tsr"}}, {touch("report.pdf")});
        chooseType(0);
        typeOutput("/out/signed.p7m");
        chooseTimestamp(1);
        QCOMPARE(w->outputDir, QString("/out/signed.m7m"));
        // M7M had replaced the .p7m, so going from it to TSR has to restore that ending before
        // adding .tsr: signed.m7m becomes signed.p7m.tsr.
        find<QComboBox>("timestampTypeBox")
            ->setCurrentIndex(find<QComboBox>("timestampTypeBox")->findData(0));
        QCOMPARE(w->outputDir, QString("/out/signed.p7m.tsr"));
        find<QCheckBox>("requestTimestampBox")->click();
        QCOMPARE(w->outputDir, QString("/out/signed.p7m"));
    }

    // Which signature types are offered, and which is chosen.
    void signatureTypes_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<int>("mode");
        QTest::addColumn<Config>("config");
        // The stored default type; -1 writes none.
        QTest::addColumn<int>("preferred");
        QTest::addColumn<QStringList>("offered");
        // Compared with the entry's stored value, not its position in the list.
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("first");

        const QString cades = "Busta crittografica P7M (CAdES-Bes)";
        const QString pades = "Aggiungi la firma al PDF";
        const QString xml = "Documento XML";
        // The PDF is moved to the front and, with no stored preference, PAdES is chosen although
        // the other file is a plain text.
        QTest::newRow("a PDF among others comes first")
            << QStringList{"a.txt", "b.pdf"} << 0 << Config{} << -1
            << QStringList{cades, pades, xml} << 1 << "b.pdf";
        // A stored preference changes the choice, but not the order: the PDF still comes first.
        QTest::newRow("preferred CAdES") << QStringList{"a.txt", "b.pdf"} << 0 << Config{} << 0
                                         << QStringList{cades, pades, xml} << 0 << "b.pdf";
        QTest::newRow("PAdES choice")
            << QStringList{"b.pdf"} << 0 << Config{{"sign_pades_choice", "1"}} << -1
            << QStringList{cades, pades + " (Basic)", pades + " (BES)", xml} << 1 << "b.pdf";
        // The ending .XSIG counts as XML too, whatever its case, so XML is chosen. It is value 2
        // at index 1.
        QTest::newRow("only XML") << QStringList{"a.xml", "b.XSIG"} << 0 << Config{} << -1
                                  << QStringList{cades, xml} << 2 << "a.xml";
        QTest::newRow("added signature to XML")
            << QStringList{"a.xml"} << 1 << Config{} << -1 << QStringList{xml} << 2 << "a.xml";
        // The stored preference 2 cannot apply, because an envelope that gets another signature
        // offers CAdES alone.
        QTest::newRow("added signature to P7M") << QStringList{"a.pdf.p7m"} << 1 << Config{} << 2
                                                << QStringList{cades} << 0 << "a.pdf.p7m";
        QTest::newRow("forced type not offered")
            << QStringList{"a.txt"} << 0 << Config{{"sign_force_default_type", "1"}} << -1
            << QStringList{cades, xml} << 0 << "a.txt";
        // The stored preference is PAdES and a PDF is present, but the choice follows the files
        // here, and b.txt keeps them from being all PDF, so CAdES is chosen.
        QTest::newRow("by the files, not all PDF")
            << QStringList{"a.pdf", "b.txt"} << 0
            << Config{{"sign_signature_type_file_dependent", "1"}} << 1
            << QStringList{cades, pades, xml} << 0 << "a.pdf";
        // The file is XML and XAdES is preferred, yet with XAdES switched off CAdES is left as the
        // one type on offer.
        QTest::newRow("no XAdES, no PDF: CAdES")
            << QStringList{"a.xml"} << 0 << Config{{"sign_xades_enable", "0"}} << 2
            << QStringList{cades} << 0 << "a.xml";
        QTest::newRow("SHA-1 is plain P7M")
            << QStringList{"a.txt"} << 0 << Config{{"sign_algorithm", "1"}} << -1
            << QStringList{"Busta crittografica P7M", xml} << 0 << "a.txt";
    }

    void signatureTypes()
    {
        QFETCH(QStringList, inputs);
        QFETCH(int, mode);
        QFETCH(Config, config);
        QFETCH(int, preferred);
        QFETCH(QStringList, offered);
        QFETCH(int, chosen);
        QFETCH(QString, first);
        if (preferred >= 0)
            profile().setValue("sign/defaulttype", preferred);
        // The files need not exist: only their names decide what the page offers.
        QStringList paths;
        for (const QString &input : inputs)
            paths << doc(input);
        open(config, paths, mode);
        QCOMPARE(items("comboBox_signType"), offered);
        QCOMPARE(find<QComboBox>("comboBox_signType")->currentData().toInt(), chosen);
        QCOMPARE(int(w->signRequest.format), chosen);
        // The page reorders the wizard's own list, so later steps see the same first document.
        QCOMPARE(QFileInfo(w->inputFiles.first()).fileName(), first);
        // These options make no sense when a signature is added to an existing envelope. The check
        // relies on open having shown the wizard, since isVisible is false for any widget of a
        // hidden window.
        const bool p7mAdd = mode == 1 && first.endsWith("p7m");
        if (p7mAdd)
            for (const char *hidden :
                 {"checkBox_destroyOriginal", "checkBox_cadesDetached", "checkBox_p7mAddSignature"})
                QVERIFY2(!find(hidden)->isVisible(), hidden);
    }

    void timestampForms_data()
    {
        QTest::addColumn<Config>("config");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("offered");
        // A position in the list, unlike the chosen column of signatureTypes.
        QTest::addColumn<int>("selected");

        const QString m7m = "Formato .M7M (con firma in allegato)";
        const QString tsd = "Formato .TSD (con firma in allegato)";
        const QString p7m = "Formato .P7M (con documento firmato e marcato temporalmente)";
        const QString tsr = "Formato .TSR (senza documento in allegato)";
        QTest::newRow("by date") << Config{} << 0 << QStringList{tsd, p7m} << 0;
        // The configuration picks which forms appear but not their order: "tsr,m7m" is still
        // listed as M7M, then TSR.
        QTest::newRow("as configured, in the fixed order")
            << Config{{"sign_timestamp_enabledformats", "tsr,m7m"}} << 0 << QStringList{m7m, tsr}
            << 0;
        // With this algorithm setting the form that embeds the time stamp in the P7M is left out.
        QTest::newRow("by signature, SHA-1")
            << Config{{"sign_timestamp_enabledformats", "SIGN"}, {"sign_algorithm", "1"}} << 0
            << QStringList{m7m, tsd, tsr} << 0;
        QTest::newRow("default position")
            << Config{{"sign_timestamp_default_type", "1"}} << 0 << QStringList{tsd, p7m} << 1;
        // Position 2 lies past the two entries, so the first is selected instead; position 1 in
        // the row above is still valid.
        QTest::newRow("default position past the end")
            << Config{{"sign_timestamp_default_type", "2"}} << 0 << QStringList{tsd, p7m} << 0;
        QTest::newRow("added signature, some disabled")
            << Config{{"sign_addcs_timesatmp_disabled", "tsd"}} << 1 << QStringList{p7m} << 0;
        // With both forms disabled the list would be empty, so TSD is offered all the same.
        QTest::newRow("added signature, all disabled")
            << Config{{"sign_addcs_timesatmp_disabled", "p7m,tsd"}} << 1 << QStringList{tsd} << 0;
    }

    void timestampForms()
    {
        QFETCH(Config, config);
        QFETCH(int, mode);
        QFETCH(QStringList, offered);
        QFETCH(int, selected);
        open(config, {doc("a.txt")}, mode);
        QCOMPARE(items("timestampTypeBox"), offered);
        QCOMPARE(find<QComboBox>("timestampTypeBox")->currentIndex(), selected);
    }

    void certificateEntries()
    {
        // Each certificate has its own token label, as the page derives the text in front of the
        // name from it. They are handed over in a different order than they are created here.
        auto *tollvane = certificate("Remoto", false, "RemoteTollvane slot");
        auto *legal = certificate("Legale", true, "Pellano Slot 0");
        auto *plain = certificate("Semplice", false, "QTB sw slot");
        open({{"sign_show_certificate_ckalabel", "1"}}, {doc("a.txt")}, 0,
             {legal, plain, tollvane});
        auto *combo = find<QComboBox>("certCombo");
        QCOMPARE(items("certCombo"), (QStringList{"Firma Qualificata Remota - Legale - 31/12/2030",
                                                  "CA di Servizio - Semplice - 31/12/2030",
                                                  "Smartcard - Remoto - 31/12/2030"}));
        QCOMPARE(combo->itemData(0, Qt::ToolTipRole).toString(),
                 QString("Certificato a validità legale"));
        QCOMPARE(combo->itemData(1, Qt::ToolTipRole).toString(),
                 QString("Certificato senza validità legale"));
        // Built with legal set to false, like the second one, yet the tooltip has to call it
        // legally valid: for this token label the page does not go by the flag alone.
        QCOMPARE(combo->itemData(2, Qt::ToolTipRole).toString(),
                 QString("Certificato a validità legale"));
        // The service is not enabled in this configuration, so its button stays hidden even though
        // such a certificate is listed.
        QVERIFY(!find("pushConfigureRemoteSignatureButton")->isVisible());
    }

    // Two entries of the same text are told apart by expiry and issuer in their
    // tooltips; an entry of its own keeps the plain tooltip.
    void alikeCertificateEntries()
    {
        auto *first = certificate("Rossi Mario");
        // The first certificate has just issuerO and the second just issuer, so both fields have
        // to serve as a source of the issuer's name.
        first->data.issuerO = QStringLiteral("Prima CA");
        auto *second = certificate("Rossi Mario");
        // A different expiry from the default, so the tooltips differ in both parts:
        // 20251228120000 reads "28 dicembre 2025".
        second->data.notAfter = QStringLiteral("20251228120000");
        second->data.issuer = QStringLiteral("Seconda CA");
        open({}, {doc("a.txt")}, 0, {first, second, certificate("Bianchi Anna")});
        auto *combo = find<QComboBox>("certCombo");
        QCOMPARE(items("certCombo"), (QStringList{"Rossi Mario", "Rossi Mario", "Bianchi Anna"}));
        QCOMPARE(
            combo->itemData(0, Qt::ToolTipRole).toString(),
            QString(
                "Certificato a validità legale\nScade il 31 dicembre 2030, emesso da Prima CA"));
        QCOMPARE(
            combo->itemData(1, Qt::ToolTipRole).toString(),
            QString(
                "Certificato a validità legale\nScade il 28 dicembre 2025, emesso da Seconda CA"));
        QCOMPARE(combo->itemData(2, Qt::ToolTipRole).toString(),
                 QString("Certificato a validità legale"));
    }

    // The time-stamp box keeps its width: its tooltip and its list show whole entries.
    void timestampEntriesReadWhole()
    {
        open({{"sign_timestamp_enabledformats", "m7m,p7m"}}, {doc("a.txt")});
        auto *box = find<QComboBox>("timestampTypeBox");
        const int p7m = box->findData(int(QSignTypes::TimestampEmbedded));
        QVERIFY(p7m >= 0);
        box->setCurrentIndex(p7m);
        QCOMPARE(box->toolTip(), box->itemText(p7m));
        // The size hint of column 0 is the width the widest entry needs; the popup list may be
        // wider than the box, never narrower than that.
        QVERIFY(box->view()->minimumWidth() >= box->view()->sizeHintForColumn(0));
    }

    // When Next is enabled, by the PIN and the remote service.
    void completeness()
    {
        open({}, {doc("a.txt")});
        QVERIFY(!page->isComplete());
        QTest::keyClicks(find<QLineEdit>("pinEdit"), "1234");
        QVERIFY(page->isComplete());
        page->setPin("99");
        QCOMPARE(find<QLineEdit>("pinEdit")->text(), QString("99"));

        // When the PIN has a page of its own, the field is hidden here and its emptiness must not
        // hold up Next.
        open({{"sign_pin_page", "1"}}, {doc("a.txt")});
        QVERIFY(!find("pinEdit")->isVisible());
        QVERIFY(page->isComplete());

        auto *remote = certificate("Remoto", true, "RemoteTollvane");
        // This certificate asks for no PIN, so the page has to be complete with the field empty.
        remote->pinRequired = false;
        open({{"enable_remote_signature_tollvane", "1"}}, {doc("a.txt")}, 0, {remote});
        // Text left from an earlier certificate must not be sent along: the field is expected to
        // be emptied and disabled.
        find<QLineEdit>("pinEdit")->setText("stale");
        QVERIFY(page->isComplete());
        QVERIFY(!find("pinEdit")->isEnabled());
        QVERIFY(find<QLineEdit>("pinEdit")->text().isEmpty());
        QVERIFY(find("pushConfigureRemoteSignatureButton")->isVisible());

        // A revocation check holds the page until its answer.
        open({{"sign_check_certificate_crl_revocation", "1"}}, {doc("a.txt")});
        QVERIFY(w->crlCheckPending);
        QVERIFY(find<QLabel>("waitingLabel")->text().contains("Verifica dello stato di revoca"));
        // A PIN alone would complete the page, so what still holds it is the pending check, until
        // the direct slot call below stands in for the answer.
        QTest::keyClicks(find<QLineEdit>("pinEdit"), "1234");
        QVERIFY(!page->isComplete());
        w->onCertificateValidityChecked();
        QVERIFY(page->isComplete());
    }

    // The certificate used last is chosen again, and the check that holds the page is the
    // one of the certificate shown.
    void lastUsedCertificateChecked()
    {
        // Matches the middle part of the label that certificate builds for "Bianca".
        profile().setValue("certificate/uri", "uri-Bianca");
        QList<QCertificate *> seen;
        std::unique_ptr<QMetaObject::Connection> watch;
        // Connected through the hook of open, because the first check is requested while the page
        // is being entered; a connection made afterwards would miss it.
        const auto spy = [&](QSignWizard &wizard) {
            watch = std::make_unique<QMetaObject::Connection>(
                QObject::connect(&wizard, &QSignWizard::checkCertificateValidity,
                                 [&seen](QCertificate *c, int, int, int, int) { seen.append(c); }));
        };
        open({{"sign_check_certificate_crl_revocation", "2"}}, {doc("a.txt")}, 0,
             {certificate("Anna"), certificate("Bianca"), certificate("Carla")}, spy);
        auto *combo = find<QComboBox>("certCombo");
        QCOMPARE(combo->currentIndex(), 1);
        // Exactly one request: filling the list must not first ask about Anna, the first entry,
        // and then about Bianca.
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first()->name, QString("Bianca"));

        // The user moves on before the answer: only the last answer ends the wait.
        combo->setCurrentIndex(2);
        QCOMPARE(seen.last()->name, QString("Carla"));
        QTest::keyClicks(find<QLineEdit>("pinEdit"), "1234");
        // Two checks are now open, for Bianca and Carla. This first answer leaves one outstanding,
        // so the page has to stay incomplete although the PIN is there.
        w->onCertificateValidityChecked();
        QVERIFY(!page->isComplete());
        w->onCertificateValidityChecked();
        QVERIFY(page->isComplete());
        QVERIFY(w->validateCurrentPage());
        // Writes out what the wizard stored before the file is read through a QSettings of the
        // test's own.
        w->profileSettings->sync();
        QCOMPARE(profile().value("certificate/uri").toString(), QString("uri-Carla"));

        // The next start offers the one just used; an identifier no certificate has, the
        // first entry.
        open({}, {doc("a.txt")}, 0, {certificate("Anna"), certificate("Carla")});
        // Carla is now at index 1 and was third before, so the match goes by identifier and not by
        // a remembered position.
        QCOMPARE(find<QComboBox>("certCombo")->currentIndex(), 1);
        profile().setValue("certificate/uri", "uri-Nessuno");
        open({}, {doc("a.txt")}, 0, {certificate("Anna"), certificate("Bianca")});
        QCOMPARE(find<QComboBox>("certCombo")->currentIndex(), 0);
    }

    // Going back and forward again rebuilds every list and empties the PIN.
    void reentry()
    {
        open({}, {doc("a.txt")});
        QTest::keyClicks(find<QLineEdit>("pinEdit"), "1234");
        QVERIFY(w->validateCurrentPage());
        QVERIFY(find<QLineEdit>("pinEdit")->text().isEmpty());
        // Called directly to stand for coming back to the page. Lists that were added to instead
        // of rebuilt would now count 2, 4 and 4 entries, not 1, 2 and 2.
        page->initializePage();
        QCOMPARE(find<QComboBox>("certCombo")->count(), 1);
        QCOMPARE(find<QComboBox>("comboBox_signType")->count(), 2);
        QCOMPARE(find<QComboBox>("timestampTypeBox")->count(), 2);
        QVERIFY(find<QLineEdit>("pinEdit")->text().isEmpty());
    }

    void optionRules()
    {
        const Config ltv{{"sign_enable_cades_ltv", "1"},
                         {"sign_enable_pades_ltv", "1"},
                         {"sign_enable_xades_xl", "1"},
                         {"sign_enable_asics_cades", "1"}};
        open(ltv, {doc("report.pdf")});
        chooseType(0);
        auto *cadesLtv = find<QGroupBox>("groupBox_CadesLTV");
        auto *stamp = find<QCheckBox>("requestTimestampBox");
        auto *forms = find<QComboBox>("timestampTypeBox");
        // The configuration allows the option, but the data can only be embedded together with a
        // time stamp, and none is requested yet.
        QVERIFY(!cadesLtv->isEnabled());
        QCOMPARE(find<QLabel>("label_cadesLTV")->text(),
                 QString("Per incorporare le informazioni di verifica è necessario richiedere "
                         "una marca temporale"));
        stamp->click();
        QVERIFY(cadesLtv->isEnabled());
        // Ticking the group selects the embedded form and locks both time-stamp controls, so the
        // user cannot withdraw what the data depends on.
        cadesLtv->setChecked(true);
        QCOMPARE(forms->currentData().toInt(), int(QSignTypes::TimestampEmbedded));
        QVERIFY(!stamp->isEnabled() && !forms->isEnabled());
        QCOMPARE(w->signRequest.cadesLevel, 1);
        // Another type unchecks the CAdES data and gives the time stamp back.
        chooseType(1);
        QVERIFY(!cadesLtv->isChecked());
        QVERIFY(stamp->isEnabled());
        // The level in the request has to fall back with the box; otherwise a later signature
        // would still carry it.
        QCOMPARE(w->signRequest.cadesLevel, 0);
        QVERIFY(find("groupBox_padesLTV")->isEnabled());

        // M7M: never Base64.
        chooseType(0);
        // The live configuration is changed, not the page, so initializePage has to run again
        // before the list of forms follows it.
        w->configuration->insert("sign_timestamp_enabledformats", "m7m");
        page->initializePage();
        auto *base64 = find<QCheckBox>("requestBase64");
        // Ticked before the time stamp is requested, so that choosing M7M has something to undo.
        base64->setChecked(true);
        stamp->click();
        QVERIFY(stamp->isChecked());
        QVERIFY(!base64->isChecked() && !base64->isEnabled());
        // Taking the time stamp away unlocks Base64 but does not bring the earlier tick back.
        stamp->click();
        QVERIFY(base64->isEnabled() && !base64->isChecked());

        // ASiC only for a detached signature; its mark stays.
        auto *detached = find<QCheckBox>("checkBox_cadesDetached");
        auto *asics = find<QCheckBox>("checkBox_makeCadesAsicS");
        detached->setChecked(true);
        QVERIFY(asics->isEnabled());
        asics->setChecked(true);
        // The option keeps its tick while disabled, so ticking detached again restores it without
        // another choice.
        detached->setChecked(false);
        QVERIFY(!asics->isEnabled() && asics->isChecked());
        QCOMPARE(w->signRequest.detached, 0);
    }

    void chainNotRebuildable()
    {
        auto *broken = certificate("Rotto");
        // A blocking code on the certificate stands for a chain that cannot be rebuilt.
        broken->data.blockingCodes = {7};
        open({{"sign_enable_cades_ltv", "1"},
              {"sign_enable_pades_ltv", "1"},
              {"sign_enable_xades_xl", "1"},
              {"sign_timestamp_enabledformats", "tsd"}},
             {doc("a.pdf")}, 0, {broken});
        // The time stamp is requested first, so its absence cannot be the reason why the three
        // groups stay disabled.
        find<QCheckBox>("requestTimestampBox")->click();
        for (const char *group : {"groupBox_CadesLTV", "groupBox_padesLTV", "groupBox_xadesLTV"})
            QVERIFY2(!find(group)->isEnabled(), group);
        // The text has to give the chain as the reason, not the missing time stamp that
        // optionRules expects.
        QCOMPARE(find<QLabel>("label_padesLTV")->text(),
                 QString("La funzionalità PAdES LTV/LTA è stata disabilitata in quanto non è "
                         "possibile ricostruire la catena di certificati"));
        QVERIFY(find<QLabel>("label_cadesLTV")->text().startsWith("La funzionalità CAdES LT/LTA"));
        QVERIFY(find<QLabel>("label_xadesXL")->text().startsWith("La funzionalità XAdES LT/LTA"));
    }

    void padesModes()
    {
        open({{"sign_padesenableinvisible", "0"}}, {doc("a.pdf")});
        chooseType(1);
        auto *advanced = find<QRadioButton>("typePadesPrintSelect");
        auto *defaults = find<QRadioButton>("typePadesPrintDefault");
        auto *edit = find<QCheckBox>("defaultConfigurationBox");
        QVERIFY(!find("typePadesNormal")->isVisible());
        QVERIFY(defaults->isChecked());
        // In the advanced mode the box for editing the defaults has no use and is disabled; going
        // back to the defaults enables it again.
        advanced->click();
        QVERIFY(!edit->isEnabled());
        defaults->click();
        QVERIFY(edit->isEnabled());

        // Several files: no advanced mode.
        open({{"sign_padesenableinvisible", "1"}}, {doc("a.pdf"), doc("b.pdf")});
        chooseType(1);
        QVERIFY(!find("typePadesPrintSelect")->isVisible());
        QVERIFY(find<QRadioButton>("typePadesPrintDefault")->isChecked());
        // The invisible mode is allowed by this configuration, yet being allowed does not make it
        // the selected one.
        QVERIFY(!find<QRadioButton>("typePadesNormal")->isChecked());
    }

    // The checks of Next and their messages.
    void refusals_data()
    {
        QTest::addColumn<QString>("output"); // typed; "" keeps the proposal
        QTest::addColumn<QVariantMap>("setup");
        // One button for each message expected, in the same order; an empty list means that no box
        // may appear.
        QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("accepted");

        using B = QList<QMessageBox::StandardButton>;
        const QString same = "Non è possibile salvare il file con lo stesso nome del file "
                             "d'ingresso.\nSelezionare un nuovo nome file per continuare.";
        const QString folder = "La cartella di destinazione non esiste.Vuoi crearla?";
        const QString exists = "Il file esiste già. Vuoi sovrascriverlo?";
        // The "./" makes the text differ from the input's path although it is the same file, so
        // comparing the strings would not be enough.
        QTest::newRow("same file by another path")
            << "F/./doc.txt" << QVariantMap{} << B{QMessageBox::Ok} << QStringList{same} << false;
        // With No the page stays and the folder must not be created; the next row creates it with
        // Yes and goes on.
        QTest::newRow("missing folder refused")
            << "F/new/doc.p7m" << QVariantMap{} << B{QMessageBox::No} << QStringList{folder}
            << false;
        QTest::newRow("missing folder created")
            << "F/new/doc.p7m" << QVariantMap{} << B{QMessageBox::Yes} << QStringList{folder}
            << true;
        QTest::newRow("proposed name exists, kept")
            << "" << QVariantMap{{"existing", true}} << B{QMessageBox::No} << QStringList{exists}
            << false;
        QTest::newRow("proposed name exists, overwritten")
            << "" << QVariantMap{{"existing", true}} << B{QMessageBox::Yes} << QStringList{exists}
            << true;
        // The same existing file as in the two rows above, but typed by hand. A name the user
        // typed is not questioned; one the page proposed is.
        QTest::newRow("typed name exists: no question")
            << "F/doc.txt.p7m" << QVariantMap{{"existing", true}} << B{} << QStringList{} << true;
        // With secure save the result goes to a private folder first, so the existing file beside
        // the input raises no question.
        QTest::newRow("secure save: no question")
            << "" << QVariantMap{{"existing", true}, {"secure", true}} << B{} << QStringList{}
            << true;
        QTest::newRow("defective key")
            << "" << QVariantMap{{"defective", true}} << B{QMessageBox::Ok}
            << QStringList{"Si è verificato un errore relativo al certificato di firma.\nSi "
                           "prega di contattare il customer care Brevisca (tel. 800 123)"}
            << false;
    }

    void refusals()
    {
        QFETCH(QString, output);
        QFETCH(QVariantMap, setup);
        QFETCH(QList<QMessageBox::StandardButton>, answers);
        QFETCH(QStringList, messages);
        QFETCH(bool, accepted);
        // Rows share the documents' folder, so what an earlier one created has to go first, or the
        // missing folder and the free file name would not be as the row assumes.
        QDir(files.filePath("new")).removeRecursively();
        QFile::remove(doc("doc.txt.p7m"));
        const QString input = touch("doc.txt");
        if (setup.value("existing").toBool())
            touch("doc.txt.p7m");
        auto *chosen = certificate("Mario");
        Config config{{"sign_secure_save", "1"}};
        // The key length and these settings together lead to the message with the telephone
        // number; the length is changed for this row alone.
        if (setup.value("defective").toBool()) {
            chosen->data.keyLength = 2047;
            config.insert("sign_show_certificate_ckalabel", "1");
            config.insert("sign_warning_page", "0");
            config.insert("sign_customer_care_phone", "800 123");
        }
        open(config, {input}, 0, {chosen});
        // replace works on output itself, which from here on holds the full path. The later search
        // for "/new/" matches either form.
        if (!output.isEmpty())
            typeOutput(output.replace("F/", files.path() + "/"));
        if (setup.value("secure").toBool())
            find<QCheckBox>("checkBox_secureSave")->click();
        QTest::keyClicks(find<QLineEdit>("pinEdit"), "1234");
        // The spy and the box timer both have to be in place before validateCurrentPage, which
        // emits the request and may block in a box.
        QSignalSpy sent(w.get(), &QSignWizard::setSignPar);
        const auto boxes = answerBoxes(answers);
        QCOMPARE(w->validateCurrentPage(), accepted);
        QCOMPARE(boxes->texts, messages);
        // A refused Next must not have sent anything to the bridge.
        QCOMPARE(sent.size(), accepted ? 1 : 0);
        if (output.contains("/new/"))
            QCOMPARE(QFileInfo(files.filePath("new")).isDir(), accepted);
        // After this refusal the whole name is selected, so the user can type a new one straight
        // over it.
        if (messages.value(0).startsWith("Non è possibile"))
            QCOMPARE(find<QLineEdit>("saveAsEdit")->selectedText(),
                     find<QLineEdit>("saveAsEdit")->text());
    }

    void noCertificateChosen()
    {
        open({}, {doc("a.txt")}, 0, {certificate("Mario")});
        // open puts in a default certificate when it gets none, so the list is emptied here and
        // the page built again.
        w->certificates.clear();
        page->initializePage();
        QSignalSpy sent(w.get(), &QSignWizard::setSignPar);
        QVERIFY(!w->validateCurrentPage());
        QVERIFY(sent.isEmpty());
    }

    // What Next hands to the engine bridge, in order.
    void request_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<Config>("config");
        // Keys that request turns into clicks and settings; an absent key leaves the widget as the
        // page set it up.
        QTest::addColumn<QVariantMap>("choices");
        // Just the values a row cares about; request compares these keys and ignores the rest.
        QTest::addColumn<QVariantMap>("expected");

        // The hash picked on the page goes into the request that is sent, while the wizard's own
        // signRequest keeps 0, so the choice does not leak into its defaults.
        QTest::newRow("CAdES, user's hash, Base64")
            << QStringList{"doc.txt"} << Config{{"sign_algorithm", "user"}}
            << QVariantMap{{"format", 0}, {"hash", 1}, {"base64", true}}
            << QVariantMap{{"format", 0},
                           {"mode", 0},
                           {"hash", 1},
                           {"base64", 1},
                           {"output", "F/doc.txt.p7m"},
                           {"wizardHash", 0}};
        QTest::newRow("CAdES detached ASiC")
            << QStringList{"doc.txt"} << Config{{"sign_enable_asics_cades", "1"}}
            << QVariantMap{{"format", 0}, {"detached", true}, {"asics", true}}
            << QVariantMap{
                   {"format", 0}, {"detached", 1}, {"asics", 1}, {"output", "F/doc.txt.p7s"}};
        // Two files are created but "single" opens the wizard with the first. Ticking the add box
        // then switches the request to mode 1, and the tick for destroying the original is
        // dropped.
        QTest::newRow("adding to a P7M: mode 1, no questions, never destroyed")
            << QStringList{"doc.pdf.p7m", "other.pdf.p7m"} << Config{}
            << QVariantMap{{"format", 0}, {"destroy", true}, {"single", true}}
            << QVariantMap{
                   {"mode", 1}, {"output", "F/doc.pdf.p7m"}, {"destroy", false}, {"addToP7m", 1}};
        QTest::newRow("destroy a signed text")
            << QStringList{"doc.txt"} << Config{} << QVariantMap{{"destroy", true}}
            << QVariantMap{{"destroy", true}};
        QTest::newRow("PAdES BES, invisible")
            << QStringList{"doc.pdf"} << Config{{"sign_padesenableinvisible", "1"}}
            << QVariantMap{{"format", 1}, {"invisible", true}}
            << QVariantMap{{"format", 1},
                           {"subFilter", 1},
                           {"padesForm", 1},
                           {"placement", 0},
                           {"reason", "Approvo"},
                           {"page", 0},
                           {"output", "F/doc-signed.pdf"}};
        // Placement 1 marks the advanced mode, against 0 for invisible above and 3 for the stored
        // defaults below.
        QTest::newRow("PAdES Basic, advanced")
            << QStringList{"doc.pdf"} << Config{{"sign_pades_choice", "1"}}
            << QVariantMap{{"format", 1}, {"advanced", true}}
            << QVariantMap{{"subFilter", 0}, {"padesForm", 0}, {"placement", 1}};
        // The stored custom text "Ruolo::capo" fills the placeholder: label and value are split at
        // the double colon and joined again as "Ruolo: capo".
        QTest::newRow("PAdES defaults as stored, text expanded")
            << QStringList{"doc.pdf"} << Config{{"sign_pades_subject_format", "$CUSTOM_a"}}
            << QVariantMap{{"format", 1}, {"editDefaults", false}}
            << QVariantMap{{"placement", 3}, {"text", "Ruolo: capo"}};
        QTest::newRow("PAdES LTV")
            << QStringList{"doc.pdf"} << Config{{"sign_enable_pades_ltv", "1"}}
            << QVariantMap{{"format", 1}, {"timestamp", true}, {"ltv", true}}
            << QVariantMap{{"padesLevel", 1}};
        // An XML input is signed in mode 1. The rows below use a text instead, which gives mode 3,
        // or mode 4 when detached.
        QTest::newRow("XAdES of XML, LTV")
            << QStringList{"doc.xml"} << Config{{"sign_enable_xades_xl", "1"}}
            << QVariantMap{{"format", 2}, {"timestamp", true}, {"ltv", true}}
            << QVariantMap{{"format", 2},
                           {"xmlMode", 1},
                           {"level", 5},
                           {"keyInfo", true},
                           {"output", "F/doc-signed.xml"}};
        QTest::newRow("XAdES of a text, @firma")
            << QStringList{"doc.txt"} << Config{{"sign_enable_xades_afirma", "1"}}
            << QVariantMap{{"format", 2}, {"afirma", true}}
            << QVariantMap{{"xmlMode", 3}, {"afirma", true}};
        QTest::newRow("XAdES detached")
            << QStringList{"doc.txt"} << Config{{"sign_xades_add_key_info_ref", "0"}}
            << QVariantMap{{"format", 2}, {"xadesDetached", true}}
            << QVariantMap{{"xmlMode", 4}, {"keyInfo", false}};
        // request creates a.txt.p7m beforehand, so the name is taken and the first output gets a
        // counter ahead of its endings: a(1).txt.p7m.
        QTest::newRow("several files: the first output is named by the wizard")
            << QStringList{"a.txt", "b.txt"} << Config{} << QVariantMap{}
            << QVariantMap{{"output", "F/a(1).txt.p7m"}};
        QTest::newRow("secure save")
            << QStringList{"doc.txt"} << Config{{"sign_secure_save", "1"}}
            << QVariantMap{{"secure", true}} << QVariantMap{{"secureOutput", true}};
        // The certificate starts with codes 6, 3, 7, 6, 7. The repeats of 6 and 7 go, each is left
        // once, and 3 is untouched, which gives 3, 6, 7.
        QTest::newRow("no trusted list: codes 6 and 7 once")
            << QStringList{"doc.txt"} << Config{{"sign_enable_tsl_verification", "1"}}
            << QVariantMap{{"noTsl", true}} << QVariantMap{{"blocking", QVariantList{3, 6, 7}}};
    }

    void request()
    {
        QFETCH(QStringList, inputs);
        QFETCH(Config, config);
        QFETCH(QVariantMap, choices);
        QFETCH(QVariantMap, expected);
        const QString folder = files.path();
        QStringList paths;
        for (const QString &input : inputs)
            paths << touch(input);
        // A copy left by an earlier row would change the output name, so it is removed, and made
        // again just for the row that needs the name taken.
        QFile::remove(doc("a.txt.p7m"));
        if (inputs.size() > 1 && !choices.value("single").toBool())
            touch("a.txt.p7m");
        {
            // The inner scope destroys this object, and so writes the settings, before open
            // creates a wizard that reads them.
            QSettings settings = profile();
            settings.setValue("pdfoptions/reason", "Approvo");
            settings.setValue("pdfoptions/custom", QStringList{"Ruolo::capo"});
        }
        auto *chosen = certificate("Mario");
        if (choices.value("noTsl").toBool())
            chosen->data.blockingCodes = {6, 3, 7, 6, 7};
        open(config, choices.value("single").toBool() ? paths.mid(0, 1) : paths, 0, {chosen});
        if (choices.contains("format")) {
            auto *types = find<QComboBox>("comboBox_signType");
            types->setCurrentIndex(types->findData(choices.value("format")));
        }
        // A click emits clicked as a user's would, and does nothing on a disabled button. The
        // steps below therefore follow the dependencies: detached before ASiC, and the time stamp
        // before the long-term data.
        const auto tick = [this](const char *name) { find<QAbstractButton>(name)->click(); };
        if (choices.contains("hash"))
            find<QComboBox>("comboBox_signAlgo")->setCurrentIndex(choices.value("hash").toInt());
        if (choices.value("base64").toBool())
            find<QCheckBox>("requestBase64")->setChecked(true);
        if (choices.value("detached").toBool())
            tick("checkBox_cadesDetached");
        if (choices.value("asics").toBool())
            tick("checkBox_makeCadesAsicS");
        if (choices.value("destroy").toBool())
            find<QCheckBox>("checkBox_destroyOriginal")->setChecked(true);
        if (choices.value("single").toBool())
            tick("checkBox_p7mAddSignature");
        if (choices.value("invisible").toBool())
            tick("typePadesNormal");
        if (choices.value("advanced").toBool())
            tick("typePadesPrintSelect");
        if (choices.contains("editDefaults"))
            find<QCheckBox>("defaultConfigurationBox")->setChecked(false);
        if (choices.value("timestamp").toBool())
            tick("requestTimestampBox");
        // Each signature type has its own group for the long-term data, so the row's format
        // decides which one is ticked.
        if (choices.value("ltv").toBool())
            find<QGroupBox>(choices.value("format") == 1 ? "groupBox_padesLTV"
                                                         : "groupBox_xadesLTV")
                ->setChecked(true);
        if (choices.contains("afirma"))
            find<QCheckBox>("checkBox_xades_afirma")->setChecked(choices.value("afirma").toBool());
        if (choices.value("xadesDetached").toBool())
            tick("checkBox_xadesDetached");
        if (choices.value("secure").toBool())
            tick("checkBox_secureSave");
        if (choices.value("noTsl").toBool())
            tick("checkBox_tsl");
        QTest::keyClicks(find<QLineEdit>("pinEdit"), "1234");

        QList<QByteArray> order;
        connect(w.get(), &QSignWizard::setSignPar, this, [&]() { order << "sign"; });
        connect(w.get(), &QSignWizard::setPadesPar, this, [&]() { order << "pades"; });
        connect(w.get(), &QSignWizard::setXadesPar, this, [&]() { order << "xades"; });
        QSignalSpy sign(w.get(), &QSignWizard::setSignPar);
        QSignalSpy pades(w.get(), &QSignWizard::setPadesPar);
        QSignalSpy xades(w.get(), &QSignWizard::setXadesPar);
        const auto boxes = answerBoxes({});
        QVERIFY(w->validateCurrentPage());
        // The three signals come in this order whatever the signature type is; the options for the
        // other types are sent as well.
        QCOMPARE(order, (QList<QByteArray>{"sign", "pades", "xades"}));

        QCOMPARE(sign.first().at(0).toString(), QString("1234"));
        QCOMPARE(sign.first().at(1).value<QCertificate *>(), chosen);
        const auto request = sign.first().at(2).value<QSignTypes::SignRequest>();
        const QString output = sign.first().at(3).toString();
        const auto pdf = pades.first().at(0).value<QSignTypes::PdfOption>();
        const auto xml = xades.first().at(0).value<QSignTypes::XmlOption>();
        // One entry even for the row with two inputs: the page names just the first output.
        QCOMPARE(w->outputFiles, QStringList{output});
        QCOMPARE(w->defaultUri, QString("uri-Mario"));

        // Gathers what was sent and what the wizard kept under the keys of the expected column, so
        // one loop can check any row.
        const QMap<QString, QVariant> actual{
            {"format", int(request.format)},
            {"mode", request.mode},
            {"hash", request.hashAlgorithm},
            {"wizardHash", w->signRequest.hashAlgorithm},
            {"base64", request.base64},
            {"detached", request.detached},
            {"asics", request.asics},
            {"output", QString(output).replace(folder, "F")},
            {"destroy", w->eraseInput},
            {"addToP7m", w->p7mAddSignature},
            {"subFilter", pdf.subFilter},
            {"padesForm", pdf.padesForm},
            {"placement", w->pdfPlacementMode},
            {"reason", pdf.reason},
            {"page", pdf.page},
            {"text", pdf.subjectFormat},
            {"padesLevel", pdf.padesLevel},
            {"xmlMode", xml.mode},
            {"level", xml.level},
            {"keyInfo", xml.addKeyInfoRef},
            {"afirma", xml.afirma},
            // The run's private secure-save folder keeps the output's name.
            {"secureOutput", !w->secureSaveDir.isEmpty()
                                 && output == QDir(w->secureSaveDir).filePath("doc.txt.p7m")
                                 && QFileInfo(w->secureSaveDir).fileName().startsWith("_signtmp-")},
            {"blocking", QVariant::fromValue(QVariantList())},
        };
        // Walks the expected values, not the gathered ones, so a row is not held to keys it does
        // not list.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            QVariant got = actual.value(it.key());
            // The codes are read from the certificate itself, which validation changes in place,
            // and rebuilt as a QVariantList so that both sides have the same type.
            if (it.key() == "blocking") {
                QVariantList codes;
                for (int code : chosen->data.blockingCodes)
                    codes << code;
                got = codes;
            }
            QVERIFY2(got == it.value(),
                     qPrintable(it.key() + ": " + got.toString() + " != " + it.value().toString()));
        }
        // Since the XML options are sent for other types too, they have to arrive blank there and
        // carry nothing over from the page.
        if (request.format != QSignTypes::SignTypeXades)
            QVERIFY(xml.transforms.isEmpty() && xml.xpath.isEmpty() && xml.mode == 0
                    && !xml.addKeyInfoRef);
    }

    // The first configured service, without the time-stamp page; then no way back.
    void configuredTimestampService()
    {
        {
            // Two services are stored, so that "Primo" below proves the first was taken. The scope
            // writes the file before the wizard opens.
            QSettings services(QDir(profileDir()).filePath("tsaConf.ini"), QSettings::IniFormat);
            services.setValue("tsservice000/tssname", "Primo");
            services.setValue("tsservice000/tssaddress", "https://tsa.example");
            services.setValue("tsservice001/tssname", "Secondo");
        }
        open({{"sign_disable_check_timestamp", "1"}}, {touch("doc.txt")});
        // This setting requests the time stamp by itself: the box is ticked and locked, so the
        // test does not click it.
        QVERIFY(!find("requestTimestampBox")->isEnabled());
        QVERIFY(find<QCheckBox>("requestTimestampBox")->isChecked());
        auto *forms = find<QComboBox>("timestampTypeBox");
        forms->setCurrentIndex(forms->findData(int(QSignTypes::TimestampEmbedded)));
        QTest::keyClicks(find<QLineEdit>("pinEdit"), "1234");
        QList<QByteArray> order;
        connect(w.get(), &QSignWizard::setTimestampPar, this, [&]() { order << "timestamp"; });
        connect(w.get(), &QSignWizard::setSignPar, this, [&]() { order << "sign"; });
        QSignalSpy stamp(w.get(), &QSignWizard::setTimestampPar);
        QVERIFY(w->validateCurrentPage());
        // The time-stamp settings have to reach the bridge ahead of the signing request that uses
        // them.
        QCOMPARE(order, (QList<QByteArray>{"timestamp", "sign"}));
        QCOMPARE(stamp.first().at(0).value<QSignTypes::TimestampRequest>().name, QString("Primo"));
        QCOMPARE(stamp.first().at(1).value<QSignTypes::TimestampMode>(),
                 QSignTypes::TimestampEmbedded);
        // The service is already settled here, so the flag is off and the wizard does not ask for
        // one again.
        QVERIFY(!w->timestampRequested);
        QVERIFY(page->isCommitPage());

        // No service at all: the page says so and stays.
        QFile::remove(QDir(profileDir()).filePath("tsaConf.ini"));
        open({{"sign_disable_check_timestamp", "1"}}, {touch("doc.txt")});
        QTest::keyClicks(find<QLineEdit>("pinEdit"), "1234");
        const auto boxes = answerBoxes({QMessageBox::Ok});
        QVERIFY(!w->validateCurrentPage());
        QCOMPARE(boxes->texts, QStringList{"Nessun servizio di marcatura temporale configurato."});
        // The PIN typed stays for the next try.
        QCOMPARE(find<QLineEdit>("pinEdit")->text(), QString("1234"));
    }

    void defaultText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("custom");
        QTest::addColumn<QString>("expected");
        // Values go to the names in order of first appearance: $CUSTOM_a takes the first and
        // $CUSTOM_b the second, and the later $CUSTOM_a repeats the first instead of needing a
        // third. An empty label, as in "::x", leaves the bare value without ": ".
        QTest::newRow("all occurrences at the first one's turn")
            << "$CUSTOM_a;$CUSTOM_b;$CUSTOM_a" << QStringList{"Ruolo::50% & più", "::x"}
            << "Ruolo: 50_PERCENT_ _AMPERSAND_ più;x;Ruolo: 50_PERCENT_ _AMPERSAND_ più";
        // The name may contain spaces; here it runs up to the closing bracket, which stays in the
        // text.
        QTest::newRow("name with spaces")
            << "[$CUSTOM_role of signer]" << QStringList{"R::v"} << "[R: v]";
        // "L::" has a label but no value and "nothing" has no separator. Both give an empty text,
        // so just the bar between them is left.
        QTest::newRow("empty value or no separator")
            << "$CUSTOM_a|$CUSTOM_b" << QStringList{"L::", "nothing"} << "|";
        // Replacing $CUSTOM_a also hits the start of $CUSTOM_ab, which becomes "1b". The second
        // name is then no longer there to be found, and the value 2 goes unused.
        QTest::newRow("prefix of a later name")
            << "$CUSTOM_a;$CUSTOM_ab" << QStringList{"::1", "::2"} << "1;1b";
        // A backslash and a double quote each get a backslash in front, while the dollar sign
        // becomes a word, so a value cannot form a new placeholder.
        QTest::newRow("escaping") << "$CUSTOM_x" << QStringList{"::a\\b\"c$d"}
                                  << "a\\\\b\\\"c_DOLLAR_d";
        QTest::newRow("subject attributes")
            << "$rdn_user_defined$/$RDN_USER_DEFINED$" << QStringList{}
            << "$rdn_user_defined$/\"CN = $(commonName)s\"";
    }

    void defaultText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, custom);
        QFETCH(QString, expected);
        // A placeholder in other letter case is found, but only the exact one replaced.
        QCOMPARE(QPageSignInput::expandDefaultText(text, {"commonName"}, true, custom), expected);
    }

    // Remembered choices: written at Next, applied at the next entry.
    void rememberedSignature()
    {
        const Config remember{{"sign_enable_remember_last_signature", "1"},
                              {"sign_encrypt_onclose", "0"}};
        open(remember, {touch("doc.pdf")});
        chooseType(1);
        find<QAbstractButton>("typePadesPrintDefault")->click();
        find<QCheckBox>("defaultConfigurationBox")->setChecked(false);
        find<QCheckBox>("requestTimestampBox")->click();
        find<QCheckBox>("checkBox_destroyOriginal")->setChecked(true);
        QTest::keyClicks(find<QLineEdit>("pinEdit"), "1234");
        QVERIFY(w->validateCurrentPage());
        // The wizard's changes are written out before the test reads the same file through its own
        // object.
        w->profileSettings->sync();
        QSettings settings = profile();
        QCOMPARE(settings.value("certificate/uri").toString(), QString("uri-Mario Rossi"));
        QCOMPARE(settings.value("sign/defaulttype").toInt(), 1);
        // The stored number stands for the radio button of the stored defaults; further down "0"
        // brings back the invisible one.
        QCOMPARE(settings.value("sign/padestype").toString(), QString("2"));
        QCOMPARE(settings.value("sign/defaultConfigurationBox").toString(), QString("false"));
        QCOMPARE(settings.value("sign/requestTimestamp").toString(), QString("true"));
        QCOMPARE(settings.value("sign/destroyoriginal").toString(), QString("true"));
        // Hidden boxes are stored as false; Base64 only for CAdES.
        QCOMPARE(settings.value("sign/encryptOnClose").toString(), QString("false"));
        QCOMPARE(settings.value("sign/cadesRequestBase64").toString(), QString("false"));

        // Written by hand, as the hidden box would have stored false, and synced so that the next
        // wizard finds it.
        settings.setValue("sign/encryptOnClose", true);
        settings.sync();
        open(remember, {touch("doc.pdf")});
        QVERIFY(find<QCheckBox>("requestTimestampBox")->isChecked());
        // The remembered tick came without a click: its form is offered all the same.
        QVERIFY(find("timestampTypeBox")->isEnabled());
        QVERIFY(find<QCheckBox>("checkBox_destroyOriginal")->isChecked());
        QVERIFY(find<QRadioButton>("typePadesPrintDefault")->isChecked());
        QVERIFY(!find<QCheckBox>("defaultConfigurationBox")->isChecked());
        // Stored true while the configuration hides the box: checked, yet not acted on.
        QVERIFY(find<QCheckBox>("checkBox_encryptOnClose")->isChecked());
        QTest::keyClicks(find<QLineEdit>("pinEdit"), "1234");
        QVERIFY(w->validateCurrentPage());
        QVERIFY(!w->encryptOnClose);

        // Remembering off: only the certificate, yet the settings program's mode applies.
        w.reset();
        QFile::remove(QDir(profileDir()).filePath("default.conf"));
        profile().setValue("sign/padestype", "0");
        // This configuration hides the invisible mode, as padesModes shows, and still the stored
        // mode 0 is applied to its button.
        open({{"sign_padesenableinvisible", "0"}}, {touch("doc.pdf")});
        QVERIFY(find<QRadioButton>("typePadesNormal")->isChecked());
        QVERIFY(!find<QRadioButton>("typePadesPrintDefault")->isChecked());
        QVERIFY(!find<QRadioButton>("typePadesPrintSelect")->isChecked());
        QTest::keyClicks(find<QLineEdit>("pinEdit"), "1234");
        QVERIFY(w->validateCurrentPage());
        w->profileSettings->sync();
        QVERIFY(profile().contains("certificate/uri"));
        // With remembering off, Next must leave the signature type unstored, though the line above
        // still expects the certificate.
        QVERIFY(!profile().contains("sign/defaulttype"));
    }

    void documentList()
    {
        // The second name contains markup characters, to show that the list escapes names before
        // putting them into its HTML.
        const QStringList inputs{touch("a.txt"), touch("<b>x&y.txt"), touch("c.txt")};
        open({{"sign_warning_page", "0"}}, inputs);
        Opener opener;
        // The handler is set for the whole process, so file links go to the local opener instead
        // of the desktop until it is unset at the end of the test.
        QDesktopServices::setUrlHandler("file", &opener, "open");
        auto *list = find<QTextBrowser>("textEdit_openDocuments");
        QVERIFY(list->isVisible());
        const QString html = list->toHtml();
        for (int i = 0; i < 3; ++i)
            QVERIFY(html.contains(QString("openfile?index=%1").arg(i)));
        QVERIFY(html.contains("&lt;b&gt;x&amp;y.txt"));

        // Followed twice on purpose: the document is opened each time but is noted once in
        // examinedFiles.
        page->onLinkClicked(QUrl("openfile?index=1"));
        page->onLinkClicked(QUrl("openfile?index=1"));
        // Only the page's own links open anything.
        for (const char *foreign : {"openfile?index=7", "file:///etc/passwd",
                                    "http://x/openfile?index=0", "openfile?index=x"})
            page->onLinkClicked(QUrl(foreign));
        QCOMPARE(opener.opened, (QList<QUrl>{QUrl::fromLocalFile(inputs.at(1)),
                                             QUrl::fromLocalFile(inputs.at(1))}));
        QCOMPARE(page->examinedFiles, QStringList{inputs.at(1)});
        // The list is built again so that it shows the marks; one document was examined and two
        // were not.
        page->initializePage();
        const QString text = list->toPlainText();
        QCOMPARE(text.count("(Esaminato)"), 1);
        QCOMPARE(text.count("(Non esaminato)"), 2);
        // The mark stands after the second name and before the third, so it belongs to the
        // document that was opened.
        QVERIFY(text.indexOf("<b>x&y.txt") < text.indexOf("(Esaminato)"));
        QVERIFY(text.indexOf("(Esaminato)") < text.indexOf("c.txt"));
        QDesktopServices::unsetUrlHandler("file");
    }

    void secureSave()
    {
        open({{"sign_secure_save", "1"}}, {touch("doc.txt")});
        // The first click takes the output name out of the user's hands, and the second gives the
        // field and its button back.
        find<QCheckBox>("checkBox_secureSave")->click();
        QVERIFY(w->secureSave);
        QVERIFY(!find("saveAsEdit")->isEnabled() && !find("saveAsButton")->isEnabled());
        find<QCheckBox>("checkBox_secureSave")->click();
        QVERIFY(find("saveAsEdit")->isEnabled() && find("saveAsButton")->isEnabled());
    }

    void pinAppButton()
    {
        // The token label decides about the button: words joined by a hyphen or a space are
        // accepted, with or without more text after them, but not the lower-case spelling of the
        // second certificate.
        open({{"pairing_process_path", "/opt/pair"}}, {doc("a.txt")}, 0,
             {certificate("A", true, "Vantry-Key 1"), certificate("B", true, "vantry key"),
              certificate("C", true, "Vantry Key")});
        auto *button = find("pinAppButton");
        auto *combo = find<QComboBox>("certCombo");
        QVERIFY(button->isVisible() && button->isEnabled());
        combo->setCurrentIndex(1);
        QVERIFY(!button->isEnabled());
        combo->setCurrentIndex(2);
        QVERIFY(button->isEnabled());
        // Without a configured program path the button is not shown at all.
        open({}, {doc("a.txt")});
        QVERIFY(!find("pinAppButton")->isVisible());
    }

    // A remote service that found nothing: the page waits, then offers to read again.
    void noRemoteCertificate()
    {
        open({{"enable_remote_signature_tollvane", "1"}}, {doc("a.txt")});
        // open supplied a default certificate and a clean status, so the failed search is set up
        // by hand and the page entered again.
        w->certificates.clear();
        w->lastCode = 3;
        // Armed before the page is entered, since the question comes from a timer and blocks until
        // it is answered.
        const auto pressed = TestSupport::answerNextModal("Ricarica Certificati");
        page->initializePage();
        QVERIFY(!page->isEnabled());
        // This wait runs the event loop, without which the page's timer would not fire and the
        // question would not appear.
        QTRY_VERIFY_WITH_TIMEOUT(*pressed, 3000);
        QVERIFY(w->certificateReloadRequested);
        // The old status is cleared along with the reload, so the next visit does not act on it
        // again.
        QCOMPARE(w->lastCode, 0);
        QCOMPARE(w->currentId(), int(QSignWizard::PageCertificateWait));
        // The second timer of the same visit finds the page gone and asks nothing.
        QTest::qWait(600);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Presets for a single PDF: the advanced visible signature, or a time stamp with
    // long-term validation data.
    void singlePdfPresets()
    {
        const Config advanced{{"sign_pades_default_advanced", "1"}};
        open(advanced, {doc("a.pdf")});
        QVERIFY(find<QRadioButton>("typePadesPrintSelect")->isChecked());
        QVERIFY(!find("defaultConfigurationBox")->isEnabled());
        // The same configuration with two files leaves the advanced mode off, since it is meant
        // for a single document.
        open(advanced, {doc("a.pdf"), doc("b.pdf")});
        QVERIFY(!find<QRadioButton>("typePadesPrintSelect")->isChecked());

        const Config ltv{{"sign_pades_default_ltv", "1"}, {"sign_enable_pades_ltv", "1"}};
        open(ltv, {doc("a.pdf")});
        QVERIFY(find<QCheckBox>("requestTimestampBox")->isChecked());
        QVERIFY(find<QGroupBox>("groupBox_padesLTV")->isChecked());
        // The type is set through the hook, before the page reads it on entry; with 0, CAdES, the
        // PAdES preset and its time stamp do not apply.
        open(ltv, {doc("a.pdf")}, 0, {}, [](QSignWizard &wizard) { wizard.signType = 0; });
        QVERIFY(!find<QCheckBox>("requestTimestampBox")->isChecked());
    }

    void certificateDetails()
    {
        open({}, {doc("a.txt")});
        QString shown;
        QTimer timer;
        // The click below does not return until its dialog closes, so a repeating timer has to
        // note the class name and dismiss it from inside the dialog's own event loop.
        connect(&timer, &QTimer::timeout, this, [&]() {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                shown = QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
        });
        timer.start(20);
        find<QPushButton>("viewCertificate")->click();
        QCOMPARE(shown, QString("QCertificateDlg"));
    }

    // The browse dialog: a folder for several files, a file of the time-stamp form for
    // one; cancelling keeps the name and recomputes it.
    void browse()
    {
        QString mode;
        QStringList filters;
        QString answer;
        QTimer timer;
        // Runs on each tick for both parts of the test: while answer is empty it cancels the
        // dialog, and once answer is set it picks that file.
        connect(&timer, &QTimer::timeout, this, [&]() {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            mode = dialog->fileMode() == QFileDialog::Directory ? "folder" : "file";
            filters = dialog->nameFilters();
            if (answer.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(answer);
                // QFileDialog declares accept as protected, so it is called through QDialog, where
                // it is public; being virtual, it still runs the file dialog's own version.
                static_cast<QDialog *>(dialog)->accept();
            }
        });
        timer.start(20);

        open({}, {touch("a.txt"), touch("b.txt")});
        const QString before = w->outputDir;
        find<QPushButton>("saveAsButton")->click();
        QCOMPARE(mode, QString("folder"));
        QCOMPARE(w->outputDir, before);

        // With M7M as the one form enabled, the filter can show that form alone.
        open({{"sign_timestamp_enabledformats", "m7m"}}, {touch("a.txt")});
        chooseTimestamp(1);
        // Set before the click, as the timer reads it while the dialog is open. The name has no
        // ending, so the .m7m expected below is added to it.
        answer = doc("scelto");
        find<QPushButton>("saveAsButton")->click();
        QCOMPARE(mode, QString("file"));
        QCOMPARE(filters, QStringList{"Timestamp (*.m7m)"});
        QCOMPARE(w->outputDir, doc("scelto.m7m"));
        // The chosen name is the user's: a later choice only changes its extension.
        find<QCheckBox>("requestTimestampBox")->click();
        QCOMPARE(w->outputDir, doc("scelto.p7m"));
    }
};

// Written out instead of using QTEST_MAIN so that pinEnvironment runs first: QApplication reads
// parts of its environment while it is constructed.
int main(int argc, char **argv)
{
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    TestSignInput test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_signinput.moc"
