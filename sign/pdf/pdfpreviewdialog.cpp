/*
 * Shows a signature widget in preview mode inside a dialog and hands it out to the caller.
 */
#include "pdfpreviewdialog.h"

#include "pdfsignaturewidget.h"
#include "ui_pdfpreviewdialog.h"

#include <QEvent>

PdfPreviewDialog::PdfPreviewDialog(QWidget *parent)
    : QDialog(parent), form(std::make_unique<Ui::PdfPreviewDialog>())
{
    form->setupUi(this);
    form->widget->previewMode = true;
}

PdfPreviewDialog::~PdfPreviewDialog() = default;

PdfSignatureWidget *PdfPreviewDialog::pdfSigWidget() const
{
    return form->widget;
}

void PdfPreviewDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Texts set by the form are renewed when the language changes at run time.
    if (event->type() == QEvent::LanguageChange)
        form->retranslateUi(this);
}
