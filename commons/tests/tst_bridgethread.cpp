#include "bridgethread.h"
#include "firstframe.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QWidget>

// What the template asks of a bridge, without an engine: made and shut down on the
// thread, deleted by the stop.
class FakeBridge : public QObject {
    Q_OBJECT

public:
    FakeBridge() { made.ref(); }
    ~FakeBridge() override { deleted.ref(); }
    void shutdownEngine() { shutOn = QThread::currentThread(); }

    static inline QAtomicInt made = 0;
    static inline QAtomicInt deleted = 0;
    static inline QThread *shutOn = nullptr;
    QString input;

Q_SIGNALS:
    void answered(int value, bool onWorker);

public Q_SLOTS:
    void ask(int value) { Q_EMIT answered(value * 2, thread() == QThread::currentThread()); }
};

class FakeWindow : public QWidget {
    Q_OBJECT

public:
    int readies = 0;
    QList<int> answers;
    bool answeredOnWorker = false;

Q_SIGNALS:
    void request(int value);

public Q_SLOTS:
    void onThreadReady() { ++readies; }
    void onAnswer(int value, bool onWorker)
    {
        answers << value;
        answeredOnWorker = onWorker;
    }
};

using FakeThread = BridgeThread<FakeWindow, FakeBridge>;

namespace {
int typesRegistered = 0;
}

template<> void FakeThread::registerTypes()
{
    ++typesRegistered;
}

template<> void FakeThread::connectBridge()
{
    connect(window.data(), &FakeWindow::request, receiver, &FakeBridge::ask);
    connect(receiver, &FakeBridge::answered, window.data(), &FakeWindow::onAnswer);
    receiver->input = filename;
}

class TestBridgeThread : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program's connections are made on the thread before ready(); the bridge lives
    // there, and the stop shuts it down there before deleting it.
    void aRoundTripThenTheStop()
    {
        FakeWindow window;
        window.show();
        const int registered = typesRegistered;
        const int deleted = FakeBridge::deleted.loadRelaxed();
        FakeThread thread(&window, QStringLiteral("in.txt"));
        QCOMPARE(typesRegistered, registered + 1);
        thread.launch(FakeThread::Start::AtOnce);
        QTRY_COMPARE(window.readies, 1);
        QVERIFY(thread.receiver);
        QCOMPARE(thread.receiver->thread(), static_cast<QThread *>(&thread));
        QCOMPARE(thread.receiver->input, QStringLiteral("in.txt"));
        Q_EMIT window.request(21);
        QTRY_COMPARE(window.answers, QList<int>{42});
        QVERIFY(window.answeredOnWorker);

        thread.stop();
        QVERIFY(thread.isFinished());
        QVERIFY(!thread.receiver);
        QCOMPARE(FakeBridge::deleted.loadRelaxed(), deleted + 1);
        QCOMPARE(FakeBridge::shutOn, static_cast<QThread *>(&thread));
        QVERIFY(window.isHidden());
    }

    // The interpreter's start waits for the window's first frame.
    void theStartWaitsForTheFirstFrame()
    {
        FakeWindow window;
        FakeThread thread(&window);
        thread.launch();
        QVERIFY(!thread.isRunning());
        QCOMPARE(window.readies, 0);
        window.show();
        QTRY_COMPARE(window.readies, 1);
    }

    // The wait for a frame that never comes counts from the event loop's next turn, not
    // from the call: a start-up slow to get there does not run the work before its frame.
    void theFallbackWaitsForTheEventLoop()
    {
        QWidget window;
        bool ran = false;
        afterFirstFrame(
            window, [&ran]() { ran = true; }, 20);
        QThread::msleep(40); // the rest of a slow start-up
        QCoreApplication::processEvents();
        QVERIFY(!ran);
        QTRY_VERIFY(ran);
    }

    // A window deleted before its thread is not touched by the thread's stop.
    void aWindowGoneFirst()
    {
        auto *window = new FakeWindow;
        auto thread = std::make_unique<FakeThread>(window);
        thread->launch(FakeThread::Start::AtOnce);
        QTRY_COMPARE(window->readies, 1);
        const int deleted = FakeBridge::deleted.loadRelaxed();
        delete window;
        thread.reset();
        QCOMPARE(FakeBridge::deleted.loadRelaxed(), deleted + 1);
    }
};

QTEST_MAIN(TestBridgeThread)
#include "tst_bridgethread.moc"
