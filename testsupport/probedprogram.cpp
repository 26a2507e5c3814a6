/*
 * Starts a program of an installation as a child process and talks with its probe over pipes, one
 * command line out and one JSON line back. The waits for a page or a modal box go through
 * waitFor(), which polls the state until a predicate holds, time runs out or the process stops
 * running.
 */
#include "probedprogram.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QTest>

namespace TestSupport {

ProbedProgram::ProbedProgram(Installation &installation, const QString &name,
                             const QString &probeVariable, const QStringList &arguments,
                             const QProcessEnvironment &extra)
{
    QProcessEnvironment environment = installation.environment();
    environment.insert(probeVariable, QStringLiteral("1"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    // Inserted last, so the caller's values win over those set above.
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(installation.root());
    process.start(installation.program(name), arguments);
    process.waitForStarted();
}

ProbedProgram::~ProbedProgram()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
}

QJsonObject ProbedProgram::ask(const QString &command)
{
    process.write(command.toUtf8() + '\n');
    const QDeadlineTimer deadline(60000);
    // Short waits let the loop notice a program that dies, instead of sitting out the full minute;
    // with nothing to read the answer is an empty object.
    while (!process.canReadLine() && !deadline.hasExpired() && process.state() == QProcess::Running)
        process.waitForReadyRead(100);
    return QJsonDocument::fromJson(process.readLine()).object();
}

QJsonObject ProbedProgram::waitFor(const std::function<bool(const QJsonObject &)> &done,
                                   int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QJsonObject state;
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        state = ask(QStringLiteral("state"));
        if (done(state))
            return state;
        QTest::qWait(50);
    }
    return state;
}

QJsonObject ProbedProgram::waitForPage(int page)
{
    return waitFor([page](const QJsonObject &s) {
        // A missing page reads as -2, so an empty answer passes neither for page 0 nor for -1,
        // QWizard's value for no page.
        return s.value(QStringLiteral("page")).toInt(-2) == page
               && !s.contains(QStringLiteral("modal"));
    });
}

QJsonObject ProbedProgram::waitForModal()
{
    return waitFor([](const QJsonObject &s) { return s.contains(QStringLiteral("modal")); });
}

bool ProbedProgram::ended(int timeoutMs)
{
    return process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
}

} // namespace TestSupport
