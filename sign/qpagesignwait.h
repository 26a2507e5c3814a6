#pragma once

// Page 5: the progress of the signing run. Entering it starts the per-file loop; the
// wizard moves the bar and the labels while the files are signed and leaves the page
// by itself when the run is over.

#include "signwizardpage.h"

class QLabel;
class QProgressBar;

class QPageSignWait : public SignWizardPage {
    Q_OBJECT

public:
    QPageSignWait();

    void initializePage() override;
    bool isComplete() const override;

    void setCurrentfilename(const QString &filename);
    // The run was stopped: it ends once the file being signed is done.
    void showStopping();
    // A file ended while the stop question is open: the next one waits for the answer.
    void showHeld();
    void setCurrentTime(int seconds);

    // The stretch of the bar, in percent, that the current phase of a file fills.
    int rangeMin = 0;
    int rangeMax = 100;

    QProgressBar *progressBar() const { return bar; }
    QLabel *fileLabel() const { return file; }
    QLabel *timeLabel() const { return time; }

    // "hh:mm:ss" of `seconds` after midnight; a day wraps.
    static QString clockText(int seconds);

public Q_SLOTS:
    void setTotalProgress(qint64 total);
    void setProgress(qint64 progress);
    void setIndefinite();
    void reset(int initialValue);

Q_SIGNALS:
    void setInputFilename(QString inputFilename);
    void requestSign();

private:
    qint64 total = 0;
    qint64 progress = 0;
    QLabel *file;
    QProgressBar *bar;
    QLabel *time;
};
