/*
 * Checks which language, translated texts, date locale and style sheet the library picks. The same
 * program plays two parts: started with "--probe" it performs one language operation and prints
 * the answer, otherwise it runs the tests. The language tests write lang.ini and .qm files into an
 * installation, run the program as a probe against it and compare the printed answer, so the files
 * on disk are what one probe hands to the next. The style sheet test calls the library directly in
 * the test process.
 */
#include "fileopener.h"
#include "selfprobe.h"
#include "stylesheet.h"
#include "testsupport.h"
#include "translation.h"
#include "uilocale.h"

#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {

// "--probe locale", "--probe setlocale NAME", "--probe translate PROGRAM": one language
// operation against this program's installation.
int probe(QApplication &app, const QStringList &args)
{
    // Element 0 is the program and 1 is "--probe", so the operation is at 2 and its operand at 3.
    // value() gives an empty string for a missing element instead of failing.
    const QString what = args.value(2);
    QString answer;
    if (what == QLatin1String("locale")) {
        answer = getLocale();
    } else if (what == QLatin1String("setlocale")) {
        // The answer stays empty here, so success shows as exit code 0 with no output.
        setCustomLocale(args.value(3));
    } else if (what == QLatin1String("translate")) {
        // The translators have to be in place before the lookups below, because translate()
        // searches those installed at the moment of the call.
        installTranslator(app, args.value(3));
        // The interface locale's date, and Qt's default locale, which widgets follow.
        const QDate date(2025, 12, 28);
        const QString format = QStringLiteral("d MMMM yyyy");
        // Four fields, so a mismatch shows which part chose another language: a program text, a
        // text of Qt's own, the interface locale's date and the default locale's date. In Italian:
        // "Licenza|Annulla|28 dicembre 2025|28 dicembre 2025".
        answer = QCoreApplication::translate("FileOpenerAbout", "Licenza") + QLatin1Char('|')
                 + QCoreApplication::translate("QPlatformTheme", "Cancel") + QLatin1Char('|')
                 + uiLocale().toString(date, format) + QLatin1Char('|')
                 + QLocale().toString(date, format);
    } else {
        // Non-zero, so that run() reports a mistyped operation as "probe failed".
        return 2;
    }
    std::fputs(answer.toUtf8().constData(), stdout);
    return 0;
}

