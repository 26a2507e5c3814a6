#pragma once

// How every program ends. SIGTERM, SIGINT and SIGHUP are an ordinary quit. A quit that
// comes before the event loop, or while a dialog runs its own loop, ends that loop and
// every later one at once, so no box or dialog holds the process. From the moment
// quitting begins the process has quitLimitMs to end; past that it ends without waiting
// for what still runs (an engine call that does not return), says so on standard error,
// removes the partial output of the engine call under way and, when that call was writing
// a file or a run was cut short, exits with a code that is not 0. An engine call that calls back
// within the bound is answered "stop" and gets one bound more, from that callback, to end.
// Bootstrap installs it in every program.

class QCoreApplication;
class QString;

namespace Shutdown {

// How long quitting may take, from the quit's start to the end of the process.
constexpr int quitLimitMs = 2000;

// The termination signals, the watchdog, and the quit's start at the end of the loop.
void install(QCoreApplication &app);
// The event loop. A quit asked before it makes it end at once, with aboutToQuit.
int exec();

// True once a quit has been asked (a signal, or the event loop ending): code that loops
// over dialogs before the event loop stops there.
bool quitRequested();
// On the GUI thread: the quit a termination signal asks, for a quit of the program's own
// (the start-up probe's) that must also end a dialog's loop before the event loop.
void requestQuit();
// Starts the bound of the shutdown; a program's own way out may call it too. Idempotent.
void beginQuit();
// Milliseconds left of the bound; -1 while no quit has begun.
int remainingQuitMs();
// Ends the process now after one line on standard error naming what was left running;
// the partial output of the call goes, and a call that was writing a file or a run cut
// short makes the code 1 when the quit's own is 0.
[[noreturn]] void endWithout(const char *what);

// The output the engine call under way writes (empty: none); its hidden partial goes
// when the process ends without waiting for the call.
void setCallOutput(const QString &output);
// The engine was answered "stop" during the quit: the call gets one more bound, counted
// from now, to end. Any thread; only the first one counts.
void noteStopAnswered();
// A run was cut short by the quit: the process ends with 1 instead of 0.
void markUnfinished();

} // namespace Shutdown
