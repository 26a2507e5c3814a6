#pragma once

// Page 10: the visible PDF signature placed by hand on the first input document, with
// the document's existing signature fields marked; the placement signs every input.

#include "pdfsignature.h"
#include "qsigntypes.h"
#include "signwizardpage.h"

#include <QList>

class PdfSignatureWidget;
class QGridLayout;

class QPagePdfView : public SignWizardPage {
    Q_OBJECT

public:
    QPagePdfView();

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;

    void enableBackButton(bool enable);
    PdfSignatureWidget *signatureWidget() const { return widget; }
    // The fields of the first input file, as last received.
    const QList<PdfSignature> &existingFields() const { return fields; }

public Q_SLOTS:
    void onPdfSignaturesReceived(QList<PdfSignature *> signatures);
    void onDocumentLoaded(bool success);

Q_SIGNALS:
    void setPadesPar(QSignTypes::PdfOption pdfOptions);
    void requestPdfSignatures(QString pdfFilename);
    void documentLoaded();

private:
    void buildForm();
    int existingFieldIndex(int page) const;
    void storeStampPath();

    QGridLayout *layout = nullptr;
    PdfSignatureWidget *widget = nullptr;
    // Copies: the wizard deletes the records it hands over once they are delivered.
    QList<PdfSignature> fields;
    bool loaded = false;
};
