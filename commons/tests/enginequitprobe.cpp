// A program on a PythonWorker, as verify and the others are: a window holding the
// window end of the callback bridge and a worker whose engine may prompt. Once the
// engine has answered its first call it calls the function named on its command line
// (numbers as floats, "true"/"false" as flags) and says "ready"; it quits as every
// program does, on a termination signal too.

#include "bootstrap.h"
#include "enginesession.h"
#include "pythoninterfacelink.h"
#include "pythonworker.h"
#include "qtinterfacelink.h"

#include <QApplication>
#include <QWidget>

#include <atomic>
#include <cstdio>

class ProbeThread : public PythonWorker {
    Q_OBJECT

public:
    ProbeThread() : PythonWorker(QStringLiteral("probe")) { }
    ~ProbeThread() override = default;

    std::atomic<PythonInterfaceLink *> link{nullptr};

Q_SIGNALS:
    void started(QList<QVariant> result);
    void done(QList<QVariant> result);

protected:
    void py_initialize_embedded() override { link = EngineSession::addInterface(); }
};

int main(int argc, char *argv[])
{
    Bootstrap bootstrap(QStringLiteral("enginequitprobe"), Bootstrap::NoOption);
    QApplication app(argc, argv);
    bootstrap.start(app);
    const QStringList arguments = QApplication::arguments();
    QVariantList callArguments;
    for (const QString &argument : arguments.mid(2)) {
        if (argument == QLatin1String("true") || argument == QLatin1String("false"))
            callArguments.append(argument == QLatin1String("true"));
        else
            callArguments.append(argument.toDouble());
    }

    QWidget window;
    auto *qtLink = new QtInterfaceLink(&window);
    window.show();
    ProbeThread worker;
    QObject::connect(&worker, &ProbeThread::started, &app, [&]() {
        PythonInterfaceLink *link = worker.link;
        QObject::connect(link, &PythonInterfaceLink::callRequested, qtLink,
                         &QtInterfaceLink::onCallRequested);
        QObject::connect(qtLink, &QtInterfaceLink::callDone, link,
                         &PythonInterfaceLink::onCallDone);
        worker.call(arguments.value(1), callArguments, QStringLiteral("done(QList<QVariant>)"));
        std::printf("ready\n");
        std::fflush(stdout);
    });
    worker.call(QStringLiteral("echo"), {}, QStringLiteral("started(QList<QVariant>)"));
    return bootstrap.exec();
}

#include "enginequitprobe.moc"
