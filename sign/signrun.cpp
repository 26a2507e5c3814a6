/*
 * Keeps the run's state in three flags: running stays set between files until finished(), and
 * holdNext() copies questionOpen into held, which tells questionClosed() whether an advance is
 * still owed.
 */
#include "signrun.h"

#include "partialoutput.h"
#include "shutdown.h"

#include <QCoreApplication>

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
    // Cleared before advance(), so that closing the question again cannot start another file.
    held = false;
    advance();
}
