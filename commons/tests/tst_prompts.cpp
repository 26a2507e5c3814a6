/*
 * Drives the prompt dialogs as a user would, by typing into their fields and pressing their
 * buttons, then checks what a caller can read back. Most tests come as a pair: a function ending
 * in _data fills rows, and its namesake runs once for each row. The simple dialogs are shown
 * without exec(), so the test keeps control and closes them through finish() or a button click.
 * CustomFileDialog blocks in exec(), so onNextModal() has to be armed first; its timer then
 * answers from inside that nested loop. File cases share one temporary home, filled by
 * initTestCase().
 */
#include "credentialdialog.h"
#include "customfiledialog.h"
#include "otpdialog.h"
#include "pindialog.h"
#include "testsupport.h"
#include "waitdialog.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <functional>

using TestSupport::findByName;

namespace {

// The ways a row can end its dialog. Sms has no action in finish(), because its row names a button
// that the test clicks itself.
enum class Finish { Ok, Cancel, Escape, Close, Sms };

// Runs `act` on the next modal dialog of type T that shows, from inside its exec().
template<typename T> std::shared_ptr<bool> onNextModal(std::function<void(T *)> act)
{
    // Shared between the caller and the timer's lambda, so it outlives whichever ends first. It
    // turns true just before `act` runs; a caller that checks it after exec() knows whether a
    // dialog of type T was met at all.
    auto done = std::make_shared<bool>(false);
    auto *timer = new QTimer(qApp);
    // exec() blocks the caller but still serves timers, so polling every 20 ms reaches the dialog
    // from inside its loop.
    timer->setInterval(20);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [=]() {
        // A modal widget of another type gives null here, so it is left alone and the polling goes
        // on until the five seconds are over.
        if (T *modal = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // The timer is stopped before `act` runs, because `act` may run an event loop of its
            // own and a further tick would answer the same dialog twice.
            timer->stop();
            // deleteLater() rather than delete, since the timer is still delivering its own
            // signal.
            timer->deleteLater();
            *done = true;
            act(modal);
        } else if (clock->elapsed() > 5000) {
            // Nothing suitable showed within five seconds: the polling ends and the flag stays
            // false.
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return done;
}

// Picks files of one folder as a user would, by typing their names.
void choose(QFileDialog *fd, const QStringList &files)
{
    // The folder of the first file is opened and the rest are typed as bare names, so the files
    // must share that folder.
    fd->setDirectory(QFileInfo(files.first()).absolutePath());
    QStringList names;
    for (const QString &file : files)
        names.append(QLatin1Char('"') + QFileInfo(file).fileName() + QLatin1Char('"'));
    // One name is typed plainly; several are quoted and parted by spaces, the form the toolkit's
    // dialog splits again. Picking a.pdf and b.pdf types "a.pdf" "b.pdf", quotes included.
    findByName<QLineEdit>(fd, QStringLiteral("fileNameEdit"))
        ->setText(files.size() == 1 ? QFileInfo(files.first()).fileName()
                                    : names.join(QLatin1Char(' ')));
    // QFileDialog makes accept() protected while QDialog has it public. The call through the base
    // is virtual, so the file dialog's own checks of the typed names still run.
    static_cast<QDialog *>(fd)->accept();
    // A refused choice must fail the test, not leave the dialog open.
    if (fd->isVisible())
        fd->reject();
}

// Ends a shown dialog by the route a user would take, so the dialog's own handling of that route
// is what gets tested. Ok and Cancel need a QDialogButtonBox named buttonBox; Escape and Close
// work on any QDialog.
void finish(QDialog *dialog, Finish how)
{
    switch (how) {
    case Finish::Ok:
        // click() does nothing on a disabled button, so a row that ends with Ok needs input that
        // has enabled it.
        findByName<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Ok)
            ->click();
        break;
    case Finish::Cancel:
        findByName<QDialogButtonBox>(dialog, QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Cancel)
            ->click();
        break;
    case Finish::Escape:
        // QDialog turns Escape into reject().
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    case Finish::Close:
        // Closing a visible QDialog ends in reject() as well, so the result is Rejected without
        // any button pressed.
        dialog->close();
        break;
    case Finish::Sms:
        break;
    }
}

} // namespace

// Lets the enum travel in a QVariant, which is how a test data column holds its values. The macro
// has to stand outside any namespace and ahead of the functions that use such a column.
Q_DECLARE_METATYPE(Finish)

class TestPrompts : public QObject {
    Q_OBJECT

