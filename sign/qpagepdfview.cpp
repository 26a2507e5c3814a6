#include "qpagepdfview.h"

#include "qsignwizard.h"

#include <QLabel>
#include <QVBoxLayout>

QPagePdfView::QPagePdfView()
{
    setObjectName(QStringLiteral("QPagePdfView"));
    setTitle(tr("Firma visibile"));
    setSubTitle(tr("Posizionare la firma sulla pagina del documento"));
}

void QPagePdfView::initializePage()
{
    if (!fieldsLabel) {
        auto *layout = new QVBoxLayout(this);
        fieldsLabel = new QLabel(this);
        fieldsLabel->setObjectName(QStringLiteral("fieldsLabel"));
        fieldsLabel->setWordWrap(true);
        layout->addWidget(fieldsLabel);
        layout->addStretch();
    }
    fieldsLabel->setText(tr("Lettura dei campi firma del documento..."));
    Q_EMIT requestPdfSignatures(signWizard()->inputFiles.value(0));
}

void QPagePdfView::onPdfSignaturesReceived(QList<PdfSignature *> signatures)
{
    // The page does not own the records it is shown.
    QStringList names;
    for (const PdfSignature *signature : signatures)
        names << tr("%1 (pagina %2)").arg(signature->name).arg(signature->page);
    if (fieldsLabel)
        fieldsLabel->setText(
            names.isEmpty()
                ? tr("Il documento non contiene campi firma.")
                : tr("Campi firma del documento: %1").arg(names.join(QStringLiteral(", "))));
}

bool QPagePdfView::validatePage()
{
    Q_EMIT setPadesPar(signWizard()->pdfOption);
    return true;
}
