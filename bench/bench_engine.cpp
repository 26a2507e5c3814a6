// The engine road's own costs: interpreter start with a small import, one direct call,
// and one PythonWorker round trip (request, engine call of an empty function, result
// signal delivered in the GUI thread). Prints figures; asserts nothing.

#include "pyembed.h"
#include "pythonworker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The result signal lives in a subclass because the worker is told by signature text which signal
// to emit. Q_OBJECT in a .cpp file also needs the .moc include at the end.
class BenchWorker : public PythonWorker {
    Q_OBJECT

public:
    BenchWorker() : PythonWorker(QStringLiteral("bench_small")) { }

Q_SIGNALS:
    void done(QList<QVariant> result);
};

// Takes a copy, so sorting leaves the caller's run order alone and ms.front() is still the first
// run. The list must not be empty; 15 values give index 7, the true middle.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void interpreterStart()
{
    std::vector<double> ms;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer clock;
        clock.start();
        PyEmbed::initialize(QStringLiteral("bench_engine"));
        PyEmbed::Object module = PyEmbed::importModule(QStringLiteral("bench_small"));
        ms.push_back(clock.nsecsElapsed() / 1e6);
        if (module.isNull())
            std::printf("the module did not import: is BENCH_ENGINE on the path?\n");
        // Drops the module reference while the interpreter still exists, since a Python object
        // must not be released after finalize.
        module = PyEmbed::Object();
        PyEmbed::finalize();
    }
    std::printf("interpreter start + import: first %.1f ms, median %.1f ms (target < 50 ms)\n",
                ms.front(), median(ms));
}

void directCalls()
{
    PyEmbed::initialize(QStringLiteral("bench_engine"));
    PyEmbed::Object module = PyEmbed::importModule(QStringLiteral("bench_small"));
    const int n = 100000;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < n; ++i)
        PyEmbed::call(module, QStringLiteral("empty"), {});
    // Nanoseconds to microseconds, then per call: 50 ms over 100000 calls would print 0.50.
    const double direct = clock.nsecsElapsed() / 1e3 / n;
    clock.restart();
    const QVariantList args{QStringLiteral("/home/user/documento firmato.pdf"), 42,
                            QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}}};
    for (int i = 0; i < n; ++i)
        PyEmbed::call(module, QStringLiteral("pass_through"), args);
    const double withArgs = clock.nsecsElapsed() / 1e3 / n;
    std::printf("direct call: %.2f us empty, %.2f us with three arguments back and forth\n", direct,
                withArgs);
    module = PyEmbed::Object();
    PyEmbed::finalize();
}

void workerRoundTrips(QCoreApplication &app)
{
    BenchWorker worker;
    const int n = 20000;
    int received = 0;
    QElapsedTimer clock;
    // Each result sends the next request, so one call is in flight at a time. Result 1 starts the
    // clock, results 1 to 20000 each send another call, and result 20001 quits: exactly n timed
    // round trips.
    QObject::connect(&worker, &BenchWorker::done, &app, [&]() {
        if (++received == 1)
            clock.start(); // the first call carries the interpreter start
        if (received <= n)
            worker.call(QStringLiteral("empty"), {}, QStringLiteral("done(QList<QVariant>)"));
        else
            app.quit();
    });
    worker.call(QStringLiteral("empty"), {}, QStringLiteral("done(QList<QVariant>)"));
    app.exec();
    std::printf("PythonWorker round trip: %.1f us per call (target < 100 us beyond the function)\n",
                clock.nsecsElapsed() / 1e3 / n);
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the first initialize, because Python reads PYTHONPATH as it starts. The
    // benchmark's folder goes first and so wins over modules of the same name.
    qputenv("PYTHONPATH", QByteArray(BENCH_ENGINE) + ':' + qgetenv("PYTHONPATH"));
    QCoreApplication app(argc, argv);
    interpreterStart();
    directCalls();
    workerRoundTrips(app);
    return 0;
}

#include "bench_engine.moc"
