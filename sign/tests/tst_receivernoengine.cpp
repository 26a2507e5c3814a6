/*
 * Runs the signing wizard and its bridge thread with a PYTHONPATH that holds no engine module,
 * then emits wizard requests one after another and checks that an answer signal comes back for
 * them. The handler of ready hooks record onto the bridge's answer signals, so answers land in the
 * shared events list; answered waits on that list and empties it. The test functions share one
 * wizard and one thread, so they depend on running in the declared order, and the thread is
 * stopped before either object is deleted.
 */
#include "bridgeonly.h"
#include "qsignthread.h"
#include "qsignwizard.h"
#include "receiver.h"

#include <QTemporaryDir>
#include <QTest>

// The bridge when the engine module cannot be imported: nothing is called, every request
// still gets its answer, with status 2 where there is one.
class TestReceiverNoEngine : public QObject {
    Q_OBJECT

    QTemporaryDir emptyPath;
    QSignWizard *wizard = nullptr;
    QSignThread *thread = nullptr;
    QList<QPair<QByteArray, QVariantList>> events;

    // Passing this as the connection's context runs the lambda in the test's own thread, whichever
    // thread emits, so events needs no lock.
    template<typename Signal> void record(ReceiverObject *bridge, Signal signal, const char *name)
    {
        connect(bridge, signal, this, [this, name](auto... arguments) {
            // The pack expansion turns each signal argument into one QVariant, so an index into
            // the list is the position of the signal's parameter. Pointers are stored as pointers,
            // so what they point to must still exist when a test reads it.
            events.append({QByteArray(name), QVariantList{QVariant::fromValue(arguments)...}});
        });
    }

    // Waits for the answer of that name and takes it, with everything before it.
    bool answered(const char *name, QVariantList *arguments = nullptr)
    {
        // The wait keeps the event loop running, which is what delivers answers queued from
        // another thread.
        const bool found = QTest::qWaitFor(
            [&]() {
                for (const auto &event : std::as_const(events)) {
                    if (event.first == name) {
                        if (arguments)
                            *arguments = event.second;
                        return true;
                    }
                }
                return false;
            },
            20000);
        // Cleared after a timeout too, so the next request starts with an empty list and cannot be
        // satisfied by an older answer.
        events.clear();
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A module path without the engine.
        qputenv("PYTHONPATH", emptyPath.path().toLocal8Bit());
        wizard = new QSignWizard();
        thread = new QSignThread(wizard);
        bool ready = false;
        // Recording begins inside this handler, because everyRequestIsAnswered expects the answer
        // to the start-up request in the list without sending one.
        connect(thread, &QSignThread::ready, this, [&]() {
            ReceiverObject *bridge = thread->receiver;
            keepWizardQuiet(thread, wizard);
            record(bridge, &ReceiverObject::applicationLoaded, "applicationLoaded");
            record(bridge, &ReceiverObject::endSign, "endSign");
            record(bridge, &ReceiverObject::contentReady, "contentReady");
            record(bridge, &ReceiverObject::sendCheckedCertificate, "sendCheckedCertificate");
            record(bridge, &ReceiverObject::endGetCertificateError, "endGetCertificateError");
            record(bridge, &ReceiverObject::sendCardInfo, "sendCardInfo");
            record(bridge, &ReceiverObject::pdfStampRead, "pdfStampRead");
            record(bridge, &ReceiverObject::secureSaved, "secureSaved");
            ready = true;
        });
        // Started only after the handler is connected; a ready emitted earlier would go unseen and
        // the wait below would run out.
        thread->start();
        QVERIFY(QTest::qWaitFor([&]() { return ready; }, 30000));
        // A null module shows that the import did fail, so the status 2 expected later comes from
        // the case under test.
        QVERIFY(thread->receiver->module.isNull());
    }

    void everyRequestIsAnswered()
    {
        // The wizard's own request at start-up, answered with status 2 and no keys.
        QVariantList loaded;
        QVERIFY(answered("applicationLoaded", &loaded));
        QCOMPARE(loaded.value(1).toInt(), 2);
        using Configuration = QHash<QString, QString>;
        QVERIFY(loaded.value(0).value<Configuration *>()->isEmpty());
        QCOMPARE(wizard->lastResult, 2);

        for (int format : {0, 1, 2}) {
            QSignTypes::SignRequest request;
            request.format = QSignTypes::SignType(format);
            Q_EMIT wizard->setSignPar(QString(), nullptr, request,
                                      emptyPath.filePath(QStringLiteral("x.p7m")));
            Q_EMIT wizard->requestSign();
            QVariantList end;
            QVERIFY(answered("endSign", &end));
            QCOMPARE(end.value(0).toInt(), 2);
        }

        Q_EMIT wizard->requestContent(QStringLiteral("c.txt"));
        QVariantList content;
        QVERIFY(answered("contentReady", &content));
        QCOMPARE(content, QVariantList{QString()});

        // The request carries the address of this local object and the bridge writes the result
        // into it, so the wait for the answer has to end before the function returns.
        QCertificate certificate;
        Q_EMIT wizard->checkCertificateValidity(&certificate, 0, 0, 0, 0);
        QVERIFY(answered("sendCheckedCertificate"));
        QCOMPARE(certificate.data.blockingCodes, QList<int>{-1});

        Q_EMIT wizard->requestCertificates(QString(), QString(), QString(), 0, false, {});
        QVariantList error;
        QVERIFY(answered("endGetCertificateError", &error));
        QCOMPARE(error.value(0).toInt(), 2);
        Q_EMIT wizard->requestCardInfo(QString());
        QVariantList card;
        QVERIFY(answered("sendCardInfo", &card));
        QCOMPARE(card.value(0).toInt(), 2);
        Q_EMIT wizard->getPdfStampFromSmartcard(nullptr);
        QVERIFY(answered("pdfStampRead"));
        Q_EMIT wizard->saveSecure({QStringLiteral("a")}, QStringLiteral("tool"));
        QVERIFY(answered("secureSaved"));
    }

    void cleanupTestCase()
    {
        // The interpreter has to be gone once stop returns, which the next line checks before the
        // objects are deleted.
        thread->stop();
        QVERIFY(!PyEmbed::isInitialized());
        delete thread;
        delete wizard;
    }
};

QTEST_MAIN(TestReceiverNoEngine)
#include "tst_receivernoengine.moc"
