// The command family through the real chain runner of a launch button: kinds and
// keywords, the factory, every kind's chain against a recording stand-in program (its
// arguments, folder, launch variables, pid file, and whether the launcher quit or the
// button heard done()), the file dialogs, drops, check images, desktop openers and the
// dock's reload.

#include "command.h"
#include "commandfactory.h"
#include "desktopopener.h"
#include "expandstring.h"
#include "folders.h"
#include "launchbutton.h"
#include "launchbuttonconfiguration.h"
#include "mainwindow.h"
#include "recorder.h"
#include "svgicon.h"

#include "testsupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QResource>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

// What the next file dialog showed; it is answered with the files given (none: cancel).
struct DialogSeen {
    // Stays false until a dialog was met, so a caller can tell a dialog without filters from no
    // dialog at all.
    bool seen = false;
    QString title;
    QString folder;
    QStringList filters;
    // No mode of QFileDialog is -1, so an unseen dialog cannot match an expected mode by chance.
    int fileMode = -1;
};

// Must be called before the action that opens the dialog: exec() blocks its caller in an event
// loop of its own, and the timer set up here goes on firing inside that loop. The timer serves one
// dialog and then deletes itself. When no dialog comes it keeps polling and would answer a later
// one, so it belongs only where a dialog is expected.
std::shared_ptr<DialogSeen> answerFileDialog(const QStringList &files)
{
    auto seen = std::make_shared<DialogSeen>();
    auto *timer = new QTimer;
    timer->setInterval(20);
    // The lambda runs after this function has returned, so it holds its own copies of the list and
    // of the shared pointer. With the timer as context it goes when the timer does.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, seen, files]() {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped first, so that no second tick answers the same dialog while it closes. The timer
        // is inside its own signal here, hence deleteLater() and not delete.
        timer->stop();
        timer->deleteLater();
        // Everything is noted before the answer, because the answer itself moves the dialog to
        // another folder.
        seen->seen = true;
        seen->title = dialog->windowTitle();
        seen->folder = dialog->directory().absolutePath();
        seen->filters = dialog->nameFilters();
        seen->fileMode = dialog->fileMode();
        if (files.isEmpty()) {
            dialog->reject();
            return;
        }
        // From here on bare file names are enough, since the dialog looks them up in its current
        // folder. It is the folder of the first file, so all files given must lie in one folder.
        dialog->setDirectory(QFileInfo(files.first()).absolutePath());
        QStringList names;
        // The quotes keep the names apart in the one text field: two files become "uno.pdf"
        // "due.pdf", and a name with a blank stays whole.
        for (const QString &file : files)
            names.append(QLatin1Char('"') + QFileInfo(file).fileName() + QLatin1Char('"'));
        // The field of that name belongs to Qt's own dialog. Only the mode for several files reads
        // the quoted form; a single file or folder is entered without quotes.
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(files.size() == 1 && dialog->fileMode() != QFileDialog::ExistingFiles
                              ? QFileInfo(files.first()).fileName()
                              : names.join(QLatin1Char(' ')));
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs and checks the names entered.
        static_cast<QDialog *>(dialog)->accept();
    });
    timer->start();
    return seen;
}

// Whether the application was asked to quit while the action ran.
class QuitWatcher : public QObject {
public:
    bool quit = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter on the application sees the events of all objects, so the receiver is compared
        // too. Returning true swallows the event: the wish to quit is noted, but the process goes
        // on to the next row.
        if (watched == qApp && event->type() == QEvent::Quit) {
            quit = true;
            return true;
        }
        return false;
    }
};

// What a launch shows on the launcher's side. A started program gives one of the two, a quit or
// one done(); a launch that started nothing gives neither.
struct Outcome {
    bool quit = false;
    int done = 0;
};

