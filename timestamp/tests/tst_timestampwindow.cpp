// The window's handling of the configuration, without an engine: the forms offered on
// today's date (the test runs also under libfaketime on both sides of 1 September 2010),
// the service list and its fields.

#include "qtimestamp.h"

#include "qsigntypes.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// These repeat the source texts of TimestampForms::itemText word for word, because the tests
// compare what the combo box shows. A wording changed there has to be changed here too.
const QString m7m = QStringLiteral("Formato .M7M (con documento in allegato)");
const QString tsd = QStringLiteral("Formato .TSD (con documento in allegato)");
const QString tsr = QStringLiteral("Formato .TSR (senza documento in allegato)");
const QString tst = QStringLiteral("Formato .TST (senza documento in allegato)");
const QString pdf = QStringLiteral("Formato PDF (timestamp su documento PDF)");

// The window owns the widget returned, so the pointer is good only while the unique_ptr lives.
// Callers therefore keep the window in a local instead of passing a temporary.
template<typename T> T *child(const std::unique_ptr<QTimestamp> &window, const char *name)
{
    return TestSupport::findByName<T>(window.get(), QLatin1String(name));
}

} // namespace

// Each test builds its own window through loaded(), so a selection made in one cannot leak into
// another. They share only the profile folder, which initTestCase fills once.
class TestTimestampWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Hands the window its configuration by calling onApplicationLoaded directly, which stands in
    // for the engine's answer. The input file is set before that call because the PDF form and the
    // proposed output path both depend on it.
    std::unique_ptr<QTimestamp> loaded(const QHash<QString, QString> &configuration,
                                       const QString &input = QStringLiteral("/dati/atto.pdf"))
    {
        auto window = std::make_unique<QTimestamp>();
        window->inputFilename = input;
        // The caller's hash is const, so a copy takes the profile folder. The insert replaces a
        // profile_path the caller may have given, which keeps every window on the temporary
        // profile.
        QHash<QString, QString> values = configuration;
        values.insert(QStringLiteral("profile_path"), dir.filePath(QStringLiteral("profile")));
        window->onApplicationLoaded(values, 0);
        return window;
    }

