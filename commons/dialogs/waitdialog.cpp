#include "waitdialog.h"

#include "ui_waitdialog.h"

WaitDialog::WaitDialog(const QString &message, QWidget *parent)
    : QDialog(parent), ui(new Ui::WaitDialog), message(message)
{
    ui->setupUi(this);
    ui->textLabel->setText(message);
    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(0);
    setFixedSize(size());
    // A title bar without buttons: the work decides when the dialog goes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
}

WaitDialog::~WaitDialog() = default;

void WaitDialog::setTotalProgress(qint64 total)
{
    this->total = total;
}

void WaitDialog::setProgress(qint64 progress)
{
    if (total == 0)
        return;
    accumulated += progress;
    const long double percent = static_cast<long double>(accumulated) / total * 100;
    // Truncated toward zero; beyond 0..100 the bar keeps its last value.
    if (percent <= -1 || percent >= 101)
        return;
    ui->progressBar->setValue(static_cast<int>(percent));
}

void WaitDialog::reset()
{
    accumulated = 0;
}

#include "moc_waitdialog.cpp"
