#pragma once

// Page 11: the saved default appearance of the visible PDF signature, to be edited
// before the run.

#include "qsigntypes.h"
#include "signwizardpage.h"

class QLineEdit;

class QPagePdfDefaultSettings : public SignWizardPage {
    Q_OBJECT

public:
    explicit QPagePdfDefaultSettings(QWidget *parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

Q_SIGNALS:
    void setPadesPar(QSignTypes::PdfOption pdfOptions);

private:
    QLineEdit *reasonEdit = nullptr;
    QLineEdit *locationEdit = nullptr;
};
