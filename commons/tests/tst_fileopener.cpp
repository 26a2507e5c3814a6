/*
 * Checks where an address goes: to the suite's verify or options program, or to the desktop. The
 * route is compared directly, without starting anything. The tests that do start programs run this
 * same executable again as a child with "--probe", placed in a temporary installation whose
 * programs are replaced by recorders. A recorder leaves a log, which the parent waits for and
 * compares.
 */
#include "fileopener.h"
#include "selfprobe.h"
#include "testsupport.h"

#include <QApplication>
#include <QTest>

namespace {

// "--probe SLOT FORM URL": runs one slot of the openers in this program's installation.
int probe(const QStringList &args)
{
    const QString slot = args.value(2);
    // Any form but "inherited" selects the program folder, so "xdg" does as well. The settings are
    // static, and making them in a child process keeps them from reaching other rows.
    FileOpener::setVerifyFolder(args.value(3) == QLatin1String("inherited")
                                    ? FileOpener::VerifyFolder::Inherited
                                    : FileOpener::VerifyFolder::ProgramFolder);
    const QUrl url(args.value(4));
    if (args.value(3) == QLatin1String("xdg"))
        FileOpener::setDesktopRoute(FileOpener::DesktopRoute::XdgOpen);
    // An unknown slot ends with 2, which fails the callers' check for exit code 0 instead of
    // passing as a run that started nothing.
    if (slot == QLatin1String("open"))
        FileOpener().openUrl(url);
    else if (slot == QLatin1String("verify"))
        FileOpener().openUrlVerify(url);
    else if (slot == QLatin1String("about"))
        FileOpenerAbout().openUrl(url);
    else
        return 2;
    return 0;
}

QString canonical(const QString &path)
{
    // Resolves symbolic links, so a temporary folder reached through a link still equals the
    // folder a started program reports.
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

class TestFileOpener : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void route_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("verify");
        QTest::addColumn<QString>("desktop");
        // The match ignores case, as P7M and Tst show, and the desktop address keeps the suffix as
        // it was written.
        for (const char *suffix : {"p7m", "P7M", "m7m", "rfc5544", "tsd", "tsr", "Tst"})
            QTest::newRow(suffix)
                << QStringLiteral("file:///dati/firmato.%1").arg(QLatin1String(suffix)) << true
                << QStringLiteral("file:///dati/firmato.%1").arg(QLatin1String(suffix));
        // Only the last suffix decides: "doc.p7m.pdf" is a PDF and goes to the desktop. A detached
        // p7s isn't sent to verify either.
        for (const char *suffix : {"p7s", "pdf", "xml", "asics", "p7m.pdf"})
            QTest::newRow(suffix)
                << QStringLiteral("file:///dati/doc.%1").arg(QLatin1String(suffix)) << false
                << QStringLiteral("file:///dati/doc.%1").arg(QLatin1String(suffix));
        QTest::newRow("no suffix") << "file:///dati/LEGGIMI" << false << "file:///dati/LEGGIMI";
        QTest::newRow("space in the name")
            << "file:///dati/a%20b.pdf" << false << "file:///dati/a%20b.pdf";
        QTest::newRow("share keeps its host")
            << "file://server/share/doc.pdf" << false << "//server/share/doc.pdf";
        QTest::newRow("signed file on a share")
            << "file://server/share/doc.p7m" << true << "//server/share/doc.p7m";
    }

    void route()
    {
        QFETCH(QString, url);
        QFETCH(bool, verify);
        QFETCH(QString, desktop);
        const FileOpener::Route where = FileOpener::route(QUrl(url));
        QCOMPARE(where.verify, verify);
        QCOMPARE(where.desktopUrl.toString(QUrl::FullyEncoded), desktop);
        // The native path is decoded while the desktop address stays encoded: a%20b.pdf gives
        // "/dati/a b.pdf" here and keeps %20 there.
        QCOMPARE(where.nativePath, QUrl(url).toLocalFile());
    }

