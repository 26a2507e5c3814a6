// decrypt's wizard and bridge on the real interpreter and the stand-in engine. One flow per
// process (one interpreter each): "tst_decrypt FLOW" with FLOW one of the test functions.
// Envelopes are made by openssl for the demo token's signer and for a PKCS#12 key of the
// test's own.

#include "decryptfinalpage.h"
#include "decryptp12page.h"
#include "decryptpage.h"
#include "decryptthread.h"
#include "decryptwizard.h"
#include "receiver.h"

#include "testsupport.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QResource>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <memory>
#include <sys/stat.h>

using TestSupport::Scenario;

namespace {

const QByteArray content = QByteArray("Contenuto riservato della lettera\n").repeated(200);

bool run(const QString &program, const QStringList &arguments,
         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

// Runs `act` from a timer until it answers true, so that it also runs inside a dialog's
// own event loop.
bool whenReady(const std::function<bool()> &act, int ms = 60000)
{
    auto done = std::make_shared<bool>(false);
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [=]() {
        if (!*done && act())
            *done = true;
    });
    timer.start();
    return QTest::qWaitFor([&]() { return *done; }, ms);
}

// The next message box's text, answered with `button`.
QString answerBox(const QString &button)
{
    QString text;
    whenReady([&]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return false;
        for (QAbstractButton *candidate : box->buttons())
            if (candidate->text().remove(QLatin1Char('&')) == button) {
                text = box->text();
                QMetaObject::invokeMethod(candidate, "click", Qt::QueuedConnection);
                return true;
            }
        return false;
    });
    return text;
}

// Records the links the wizard opens, in place of the desktop.
class LinkCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void openUrl(const QUrl &url) { opened << url; }
};

} // namespace

class TestDecrypt : public QObject {
    Q_OBJECT

public:
    QString flow;

private:
    QTemporaryDir dir;
    QString profile;
    QString input;
    DecryptWizard *wizard = nullptr;
    DecryptThread *thread = nullptr;
    LinkCatcher catcher;
    QList<QByteArray> cardAnswers;
    qint64 clock = 0;