// Runs the action inside the application's event loop, as a click does.
Outcome runInLoop(LaunchButton &button, const std::function<void()> &action)
{
    Outcome outcome;
    // Set up before the loop starts, so that a done() emitted during the action is counted.
    QSignalSpy done(&button, &LaunchButton::done);
    QuitWatcher watcher;
    qApp->installEventFilter(&watcher);
    // The zero timer fires only once exec() runs. That matters because QCoreApplication::quit()
    // has no effect before the loop has started, so a quit by the action would go unseen.
    QTimer::singleShot(0, qApp, [&action]() {
        action();
        // The loop is left from a later turn, not from inside the action, which gives events
        // posted by the action a chance to be delivered. It also ends the loop when the watcher
        // has swallowed a quit.
        QTimer::singleShot(0, qApp, []() { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec();
    // Delivers what is still queued after the loop. The watcher is removed only afterwards, so a
    // late quit is caught as well.
    QCoreApplication::sendPostedEvents();
    qApp->removeEventFilter(&watcher);
    outcome.quit = watcher.quit;
    outcome.done = done.count();
    return outcome;
}

const QStringList launchVariables{QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral("PYTHONPATH"),
                                  QStringLiteral("PYTHONHOME"),      QStringLiteral("INTPLAT"),
                                  QStringLiteral("RESOURCEDIR"),     QStringLiteral("RWROOT")};

} // namespace

class TestLaunchButton : public QObject {
    Q_OBJECT

public:
    // Called before the application object is made, early enough for the logging rules to apply
    // from the start. The later rule wins: the first turns debug lines off everywhere, the second
    // turns one category on again.
    static void initMain()
    {
        // Diagnostics are debug lines; they are part of what is checked here.
        qputenv("QT_LOGGING_RULES", "*.debug=false;trellin.debug=true");
    }

private:
    // Made with the test object and removed with all its content when the object goes.
    QTemporaryDir work{QDir::tempPath() + QStringLiteral("/launchbutton-XXXXXX")};
    // The paths from here on lie inside the work folder and are filled in by initTestCase(); the
    // *_data() functions may use them because they run after it.
    QString records;
    QString recorder;
    QString files;
    QString folder(const QString &name) const { return work.filePath(name); }
    // Goes through a real file, so a test covers the parser as well as the button. The name
    // becomes the file's base name, and a second call with the same name replaces the file.
    LaunchButtonConfiguration link(const QString &name, const QMap<QString, QVariant> &values)
    {
        const QString path = folder(QStringLiteral("links/%1.link").arg(name));
        // QSettings adds to an existing file: without the removal, keys of an earlier row would
        // still be there.
        QFile::remove(path);
        writeLink(path, values);
        return LaunchButtonConfiguration::read(path);
    }
    // A detached program writes its record some time after the launch has returned, so the folder
    // is read again and again until enough records are there. After 30 seconds the list comes back
    // as it is, perhaps too short; callers compare its size or take value(0), which is an empty
    // Record then.
    QList<Record> waitForRecords(int count)
    {
        QList<Record> found;
        (void)QTest::qWaitFor([&] { return (found = readRecords(records)).size() >= count; },
                              30000);
        return found;
    }
    // Removing the folder takes unfinished ".part" files with it; it is made again at once,
    // because the scripts do not create it.
    void clearRecords() { QDir(records).removeRecursively(), QDir().mkpath(records); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(work.isValid());
        // A closing dialog must not end the loop a click runs in: the dock is not shown.
        qApp->setQuitOnLastWindowClosed(false);
        records = folder(QStringLiteral("records"));
        files = folder(QStringLiteral("files"));
        QVERIFY(QDir().mkpath(records) && QDir().mkpath(files)
                && QDir().mkpath(folder(QStringLiteral("links")))
                && QDir().mkpath(folder(QStringLiteral("bin"))));
        recorder = folder(QStringLiteral("bin/recorder"));
        QVERIFY(writeRecorder(recorder));
        // The third name holds a real dollar sign; chosenPathIsExpanded() needs it to show what
        // becomes of such a name.
        for (const char *name : {"uno.pdf", "due.pdf", "tre $HOME.pdf"}) {
            QFile file(QDir(files).filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A desktop opener that records what it was asked and in which environment.
        QFile opener(folder(QStringLiteral("bin/xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // Writes under a ".part" name and renames at the end, like the recorder, so that once
        // "opened" exists its content is complete. It holds the address first and then one line
        // for each of the three variables.
        opener.write("#!/bin/sh\n{ printf '%s\\n' \"$1\"; for v in PYTHONHOME INTPLAT "
                     "LD_LIBRARY_PATH; do printf '%s=%s\\n' \"$v\" \"$(printenv \"$v\")\"; done; } "
                     "> \"$RECORD_DIR/opened.part\" && mv \"$RECORD_DIR/opened.part\" "
                     "\"$RECORD_DIR/opened\"\n");
        // Closed before use: Linux refuses to run a file that is still open for writing.
        opener.close();
        QFile::setPermissions(opener.fileName(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // The test's own folder goes first, so a search for xdg-open finds the recording script
        // before an installed one.
        qputenv("PATH", QFile::encodeName(folder(QStringLiteral("bin"))) + ":" + qgetenv("PATH"));
        // Either variable could name another program for opening addresses, and the recording
        // script would then not be called.
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        // Inherited by every started script; it tells the recorder and the opener where to write.
        qputenv("RECORD_DIR", QFile::encodeName(records));
        // A private home keeps the user's own "Trellin/links.conf" out of the tests and lets
        // linksConfiguration() write one.
        qputenv("HOME", QFile::encodeName(folder(QStringLiteral("home"))));
        QDir().mkpath(folder(QStringLiteral("home")));
        // The launcher's own start values, which the desktop opener must get back.
        qputenv("INTPLAT", "at-start");
        qunsetenv("PYTHONHOME");
        // Must follow the lines above: desktopOpeners() expects INTPLAT to be "at-start" and
        // PYTHONHOME to be unset in the opener.
        rememberStartEnvironment();
    }

    // Runs before every test function and every data row. With the records cleared, one record
    // found means one launch by the current row.
    void init()
    {
        clearRecords();
        // pidFile() sets this for the scripts it starts; left in place it would make the scripts
        // of later rows read that pid file too.
        qunsetenv("RECORD_PIDFILE");
        qunsetenv("RECORD_TOUCH");
    }

    // Three rules are covered: a keyword counts in any mix of capitals, a decimal number is taken
    // as it stands, and everything else falls back to 1, which is RUN.
    void commandType_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("type");
        QTest::newRow("run") << "run" << 1;
        QTest::newRow("Run") << "Run" << 1;
        QTest::newRow("RUN") << "RUN" << 1;
        QTest::newRow("openlink") << "openlink" << 7;
        // A blank inside is not skipped, so this is no keyword and gives 1, not the 7 of
        // "openlink".
        QTest::newRow("blank inside") << "OPEN LINK" << 1;
        QTest::newRow("no keyword") << "avvia" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("number of a kind") << "7" << 7;
        // Reading does not check whether a kind has this number; 5 and 99 pass through, and it is
        // the factory that gives no command for them.
        QTest::newRow("unused number") << "5" << 5;
        QTest::newRow("number without kind") << "99" << 99;
        // The keyword is spelt with one M. The spelling with two is unknown and so becomes RUN.
        QTest::newRow("one M") << "processcomunicate" << 15;
        QTest::newRow("two Ms") << "PROCESSCOMMUNICATE" << 1;
        QTest::newRow("drop keyword") << "WinRunBase64" << 11;
        QTest::newRow("runfolder") << "runfolder" << 14;
        // Only decimal digits make a number: "0x7" is neither 7 nor a keyword.
        QTest::newRow("not decimal") << "0x7" << 1;
    }

    void commandType()
    {
        QFETCH(QString, value);
        QFETCH(int, type);
        QCOMPARE(int(LaunchButtonConfiguration::readCommandType(value)), type);
        // The link parser reads the same from a file.
        const LaunchButtonConfiguration configuration =
            link(QStringLiteral("kind"), {{QStringLiteral("click/type"), value}});
        QCOMPARE(int(configuration.click.type), type);
    }

    // Pins the size of the table, so a keyword added or dropped by accident shows here.
    void commandMapHoldsFourteenKeywords()
    {
        QCOMPARE(LaunchButtonConfiguration::commandMap.size(), 14);
        QCOMPARE(LaunchButtonConfiguration::commandMap.value(QStringLiteral("RUNFOLDER")),
                 RUNFOLDER);
    }

    // Twelve kinds have a command. Of the rest, 11 and 15 do have keywords, as commandType_data()
    // shows, yet the factory makes nothing for them; the others stand for unused and out-of-range
    // numbers.
    void factory_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("created");
        for (int type : {1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 13, 14})
            QTest::addRow("%d", type) << type << true;
        for (int type : {0, 5, 11, 15, 16, 99, -1})
            QTest::addRow("%d", type) << type << false;
    }

    void factory()
    {
        QFETCH(int, type);
        QFETCH(bool, created);
        // Both calls must give the same object: the factory is shared.
        QCOMPARE(CommandFactory::get(), CommandFactory::get());
        // Asked twice, so that a kind which could be created only once would show. The smart
        // pointer deletes the command, which is the caller's to own.
        for (int again = 0; again < 2; ++again) {
            std::unique_ptr<ICommand> command(
                CommandFactory::get()->createCommand(CommandType(type)));
            QCOMPARE(bool(command), created);
            if (command) {
                // A new command must start without properties, since anything left in the map
                // would be taken for input by the chain.
                QVERIFY(command->properties().isEmpty());
                QVERIFY(!command->parent());
            }
        }
    }

    // The text is what the link file holds; the number is what the debug line must name. Two rows
    // use keywords that no command stands behind.
    void unknownKindRunsNothing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("number");
        QTest::newRow("5") << "5" << 5;
        QTest::newRow("99") << "99" << 99;
        QTest::newRow("WINRUNBASE64") << "WINRUNBASE64" << 11;
        QTest::newRow("PROCESSCOMUNICATE") << "PROCESSCOMUNICATE" << 15;
    }

    void unknownKindRunsNothing()
    {
        QFETCH(QString, type);
        QFETCH(int, number);
        LaunchButton button(
            link(QStringLiteral("unknown"),
                 {{QStringLiteral("click/type"), type}, {QStringLiteral("click/path"), recorder}}));
        // A marker value: RUN overwrites INTPLAT with "linux" even when it then fails. It shows at
        // once that RUN was not reached, while an empty records folder alone could also mean a
        // program that has not written yet.
        qputenv("INTPLAT", "untouched");
        // ignoreMessage() also demands the message: the test fails when it does not come. It has
        // to be set before the action that logs it.
        QTest::ignoreMessage(QtDebugMsg,
                             qPrintable(QStringLiteral("Unknown command %1").arg(number)));
        const Outcome outcome = runInLoop(button, [&button]() { button.onStartProcess(); });
        // RUN would have set the launch variables before anything else.
        QCOMPARE(qgetenv("INTPLAT"), QByteArray("untouched"));
        QCOMPARE(outcome.done, 0);
        QVERIFY(!outcome.quit);
        QVERIFY(readRecords(records).isEmpty());
        // Gives later rows the start value again.
        qputenv("INTPLAT", "at-start");
    }

    // Per kind: the chain's outcome as the started program and the button see it.
    void chain_data()
    {
        // The columns describe one launch: the kind, the configured arguments, the answer to the
        // dialog, the arguments the program must receive, whether the launcher quits and whether
        // the program runs in a temporary folder.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("buttonArguments");
        QTest::addColumn<QStringList>("chosen"); // dialog answer; "" for no dialog
        QTest::addColumn<QStringList>("expectedArguments"); // null: nothing starts
        QTest::addColumn<bool>("quit");
        QTest::addColumn<bool>("tempFolder");

        const QString uno = QDir(files).filePath(QStringLiteral("uno.pdf"));
        const QString due = QDir(files).filePath(QStringLiteral("due.pdf"));
        // One empty string means that no dialog is expected. It differs from an empty list, which
        // means that a dialog comes and is cancelled.
        const QStringList none{QString()};
        const QStringList ab{QStringLiteral("A"), QStringLiteral("B")};
        QTest::newRow("RUN") << "RUN" << ab << none << ab << false << false;
        QTest::newRow("OPENFILE with arguments")
            << "OPENFILE" << ab << QStringList{uno} << (ab + QStringList{uno}) << false << false;
        QTest::newRow("OPENFILE alone") << "OPENFILE" << QStringList() << QStringList{uno}
                                        << QStringList{uno} << false << false;
        // The order is the point here: A, B, then the marker, then both files as chosen.
        QTest::newRow("OPENMULTIPLEFILES")
            << "OPENMULTIPLEFILES" << ab << QStringList{uno, due}
            << (ab + QStringList{QStringLiteral("--massive-input"), uno, due}) << false << false;
        // The path arrives encoded as one argument. base64Argument() serves as the expectation;
        // its exact form is checked in base64Form().
        QTest::newRow("WINOPENFILEBASE64")
            << "WINOPENFILEBASE64" << QStringList() << QStringList{uno}
            << QStringList{base64Argument(uno)} << false << false;
        QTest::newRow("RUNFOLDER") << "RUNFOLDER" << ab << QStringList{files}
                                   << (ab + QStringList{files}) << false << false;
        QTest::newRow("RUNANDEXIT") << "RUNANDEXIT" << ab << none << ab << true << false;
        // Expected to behave exactly as RUN does: the same arguments, one done() and no quit.
        QTest::newRow("WIN32RUNHIDDEN") << "WIN32RUNHIDDEN" << ab << none << ab << false << false;
        // The one row with both flags set: the program runs from a private copy and the launcher
        // quits after the start.
        QTest::newRow("RUNINTEMP") << "RUNINTEMP" << ab << none << ab << true << true;
        QTest::newRow("CHECKBUTTON") << "CHECKBUTTON" << ab << none << ab << false << false;
        // Only the kinds that ask something can be cancelled. The empty list of expected arguments
        // tells chain() that nothing may start, although A and B are configured.
        for (const char *type : {"OPENFILE", "OPENMULTIPLEFILES", "WINOPENFILEBASE64", "RUNFOLDER"})
            QTest::addRow("%s cancelled", type)
                << type << ab << QStringList() << QStringList() << false << false;
    }

    void chain()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, buttonArguments);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, expectedArguments);
        QFETCH(bool, quit);
        QFETCH(bool, tempFolder);

        const QString workingFolder = folder(QStringLiteral("wd"));
        QDir().mkpath(workingFolder);
        LaunchButton button(
            link(QStringLiteral("chain"), {{QStringLiteral("button/wpath"), workingFolder},
                                           {QStringLiteral("click/type"), type},
                                           {QStringLiteral("click/path"), recorder},
                                           {QStringLiteral("click/arguments"), buttonArguments}}));
        std::shared_ptr<DialogSeen> dialog;
        // The answering timer must run before the launch, because the dialog blocks the loop that
        // the launch runs in.
        if (chosen != QStringList{QString()})
            dialog = answerFileDialog(chosen);
        const Outcome outcome = runInLoop(button, [&button]() { button.onStartProcess(); });
        if (dialog)
            QVERIFY(dialog->seen);

        // That nothing starts cannot be waited for, so a short pause gives a program started by
        // mistake the time to leave its record.
        if (expectedArguments.isEmpty()) {
            QTest::qWait(100);
            QVERIFY(readRecords(records).isEmpty());
            QCOMPARE(outcome.done, 0);
            QVERIFY(!outcome.quit);
            return;
        }
        const QList<Record> found = waitForRecords(1);
        // Exactly one: a chain that started the program twice would usually show here.
        QCOMPARE(found.size(), 1);
        const Record &record = found.first();
        QCOMPARE(record.arguments, expectedArguments);
        QCOMPARE(outcome.quit, quit);
        // A launcher that quits does not emit done(), and one that stays emits it once.
        QCOMPARE(outcome.done, quit ? 0 : 1);
        // The same folder that setSuiteEnvironment() uses. The library path is this folder, a
        // colon and its "lib" subfolder.
        const QString programFolder = resourcesDirPath(false).absolutePath();
        QCOMPARE(record.variables.value("LD_LIBRARY_PATH"),
                 programFolder + QStringLiteral(":") + programFolder + QStringLiteral("/lib"));
        QCOMPARE(record.variables.value("PYTHONHOME"), programFolder);
        QCOMPARE(record.variables.value("INTPLAT"), QStringLiteral("linux"));
        // The script reports its folder with links resolved, so equality shows that RESOURCEDIR
        // was resolved as well.
        QCOMPARE(record.variables.value("RESOURCEDIR"), record.cwd);
        if (tempFolder) {
            // A private folder of its own, holding a private copy under the plain name.
            QVERIFY(record.cwd != QFileInfo(workingFolder).canonicalFilePath());
            // The copy keeps the program's file name, so the program sees its usual name.
            const QFileInfo copy(QDir(record.cwd).filePath(QStringLiteral("recorder")));
            QVERIFY(copy.isFile());
            // In Qt's permission flags the hexadecimal digits 0x0070 stand for the group and
            // 0x0007 for others; a folder made by mkdtemp() has neither.
            QCOMPARE(int(QFileInfo(record.cwd).permissions() & 0x0077), 0); // no group, no others
            QCOMPARE(copy.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
            QVERIFY(record.cwd.startsWith(QFileInfo(QDir::tempPath()).canonicalFilePath()));
            // The launcher leaves this folder behind after a good start, so the test removes it.
            // The record's final name appears as the script's last step, so the script no longer
            // needs the folder.
            QDir(record.cwd).removeRecursively();
        } else {
            QCOMPARE(record.cwd, QFileInfo(workingFolder).canonicalFilePath());
        }
    }

    void dialogs_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<int>("fileMode");
        // The two filters differ in one capital. OpenFileCommand sets none, so the dialog's
        // default "All Files (*)" shows; OpenMultipleFilesCommand sets "All files (*)" itself.
        QTest::newRow("OPENFILE") << "OPENFILE"
                                  << "Apri" << QStringList{QStringLiteral("All Files (*)")}
                                  << int(QFileDialog::ExistingFile);
        QTest::newRow("OPENMULTIPLEFILES") << "OPENMULTIPLEFILES"
                                           << "Apri" << QStringList{QStringLiteral("All files (*)")}
                                           << int(QFileDialog::ExistingFiles);
        QTest::newRow("WINOPENFILEBASE64") << "WINOPENFILEBASE64"
                                           << "Apri" << QStringList{QStringLiteral("All files (*)")}
                                           << int(QFileDialog::ExistingFile);
        // The empty filter list is a placeholder: dialogs() does not compare filters for a folder
        // dialog.
        QTest::newRow("RUNFOLDER")
            << "RUNFOLDER"
            << "Seleziona una cartella" << QStringList() << int(QFileDialog::Directory);
    }

    // Each dialog kind asks with its caption, filter and mode.
    void dialogs()
    {
        QFETCH(QString, type);
        QFETCH(QString, title);
        QFETCH(QStringList, filters);
        QFETCH(int, fileMode);
        LaunchButton button(
            link(QStringLiteral("dialog"),
                 {{QStringLiteral("click/type"), type}, {QStringLiteral("click/path"), recorder}}));
        // An empty answer cancels the dialog, so no program is started and only the dialog's looks
        // are checked.
        const std::shared_ptr<DialogSeen> dialog = answerFileDialog({});
        runInLoop(button, [&button]() { button.onStartProcess(); });
        QVERIFY(dialog->seen);
        QCOMPARE(dialog->title, title);
        QCOMPARE(dialog->fileMode, fileMode);
        if (fileMode != int(QFileDialog::Directory))
            QCOMPARE(dialog->filters, filters);
    }

    // The folder dialog opens where the profile's "default.conf" says, else at home;
    // the file is never written.
    void runFolderStartFolder_data()
    {
        // atStored tells where the dialog must open: in the folder written to "default.conf", or
        // else at home.
        QTest::addColumn<bool>("withConf");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("atStored");
        QTest::newRow("stored") << true << "sign/last_folder" << true;
        // The file exists but lacks the key, so the default given to value() applies.
        QTest::newRow("other key") << true << "sign/other" << false;
        QTest::newRow("no default.conf") << false << "sign/last_folder" << false;
    }

    void runFolderStartFolder()
    {
        QFETCH(bool, withConf);
        QFETCH(QString, key);
        QFETCH(bool, atStored);
        const QString profile = folder(QStringLiteral("profile"));
        // A file left by an earlier row would make the row without "default.conf" find one.
        QDir(profile).removeRecursively();
        QDir().mkpath(profile);
        // The blank in the name shows that the value is read whole.
        const QString stored = folder(QStringLiteral("stored place"));
        QDir().mkpath(stored);
        const QString conf = QDir(profile).filePath(QStringLiteral("default.conf"));
        // Keeps the exact bytes written, to be compared at the end: opening the dialog and
        // choosing a folder must not change the file.
        QByteArray before;
        if (withConf) {
            QFile file(conf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            before = "[sign]\nlast_folder=" + QFile::encodeName(stored) + "\n";
            file.write(before);
        }
        LaunchButton button(link(QStringLiteral("folder"),
                                 {{QStringLiteral("button/profile"), profile},
                                  {QStringLiteral("button/profile-key"), key},
                                  {QStringLiteral("click/type"), QStringLiteral("RUNFOLDER")},
                                  {QStringLiteral("click/path"), recorder}}));
        // Both the stored and the home case choose the same folder, so the argument is the same in
        // all rows. The dialog's start folder was noted before this answer moved it.
        const std::shared_ptr<DialogSeen> dialog = answerFileDialog({stored});
        runInLoop(button, [&button]() { button.onStartProcess(); });
        QVERIFY(dialog->seen);
        QCOMPARE(dialog->folder, atStored ? stored : QDir::home().absolutePath());
        QCOMPARE(waitForRecords(1).value(0).arguments, QStringList{stored});
        if (withConf) {
            QFile file(conf);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
    }

    // A chosen path is expanded by RUN like any argument.
    void chosenPathIsExpanded()
    {
        // The name holds a literal "$HOME". RUN expands it like a configured argument; the
        // variable's name ends at the dot, so "tre $HOME.pdf" becomes "tre ", the home path and
        // ".pdf".
        const QString odd = QDir(files).filePath(QStringLiteral("tre $HOME.pdf"));
        LaunchButton button(link(QStringLiteral("expand"),
                                 {{QStringLiteral("click/type"), QStringLiteral("OPENFILE")},
                                  {QStringLiteral("click/path"), recorder}}));
        answerFileDialog({odd});
        runInLoop(button, [&button]() { button.onStartProcess(); });
        QCOMPARE(waitForRecords(1).value(0).arguments,
                 QStringList{QDir(files).filePath(QStringLiteral("tre ")) + QDir::homePath()
                             + QStringLiteral(".pdf")});
    }

    void runFailures_data()
    {
        // The program is a name inside the work folder. "missing-program" is never created, while
        // "not-executable" exists without permission to run.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("type");
        QTest::newRow("missing") << "missing-program"
                                 << "RUN";
        QTest::newRow("missing, RUNANDEXIT") << "missing-program"
                                             << "RUNANDEXIT";
        // Stopped one step earlier than the other missing rows: RunInTempCommand finds no program
        // and does not hand over to RUN.
        QTest::newRow("missing, RUNINTEMP") << "missing-program"
                                            << "RUNINTEMP";
        QTest::newRow("not executable") << "not-executable"
                                        << "RUN";
        QTest::newRow("not executable, RUNANDEXIT") << "not-executable"
                                                    << "RUNANDEXIT";
        // CHECKBUTTON waits for the program, so this row covers the waiting branch of RunCommand.
        QTest::newRow("not executable, waiting") << "not-executable"
                                                 << "CHECKBUTTON";
    }

    // Nothing started: no done(), no quit, and the pid file holds no id.
    void runFailures()
    {
        QFETCH(QString, program);
        QFETCH(QString, type);
        // A new file gets no execute permission, so the system refuses to start it although it
        // holds a valid script. It is written for every row but launched in three.
        const QString plain = folder(QStringLiteral("not-executable"));
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        const QString pidFile = folder(QStringLiteral("failure.pid"));
        QFile old(pidFile);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // An old id in the file: afterwards the content tells how far the launch went.
        old.write("4242");
        old.close();
        LaunchButton button(
            link(QStringLiteral("failing"), {{QStringLiteral("click/type"), type},
                                             {QStringLiteral("click/path"), folder(program)}}));
        // A marker that RUN replaces with "linux"; if it survives, RUN was not reached.
        qputenv("INTPLAT", "before");
        // startProcess() is called directly because it takes the pid file's path; the kind still
        // comes from the parsed link.
        const Outcome outcome = runInLoop(button, [&]() {
            button.startProcess(button.configuration().click.type, folder(program), {}, pidFile);
        });
        QCOMPARE(outcome.done, 0);
        QVERIFY(!outcome.quit);
        QVERIFY(old.open(QIODevice::ReadOnly));
        const QByteArray content = old.readAll();
        old.close();
        // RUN checks the program before it opens the pid file, so a missing one leaves "4242". A
        // program that exists but is refused comes later: the file has been emptied by then and
        // stays empty.
        if (program == QLatin1String("missing-program")) {
            QCOMPARE(content, QByteArray("4242")); // nothing was started: file untouched
            // The environment changes all the same, unless RUNINTEMP found no program.
            QCOMPARE(qgetenv("INTPLAT"), type == QLatin1String("RUNINTEMP") ? "before" : "linux");
        } else {
            QCOMPARE(content, QByteArray());
        }
        qputenv("INTPLAT", "at-start");
    }

    // The pid file holds the program's id, without a line end, while RUN waits too.
    void pidFile_data()
    {
        // RunCommand writes the id in two places, one for each way of starting; the two rows cover
        // both.
        QTest::addColumn<QString>("type");
        QTest::newRow("detached") << "RUN";
        QTest::newRow("waiting") << "CHECKBUTTON";
    }

    void pidFile()
    {
        QFETCH(QString, type);
        const QString pidFile = folder(QStringLiteral("run.pid"));
        QFile old(pidFile);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than a Linux process id, so digits left over from the old content would show
        // behind the new id.
        old.write("123456789012");
        old.close();
        // Makes the script wait until the file has content and then record it. RUN has emptied the
        // file before the start, so the script cannot take the old number for its own.
        qputenv("RECORD_PIDFILE", QFile::encodeName(pidFile));
        LaunchButton button(
            link(QStringLiteral("pid"),
                 {{QStringLiteral("click/type"), type}, {QStringLiteral("click/path"), recorder}}));
        runInLoop(button, [&]() {
            button.startProcess(button.configuration().click.type, recorder, {}, pidFile);
        });
        const Record record = waitForRecords(1).value(0);
        QVERIFY(!record.pid.isEmpty());
        // The script's own id must be what it read from the file while it was still running; for
        // the waiting kind this shows that the id is not written only after the end.
        QCOMPARE(record.pidFileContent, record.pid);
        QVERIFY(old.open(QIODevice::ReadOnly));
        // Compared as raw bytes, so a line end or a remainder would fail.
        QCOMPARE(old.readAll(), record.pid.toLatin1());
    }

    // A working folder named through a symbolic link reaches the program resolved.
    void symbolicWorkingFolder()
    {
        // The real folder has a blank in its name, which must survive the way to the program too.
        const QString real = folder(QStringLiteral("real wd"));
        QDir().mkpath(real);
        const QString alias = folder(QStringLiteral("alias-wd"));
        QFile::remove(alias);
        QVERIFY(QFile::link(real, alias));
        // The link names no kind of click and still runs its program.
        LaunchButton button(
            link(QStringLiteral("symlink"), {{QStringLiteral("button/wpath"), alias},
                                             {QStringLiteral("click/path"), recorder}}));
        runInLoop(button, [&button]() { button.onStartProcess(); });
        const Record record = waitForRecords(1).value(0);
        // The script prints its folder with links resolved in either case. It is RESOURCEDIR that
        // shows the launcher passed on the real path.
        QCOMPARE(record.cwd, QFileInfo(real).canonicalFilePath());
        QCOMPARE(record.variables.value("RESOURCEDIR"), QFileInfo(real).canonicalFilePath());
    }

    void expansion_data()
    {
        // Each row is one text before and after expandString(). The last column is computed where
        // it depends on the program folder or on the process.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expanded");
        const QString exe = resourcesDirPath(false).absolutePath();
        QTest::newRow("variable") << "$LAUNCH_TEST_VAR/x"
                                  << "valore/x";
        // An unset variable leaves nothing behind: "$LAUNCH_TEST_UNSET/x" becomes "/x", with no
        // error.
        QTest::newRow("unset variable") << "$LAUNCH_TEST_UNSET/x"
                                        << "/x";
        QTest::newRow("variable name ends at a dot") << "$LAUNCH_TEST_VAR.pdf"
                                                     << "valore.pdf";
        // A dollar sign with no name after it is ordinary text.
        QTest::newRow("lone dollar") << "costo $ 5"
                                     << "costo $ 5";
        // The text is not tidied as a path would be; the double slash stays.
        QTest::newRow("double slash stays") << "a//b/$LAUNCH_TEST_VAR"
                                            << "a//b/valore";
        QTest::newRow("exepath") << "%exepath%/sign.exe" << exe + "/sign.exe";
        // The names between percent signs are matched with their capitals, unlike the keywords of
        // a click type.
        QTest::newRow("exepath in capitals stays") << "%EXEPATH%"
                                                   << "%EXEPATH%";
        // The number is the launcher's own process id, not that of the program to be started.
        QTest::newRow("pid") << "p%pid%"
                             << "p" + QString::number(QCoreApplication::applicationPid());
        QTest::newRow("plain") << "--massive-input"
                               << "--massive-input";
    }

    void expansion()
    {
        QFETCH(QString, text);
        QFETCH(QString, expanded);
        // Set by the test itself, so that the result does not depend on the user's environment.
        qputenv("LAUNCH_TEST_VAR", "valore");
        qunsetenv("LAUNCH_TEST_UNSET");
        QCOMPARE(expandString(text), expanded);
    }

    void base64Form_data()
    {
        // The argument is the word BASE64 and then the path's UTF-8 bytes in Base64. "/tmp/a.pdf"
        // has 10 bytes, one more than a multiple of three, so two fill signs follow.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("argument");
        QTest::newRow("plain") << "/tmp/a.pdf"
                               << "BASE64L3RtcC9hLnBkZg==";
        // The accented letter takes two bytes in UTF-8, which makes 11 bytes for 10 characters and
        // leaves one fill sign.
        QTest::newRow("accented") << QString::fromUtf8("/tmp/è.pdf") << "BASE64L3RtcC/DqC5wZGY=";
        QTest::newRow("one fill") << "/tmp/ab.pdf"
                                  << "BASE64L3RtcC9hYi5wZGY=";
    }

    void base64Form()
    {
        QFETCH(QString, path);
        QFETCH(QString, argument);
        QCOMPARE(base64Argument(path), argument);
    }

    void drops_data()
    {
        // The kind belongs to the drop group of the link, not to its click group.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("expected");
        const QString uno = QDir(files).filePath(QStringLiteral("uno.pdf"));
        const QString due = QDir(files).filePath(QStringLiteral("due.pdf"));
        QTest::newRow("RUN") << "RUN" << QStringList{QStringLiteral("--massive-input"), uno, due};
        // The marker comes from the link and stays plain; only the dropped paths are encoded.
        QTest::newRow("WINRUNBASE64") << "WINRUNBASE64"
                                      << QStringList{QStringLiteral("--massive-input"),
                                                     base64Argument(uno), base64Argument(due)};
    }

    void drops()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, expected);
        // Click and drop differ on purpose: a drop that used the click group would open a file
        // dialog and look for "/nowhere" instead of running the recorder.
        LaunchButton button(
            link(QStringLiteral("drop"),
                 {{QStringLiteral("click/type"), QStringLiteral("OPENFILE")},
                  {QStringLiteral("click/path"), QStringLiteral("/nowhere")},
                  {QStringLiteral("drop/type"), type},
                  {QStringLiteral("drop/path"), recorder},
                  {QStringLiteral("drop/arguments"), QStringLiteral("--massive-input")}}));
        // The widget takes drops because the link has a drop group; noDropGroupTakesNoDrop() shows
        // the opposite case.
        QVERIFY(button.acceptDrops());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QDir(files).filePath(QStringLiteral("uno.pdf"))),
                      QUrl::fromLocalFile(QDir(files).filePath(QStringLiteral("due.pdf")))});
        // The event only points to the data, so both must live until runInLoop() has returned; as
        // local variables they do.
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the button: a drop sent through the application needs a drag in progress.
        const Outcome outcome =
            runInLoop(button, [&]() { static_cast<QObject &>(button).event(&drop); });
        QCOMPARE(waitForRecords(1).value(0).arguments, expected);
        QCOMPARE(outcome.done, 1);
    }

    void noDropGroupTakesNoDrop()
    {
        LaunchButton button(
            link(QStringLiteral("nodrop"), {{QStringLiteral("click/path"), recorder}}));
        QVERIFY(!button.acceptDrops());
    }

    // The check image follows the check file the program leaves behind.
    void checkImage_data()
    {
        // Without a key the mere existence of the check file counts. With a key its value decides,
        // and a key that is not in the file counts as not checked.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("written"); // by the program; empty: no file
        QTest::addColumn<bool>("checked");
        QTest::newRow("file, no key") << "" << QByteArray("[state]\nready=1\n") << true;
        QTest::newRow("file, key 1") << "state/ready" << QByteArray("[state]\nready=1\n") << true;
        QTest::newRow("file, key 0") << "state/ready" << QByteArray("[state]\nready=0\n") << false;
        QTest::newRow("file, key missing")
            << "state/other" << QByteArray("[state]\nready=1\n") << false;
        QTest::newRow("no file") << "" << QByteArray() << false;
    }

    void checkImage()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, written);
        QFETCH(bool, checked);
        const QString checkFile = folder(QStringLiteral("check.ini"));
        const QString produced = folder(QStringLiteral("produced.ini"));
        // A check file from an earlier row would make the button checked before its program has
        // run.
        QFile::remove(checkFile);
        QFile::remove(produced);
        // The stand-in always writes "ready=1"; a row's own content is put in place.
        const QString program = folder(QStringLiteral("bin/checker"));
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The pause makes the order visible: a launcher that did not wait would look for the check
        // file before the program has put it in place.
        script.write("#!/bin/sh\nsleep 0.3\n");
        // For the row without a file the script does nothing but sleep, so no check file appears.
        if (!written.isEmpty())
            script.write("cp \"" + QFile::encodeName(produced) + "\" \""
                         + QFile::encodeName(checkFile) + "\"\n");
        // Closed before the launch, since Linux does not run a file that is open for writing.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                              | QFileDevice::ExeOwner);
        if (!written.isEmpty()) {
            QFile content(produced);
            QVERIFY(content.open(QIODevice::WriteOnly));
            content.write(written);
        }
        LaunchButton button(link(QStringLiteral("check"),
                                 {{QStringLiteral("button/icon"), QStringLiteral(":/none.svg")},
                                  {QStringLiteral("button/checkfile"), checkFile},
                                  {QStringLiteral("button/checkkey"), key},
                                  {QStringLiteral("click/type"), QStringLiteral("CHECKBUTTON")},
                                  {QStringLiteral("click/path"), program}}));
        QVERIFY(!button.isChecked());
        // Taken before the launch as the plain image; the picture must change exactly when the
        // state does.
        const QImage before = button.icon().pixmap(48).toImage();
        const Outcome outcome = runInLoop(button, [&button]() { button.onStartProcess(); });
        // RUN waited for the program: the state is there at once.
        QCOMPARE(button.isChecked(), checked);
        QCOMPARE(button.icon().pixmap(48).toImage() != before, checked);
        // The program did run in every row, so done() comes also where the button stays unchecked.
        QCOMPARE(outcome.done, 1);
    }

    // The desktop gets file addresses of absolute paths and web addresses as written, in
    // the environment the launcher started with.
    void desktopOpeners_data()
    {
        // The address is what the opener script must receive, fully encoded. The last column names
        // a folder that must exist afterwards; when empty, no folder is checked.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("created");
        // Two levels are missing, so the parent folder has to be created as well.
        const QString missing = folder(QStringLiteral("new/deep folder"));
        QTest::newRow("folder created")
            << "OPENFOLDER" << missing << QUrl::fromLocalFile(missing).toString(QUrl::FullyEncoded)
            << missing;
        QTest::newRow("empty folder") << "OPENFOLDER"
                                      << ""
                                      << "file:///"
                                      << "";
        // The capitals do not hide the web scheme. QUrl lowers the scheme and the host, but leaves
        // the path "/Firma" as written.
        QTest::newRow("secure address in capitals") << "OPENLINK"
                                                    << "HTTPS://EXAMPLE.ORG/Firma"
                                                    << "https://example.org/Firma"
                                                    << "";
        // The blank is accepted and arrives as "%20".
        QTest::newRow("web address") << "OPENLINK"
                                     << "http://example.org/a b"
                                     << "http://example.org/a%20b"
                                     << "";
        // A relative file is completed from the launcher's current folder, not from the folder of
        // the link.
        QTest::newRow("relative file") << "OPENLINK"
                                       << "docs/guida.pdf"
                                       << QUrl::fromLocalFile(QDir::current().absoluteFilePath(
                                                                  QStringLiteral("docs/guida.pdf")))
                                              .toString(QUrl::FullyEncoded)
                                       << "";
        // Begins with "http" but not with "http:", so it is treated as a file.
        QTest::newRow("http-like file name")
            << "OPENLINK"
            << "httpdocs/x.pdf"
            << QUrl::fromLocalFile(
                   QDir::current().absoluteFilePath(QStringLiteral("httpdocs/x.pdf")))
                   .toString(QUrl::FullyEncoded)
            << "";
    }

    void desktopOpeners()
    {
        QFETCH(QString, type);
        QFETCH(QString, path);
        QFETCH(QString, address);
        QFETCH(QString, created);
        // A launch first, so the launch variables are set in this process.
        LaunchButton run(link(QStringLiteral("run"), {{QStringLiteral("click/path"), recorder}}));
        runInLoop(run, [&run]() { run.onStartProcess(); });
        // Confirms the starting point: this process now has RUN's value, which differs from the
        // start value the opener must see.
        QCOMPARE(qgetenv("INTPLAT"), QByteArray("linux"));
        QFile::remove(QDir(records).filePath(QStringLiteral("opened")));

        LaunchButton button(link(QStringLiteral("open"), {{QStringLiteral("click/type"), type},
                                                          {QStringLiteral("click/path"), path}}));
        const Outcome outcome = runInLoop(button, [&button]() { button.onStartProcess(); });
        // Opening something on the desktop ends the chain without done().
        QCOMPARE(outcome.done, 0);
        QFile opened(QDir(records).filePath(QStringLiteral("opened")));
        // The opener runs by itself, so its file may come later. The script makes it by renaming,
        // so it can be read as soon as it exists.
        QTRY_VERIFY(opened.exists());
        QVERIFY(opened.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(opened.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), address);
        // The script prints an empty value for an unset variable, and PYTHONHOME was unset when
        // the environment was remembered.
        QCOMPARE(lines.value(1), QStringLiteral("PYTHONHOME="));
        QCOMPARE(lines.value(2), QStringLiteral("INTPLAT=at-start"));
        // ... and this process keeps what RUN set.
        QCOMPARE(qgetenv("INTPLAT"), QByteArray("linux"));
        if (!created.isEmpty())
            QVERIFY(QFileInfo(created).isDir());
    }

    // A button whose program cannot start says why, in a box over the dock.
    void dockSaysAFailedLaunch_data()
    {
        // "%1" stands for the dock's folder, which the test fills in both in the path and in the
        // expected message.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("no path") << ""
                                 << "it"
                                 << "Il collegamento non indica alcun programma";
        QTest::newRow("missing program") << "%1/missing.exe"
                                         << "it"
                                         << "Programma non trovato: %1/missing.exe";
        // The system would say only that permission is denied.
        QTest::newRow("folder") << "%1/sub"
                                << "it"
                                << "%1/sub è una cartella, non un programma";
        // The same failures again with a translation loaded: the Italian texts in the code are the
        // keys for the lookup.
        QTest::newRow("no path, English") << ""
                                          << "en"
                                          << "The link names no program";
        QTest::newRow("missing program, English") << "%1/missing.exe"
                                                  << "en"
                                                  << "Program not found: %1/missing.exe";
        QTest::newRow("folder, English") << "%1/sub"
                                         << "en"
                                         << "%1/sub is a folder, not a program";
    }

    void dockSaysAFailedLaunch()
    {
        QFETCH(QString, path);
        QFETCH(QString, language);
        QFETCH(QString, text);
        QTranslator translator;
        // Italian needs no translator, because the texts in the code are Italian already.
        if (language != "it") {
            QVERIFY(
                translator.load(TestSupport::suiteDir() + "/Commons/Trellin_" + language + ".qm"));
            QCoreApplication::installTranslator(&translator);
        }
        // The QVERIFY and QCOMPARE macros return from the function when they fail; the guard
        // removes the translator on that way out too, before the translator object itself is
        // destroyed.
        auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        const QString dock = folder(QStringLiteral("dock/failing"));
        QDir(dock).removeRecursively();
        // The subfolder is the target of the folder rows.
        QDir().mkpath(dock + "/sub");
        writeLink(dock + "/broken.link", {{QStringLiteral("click/path"), path.arg(dock)}});
        MainWindow window;
        QVERIFY(window.init(dock));
        window.show();
        QString seen;
        QTimer watcher;
        // The box runs its own loop inside the click, so only something that fires in that loop,
        // such as this timer, can read and close it.
        connect(&watcher, &QTimer::timeout, [&]() {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                seen = box->text();
                box->accept();
            }
        });
        watcher.start(10);
        // Started from a timer, so that the click, which does not return until the box is closed,
        // happens while QTRY_VERIFY below runs the event loop.
        QTimer::singleShot(0, &window, [&]() { window.buttons().first()->click(); });
        QTRY_VERIFY(!seen.isEmpty());
        QCOMPARE(seen, text.arg(dock));
    }

    // A link file that does not parse shows no button; the log says which and why.
    void unparsedLinksAreLeftOut_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QByteArray noise(512, '\0');
        // The fixed seed gives the same bytes on every run, so the reason expected for them does
        // not change.
        QRandomGenerator bytes(47);
        for (char &c : noise)
            c = char(bytes.bounded(256));
        QTest::newRow("random bytes") << noise << "holds a NUL byte: it is no text file";
        // The first two lines are valid; a single bad line is enough to drop the whole link.
        QTest::newRow("text that is no setting")
            << QByteArray("[click]\npath=x\nnon è un collegamento\n")
            << "a line is neither a section, a setting nor a comment";
        QTest::newRow("open section")
            << QByteArray("[click\npath=x\n") << "a section line has no \"]\"";
    }

    void unparsedLinksAreLeftOut()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString dock = folder(QStringLiteral("dock/unparsed"));
        QDir(dock).removeRecursively();
        QDir().mkpath(dock);
        // A good link beside the bad one: without any link init() would keep the current dock and
        // build nothing.
        writeLink(dock + "/good.link", {{QStringLiteral("click/path"), recorder}});
        QFile bad(dock + "/rand.link");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(content);
        bad.close();
        // The message is demanded, not only hidden: the test fails if the file is left out without
        // a word. It must be announced before init() reads the folder.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Link left out of the dock: ")
                                                    + bad.fileName() + " - " + reason));
        MainWindow window;
        QVERIFY(window.init(dock));
        QStringList names;
        // A button's object name is the base name of its link file, so "good.link" is found as
        // "good".
        for (LaunchButton *button : window.buttons())
            names.append(button->objectName());
        QCOMPARE(names, QStringList{QStringLiteral("good")});
    }

    // More buttons than a screen's width holds wrap into rows; rows beyond its height
    // scroll, so every button stays within the screen.
    void buttonsWrapWithinTheScreen_data()
    {
        // The three counts stand for one row, for several rows that fit the height, and for more
        // rows than the height holds.
        QTest::addColumn<int>("count");
        QTest::newRow("a few") << 3;
        QTest::newRow("more than a row") << 40;
        QTest::newRow("more than a screen") << 1000;
    }

    void buttonsWrapWithinTheScreen()
    {
        QFETCH(int, count);
        const QString dock = folder(QStringLiteral("dock/many%1").arg(count));
        QDir().mkpath(dock);
        // Four digits filled with zeros, such as "b0007", make the order by name the same as the
        // order by number.
        for (int i = 0; i < count; ++i)
            writeLink(dock + QStringLiteral("/b%1.link").arg(i, 4, 10, QLatin1Char('0')),
                      {{QStringLiteral("button/title"), QStringLiteral("Pulsante %1").arg(i)},
                       {QStringLiteral("click/path"), recorder}});
        MainWindow window;
        QVERIFY(window.init(dock));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Those beyond the first screen come by themselves once it has been painted.
        QTRY_COMPARE_WITH_TIMEOUT(window.findChildren<LaunchButton *>().size(), qsizetype(count),
                                  120000);
        // The part of the screen that is free of panels and docks.
        const QRect screen = window.screen()->availableGeometry();
        QVERIFY2(window.width() <= screen.width(), qPrintable(QString::number(window.width())));
        QVERIFY2(window.height() <= screen.height(), qPrintable(QString::number(window.height())));
        // All titles here have one line, so buttons of one row share one y; the number of
        // different values is the number of rows.
        QSet<int> rows;
        for (LaunchButton *button : window.buttons()) {
            rows.insert(button->y());
            // No two buttons overlap: each starts where the one before it in its row ends.
            QVERIFY(button->width() >= button->sizeHint().width());
        }
        // Whole-number division: a short last row lowers the result, so this is an estimate from
        // below, not the exact number of columns.
        const int perRow = int(window.buttons().size()) / int(rows.size());
        QVERIFY(perRow * window.buttons().first()->width() <= screen.width());
        QCOMPARE(rows.size() > 1, count == 40 || count == 1000);
        auto *scroll = window.findChild<QScrollArea *>(QStringLiteral("buttonsScroll"));
        // Forty buttons take several rows but still fit the height; only a thousand need the
        // scroll bar.
        QCOMPARE(scroll->verticalScrollBar()->isVisible(), count == 1000);
        // The last button can be brought into view.
        scroll->ensureWidgetVisible(window.buttons().last());
        // The position is taken relative to the window, because the button itself sits on the
        // scrolled content; after scrolling it must lie wholly inside the window.
        const QPoint last = window.buttons().last()->mapTo(&window, QPoint(0, 0));
        QVERIFY(window.rect().contains(QRect(last, window.buttons().last()->size())));
    }

    // The buttons made after the first frame land in rows as tall as their tallest
    // button, one spacing apart, with no room left over from the wait.
    void laterButtonsLandInPlace()
    {
        const QString dock = folder(QStringLiteral("dock/mixed"));
        QDir().mkpath(dock);
        // The buttons 3, 10, 17 and so on have titles of two lines. This mixes taller buttons
        // among lower ones, so the rows do depend on their tallest button.
        for (int i = 0; i < 300; ++i)
            writeLink(dock + QStringLiteral("/b%1.link").arg(i, 4, 10, QLatin1Char('0')),
                      {{QStringLiteral("button/title"),
                        i % 7 == 3 ? QStringLiteral("Riga %1\nseconda").arg(i)
                                   : QStringLiteral("P %1").arg(i)},
                       {QStringLiteral("click/path"), recorder}});
        MainWindow window;
        QVERIFY(window.init(dock));
        // Only the first screen's buttons are there before the first frame.
        QVERIFY(window.findChildren<LaunchButton *>().size() < 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE_WITH_TIMEOUT(window.findChildren<LaunchButton *>().size(), qsizetype(300),
                                  120000);
        // A change of layout is posted as an event; delivering it now makes the positions read
        // below final.
        QCoreApplication::sendPostedEvents();
        const QList<LaunchButton *> buttons = window.buttons();
        int columns = 1;
        // Counts the first row: x grows from button to button and falls back where the second row
        // begins. Values of 0, 90, 180 and 0 give 3 columns.
        while (columns < buttons.size() && buttons.at(columns)->x() > buttons.at(columns - 1)->x())
            ++columns;
        // With one column or fewer than three full rows the positions would prove little.
        QVERIFY(columns > 1 && buttons.size() / columns > 2);
        int top = 0;
        for (int row = 0; row * columns < buttons.size(); ++row) {
            // mid() stops at the end of the list, so a short last row gives fewer cells.
            const QList<LaunchButton *> cells = buttons.mid(row * columns, columns);
            int height = 0;
            for (const LaunchButton *button : cells)
                height = std::max(height, button->sizeHint().height());
            // A button lower than its row is centred in it: 40 high in a row of 60, it starts 10
            // below the top of the row.
            for (const LaunchButton *button : cells)
                QCOMPARE(button->y(), top + (height - button->height()) / 2);
            // The next row starts below the tallest button and one spacing of 6.
            top += height + 6;
        }
        // The loop has added a spacing after the last row too, which the content does not have.
        QCOMPARE(window.findChild<QScrollArea *>()->widget()->height(), top - 6);
    }

    // RELOAD rebuilds the dock from the folder of its first argument, after the chain,
    // with a wait dialog that goes when the rebuild ends.
    void reload()
    {
        const QString first = folder(QStringLiteral("dock/first"));
        const QString second = folder(QStringLiteral("dock/second"));
        QDir().mkpath(first);
        QDir().mkpath(second);
        QDir().mkpath(folder(QStringLiteral("dock/empty")));
        // The second argument is there to be ignored; only the first one names the folder.
        writeLink(
            first + "/switch.link",
            {{QStringLiteral("button/title"), QStringLiteral("Altri")},
             {QStringLiteral("click/type"), QStringLiteral("RELOAD")},
             {QStringLiteral("click/arguments"), QStringList{second, QStringLiteral("ignored")}}});
        writeLink(first + "/run.link", {{QStringLiteral("click/path"), recorder}});
        // This button leads to the empty folder and serves the second half of the test, where the
        // dock must stay.
        writeLink(second + "/back.link",
                  {{QStringLiteral("click/type"), QStringLiteral("RELOAD")},
                   {QStringLiteral("click/arguments"), folder(QStringLiteral("dock/empty"))}});
        writeLink(second + "/tail.link", {{QStringLiteral("click/path"), recorder}});
        writeLink(second + "/head.link", {{QStringLiteral("click/path"), recorder}});
        QSettings order(second + "/launcher.conf", QSettings::IniFormat);
        order.setValue(QStringLiteral("launcher/title"), QStringLiteral("Seconda"));
        // The order is not alphabetical, so it can only come from this file. "missing" has no link
        // file and must be passed over without leaving a gap.
        order.setValue(QStringLiteral("launcher/buttons"),
                       QStringList{"tail", "back", "missing", "head"});
        // Written to disk now, because the window reads the file while the order object still
        // exists.
        order.sync();

        MainWindow window;
        QVERIFY(window.init(first));
        window.show();
        QCOMPARE(window.buttons().size(), 2);
        // Set up after init(), so it counts only rebuilds that a button asked for.
        QSignalSpy reloaded(&window, &MainWindow::reloaded);
        // A guarded pointer becomes null by itself when the dialog is deleted.
        QPointer<QProgressDialog> shown;
        QTest::ignoreMessage(QtDebugMsg, qPrintable("MainWindow::onReloadRequest(" + second + ")"));
        QTimer::singleShot(0, &window, [&]() {
            window.findChild<LaunchButton *>(QStringLiteral("switch"))->click();
            // Queued: the dock is still the old one when the chain has returned.
            QCOMPARE(window.buttons().size(), 2);
        });
        // The assignment inside the condition is intended. A fast rebuild may be over before the
        // dialog is looked for, so a reloaded() signal ends the wait too, and the dialog is
        // checked only if it was caught.
        QTRY_VERIFY((shown = window.findChild<QProgressDialog *>()) || reloaded.count());
        if (shown) {
            QCOMPARE(shown->windowTitle(), QStringLiteral("Attendere"));
            QCOMPARE(shown->labelText(), QStringLiteral("Elaborazione in corso ... "));
            QCOMPARE(shown->maximum(), 6);
            QCOMPARE(shown->windowModality(), Qt::WindowModal);
        }
        QTRY_COMPARE(reloaded.count(), 1);
        QCOMPARE(reloaded.first().first().toBool(), true);
        QStringList names;
        for (LaunchButton *button : window.buttons())
            names.append(button->objectName());
        // The order of "launcher.conf", without the entry that has no file.
        QCOMPARE(names, (QStringList{"tail", "back", "head"}));
        QCOMPARE(window.windowTitle(), QStringLiteral("Seconda"));
        // The dialog need not be gone at the moment reloaded() is emitted, hence the wait.
        QTRY_VERIFY(!window.findChild<QProgressDialog *>());
        QVERIFY(window.isVisible());

        // An empty links folder keeps the dock as it is.
        window.findChild<LaunchButton *>(QStringLiteral("back"))->click();
        QTRY_COMPARE(reloaded.count(), 2);
        // The signal comes for a refused rebuild as well, with false, and the three buttons
        // remain.
        QCOMPARE(reloaded.last().first().toBool(), false);
        QCOMPARE(window.buttons().size(), 3);
        QTRY_VERIFY(!window.findChild<QProgressDialog *>());
    }

    // The installed dock: six buttons in order, each program's file of the installation,
    // files chosen on click (one or several by folder) and taken on drop.
    void installedLinks_data()
    {
        // The two installed folders have the same buttons and differ in the kind of file dialog:
        // one file, or several at once.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("fileKind");
        QTest::newRow("links") << "links" << int(OPENFILE);
        QTest::newRow("advanced") << "advanced" << int(OPENMULTIPLEFILES);
    }

    void installedLinks()
    {
        // This local name hides the member function folder() for the rest of the test, as `files`
        // below hides the member.
        QFETCH(QString, folder);
        QFETCH(int, fileKind);
        const QString bin = TestSupport::suiteDir() + QStringLiteral("/bin");
        // The icons of the links are found in this resource file, so it has to be registered
        // before an icon is loaded.
        QVERIFY(QResource::registerResource(TestSupport::suiteDir()
                                            + QStringLiteral("/Commons/rcc/Trellin.rcc")));
        // Runs also when a check fails and returns early, so that later tests do not find the
        // resource by accident.
        auto unregister = qScopeGuard([]() {
            QResource::unregisterResource(TestSupport::suiteDir()
                                          + QStringLiteral("/Commons/rcc/Trellin.rcc"));
        });
        const QSettings conf(bin + QStringLiteral("/links.conf"), QSettings::IniFormat);
        QCOMPARE(conf.value(QStringLiteral("load/confpath")).toString(), QStringLiteral("links"));
        QCOMPARE(conf.value(QStringLiteral("load_linux/confpath")).toString(),
                 QStringLiteral("links"));
        const QStringList files = MainWindow::linkFiles(bin + QLatin1Char('/') + folder);
        QStringList names;
        for (const QString &file : files) {
            const LaunchButtonConfiguration button = LaunchButtonConfiguration::read(file);
            QVERIFY(button.isValid());
            names.append(button.name);
            QVERIFY(!button.title.isEmpty() && !button.tooltip.isEmpty());
            QVERIFY2(!QIcon(button.icon).pixmap(48).isNull(), qPrintable(button.icon));
            // The path in the link may hold a placeholder, so it is expanded before the
            // comparison. For the button "sign" the result is the program folder and "/sign.exe".
            QCOMPARE(expandString(button.click.path), resourcesDirPath(false).absolutePath()
                                                          + QLatin1Char('/') + button.name
                                                          + QStringLiteral(".exe"));
            QCOMPARE(button.workingDir, resourcesDirPath(true).absolutePath());
            // The options program takes no files: it has no dialog and no drop, and the checks
            // after this block do not apply to it.
            if (button.name == QLatin1String("options")) {
                QCOMPARE(int(button.click.type), int(RUN));
                QVERIFY(!button.hasDrop);
                continue;
            }
            QCOMPARE(int(button.click.type), fileKind);
            QVERIFY(button.hasDrop);
            // A drop brings the files with it, so it runs the same program directly instead of
            // asking for files.
            QCOMPARE(int(button.drop.type), int(RUN));
            QCOMPARE(button.drop.path, button.click.path);
            QCOMPARE(button.drop.arguments, QStringList{QStringLiteral("--massive-input")});
        }
        // Compares names and order in one step, so an extra or a lost button fails too.
        QCOMPARE(names,
                 (QStringList{"sign", "verify", "encrypt", "decrypt", "timestamp", "options"}));
    }

    // The dock's SVG images come out as Qt's own SVG icon engine draws them, at any size,
    // in another aspect ratio and disabled; a file that cannot be read is a null icon.
    void buttonImages_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("mode");
        // Twice as wide as high, which the other images of the table need not be. Its partly
        // transparent fill also puts the blending of colours to the test.
        const QString wide = folder(QStringLiteral("wide.svg"));
        QFile svg(wide);
        if (svg.open(QIODevice::WriteOnly | QIODevice::Truncate))
            svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"32\">"
                      "<rect x=\"2\" y=\"2\" width=\"60\" height=\"28\" rx=\"6\" "
                      "fill=\"#2e9d4f\" fill-opacity=\"0.6\"/>"
                      "<circle cx=\"16\" cy=\"16\" r=\"9\" fill=\"#ffffff\"/></svg>");
        svg.close();
        QTest::newRow("button") << ":/trellin/sign.svg" << QSize(48, 48) << int(QIcon::Normal);
        QTest::newRow("window icon, small")
            << ":/trellin/trellin.svg" << QSize(16, 16) << int(QIcon::Normal);
        QTest::newRow("window icon, large")
            << ":/trellin/trellin.svg" << QSize(128, 128) << int(QIcon::Normal);
        QTest::newRow("ticked size")
            << ":/trellin/options.svg" << QSize(96, 96) << int(QIcon::Normal);
        QTest::newRow("disabled") << ":/trellin/verify.svg" << QSize(48, 48)
                                  << int(QIcon::Disabled);
        // Fits as 48x24: the width decides.
        QTest::newRow("wide image in a square") << wide << QSize(48, 48) << int(QIcon::Normal);
        // Fits as 40x20, since the full height of 30 would need a width of 60.
        QTest::newRow("wide image, selected") << wide << QSize(40, 30) << int(QIcon::Selected);
    }

    void buttonImages()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(int, mode);
        QVERIFY(QResource::registerResource(TestSupport::suiteDir()
                                            + QStringLiteral("/Commons/rcc/Trellin.rcc")));
        auto unregister = qScopeGuard([]() {
            QResource::unregisterResource(TestSupport::suiteDir()
                                          + QStringLiteral("/Commons/rcc/Trellin.rcc"));
        });
        // The reference: Qt picks its own engine for the file, while imageIcon() uses the one of
        // the dock.
        const QIcon qt(file);
        const QIcon ours = imageIcon(file);
        QVERIFY(!qt.isNull() && !ours.isNull());
        const auto iconMode = QIcon::Mode(mode);
        QCOMPARE(ours.actualSize(size, iconMode), qt.actualSize(size, iconMode));
        const QImage expected = qt.pixmap(size, iconMode).toImage();
        // Two null images are equal, so without this check a failure on both sides would pass.
        QVERIFY(!expected.isNull());
        QCOMPARE(ours.pixmap(size, iconMode).toImage(), expected);
        // Drawn once, then the same pixels again.
        QCOMPARE(ours.pixmap(size, iconMode).toImage(), expected);
        // The window icon is handed out at the sizes these name, or at the platform's own.
        QCOMPARE(ours.availableSizes(), qt.availableSizes());

        // A path without a file must give a null icon, not an icon that draws nothing.
        const QIcon missing = imageIcon(QStringLiteral(":/trellin/none.svg"));
        QVERIFY(missing.isNull());
        QVERIFY(missing.pixmap(size).isNull());
    }

    // "links.conf": the home folder's when it exists; the system's key before the general.
    void linksConfiguration_data()
    {
        // The system's own key wins over the general one; the general one counts when it stands
        // alone; with neither, the name is "links".
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<QString>("name");
        QTest::newRow("both keys")
            << QByteArray("[load]\nconfpath=links\n[load_linux]\nconfpath=advanced\n")
            << "advanced";
        QTest::newRow("general key") << QByteArray("[load]\nconfpath=advanced\n") << "advanced";
        QTest::newRow("none") << QByteArray("[other]\nx=1\n") << "links";
    }

    void linksConfiguration()
    {
        QFETCH(QByteArray, conf);
        QFETCH(QString, name);
        // Lies in the private home folder set by initTestCase(), not in the user's.
        const QString personal =
            QDir::home().absoluteFilePath(QStringLiteral("Trellin/links.conf"));
        QDir().mkpath(QFileInfo(personal).absolutePath());
        QFile file(personal);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(conf);
        // Closed so that the content is on disk when configuredLinksFolderName() reads it.
        file.close();
        QCOMPARE(MainWindow::linksConfPath(), personal);
        QCOMPARE(MainWindow::configuredLinksFolderName(), name);
        // A relative name is completed from the program folder even when the configuration came
        // from the home folder.
        QCOMPARE(MainWindow::linksFolderPath(name), resourcesDirPath(false).absoluteFilePath(name));
        // With the personal file gone, the path must fall back to the program folder's file at
        // once, so the choice is made anew on each call.
        QFile::remove(personal);
        QCOMPARE(MainWindow::linksConfPath(),
                 resourcesDirPath(false).absoluteFilePath("links.conf"));
    }
};

// Creates a widget application, which the buttons and dialogs need, and runs the test slots in the
// order they are declared. The include after it is needed because the Q_OBJECT class is defined in
// this source file.
QTEST_MAIN(TestLaunchButton)
#include "tst_launchbutton.moc"