    // The desktop road of a program that asks for xdg-open: the file's path, and none of
    // the engine's Python variables.
    void desktopRouteStartsXdgOpen()
    {
        TestSupport::Installation installation;
        QVERIFY(installation.isValid());
        const QString log = installation.root() + QStringLiteral("/started.log");
        const QString tools = installation.root() + QStringLiteral("/tools");
        QVERIFY(QDir().mkpath(tools));
        QFile recorder(tools + QStringLiteral("/xdg-open"));
        QVERIFY(recorder.open(QIODevice::WriteOnly));
        // The script writes to a .part file and then renames it, so the log is complete as soon as
        // it exists. The form ${PYTHONPATH-unset} prints "unset" only when the variable is absent;
        // one left empty would give an empty line and fail.
        recorder.write("#!/bin/sh\n{ printf '%s\\n' \"$1\" \"${PYTHONPATH-unset}\"; } > '"
                       + log.toUtf8() + ".part'\nmv '" + log.toUtf8() + ".part' '" + log.toUtf8()
                       + "'\n");
        recorder.close();
        QVERIFY(recorder.setPermissions(recorder.permissions() | QFile::ExeOwner));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The tools folder goes first, so the recorder is found before an xdg-open installed on
        // the system.
        environment.insert(QStringLiteral("PATH"),
                           tools + QLatin1Char(':') + environment.value("PATH"));
        // Set on purpose in the child's environment: the "unset" expected in the log then shows
        // that the opener removed it.
        environment.insert(QStringLiteral("PYTHONPATH"), QStringLiteral("/engine"));
        const QString document = installation.root() + QStringLiteral("/~tmp-lettera.pdf");
        const SelfProbe::Result result =
            SelfProbe::run(SelfProbe::place(installation),
                           {QStringLiteral("open"), QStringLiteral("xdg"),
                            QUrl::fromLocalFile(document).toString()},
                           environment);
        QCOMPARE(result.exitCode, 0);
        // The started program may still be running when the probe has ended, so the log is awaited
        // rather than checked once.
        QTRY_VERIFY(QFile::exists(log));
        QCOMPARE(SelfProbe::readLines(log), (QStringList{document, QStringLiteral("unset")}));
    }

    void startsTheSuitePrograms_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("file"); // relative to the caller's folder
        QTest::addColumn<QString>("program");
        // True when the program must start in the installation's program folder, false when it
        // must start in the caller's folder. The options row expects the caller's folder although
        // its form is "program".
        QTest::addColumn<bool>("inProgramFolder");
        QTest::newRow("signed file in verify") << "open"
                                               << "program"
                                               << "firmato.P7M"
                                               << "verify" << true;
        QTest::newRow("inherited folder") << "open"
                                          << "inherited"
                                          << "marca.tsr"
                                          << "verify" << false;
        QTest::newRow("any file in verify") << "verify"
                                            << "program"
                                            << "documento.pdf"
                                            << "verify" << true;
        QTest::newRow("any file, inherited") << "verify"
                                             << "inherited"
                                             << "documento.pdf"
                                             << "verify" << false;
        QTest::newRow("document in options") << "about"
                                             << "program"
                                             << "docs/licenza.html"
                                             << "options" << false;
    }

    void startsTheSuitePrograms()
    {
        QFETCH(QString, slot);
        QFETCH(QString, form);
        QFETCH(QString, file);
        QFETCH(QString, program);
        QFETCH(bool, inProgramFolder);
        TestSupport::Installation installation;
        QVERIFY(installation.isValid());
        const QString log = installation.root() + QStringLiteral("/started.log");
        // Only the program the row expects becomes a recorder. Starting another one leaves no log,
        // and the wait below fails.
        QVERIFY(SelfProbe::writeRecorder(installation.program(program), log));
        const QString caller = installation.root() + QStringLiteral("/caller");
        QVERIFY(QDir().mkpath(caller));

        // Documents go by a relative link; files by an absolute one.
        const QUrl url = slot == QLatin1String("about")
                             ? QUrl::fromLocalFile(file)
                             : QUrl::fromLocalFile(caller + QLatin1Char('/') + file);
        const SelfProbe::Result result =
            SelfProbe::run(SelfProbe::place(installation), {slot, form, url.toString()},
                           QProcessEnvironment::systemEnvironment(), caller);
        QCOMPARE(result.exitCode, 0);
        QTRY_VERIFY(QFile::exists(log));

        const QStringList started = SelfProbe::readLines(log);
        // The first line of the log is the working folder; the lines after it are the arguments,
        // one per line.
        QCOMPARE(canonical(started.value(0)),
                 canonical(inProgramFolder ? installation.programDir() : caller));
        QStringList expected{caller + QLatin1Char('/') + file};
        // options is handed a second argument after the path, the title of the document.
        if (program == QLatin1String("options"))
            expected << QStringLiteral("Licenza");
        QCOMPARE(started.mid(1), expected);
    }
};

int main(int argc, char **argv)
{
    // Must come before QApplication, which reads its environment while it is constructed.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    // The probe returns without entering an event loop, so what a slot starts can't depend on one
    // and must outlive this process.
    if (app.arguments().value(1) == QLatin1String("--probe"))
        return probe(app.arguments());
    TestFileOpener test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fileopener.moc"
