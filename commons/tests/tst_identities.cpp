/*
 * Runs the choice of a certificate for signed timestamp requests from address and configuration to
 * the values handed back. Python lives in EngineHost on a thread of its own and is reached by
 * blocking calls, while corvessaProtocol runs on the main thread and opens its dialogs there. A
 * timer plays the user inside those dialogs and notes what it sees. Each row scripts the engine's
 * answer in a scenario file and then compares dialogs, results and the logged engine call.
 * g_certInfo is global and outlives a listing, so init resets it before each test.
 */
#include "corvessaobject.h"
#include "folders.h"
#include "identitiesdialog.h"
#include "loadcertiticatethread.h"
#include "pyembed.h"
#include "testsupport.h"
#include "translation.h"
#include "waitdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

using TestSupport::findByName;
using TestSupport::Scenario;

// The program's engine thread: owns the interpreter and stays idle between calls, so
// the listing thread can take the interpreter lock.
class EngineHost : public QObject {
    Q_OBJECT

public Q_SLOTS:
    // Has to run on the engine thread, which then owns the interpreter. Returns false if either
    // the interpreter or the module can't be had.
    bool start()
    {
        if (!PyEmbed::initialize(QStringLiteral("tst_identities")))
            return false;
        module = PyEmbed::importModule(QStringLiteral("_signModule_"));
        return !module.isNull();
    }
    void stop()
    {
        // The reference is dropped before the interpreter ends, because a Python object can't be
        // released after finalization.
        module = PyEmbed::Object();
        PyEmbed::finalize();
    }
    // An engine without the listing function, or with it again.
    void hideListing(bool hidden)
    {
        PyEmbed::call(module, QStringLiteral("hide_listing"), {hidden});
    }
    // Which engine object a certificate's handle is.
    QString handleName(const PyEmbed::Object &handle)
    {
        // A certificate that was never chosen has a null handle. It gives an empty name without a
        // call to the engine, which is what rows without a choice expect.
        if (handle.isNull())
            return QString();
        return PyEmbed::call(module, QStringLiteral("handle_name"), {QVariant::fromValue(handle)})
            .text(1);
    }

private:
    PyEmbed::Object module;
};

namespace {

// Builds one certificate as the engine lists it. Non-repudiation is passed as 1 or 0, not as a
// JSON boolean, and the last three items are the same for each entry.
QJsonValue entry(const char *handle, const char *label, const char *subject, bool nonRepudiation)
{
    return Scenario::tuple({Scenario::object(QString::fromLatin1(handle)),
                            QString::fromLatin1(label),
                            QJsonObject{{"subject", QString::fromLatin1(subject)},
                                        {"non_repudiation", nonRepudiation ? 1 : 0}},
                            "second", "token", 1});
}

QString listing(const QJsonArray &certificates, int status = 0, int code = 0,
                const char *message = "")
{
    // The delay keeps the listing running long enough for the responder, which polls every 10 ms,
    // to see the wait dialog that the rows expect.
    const QJsonObject step{
        {"delay", 0.15},
        {"result", QJsonArray{status, code, QString::fromUtf8(message), certificates}}};
    return QString::fromUtf8(QJsonDocument(step).toJson(QJsonDocument::Compact));
}

} // namespace

