/*
 * Places the visible signature on the first input file. Each visit resets the viewer and emits
 * requestPdfSignatures; the answer reaches onPdfSignaturesReceived, which loads the file, and
 * onDocumentLoaded then releases the page and applies the saved defaults. On leaving, validatePage
 * turns the widget's state into a PdfOption, saves the stamp and the text rows in the profile and
 * emits setPadesPar. From the reset until the viewer reports back the page stays incomplete.
 */
#include "qpagepdfview.h"

#include "pdfgraphicscene.h"
#include "pdfsignaturewidget.h"
#include "qsignwizard.h"
#include "visiblesignature.h"

#include <QDebug>
#include <QFileInfo>
#include <QGridLayout>
#include <QSettings>

QPagePdfView::QPagePdfView()
{
    setObjectName(QStringLiteral("QPagePdfView"));
    setTitle(tr("Firma Pdf"));
    setSubTitle(tr("Opzioni per la firma Pdf"));
    // QWizard asks isComplete again only on completeChanged, so the page relays its own
    // documentLoaded, sent once the placement is set up.
    connect(this, &QPagePdfView::documentLoaded, this, &QWizardPage::completeChanged);
}

// Built on the first visit, so that the wizard starts without the page viewer.
void QPagePdfView::buildForm()
{
    // Two callers reach this, initializePage and onPdfSignaturesReceived; the guard keeps one
    // viewer and one connection.
    if (widget)
        return;
    layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    widget = new PdfSignatureWidget(this);
    widget->setObjectName(QStringLiteral("pdfSignatureWidget"));
    layout->addWidget(widget, 0, 0);
    connect(widget, &PdfSignatureWidget::documentLoaded, this, &QPagePdfView::onDocumentLoaded);
}

bool QPagePdfView::isComplete() const
{
    return loaded;
}

void QPagePdfView::enableBackButton(bool enable)
{
    // QWizard disables Back on the page that follows a commit page, so the warning page's commit
    // flag switches Back here.
    if (QSignWizard *w = signWizard())
        if (QWizardPage *warning = w->page(QSignWizard::PageSignWarning))
            warning->setCommitPage(!enable);
}

void QPagePdfView::initializePage()
{
    buildForm();
    widget->resetData();
    widget->enableWidget(false);
    enableBackButton(false);
    loaded = false;
    widget->setReason(QString());
    widget->setLocality(QString());
    // Sent last: a directly connected receiver may answer within this call, and the resets above
    // must not undo what onDocumentLoaded sets.
    Q_EMIT requestPdfSignatures(signWizard()->inputFiles.value(0));
}

void QPagePdfView::onPdfSignaturesReceived(QList<PdfSignature *> signatures)
{
    fields.clear();
    for (const PdfSignature *signature : signatures)
        if (signature)
            fields.append(*signature);
    buildForm();
    widget->loadFile(signWizard()->inputFiles.value(0));
}

void QPagePdfView::onDocumentLoaded(bool success)
{
    // Means that the viewer has answered, not that the file opened: Back and the widget are
    // released after a failure too.
    loaded = true;
    widget->enableWidget(true);
    enableBackButton(true);
    if (!success)
        return;

    QSignWizard *w = signWizard();
    const QSettings &settings = *w->profileSettings;
    const QString stamp =
        VisibleSignature::readStampPath(settings, w->rootVolumePath, w->flashMountPoint);
    widget->setTextPosition(
        TextPosition(w->configurationInt(QStringLiteral("sign_pades_text_align"), "1")));

    for (const PdfSignature &field : std::as_const(fields))
        widget->addExistingSignature(field.page, field.rectangle, field.isSigned, field.name);

    const QSize size = widget->pageSize();
    const double W = size.width();
    const double H = size.height();
    // Sizes and borders are saved as percentages of the page: a width of 25 on a page 600 units
    // wide gives 25 * 600 / 100 = 150.
    const double w100 = settings.value(QStringLiteral("pdfoptions/width"), 0).toDouble();
    const double h100 = settings.value(QStringLiteral("pdfoptions/heigth"), 0).toDouble();
    const double width = w100 * W / 100;
    const double height = h100 * H / 100;
    const double bx = settings.value(QStringLiteral("pdfoptions/borderX"), 0).toDouble() * W / 100;
    const double by = settings.value(QStringLiteral("pdfoptions/borderY"), 0).toDouble() * H / 100;
    const int pos = settings.value(QStringLiteral("pdfoptions/pos"), 0).toInt();
    widget->placeSignature(VisibleSignature::proposedCentre(width, height, bx, by, pos, W, H), 1,
                           int(width), int(height));
    widget->setStampImage(stamp);

    const QString &format = w->pdfOption.subjectFormat;
    if (VisibleSignature::hasRdnPlaceholder(format))
        widget->enableRdnFormat(
            1,
            settings.value(QStringLiteral("pdfoptions/rdn"), QStringList{QString()}).toStringList(),
            w->rdnDisabled);
    else
        widget->enableRdnFormat(0, {}, {});
    if (!VisibleSignature::customNames(format).isEmpty())
        widget->enableCustomFormat(true,
                                   settings
                                       .value(QStringLiteral("pdfoptions/custom"),
                                              QStringLiteral("::,::,::").split(QLatin1Char(',')))
                                       .toStringList());
    Q_EMIT documentLoaded();
}

