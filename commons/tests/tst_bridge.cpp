/*
 * Lets a Python engine on its own thread raise prompts through the callback bridge, answers the
 * real dialogs on the GUI thread and checks what comes back to Python. A test first writes the
 * scenario with steer(), sets up a Responder or a timer if a prompt will show, and then calls
 * runCall(), which posts Engine::ask and keeps the GUI event loop running until the engine
 * reports. The engine and its interpreter last for the whole run, while the window may be
 * destroyed by a test and is opened again by init().
 */
#include "credentialdialog.h"
#include "otpdialog.h"
#include "pyembed.h"
#include "pythoninterfacelink.h"
#include "qtinterfacelink.h"
#include "testsupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

using TestSupport::findByName;
using TestSupport::Scenario;

// The engine side of the test: lives on its own thread, which owns the interpreter,
// as a program's engine thread does.
class Engine : public QObject {
    Q_OBJECT

public:
    // Null until start() has run. The GUI thread reads it without a lock, which works because
    // initTestCase waits for start() to return first.
    PythonInterfaceLink *link = nullptr;

public Q_SLOTS:
    // Has to run on the engine thread, since initTestCase checks that the link belongs to that
    // thread. When the interpreter cannot be initialized, link and module both stay null and
    // started() returns false.
    void start()
    {
        if (!PyEmbed::initialize(QStringLiteral("tst_bridge")))
            return;
        link = PythonInterfaceLink::getInstance();
        module = PyEmbed::importModule(QStringLiteral("bridgeprobe"));
    }
    bool started() const { return !module.isNull(); }
    void stop()
    {
        // The reference to the module must go while the interpreter still exists, so this comes
        // before finalize().
        module = PyEmbed::Object();
        PyEmbed::finalize();
    }
    // One engine call; the scenario makes it call back.
    void ask()
    {
        // Blocks the engine thread until the callbacks named in the scenario have been answered,
        // so finished is emitted only after the prompts are over.
        const PyEmbed::CallResult result = PyEmbed::call(module, QStringLiteral("ask"), {});
        Q_EMIT finished(result.status(), result.items());
    }

Q_SIGNALS:
    void finished(int status, QVariantList items);

private:
    PyEmbed::Object module;
};

