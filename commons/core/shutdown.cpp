#include "shutdown.h"

#include "partialoutput.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <mutex>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Termination signals reach the GUI thread through one pipe and the watchdog through
// another; beginQuit() wakes the watchdog too. A watchdog of its own thread ends the
// process even while the GUI thread is held (the PIN manager calls the engine there).
int guiPipe[2] = {-1, -1};
int watchdogPipe[2] = {-1, -1};
std::atomic<bool> quitAsked{false};
std::atomic<bool> inMainLoop{false};
std::atomic<long long> quitStartNs{0};
// When the engine was first answered "stop" after the quit began; the bound runs from it.
std::atomic<long long> stopAnsweredNs{0};
std::atomic<int> quitCode{0};
std::atomic<bool> unfinished{false};
// Set by the last exit handler of ours: what runs after it (the libraries' own handlers,
// a sanitizer's leak check) waits on no engine call and is not bounded.
std::atomic<bool> exiting{false};
// The output of the engine call under way, in the file system's encoding.
std::mutex callOutputLock;
char callOutput[4096] = "";
// Written once at start-up, read on the way out: nothing is allocated there.
char programName[128] = "program";

// The watchdog ends the process a little after the engine threads' own bound, so that
// an engine thread stuck in a call is named when it is the cause.
constexpr int watchdogGraceMs = 250;

long long monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Safe in a signal handler: a clock read, a lock-free exchange and a pipe write.
void markQuitStart()
{
    long long none = 0;
    quitStartNs.compare_exchange_strong(none, monotonicNs());
    const char byte = 1;
    if (watchdogPipe[1] >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(watchdogPipe[1], &byte, 1);
    }
}

void onSignal(int)
{
    markQuitStart();
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(guiPipe[1], &byte, 1);
}

long long boundStartNs()
{
    const long long stop = stopAnsweredNs;
    return stop != 0 ? stop : quitStartNs.load();
}

[[noreturn]] void endNow(const char *what)
{
    bool abandonedOutput = false;
    {
        // What the abandoned call was writing goes with the process; the lock is only
        // tried, as the thread that holds it may be the one that is stuck.
        std::unique_lock<std::mutex> hold(callOutputLock, std::try_to_lock);
        if (hold.owns_lock()) {
            abandonedOutput = callOutput[0] != '\0';
            PartialOutput::removeUnlocked(callOutput);
        }
    }
    char line[512];
    const int size = std::snprintf(line, sizeof line,
                                   "%s: still running %d ms after quitting began; ending "
                                   "without waiting for %s\n",
                                   programName, Shutdown::quitLimitMs, what);
    if (size > 0) {
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, line, std::min<size_t>(size_t(size), sizeof line - 1));
    }
    std::fflush(nullptr);
    // A call abandoned while it wrote the user's file, or a run cut short, is no success.
    const int code = quitCode.load();
    _exit(code != 0 || (!abandonedOutput && !unfinished) ? code : 1);
}

void watchdog()
{
    char byte;
    while (::read(watchdogPipe[0], &byte, 1) < 0 && errno == EINTR) { }
    const auto deadline = []() {
        return boundStartNs() + (Shutdown::quitLimitMs + watchdogGraceMs) * 1000000LL;
    };
    for (long long left = deadline() - monotonicNs(); left > 0; left = deadline() - monotonicNs())
        std::this_thread::sleep_for(std::chrono::nanoseconds(left));
    if (!exiting)
        endNow("what still runs");
}

// A quit asked outside the main event loop, or one that a window refused, ends every
// loop of the GUI thread; later loops return at once until the main one starts.
void quitEveryLoop()
{
    quitAsked = true;
    Shutdown::beginQuit();
    if (!inMainLoop) {
        QCoreApplication::exit(0);
        return;
    }
    // First the ordinary quit, which closes the windows as closing them does; whatever
    // is still running the loop after that is ended.
    QCoreApplication::quit();
    QMetaObject::invokeMethod(
        qApp,
        []() {
            if (inMainLoop)
                QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}

void installSignals(QCoreApplication &app)
{
    if (guiPipe[0] >= 0 || ::pipe2(guiPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    if (::pipe2(watchdogPipe, O_CLOEXEC) != 0)
        return;
    std::thread(watchdog).detach();
    auto *notifier = new QSocketNotifier(guiPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, []() {
        char bytes[16];
        while (::read(guiPipe[0], bytes, sizeof bytes) > 0) { }
        quitEveryLoop();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace

void Shutdown::install(QCoreApplication &app)
{
    const QByteArray file =
        QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit();
    std::snprintf(programName, sizeof programName, "%s", file.constData());
    installSignals(app);
    // Handlers run in the reverse order of their registration: this one after every
    // object made from here on is gone.
    std::atexit([]() { exiting = true; });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, []() {
        quitAsked = true;
        beginQuit();
    });
}

int Shutdown::exec()
{
    // The quit runs once the loop does, so the loop ends the ordinary way.
    if (quitAsked)
        QMetaObject::invokeMethod(qApp, &quitEveryLoop, Qt::QueuedConnection);
    inMainLoop = true;
    const int code = QCoreApplication::exec();
    inMainLoop = false;
    quitCode = code != 0 || !unfinished ? code : 1;
    return quitCode;
}

void Shutdown::requestQuit()
{
    quitEveryLoop();
}

bool Shutdown::quitRequested()
{
    return quitAsked;
}

void Shutdown::beginQuit()
{
    if (quitStartNs == 0)
        markQuitStart();
}

int Shutdown::remainingQuitMs()
{
    if (quitStartNs == 0)
        return -1;
    const long long start = boundStartNs();
    const long long left = start / 1000000LL + quitLimitMs - monotonicNs() / 1000000LL;
    return int(std::max(0LL, left));
}

void Shutdown::endWithout(const char *what)
{
    endNow(what);
}

void Shutdown::setCallOutput(const QString &output)
{
    const QByteArray path = QFile::encodeName(output);
    std::lock_guard<std::mutex> hold(callOutputLock);
    if (size_t(path.size()) < sizeof callOutput)
        std::memcpy(callOutput, path.constData(), size_t(path.size()) + 1);
    else
        callOutput[0] = '\0';
}

void Shutdown::noteStopAnswered()
{
    if (quitStartNs == 0)
        return;
    long long none = 0;
    stopAnsweredNs.compare_exchange_strong(none, monotonicNs());
}

void Shutdown::markUnfinished()
{
    unfinished = true;
    if (quitCode == 0)
        quitCode = 1;
}
