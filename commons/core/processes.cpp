/*
 * Thin wrappers over Qt and the C library for the environment, child processes, sleeping and log
 * silencing. Environment changes act on the whole process and are inherited by children started
 * later.
 */
#include "processes.h"

#include "folders.h"

#include <QDebug>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>
#include <ctime>

void setEnvVariable(const QString &name, const QString &value)
{
    qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
}

void unsetEnvVariable(const QString &name)
{
    qunsetenv(name.toLocal8Bit().constData());
}

void callHistoryProcess(const QString &program, const QString &first, const QString &second,
                        const QString &third)
{
    // The tools are not ours: they must not pick up the embedded interpreter.
    unsetEnvVariable(QStringLiteral("PYTHONHOME"));
    unsetEnvVariable(QStringLiteral("PYTHONPATH"));

    // The first argument is passed even when empty. An empty second one is dropped, so the third
    // then moves up into its place.
    QStringList arguments{first};
    if (!second.isEmpty())
        arguments.append(second);
    if (!third.isEmpty())
        arguments.append(third);
    // The quotes are for the log line only; the tool gets the plain list, with no shell to split
    // it.
    QStringList quoted;
    for (const QString &argument : std::as_const(arguments))
        quoted.append(QLatin1Char('"') + argument + QLatin1Char('"'));
    qDebug().noquote() << "Start Process:" << QLatin1Char('"') + program + QLatin1Char('"') << ":"
                       << QLatin1Char('(') + quoted.join(QLatin1String(", ")) + QLatin1Char(')');
    QProcess::startDetached(program, arguments);
}

void startHelp(QObject *parent, const QString &topic)
{
    auto *process = new QProcess(parent);
    const QString script = resourcesDirPath(false).absoluteFilePath(QStringLiteral("helpo.bat"));
    process->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    qDebug() << "Help:" << script;
    process->start(script, {topic}, QIODevice::ReadWrite);
}

void sleepEverywhere(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    timespec delay;
    delay.tv_sec = milliseconds / 1000;
    // 1500 ms becomes 1 s and 500000000 ns; the remainder keeps tv_nsec below the one second
    // nanosleep() allows.
    delay.tv_nsec = long(milliseconds % 1000) * 1000000L;
    // A signal can end the sleep early, and the time left is not slept.
    nanosleep(&delay, nullptr);
}

void qDebugBlackHole(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtFatalMsg)
        abort();
}
