#pragma once

// Page 5: the progress of the signing run. Entering it starts the per-file loop.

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
    void setCurrentTime(int seconds);
    void reset(int value);
    void setIndefinite();
    void setTotalProgress(qint64 total);
    void setProgress(qint64 dim);

    // The part of the bar, in percent, that the current step fills.
    int progressStart = 0;
    int progressEnd = 100;

Q_SIGNALS:
    void requestSign();
    void setInputFilename(QString inputFilename);

private:
    QLabel *fileLabel;
    QLabel *timeLabel;
    QProgressBar *progressBar;
    qint64 total = 0;
    qint64 accumulated = 0;
};
