#include "qpagesignwait.h"
#include "pathfield.h"

#include "qsignwizard.h"
#include "signrun.h"

#include <QLabel>
#include <QProgressBar>
#include <QTime>
#include <QVBoxLayout>

#include <cmath>

QPageSignWait::QPageSignWait()
    : file(new QLabel(tr("Firma in corso..."), this)),
      bar(new QProgressBar(this)),
      time(new QLabel(QStringLiteral("..."), this))
{
    setObjectName(QStringLiteral("QPageSignWait"));
    setTitle(tr("Firma in corso"));
    setSubTitle(tr("Firma del documento in corso. Attendere..."));
    file->setObjectName(QStringLiteral("fileLabel"));
    file->setWordWrap(true); // until it shows a file's path on one line
    // A file name is text, never markup.
    file->setTextFormat(Qt::PlainText);
    time->setObjectName(QStringLiteral("timeLabel"));
    bar->setObjectName(QStringLiteral("progressBar"));
    bar->setRange(0, 100);
    bar->setValue(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(file);
    layout->addWidget(bar);
    layout->addWidget(time);
    layout->addStretch();
}

QString QPageSignWait::clockText(int seconds)
{
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"));
}

void QPageSignWait::initializePage()
{
    QSignWizard *w = signWizard();
    setCommitPage(true);
    // The run cannot be left backwards: the page before becomes a commit page, so the
    // wizard disables Back here. The wizard adds this page to its history after this call.
    QList<int> visited = w->visitedIds();
    if (!visited.isEmpty() && visited.last() == w->currentId())
        visited.removeLast();
    if (!visited.isEmpty())
        if (QWizardPage *before = w->page(visited.last()))
            before->setCommitPage(true);
    w->stopRequested = false;
    w->setButtonText(QWizard::CommitButton, w->buttonText(QWizard::NextButton));
    const QString first = w->inputFiles.value(0);
    Q_EMIT setInputFilename(first);
    w->currentFileIndex = 0;
    setCurrentfilename(first);
    // An error deletes only what the run wrote, never a file that was there before.
    w->noteOutputBeforeSigning(w->outputFiles.value(0), true);
    w->signRun->fileStarting(w->outputFiles.value(0));
    if (w->inputFiles.size() < 2) {
        time->hide();
    } else {
        time->setText(tr("Tempo rimanente stimato: %1").arg(clockText(w->totalTime())));
        time->show();
    }
    Q_EMIT requestSign();
}

bool QPageSignWait::isComplete() const
{
    return false;
}

void QPageSignWait::setCurrentfilename(const QString &filename)
{
    setPathText(file, filename, tr("Firma del file %1 in corso..."));
}

void QPageSignWait::showStopping()
{
    time->setText(tr("Interruzione in corso: si attende la fine della firma del file in corso..."));
    time->show();
}

void QPageSignWait::showHeld()
{
    time->setText(tr("Il file successivo attende la risposta alla domanda di interruzione"));
    time->show();
}

void QPageSignWait::setCurrentTime(int seconds)
{
    if (signWizard() && signWizard()->stopRequested)
        return;
    time->setText(tr("Tempo rimanente stimato: %1").arg(clockText(seconds)));
}

void QPageSignWait::setTotalProgress(qint64 total)
{
    this->total = total;
}

void QPageSignWait::setProgress(qint64 amount)
{
    if (total == 0)
        return;
    progress += amount;
    const double share = double(progress) / double(total) * double(rangeMax - rangeMin);
    // Far beyond the bar's range either way: the bar ignores it, and the int cannot overflow.
    bar->setValue(rangeMin + int(std::trunc(qBound(-1e6, share, 1e6))));
}

void QPageSignWait::setIndefinite()
{
    bar->setRange(0, 0);
}

void QPageSignWait::reset(int initialValue)
{
    total = 0;
    progress = 0;
    bar->setValue(initialValue);
}