    QTemporaryDir home;

    QString at(const QString &relative) const
    {
        return relative.isEmpty() ? QString() : home.filePath(relative);
    }

private Q_SLOTS:
    // Runs once before the other cases and lays out the files their rows name: docs with a.pdf,
    // b.pdf and an empty sub folder, and Desktop with d.txt.
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // The desktop folder is the home's: keep it inside the test.
        qputenv("HOME", home.path().toLocal8Bit());
        // With this variable set, the desktop folder could be read from the user's own
        // configuration; without it the lookup stays below the HOME set above.
        qunsetenv("XDG_CONFIG_HOME");
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Desktop")));
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("docs/sub")));
        // Opening for writing is enough to create each file; the contents stay empty because only
        // the names matter to the rows.
        for (const char *name : {"docs/a.pdf", "docs/b.pdf", "Desktop/d.txt"}) {
            QFile file(home.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    void pinDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<Finish>("how");
        QTest::addColumn<bool>("okEnabled");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("pin");

        // The space inside the PIN must come back as typed: five characters in, five out.
        QTest::newRow("typed and confirmed")
            << "12 34" << 0 << Finish::Ok << true << int(QDialog::Accepted) << "12 34";
        // Two backspaces remove both digits, so OK has to go grey again and not merely start grey.
        QTest::newRow("emptied again")
            << "12" << 2 << Finish::Cancel << false << int(QDialog::Rejected) << "";
        // The PIN is typed and OK is enabled, yet pin() must be empty: a cancelled dialog hands
        // nothing to its caller.
        QTest::newRow("cancelled after typing")
            << "1234" << 0 << Finish::Cancel << true << int(QDialog::Rejected) << "";
        QTest::newRow("escape after typing")
            << "1234" << 0 << Finish::Escape << true << int(QDialog::Rejected) << "";
    }

    void pinDialog()
    {
        QFETCH(QString, typed);
        QFETCH(int, backspaces);
        QFETCH(Finish, how);

        PinDialog dialog(nullptr);
        dialog.setDialogMessage(QStringLiteral("PIN della carta"));
        // show() instead of exec() returns at once, which leaves the test free to type; result()
        // is still set when the dialog is accepted or rejected.
        dialog.show();
        auto *edit = findByName<QLineEdit>(&dialog, QStringLiteral("lineEdit_pin"));
        QPushButton *ok = findByName<QDialogButtonBox>(&dialog, QStringLiteral("buttonBox"))
                              ->button(QDialogButtonBox::Ok);
        QCOMPARE(findByName<QLabel>(&dialog, QStringLiteral("label_message"))->text(),
                 QStringLiteral("PIN della carta"));
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        // Checked before any key is sent, so that the later check of the button shows the effect
        // of the typing.
        QVERIFY(!ok->isEnabled());

        QTest::keyClicks(edit, typed);
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        // QTEST compares with the current row's column of that name. OK is checked before
        // finish(), while the dialog still holds the input.
        QTEST(ok->isEnabled(), "okEnabled");
        finish(&dialog, how);
        QTEST(dialog.result(), "result");
        QTEST(dialog.pin(), "pin");
    }

    void otpDialogSmsPacing_data()
    {
        QTest::addColumn<bool>("smsSent");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("toolTip");

        // Opened right after a code went out, the dialog holds the SMS button back for a minute
        // and says so in the tool tip.
        QTest::newRow("code just sent")
            << true << false << "Attendere 60 secondi per richiede un nuovo SMS";
        QTest::newRow("no code sent") << false << true << "";
    }

    void otpDialogSmsPacing()
    {
        QFETCH(bool, smsSent);
        OTPDialog dialog(nullptr, smsSent);
        auto *sms = findByName<QPushButton>(&dialog, QStringLiteral("smsButton"));
        QTEST(sms->isEnabled(), "enabled");
        QTEST(sms->toolTip(), "toolTip");
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the code
        // field could then press this one and ask for a new SMS.
        QVERIFY(!sms->autoDefault());

        // The pacing timer is found as a child of the dialog. It exists in both rows but runs only
        // when a code was just sent.
        auto *timer = dialog.findChild<QTimer *>();
        QVERIFY(timer);
        QCOMPARE(timer->isActive(), smsSent);
        if (smsSent) {
            QCOMPARE(timer->interval(), 60000);
            // Ten seconds of slack for a slow machine; remainingTime() gives -1 for a stopped
            // timer, so this also shows that the countdown has begun.
            QVERIFY(timer->remainingTime() > 50000);
            // Let the minute pass at once.
            timer->setInterval(1);
            // Spins the event loop until the timeout arrives. A plain QVERIFY would look before
            // the timer had a chance to fire.
            QTRY_VERIFY(sms->isEnabled());
            // Only the button's state changes when the minute is over; the tool tip text stays.
            QCOMPARE(sms->toolTip(),
                     QStringLiteral("Attendere 60 secondi per richiede un nuovo SMS"));
        }
    }

    void otpDialogResult_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Finish>("how");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("result");

        // Two numbers are checked for each ending: `code` is the dialog's own resultCode, `result`
        // is QDialog's. They differ in the SMS row.
        QTest::newRow("confirmed") << "123456"
                                   << "okButton" << Finish::Ok << 1 << 1;
        QTest::newRow("cancelled") << "12"
                                   << "cancelButton" << Finish::Cancel << 0 << 0;
        // Asking for a new code closes the dialog as accepted with result 1, just like a
        // confirmation. Only resultCode, 50 against 1, tells the caller which of the two happened.
        QTest::newRow("new code by sms") << "1"
                                         << "smsButton" << Finish::Sms << 50 << 1;
        // An empty button name sends the test through finish(); in the rows that name a button,
        // `how` is not used.
        QTest::newRow("escape") << "99"
                                << "" << Finish::Escape << 0 << 0;
        QTest::newRow("window closed") << "99"
                                       << "" << Finish::Close << 0 << 0;
    }

    void otpDialogResult()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(Finish, how);

        OTPDialog dialog(nullptr, false);
        dialog.show();
        auto *edit = findByName<QLineEdit>(&dialog, QStringLiteral("otpLineEdit"));
        auto *ok = findByName<QPushButton>(&dialog, QStringLiteral("okButton"));
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(edit, typed);
        // One character is enough to enable the button; the SMS row types only "1".
        QVERIFY(ok->isEnabled());

        if (button.isEmpty())
            finish(&dialog, how);
        else
            findByName<QPushButton>(&dialog, button)->click();
        QVERIFY(!dialog.isVisible());
        QTEST(dialog.resultCode, "code");
        QTEST(dialog.result(), "result");
        // The typed text stays readable after each ending, cancelled ones included, unlike
        // PinDialog::pin(). A caller has to look at resultCode before using it.
        QCOMPARE(dialog.getOTP(), typed);
    }

    void otpDialogConfirmFollowsText()
    {
        OTPDialog dialog(nullptr, false);
        auto *edit = findByName<QLineEdit>(&dialog, QStringLiteral("otpLineEdit"));
        auto *ok = findByName<QPushButton>(&dialog, QStringLiteral("okButton"));
        QTest::keyClicks(edit, QStringLiteral("7"));
        QVERIFY(ok->isEnabled());
        // Going back to an empty field must disable the button again, so the state follows the
        // text and not merely the first key.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(!ok->isEnabled());
    }

    void credentialDialog_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<Finish>("how");
        QTest::addColumn<QString>("expectedUser");
        QTest::addColumn<QString>("expectedPassword");

        QTest::newRow("typed and confirmed") << "mario"
                                             << "segreto" << Finish::Ok << "mario"
                                             << "segreto";
        QTest::newRow("confirmed empty") << ""
                                         << "" << Finish::Ok << ""
                                         << "";
        // Both fields were filled, but a dialog left by Cancel or Escape must show its caller
        // empty strings.
        QTest::newRow("cancelled after typing") << "mario"
                                                << "segreto" << Finish::Cancel << ""
                                                << "";
        QTest::newRow("escape after typing") << "mario"
                                             << "segreto" << Finish::Escape << ""
                                             << "";
    }

    void credentialDialog()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(Finish, how);

        CredentialDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
        // setTitle() changes the window title, while setDetails() fills the label named
        // label_title: the label's name does not follow the setter's.
        dialog.setTitle(QStringLiteral("Autenticazione proxy"));
        dialog.setDetails(QStringLiteral("dettagli"));
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Autenticazione proxy"));
        QCOMPARE(findByName<QLabel>(&dialog, QStringLiteral("label_title"))->text(),
                 QStringLiteral("dettagli"));
        auto *userEdit = findByName<QLineEdit>(&dialog, QStringLiteral("lineEdit_username"));
        auto *passwordEdit = findByName<QLineEdit>(&dialog, QStringLiteral("lineEdit_password"));
        QCOMPARE(passwordEdit->echoMode(), QLineEdit::Password);
        // A label's buddy is the field that takes the focus when the label's shortcut is used, so
        // each label must point at its own field.
        QCOMPARE(findByName<QLabel>(&dialog, QStringLiteral("label_username"))->buddy(), userEdit);
        QCOMPARE(findByName<QLabel>(&dialog, QStringLiteral("label_password"))->buddy(),
                 passwordEdit);

        QTest::keyClicks(userEdit, user);
        QTest::keyClicks(passwordEdit, password);
        finish(&dialog, how);
        // The answers are public members, read after the dialog has ended.
        QTEST(dialog.username, "expectedUser");
        QTEST(dialog.password, "expectedPassword");
    }

    void waitDialogProgress_data()
    {
        // Each step is "total N", "add N" or "reset"; one bar value expected per step.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("values");

        // An amount added while no total is set is dropped, not kept for later: after "total 10",
        // adding 1 gives 10 percent, where a remembered 5 would give 60.
        QTest::newRow("no total discards")
            << QStringList{"add 5", "total 10", "add 1"} << QList<int>{0, 0, 10};
        // The percentage is cut, not rounded, and the count itself keeps its precision: 1 of 200
        // is 0.5 and shows 0, then 3 of 200 is 1.5 and shows 1.
        QTest::newRow("truncated")
            << QStringList{"total 200", "add 1", "add 2"} << QList<int>{0, 0, 1};
        QTest::newRow("thirds") << QStringList{"total 3", "add 1", "add 1", "add 1"}
                                << QList<int>{0, 33, 66, 100};
        // 2 of 3 shows 66. Adding 5 would make 7 of 3, so the bar stays at 66 and does not jump to
        // 100.
        QTest::newRow("beyond the total")
            << QStringList{"total 3", "add 2", "add 5"} << QList<int>{0, 66, 66};
        // reset() clears the count but keeps both the total and the value on the bar: it still
        // shows 50 after the reset, and adding 2 of the same 10 then gives 20.
        QTest::newRow("reset restarts the count")
            << QStringList{"total 10", "add 5", "reset", "add 2"} << QList<int>{0, 50, 50, 20};
        // Both amounts are beyond 32 bits; 6 of 8 thousand million must still give 75.
        QTest::newRow("64-bit amounts")
            << QStringList{"total 8000000000", "add 6000000000"} << QList<int>{0, 75};
        // 5 minus 10 would take the count below zero, so the bar stays at 50.
        QTest::newRow("negative amount")
            << QStringList{"total 10", "add 5", "add -10"} << QList<int>{0, 50, 50};
    }

    void waitDialogProgress()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, values);

        WaitDialog dialog(QStringLiteral("Caricamento"), nullptr);
        auto *bar = findByName<QProgressBar>(&dialog, QStringLiteral("progressBar"));
        QList<int> seen;
        for (const QString &step : steps) {
            // The text after the first space is the amount. "reset" has none, which converts to 0
            // and is not used.
            const qint64 amount = step.section(QLatin1Char(' '), 1).toLongLong();
            if (step.startsWith(QLatin1String("total")))
                dialog.setTotalProgress(amount);
            else if (step.startsWith(QLatin1String("add")))
                dialog.setProgress(amount);
            else
                dialog.reset();
            // The bar is read after each step and the whole list is compared at the end, so a
            // failure cannot hide behind a later step that happens to restore the value.
            seen.append(bar->value());
        }
        QCOMPARE(seen, values);
    }

    void waitDialogForm()
    {
        QWidget window;
        WaitDialog dialog(QStringLiteral("Caricamento dei certificati in corso..."), &window);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Attendere..."));
        QCOMPARE(findByName<QLabel>(&dialog, QStringLiteral("textLabel"))->text(),
                 QStringLiteral("Caricamento dei certificati in corso..."));
        QCOMPARE(findByName<QLabel>(&dialog, QStringLiteral("textLabel"))->alignment(),
                 Qt::AlignCenter);
        QVERIFY(!findByName<QProgressBar>(&dialog, QStringLiteral("progressBar"))->isTextVisible());
        // Equal minimum and maximum sizes fix the window's size.
        QCOMPARE(dialog.minimumSize(), QSize(290, 88));
        QCOMPARE(dialog.maximumSize(), QSize(290, 88));
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        // Having a parent would make a plain widget part of that parent's surface; the wait dialog
        // must remain a window of its own and block the whole application.
        QVERIFY(dialog.isWindow());
        // Without a close button in the title bar the user is not offered a way to dismiss the
        // wait.
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(dialog.windowFlags() & Qt::WindowTitleHint);
        QCOMPARE(dialog.contextMenuPolicy(), Qt::NoContextMenu);
    }

    void fileDialog_data()
    {
        // Setup steps: "save", "open", "folder", "files", "filters A|B", "filter A",
        // "dir PATH", "qdir PATH", "select NAME", "suffix S"; paths relative to the test's
        // home unless absolute. The answer is what the user picks ("" cancels; several
        // files separated by "|").
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("caption");
        // The modes are kept as plain int, so a row can be compared with the int the test records
        // from the live dialog.
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<int>("acceptMode");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("shownFolder");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("selected");

        const int open = QFileDialog::AcceptOpen, save = QFileDialog::AcceptSave;
        const int one = QFileDialog::ExistingFile, any = QFileDialog::AnyFile,
                  dir = QFileDialog::Directory, many = QFileDialog::ExistingFiles;
        // No filter string at all: the standard dialog offers every file.
        const QStringList all{QStringLiteral("All Files (*)")};

        QTest::newRow("open one file, two filters")
            << QStringList{"dir docs", "filters PDF (*.pdf)|Tutti (*)"} << "docs/a.pdf"
            << "Apri" << one << open << QStringList{"PDF (*.pdf)", "Tutti (*)"} << "docs"
            << "" << 1 << QStringList{"docs/a.pdf"};
        QTest::newRow("appended filters")
            << QStringList{"qdir docs", "filter PDF (*.pdf)", "filter P7M (*.p7m)"} << "docs/b.pdf"
            << "Apri" << one << open << QStringList{"PDF (*.pdf)", "P7M (*.p7m)"} << "docs"
            << "" << 1 << QStringList{"docs/b.pdf"};
        // With no folder set, the dialog starts on the desktop, which initTestCase() moved into
        // the temporary home.
        QTest::newRow("no start folder opens the desktop")
            << QStringList{} << "Desktop/d.txt"
            << "Apri" << one << open << all << "Desktop"
            << "" << 1 << QStringList{"Desktop/d.txt"};
        QTest::newRow("cancelled open") << QStringList{"dir docs"} << ""
                                        << "Apri" << one << open << all << "docs"
                                        << "" << 0 << QStringList{};
        // QFileDialog adds its default suffix only to a name that has none, so out.pdf would stay
        // as it is. Here the result must be out.pdf.p7m: the suffix is added unless the name
        // already ends in it.
        QTest::newRow("save gets the suffix")
            << QStringList{"save", "dir docs", "suffix p7m"} << "docs/out.pdf"
            << "Salva come" << any << save << all << "docs"
            << "" << 1 << QStringList{"docs/out.pdf.p7m"};
        QTest::newRow("save keeps a present suffix")
            << QStringList{"save", "dir docs", "suffix p7m"} << "docs/out.p7m"
            << "Salva come" << any << save << all << "docs"
            << "" << 1 << QStringList{"docs/out.p7m"};
        // P7M does not count as p7m, so the name gets the suffix a second time and becomes
        // out.P7M.p7m.
        QTest::newRow("suffix compared with case")
            << QStringList{"save", "dir docs", "suffix p7m"} << "docs/out.P7M"
            << "Salva come" << any << save << all << "docs"
            << "" << 1 << QStringList{"docs/out.P7M.p7m"};
        QTest::newRow("save without suffix") << QStringList{"save", "dir docs"} << "docs/out"
                                             << "Salva come" << any << save << all << "docs"
                                             << "" << 1 << QStringList{"docs/out"};
        QTest::newRow("cancelled save") << QStringList{"save", "suffix p7m"} << ""
                                        << "Salva come" << any << save << all << "Desktop"
                                        << "" << 0 << QStringList{};
        QTest::newRow("relative name proposed in the desktop")
            << QStringList{"save", "select nuovo.p7m"} << "Desktop/nuovo.p7m"
            << "Salva come" << any << save << all << "Desktop"
            << "nuovo.p7m" << 1 << QStringList{"Desktop/nuovo.p7m"};
        // A selected name with a path wins over the folder set before it: "dir Desktop" is given,
        // but the dialog opens in docs/sub and proposes only x.p7m in the name field.
        QTest::newRow("absolute name proposed unchanged")
            << QStringList{"save", "dir Desktop", "select /ABS/docs/sub/x.p7m"} << "docs/sub/x.p7m"
            << "Salva come" << any << save << all << "docs/sub"
            << "x.p7m" << 1 << QStringList{"docs/sub/x.p7m"};
        QTest::newRow("folder") << QStringList{"folder", "dir docs"} << "docs/sub"
                                << "Seleziona una cartella" << dir << open << all << "docs"
                                << "" << 1 << QStringList{"docs/sub"};
        // "open" after "folder" must take the dialog back from choosing folders to choosing one
        // existing file.
        QTest::newRow("folder, then open: the last call decides")
            << QStringList{"folder", "open", "dir docs"} << "docs/a.pdf"
            << "Apri" << one << open << all << "docs"
            << "" << 1 << QStringList{"docs/a.pdf"};
        // "folder" after "save" must also drop the save mode: the row expects AcceptOpen, not only
        // the Directory mode and its caption.
        QTest::newRow("save, then folder: the last call decides")
            << QStringList{"save", "folder", "dir docs"} << "docs/sub"
            << "Seleziona una cartella" << dir << open << all << "docs"
            << "" << 1 << QStringList{"docs/sub"};
        QTest::newRow("several files")
            << QStringList{"files", "dir docs"} << "docs/a.pdf|docs/b.pdf"
            << "Apri" << many << open << all << "docs"
            << "" << 1 << QStringList{"docs/a.pdf", "docs/b.pdf"};
        QTest::newRow("several files cancelled") << QStringList{"files", "dir docs"} << ""
                                                 << "Apri" << many << open << all << "docs"
                                                 << "" << 0 << QStringList{};
    }

    // Replays the setup steps in their order on a CustomFileDialog, records how the real dialog
    // looks while it is open, answers it, and compares everything after exec() has returned.
    void fileDialog()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, answer);
        QFETCH(QStringList, selected);

        const QString abs = home.path();
        // Turns a row's path into a real one: "/ABS/docs/sub/x.p7m" becomes that file under the
        // temporary home, and a relative path is placed there too. Rows are thus free of the
        // folder's random name.
        auto path = [&](QString p) {
            p.replace(QLatin1String("/ABS"), abs);
            return QDir::isAbsolutePath(p) ? p : home.filePath(p);
        };

        QWidget window;
        CustomFileDialog dialog(&window);
        for (const QString &step : setup) {
            const QString verb = step.section(QLatin1Char(' '), 0, 0);
            // Takes everything after the first space, so a value such as "PDF (*.pdf)|Tutti (*)"
            // keeps the spaces inside it.
            const QString value = step.section(QLatin1Char(' '), 1);
            if (verb == QLatin1String("save"))
                dialog.setAcceptMode(QFileDialog::AcceptSave);
            else if (verb == QLatin1String("open"))
                dialog.setAcceptMode(QFileDialog::AcceptOpen);
            else if (verb == QLatin1String("folder"))
                dialog.setFileMode(QFileDialog::Directory);
            else if (verb == QLatin1String("files"))
                dialog.setFileMode(QFileDialog::ExistingFiles);
            else if (verb == QLatin1String("filters"))
                dialog.setNameFilters(value.split(QLatin1Char('|')));
            else if (verb == QLatin1String("filter"))
                dialog.setNameFilter(value);
            else if (verb == QLatin1String("dir"))
                dialog.setDirectory(path(value));
            else if (verb == QLatin1String("qdir"))
                dialog.setDirectory(QDir(path(value)));
            else if (verb == QLatin1String("select"))
                dialog.selectFile(value.startsWith(QLatin1String("/ABS")) ? path(value) : value);
            else if (verb == QLatin1String("suffix"))
                dialog.setDefaultSuffix(value);
        }

        QString caption, shownFolder, proposed;
        QStringList shownFilters;
        // -1 is none of the modes, so a dialog that was never seen cannot match a row by chance.
        int fileMode = -1, acceptMode = -1;
        // The lambda only records. A failing QCOMPARE in here would return from the lambda alone
        // and leave exec() waiting for an answer. It writes to the locals above by reference,
        // which is fine as they live until exec() is over.
        auto shown = onNextModal<QFileDialog>([&](QFileDialog *fd) {
            caption = fd->windowTitle();
            fileMode = fd->fileMode();
            acceptMode = fd->acceptMode();
            shownFilters = fd->nameFilters();
            shownFolder = fd->directory().absolutePath();
            proposed = findByName<QLineEdit>(fd, QStringLiteral("fileNameEdit"))->text();
            if (answer.isEmpty()) {
                fd->reject();
                return;
            }
            QStringList files;
            for (const QString &file : answer.split(QLatin1Char('|')))
                files.append(path(file));
            choose(fd, files);
        });
        const int result = dialog.exec();
        // Checked first: if no QFileDialog appeared, the recorded values below mean nothing.
        QVERIFY(*shown);
        QTEST(caption, "caption");
        QTEST(fileMode, "fileMode");
        QTEST(acceptMode, "acceptMode");
        QTEST(shownFilters, "filters");
        // The shown folder is absolute; made relative to the home, it can be compared with the
        // row's short form.
        QTEST(QDir(home.path()).relativeFilePath(shownFolder), "shownFolder");
        QTEST(proposed, "proposed");
        QTEST(result, "result");
        QStringList expected;
        for (const QString &file : selected)
            expected.append(path(file));
        QCOMPARE(dialog.selectedFiles(), expected);
    }

    // One dialog object used several times collects its answers: a.pdf from the first exec() and
    // b.pdf from the second are both listed, in that order. A cancelled run then empties the list,
    // earlier picks included.
    void fileDialogAddsBehindEarlierAnswers()
    {
        CustomFileDialog dialog(nullptr);
        dialog.setDirectory(home.filePath(QStringLiteral("docs")));
        for (const char *name : {"a.pdf", "b.pdf"}) {
            // Each handler answers one dialog and is then gone, so a new one is armed ahead of
            // every exec().
            onNextModal<QFileDialog>([&](QFileDialog *fd) {
                choose(fd, {home.filePath(QStringLiteral("docs/") + QLatin1String(name))});
            });
            QCOMPARE(dialog.exec(), 1);
        }
        QCOMPARE(dialog.selectedFiles(),
                 (QStringList{home.filePath(QStringLiteral("docs/a.pdf")),
                              home.filePath(QStringLiteral("docs/b.pdf"))}));
        onNextModal<QFileDialog>([](QFileDialog *fd) { fd->reject(); });
        QCOMPARE(dialog.exec(), 0);
        QVERIFY(dialog.selectedFiles().isEmpty());
    }

    // The toolkit's dialog in the interface's language over a system locale of C: sizes
    // and dates of the interface's locale, every column after the name as wide as its
    // header and what it shows, and all of them in sight.
    void fileDialogColumns_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("it") << "it";
        QTest::newRow("en") << "en";
    }
    void fileDialogColumns()
    {
        QFETCH(QString, language);
        const QLocale interface(language);
        const QLocale before;
        // Set before the dialog is built, so that the sizes and dates it formats follow this
        // locale. It is global to the process, hence the guard below.
        QLocale::setDefault(interface);
        QTranslator qt;
        QVERIFY(qt.load(QStringLiteral("qtbase_") + language,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&qt);
        // Runs on each way out from here, a failed check included, so the following tests find the
        // old locale. It is declared after `qt` and therefore runs first, taking the translator
        // out while it still exists.
        auto restore = qScopeGuard([&] {
            QCoreApplication::removeTranslator(&qt);
            QLocale::setDefault(before);
        });

        // Each language has its own folder, so the second row does not meet the first one's file.
        const QString folder = home.filePath(QStringLiteral("columns-") + language);
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/immagine.png");
        // A 28th cannot be read as a month, so a date with day and month in the wrong order for
        // the language does not pass.
        const QDateTime modified(QDate(2026, 12, 28), QTime(10, 30));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // 7373 bytes are 7.20 times 1024, a size with decimals: Italian writes them after a
            // comma and English after a point, so a size in the wrong locale is noticed.
            out.write(QByteArray(7373, 'x'));
            // Closed before the time is set, because bytes written out later would replace the
            // modification time with the current one. setFileTime() needs an open file, hence the
            // second open for reading.
            out.close();
            QVERIFY(out.open(QIODevice::ReadOnly));
            QVERIFY(out.setFileTime(modified, QFileDevice::FileModificationTime));
        }

        QString size, date;
        QStringList cut;
        auto shown = onNextModal<QFileDialog>([&](QFileDialog *fd) {
            auto *view = fd->findChild<QTreeView *>(QStringLiteral("treeView"));
            QAbstractItemModel *model = view->model();
            // The view may show the file system model directly or through a proxy. Both cases are
            // handled here, since file paths can only be looked up in the QFileSystemModel.
            auto *proxy = qobject_cast<QAbstractProxyModel *>(model);
            auto *files = qobject_cast<QFileSystemModel *>(proxy ? proxy->sourceModel() : model);
            // Reads the text the view shows for the file: the path is found in the source model,
            // mapped to the view's model if there is a proxy, and then the wanted column of that
            // row is taken. Column 1 is the size, 2 the type and 3 the date.
            const auto cell = [&](int column) {
                QModelIndex at = files->index(file);
                at = proxy ? proxy->mapFromSource(at) : at;
                return model->index(at.row(), column, at.parent()).data().toString();
            };
            // Names the columns after the first that are narrower than their header or their
            // widest shown content, and adds an entry if a horizontal scroll bar is needed. An
            // empty list means that everything fits.
            const auto cutColumns = [&] {
                QStringList narrow;
                for (int column = 1; column < 4; ++column) {
                    const int width = view->header()->sectionSize(column);
                    if (width < view->header()->sectionSizeHint(column)
                        || width
                               < static_cast<QAbstractItemView *>(view)->sizeHintForColumn(column))
                        narrow << model->headerData(column, Qt::Horizontal).toString();
                }
                if (view->horizontalScrollBar()->isVisible())
                    narrow << QStringLiteral("a sideways bar");
                return narrow;
            };
            // The gatherer reads the file after the dialog shows, the fit follows.
            QTest::qWaitFor(
                [&] {
                    return files->size(files->index(file)) == 7373 && !cell(2).isEmpty()
                           && cutColumns().isEmpty()
                           && cell(1) == interface.formattedDataSize(7373);
                },
                5000);
            size = cell(1);
            date = cell(3);
            cut = cutColumns();
            // Cancelling is enough, as only the look of the dialog matters here; exec() is then
            // expected to return 0.
            fd->reject();
        });
        CustomFileDialog dialog(nullptr);
        dialog.setDirectory(folder);
        QCOMPARE(dialog.exec(), 0);
        QVERIFY(*shown);
        QCOMPARE(size, interface.formattedDataSize(7373));
        QCOMPARE(date, interface.toString(modified, QLocale::ShortFormat));
        QCOMPARE(cut, QStringList());
    }
};

int main(int argc, char **argv)
{
    // Comes before the QApplication, which reads environment settings while it is being built.
    // That is why main() is written out here.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    TestPrompts test;
    // The number of failed tests becomes the exit status, so zero means success.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_prompts.moc"