// The ordinal of the chosen empty field among the fields of its page; -1 for a new one.
int QPagePdfView::existingFieldIndex(int page) const
{
    // Signed fields are counted but not chosen. With a signed and then an empty field on the page,
    // a box over the empty one gives 1.
    const QRectF box = widget->signatureSceneRect();
    int counted = 0;
    for (const PdfSignature &field : fields) {
        if (field.page != page)
            continue;
        if (!field.isSigned && field.rectangle.intersects(box))
            return counted;
        ++counted;
    }
    return -1;
}

void QPagePdfView::storeStampPath()
{
    QSignWizard *w = signWizard();
    const QString path = widget->imageFilename();
    // A failed copy brings a warning but does not stop validatePage; a path that does not exist
    // leaves the profile untouched.
    if (QFileInfo::exists(path)
        && !VisibleSignature::writeStampPath(
            *w->profileSettings, path,
            w->configurationValue(QStringLiteral("options_pdf_datapath"), {}), w->rootVolumePath,
            w->flashMountPoint))
        VisibleSignature::warnCopyFailed(this);
}

bool QPagePdfView::validatePage()
{
    QSignWizard *w = signWizard();
    if (w->configurationInt(QStringLiteral("sign_pin_page"), "0") != 2)
        setCommitPage(true);
    // After a nonzero result the page is left at once, and neither pdfOption nor the profile
    // changes.
    if (w->lastResult != 0)
        return true;
    if (!widget || widget->page < 1)
        return false;

    const QSignTypes::PdfOption &current = w->pdfOption;
    QSignTypes::PdfOption options;
    options.reason = widget->reason();
    options.locality = widget->locality();
    options.page = widget->page;
    options.rect = widget->rect;
    options.position = -1;
    options.stamp = widget->imageData;
    options.stampSize = widget->imageSize;
    // current refers to w->pdfOption itself, so these values must be carried over before the
    // assignment below overwrites it.
    options.subFilter = current.subFilter;
    options.subjectFormat = current.subjectFormat;
    options.passLegalFlag = current.passLegalFlag;
    options.padesLevel = current.padesLevel;
    options.existingField = widget->existingSignature ? existingFieldIndex(options.page) : -1;
    options.fieldText = widget->fieldText();
    // Stored with the placeholders still in subjectFormat, which onDocumentLoaded tests on the
    // next visit. The filled-in text goes out only with the signal.
    w->pdfOption = options;

    storeStampPath();

    QString format = options.subjectFormat;
    if (VisibleSignature::hasRdnPlaceholder(format)) {
        const QStringList rdn = widget->rdnFieldList();
        w->profileSettings->setValue(QStringLiteral("pdfoptions/rdn"), rdn);
        format.replace(VisibleSignature::rdnPlaceholder,
                       QSignWizard::buildRdnFormat(rdn, w->rdnShowKeys));
    }
    const QStringList rows = widget->customFieldsList();
    w->profileSettings->setValue(QStringLiteral("pdfoptions/custom"), rows);
    options.subjectFormat = VisibleSignature::fillCustomFields(format, rows);
    Q_EMIT setPadesPar(options);
    return true;
}
