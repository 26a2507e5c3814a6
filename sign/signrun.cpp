#include "signrun.h"

#include "files.h"
#include "partialoutput.h"
#include "shutdown.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

SignRun::SignRun(QObject *parent, std::function<void()> advance)
    : QObject(parent), advance(std::move(advance))
{
    // A quit that cuts the run short ends the process with a code that says so.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this]() {
        if (running)
            Shutdown::markUnfinished();
    });
}

void SignRun::fileStarting(const QString &output)
{
    running = true;
    PartialOutput::removeUnlocked(output);
    Shutdown::setCallOutput(output);
}

void SignRun::fileEnded()
{
    Shutdown::setCallOutput(QString());
}

void SignRun::finished()
{
    running = false;
    held = false;
}

bool SignRun::holdNext()
{
    held = questionOpen;
    return held;
}

void SignRun::questionOpened()
{
    questionOpen = true;
}

void SignRun::questionClosed()
{
    questionOpen = false;
    if (!held)
        return;
    held = false;
    advance();
}

void SignRun::tidyFiles(const QList<FileOutcome> &outcomes, const AfterRun &after)
{
    if (after.error)
        deletePartialOutput(outcomes);
    if (!after.addRun || after.output.isEmpty() || after.aside.isEmpty())
        return;
    const QString output = QDir::toNativeSeparators(after.output);
    const QString copy = QDir::toNativeSeparators(after.aside);
    if (after.error) {
        QFile::remove(output);
        QFile::rename(copy, output);
    } else {
        QFile::remove(copy);
    }
}

void SignRun::finishFiles(const QList<FileOutcome> &outcomes, const AfterRun &after,
                          const std::function<bool(const QString &)> &retry)
{
    if (after.haveKey)
        reportToHistoryTool(after.historyTool, after.keyLabel, after.tokenLabel, outcomes);
    if (!after.eraseInput || after.addRun)
        return;
    for (const FileOutcome &outcome : outcomes) {
        if (outcome.state != FileOutcome::Signed)
            continue;
        while (!removeFileSafely(outcome.input) && retry(outcome.input)) { }
    }
}
