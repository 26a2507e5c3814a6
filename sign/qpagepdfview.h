#pragma once

// Page 10: the visible PDF signature placed on a page of the document. The page scene
// that shows the document comes in with its own widget; until then the page asks for
// the document's signature fields and lists them.

#include "pdfsignature.h"
#include "qsigntypes.h"
#include "signwizardpage.h"

#include <QList>

class QLabel;

class QPagePdfView : public SignWizardPage {
    Q_OBJECT

public:
    QPagePdfView();

    void initializePage() override;
    bool validatePage() override;

public Q_SLOTS:
    void onPdfSignaturesReceived(QList<PdfSignature *> signatures);

Q_SIGNALS:
    void setPadesPar(QSignTypes::PdfOption pdfOptions);
    void requestPdfSignatures(QString pdfFilename);

private:
    QLabel *fieldsLabel = nullptr;
};
