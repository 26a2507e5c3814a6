/*
 * Shows the progress of a run that is driven from outside: the caller names each file, counts it
 * when finished, and reads the public interrupted flag to learn that the user wants to stop.
 */
#include "massiveverificationprogressbar.h"
#include "ui_massiveverificationprogressbar.h"

MassiveVerificationProgressBar::MassiveVerificationProgressBar(QWidget *parent, int total)
    : QDialog(parent), ui(new Ui_MassiveVerificationProgressBar), totalFiles(total)
{
    setWindowTitle(tr("Verifica massiva"));
    // CustomizeWindowHint turns off the default title bar buttons, so there is no close button to
    // end the dialog with.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    ui->setupUi(this);
    ui->progressBar->setValue(0);
    ui->label_currentFile->setText(QStringLiteral("Inizializzazione del processo di verifica..."));
    ui->pushButton_interrupt->setText(tr("Interrompi"));
}

MassiveVerificationProgressBar::~MassiveVerificationProgressBar()
{
    delete ui;
}

void MassiveVerificationProgressBar::setCurrentFile(const QString &name)
{
    ui->label_currentFile->setText(
        tr("Verifica del file <b>%1</b> in corso...").arg(name.toHtmlEscaped()));
}

void MassiveVerificationProgressBar::incrementProgressValue()
{
    ++finishedFiles;
    // Whole percent, rounded down: 3 of 7 files give 300 / 7 = 42. A total of 0 shows 0 rather
    // than dividing by it.
    ui->progressBar->setValue(totalFiles > 0 ? finishedFiles * 100 / totalFiles : 0);
}

void MassiveVerificationProgressBar::setProgressValue(int value)
{
    ui->progressBar->setValue(value);
}

int MassiveVerificationProgressBar::progressValue() const
{
    return ui->progressBar->value();
}

void MassiveVerificationProgressBar::on_pushButton_interrupt_clicked()
{
    ui->label_currentFile->setText(tr("Interruzione della verifica in corso..."));
    // Disabling the dialog rules out a second press while the current file is being completed.
    setEnabled(false);
    interrupted = true;
}

void MassiveVerificationProgressBar::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
