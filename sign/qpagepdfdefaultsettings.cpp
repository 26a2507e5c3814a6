/*
 * Edits the saved defaults of a visible PDF signature on a blank model page. initializePage()
 * fills the form and the scene from the profile settings, defaultPdfOption and pdfOption, and
 * validatePage() turns the result back into settings and options and emits setPadesPar(). Both
 * convert the signature box with the same pageWidth and pageHeight, so the two conversions must
 * stay each other's inverse. The subject format is kept as a template with placeholders; just the
 * emitted copy has them filled in.
 */
#include "qpagepdfdefaultsettings.h"

#include "customfiledialog.h"
#include "pagefit.h"
#include "pathfield.h"
#include "pdfgraphicscene.h"
#include "qsignwizard.h"
#include "ui_qpagepdfdefaultsettings.h"
#include "visiblesignature.h"

#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QShowEvent>

#include <cmath>

namespace {

// Attribute keys in the order they are stored.
struct RdnBox {
    const char *key;
    // A pointer to member lets the table exist before the form does; (*ui).*entry.box finds the
    // actual check box once the form is built.
    QCheckBox *Ui::QPagePdfDefaultSettings::*box;
};
// The row order also decides the order of the keys passed to buildRdnFormat(): with O and
// commonName checked, the list is commonName, O, whichever was checked first.
const RdnBox rdnBoxes[] = {
    {"commonName", &Ui::QPagePdfDefaultSettings::checkBox_CN},
    {"O", &Ui::QPagePdfDefaultSettings::checkBox_O},
    {"OU", &Ui::QPagePdfDefaultSettings::checkBox_OU},
    {"T", &Ui::QPagePdfDefaultSettings::checkBox_T},
    {"serialNumber", &Ui::QPagePdfDefaultSettings::checkBox_SerialNumber},
    {"E", &Ui::QPagePdfDefaultSettings::checkBox_E},
    {"email", &Ui::QPagePdfDefaultSettings::checkbox_sanEmail},
    {"C", &Ui::QPagePdfDefaultSettings::checkBox_C},
    {"date", &Ui::QPagePdfDefaultSettings::checkBox_date},
};

} // namespace

QPagePdfDefaultSettings::QPagePdfDefaultSettings(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("QPagePdfDefaultSettings"));
    setTitle(tr("Firma PDF"));
    setSubTitle(tr("Cambia le impostazioni salvate per la firma grafica"));
}

QPagePdfDefaultSettings::~QPagePdfDefaultSettings() = default;