class TestIdentities : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QThread engineThread;
    // Has no parent, since an object with a parent can't be moved to another thread; the thread's
    // finished signal deletes it.
    EngineHost *engine = nullptr;

    QString scenarioPath() const { return dir.filePath(QStringLiteral("scenario.json")); }
    QString callLogPath() const { return dir.filePath(QStringLiteral("calls.log")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The variables are set before the engine starts: Python reads PYTHONPATH when it is
        // initialized and would not notice a later change.
        qputenv("RESOURCEDIR", dir.path().toLocal8Bit());
        qputenv("ENGINE_SCENARIO", scenarioPath().toLocal8Bit());
        qputenv("ENGINE_CALL_LOG", callLogPath().toLocal8Bit());
        // The listing folder comes first, so its modules win over modules of the same name in the
        // folders after it.
        qputenv("PYTHONPATH", qgetenv("PROBE_ENGINE") + "/listing:" + qgetenv("PROBE_ENGINE") + ':'
                                  + qgetenv("PYTHONPATH"));
        engine = new EngineHost;
        engine->moveToThread(&engineThread);
        connect(&engineThread, &QThread::finished, engine, &QObject::deleteLater);
        engineThread.start();
        bool started = false;
        // Blocks until start has run on the engine thread, so the result is ready on the next
        // line. The same call made from the engine thread itself would deadlock.
        QMetaObject::invokeMethod(engine, &EngineHost::start, Qt::BlockingQueuedConnection,
                                  &started);
        QVERIFY(started);
    }

    void cleanupTestCase()
    {
        // Comes before quit, because the queued call needs the thread's event loop and the
        // interpreter must end on the thread that started it.
        QMetaObject::invokeMethod(engine, &EngineHost::stop, Qt::BlockingQueuedConnection);
        engineThread.quit();
        // A QThread must not be destroyed while it still runs, and engineThread is a member of
        // this object.
        engineThread.wait();
    }

    void init()
    {
        // Without this a row would count the calls logged by earlier rows, or answer with their
        // scenario.
        QFile::remove(scenarioPath());
        QFile::remove(callLogPath());
        // As a previous listing left the record.
        g_certInfo.result = 0;
        g_certInfo.code = 3;
        g_certInfo.message = QStringLiteral("ultima");
        g_certInfo.defaultUri.clear();
        g_certInfo.moduleName = QStringLiteral("_signModule_");
    }

    void certificateUri_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("uri");

        // The uri is the text between the first mark and the second, or the end:
        // "token?pkcs11:id=01?extra" gives "pkcs11:id=01". Without a mark there is no uri, even if
        // the whole label looks like one.
        QTest::newRow("one mark") << "token?pkcs11:id=01"
                                  << "pkcs11:id=01";
        QTest::newRow("two marks") << "token?pkcs11:id=01?extra"
                                   << "pkcs11:id=01";
        QTest::newRow("no mark") << "pkcs11:id=01"
                                 << "";
        QTest::newRow("empty between marks") << "token??extra"
                                             << "";
        QTest::newRow("leading mark") << "?uri"
                                      << "uri";
        QTest::newRow("empty") << ""
                               << "";
    }

    void certificateUri()
    {
        QFETCH(QString, label);
        QTEST(getCertificateUri(label), "uri");
    }

    void identityChoice_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("configuration"); // key=value;key=value
        QTest::addColumn<QString>("defaultUri");
        QTest::addColumn<QString>("step"); // the listing's scenario step, JSON, or "missing"
        QTest::addColumn<QString>("user"); // "pick N|PIN" or "cancel"
        QTest::addColumn<int>("returned");
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<QString>(
            "library"); // "" when the engine is not asked; "@app" the program folder
        QTest::addColumn<QVariantList>("status"); // result, code, message handed back
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QString>("pin");

        const QString wait = QStringLiteral("wait Caricamento dei certificati in corso...");
        // These are the values identityChoice starts with, so a row that expects them says the
        // three outputs must not be written.
        const QVariantList untouched{7, 8, QStringLiteral("prima")};
        const QString raised = QStringLiteral(R"({"delay": 0.15, "raise": "carta rimossa"})");
        // Two items instead of the four that listing() writes: status, code, message and
        // certificates.
        const QString oddShape = QStringLiteral(R"({"delay": 0.15, "raw": [0, 1]})");
        // The orders expected below follow from taking the entries in turn, putting those with
        // non-repudiation or the preferred uri in front and the others at the end: A, then A|B,
        // then C|A|B.
        const QJsonArray three{entry("hA", "a?uri-a", "A", true),
                               entry("hB", "b?uri-b?x", "B", false),
                               entry("hC", "c?uri-c", "C", true)};

        // An ordinary address succeeds without dialogs or engine. The certificate keeps its label,
        // but the PIN is emptied, not left at "vecchio-pin".
        QTest::newRow("no marker") << "https://tsa.example/p7m"
                                   << "sign_pkcs11=lib.so"
                                   << ""
                                   << ""
                                   << "" << 0 << QStringList{} << "" << untouched << "vecchio"
                                   << ""
                                   << "";
        // The marker is matched with its case: "+P7M" is not one, so the outcome is that of an
        // ordinary address.
        QTest::newRow("marker only in capitals")
            << "https+P7M://tsa.example"
            << "sign_pkcs11=lib.so"
            << ""
            << ""
            << "" << 0 << QStringList{} << "" << untouched << "vecchio"
            << ""
            << "";
        // Without a library only the relative mode has a folder to fall back on. Here the user
        // gets a message, the engine isn't asked, and the status is the one left in the record by
        // the previous listing.
        QTest::newRow("no library, path not relative")
            << "https+p7m://tsa.example"
            << "sign_pkcs11_path=absolute"
            << ""
            << ""
            << "" << -1
            << QStringList{"box Attenzione|Non è possibile enumerare i certificati per richiesta "
                           "di marca temporale firmata"}
            << "" << QVariantList{0, 3, QStringLiteral("ultima")} << "vecchio"
            << ""
            << "vecchio-pin";
        // The path mode is compared without regard to case. Index 1 counts in the displayed order
        // C|A|B, so it picks A, and the PIN keeps its outer spaces.
        QTest::newRow("relative in any case, non-repudiation first")
            << "https+p7m://tsa.example"
            << "sign_pkcs11=libVessolk.so;sign_pkcs11_path=ReLaTiVe"
            << "" << listing(three) << "pick 1| 12 34 " << 0
            << QStringList{wait, "choice Selezione certificato: C|A|B, ok on"}
            << "@app/libVessolk.so" << untouched << "a?uri-a"
            << "hA"
            << " 12 34 ";
        // An empty list still opens the dialog, but with OK disabled, so cancelling is the only
        // way out.
        QTest::newRow("no path mode is relative, no library is the folder")
            << "https+p7m://tsa.example"
            << ""
            << "" << listing({}) << "cancel" << -1
            << QStringList{wait, "choice Selezione certificato: , ok off"} << "@app" << untouched
            << "vecchio"
            << ""
            << "vecchio-pin";
        // The preferred uri puts B in front of A, but C is reached later and goes in front of
        // both: C|B|A. Index 1 is therefore B.
        QTest::newRow("absolute library unchanged, preferred uri first")
            << "https+p7m://tsa.example"
            << "sign_pkcs11=/opt/token/lib.so;sign_pkcs11_path=absolute"
            << "uri-b" << listing(three) << "pick 1|0000" << 0
            << QStringList{wait, "choice Selezione certificato: C|B|A, ok on"}
            << "/opt/token/lib.so" << untouched << "b?uri-b?x"
            << "hB"
            << "0000";
        // The first label equals the preferred uri but has no mark, so its own uri is empty. "x?c"
        // yields "c" and moves B to the front, leaving A at index 1. The mode "x" also shows that
        // any value but relative leaves the library as given.
        QTest::newRow("a label without mark is never preferred")
            << "https+p7m://tsa.example"
            << "sign_pkcs11=/lib.so;sign_pkcs11_path=x"
            << "c" << listing({entry("hA", "c", "A", false), entry("hB", "x?c", "B", false)})
            << "pick 1|1" << 0 << QStringList{wait, "choice Selezione certificato: B|A, ok on"}
            << "/lib.so" << untouched << "c"
            << "hA"
            << "1";
        // A status other than 0 skips the choice: the call returns 1 and passes on the engine's
        // status, code and message.
        QTest::newRow("engine status")
            << "https+p7m://tsa.example"
            << "sign_pkcs11=/lib.so;sign_pkcs11_path=x"
            << "" << listing({}, 5, 34, "nessun certificato") << "" << 1 << QStringList{wait}
            << "/lib.so" << QVariantList{5, 34, QStringLiteral("nessun certificato")} << "vecchio"
            << ""
            << "vecchio-pin";
        // An exception sets only the result, to -1. Code and message are still those of the
        // previous listing, 3 and "ultima", and the exception's text is not handed back.
        QTest::newRow("engine raised") << "https+p7m://tsa.example"
                                       << "sign_pkcs11=/lib.so;sign_pkcs11_path=x"
                                       << "" << raised << "" << 1 << QStringList{wait} << "/lib.so"
                                       << QVariantList{-1, 3, QStringLiteral("ultima")} << "vecchio"
                                       << ""
                                       << "vecchio-pin";
        // The result is 2 here, distinct from the -1 of a failed call. The wait dialog still
        // appears, but no engine call is logged.
        QTest::newRow("engine without the listing")
            << "https+p7m://tsa.example"
            << "sign_pkcs11=/lib.so;sign_pkcs11_path=x"
            << ""
            << "missing"
            << "" << 1 << QStringList{wait} << "" << QVariantList{2, 3, QStringLiteral("ultima")}
            << "vecchio"
            << ""
            << "vecchio-pin";
        // Unlike an exception, an answer that can't be read clears the message, while the code
        // stays 3 from the record.
        QTest::newRow("answer of another shape")
            << "https+p7m://tsa.example"
            << "sign_pkcs11=/lib.so;sign_pkcs11_path=x"
            << "" << oddShape << "" << 1 << QStringList{wait} << "/lib.so"
            << QVariantList{-1, 3, QString()} << "vecchio"
            << ""
            << "vecchio-pin";
        QTest::newRow("cancel after a listing")
            << "https+p7m://tsa.example"
            << "sign_pkcs11=/lib.so;sign_pkcs11_path=x"
            << "" << listing(three) << "cancel" << -1
            << QStringList{wait, "choice Selezione certificato: C|A|B, ok on"} << "/lib.so"
            << untouched << "vecchio"
            << ""
            << "vecchio-pin";
    }

    void identityChoice()
    {
        QFETCH(QString, address);
        QFETCH(QString, configuration);
        QFETCH(QString, defaultUri);
        QFETCH(QString, step);
        QFETCH(QString, user);
        QFETCH(QStringList, seen);
        QFETCH(QString, library);

        const bool missing = step == QLatin1String("missing");
        // Set up before the first check, because a failing QVERIFY or QCOMPARE returns at once.
        // The guard still brings the listing back, so the next row doesn't run without it.
        auto listingBack = qScopeGuard([&]() {
            if (missing)
                QMetaObject::invokeMethod(
                    engine, [&]() { engine->hideListing(false); }, Qt::BlockingQueuedConnection);
        });
        if (missing) {
            QMetaObject::invokeMethod(
                engine, [&]() { engine->hideListing(true); }, Qt::BlockingQueuedConnection);
        } else if (!step.isEmpty()) {
            QVERIFY(Scenario()
                        .step(QStringLiteral("get_certificates"),
                              QJsonDocument::fromJson(step.toUtf8()).object())
                        .write(scenarioPath()));
        }
        QHash<QString, QString> config;
        // Only the first equals sign divides key from value, so a value may contain others. An
        // empty configuration adds no pair.
        for (const QString &pair : configuration.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            config.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        // Passed with the variable unexpanded. The engine call checked at the end must carry the
        // real folder, so the program has to expand it.
        config.insert(QStringLiteral("profile_path"), QStringLiteral("$RESOURCEDIR/profilo"));
        g_certInfo.defaultUri = defaultUri;

        QStringList observed;
        // A QPointer becomes null when its dialog is destroyed, so a new dialog that happens to
        // get the same address is not taken for one already handled.
        QPointer<QWidget> last;
        QTimer responder;
        // corvessaProtocol doesn't return while a dialog is open, but the modal event loop still
        // delivers timer events, so the answers can be given from here.
        connect(&responder, &QTimer::timeout, this, [&]() {
            QWidget *modal = QApplication::activeModalWidget();
            // Each dialog is answered once. One that isn't visible yet is not remembered, so a
            // later tick takes it up.
            if (!modal || modal == last || !modal->isVisible())
                return;
            last = modal;
            // The wait dialog is only noted, not closed: it has to go away by itself when the
            // listing ends.
            if (auto *wait = qobject_cast<WaitDialog *>(modal)) {
                observed.append(QStringLiteral("wait ")
                                + findByName<QLabel>(wait, QStringLiteral("textLabel"))->text());
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                observed.append(QStringLiteral("box %1|%2").arg(box->windowTitle(), box->text()));
                box->button(QMessageBox::Ok)->click();
            } else if (auto *choice = qobject_cast<IdentitiesDialog *>(modal)) {
                auto *list = findByName<QComboBox>(choice, QStringLiteral("qcbIdentities"));
                QStringList names;
                for (int i = 0; i < list->count(); ++i)
                    names.append(list->itemText(i));
                QPushButton *ok = findByName<QDialogButtonBox>(choice, QStringLiteral("buttonBox"))
                                      ->button(QDialogButtonBox::Ok);
                // The PIN is never shown in the clear.
                QCOMPARE(findByName<QLineEdit>(choice, QStringLiteral("qlePin"))->echoMode(),
                         QLineEdit::Password);
                observed.append(QStringLiteral("choice %1: %2, ok %3")
                                    .arg(choice->windowTitle(), names.join(QLatin1Char('|')),
                                         ok->isEnabled() ? "on" : "off"));
                // For "pick 1| 12 34 " the text after "pick " up to the bar gives index 1, and all
                // that follows the bar is the PIN, untrimmed. Any other text rejects the dialog.
                if (user.startsWith(QLatin1String("pick "))) {
                    list->setCurrentIndex(user.mid(5).section(QLatin1Char('|'), 0, 0).toInt());
                    findByName<QLineEdit>(choice, QStringLiteral("qlePin"))
                        ->setText(user.section(QLatin1Char('|'), 1));
                    ok->click();
                } else {
                    choice->reject();
                }
            }
        });
        responder.start(10);

        QWidget window;
        QCertificate certificate;
        // Label, PIN and status start with recognizable values, so a row can tell an output that
        // was left alone from one that was emptied.
        certificate.label = QStringLiteral("vecchio");
        QString pin = QStringLiteral("vecchio-pin");
        int result = 7, code = 8;
        QString message = QStringLiteral("prima");
        const int returned = CorvessaObject::corvessaProtocol(&window, address, certificate, pin,
                                                              config, result, code, message);
        responder.stop();

        QTEST(returned, "returned");
        QCOMPARE(observed, seen);
        QTEST((QVariantList{result, code, message}), "status");
        QTEST(certificate.label, "label");
        QString handle;
        // The handle is a Python object, so its name is asked on the engine thread. The call
        // blocks, which keeps the captured locals valid while it runs.
        QMetaObject::invokeMethod(
            engine, [&]() { handle = engine->handleName(certificate.handle); },
            Qt::BlockingQueuedConnection);
        QTEST(handle, "handle");
        QTEST(pin, "pin");
        // An ordinary address also returns 0 but chooses nothing; its empty handle keeps it out of
        // these checks.
        if (returned == 0 && !handle.isEmpty()) {
            // The entries end with "token" and 1, yet the chosen certificate must come back with
            // no token label and no PIN required.
            QVERIFY(certificate.tokenLabel.isEmpty());
            QVERIFY(!certificate.pinRequired);
            QCOMPARE(certificate.name, certificate.data.subject);
        }

        const QList<TestSupport::EngineCall> calls = TestSupport::callsOf(
            TestSupport::readCallLog(callLogPath()), QStringLiteral("get_certificates"));
        // An empty library means the engine must not have been asked at all: no marker, a refused
        // configuration or a hidden listing function.
        if (library.isEmpty()) {
            QVERIFY(calls.isEmpty());
            return;
        }
        QCOMPARE(calls.size(), 1);
        library.replace(QLatin1String("@app"), resourcesDirPath(false).absolutePath());
        // The arguments in the order the engine receives them. The profile path is the expanded
        // form of "$RESOURCEDIR/profilo", and the last two are an empty string and 0 in each row.
        const QVariantList expected{library,     resourcesDirPath(true).absolutePath(),
                                    getLocale(), dir.filePath(QStringLiteral("profilo")),
                                    QString(),   qint64(0)};
        QCOMPARE(calls.first().args, expected);
    }
};

int main(int argc, char **argv)
{
    // Runs before QApplication is constructed, because that is when Qt reads the environment. The
    // dialogs under test need the full QApplication.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    TestIdentities test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_identities.moc"