void write(const QString &path, const QByteArray &content)
{
    // Opening a file for writing does not create its directory, and "other/lang.ini" may be the
    // first file in its own.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestTranslation : public QObject {
    Q_OBJECT

    QString run(const TestSupport::Installation &installation, const QStringList &args)
    {
        // Every call is a separate run, so setLocale() can prove that a change reached the disk. A
        // non-zero exit code becomes a text no test expects, which makes the caller's comparison
        // fail.
        const SelfProbe::Result result = SelfProbe::run(SelfProbe::place(installation), args);
        return result.exitCode == 0 ? result.output : QStringLiteral("probe failed");
    }

private Q_SLOTS:
    void locale_data()
    {
        QTest::addColumn<QByteArray>("langIni");
        QTest::addColumn<QByteArray>("otherIni"); // Commons/other/lang.ini
        QTest::addColumn<QString>("locale"); // "system" for the system locale
        // The two files name different languages, so the result tells which one decided.
        const QByteArray redirect = "[lang]\nlang=de_DE\nlangpath=other/lang.ini\n";
        QTest::newRow("no lang.ini") << QByteArray() << QByteArray() << "system";
        QTest::newRow("configured")
            << QByteArray("[lang]\nlang=de_DE\n") << QByteArray() << "de_DE";
        QTest::newRow("auto in capitals")
            << QByteArray("[lang]\nlang=AUTO\n") << QByteArray() << "system";
        QTest::newRow("other file wins")
            << redirect << QByteArray("[lang]\nlang=es_ES\n") << "es_ES";
        // The other file exists but lacks lang/lang, so the de_DE beside langpath stands.
        QTest::newRow("other file without the key")
            << redirect << QByteArray("[x]\ny=1\n") << "de_DE";
        // "auto" counts as a value found: it leads to the system locale, not back to de_DE.
        QTest::newRow("other file says auto")
            << redirect << QByteArray("[lang]\nlang=auto\n") << "system";
    }

    void locale()
    {
        QFETCH(QByteArray, langIni);
        QFETCH(QByteArray, otherIni);
        QFETCH(QString, locale);
        TestSupport::Installation installation;
        QVERIFY(installation.isValid());
        const QString langPath = installation.commonsDir() + QStringLiteral("/lang.ini");
        // Without this, a lang.ini already in the installation would decide the "no lang.ini" row.
        // The result is ignored, as the file may not exist.
        QFile::remove(langPath);
        // An empty array means no file at all, not an empty file.
        if (!langIni.isEmpty())
            write(langPath, langIni);
        if (!otherIni.isEmpty())
            write(installation.commonsDir() + QStringLiteral("/other/lang.ini"), otherIni);
        // Asked in this process, so it matches only while the probe runs under the same locale
        // settings.
        const QString expected =
            locale == QLatin1String("system") ? QLocale::system().name() : locale;
        QCOMPARE(run(installation, {QStringLiteral("locale")}), expected);
    }

    void setLocale_data()
    {
        QTest::addColumn<bool>("redirected");
        QTest::newRow("into lang.ini") << false;
        QTest::newRow("into the file langpath names") << true;
    }

    void setLocale()
    {
        QFETCH(bool, redirected);
        TestSupport::Installation installation;
        QVERIFY(installation.isValid());
        const QString langPath = installation.commonsDir() + QStringLiteral("/lang.ini");
        const QString otherPath = installation.commonsDir() + QStringLiteral("/other/lang.ini");
        // Starting from it_IT, an en_GB read back can only come from the probe's write. The file
        // langpath names does not exist yet, so the redirected row also needs it to be created.
        write(langPath, redirected ? "[lang]\nlang=it_IT\nlangpath=other/lang.ini\n"
                                   : "[lang]\nlang=it_IT\n");

        QCOMPARE(run(installation, {QStringLiteral("setlocale"), QStringLiteral("en_GB")}),
                 QString());
        QCOMPARE(run(installation, {QStringLiteral("locale")}), QStringLiteral("en_GB"));
        // When redirected, lang.ini keeps it_IT and en_GB goes to the other file; otherwise
        // lang.ini itself changes and no other file may appear.
        QCOMPARE(QSettings(langPath, QSettings::IniFormat).value("lang/lang").toString(),
                 redirected ? QStringLiteral("it_IT") : QStringLiteral("en_GB"));
        QCOMPARE(QFile::exists(otherPath), redirected);
    }

    // Which files are found decides the program's texts, Qt's and the locale of dates:
    // a missing language falls back to English when the program has it, else to Italian,
    // whatever the system locale.
    void translators_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("files"); // copies of the library's English file
        QTest::addColumn<QString>("texts");
        QTest::newRow("Italian: source texts, Qt's Italian")
            << "it_IT" << QStringList{} << "Licenza|Annulla|28 dicembre 2025|28 dicembre 2025";
        QTest::newRow("English by language file")
            << "en_GB" << QStringList{"app_en.qm"}
            << "Licence|Cancel|28 December 2025|28 December 2025";
        QTest::newRow("English by locale file")
            << "en_GB" << QStringList{"app_en_GB.qm"}
            << "Licence|Cancel|28 December 2025|28 December 2025";
        // Although a French Qt file is present, it must stay unused: the program has no French,
        // and mixing would put French buttons beside English texts.
        QTest::newRow("missing language: English, with Qt's English")
            << "fr_FR" << QStringList{"app_en.qm", "qt_fr.qm"}
            << "Licence|Cancel|28 December 2025|28 December 2025";
        QTest::newRow("no English either: Italian")
            << "fr_FR" << QStringList{"qt_fr.qm"}
            << "Licenza|Annulla|28 dicembre 2025|28 dicembre 2025";
        // The custom file replaces the one text it is seen to change; "Cancel" and the dates stay
        // as in plain English.
        QTest::newRow("custom translation overrides")
            << "en_US" << QStringList{"app_en.qm", "custom_en.qm"}
            << "Licence of this installation|Cancel|28 December 2025|28 December 2025";
    }

    void translators()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, files);
        QFETCH(QString, texts);
        TestSupport::Installation installation;
        QVERIFY(installation.isValid());
        const QDir commons(installation.commonsDir());
        write(commons.filePath(QStringLiteral("lang.ini")), "[lang]\nlang=" + lang.toUtf8() + "\n");
        for (const QString &file : files) {
            // qt_fr stands for a Qt translation that must not be used: Italian texts.
            const QString source = file.startsWith(QLatin1String("qt_"))
                                       ? commons.filePath(QStringLiteral("qtbase_it.qm"))
                                   : file.startsWith(QLatin1String("custom_"))
                                       ? QString::fromLocal8Bit(qgetenv("CUSTOM_QM"))
                                       : commons.filePath(QStringLiteral("commons_en.qm"));
            // copy() never overwrites, so a name already present in the installation fails here
            // too. The source depends on the target's prefix: "qt_" takes Qt's Italian file,
            // "custom_" the file named by CUSTOM_QM, anything else the library's English one.
            QVERIFY2(QFile::copy(source, commons.filePath(file)), qPrintable(source));
        }
        QCOMPARE(run(installation, {QStringLiteral("translate"), QStringLiteral("app")}), texts);
    }

    // Nothing is copied in here: for the program name "commons", en_US has to be served by the
    // files the installation already holds.
    void builtLibraryTranslation()
    {
        TestSupport::Installation installation;
        QVERIFY(installation.isValid());
        write(installation.commonsDir() + QStringLiteral("/lang.ini"), "[lang]\nlang=en_US\n");
        QCOMPARE(run(installation, {QStringLiteral("translate"), QStringLiteral("commons")}),
                 QStringLiteral("Licence|Cancel|28 December 2025|28 December 2025"));
    }

    void styleSheet_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("sheet");
        // This sheet and the next appear in neither the name nor the fallback, so they must be
        // found by the library itself.
        QTest::newRow("system sheet first") << "probe"
                                            << "X {}"
                                            << "QWidget { color: #102030; }\n";
        QTest::newRow("general sheet") << "other"
                                       << "X {}"
                                       << "QLabel { font-weight: bold; }\n";
        QTest::newRow("fallback") << "none"
                                  << "X {}"
                                  << "X {}";
        QTest::newRow("empty fallback still set") << "none"
                                                  << ""
                                                  << "";
    }

    void styleSheet()
    {
        QFETCH(QString, name);
        QFETCH(QString, fallback);
        QFETCH(QString, sheet);
        QWidget widget;
        // Without an old sheet, the empty fallback row would pass even if nothing were set.
        widget.setStyleSheet(QStringLiteral("old {}"));
        setCustomStyleSheet(&widget, name, fallback);
        QCOMPARE(widget.styleSheet(), sheet);
    }
};

int main(int argc, char **argv)
{
    // Comes before QApplication, which reads the environment while it is constructed. Probes pass
    // through here as well.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    // Decided before qExec(), which would try to read "--probe" as an option of its own.
    if (app.arguments().value(1) == QLatin1String("--probe"))
        return probe(app, app.arguments());
    TestTranslation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translation.moc"