namespace {

QStringList logLines;
// Guards logLines: Qt calls the message handler on whichever thread logs, here the GUI thread or
// the engine's.
QMutex logMutex;

// Does not pass messages on to the previous handler, so whatever is logged during a capture goes
// to logLines instead of the usual output.
void captureMessages(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker lock(&logMutex);
    logLines.append(message);
}

// What the user does with each prompt that shows.
struct User {
    QString typed; // the one-time password or user name
    QString password; // the credentials' password
    QString press; // okButton, cancelButton, smsButton, escape, ok, cancel, Yes, No
    QString file; // chosen in the file dialog; empty cancels it
};

// Describes a prompt in one line that the test rows compare literally. An OTP dialog with its SMS
// button disabled and the test window as parent gives "otp sms off, window"; a dialog without a
// parent ends in "none".
QString observe(QWidget *modal, QWidget *window)
{
    const QString parent = modal->parentWidget() == window ? QStringLiteral("window")
                           : modal->parentWidget()         ? QStringLiteral("other")
                                                           : QStringLiteral("none");
    if (auto *otp = qobject_cast<OTPDialog *>(modal)) {
        const bool sms = findByName<QPushButton>(otp, QStringLiteral("smsButton"))->isEnabled();
        return QStringLiteral("otp sms %1, %2").arg(sms ? "on" : "off", parent);
    }
    if (auto *box = qobject_cast<QInputDialog *>(modal)) {
        return QStringLiteral("box %1|%2|%3, %4")
            .arg(box->windowTitle(), box->labelText(),
                 box->textEchoMode() == QLineEdit::Password ? "hidden" : "shown", parent);
    }
    if (auto *credentials = qobject_cast<CredentialDialog *>(modal)) {
        return QStringLiteral("credentials %1|%2, %3")
            .arg(credentials->windowTitle(),
                 findByName<QLabel>(credentials, QStringLiteral("label_title"))->text(), parent);
    }
    if (auto *question = qobject_cast<QMessageBox *>(modal))
        return QStringLiteral("question %1|%2, %3")
            .arg(question->windowTitle(), question->text(), parent);
    if (auto *files = qobject_cast<QFileDialog *>(modal))
        return QStringLiteral("files in %1, %2").arg(files->directory().dirName(), parent);
    // An unforeseen dialog is noted under its class name, so the comparison with the expected
    // lines fails and shows what appeared.
    return QStringLiteral("unexpected ") + QString::fromLatin1(modal->metaObject()->className());
}

// For the OTP dialog, user.press is the object name of the button or "escape". The other prompts
// accept on "ok" or "Yes" alone, and any other value declines them.
void act(QWidget *modal, const User &user)
{
    if (auto *otp = qobject_cast<OTPDialog *>(modal)) {
        findByName<QLineEdit>(otp, QStringLiteral("otpLineEdit"))->setText(user.typed);
        if (user.press == QLatin1String("escape"))
            QTest::keyClick(otp, Qt::Key_Escape);
        else
            findByName<QPushButton>(otp, user.press)->click();
    } else if (auto *box = qobject_cast<QInputDialog *>(modal)) {
        // The text is set even when the box is then rejected, so a cancelled row shows that typed
        // text is not returned.
        box->setTextValue(user.typed);
        user.press == QLatin1String("ok") ? box->accept() : box->reject();
    } else if (auto *credentials = qobject_cast<CredentialDialog *>(modal)) {
        findByName<QLineEdit>(credentials, QStringLiteral("lineEdit_username"))
            ->setText(user.typed);
        findByName<QLineEdit>(credentials, QStringLiteral("lineEdit_password"))
            ->setText(user.password);
        findByName<QDialogButtonBox>(credentials, QStringLiteral("buttonBox"))
            ->button(user.press == QLatin1String("ok") ? QDialogButtonBox::Ok
                                                       : QDialogButtonBox::Cancel)
            ->click();
    } else if (auto *question = qobject_cast<QMessageBox *>(modal)) {
        question->button(user.press == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No)
            ->click();
    } else if (auto *files = qobject_cast<QFileDialog *>(modal)) {
        if (!user.file.isEmpty()) {
            files->setDirectory(QFileInfo(user.file).absolutePath());
            findByName<QLineEdit>(files, QStringLiteral("fileNameEdit"))
                ->setText(QFileInfo(user.file).fileName());
            // QFileDialog::accept() is protected, but the public QDialog::accept() is virtual, so
            // the call through the base class still runs the file dialog's own checks.
            static_cast<QDialog *>(files)->accept();
        }
        // Cancelled, or a refused choice that must fail the test rather than hang it.
        if (files->isVisible())
            files->reject();
    } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        // Closing an unknown dialog lets the engine call return, so the test fails on its
        // comparison and not on a timeout.
        dialog->reject();
    }
}

// Answers every prompt that shows until stopped, noting what each one looked like.
class Responder {
public:
    // Polls every 20 ms on the GUI thread. The timer also fires in the nested event loop of a
    // modal dialog, which is how a prompt gets answered while its exec() is still on the stack.
    // `before` runs ahead of the answer and may return false to put the prompt off until the next
    // tick.
    Responder(QWidget *window, const User &user, std::function<bool(QWidget *)> before = nullptr)
    {
        QObject::connect(&timer, &QTimer::timeout, [this, window, user, before]() {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal == last)
                return;
            if (before && !before(modal))
                return;
            // Set before acting, so a dialog that stays open is answered once and not again on
            // each tick.
            last = modal;
            seen.append(observe(modal, window));
            act(modal, user);
        });
        timer.start(20);
    }

    // One line for each prompt handled, in the order shown; choosing a content file gives the
    // question first and the file dialog second.
    QStringList seen;

private:
    QTimer timer;
    // Becomes null when the dialog is deleted, so a later dialog allocated at the same address is
    // not mistaken for one already answered.
    QPointer<QWidget> last;
};

} // namespace

