/*
 * A calendar dialog with an optional time of day. The time controls start hidden, and
 * showVerifyAtTime() reveals them. Ok stores the choice in selectedDateTime, which the caller
 * reads after the dialog ends.
 */
#include "datepicker.h"
#include "ui_datepicker.h"

#include "translation.h"

#include <QKeyEvent>
#include <QPushButton>

DatePicker::DatePicker(QWidget *parent) : QDialog(parent), ui(new Ui_DatePicker)
{
    ui->setupUi(this);
    ui->calendarWidget->setSelectedDate(QDate::currentDate());
    ui->calendarWidget->setLocale(QLocale(getLocale()));
    for (QAbstractButton *button : ui->buttonBox->buttons()) {
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            // Goes with keyPressEvent(), so that Enter does not act as a press on Ok.
            push->setDefault(false);
            push->setAutoDefault(false);
        }
    }
    setWindowTitle(tr("Seleziona una data"));
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &DatePicker::onOkButtonPressed);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(ui->checkBox_verifyAtTime, &QCheckBox::stateChanged, this,
            &DatePicker::onVerifyAtTimeChecked);
    // stateChanged fires only on a change, so the state matching the unticked box is set by hand.
    ui->timeEdit_verifyAtTime->setEnabled(false);
    ui->checkBox_verifyAtTime->hide();
    ui->timeEdit_verifyAtTime->hide();
}

DatePicker::~DatePicker()
{
    // The form object is not a QObject child, so it is deleted here; the widgets belong to the
    // dialog.
    delete ui;
}

void DatePicker::showVerifyAtTime()
{
    ui->checkBox_verifyAtTime->show();
    ui->timeEdit_verifyAtTime->show();
}

bool DatePicker::isVerifyAtTimeChecked() const
{
    return ui->checkBox_verifyAtTime->isChecked();
}

void DatePicker::onVerifyAtTimeChecked()
{
    ui->timeEdit_verifyAtTime->setEnabled(ui->checkBox_verifyAtTime->isChecked());
}

void DatePicker::onOkButtonPressed()
{
    // The time is taken even when the box is unticked or hidden, so callers need
    // isVerifyAtTimeChecked() to know whether it was chosen. It is stored before accept(), which
    // ends the dialog.
    selectedDateTime = QDateTime(ui->calendarWidget->selectedDate(),
                                 ui->timeEdit_verifyAtTime->time(), Qt::LocalTime);
    accept();
}

void DatePicker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Enter)
        return;
    // The plain widget's handler: neither Return nor Escape ends the dialog.
    QWidget::keyPressEvent(event);
}

void DatePicker::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Dialog"));
        ui->checkBox_verifyAtTime->setText(tr("Verifica all'ora:"));
    }
}
