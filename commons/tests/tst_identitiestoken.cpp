// The identity choice of signed time-stamp requests on the stand-in's demo token: the
// six-argument listing, the dialog, and the chosen handle and PIN used for a signed request.
#include "corvessaobject.h"
#include "identitiesdialog.h"
#include "loadcertiticatethread.h"
#include "pyembed.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

using TestSupport::findByName;

// The time-stamp program's engine thread, idle between calls so the listing can run.
class TokenEngine : public QObject {
    Q_OBJECT

public Q_SLOTS:
    // Runs on the engine thread through the queued call in initTestCase. The interpreter has to be
    // up before the module import, and a failure of either gives false, which stops the test
    // there.
    bool start()
    {
        if (!PyEmbed::initialize(QStringLiteral("tst_identitiestoken")))
            return false;
        module = PyEmbed::importModule(QStringLiteral("_signModule_"));
        return !module.isNull();
    }
    void stop()
    {
        // Assigning an empty object drops the module reference while the interpreter still exists;
        // after finalize there would be nothing left to release it into.
        module = PyEmbed::Object();
        PyEmbed::finalize();
    }
    QVariantList call(const QString &function, const QVariantList &arguments)
    {
        return PyEmbed::call(module, function, arguments).items();
    }

private:
    PyEmbed::Object module;
};

class TestIdentitiesToken : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QThread engineThread;
    // Created by the main thread, then moved to engineThread; from there on it is reached only
    // through blocking queued calls.
    TokenEngine *engine = nullptr;

    // Hands the call to the engine thread and waits for it, so the lambda may capture locals by
    // reference. Calling it from the engine thread itself would deadlock.
    QVariantList call(const QString &function, const QVariantList &arguments)
    {
        QVariantList result;
        QMetaObject::invokeMethod(
            engine, [&]() { result = engine->call(function, arguments); },
            Qt::BlockingQueuedConnection);
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The engine's configured profile is "$RESOURCEDIR/profile".
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("profile")));
        // Set before the engine thread starts the interpreter, so that the profile path already
        // resolves to the temporary folder.
        qputenv("RESOURCEDIR", dir.path().toLocal8Bit());
        engine = new TokenEngine;
        engine->moveToThread(&engineThread);
        // The engine is deleted by its own thread as that thread finishes, so nothing here deletes
        // it.
        connect(&engineThread, &QThread::finished, engine, &QObject::deleteLater);
        engineThread.start();
        bool started = false;
        QMetaObject::invokeMethod(engine, &TokenEngine::start, Qt::BlockingQueuedConnection,
                                  &started);
        QVERIFY(started);
    }

    void cleanupTestCase()
    {
        // The blocking call needs the engine thread's event loop, so stop must come before quit.
        QMetaObject::invokeMethod(engine, &TokenEngine::stop, Qt::BlockingQueuedConnection);
        engineThread.quit();
        engineThread.wait();
    }

    void chosenIdentitySignsTheRequest()
    {
        QStringList names;
        QPointer<QWidget> last;
        QTimer responder;
        // corvessaProtocol does not return while its dialog is open, so this timer, firing inside
        // the dialog's own event loop, plays the user.
        connect(&responder, &QTimer::timeout, this, [&]() {
            auto *choice = qobject_cast<IdentitiesDialog *>(QApplication::activeModalWidget());
            // Each dialog is answered once, though the timer may fire again before it closes. As a
            // QPointer, last turns null when the dialog is destroyed, so a new dialog at the same
            // address still counts as new.
            if (!choice || choice == last || !choice->isVisible())
                return;
            last = choice;
            auto *list = findByName<QComboBox>(choice, QStringLiteral("qcbIdentities"));
            for (int i = 0; i < list->count(); ++i)
                names.append(list->itemText(i));
            // The third entry, "Rossi Mario" in the list compared below, so the certificate checks
            // show that the choice was passed on, not the first entry.
            list->setCurrentIndex(2);
            findByName<QLineEdit>(choice, QStringLiteral("qlePin"))
                ->setText(QStringLiteral("12345678"));
            findByName<QDialogButtonBox>(choice, QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Ok)
                ->click();
        });
        responder.start(10);

        // The same module that the engine thread has imported.
        g_certInfo.moduleName = QStringLiteral("_signModule_");
        QWidget window;
        QCertificate certificate;
        QString pin;
        int result = 0, code = 0;
        QString message;
        const int returned = CorvessaObject::corvessaProtocol(
            &window, QStringLiteral("https+p7m://tsa.example"), certificate, pin,
            QStringLiteral("/usr/lib/softhsm/libsofthsm2.so"), result, code, message);
        responder.stop();
        QCOMPARE(returned, 0);
        // All three have non-repudiation: the front of the list, in reverse token order.
        QCOMPARE(names, (QStringList{"Villa Anna", "Rossi Mario (precedente)", "Rossi Mario"}));
        QCOMPARE(certificate.name, QStringLiteral("Rossi Mario"));
        QCOMPARE(certificate.secondLabel, QStringLiteral("signer"));
        QCOMPARE(pin, QStringLiteral("12345678"));

        // The handle and PIN handed back are what the signed request needs.
        const QString signedFile = dir.filePath(QStringLiteral("doc.p7m"));
        QFile file(signedFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The space ends the hex escape: a "b" directly after it would be read as a further hex
        // digit. The byte 0x30 is the DER tag of a SEQUENCE, and plain text follows it.
        file.write("\x30 busta firmata");
        file.close();
        const QString stamp = dir.filePath(QStringLiteral("doc.p7m.tsr"));
        const QVariantList answer =
            call(QStringLiteral("create_timestamp_tsr"),
                 {signedFile, stamp, QStringLiteral("https+p7m://tsa.example"), QString(),
                  QString(), QString(), 0, dir.path(), 0, QString(), QString(), QString(),
                  dir.filePath(QStringLiteral("profile")), QVariant::fromValue(certificate.handle),
                  pin});
        QCOMPARE(answer.value(0).toInt(), 0);
        QVERIFY(QFile::exists(stamp));
        // The same request with another PIN and its own output name, so the first stamp cannot be
        // mistaken for its result. The first item of the answer, 0 above, now carries the error.
        const QVariantList wrong = call(
            QStringLiteral("create_timestamp_tsr"),
            {signedFile, stamp + QStringLiteral("2"), QStringLiteral("https+p7m://tsa.example"),
             QString(), QString(), QString(), 0, dir.path(), 0, QString(), QString(), QString(),
             dir.filePath(QStringLiteral("profile")), QVariant::fromValue(certificate.handle),
             QStringLiteral("0000")});
        QCOMPARE(wrong.value(0).toInt(), 26);
        QCOMPARE(wrong.value(1).toInt(), 0xA0);
    }
};

int main(int argc, char **argv)
{
    // Comes before QApplication, which reads its environment while being constructed.
    TestSupport::pinEnvironment();
    QApplication app(argc, argv);
    TestIdentitiesToken test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_identitiestoken.moc"