// Registers the enums with the meta-type system, so they can be columns of the test tables.
Q_DECLARE_METATYPE(OtpPromptForm)
Q_DECLARE_METATYPE(PyEmbed::CStringCodec)

class TestBridge : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QThread engineThread;
    Engine *engine = nullptr;
    std::unique_ptr<QWidget> window;
    // Owned by the window as its child, and null once the window is destroyed.
    QPointer<QtInterfaceLink> qtLink;

    // Needs engine->link, so the engine must have started. The two links live on different
    // threads, so both connections are queued: requests run on the GUI thread and answers on the
    // engine thread. Destroying the window removes the connections with its link, so opening a new
    // one does not double them.
    void openWindow()
    {
        window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("finestra"));
        qtLink = new QtInterfaceLink(window.get());
        connect(engine->link, &PythonInterfaceLink::callRequested, qtLink,
                &QtInterfaceLink::onCallRequested);
        connect(qtLink, &QtInterfaceLink::callDone, engine->link, &PythonInterfaceLink::onCallDone);
        window->show();
    }

    // Makes the next ask() call `function` on the interface and then pass the answer to
    // bridgeprobe's kind(), which names its Python type. answer(0) is the prompt's answer and
    // answer(1) that name, so a confirmed OTP gives the items 0, (1, "otp-123456") and
    // "tuple(int,str)". The tests therefore read the answer at index 1 and the type at index 2.
    bool steer(const QString &function, const QJsonArray &args)
    {
        return Scenario()
            .step(QStringLiteral("ask"),
                  {{QStringLiteral("callbacks"),
                    QJsonArray{Scenario::callback(QStringLiteral("interface"), function, args),
                               Scenario::callback(QStringLiteral("bridgeprobe"),
                                                  QStringLiteral("kind"), {Scenario::answer(0)})}},
                   {QStringLiteral("result"),
                    QJsonArray{0, Scenario::answer(0), Scenario::answer(1)}}})
            .write(dir.filePath(QStringLiteral("scenario.json")));
    }

    // Runs one engine call; false when it did not come back in time.
    bool runCall(QVariantList &items, int timeoutMs = 15000)
    {
        QSignalSpy finished(engine, &Engine::finished);
        // Has to be queued: the prompts need the GUI thread's event loop, so waiting for the
        // engine in a blocking call would leave both threads waiting for each other.
        QMetaObject::invokeMethod(engine, &Engine::ask, Qt::QueuedConnection);
        // A call answered at once may be back before the wait begins, and wait() counts
        // only what comes after it starts.
        if (finished.isEmpty() && !finished.wait(timeoutMs))
            return false;
        items = finished.first().at(1).toList();
        // The result is also false when the call came back in time with a status other than 0;
        // items is filled in that case too.
        return finished.first().at(0).toInt() == 0;
    }

    // Replaces each "@" by the test folder, so "@docs/a.pdf" becomes the full path of docs/a.pdf
    // in it. No other text in a row may contain that character.
    QString path(QString text) const
    {
        return text.replace(QLatin1String("@"), dir.path() + QLatin1Char('/'));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("elsewhere")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("docs")));
        // The file that the "content file chosen" row picks. It can be empty because the row
        // checks only its path.
        QFile content(dir.filePath(QStringLiteral("docs/a.pdf")));
        QVERIFY(content.open(QIODevice::WriteOnly));
        content.close();
        // These are set before the engine starts, because Python takes PYTHONPATH when the
        // interpreter initializes. The scenario path stays the same for the whole run, and steer()
        // rewrites the file behind it.
        qputenv("HOME", dir.path().toLocal8Bit());
        qputenv("ENGINE_SCENARIO", dir.filePath(QStringLiteral("scenario.json")).toLocal8Bit());
        qputenv("PYTHONPATH", qgetenv("PROBE_ENGINE") + ':' + qgetenv("PYTHONPATH"));
        // Every message, debug ones included, is looked at for secrets.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));

        engine = new Engine;
        engine->moveToThread(&engineThread);
        // The engine has no parent and belongs to the other thread, so it is deleted there when
        // that thread finishes.
        connect(&engineThread, &QThread::finished, engine, &QObject::deleteLater);
        engineThread.start();
        QMetaObject::invokeMethod(engine, &Engine::start, Qt::BlockingQueuedConnection);
        QVERIFY(engine->started());
        QVERIFY(engine->link);
        QCOMPARE(engine->link->thread(), &engineThread);
        openWindow();
    }

    // The order matters: stop() is a blocking call that needs the engine thread's event loop, so
    // it would never return after quit(). It also finalizes the interpreter on the thread that
    // initialized it.
    void cleanupTestCase()
    {
        window.reset();
        if (engine)
            QMetaObject::invokeMethod(engine, &Engine::stop, Qt::BlockingQueuedConnection);
        engineThread.quit();
        engineThread.wait();
    }

    // The prompt form and the codec are process-wide and changed by some tests, so each test
    // starts from the same values. Tests that destroy the window leave it to this method to open a
    // new one.
    void init()
    {
        setOtpPromptForm(OtpPromptForm::Dialog);
        PyEmbed::setCStringCodec(PyEmbed::CStringCodec::System);
        if (!window)
            openWindow();
    }

    // Each row gives the request, what the user does, the prompts expected in order, and the
    // answer with its Python type. An empty `file` means that the file dialog is cancelled or not
    // reached.
    void answersReachTheEngine_data()
    {
        QTest::addColumn<OtpPromptForm>("form");
        QTest::addColumn<PyEmbed::CStringCodec>("codec");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("args"); // JSON; "@" is the test folder
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("kind");

        const auto D = OtpPromptForm::Dialog, I = OtpPromptForm::InputBox;
        const auto S = PyEmbed::CStringCodec::System, L = PyEmbed::CStringCodec::Latin1;
        const QString pair = QStringLiteral("tuple(int,str)"), str = QStringLiteral("str");
        // The answer of the OTP dialog, a Python tuple that comes back as a list. The rows expect
        // code 1 for OK, 50 for asking a new code by SMS and 0 for cancel or Escape, and the typed
        // text is returned in all these cases.
        auto otp = [](int code, const char *text) {
            return QVariant(QVariantList{qlonglong(code), QString::fromUtf8(text)});
        };
        const QString question = QStringLiteral(
            "question Selezione contenuto|Il file corrispondente alla firma detached non è stato "
            "trovato.\nSi desidera selezionarlo manualmente?, window");
        auto credentials = [](const char *proxy) {
            return QStringLiteral("credentials Autenticazione proxy|Il proxy %1 ha richiesto le "
                                  "credenziali per l'autenticazione, window")
                .arg(QString::fromUtf8(proxy));
        };

        // An argument of 1 means that an SMS has been sent, so its button is off; without an
        // argument, or with 0 or -3, the button stays on.
        QTest::newRow("otp confirmed after an sms")
            << D << S << "ask_otp"
            << "[1]"
            << "otp-123456"
            << ""
            << "okButton"
            << "" << QStringList{"otp sms off, window"} << otp(1, "otp-123456") << pair;
        QTest::newRow("otp without argument, new code asked")
            << D << S << "ask_otp"
            << "[]"
            << "otp-typed"
            << ""
            << "smsButton"
            << "" << QStringList{"otp sms on, window"} << otp(50, "otp-typed") << pair;
        QTest::newRow("otp zero is no sms, cancelled")
            << D << S << "ask_otp"
            << "[0]"
            << "otp-half"
            << ""
            << "cancelButton"
            << "" << QStringList{"otp sms on, window"} << otp(0, "otp-half") << pair;
        QTest::newRow("otp negative is no sms, escape")
            << D << S << "ask_otp"
            << "[-3]"
            << "otp-esc"
            << ""
            << "escape"
            << "" << QStringList{"otp sms on, window"} << otp(0, "otp-esc") << pair;
        // The input box answers with a plain string, not a tuple, and ignores its arguments.
        // Cancelling it gives an empty string, where the dialog still returns what was typed.
        QTest::newRow("otp box, arguments ignored")
            << I << S << "ask_otp"
            << "[1, \"x\"]"
            << "otp-box"
            << ""
            << "ok"
            << "" << QStringList{"box Inserisci l' OTP|OTP:|hidden, window"} << QVariant("otp-box")
            << str;
        QTest::newRow("otp box cancelled")
            << I << S << "ask_otp"
            << "[]"
            << "otp-gone"
            << ""
            << "cancel"
            << "" << QStringList{"box Inserisci l' OTP|OTP:|hidden, window"} << QVariant("") << str;
        // User name and password are joined by a colon, which stays when the password is empty:
        // "mario:". That keeps it distinct from the empty string of a cancelled dialog.
        QTest::newRow("proxy credentials, empty password")
            << D << S << "ask_proxy_credentials"
            << "[\"http://proxy:8080\"]"
            << "mario"
            << ""
            << "ok"
            << "" << QStringList{credentials("http://proxy:8080")} << QVariant("mario:") << str;
        QTest::newRow("proxy credentials without a proxy, cancelled")
            << D << S << "ask_proxy_credentials"
            << "[]"
            << "mario"
            << "pw-cancel"
            << "cancel"
            << "" << QStringList{credentials("")} << QVariant("") << str;
        QTest::newRow("proxy text cut at NUL")
            << D << S << "ask_proxy_credentials"
            << "[\"proxy\\u0000tail\"]"
            << "utente"
            << "pw-nul"
            << "ok"
            << "" << QStringList{credentials("proxy")} << QVariant("utente:pw-nul") << str;
        // The codec works in both directions. Latin-1 has "ø" and "é" but no euro sign, so the
        // dialog shows "prøxy ?" and the typed "mé€" reaches Python as "mé?".
        QTest::newRow("latin-1 codec replaces what it lacks")
            << D << L << "ask_proxy_credentials"
            << "[\"prøxy €\"]"
            << "mé€"
            << "pw-l1"
            << "ok"
            << "" << QStringList{credentials("prøxy ?")} << QVariant("mé?:pw-l1") << str;
        // The file dialog opens in the folder of the path that the engine passed, even though
        // firmato.pdf does not exist there. The user then picks a file from another folder.
        QTest::newRow("content file chosen")
            << D << S << "ask_content_file"
            << "[\"@elsewhere/firmato.pdf\"]"
            << ""
            << ""
            << "Yes"
            << "@docs/a.pdf" << QStringList{question, "files in elsewhere, none"}
            << QVariant("@docs/a.pdf") << str;
        QTest::newRow("content file refused") << D << S << "ask_content_file"
                                              << "[\"@elsewhere/firmato.pdf\"]"
                                              << ""
                                              << ""
                                              << "No"
                                              << "" << QStringList{question} << QVariant("") << str;
        QTest::newRow("content file dialog cancelled")
            << D << S << "ask_content_file"
            << "[\"@elsewhere/firmato.pdf\"]"
            << ""
            << ""
            << "Yes"
            << "" << QStringList{question, "files in elsewhere, none"} << QVariant("") << str;
    }

    void answersReachTheEngine()
    {
        QFETCH(OtpPromptForm, form);
        QFETCH(PyEmbed::CStringCodec, codec);
        QFETCH(QString, function);
        QFETCH(QString, args);
        QFETCH(QString, typed);
        QFETCH(QString, password);
        QFETCH(QString, press);
        QFETCH(QString, file);
        QFETCH(QStringList, seen);
        QFETCH(QVariant, answer);

        setOtpPromptForm(form);
        PyEmbed::setCStringCodec(codec);
        // The folder is put into the JSON text before it is parsed, so it reaches strings at any
        // depth.
        QVERIFY(steer(function, QJsonDocument::fromJson(path(args).toUtf8()).array()));
        {
            QMutexLocker lock(&logMutex);
            logLines.clear();
        }
        QtMessageHandler previous = qInstallMessageHandler(captureMessages);
        Responder user(window.get(), User{typed, password, press, path(file)});
        QVariantList items;
        const bool returned = runCall(items);
        // The handler is restored before the first check on the result, because a failing QVERIFY
        // returns from the method and would leave the capture installed.
        qInstallMessageHandler(previous);
        QVERIFY(returned);

        for (QString &line : seen)
            line = path(line);
        QCOMPARE(user.seen, seen);
        // Only string answers can hold a path; the OTP answers are lists and are compared as they
        // stand.
        if (answer.typeId() == QMetaType::QString)
            answer = path(answer.toString());
        QCOMPARE(items.value(1), answer);
        QTEST(items.value(2).toString(), "kind");

        // What the user typed never reaches a log line.
        QMutexLocker lock(&logMutex);
        for (const QString &secret : {typed, password}) {
            // A line contains the empty string whatever it says, so an empty value would fail on
            // the first line logged.
            if (secret.isEmpty())
                continue;
            for (const QString &line : std::as_const(logLines))
                QVERIFY2(!line.contains(secret), qPrintable(line));
        }
    }

    void cStrings_data()
    {
        QTest::addColumn<PyEmbed::CStringCodec>("codec");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        const auto S = PyEmbed::CStringCodec::System, L = PyEmbed::CStringCodec::Latin1;
        QTest::newRow("system keeps every character") << S << "città €"
                                                      << "città €";
        QTest::newRow("latin-1 keeps its own") << L << "città"
                                               << "città";
        QTest::newRow("latin-1 replaces the rest") << L << "€ 5 ✓"
                                                   << "? 5 ?";
        // The length is given in bytes because the literal contains a NUL that would otherwise end
        // it. "é", NUL and "€" take 2 + 1 + 3 = 6 bytes in UTF-8.
        QTest::newRow("cut at NUL") << S << QString::fromUtf8("ab\0cd", 5) << "ab";
        QTest::newRow("latin-1 cut at NUL") << L << QString::fromUtf8("é\0€", 6) << "é";
        QTest::newRow("leading NUL") << S << QString::fromUtf8("\0x", 2) << "";
    }

    // Checks the same rule twice, in the C++ helper and in a Python string made from the text and
    // converted back, so the two cannot drift apart.
    void cStrings()
    {
        QFETCH(PyEmbed::CStringCodec, codec);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        PyEmbed::setCStringCodec(codec);
        QCOMPARE(PyEmbed::cString(text), expected);

        // The calls below create and read Python objects outside the engine thread, so this thread
        // must hold the interpreter lock.
        PyEmbed::Lock lock;
        PyObject *string = AdvancedPyString_FromStringPath(text);
        const QVariant back = PyEmbed::pythonToVariant(string);
        PyEmbed::Object::steal(string);
        QCOMPARE(back, QVariant(expected));
    }

    // Calls the slot directly, without the engine. Even a request that nothing handles must give
    // one callDone with its name and an empty list. The second call uses the name of a real slot
    // of the link, which must not count as a request.
    void unknownRequestIsAnsweredEmpty()
    {
        QSignalSpy done(qtLink.data(), &QtInterfaceLink::callDone);
        qtLink->onCallRequested(QStringLiteral("askNothing"), {QStringLiteral("x")});
        qtLink->onCallRequested(QStringLiteral("onCallRequested"), {});
        QCOMPARE(done.count(), 2);
        QCOMPARE(done.at(0).at(0).toString(), QStringLiteral("askNothing"));
        QVERIFY(done.at(0).at(1).toList().isEmpty());
        QVERIFY(done.at(1).at(1).toList().isEmpty());
    }

    void answerToAnotherRequestIsDropped()
    {
        QVERIFY(steer(QStringLiteral("ask_otp"), {}));
        // While the dialog waits, an answer under another name reaches the engine first.
        Responder user(window.get(),
                       User{QStringLiteral("otp-real"), {}, QStringLiteral("okButton"), {}},
                       [this](QWidget *) {
                           // Posted before the dialog is answered, so it is ahead of the real
                           // answer in the link's event queue. Were the name not compared, the
                           // engine would get 9 and "stray" in place of 1 and "otp-real".
                           QMetaObject::invokeMethod(
                               engine->link, "onCallDone", Qt::QueuedConnection,
                               Q_ARG(QString, QStringLiteral("askProxyCredentials")),
                               Q_ARG(QVariantList, (QVariantList{9, QStringLiteral("stray")})));
                           return true;
                       });
        QVariantList items;
        QVERIFY(runCall(items));
        QCOMPARE(items.value(1), QVariant(QVariantList{qlonglong(1), QStringLiteral("otp-real")}));
    }

    void otherThreadsUseTheInterpreterWhileAPromptWaits()
    {
        QVERIFY(steer(QStringLiteral("ask_otp"), {}));
        std::atomic<bool> ran{false};
        bool ranWhileWaiting = false;
        std::unique_ptr<QThread> other(QThread::create([&ran]() {
            PyEmbed::Lock lock;
            ran = !PyEmbed::importModule(QStringLiteral("bridgeprobe")).isNull();
        }));
        Responder user(window.get(),
                       User{QStringLiteral("otp-wait"), {}, QStringLiteral("okButton"), {}},
                       [&](QWidget *) {
                           // The engine thread sits in the callback meanwhile.
                           other->start();
                           // If the waiting engine kept the interpreter lock, the other thread
                           // could not import and `ran` would stay false. The time limit then lets
                           // the prompt be answered, so the test fails without hanging.
                           other->wait(5000);
                           ranWhileWaiting = ran;
                           return true;
                       });
        QVariantList items;
        QVERIFY(runCall(items));
        // The thread has to end before its QThread is destroyed, as Qt aborts the program when a
        // running one is deleted.
        QVERIFY(other->wait(5000));
        QVERIFY(ranWhileWaiting);
        QCOMPARE(items.value(1), QVariant(QVariantList{qlonglong(1), QStringLiteral("otp-wait")}));
    }

    // A window closed under its prompt must give the same answer as cancelling with nothing typed:
    // code 0 and an empty text from the OTP dialog, an empty string from the others.
    void windowClosedWhilePromptIsOpen_data()
    {
        QTest::addColumn<OtpPromptForm>("form");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QVariant>("answer");

        QTest::newRow("otp dialog") << OtpPromptForm::Dialog << "ask_otp"
                                    << QVariant(QVariantList{qlonglong(0), QString()});
        QTest::newRow("otp box") << OtpPromptForm::InputBox << "ask_otp" << QVariant(QString());
        QTest::newRow("credentials")
            << OtpPromptForm::Dialog << "ask_proxy_credentials" << QVariant(QString());
        QTest::newRow("content question")
            << OtpPromptForm::Dialog << "ask_content_file" << QVariant(QString());
    }

    void windowClosedWhilePromptIsOpen()
    {
        QFETCH(OtpPromptForm, form);
        QFETCH(QString, function);
        setOtpPromptForm(form);
        QVERIFY(steer(function, {}));

        bool closed = false;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&]() {
            if (!closed && QApplication::activeModalWidget()) {
                closed = true;
                // Runs inside the prompt's nested event loop, so the window and its link are
                // destroyed while the request is still being handled further down the stack.
                window.reset();
            }
        });
        closer.start(20);
        QVariantList items;
        QVERIFY(runCall(items));
        QVERIFY(closed);
        QVERIFY(!qtLink);
        QTEST(items.value(1), "answer");
    }

    // With the window gone, callRequested has no receiver. The engine must still get the cancelled
    // answer, within 5 seconds instead of the usual 15, and no dialog may appear.
    void requestWithNobodyToAnswer()
    {
        window.reset();
        QVERIFY(steer(QStringLiteral("ask_otp"), {1}));
        QElapsedTimer clock;
        clock.start();
        QVariantList items;
        QVERIFY(runCall(items, 5000));
        QCOMPARE(items.value(1), QVariant(QVariantList{qlonglong(0), QString()}));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

int main(int argc, char **argv)
{
    // Comes before QApplication is constructed, because Qt reads environment variables at that
    // point.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    TestBridge test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bridge.moc"
