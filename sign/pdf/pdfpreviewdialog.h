#pragma once

#include <QDialog>

#include <memory>

class PdfSignatureWidget;
namespace Ui {
class PdfPreviewDialog;
}

// The enlarged view of a signature widget: a second widget over the same scene.
class PdfPreviewDialog : public QDialog {
    Q_OBJECT

public:
    explicit PdfPreviewDialog(QWidget *parent = nullptr);
    ~PdfPreviewDialog() override;

    PdfSignatureWidget *pdfSigWidget() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::PdfPreviewDialog> form;
};
