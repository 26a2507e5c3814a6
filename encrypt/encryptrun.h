#pragma once

// The run of the encryption wizard, outside its pages: the queue of files, the engine
// call under way, each file's outcome in the wizard's lists, the user's stop and the
// work after each file (destroying an original). The result page only shows what the
// run recorded.

#include <QObject>
#include <QString>

class EncryptWizard;

class EncryptRun : public QObject {
    Q_OBJECT

public:
    explicit EncryptRun(EncryptWizard *wizard);

    // The wait page is about to hand the first file to the engine.
    void start();
    // The engine's answer for the call under way (a file, or the contacts cache).
    void onEncryptEnd(int status);
    // The user's stop: the call under way is asked to stop at its next progress
    // callback and no further file starts.
    void requestStop();

    bool isRunning() const { return running; }
    bool stopRequested() const { return stopAsked; }

private:
    // Before the engine writes `output`: a partial an earlier killed run left there goes.
    void handOver(const QString &output);
    void finish();
    // Destroys the original of file `index`, asking to retry while it fails.
    void destroyOriginal(int index);

    EncryptWizard *wizard;
    bool running = false;
    bool stopAsked = false;
};
