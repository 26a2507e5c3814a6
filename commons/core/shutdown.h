#pragma once

// How every program ends. SIGTERM, SIGINT and SIGHUP are an ordinary quit. A quit that
// comes before the event loop, or while a dialog runs its own loop, ends that loop and
// every later one at once, so no box or dialog holds the process. From the moment
// quitting begins the process has quitLimitMs to end; past that it ends without waiting
// for what still runs (an engine call that does not return) and says so on standard
// error. Bootstrap installs it in every program.

class QCoreApplication;

namespace Shutdown {

// How long quitting may take, from the quit's start to the end of the process.
constexpr int quitLimitMs = 2500;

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
// Ends the process now with the exit code of the quit, after one line on standard error
// naming what was left running.
[[noreturn]] void endWithout(const char *what);

} // namespace Shutdown
