#include "qpagesignwait.h"

#include "qsignwizard.h"

#include <QLabel>
#include <QProgressBar>
#include <QTime>
#include <QVBoxLayout>

QPageSignWait::QPageSignWait()
    : fileLabel(new QLabel(this)), timeLabel(new QLabel(this)), progressBar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("QPageSignWait"));
    setTitle(tr("Firma in corso"));
    setSubTitle(tr("Attendere il termine dell'operazione"));
    fileLabel->setObjectName(QStringLiteral("fileLabel"));
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    progressBar->setObjectName(QStringLiteral("progressBar"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addWidget(progressBar);
    layout->addWidget(timeLabel);
    layout->addStretch();
}

void QPageSignWait::initializePage()
{
    QSignWizard *w = signWizard();
    w->currentFileIndex = 0;
    Q_EMIT setInputFilename(w->inputFiles.value(0));
    Q_EMIT requestSign();
}

bool QPageSignWait::isComplete() const
{
    return false;
}

void QPageSignWait::setCurrentfilename(const QString &filename)
{
    fileLabel->setText(tr("Firma del file %1 in corso...").arg(filename));
}

void QPageSignWait::setCurrentTime(int seconds)
{
    timeLabel->setText(tr("Tempo rimanente stimato: %1")
                           .arg(QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"))));
}

void QPageSignWait::reset(int value)
{
    total = 0;
    accumulated = 0;
    progressBar->setRange(0, 100);
    progressBar->setValue(value);
}

void QPageSignWait::setIndefinite()
{
    progressBar->setRange(0, 0);
}

void QPageSignWait::setTotalProgress(qint64 total)
{
    this->total = total;
}

void QPageSignWait::setProgress(qint64 dim)
{
    accumulated += dim;
    if (total > 0)
        progressBar->setValue(
            int(progressStart + (progressEnd - progressStart) * accumulated / total));
}
