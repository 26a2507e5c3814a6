/*
 * Builds a widget from its generated UI class, deletes that object with itself, and renews the
 * texts on a language change.
 */
#include "pdfsignoptionsform.h"
#include "ui_pdfsignoptionsform.h"

#include <QEvent>

PdfSignOptionsForm::PdfSignOptionsForm(QWidget *parent)
    : QWidget(parent), ui(new Ui::PdfSignOptionsForm)
{
    ui->setupUi(this);
}

PdfSignOptionsForm::~PdfSignOptionsForm()
{
    delete ui;
}

void PdfSignOptionsForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
