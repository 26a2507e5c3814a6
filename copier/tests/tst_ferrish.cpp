/*
 * Runs copy scripts through a real CopyThread, alone or inside a Ferrish dialog, and checks both
 * what is reported and what is left on disk. A test lays out a small installation in a temporary
 * folder, writes a script there and starts the thread; runScript gathers the signals of a run and
 * answers its message boxes through the mutex and condition the copier shares with its dialog. The
 * CD-ROM tests go on to the image builder and the writers, which are steered and observed through
 * environment variables and a log file. The stop and close tests hold a line in progress with a
 * named pipe, which a second thread feeds while the test's own thread is blocked.
 */
#include "cdrom.h"
#include "copythread.h"
#include "ferrish.h"
#include "testsupport.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QLoggingCategory>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using Report = QPair<int, QString>;
using Reports = QList<Report>;
using Files = QMap<QString, QString>;

namespace {

// The texts are compared whole with what the thread emits, so a change of wording in the copier,
// line breaks included, has to be made here too.
const QString Busy = QStringLiteral("Aggiornamento in corso...");
const QString Done =
    QStringLiteral("Aggiornamento completato.\nRiavviare l'applicazione per l'utilizzo.");
const QString DoneCd = QStringLiteral(
    "Aggiornamento completato.\nRimuovere e reinserire il dispositivo per l'utilizzo.");
const QString Stopped = QStringLiteral("Aggiornamento interrotto");
const QString CdError = QStringLiteral("Si è verificato un errore nell'aggiornamento del CDROM");
// The path is put in as given. The box shows rich text, so a caller whose path may hold markup has
// to pass it escaped, as notAScript does.
QString parseError(const QString &path)
{
    return QStringLiteral("Errore nella parserizzazione del file %1. File assente o non "
                          "formattato correttamente.")
        .arg(path);
}

// Filled by collect. A test that counts lines clears the list before it starts the thread and
// reads it after runScript has stopped the thread.
QStringList debugLines;
QtMessageHandler previousHandler = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// The copier's debug lines are part of what it promises: let them through whatever the
// environment's logging rules say.
void enableDefaultDebug(QLoggingCategory *category)
{
    // Null while installFilter is still running: Qt passes the existing categories to the new
    // filter before it returns the old one. Later calls let the old filter decide first, so that
    // the lines below have the last word.
    if (previousFilter)
        previousFilter(category);
    // Ferrish's steps are debug lines of its own category, off by default.
    if (qstrcmp(category->categoryName(), "default") == 0
        || qstrcmp(category->categoryName(), "firma.ferrish") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Takes debug lines out of the test's output and keeps them for counting; warnings and worse still
// reach the handler that was there before.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg)
        debugLines.append(message);
    else if (previousHandler)
        previousHandler(type, context, message);
}

// Creates or overwrites a file together with its parent folders. Without a mode the permissions
// are left to the process's umask, so tests that depend on them pass a mode or call chmod
// afterwards. False means that the open, the write or the permission change failed.
bool write(const QString &path, const QByteArray &data, QFile::Permissions mode = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        return false;
    file.close();
    return mode == QFile::Permissions{} || file.setPermissions(mode);
}

// A file that cannot be opened gives the marker the Files tables use for "none", which keeps a
// missing file apart from an empty one.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The permission bits with set-id and sticky bits, to be compared with octal values; -1 when there
// is no such file, which equals no real mode. Links are followed.
int mode(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : -1;
}

// 0600 and, below, 0700. Scripts get the first, because a script that group or others may write is
// refused.
const QFile::Permissions Private = QFile::ReadOwner | QFile::WriteOwner;
const QFile::Permissions Exec = Private | QFile::ExeOwner;

// Feeds a fifo after a while, so that a copy from it stays in progress until then; gives
// up when nobody reads it, so that a wrong guess cannot hang the test.
std::thread feedLater(const QString &fifo)
{
    // The pipe's name is captured by value, as the thread outlives this call. The caller has to
    // join the thread it gets back: destroying a joinable std::thread ends the program.
    return std::thread([fifo]() {
        // Long enough for the caller to ask for a stop before the data arrive, so the stop falls
        // in the middle of the line.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Fifty tries 100 ms apart: with the first delay the feeder gives up after a little more
        // than five seconds.
        for (int tries = 0; tries < 50; ++tries) {
            // Without O_NONBLOCK the open would block until somebody reads. With it the open fails
            // while the pipe has no reader and is tried again. Closing the pipe after the write
            // gives the reader its end of file, which lets the copy finish.
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                (void)!::write(fd, "slow\n", 5);
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
}

// A folder laid out like an installation: bin/ (the copier's folder, with its image tools),
// a source tree src/, an installed tree app/ and a CD-ROM partition cdrom/.
struct Fixture {
    // Deletes the whole tree when the fixture goes. Tests declare the fixture before the thread or
    // dialog, so those are destroyed first and do not lose their files while working.
    QTemporaryDir dir;
    Fixture()
    {
        // QFile::copy creates no folders, so bin/ has to be there before the tools are copied.
        QDir().mkpath(bin());
        for (const char *tool : {"mkisofs.exe", "Quillby.exe"})
            QFile::copy(TestSupport::suiteDir() + "/bin/" + QString::fromLatin1(tool),
                        bin() + "/" + QString::fromLatin1(tool));
        // An empty address means no help box when the CD-ROM update fails; tests that want the box
        // overwrite this file.
        write(bin() + "/copier.ini", "[main]\nurl=\n");
        write(src("a"), "alpha\n");
        write(src("b"), "beta\n");
        write(src("c"), "gamma\n");
        write(src("tool"), "#!/bin/sh\n", Exec);
        // A plain file to be replaced or deleted, and below it a folder that is not empty and so
        // cannot be removed like a file: the target that makes a replacement fail.
        write(app("old"), "old\n");
        write(app("full/keep"), "keep\n");
        write(cd("index.txt"), "cd\n");
        write(cd("sub/readme.txt"), "readme\n");
    }
    QString root() const { return dir.path(); }
    QString bin() const { return root() + "/bin"; }
    QString src(const QString &name) const { return root() + "/src/" + name; }
    QString app(const QString &name) const { return root() + "/app/" + name; }
    QString cd(const QString &name = QString()) const { return root() + "/cdrom/" + name; }
    // The work folder lies beside bin/, not in it.
    QString work() const { return root() + "/tmpupdater"; }
    QString script() const { return root() + "/index.bat"; }

    // %R in the lines stands for the fixture's root.
    bool writeScript(const QStringList &lines) const
    {
        // Lines are joined with CR LF and the last one has no line end, so each script also checks
        // that an unterminated last line is carried out. The replacement is case-sensitive and
        // leaves "%cdrom%" for the copier to resolve.
        QString text = lines.join("\r\n");
        text.replace("%R", root());
        return write(script(), text.toUtf8(), Private);
    }
};

// What one run emitted, in order. A box is kept as title, message and type in decimal. A run whose
// script was refused has a box but leaves "ended" false.
struct Run {
    Reports reports;
    QList<QStringList> boxes;
    bool ended = false;
};

// Runs the script to its end, to its refusal or to a limit of 60 seconds, then stops the thread.
// The lambdas refer to the local "run", so the thread has to be over before this returns; the
// onStop call at the end sees to that.
Run runScript(CopyThread &thread)
{
    Run run;
    // Direct connections run the lambdas in the copy thread at the moment of the signal, so no
    // report is still queued when the thread has stopped.
    QObject::connect(
        &thread, &CopyThread::setProgress, &thread,
        [&](int p, const QString &m) {
            run.reports.append({p, m});
        },
        Qt::DirectConnection);
    QObject::connect(
        &thread, &CopyThread::messageBox, &thread,
        [&](const QString &t, const QString &m, int type) {
            run.boxes.append({t, m, QString::number(type)});
        },
        Qt::DirectConnection);
    QObject::connect(
        &thread, &CopyThread::end, &thread, [&]() { run.ended = true; }, Qt::DirectConnection);
    thread.start();
    // The thread waits in its loop once it has ended; a box it waits for is answered.
    QElapsedTimer clock;
    clock.start();
    // A refused script ends the thread without the end signal, hence the second condition; the
    // third keeps a hanging run from blocking the suite.
    while (!run.ended && thread.isRunning() && clock.elapsed() < 60000) {
        // wakeAll reaches only threads that are already waiting, and the box is recorded before
        // the copier starts to wait. Repeating the wake on each turn makes sure that one of them
        // arrives in time.
        if (!run.boxes.isEmpty()) {
            QMutexLocker locker(&mutex);
            syncCond.wakeAll();
        }
        QTest::qWait(5);
    }
    // Also needed after a complete run, since the thread stays in its loop until it is told to
    // stop.
    thread.onStop();
    return run;
}

} // namespace

// Qt Test calls initTestCase once and cleanup after each test or table row. A function ending in
// "_data" fills the table for the test it is named after, and its columns are fetched by name.
class TestFerrish : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::pinEnvironment();
        previousFilter = QLoggingCategory::installFilter(enableDefaultDebug);
        previousHandler = qInstallMessageHandler(collect);
    }

    // The writer inherits the environment, so a value left behind, such as an exit status of 5,
    // would change the outcome of later CD-ROM tests.
    void cleanup()
    {
        for (const char *name : {"QUILLBY_KEEP", "QUILLBY_LOG", "QUILLBY_EXIT"})
            qunsetenv(name);
    }

    // A line gives exactly three tokens, and those that are missing come back empty. The command
    // keeps its capitals here; ignoring case is checked with whole scripts.
    void parseOperation_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("tokens");
        QTest::newRow("plain") << "copy a b" << QStringList{"copy", "a", "b"};
        QTest::newRow("quoted with blanks")
            << "COPY \"a b\" \"c d\"" << QStringList{"COPY", "a b", "c d"};
        // The character after a closing quote is taken as the separator whatever it is: the X is
        // dropped, "b" becomes the destination and "c" is left over.
        QTest::newRow("one separator after a quote")
            << "copy \"a\"Xb c" << QStringList{"copy", "a", "b"};
        // A single blank ends a token, so the second one closes an empty source and "b" moves on
        // to the destination.
        QTest::newRow("two blanks") << "copy  b" << QStringList{"copy", "", "b"};
        QTest::newRow("open quote takes the rest")
            << "copy \"a b" << QStringList{"copy", "a b", ""};
        // A quote groups words only at the start of a token. Inside one it is just removed, so the
        // blank after b still separates.
        QTest::newRow("quotes removed inside") << "copy a\"b c" << QStringList{"copy", "ab", "c"};
        QTest::newRow("rest ignored") << "del x y z" << QStringList{"del", "x", "y"};
        QTest::newRow("command alone") << "del" << QStringList{"del", "", ""};
        QTest::newRow("trailing blank") << "del " << QStringList{"del", "", ""};
        QTest::newRow("empty") << "" << QStringList{"", "", ""};
        QTest::newRow("quoted command") << "\"cd copy\" x" << QStringList{"cd copy", "x", ""};
    }

    void parseOperation()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, tokens);
        const Operation operation = CopyThread::parseOperation(line);
        QCOMPARE((QStringList{operation.command, operation.source, operation.destination}), tokens);
    }

    // Whole scripts through the real thread: what it reports and what it leaves behind.
    void scriptRuns_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<Reports>("reports");
        // Installed file (under app/) -> expected content, "<missing>" for none.
        QTest::addColumn<Files>("files");

        // With a total of 4 a line is worth 25 and the bar shows one more: 25 + 1 = 26, 50 + 1 =
        // 51. The third line is the last and reports 100 at once. The "REM total" line itself
        // gives no report.
        QTest::newRow("total 4: 26, 51, the last line after them")
            << QStringList{"REM total 4", "copy %R/src/a %R/app/a", "move %R/src/b %R/app/b",
                           "copy %R/src/c %R/app/old"}
            << Reports{{26, Busy}, {51, Busy}, {100, Done}}
            << Files{{"a", "alpha\n"}, {"b", "beta\n"}, {"old", "gamma\n"}};
        // An ordinary comment counts as a line and gives its own report, unlike "REM total". The
        // first copy also shows that missing target folders are created.
        QTest::newRow("no total: the bar stays at 0")
            << QStringList{"copy %R/src/a %R/app/new/deep/a", "REM comment",
                           "copy %R/src/b %R/app/b"}
            << Reports{{0, Busy}, {0, Busy}, {100, Done}}
            << Files{{"new/deep/a", "alpha\n"}, {"b", "beta\n"}};
        QTest::newRow("one line is the last line")
            << QStringList{"copy %R/src/a %R/app/a"} << Reports{{100, Done}}
            << Files{{"a", "alpha\n"}};
        // Four lines, four reports: the copy without a target counts as done, and the closing
        // comment is the last line that brings the bar to 100.
        QTest::newRow("capitals; a copy without target does nothing")
            << QStringList{"COPY %R/src/a %R/app/a", "Copy %R/src/b", "DEL %R/app/old", "rem x"}
            << Reports{{0, Busy}, {0, Busy}, {0, Busy}, {100, Done}}
            << Files{{"a", "alpha\n"}, {"b", "<missing>"}, {"old", "<missing>"}};
        // A failed delete is no error, whether the target is a folder with contents or is not
        // there at all.
        QTest::newRow("del of a full folder goes on")
            << QStringList{"del %R/app/full", "del %R/app/missing", "copy %R/src/a %R/app/a"}
            << Reports{{0, Busy}, {0, Busy}, {100, Done}}
            << Files{{"full/keep", "keep\n"}, {"a", "alpha\n"}};
        // The target is a folder that is not empty, so it cannot be cleared away for the copy. The
        // report keeps the value from before the failed line, here 0, and the two lines after it
        // leave no files.
        QTest::newRow("unremovable target stops the run")
            << QStringList{"REM total 3", "copy %R/src/a %R/app/full", "copy %R/src/b %R/app/b",
                           "copy %R/src/c %R/app/c"}
            << Reports{{0, "Si è verificato un errore nella cancellazione del file\n%R/app/full"}}
            << Files{{"full/keep", "keep\n"}, {"b", "<missing>"}, {"c", "<missing>"}};
        // The message names the target, although it is the source that is missing.
        QTest::newRow("missing source stops the run")
            << QStringList{"copy %R/src/none %R/app/x", "copy %R/src/b %R/app/b"}
            << Reports{{0, "Si è verificato un errore nella copia del file\n%R/app/x"}}
            << Files{{"b", "<missing>"}};
        // The bar shows where the work stopped, not a full bar beside the error.
        QTest::newRow("an error keeps the bar where it was")
            << QStringList{"REM total 4", "copy %R/src/a %R/app/a", "copy %R/src/none %R/app/x",
                           "copy %R/src/b %R/app/b"}
            << Reports{{26, Busy}, {26, "Si è verificato un errore nella copia del file\n%R/app/x"}}
            << Files{{"a", "alpha\n"}, {"b", "<missing>"}};
        // The old target has to survive a replacement whose source is missing, so it must not be
        // deleted before the new file is ready.
        QTest::newRow("failing last line is no success; the target stays")
            << QStringList{"copy %R/src/a %R/app/a", "move %R/src/none %R/app/old"}
            << Reports{{0, Busy}, {0, "Si è verificato un errore nella copia del file\n%R/app/old"}}
            << Files{{"a", "alpha\n"}, {"old", "old\n"}};
        // Without a "cdcopy" line the prefix stands for no folder. The copy fails, and the message
        // shows the path as the script wrote it.
        QTest::newRow("cdrom prefix before cdcopy writes nowhere")
            << QStringList{"copy %R/src/a %cdrom%/a", "copy %R/src/b %R/app/b"}
            << Reports{{0, "Si è verificato un errore nella copia del file\n%cdrom%/a"}}
            << Files{{"b", "<missing>"}};
    }

    void scriptRuns()
    {
        QFETCH(QStringList, lines);
        QFETCH(Reports, reports);
        QFETCH(Files, files);
        Fixture fixture;
        QVERIFY(fixture.writeScript(lines));
        CopyThread thread(fixture.script());
        thread.setProgramFolder(fixture.bin());
        // With the default of 1000 ms the row with the unremovable target would take about eleven
        // seconds.
        thread.setRetryWaits(1, 1);
        debugLines.clear();
        const Run run = runScript(thread);
        QVERIFY(run.ended);
        QVERIFY(run.boxes.isEmpty());
        // The tables are built before a fixture exists, so the expected messages get the real root
        // only now.
        for (Report &report : reports)
            report.second.replace("%R", fixture.root());
        QCOMPARE(run.reports, reports);
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            QCOMPARE(QString::fromUtf8(read(fixture.app(it.key()))), it.value());
        // The copier writes this debug line once for each attempt to replace the target; the
        // number matches the 11 waits measured in retriesWaitBetweenAttempts.
        if (QTest::currentDataTag() == QByteArray("unremovable target stops the run"))
            QCOMPARE(debugLines.count("QUII"), 11);
    }

    // Installed files keep their source's permission bits without group and others' write;
    // a replacement leaves no temporary file behind, and the last line is treated like the
    // others.
    void modesAndReplacement()
    {
        Fixture fixture;
        // The source has mode 0626. Taking away the write bits of group and others (022) leaves
        // the 0604 expected below.
        QVERIFY(write(fixture.src("open"), "open\n",
                      Private | QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther));
        QVERIFY(write(fixture.src("group"), "group\n", Private | QFile::ReadGroup));
        QVERIFY(
            write(fixture.src("shared"), "shared\n",
                  Exec | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        QVERIFY(write(fixture.src("a"), "alpha\n", Private));
        QVERIFY(
            fixture.writeScript({"copy %R/src/tool %R/app/bin/tool", "copy %R/src/open %R/app/open",
                                 "copy %R/src/group %R/app/group",
                                 "copy %R/src/shared %R/app/shared", "move %R/src/a %R/app/old"}));
        CopyThread thread(fixture.script());
        thread.setProgramFolder(fixture.bin());
        const Run run = runScript(thread);
        QCOMPARE(run.reports.last(), Report(100, Done));
        QCOMPARE(mode(fixture.app("bin/tool")), 0700);
        QCOMPARE(mode(fixture.app("open")), 0604);
        QCOMPARE(mode(fixture.app("group")), 0640);
        QCOMPARE(mode(fixture.app("shared")), 0755);
        // The replaced file takes the mode of the new source, 0600, not the one the old file had.
        QCOMPARE(mode(fixture.app("old")), 0600);
        QCOMPARE(read(fixture.app("old")), QByteArray("alpha\n"));
        QVERIFY(!QFile::exists(fixture.src("a")));
        // The four files are open, group, shared and old; bin and full are folders and are not
        // listed. Hidden files are included so that a leftover temporary file with a leading dot
        // would be counted as a fifth.
        QCOMPARE(QDir(fixture.root() + "/app").entryList(QDir::Files | QDir::Hidden).size(), 4);
    }

    void retriesWaitBetweenAttempts_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("deleteMs");
        QTest::addColumn<int>("copyMs");
        QTest::addColumn<int>("minimumMs");
        // The other wait is set to 0, so the time measured comes from the one under test: 11 x 30
        // ms = 330 ms.
        QTest::newRow("replace: 11 waits") << "copy %R/src/a %R/app/full" << 30 << 0 << 330;
        QTest::newRow("copy: 11 waits") << "copy %R/src/none %R/app/x" << 0 << 30 << 330;
    }

    void retriesWaitBetweenAttempts()
    {
        QFETCH(QString, line);
        QFETCH(int, deleteMs);
        QFETCH(int, copyMs);
        QFETCH(int, minimumMs);
        Fixture fixture;
        QVERIFY(fixture.writeScript({line}));
        CopyThread thread(fixture.script());
        thread.setProgramFolder(fixture.bin());
        thread.setRetryWaits(deleteMs, copyMs);
        QElapsedTimer clock;
        clock.start();
        const Run run = runScript(thread);
        QVERIFY(run.ended);
        // Only a lower bound is checked, since a busy machine may take longer.
        QVERIFY2(clock.elapsed() >= minimumMs, QByteArray::number(clock.elapsed()));
        QCOMPARE(run.reports.size(), 1);
        QCOMPARE(run.reports.first().first, 0); // the line failed before any progress
    }

    // A script others could have changed is never carried out.
    void untrustedScripts_data()
    {
        // The folder's mode is octal text, converted when it is used; it is a string so that its
        // leading digits show in the table. A script mode of -1 means that no script is written.
        QTest::addColumn<QString>("folderMode");
        QTest::addColumn<int>("scriptMode");
        QTest::newRow("missing") << "0700" << -1;
        QTest::newRow("group-writable script") << "0700" << 0620;
        // The folder's 0755 gives write access to the owner alone, so the script's own mode is the
        // reason for the refusal.
        QTest::newRow("world-writable script") << "0755" << 0602;
        QTest::newRow("script in a group-writable folder") << "0770" << 0600;
        // The sticky bit keeps others from replacing the file, yet the folder is still writable by
        // them and the script is refused.
        QTest::newRow("script in a folder like /tmp") << "1777" << 0600;
    }

    void untrustedScripts()
    {
        QFETCH(QString, folderMode);
        QFETCH(int, scriptMode);
        Fixture fixture;
        const QString folder = fixture.root() + "/staged";
        QVERIFY(QDir().mkpath(folder));
        const QString script = folder + "/index.bat";
        if (scriptMode >= 0) {
            QVERIFY(write(script,
                          "copy " + fixture.src("a").toUtf8() + " " + fixture.app("a").toUtf8()));
            // Set with chmod because the umask would otherwise decide which bits the new file
            // gets. The folder's mode comes last, once the script is in place.
            QCOMPARE(::chmod(QFile::encodeName(script).constData(), scriptMode), 0);
        }
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), folderMode.toInt(nullptr, 8)), 0);
        CopyThread thread(script);
        thread.setProgramFolder(fixture.bin());
        const Run run = runScript(thread);
        // A refusal ends the thread after the critical box, without the end signal and without a
        // report.
        QVERIFY(!run.ended);
        QCOMPARE(run.boxes, (QList<QStringList>{{"Attenzione", parseError(script), "2"}}));
        QVERIFY(run.reports.isEmpty());
        QVERIFY(!QFile::exists(fixture.app("a")));
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }

    // What is no script is refused, named as it was given, and nothing is reported as done:
    // a file without a line of the language (empty, a document, comments alone) as much as
    // one that cannot be read as a file.
    void notAScript_data()
    {
        // The kind picks the branch below and mostly serves as the file's name too. "missing"
        // matches no branch, so nothing is created for it.
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty file") << "empty";
        QTest::newRow("PDF document") << "pdf";
        QTest::newRow("comments only") << "comments";
        // Reading this device to its end would never finish, so it has to be turned down without
        // doing that.
        QTest::newRow("device") << "/dev/zero";
        // Opening a pipe for reading normally blocks until a writer comes, and here none does.
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("folder") << "folder";
        QTest::newRow("missing file") << "missing";
        QTest::newRow("name with markup") << "markup";
    }

    void notAScript()
    {
        QFETCH(QString, kind);
        Fixture fixture;
        QString path = fixture.root() + "/" + kind;
        if (kind == "empty") {
            QVERIFY(write(path, QByteArray(), Private));
        } else if (kind == "pdf") {
            path = fixture.root() + "/documento.pdf";
            QVERIFY(QFile::copy(
                TestSupport::sourceDir() + "/resources/samples/documento-di-prova.pdf", path));
            // The sample's own permissions could already cause a refusal; with 0600 it is the
            // content that has to be recognised.
            QVERIFY(QFile::setPermissions(path, Private));
        } else if (kind == "comments") {
            // The second comment contains a complete copy command, which must not count as a line
            // of the script.
            QVERIFY(write(path, "REM version 3\r\nREM copy a b\r\n", Private));
        } else if (kind.startsWith('/')) {
            path = kind;
        } else if (kind == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "markup") {
            // The slash of the closing tag makes this two path parts, a folder "<b>index<" and in
            // it a file "b>.bat"; write() creates the folder.
            path = fixture.root() + "/<b>index</b>.bat";
            QVERIFY(write(path, "REM nota\n", Private));
        }
        CopyThread thread(path);
        thread.setProgramFolder(fixture.bin());
        const Run run = runScript(thread);
        QVERIFY(!run.ended);
        QVERIFY(run.reports.isEmpty());
        QCOMPARE(run.boxes,
                 (QList<QStringList>{{"Attenzione", parseError(path.toHtmlEscaped()), "2"}}));
    }

    // The CD-ROM tree: copied, changed, built into an image by mkisofs.exe and written
    // by Quillby.exe, which checks the value made with the copier's prefix.
    void cdromUpdate_data()
    {
        // The rows show that a failure with a help address removes the work folder after showing
        // the box, while one without an address keeps it.
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("quillbyExit");
        QTest::addColumn<QString>("final");
        QTest::addColumn<bool>("boxShown");
        QTest::addColumn<bool>("workKept");
        QTest::newRow("built and written") << ""
                                           << "0" << DoneCd << false << false;
        QTest::newRow("writer fails, no address") << ""
                                                  << "5" << CdError << false << true;
        QTest::newRow("writer fails, help address") << "https://help.invalid/cd"
                                                    << "5" << CdError << true << false;
    }

    void cdromUpdate()
    {
        QFETCH(QString, url);
        QFETCH(QString, quillbyExit);
        QFETCH(QString, final);
        QFETCH(bool, boxShown);
        QFETCH(bool, workKept);
        Fixture fixture;
        // The second path needs its quotes because of the blank in "new dir". The last line writes
        // outside the CD-ROM tree, which lets the test see whether it was still carried out after
        // the update.
        QVERIFY(fixture.writeScript({"cdcopy %R/cdrom", "copy %R/src/tool \"%cdrom%/new dir/tool\"",
                                     "del %cdrom%/index.txt", "copy %R/src/a %R/app/last"}));
        QVERIFY(write(fixture.bin() + "/copier.ini", "[main]\nurl=" + url.toUtf8() + "\n"));
        const QString kept = fixture.root() + "/kept";
        // The writer is started as a child process and inherits these: the folder where it leaves
        // the image it was given, its log file and the status it ends with.
        qputenv("QUILLBY_KEEP", kept.toUtf8());
        qputenv("QUILLBY_LOG", (fixture.root() + "/quillby.log").toUtf8());
        qputenv("QUILLBY_EXIT", quillbyExit.toUtf8());
        CopyThread thread(fixture.script());
        thread.setProgramFolder(fixture.bin());
        const Run run = runScript(thread);
        QVERIFY(run.ended);
        // A failed update leaves the bar where the lines before it had brought it.
        QCOMPARE(run.reports.last(), Report(final == DoneCd ? 100 : 0, final));
        QVERIFY(run.reports.contains(Report(0, "Costruzione immagine in corso")));
        // The image built on the way is gone after success and failure alike.
        QVERIFY(!QFile::exists(fixture.bin() + "/tmpiso.iso"));
        QCOMPARE(QFile::exists(fixture.work()), workKept);
        // When the writer fails, the last line is not carried out.
        QCOMPARE(QFile::exists(fixture.app("last")), quillbyExit == "0");
        QCOMPARE(run.boxes.size(), boxShown ? 1 : 0);
        if (boxShown) {
            QCOMPARE(run.boxes.first().at(0), QString("Attenzione"));
            QVERIFY(
                run.boxes.first().at(1).contains("<a href=https://help.invalid/cd>Clicca qui</a>"));
            // The dialog has icons of their own for 0 and 1 only, so -1 is shown as critical.
            QCOMPARE(run.boxes.first().at(2), QString("-1"));
        }
        if (workKept) {
            // The tree that a failed update leaves behind is the chance to look at it directly:
            // open to its owner alone, with the executable copied as 0700 and the deleted file
            // absent.
            QCOMPARE(mode(fixture.work()), 0700);
            QCOMPARE(mode(fixture.work() + "/sub/readme.txt"), 0644);
            QCOMPARE(mode(fixture.work() + "/new dir/tool"), 0700);
            QVERIFY(!QFile::exists(fixture.work() + "/index.txt"));
        }
        // Quillby accepted the check value: the image it kept lists the changed tree.
        QCOMPARE(read(fixture.root() + "/quillby.log").split(' ').value(2).trimmed(),
                 QByteArray("ok"));
        if (quillbyExit == "0") {
            QProcess isoinfo;
            // "-R" reads the Rock Ridge names; the plain ISO names would not show "new dir" as it
            // was written.
            isoinfo.start("isoinfo", {"-R", "-f", "-i", kept + "/tmpiso.iso"});
            QVERIFY(isoinfo.waitForFinished());
            const QString listing = QString::fromUtf8(isoinfo.readAllStandardOutput());
            QVERIFY2(listing.contains("/new dir/tool") && listing.contains("/sub/readme.txt")
                         && !listing.contains("/index.txt"),
                     qPrintable(listing));
        }
    }

    // A last line that copies into the CD-ROM tree is in the image it writes.
    void lastLineIntoTheImage()
    {
        // Unlike in cdromUpdate, the last line here changes the tree itself, so the image may only
        // be built after it.
        Fixture fixture;
        QVERIFY(fixture.writeScript(
            {"cdcopy %R/cdrom", "copy %R/src/b %R/app/b", "copy %R/src/a \"%cdrom%/ultimo.txt\""}));
        const QString kept = fixture.root() + "/kept";
        qputenv("QUILLBY_KEEP", kept.toUtf8());
        qputenv("QUILLBY_EXIT", "0");
        CopyThread thread(fixture.script());
        thread.setProgramFolder(fixture.bin());
        const Run run = runScript(thread);
        QVERIFY(run.ended);
        QCOMPARE(run.reports.last(), Report(100, DoneCd));
        QCOMPARE(read(fixture.app("b")), QByteArray("beta\n"));
        QProcess isoinfo;
        isoinfo.start("isoinfo", {"-R", "-f", "-i", kept + "/tmpiso.iso"});
        QVERIFY(isoinfo.waitForFinished());
        const QString listing = QString::fromUtf8(isoinfo.readAllStandardOutput());
        QVERIFY2(listing.contains("/ultimo.txt") && listing.contains("/index.txt"),
                 qPrintable(listing));
    }

    // A "cdrom" line names a ready image: no builder, the image goes to the writer (the
    // second writer when it is there) and is deleted; nothing else is removed.
    void namedImage_data()
    {
        QTest::addColumn<bool>("quillbane");
        QTest::newRow("Quillby") << false;
        QTest::newRow("Quillbane first") << true;
    }

    void namedImage()
    {
        QFETCH(bool, quillbane);
        Fixture fixture;
        // Without the builder any attempt to build an image would fail, so a success shows that
        // the ready one was used.
        QVERIFY(QFile::remove(fixture.bin() + "/mkisofs.exe"));
        const QString image = fixture.root() + "/ready.iso";
        // The content need not be a real image: the test follows the file's path, its check value
        // and its deletion.
        QVERIFY(write(image, QByteArray(3000, 'x')));
        const QString log = fixture.root() + "/writer.log";
        if (quillbane)
            QVERIFY(write(fixture.bin() + "/Quillbane/bin/Quillbane.exe",
                          "#!/bin/sh\necho \"$@\" > " + log.toUtf8() + "\n", Exec));
        qputenv("QUILLBY_LOG", log.toUtf8());
        QVERIFY(fixture.writeScript({"cdrom %R/ready.iso", "copy %R/src/a %R/app/a"}));
        CopyThread thread(fixture.script());
        thread.setProgramFolder(fixture.bin());
        // No "cdcopy" line names a work folder here. Cleaning up with an empty path must not be
        // taken for the current folder, which is checked after the run.
        const QString before = QDir::currentPath();
        const Run run = runScript(thread);
        QCOMPARE(run.reports.last(), Report(100, DoneCd));
        QVERIFY(!run.reports.contains(Report(0, "Costruzione immagine in corso")));
        QVERIFY(!QFile::exists(image));
        QVERIFY(QFileInfo(before).isDir()); // no work folder: nothing else was deleted
        QVERIFY(QFile::exists(fixture.src("b")));
        // The fields are the image's path and its check value: the SHA-1 of the prefix followed by
        // the content, in hexadecimal. It is worked out from the known 3000 bytes because the
        // image has been deleted by now.
        const QList<QByteArray> logged = read(log).trimmed().split(' ');
        QCOMPARE(logged.value(0), image.toUtf8());
        QCOMPARE(logged.value(1), QCryptographicHash::hash(ImageCheckPrefix + QByteArray(3000, 'x'),
                                                           QCryptographicHash::Sha1)
                                      .toHex());
        if (!quillbane)
            QCOMPARE(logged.value(2), QByteArray("ok"));
    }

    void imageCheckValueBlocks_data()
    {
        // The sizes are chosen around the block length of 4 that the test passes: nothing, less
        // than a block, exact multiples, and 9 = 4 + 4 + 1.
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("short block") << 3;
        QTest::newRow("one block, then an empty one") << 4;
        QTest::newRow("two blocks exactly") << 8;
        QTest::newRow("two and a bit") << 9;
    }

    void imageCheckValueBlocks()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        QByteArray data;
        for (int i = 0; i < size; ++i)
            data.append(char('a' + i));
        QVERIFY(write(dir.filePath("image"), data));
        QCOMPARE(ImageCheckPrefix.size(), 16);
        // Reading in blocks must give the same value as hashing prefix and content in one go, so
        // the block length has no influence on the result.
        QCOMPARE(imageCheckValue(dir.filePath("image"), 4),
                 QString::fromLatin1(
                     QCryptographicHash::hash(ImageCheckPrefix + data, QCryptographicHash::Sha1)
                         .toHex()));
        // An unreadable file gives an empty string, which differs from the value of an empty file,
        // the hash of the prefix alone.
        QVERIFY(imageCheckValue(dir.filePath("none"), 4).isEmpty());
    }

    // A builder that cannot start or that crashes is a failure, never success.
    void toolFailures_data()
    {
        // Empty means that no builder is written into the folder.
        QTest::addColumn<QByteArray>("builder");
        QTest::addColumn<int>("code");
        QTest::newRow("missing") << QByteArray() << -1;
        // A process ended by a signal has no exit status to pass on, so it counts as -1 like one
        // that did not start. A normal exit such as 7 is handed through.
        QTest::newRow("crashes") << QByteArray("#!/bin/sh\nkill -SEGV $$\n") << -1;
        QTest::newRow("refuses") << QByteArray("#!/bin/sh\nexit 7\n") << 7;
    }

    void toolFailures()
    {
        QFETCH(QByteArray, builder);
        QTemporaryDir dir;
        if (!builder.isEmpty())
            QVERIFY(write(dir.filePath("mkisofs.exe"), builder, Exec));
        QTEST(MakeISO(dir.path(), dir.filePath("x.iso"), dir.path()), "code");
        QCOMPARE(UpdateCDROM(dir.filePath("none.iso"), dir.path()), -1);
    }

    // Stops are seen between lines: the line in progress (a copy that waits for its data)
    // completes, the next is not carried out.
    void stopBetweenLines()
    {
        Fixture fixture;
        const QString fifo = fixture.root() + "/slow";
        // The pipe is the source of the second line, whose copy cannot finish before somebody
        // writes to it.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(fixture.writeScript({"copy %R/src/a %R/app/a", "copy %R/slow %R/app/slow",
                                     "copy %R/src/b %R/app/b", "copy %R/src/c %R/app/c"}));
        CopyThread thread(fixture.script());
        thread.setProgramFolder(fixture.bin());
        QSignalSpy progress(&thread, &CopyThread::setProgress);
        QSignalSpy ended(&thread, &CopyThread::end);
        thread.start();
        // The first report belongs to the first line; after it the thread goes on to the pipe.
        QVERIFY(progress.wait(10000));
        QTest::qWait(100); // the thread is inside the second line, waiting for its data
        // onStop blocks this thread until the line in progress is done, so the data have to come
        // from another thread that was started before the call.
        std::thread feeder = feedLater(fifo);
        thread.onStop();
        feeder.join();
        QVERIFY(thread.isFinished());
        QCOMPARE(read(fixture.app("slow")), QByteArray("slow\n"));
        QVERIFY(!QFile::exists(fixture.app("b")));
        QVERIFY(!QFile::exists(fixture.app("c")));
        QCoreApplication::processEvents();
        QCOMPARE(progress.last().at(0).toInt(), 100);
        QCOMPARE(progress.last().at(1).toString(), Stopped);
        // A stopped run sends the end signal too, and exactly once.
        QCOMPARE(ended.size(), 1);
    }

    // A stop while the thread waits for the help box to close does not block.
    void stopDuringMessageBox()
    {
        Fixture fixture;
        QVERIFY(write(fixture.bin() + "/copier.ini", "[main]\nurl=https://help.invalid\n"));
        // The failing writer together with the help address brings up the box. No dialog is
        // connected here, so nobody answers it and the thread keeps waiting.
        qputenv("QUILLBY_EXIT", "5");
        QVERIFY(fixture.writeScript(
            {"cdcopy %R/cdrom", "copy %R/src/a %cdrom%/a", "copy %R/src/b %R/app/b"}));
        CopyThread thread(fixture.script());
        thread.setProgramFolder(fixture.bin());
        QSignalSpy box(&thread, &CopyThread::messageBox);
        thread.start();
        QVERIFY(box.wait(30000));
        // The signal comes before the wait; the pause lets the thread get there, so the stop meets
        // a thread that is really waiting.
        QTest::qWait(100);
        QVERIFY(thread.isRunning());
        QElapsedTimer clock;
        clock.start();
        thread.onStop();
        QVERIFY(thread.isFinished());
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(!QFile::exists(fixture.app("b")));
    }

    // The dialog over a missing script: the critical box, then "Annulla" ends and "Fine"
    // closes.
    void dialogMissingScript()
    {
        Fixture fixture;
        const QString missing = fixture.root() + "/none.bat";
        Ferrish dialog(missing);
        // Has to be set before the dialog is shown, because showing it leads to the start of the
        // thread.
        dialog.copyThread()->setProgramFolder(fixture.bin());
        auto *cancel = TestSupport::findByName<QPushButton>(&dialog, "pushButton_cancel");
        auto *finish = TestSupport::findByName<QPushButton>(&dialog, "pushButton_end");
        QCOMPARE(dialog.windowTitle(), QString("Aggiornamento"));
        // Prepared before show(), since the box runs its own event loop and would keep this
        // function from going on until it is closed.
        auto box = TestSupport::answerNextModalBox("OK", 60000);
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(box->pressed, 60000);
        QCOMPARE(box->title, QString("Attenzione"));
        QCOMPARE(box->text, parseError(missing));
        QTRY_VERIFY(dialog.copyThread()->isFinished());
        // A refused script sends no end signal, so onEnd has not run and the buttons are still in
        // their first state. Clicking "Annulla" calls onEnd itself, which swaps them.
        QVERIFY(cancel->isEnabled());
        QVERIFY(!finish->isEnabled());
        cancel->click();
        QVERIFY(!cancel->isEnabled());
        QVERIFY(finish->isEnabled());
        finish->click();
        QVERIFY(!dialog.isVisible());
    }

    // The script starts once the dialog has painted: a dialog hidden before that never
    // runs it, not even when the wait for a frame gives up.
    void dialogHiddenBeforeItsFirstFrameRunsNothing()
    {
        Fixture fixture;
        QVERIFY(fixture.writeScript({"copy %R/src/a %R/app/a"}));
        Ferrish dialog(fixture.script());
        dialog.copyThread()->setProgramFolder(fixture.bin());
        // The pending start hangs on the dialog as a child object. It is found by comparing the
        // children before and after show().
        const QObjectList before = dialog.children();
        dialog.show();
        // Hidden before control goes back to the event loop, so no frame has been painted yet.
        dialog.hide();
        QObject *pendingStart = nullptr;
        for (QObject *child : dialog.children())
            if (!before.contains(child))
                pendingStart = child;
        QVERIFY(pendingStart);
        // Its destruction marks the end of the wait for a frame; looking earlier would prove
        // nothing.
        QSignalSpy done(pendingStart, &QObject::destroyed);
        QVERIFY(done.wait(10000));
        // Neither running nor finished means that the thread was not started at all.
        QVERIFY(!dialog.copyThread()->isRunning());
        QVERIFY(!dialog.copyThread()->isFinished());
        QVERIFY(!QFile::exists(fixture.app("a")));
    }

    // After an error the dialog's bar stays where the work stopped.
    void dialogErrorKeepsTheBar()
    {
        Fixture fixture;
        QVERIFY(fixture.writeScript({"REM total 4", "copy %R/src/a %R/app/a",
                                     "copy %R/src/none %R/app/x", "copy %R/src/b %R/app/b"}));
        Ferrish dialog(fixture.script());
        dialog.copyThread()->setProgramFolder(fixture.bin());
        dialog.copyThread()->setRetryWaits(1, 1);
        auto *label = TestSupport::findByName<QLabel>(&dialog, "label");
        auto *bar = TestSupport::findByName<QProgressBar>(&dialog, "progressBar");
        auto *finish = TestSupport::findByName<QPushButton>(&dialog, "pushButton_end");
        dialog.show();
        // The button is enabled by the end signal. The error report was sent before it by the same
        // thread and is delivered first, so label and bar are up to date here.
        QTRY_VERIFY(finish->isEnabled());
        QCOMPARE(label->text(),
                 "Si è verificato un errore nella copia del file\n" + fixture.app("x"));
        QCOMPARE(bar->value(), 26);
    }

    // Closing while a line is carried out acts as "Annulla" once the line is done; the
    // dialog stays until it is closed again.
    void dialogCloseDuringCopy()
    {
        Fixture fixture;
        const QString fifo = fixture.root() + "/slow";
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(fixture.writeScript({"copy %R/src/a %R/app/a", "copy %R/slow %R/app/slow",
                                     "copy %R/src/b %R/app/b", "copy %R/src/c %R/app/c"}));
        Ferrish dialog(fixture.script());
        dialog.copyThread()->setProgramFolder(fixture.bin());
        auto *label = TestSupport::findByName<QLabel>(&dialog, "label");
        auto *bar = TestSupport::findByName<QProgressBar>(&dialog, "progressBar");
        auto *finish = TestSupport::findByName<QPushButton>(&dialog, "pushButton_end");
        dialog.show();
        // The busy text shows that the first line is done; the pause after it lets the thread
        // reach the pipe.
        QTRY_COMPARE(label->text(), Busy);
        QTest::qWait(100);
        std::thread feeder = feedLater(fifo);
        // Closing calls onStop in this thread, as the CopyThread object belongs to it, and returns
        // once the line is finished. The feeder therefore has to be running already.
        dialog.close();
        feeder.join();
        QVERIFY(dialog.isVisible());
        QTRY_COMPARE(label->text(), Stopped);
        QCOMPARE(bar->value(), 100);
        QVERIFY(finish->isEnabled());
        QCOMPARE(read(fixture.app("slow")), QByteArray("slow\n"));
        QVERIFY(!QFile::exists(fixture.app("b")));
        // The work has been marked as ended, so Escape now closes the dialog instead of asking for
        // another stop.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    // Ferrish.exe from outside: without an argument it runs "index.bat" beside itself;
    // ended by the termination signal once done, its status is 0.
    void programRunsScriptBesideIt()
    {
        Fixture fixture;
        QVERIFY(QFile::copy(TestSupport::suiteDir() + "/bin/Ferrish.exe",
                            fixture.bin() + "/Ferrish.exe"));
        QVERIFY(fixture.writeScript({"copy %R/src/a %R/app/a", "copy %R/src/tool %R/app/tool"}));
        // Written in the root first, as writeScript does, then moved beside the program under the
        // name it looks for when it gets no argument.
        QVERIFY(QFile::rename(fixture.script(), fixture.bin() + "/index.bat"));
        QProcess ferrish;
        // Not the program's own folder, so the script is only found if it is looked for beside the
        // program.
        ferrish.setWorkingDirectory(fixture.root());
        ferrish.setProcessChannelMode(QProcess::ForwardedChannels);
        ferrish.start(fixture.bin() + "/Ferrish.exe", {});
        QVERIFY(ferrish.waitForStarted());
        // The tool is the target of the last line. Its mode is checked soon after the file
        // appears, so the copy has to have its permissions by the time it bears its final name.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fixture.app("tool")), 20000);
        QCOMPARE(read(fixture.app("a")), QByteArray("alpha\n"));
        QCOMPARE(mode(fixture.app("tool")), 0700);
        QTest::qWait(200);
        // The finished program stays open until the user closes it; the signal below does that in
        // the user's place.
        QCOMPARE(ferrish.state(), QProcess::Running);
        ::kill(ferrish.processId(), SIGTERM);
        QVERIFY(ferrish.waitForFinished(20000));
        // The signal has to lead to an orderly close: a process killed by it would be reported as
        // a crash and not as a normal exit with status 0.
        QCOMPARE(ferrish.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ferrish.exitCode(), 0);
    }
};

// The dialogs need a QApplication, which this macro creates when the test is built with Qt
// Widgets.
QTEST_MAIN(TestFerrish)
#include "tst_ferrish.moc"