private Q_SLOTS:
    // QTest runs this once before the other slots. The service list must be on disk before the
    // first window is loaded.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("profile"))));
        // The file is closed and flushed when this local goes out of scope, so the windows built
        // later read the whole list.
        QFile list(dir.filePath(QStringLiteral("profile/tsaConf.ini")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // The second service has an empty name on purpose: servicesAndFields expects it to be
        // listed as "servizio". Only the first has a user name and a password, which shows whose
        // values fill the fields.
        list.write("[tsservice000]\ntssname=Prima\ntssaddress=https://a.invalid\ntssusername=anna\n"
                   "tsspassword=uno\ntsspwdtype=0\n\n[tsservice001]\ntssname=\n"
                   "tssaddress=https://b.invalid\ntssusername=\ntsspassword=\ntsspwdtype=0\n");
    }

    void formsOfTheDay()
    {
        // Before the legal date the detached forms and M7M; from it on TSD first.
        const bool before = QDate::currentDate() < QSignTypes::legalDate;
        // The empty configuration leaves the forms to the window's defaults, which must give the
        // same lists as the "date" entry of offeredModes.
        const auto window = loaded({});
        const QComboBox *formats = child<QComboBox>(window, "formatComboBox");
        const QStringList offered =
            before ? QStringList{m7m, tsr, tst} : QStringList{tsd, tsr, tst};
        QCOMPARE(items(formats), offered);
        // The default TSD is preselected when offered, else the first item.
        QCOMPARE(formats->currentIndex(), 0);
        // The suffix is added to the whole file name, so atto.pdf becomes atto.pdf.tsd and does
        // not lose its own suffix.
        QCOMPARE(child<QLineEdit>(window, "browseLineEdit")->text(),
                 QStringLiteral("/dati/atto.pdf.") + (before ? "m7m" : "tsd"));
        const auto forced = loaded({{QStringLiteral("timestamp_force_m7m"), QStringLiteral("1")}});
        // Forcing M7M changes nothing before the date, when it is offered anyway. From the date on
        // it joins the list and comes first by the window's order, yet TSD at index 1 stays
        // selected: the preselection goes by mode, not by position.
        const QStringList forcedForms =
            before ? QStringList{m7m, tsr, tst} : QStringList{m7m, tsd, tsr, tst};
        QCOMPARE(items(child<QComboBox>(forced, "formatComboBox")), forcedForms);
        QCOMPARE(child<QComboBox>(forced, "formatComboBox")->currentText(), before ? m7m : tsd);
    }

    // The values of a row are streamed in the order of the columns and must have their types, or
    // QTest stops the run.
    void configuredForms_data()
    {
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("pades");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QStringList>("forms");
        QTest::addColumn<QString>("selected");
        // The suffix is compared without regard to case, so A.PDF counts. The preferred form is
        // the second item here, which proves that the selection is not just index 0.
        QTest::newRow("pdf form for a capital suffix")
            << "tsr,tst"
            << "1"
            << "/d/A.PDF"
            << "tst" << QStringList{tsr, tst, pdf} << tst;
        // "pdf" is no name defaultMode knows, so it yields TSD. TSD is not offered in this row,
        // and the selection falls back to the first item, TSR.
        QTest::newRow("no pdf form for another suffix") << "tsr,tst"
                                                        << "1"
                                                        << "/d/a.txt"
                                                        << "pdf" << QStringList{tsr, tst} << tsr;
        // Only the value 1 turns the PDF form on; 2 leaves it out even for a PDF input.
        QTest::newRow("pades 2") << "tsd"
                                 << "2"
                                 << "/d/a.pdf"
                                 << "tsd" << QStringList{tsd} << tsd;
        // Two rules at once: the configured "tsr,tsd" is listed in the window's order, and "pdf"
        // as the default selects TSD although the PDF form is offered.
        QTest::newRow("default pdf selects tsd") << "tsr,tsd"
                                                 << "1"
                                                 << "/d/a.pdf"
                                                 << "pdf" << QStringList{tsd, tsr, pdf} << tsd;
        // An unknown name adds no form, so the box stays empty and its current text is the empty
        // string.
        QTest::newRow("nothing known") << "xyz"
                                       << "0"
                                       << "/d/a.pdf"
                                       << "tsd" << QStringList{} << QString();
    }

    void configuredForms()
    {
        QFETCH(QString, enabled);
        QFETCH(QString, pades);
        QFETCH(QString, input);
        QFETCH(QString, preferred);
        QFETCH(QStringList, forms);
        QFETCH(QString, selected);
        const auto window = loaded({{QStringLiteral("timestamp_enabledformats"), enabled},
                                    {QStringLiteral("timestamp_enable_pades"), pades},
                                    {QStringLiteral("timestamp_default_format"), preferred}},
                                   input);
        QCOMPARE(items(child<QComboBox>(window, "formatComboBox")), forms);
        QCOMPARE(child<QComboBox>(window, "formatComboBox")->currentText(), selected);
    }

    void servicesAndFields()
    {
        const auto window = loaded({});
        // The parentheses keep the commas of the braced list from being read as further arguments
        // of the QCOMPARE macro.
        QCOMPARE(items(child<QComboBox>(window, "tsaComboBox")),
                 (QStringList{QStringLiteral("Prima"), QStringLiteral("servizio")}));
        QCOMPARE(child<QLineEdit>(window, "usernameLineEdit")->text(), QStringLiteral("anna"));
        QCOMPARE(child<QLineEdit>(window, "passwordLineEdit")->text(), QStringLiteral("uno"));
        QVERIFY(child<QPushButton>(window, "requestButton")->isEnabled());
        QVERIFY(child<QLineEdit>(window, "usernameLineEdit")->isEnabled());
        // The query boxes: shown, the second only while the first is checked.
        QVERIFY(!child<QCheckBox>(window, "checkBox_save_tsq")->isHidden());
        QVERIFY(!child<QCheckBox>(window, "checkBox_tsq_only")->isEnabled());
        // The signal of the change is delivered directly within this call, so the next line
        // already sees the second box enabled.
        child<QCheckBox>(window, "checkBox_save_tsq")->setChecked(true);
        QVERIFY(child<QCheckBox>(window, "checkBox_tsq_only")->isEnabled());
        // No service selected: no request, no password, the user name stays.
        child<QComboBox>(window, "tsaComboBox")->setCurrentIndex(-1);
        QVERIFY(!child<QPushButton>(window, "requestButton")->isEnabled());
        QCOMPARE(child<QLineEdit>(window, "passwordLineEdit")->text(), QString());
        QCOMPARE(child<QLineEdit>(window, "usernameLineEdit")->text(), QStringLiteral("anna"));
    }

    void readOnlyServicesAndHiddenQuery()
    {
        const auto window =
            loaded({{QStringLiteral("timestamp_disable_modify"), QStringLiteral("1")},
                    {QStringLiteral("timestamp_save_tsq_enabled"), QStringLiteral("2")}});
        QVERIFY(!child<QLineEdit>(window, "usernameLineEdit")->isEnabled());
        QVERIFY(!child<QLineEdit>(window, "passwordLineEdit")->isEnabled());
        // The services come from the installation's defaults, not from the profile.
        QVERIFY(!items(child<QComboBox>(window, "tsaComboBox")).contains(QStringLiteral("Prima")));
        // isHidden looks at the box's own state, while isVisible would also depend on the window
        // being on screen.
        QVERIFY(child<QCheckBox>(window, "checkBox_save_tsq")->isHidden());
        QVERIFY(child<QCheckBox>(window, "checkBox_tsq_only")->isHidden());
    }

    void chosenOutputFollowsTheForm()
    {
        const auto window =
            loaded({{QStringLiteral("timestamp_enabledformats"), QStringLiteral("m7m,tsr,tst")}});
        // Stands for a path picked by the user. From then on a change of form rewrites this path;
        // without it the proposal would come from the input, as /dati/atto.pdf.tsr.
        window->chosenOutput = QStringLiteral("/out/marca.m7m");
        // TSD is not configured, so M7M at index 0 is selected at first. Index 1 is therefore a
        // real change and makes the combo box emit its signal.
        child<QComboBox>(window, "formatComboBox")->setCurrentIndex(1);
        QCOMPARE(child<QLineEdit>(window, "browseLineEdit")->text(),
                 QStringLiteral("/out/marca.tsr"));
        child<QComboBox>(window, "formatComboBox")->setCurrentIndex(2);
        QCOMPARE(child<QLineEdit>(window, "browseLineEdit")->text(),
                 QStringLiteral("/out/marca.tst"));
    }
};

int main(int argc, char **argv)
{
    // This comes before QApplication, which reads environment variables such as QT_QPA_PLATFORM
    // while it is constructed; set later, they would have no effect.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    // Declared after the application, so it is destroyed first, and its temporary folder goes with
    // it.
    TestTimestampWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_timestampwindow.moc"
