#include "ferrish.h"

#include "firstframe.h"
#include "resourcepixmap.h"
#include "ui_ferrish.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPointer>

Ferrish::Ferrish(QString path, QWidget *parent)
    : QDialog(parent), form(new Ui_Ferrish), thread(path, this), scriptPath(path)
{
    form->setupUi(this);
    setWindowTitle(tr("Aggiornamento"));
    setWindowIcon(resourceIcon(QStringLiteral(":/res/installer.ico")));
    connect(&thread, &CopyThread::setProgress, this, &Ferrish::setProgress);
    connect(&thread, &CopyThread::messageBox, this, &Ferrish::messageBox);
    connect(&thread, &CopyThread::end, this, &Ferrish::onEnd);
    connect(this, &Ferrish::stopThread, &thread, &CopyThread::onStop);
    connect(form->pushButton_cancel, &QPushButton::clicked, this, &Ferrish::onCancelButtonClicked);
    connect(form->pushButton_end, &QPushButton::clicked, this, &Ferrish::onFinishButtonClicked);
}

Ferrish::~Ferrish()
{
    // The thread finishes the line in progress before the dialog goes.
    if (thread.isRunning())
        thread.onStop();
    delete form;
}

void Ferrish::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shownOnce) {
        thread.start();
        return;
    }
    shownOnce = true;
    // The script's first box (its style's icon, its layout) must not hold back the
    // dialog's first frame. A dialog closed meanwhile runs nothing, and a script another
    // show has run already is not run again.
    afterFirstFrame(*this, [this] {
        if (isVisible() && !thread.isRunning() && !thread.isFinished())
            thread.start();
    });
}

void Ferrish::setProgress(int progress, QString message)
{
    form->progressBar->setValue(progress);
    form->label->setText(message);
}

void Ferrish::messageBox(QString title, QString message, int type)
{
    QPointer<QMessageBox> box = new QMessageBox(this);
    box->setWindowTitle(title);
    box->setTextFormat(Qt::RichText);
    box->setText(message);
    box->setIcon(type == 0   ? QMessageBox::Information
                 : type == 1 ? QMessageBox::Warning
                             : QMessageBox::Critical);
    box->exec();
    delete box;
    QMutexLocker locker(&mutex);
    syncCond.wakeAll();
}

void Ferrish::onEnd()
{
    // The bar stays where the last report put it: full after a success, where the work
    // stopped after an error.
    ended = true;
    form->pushButton_cancel->setEnabled(false);
    form->pushButton_end->setEnabled(true);
}

void Ferrish::onCancelButtonClicked()
{
    Q_EMIT stopThread();
    onEnd();
}

void Ferrish::onFinishButtonClicked()
{
    Q_EMIT stopThread();
    close();
}

bool Ferrish::stopsInsteadOfClosing()
{
    // While lines are carried out, closing stops after the current one, as "Annulla" does.
    if (ended || !thread.isRunning())
        return false;
    onCancelButtonClicked();
    return true;
}

void Ferrish::reject()
{
    if (stopsInsteadOfClosing())
        return;
    Q_EMIT stopThread();
    QDialog::reject();
}

void Ferrish::closeEvent(QCloseEvent *event)
{
    if (stopsInsteadOfClosing()) {
        event->ignore();
        return;
    }
    Q_EMIT stopThread();
    QDialog::closeEvent(event);
}

void Ferrish::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        form->retranslateUi(this);
}