// Built on the first visit, so that the wizard starts without the form and its scene.
void QPagePdfDefaultSettings::buildForm()
{
    // initializePage() and validatePage() both call this, so a later call must not set up the
    // widgets and connections again.
    if (ui)
        return;
    ui = std::make_unique<Ui::QPagePdfDefaultSettings>();
    ui->setupUi(this);
    pageWidth = 595;
    pageHeight = 842;
    scene = new PdfGraphicScene(this);
    ui->imagePath->setReadOnly(true);
    showAsPath(ui->imagePath);
    connect(ui->browseImageBtn, &QToolButton::clicked, this,
            &QPagePdfDefaultSettings::onBrowseButtonClicked);
    // Each edit of a custom field makes the wizard ask isComplete() again and update its buttons.
    for (QLineEdit *edit :
         {ui->lineEdit_customKey1, ui->lineEdit_customValue1, ui->lineEdit_customKey2,
          ui->lineEdit_customValue2, ui->lineEdit_customKey3, ui->lineEdit_customValue3})
        connect(edit, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
}

// The scale depends on the size of the view, so the page is fitted again on each show. Before the
// form is built there is no scene and nothing to fit.
void QPagePdfDefaultSettings::showEvent(QShowEvent *event)
{
    SignWizardPage::showEvent(event);
    if (scene)
        fitWholePage(ui->pdfView);
    event->accept();
}

void QPagePdfDefaultSettings::initializePage()
{
    buildForm();
    QSignWizard *w = signWizard();
    const QSettings &settings = *w->profileSettings;
    const QSignTypes::PdfOption &defaults = w->defaultPdfOption;
    const double W = pageWidth;
    const double H = pageHeight;

    ui->pdfView->setBackgroundBrush(QBrush(QColor(130, 130, 130, 255)));
    const QString stamp =
        VisibleSignature::readStampPath(settings, w->rootVolumePath, w->flashMountPoint);
    ui->imagePath->setText(stamp);
    scene->setSignatureTextPosition(
        TextPosition(w->configurationInt(QStringLiteral("sign_pades_text_align"), "1")));
    scene->loadBlankDocument(QSize(pageWidth, pageHeight));
    // The model page is the whole scene: a box dragged over its edge grows nothing.
    scene->setSceneRect(QRectF(0, 0, pageWidth, pageHeight));
    scene->m_placingEnabled = true;

    const QRectF box = VisibleSignature::boxFromStored(defaults.rect.width(),
                                                       defaults.rect.height(), defaults.borderX,
                                                       defaults.borderY, defaults.position, W, H);
    scene->placeSignature();
    scene->setSignatureRect(box);
    scene->setSignaturePixmap(QPixmap(stamp));

    // The sign of the stored page carries the counting direction: -2 selects "from last" and shows
    // 2, while 2 selects "from first". validatePage() puts the sign back.
    if (defaults.page < 0)
        ui->radioButton_startFromLast->setChecked(true);
    else
        ui->radioButton_startFromFirst->setChecked(true);
    ui->signPage->setValue(std::abs(defaults.page));
    ui->reason->setText(defaults.reason);
    ui->locality->setText(defaults.locality);

    // The format comes from pdfOption, not from defaults, and decides which optional parts of the
    // form appear: attribute boxes for the RDN placeholder, text rows for custom names.
    const QString &format = w->pdfOption.subjectFormat;
    if (!VisibleSignature::hasRdnPlaceholder(format)) {
        hideRDNFields(true);
    } else {
        // Must run before the loop: it shows the date box, which the loop hides again if
        // rdnDisabled contains "date".
        hideRDNFields(false);
        const QStringList rdn =
            settings.value(QStringLiteral("pdfoptions/rdn"), QString()).toStringList();
        for (const RdnBox &entry : rdnBoxes) {
            QCheckBox *box = (*ui).*entry.box;
            const QString key = QLatin1String(entry.key);
            // Just these four keys can be hidden through rdnDisabled; the other boxes stay visible
            // even if their key is listed there.
            const bool hideable = key == QLatin1String("commonName") || key == QLatin1String("E")
                                  || key == QLatin1String("email") || key == QLatin1String("date");
            box->setVisible(!(hideable && w->rdnDisabled.contains(key)));
            box->setChecked(rdn.contains(key));
        }
    }

    // Starts hidden on each visit, so rows shown for an earlier format do not remain when the
    // current one has no custom names.
    ui->groupBox_custom->hide();
    for (QLineEdit *edit :
         {ui->lineEdit_customKey1, ui->lineEdit_customValue1, ui->lineEdit_customKey2,
          ui->lineEdit_customValue2, ui->lineEdit_customKey3, ui->lineEdit_customValue3})
        edit->hide();
    // Without a saved value the default splits into three "::" entries, the same form
    // customFieldsList() gives for three empty rows.
    if (!VisibleSignature::customNames(format).isEmpty())
        enableCustomFormat(true, settings
                                     .value(QStringLiteral("pdfoptions/custom"),
                                            QStringLiteral("::,::,::").split(QLatin1Char(',')))
                                     .toStringList());
    ui->pdfView->setScene(scene);
    fitWholePage(ui->pdfView);
}

void QPagePdfDefaultSettings::hideRDNFields(bool hide)
{
    ui->label_rdn->setVisible(!hide);
    ui->scrollArea_rdn->setVisible(!hide);
    ui->checkBox_date->setVisible(!hide);
}

void QPagePdfDefaultSettings::hideCustomFields(bool hide)
{
    ui->groupBox_custom->setVisible(!hide);
}

void QPagePdfDefaultSettings::enableCustomFormat(bool enable, QStringList list)
{
    if (!enable) {
        ui->groupBox_custom->hide();
        return;
    }
    ui->groupBox_custom->show();
    // The row order must match customFieldsList(), which writes the entries that are read back
    // here by index.
    QLineEdit *const rows[3][2] = {{ui->lineEdit_customKey1, ui->lineEdit_customValue1},
                                   {ui->lineEdit_customKey2, ui->lineEdit_customValue2},
                                   {ui->lineEdit_customKey3, ui->lineEdit_customValue3}};
    for (int i = 0; i < 3; ++i) {
        const auto row = VisibleSignature::customRow(list, i);
        rows[i][0]->show();
        rows[i][1]->show();
        rows[i][0]->setText(row.first);
        rows[i][1]->setText(row.second);
    }
}

// Gives three entries in row order, empty rows included, so an index keeps its meaning when saved
// and reloaded. A key "Role" with the value "Clerk" becomes "Role::Clerk". Passing both texts to
// one arg() call keeps a "%2" typed in the key from being replaced by the value.
QStringList QPagePdfDefaultSettings::customFieldsList() const
{
    const QString pattern = QStringLiteral("%1::%2");
    return {pattern.arg(ui->lineEdit_customKey1->text(), ui->lineEdit_customValue1->text()),
            pattern.arg(ui->lineEdit_customKey2->text(), ui->lineEdit_customValue2->text()),
            pattern.arg(ui->lineEdit_customKey3->text(), ui->lineEdit_customValue3->text())};
}

void QPagePdfDefaultSettings::onBrowseButtonClicked()
{
    CustomFileDialog dialog(nullptr);
    dialog.setNameFilter(tr("Immagini (*.jpg *.jpeg *.png);;JPEG (*.jpg *.jpeg);;*.png"));
    dialog.setDirectory(QDir(ui->imagePath->text()));
    dialog.selectFile(ui->imagePath->text());
    if (dialog.exec() != 1 || dialog.selectedFiles().isEmpty())
        return;
    chooseStampFile(dialog.selectedFiles().first());
}

// Returns true and shows the path if the file is within the limits, which are inclusive. Otherwise
// it warns, returns false and leaves the former path in the field, which is what validatePage()
// reads.
bool QPagePdfDefaultSettings::chooseStampFile(const QString &path)
{
    // Clicks already waiting are delivered while the page is disabled, so they are dropped instead
    // of opening a second choice.
    setEnabled(false);
    QCoreApplication::processEvents();
    browsedImagePath = path;
    const qint64 bytes = QFileInfo(path).size();
    // Only the header is read for the pixel size: a huge image is never decoded.
    QSize size = QImageReader(path).size();
    // A file whose header gives no pixel size counts as 0 x 0, so its byte count alone decides.
    if (!size.isValid())
        size = QSize(0, 0);
    setEnabled(true);
    if (bytes <= maxStampFileSize && size.height() <= maxStampHeight
        && size.width() <= maxStampWidth) {
        ui->imagePath->setText(browsedImagePath);
        return true;
    }
    // exec() runs its own event loop, in which this page and its child box may be destroyed.
    // QPointer then becomes null and the delete below does nothing.
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Warning, tr("Attenzione"),
                        tr("Il file non rispetta i limiti massimi delle dimensioni"),
                        QMessageBox::Ok, this, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box->exec();
    delete box;
    return false;
}

// Stores the form in three places: the profile settings, defaultPdfOption and pdfOption. It always
// returns true, so nothing entered here holds the user back.
bool QPagePdfDefaultSettings::validatePage()
{
    buildForm();
    QSignWizard *w = signWizard();
    QSettings &settings = *w->profileSettings;
    QSignTypes::PdfOption &defaults = w->defaultPdfOption;
    // With any value but 2 the step is final: once the wizard has moved on, Back does not return
    // to this page.
    if (w->configurationInt(QStringLiteral("sign_pin_page"), "0") != 2)
        setCommitPage(true);

    const VisibleSignature::Stored stored =
        VisibleSignature::storedBox(scene->signatureRect(), pageWidth, pageHeight);
    // The rectangle carries just the size; the place on the page is held by position, borderX and
    // borderY.
    defaults.rect = QRectF(0, 0, stored.width, stored.heigth);
    settings.setValue(QStringLiteral("pdfoptions/width"), stored.width);
    settings.setValue(QStringLiteral("pdfoptions/heigth"), stored.heigth);
    settings.setValue(QStringLiteral("pdfoptions/pos"), stored.pos);
    settings.setValue(QStringLiteral("pdfoptions/borderX"), stored.borderX);
    settings.setValue(QStringLiteral("pdfoptions/borderY"), stored.borderY);
    defaults.position = stored.pos;
    defaults.borderX = stored.borderX;
    defaults.borderY = stored.borderY;

    const int page = ui->signPage->value();
    defaults.page = ui->radioButton_startFromLast->isChecked() ? -page : page;
    settings.setValue(QStringLiteral("pdfoptions/page"), defaults.page);

    // A failure here only warns. The stamp is still loaded below from the path in the field, and
    // the page still completes.
    if (!VisibleSignature::writeStampPath(
            settings, ui->imagePath->text(),
            w->configurationValue(QStringLiteral("options_pdf_datapath"), {}), w->rootVolumePath,
            w->flashMountPoint))
        VisibleSignature::warnCopyFailed(this);

    const QPixmap stamp(ui->imagePath->text());
    // An image that cannot be loaded gives an empty stamp with size 0 x 0.
    defaults.stamp = stamp.isNull() ? QByteArray() : VisibleSignature::stampPixels(stamp.toImage());
    defaults.stampSize = stamp.size();

    defaults.reason = ui->reason->text();
    settings.setValue(QStringLiteral("pdfoptions/reason"), defaults.reason);
    defaults.locality = ui->locality->text();
    settings.setValue(QStringLiteral("pdfoptions/locality"), defaults.locality);

    // These four values have no control on this page and are carried over from the current
    // options. As current refers to pdfOption itself, they must be copied before pdfOption is
    // overwritten below.
    const QSignTypes::PdfOption &current = w->pdfOption;
    defaults.subFilter = current.subFilter;
    defaults.subjectFormat = current.subjectFormat;
    defaults.passLegalFlag = current.passLegalFlag;
    defaults.padesLevel = current.padesLevel;

    // Placeholders are replaced in this copy only. If defaults were filled in instead, the next
    // visit would find no placeholder in pdfOption and would hide the attribute boxes and custom
    // rows.
    QSignTypes::PdfOption options = defaults;
    if (VisibleSignature::hasRdnPlaceholder(options.subjectFormat)) {
        QStringList keys;
        for (const RdnBox &entry : rdnBoxes)
            if (((*ui).*entry.box)->isChecked())
                keys.append(QLatin1String(entry.key));
        // Saved only when the format has the placeholder; otherwise the boxes are hidden and the
        // earlier selection stays as it was.
        settings.setValue(QStringLiteral("pdfoptions/rdn"), keys);
        options.subjectFormat.replace(VisibleSignature::rdnPlaceholder,
                                      QSignWizard::buildRdnFormat(keys, w->rdnShowKeys));
    }
    const QStringList rows = customFieldsList();
    settings.setValue(QStringLiteral("pdfoptions/custom"), rows);
    options.subjectFormat = VisibleSignature::fillCustomFields(options.subjectFormat, rows);

    // Set before the signal, so a directly connected slot that reads pdfOption sees the new
    // values, with the template still unfilled.
    w->pdfOption = defaults;
    Q_EMIT setPadesPar(options);
    return true;
}
