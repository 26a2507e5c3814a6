/*
 * Drives the encryption of the queued files one after another, on the wizard's own lists and
 * index. start() prepares the first file, whose request the wait page sends; after that each
 * engine answer enters onEncryptEnd(), which records it and either sends the next file or calls
 * finish(). One encryption or cache request is under way at a time, so a single index tells which
 * file an answer belongs to.
 */
#include "encryptrun.h"

#include "encryptwizard.h"
#include "enginestatus.h"
#include "enginestop.h"
#include "files.h"
#include "partialoutput.h"
#include "shutdown.h"

#include <QCoreApplication>
#include <QMessageBox>

EncryptRun::EncryptRun(EncryptWizard *wizard) : QObject(wizard), wizard(wizard)
{
    // A quit that cuts the run short ends the process with a code that says so.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this]() {
        if (running)
            Shutdown::markUnfinished();
    });
}

void EncryptRun::start()
{
    running = true;
    stopAsked = false;
    EngineStop::clear();
    handOver(wizard->outputFiles.value(wizard->currentIndex));
}

void EncryptRun::handOver(const QString &output)
{
    PartialOutput::removeUnlocked(output);
    Shutdown::setCallOutput(output);
}

void EncryptRun::requestStop()
{
    // The stop question runs its own event loop, so the last answer may end the run before Yes is
    // clicked; the request is then dropped.
    if (!running || stopAsked)
        return;
    stopAsked = true;
    EngineStop::request();
}

void EncryptRun::onEncryptEnd(int status)
{
    EncryptWizard *w = wizard;
    if (w->cacheRequestUnderWay) {
        // The answer of the contacts cache, not of a file.
        w->cacheRequestUnderWay = false;
    } else {
        Shutdown::setCallOutput(QString());
        w->results.append(status);
        if (status == EngineStatus::Cancelled)
            PartialOutput::removeUnlocked(w->outputFiles.value(w->currentIndex));
        if (status == EngineStatus::Ok && w->deleteInput && !w->signAndEncrypt
            && w->currentIndex < w->inputFiles.size())
            destroyOriginal(w->currentIndex);
        // Asked once. The index stays put until the cache's answer comes back to this method,
        // which then goes on to the next file.
        if (w->cacheContacts && !stopAsked) {
            w->cacheContacts = false;
            w->cacheRequestUnderWay = true;
            Q_EMIT w->cacheContactsList();
            return;
        }
    }

    // With three files the run goes on after indexes 0 and 1 and ends after 2, since 2 + 1 >= 3.
    if (stopAsked || w->currentIndex + 1 >= w->inputFiles.size()) {
        finish();
        return;
    }
    ++w->currentIndex;
    const QString input = w->inputFiles.at(w->currentIndex);
    Q_EMIT w->setInputFilename(input);
    const QString output = w->buildOutputFileName(input);
    Q_EMIT w->setEncryptionPar(output, QSignTypes::EncryptAlgorithm(w->algorithm), w->pemOutput);
    // Keeps outputFiles in step with currentIndex, where a cancelled answer looks up what to
    // remove.
    w->outputFiles.append(output);
    handOver(output);
    Q_EMIT w->requestEncrypt(w->recipients);
}

void EncryptRun::finish()
{
    running = false;
    EngineStop::clear();
    wizard->next();
}

void EncryptRun::destroyOriginal(int index)
{
    const QString input = wizard->inputFiles.at(index);
    bool gone = removeFileSafely(input);
    while (!gone) {
        const int answer = QMessageBox::warning(
            wizard, EncryptWizard::tr("Attenzione"),
            EncryptWizard::tr("Non è stato possibile eliminare in maniera sicura il file %1. "
                              "Chiudere tutte le applicazioni che potrebbero usarlo e ritentare.")
                .arg(input),
            QMessageBox::Retry | QMessageBox::Cancel);
        // Cancel leaves gone false, and that is what the deleted list then records.
        if (answer != QMessageBox::Retry)
            break;
        gone = removeFileSafely(input);
    }
    wizard->deleted[index] = gone;
}