    void steer(const Scenario &scenario)
    {
        QFile file(dir.filePath(QStringLiteral("scenario.json")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(scenario.json()).toJson());
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1600000000 + ++clock),
                         QFileDevice::FileModificationTime);
    }

    QList<TestSupport::EngineCall> calls() const
    {
        return TestSupport::readCallLog(dir.filePath(QStringLiteral("calls.jsonl")));
    }

    QString envelope(const QString &name, const QString &recipient, const QString &form)
    {
        const QString plain = dir.filePath(QStringLiteral("plain"));
        QFile file(plain);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        file.close();
        const QString path = dir.filePath(name);
        if (!run(QStringLiteral("openssl"),
                 {QStringLiteral("cms"), QStringLiteral("-encrypt"), QStringLiteral("-binary"),
                  QStringLiteral("-aes256"), QStringLiteral("-in"), plain,
                  QStringLiteral("-outform"), form, QStringLiteral("-out"), path, recipient}))
            return QString();
        return path;
    }

    void startWizard(const QString &path)
    {
        input = path;
        wizard = new DecryptWizard();
        wizard->inputFilePath = path;
        // The links the wizard opens come here; the file opener's roads have tests of their own.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "openUrl");
        thread = new DecryptThread(wizard, path);
        connect(
            thread, &DecryptThread::ready, this,
            [this]() {
                ReceiverObject *bridge = thread->receiver;
                connect(bridge, &ReceiverObject::decryptCardNotPresent, this,
                        [this]() { cardAnswers << "notPresent"; });
                connect(bridge, &ReceiverObject::sendGeneralError, this,
                        [this](int code) { cardAnswers << "error " + QByteArray::number(code); });
                connect(
                    bridge, &ReceiverObject::sendRecipientDetails, this,
                    [this](QCertificate certificate, QString content, QString key) {
                        cardAnswers
                            << ("details " + certificate.name + ' ' + content + ' ' + key).toUtf8();
                    });
            },
            Qt::DirectConnection);
        thread->start();
        wizard->show();
    }

    QWizardPage *page() const { return wizard->currentPage(); }

    void pressNext() { wizard->button(QWizard::NextButton)->click(); }

    QString outcome() const { return wizard->finalPage->textView->toPlainText(); }

    bool waitOutcome()
    {
        return QTest::qWaitFor(
            [&]() {
                return wizard->currentId() == DecryptWizard::FinalPage
                       && wizard->finalPage->complete;
            },
            60000);
    }

    QString demoCertificate(const QString &name) const
    {
        return profile + QStringLiteral("/democerts/") + name + QStringLiteral(".pem");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        qputenv("RESOURCEDIR", dir.path().toLocal8Bit());
        qputenv("ENGINE_SCENARIO", dir.filePath(QStringLiteral("scenario.json")).toLocal8Bit());
        qputenv("ENGINE_CALL_LOG", dir.filePath(QStringLiteral("calls.jsonl")).toLocal8Bit());
        steer(Scenario());
        profile = dir.filePath(QStringLiteral("profile"));
        QVERIFY(QDir().mkpath(profile));
        // The demo material, before the program's first look at the token.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PYTHONPATH"), TestSupport::engineDir());
        QVERIFY(
            run(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-B"), QStringLiteral("-c"),
                 QStringLiteral("import sys, demofiles; demofiles.ensure(sys.argv[1])"), profile},
                environment));
        QVERIFY(QFile::exists(demoCertificate(QStringLiteral("signer"))));
    }

    void cleanupTestCase()
    {
        if (thread) {
            thread->stop();
            delete thread;
        }
        delete wizard;
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // The first frame, painted before the sheet is set, is the picture later frames are.
    void firstFrame() { TestSupport::verifyWizardFirstFrame<DecryptWizard>("decrypt"); }

    // The card check, by what the engine answers: the question, the details or an error.
    void cardCheck()
    {
        startWizard(envelope(QStringLiteral("tabella.p7e"), demoCertificate("signer"), "DER"));
        QVERIFY(QTest::qWaitFor([&]() { return !cardAnswers.isEmpty(); }, 60000));
        QCOMPARE(cardAnswers.takeFirst(),
                 QByteArray("details Rossi Mario 2.16.840.1.101.3.4.1.42 1.2.840.113549.1.1.1"));
        // From here on the wizard does not react: the answers are the test's alone.
        disconnect(thread->receiver, nullptr, wizard, nullptr);

        const QJsonObject context = Scenario::object(QStringLiteral("context"));
        const QJsonObject recipient = Scenario::object(QStringLiteral("recipient"));
        struct Row {
            const char *name;
            int status;
            bool p12;
            QJsonValue none; // what is_recipient_none answers; null: it raises
            bool withRecipient;
            QByteArray expected;
        };
        const Row rows[] = {
            {"0, usable", 0, false, 0, true, "details"},
            {"3 counts as 0", 3, false, 0, true, "details"},
            {"0, no usable recipient", 0, false, 1, true, "notPresent"},
            {"26 without PKCS#12", 26, false, 0, true, "error 26"},
            {"26 with PKCS#12, usable", 26, true, 0, true, "details"},
            {"26 with PKCS#12, none", 26, true, 2, true, "notPresent"},
            {"1 with PKCS#12, no objects", 1, true, 0, false, "notPresent"},
            {"a raising test counts as none", 0, false, QJsonValue(), true, "notPresent"},
        };
        for (const Row &row : rows) {
            Scenario scenario;
            scenario.result(
                QStringLiteral("get_recipient"),
                {row.status, context, row.withRecipient ? QJsonValue(recipient) : QJsonValue()});
            if (row.none.isNull())
                scenario.raise(QStringLiteral("is_recipient_none"), QStringLiteral("guasto"));
            else
                scenario.result(QStringLiteral("is_recipient_none"), {row.none});
            scenario.result(QStringLiteral("get_recipient_certificate"),
                            {recipient, "etichetta", QJsonObject{{"subject", "Bianchi Anna"}}});
            scenario.result(QStringLiteral("get_encryption_algorithm"), {0, "1.2.3", "4.5.6"});
            steer(scenario);
            Q_EMIT wizard->setGlobalVariables(QDir(profile), row.p12);
            Q_EMIT wizard->checkCards(QStringLiteral("/lib/modulo.so"));
            QVERIFY2(QTest::qWaitFor([&]() { return !cardAnswers.isEmpty(); }, 30000), row.name);
            const QByteArray got = cardAnswers.takeFirst();
            QVERIFY2(got.startsWith(row.expected),
                     qPrintable(QString::fromLatin1(row.name) + ": " + got));
            if (row.expected == "details")
                QCOMPARE(got, QByteArray("details Bianchi Anna 1.2.3 4.5.6"));
        }
        // The engine was asked with the path and the library as given.
        const auto asked = TestSupport::callsOf(calls(), QStringLiteral("get_recipient")).last();
        QCOMPARE(asked.args, (QVariantList{input, QStringLiteral("/lib/modulo.so")}));

        // Without a context held, the PKCS#12 road answers an internal error and asks nothing.
        Scenario empty;
        empty.result(QStringLiteral("get_recipient"), {1, QJsonValue(), QJsonValue()});
        steer(empty);
        QList<QVariantList> results;
        connect(thread->receiver, &ReceiverObject::sendDecryptResult, this,
                [&](int r, int c, QString m) {
                    results.append({r, c, m});
                });
        Q_EMIT wizard->checkCards(QStringLiteral("/lib/modulo.so"));
        QVERIFY(QTest::qWaitFor([&]() { return !cardAnswers.isEmpty(); }, 30000));
        Q_EMIT wizard->sendP12Params(dir.filePath(QStringLiteral("x.p12")), QStringLiteral("pw"));
        Q_EMIT wizard->decryptKey();
        QVERIFY(QTest::qWaitFor([&]() { return !results.isEmpty(); }, 30000));
        QCOMPARE(results.first(), (QVariantList{-1, 0, QString()}));
        QVERIFY(TestSupport::callsOf(calls(), QStringLiteral("decrypt_key_p12")).isEmpty());
    }

    // The card road with the demo encryption identity: its PIN page, a wrong PIN and Back, the
    // right one, the content opened from the private folder and saved, the temporary file removed.
    void token()
    {
        startWizard(
            envelope(QStringLiteral("lettera.pdf.p7e"), demoCertificate("encryption"), "DER"));
        QVERIFY(QTest::qWaitFor([&]() { return wizard->currentId() == DecryptWizard::PinPage; },
                                60000));
        auto *pinPage = qobject_cast<DecryptPage *>(page());
        QCOMPARE(pinPage->pinLabel->text(), QStringLiteral("Inserire il PIN per Rossi Mario:"));
        QCOMPARE(pinPage->algorithmLabel->text(),
                 QStringLiteral("Algoritmo di cifra: AES-256-CBC + RSA Encryption"));
        QVERIFY(!wizard->button(QWizard::NextButton)->isEnabled());

        pinPage->pinEdit->setText(QStringLiteral("0000"));
        pressNext();
        QVERIFY(waitOutcome());
        // The wrong PIN, and what the token's flags say of the tries left.
        QVERIFY2(outcome().contains(QStringLiteral("Pin errato\nAttenzione: troppi tentativi "
                                                   "errati potrebbero bloccare il PIN!")),
                 qPrintable(outcome()));
        QVERIFY(wizard->button(QWizard::BackButton)->isVisible());
        QVERIFY(!wizard->button(QWizard::CancelButton)->isVisible());
        wizard->back();
        QCOMPARE(wizard->currentId(), int(DecryptWizard::PinPage));
        // The PIN page as it was left: the PIN to correct, and its "Annulla".
        QCOMPARE(pinPage->pinEdit->text(), QStringLiteral("0000"));
        QVERIFY(wizard->button(QWizard::NextButton)->isEnabled());
        QVERIFY(wizard->button(QWizard::CancelButton)->isVisible());
        QCOMPARE(pinPage->layout()->count(), 4); // label, PIN row, buttons, algorithm: once

        pinPage->pinEdit->setText(QStringLiteral("12345678"));
        pressNext();
        QVERIFY(waitOutcome());
        QVERIFY2(outcome().contains(QStringLiteral("Il file è stato decifrato correttamente")),
                 qPrintable(outcome()));
        QVERIFY(!wizard->button(QWizard::BackButton)->isVisible());
        QVERIFY(!wizard->button(QWizard::CancelButton)->isVisible());
        const auto attempts = TestSupport::callsOf(calls(), QStringLiteral("decrypt_key"));
        QCOMPARE(attempts.size(), 2);

        // Opening: the content in a folder of the user's alone, then to the desktop.
        DecryptFinalPage *final = wizard->finalPage;
        final->openButton->click();
        QVERIFY(QTest::qWaitFor([&]() { return !catcher.opened.isEmpty(); }, 30000));
        const QString temporary = catcher.opened.first().toLocalFile();
        QCOMPARE(QFileInfo(temporary).fileName(), QStringLiteral("~tmp-lettera.pdf"));
        QFile opened(temporary);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(opened.readAll(), content);
        struct stat folder;
        QCOMPARE(::stat(QFile::encodeName(QFileInfo(temporary).path()).constData(), &folder), 0);
        QCOMPARE(folder.st_mode & 0777, 0700u);

        // Saving: the input's folder and name without its last suffix proposed, the content
        // written straight there.
        const QString saved = dir.filePath(QStringLiteral("lettera.pdf"));
        QString proposed;
        QTimer::singleShot(0, final->saveButton, &QPushButton::click);
        QVERIFY(whenReady([&]() {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return false;
            proposed = dialog->directory().absolutePath();
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return true;
        }));
        QCOMPARE(answerBox(QStringLiteral("OK")),
                 QStringLiteral("Contenuto salvato correttamente"));
        QCOMPARE(proposed, dir.path());
        QFile savedFile(saved);
        QVERIFY2(savedFile.open(QIODevice::ReadOnly), qPrintable(saved));
        QCOMPARE(savedFile.readAll(), content);

        // Saved where no file may be made (sysfs refuses even root): the folder and the
        // cause, not a reading error.
        QTimer::singleShot(0, final->saveButton, &QPushButton::click);
        QVERIFY(whenReady([&]() {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return false;
            dialog->selectFile(QStringLiteral("/sys/lettera.pdf"));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return true;
        }));
        QCOMPARE(answerBox(QStringLiteral("OK")),
                 QStringLiteral("Impossibile scrivere nella cartella /sys: non si hanno i "
                                "permessi di scrittura"));

        // Finish: the temporary content and its folder go.
        wizard->button(QWizard::FinishButton)->click();
        QVERIFY(!QFile::exists(temporary));
        QVERIFY(!QFileInfo::exists(QFileInfo(temporary).path()));
    }

    // The PKCS#12 road: the no-card question, a wrong password, Back, the right one.
    void pkcs12()
    {
        const QString key = dir.filePath(QStringLiteral("own.key"));
        const QString cert = dir.filePath(QStringLiteral("own.pem"));
        const QString p12 = dir.filePath(QStringLiteral("own.p12"));
        QVERIFY(run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj",
                                "/CN=Destinatario", "-days", "30", "-keyout", key, "-out", cert}));
        QVERIFY(run("openssl", {"pkcs12", "-export", "-inkey", key, "-in", cert, "-passout",
                                "pass:segreto", "-out", p12}));
        Scenario scenario;
        scenario.result(QStringLiteral("load_application"),
                        {0, QJsonObject{{"profile_path", "$RESOURCEDIR/profile"},
                                        {"decrypt_enable_p12", "1"}}});
        steer(scenario);
        startWizard(envelope(QStringLiteral("nota.txt.p7e"), cert, "PEM"));
        const QString question = answerBox(QStringLiteral("Usa PKCS#12..."));
        QVERIFY2(question.endsWith(QStringLiteral("selezionare 'Usa PKCS#12'")),
                 qPrintable(question));
        QVERIFY(QTest::qWaitFor([&]() { return wizard->currentId() == DecryptWizard::P12Page; },
                                30000));
        auto *p12Page = qobject_cast<DecryptP12Page *>(page());
        QVERIFY(!wizard->button(QWizard::NextButton)->isEnabled());

        p12Page->passwordEdit->setText(QStringLiteral("sbagliata"));
        p12Page->pathEdit->setText(dir.filePath(QStringLiteral("manca.p12")));
        QTimer::singleShot(0, this, [this]() { pressNext(); });
        QCOMPARE(answerBox(QStringLiteral("OK")),
                 QStringLiteral("Il path del PKCS#12 inserito non esiste"));
        QCOMPARE(wizard->currentId(), int(DecryptWizard::P12Page));

        p12Page->pathEdit->setText(p12);
        pressNext();
        QVERIFY(waitOutcome());
        QVERIFY2(outcome().contains(
                     QStringLiteral("La password inserita per il PKCS#12 non è corretta.")),
                 qPrintable(outcome()));
        wizard->back();
        QVERIFY(wizard->button(QWizard::CancelButton)->isVisible());
        QCOMPARE(p12Page->pathEdit->text(), p12);
        QCOMPARE(p12Page->passwordEdit->text(), QStringLiteral("sbagliata"));
        p12Page->passwordEdit->setText(QStringLiteral("segreto"));
        pressNext();
        QVERIFY(waitOutcome());
        QVERIFY2(outcome().contains(QStringLiteral("decifrato correttamente")),
                 qPrintable(outcome()));
        QVERIFY(TestSupport::callsOf(calls(), QStringLiteral("decrypt_key")).isEmpty());

        wizard->finalPage->openButton->click();
        QVERIFY(QTest::qWaitFor([&]() { return !catcher.opened.isEmpty(); }, 30000));
        const QString temporary = catcher.opened.first().toLocalFile();
        QFile opened(temporary);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(opened.readAll(), content);
        // Closing the window, like Finish, removes the temporary content.
        wizard->close();
        QVERIFY(!QFile::exists(temporary));
        QVERIFY(!wizard->isVisible());
    }

    // Without PKCS#12 the question offers Retry and Cancel; Retry checks the card with the
    // library of the first check, here the user's own from "default.conf".
    void retry()
    {
        const QString custom = dir.filePath(QStringLiteral("libmio.so"));
        QVERIFY(QFile::link(QStringLiteral("/usr/lib/softhsm/libsofthsm2.so"), custom));
        QFile settings(profile + QStringLiteral("/default.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[sign]\npkcs11=" + custom.toUtf8() + "\n");
        settings.close();
        Scenario scenario;
        scenario.result(QStringLiteral("load_application"),
                        {0, QJsonObject{{"PROFILE_PATH", "$RESOURCEDIR/profile"},
                                        {"Decrypt_Enable_P12", "0"},
                                        {"sign_pkcs11", "libVessolk.so"},
                                        {"sign_pkcs11_custom", "1"}}});
        steer(scenario);
        const QString cert = dir.filePath(QStringLiteral("other.pem"));
        QVERIFY(
            run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=Altro",
                            "-days", "30", "-keyout", dir.filePath("other.key"), "-out", cert}));
        startWizard(envelope(QStringLiteral("altro.p7e"), cert, "DER"));
        QStringList buttons;
        // Each question is a box of its own (perhaps at the address of the last one, gone by
        // then); the answer is armed before it can show.
        QPointer<QMessageBox> answered;
        const auto answer = [&](QMessageBox::StandardButton which) {
            return whenReady([&, which]() {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || box == answered.data())
                    return false;
                answered = box;
                buttons.clear();
                for (QAbstractButton *button : box->buttons())
                    buttons << button->text().remove(QLatin1Char('&'));
                QMetaObject::invokeMethod(box->button(which), "click", Qt::QueuedConnection);
                return true;
            });
        };
        QVERIFY(answer(QMessageBox::Retry));
        QCOMPARE(buttons.size(), 2);
        // The retry brings the question back.
        QVERIFY(answer(QMessageBox::Cancel));
        const auto checks = TestSupport::callsOf(calls(), QStringLiteral("get_recipient"));
        QCOMPARE(checks.at(0).args.at(1), QVariant(custom));
        QCOMPARE(checks.at(1).args.at(1), QVariant(custom));
    }

    // An envelope with one byte of its encrypted key changed: the right PIN, then the
    // damage named (openssl says "bad decrypt"), not the PKCS#11 module.
    void damaged()
    {
        const QString path =
            envelope(QStringLiteral("danneggiato.p7e"), demoCertificate("encryption"), "DER");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray data = file.readAll();
        // The recipient's 2048-bit encrypted key: an OCTET STRING of 256 bytes.
        const qsizetype key = data.indexOf(QByteArray::fromHex("04820100"));
        QVERIFY(key > 0);
        data[key + 4 + 128] = char(data.at(key + 4 + 128) ^ 0x01);
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(data), data.size());
        file.close();
        startWizard(path);
        QVERIFY(QTest::qWaitFor([&]() { return wizard->currentId() == DecryptWizard::PinPage; },
                                60000));
        qobject_cast<DecryptPage *>(page())->pinEdit->setText(QStringLiteral("12345678"));
        pressNext();
        QVERIFY(waitOutcome());
        QVERIFY2(outcome().contains(QStringLiteral("Il file cifrato è danneggiato: non è stato "
                                                   "possibile decifrarne il contenuto.")),
                 qPrintable(outcome()));
    }

    // The first 200 bytes of an envelope, PKCS#12 on: an envelope cut short, said at once,
    // rather than "not encrypted" or the question for a PKCS#12 file.
    void truncated()
    {
        Scenario scenario;
        scenario.result(QStringLiteral("load_application"),
                        {0, QJsonObject{{"decrypt_enable_p12", "1"}}});
        steer(scenario);
        const QString path =
            envelope(QStringLiteral("troncato.p7e"), demoCertificate("encryption"), "DER");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(200));
        file.close();
        startWizard(path);
        QVERIFY(waitOutcome());
        QVERIFY2(
            outcome().contains(QStringLiteral("Il file cifrato è incompleto: è stato troncato.")),
            qPrintable(outcome()));
        QVERIFY(TestSupport::callsOf(calls(), QStringLiteral("decrypt_key")).isEmpty());
    }

    // A file that is no envelope, PKCS#12 off: the outcome at once, no decryption asked.
    void notEncrypted()
    {
        Scenario scenario;
        scenario.result(QStringLiteral("load_application"),
                        {0, QJsonObject{{"decrypt_enable_p12", "0"}}});
        steer(scenario);
        const QString plain = dir.filePath(QStringLiteral("chiaro.txt"));
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("testo in chiaro");
        file.close();
        startWizard(plain);
        QVERIFY(waitOutcome());
        QVERIFY2(outcome().contains(QStringLiteral("Il file non è cifrato.")),
                 qPrintable(outcome()));
        QVERIFY(TestSupport::callsOf(calls(), QStringLiteral("decrypt_key")).isEmpty());
        QVERIFY(!wizard->button(QWizard::CancelButton)->isVisible());
    }
};

int main(int argc, char **argv)
{
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    TestDecrypt test;
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        qWarning("usage: tst_decrypt FLOW");
        return 2;
    }
    return QTest::qExec(&test, arguments);
}

#include "tst_decrypt.moc"
