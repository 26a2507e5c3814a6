#pragma once

// The moment a program's first frame reaches the X server: the first damage reported on
// any top-level window created after the watch was armed. The X server of the benchmark
// is its own (Xvfb), so every window on it is the program's.

#include <QString>

class XFirstFrame {
public:
    XFirstFrame() = default;
    ~XFirstFrame() { close(); }
    XFirstFrame(const XFirstFrame &) = delete;
    XFirstFrame &operator=(const XFirstFrame &) = delete;

    // Connects to `display`; false when it cannot or the server has no DAMAGE extension.
    bool open(const QString &display);
    // Disconnects, before the server goes.
    void close();
    // Forgets the windows of the previous run; call before starting the program.
    void arm();
    // The CLOCK_MONOTONIC time in ns of the first frame, or -1 after `timeoutMs`.
    long long wait(int timeoutMs);

private:
    struct Connection;
    Connection *x = nullptr;
};

// An X server for one benchmark (Xvfb on a display it chooses); empty when it cannot start.
class QProcess;
QString startBenchmarkXServer(QProcess &server);
