#pragma once

// Drives a program of the suite from outside on an X server (the tests run under
// scripts/xvfb-exec): windows found by process and title through xdotool, keys and
// clicks sent to them, processes found by their program file. Every wait is for a state
// and gives up only at its time limit.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;

namespace TestSupport::X {

// The environment of a program on this X server: the xcb platform, a runtime folder of
// its own, no session bus, and the start-up probe that reports its first paint.
QProcessEnvironment environment(QProcessEnvironment base, const QString &runtimeDir);
// True once a program started with that environment has painted its first window: it
// takes input from then on. Reads the program's standard error.
bool waitForFirstPaint(QProcess &program, int timeoutMs = 60000);

// xdotool with these arguments: its output, trimmed.
QByteArray xdotool(const QStringList &arguments);

// The ids of the windows that `xdotool search` finds with these arguments, hidden ones
// too (Qt's own, named after the program, among them).
QStringList windows(const QStringList &search);
// The shown windows of that process (any process when pid is 0) with exactly that title.
QStringList windowsOf(qint64 pid, const QString &title);

// The first window of that process (any process when pid is 0) with exactly that title,
// once it shows within `timeoutMs`; else empty.
QString waitForWindow(qint64 pid, const QString &title, int timeoutMs = 60000);
// True once that process (any process when pid is 0) shows no window with that title.
bool waitForNoWindow(qint64 pid, const QString &title, int timeoutMs = 60000);

// Keys (xdotool key names) to the window once Qt has made it active (the start-up
// probe's _SUITE_ACTIVE mark: the program needs this environment); false, with nothing
// sent, when it never has (as for a window behind a modal box).
bool keys(const QString &window, const QStringList &sequence);
// Text typed into the window, once active as for keys.
bool type(const QString &window, const QString &text);
// A left click at a point of the window.
void click(const QString &window, int x, int y);

// The process running that program file, or 0.
qint64 processOf(const QString &program);

} // namespace TestSupport::X
