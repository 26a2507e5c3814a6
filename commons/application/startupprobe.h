#pragma once

// Start-up measurement for the benchmarks. With SUITE_STARTUP_PROBE set in the
// environment, the program reports on standard error when its first window has been
// painted (as a CLOCK_MONOTONIC time in nanoseconds) and its resident memory right after,
// then its resident memory once the start-up has settled ("settled-rss-kb"), or, for a
// program that ends before that, as its event loop ends ("exit-rss-kb"), and quits once
// settled when the variable's value is "quit"; with "exit-at-paint" it ends as soon as
// that first window is painted (instructions to the first frame, counted by
// scripts/profile-startup); with "stop-at-paint" it stops itself (SIGSTOP) once that
// frame is on the X server, for a picture of it (scripts/first-frames). Without the variable it
// does nothing. It also installs the screenshot probe (screenshotprobe.h). With the variable, each
// window Qt activates carries the X property _SUITE_ACTIVE = 1 until Qt deactivates it (0): keys
// sent from outside reach the window from then on, which the X server's own focus does not tell.

class QCoreApplication;
class QWidget;

void installStartupProbe(QCoreApplication &app);

// With the probe on, reports on standard error when `widget` next paints, as
// "startup-probe: <name>-ns" and the time (a program's own milestone, such as the first
// page of a document drawn). Without the probe it does nothing.
void reportNextPaint(QWidget *widget, const char *name);

// Sets the window's _SUITE_ACTIVE property; does nothing off X11.
void markActivation(QWidget &window, bool active);

// Waits until the X server has handled every request sent so far; does nothing off X11.
void syncWithDisplay();
