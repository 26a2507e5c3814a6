#pragma once

// Start-up measurement for the benchmarks. With SUITE_STARTUP_PROBE set in the
// environment, the program reports on standard error when its first window has been
// painted (as a CLOCK_MONOTONIC time in nanoseconds), then its resident memory once the
// start-up has settled, and quits there when the variable's value is "quit". Without
// the variable it does nothing.

class QCoreApplication;

void installStartupProbe(QCoreApplication &app);
