/*
 * Shows a PDF one page at a time and collects what a visible signature needs: a place or an
 * existing field, and the look. Requests go to m_scene, whose signals come back to
 * onDocumentLoaded, onPageLoaded and onSignaturePlaced; these update the controls and the public
 * members. The loading flag is raised by startPageRequest and dropped when the page answers, and
 * page numbers entered in between are ignored. The enlarged preview runs a second widget on the
 * same scene and copies its settings back on closing. Navigation stays disabled until loadFile has
 * led to a shown page.
 */
#include "pdfsignaturewidget.h"
#include "debuglog.h"

#include "customfiledialog.h"
#include "pagefit.h"
#include "pathfield.h"
#include "pdfgraphicscene.h"
#include "pdfpreviewdialog.h"
#include "ui_pdfsignaturewidget.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QImageReader>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// Subject attributes in the order they are reported; whether the disabled list hides them.
struct RdnAttribute {
    const char *key;
    bool disablable;
};
// The index ties each row to the check box at the same place in rdnBoxes(). Both lists hold nine
// entries, and a new attribute has to go into both at the same position, or keys and boxes no
// longer match.
constexpr RdnAttribute RdnAttributes[] = {
    {"commonName", true}, {"O", false},    {"OU", false}, {"T", false},  {"serialNumber", false},
    {"E", true},          {"email", true}, {"C", false},  {"date", true}};

} // namespace

PdfSignatureWidget::PdfSignatureWidget(QWidget *parent)
    : QWidget(parent), form(std::make_unique<Ui::PdfSignatureWidget>())
{
    // setupUi also connects slots by their names, so the two on_..._sigFields_... slots have no
    // connect call below. Renaming one of those widgets or slots breaks the link without a compile
    // error.
    form->setupUi(this);
    showAsPath(form->printEdit);
    form->currentPageSpinbox->installEventFilter(this);
    previewMode = false;
    loading = false;
    existingSignature = false;
    form->label_wait->setText(tr("Caricamento del documento in corso"));
    // Created before clearFieldList() runs below, because that method already calls the scene. As
    // a child of this widget it is deleted with it.
    m_scene = new PdfGraphicScene(this);
    m_scene->m_placingEnabled = true;
    form->pdfArea->setScene(m_scene);
    form->maximizeButton->hide();
    form->closeButton->hide();
    form->scrollArea_rdn->hide();
    form->groupBox_custom->hide();
    for (QLineEdit *edit :
         {form->lineEdit_customKey1, form->lineEdit_customValue1, form->lineEdit_customKey2,
          form->lineEdit_customValue2, form->lineEdit_customKey3, form->lineEdit_customValue3})
        edit->hide();
    clearFieldList();
    form->checkBox_date->hide();
    form->label_rdn->hide();
    page = 0;
    // Arrows when the program's images are not there.
    if (form->prevBtn->icon().availableSizes().isEmpty())
        form->prevBtn->setArrowType(Qt::LeftArrow);
    if (form->nextBtn->icon().availableSizes().isEmpty())
        form->nextBtn->setArrowType(Qt::RightArrow);
    // Nothing to navigate until a page is shown.
    setNavigationEnabled(false);

    connect(form->nextBtn, &QToolButton::clicked, this, &PdfSignatureWidget::onNextButtonClicked);
    connect(form->prevBtn, &QToolButton::clicked, this, &PdfSignatureWidget::onPrevButtonClicked);
    connect(form->browseImageBtn, &QToolButton::clicked, this,
            &PdfSignatureWidget::onBrowseImageButtonClicked);
    // editingFinished comes once the entry is complete, so typing 12 does not ask for page 1 on
    // the way. It also fires when the spin box loses focus.
    connect(form->currentPageSpinbox, &QSpinBox::editingFinished, this,
            &PdfSignatureWidget::onEditValueChanged);
    connect(form->maximizeButton, &QPushButton::clicked, this,
            &PdfSignatureWidget::onViewDetailsClicked);
    connect(form->closeButton, &QPushButton::clicked, this, &PdfSignatureWidget::onCloseClicked);
    connect(form->printEdit, &QLineEdit::editingFinished, this,
            &PdfSignatureWidget::onEditPrintFinish);
    connect(m_scene, &PdfGraphicScene::signaturePlaced, this,
            &PdfSignatureWidget::onSignaturePlaced);
    connect(m_scene, &PdfGraphicScene::fileLoaded, this, &PdfSignatureWidget::onDocumentLoaded);
    connect(m_scene, &PdfGraphicScene::pageLoaded, this, &PdfSignatureWidget::onPageLoaded);
    // clicked is emitted for the user's clicks and not for setChecked() calls made from code.
    connect(form->checkBox_all_pages, &QCheckBox::clicked, this,
            &PdfSignatureWidget::onSignAllPageclicked);
}

// Defined here because the unique_ptr has to delete Ui::PdfSignatureWidget, which is only a
// forward declaration in the header.
PdfSignatureWidget::~PdfSignatureWidget() = default;

void PdfSignatureWidget::enableWidget(bool enable)
{
    form->pdfArea->setEnabled(enable);
    form->toolWidget->setEnabled(enable);
    // The progress bar and its label stay enabled for both values, so the state of a load remains
    // readable while the page and tools are off.
    form->progressBar->setEnabled(true);
    form->label_wait->setEnabled(true);
}

// The fields of an earlier document (or of an earlier visit) must not be offered again.
void PdfSignatureWidget::resetData()
{
    previewMode = false;
    page = 0;
    loading = false;
    clearFieldList();
    setNavigationEnabled(false);
    m_scene->reset();
}

void PdfSignatureWidget::clearFieldList()
{
    // Without the blockers, emptying and refilling the list and clearing the tick would run the
    // two sigFields slots halfway through the reset. What they would do is done directly below:
    // the field name is emptied and the signature box is no longer hidden.
    const QSignalBlocker comboBlocker(form->comboBox_sigFields);
    const QSignalBlocker boxBlocker(form->checkBox_sigFields);
    form->comboBox_sigFields->clear();
    // Index 0 is a placeholder that stands for no field; the sigFields slots rely on it being
    // there.
    form->comboBox_sigFields->addItem(tr("..."));
    form->comboBox_sigFields->setEnabled(false);
    form->comboBox_sigFields->hide();
    form->checkBox_sigFields->setChecked(false);
    form->checkBox_sigFields->hide();
    m_fieldName.clear();
    m_scene->hideSignatureItem(false);
}

void PdfSignatureWidget::setNavigationEnabled(bool enabled)
{
    form->prevBtn->setEnabled(enabled);
    form->nextBtn->setEnabled(enabled);
    form->currentPageSpinbox->setEnabled(enabled);
}

void PdfSignatureWidget::setPage(int number)
{
    m_scene->setPage(number);
}

void PdfSignatureWidget::placeSignature(const QPointF &where, int number, int width, int height)
{
    m_scene->placeSignature(where, number, width, height);
}

void PdfSignatureWidget::setTextPosition(TextPosition pos)
{
    m_scene->setSignatureTextPosition(pos);
}

QSize PdfSignatureWidget::pageSize() const
{
    const QRectF area = m_scene->sceneRect();
    // Fractions are cut off, not rounded: a width of 595.9 gives 595.
    return QSize(int(area.width()), int(area.height()));
}

QRectF PdfSignatureWidget::signatureSceneRect() const
{
    return m_scene->signatureOriginalRect();
}

void PdfSignatureWidget::showProgress(bool show)
{
    form->progressBar->setVisible(show);
}

void PdfSignatureWidget::setProgressLabel(const QString &text)
{
    form->label_wait->setText(text);
}

// Starts loading at page 1; the outcome is handled in onDocumentLoaded. Navigation is switched off
// here and comes back only through showPage, so after a failed load it stays off.
void PdfSignatureWidget::loadFile(QString pdfFilename)
{
    m_pdfFilename = pdfFilename;
    loading = false;
    setNavigationEnabled(false);
    m_scene->loadFile(pdfFilename, 1);
    form->label_wait->setText(tr("Caricamento del documento in corso"));
    form->progressBar->show();
}

void PdfSignatureWidget::onDocumentLoaded(bool success)
{
    if (!success) {
        // A page refused by the rasterizer's limits gets its own message, apart from a document
        // that could not be loaded.
        form->label_wait->setText(m_scene->rasterizer()->overLimits()
                                      ? tr("Pagina non visualizzabile")
                                      : tr("Errore nel caricamento del documento"));
        form->progressBar->hide();
        Q_EMIT documentLoaded(false);
        return;
    }
    m_scene->setSignaturePixmap(m_stampFilename.isEmpty() ? QPixmap() : QPixmap(m_stampFilename));
    m_scene->setCurrentPage(1);
    updateDialog();
    fitWholePage(form->pdfArea);
    form->label_wait->setText(tr("Documento caricato correttamente"));
    form->progressBar->hide();
    Q_EMIT documentLoaded(true);
}

void PdfSignatureWidget::updateDialog()
{
    // Exactly one of the two buttons is offered: enlarge in the normal view, close in the preview.
    form->maximizeButton->setVisible(!previewMode);
    form->closeButton->setVisible(previewMode);
    form->printEdit->setText(m_stampFilename);
    form->totalPagesLabel->setText(QStringLiteral("/ %1").arg(m_scene->pageCount()));
    showPage(m_scene->currentPage());
}

void PdfSignatureWidget::showPage(int number)
{
    // Numbers outside the document, such as the -1 of a page that failed, leave the controls as
    // the caller set them.
    if (number < 1 || number > m_scene->pageCount())
        return;
    // setValue() does not emit editingFinished, so showing the number does not request the page
    // again.
    form->currentPageSpinbox->setValue(number);
    if (form->checkBox_sigFields->isChecked())
        return;
    form->currentPageSpinbox->setEnabled(true);
    // With three pages, page 1 enables only next, page 2 both buttons and page 3 only previous.
    // None of this is reached while an existing field is selected by the check box, since the
    // field decides the page.
    form->prevBtn->setEnabled(number >= 2);
    form->nextBtn->setEnabled(number < m_scene->pageCount());
}

// Common start of the page changes made through the buttons and the spin box. Both buttons stay
// disabled until onPageLoaded, so a second click cannot queue another step.
void PdfSignatureWidget::startPageRequest()
{
    form->prevBtn->setEnabled(false);
    form->nextBtn->setEnabled(false);
    form->label_wait->setText(tr("Caricamento della pagina in corso"));
    form->progressBar->show();
    loading = true;
}

void PdfSignatureWidget::onPrevButtonClicked()
{
    startPageRequest();
    m_scene->prevPage();
}

void PdfSignatureWidget::onNextButtonClicked()
{
    startPageRequest();
    m_scene->nextPage();
}

void PdfSignatureWidget::onEditValueChanged()
{
    // A request is already under way; editingFinished may arrive for the same entry, for instance
    // when the focus moves.
    if (loading)
        return;
    qCDebug(pdfLog) << "onEditValueChanged entered";
    startPageRequest();
    m_scene->setCurrentPage(form->currentPageSpinbox->value());
}

bool PdfSignatureWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == form->currentPageSpinbox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Enter || key == Qt::Key_Return) {
            onEditValueChanged();
            // Consuming the key keeps the spin box from emitting editingFinished for it as well,
            // and keeps it from travelling on to a parent such as a dialog with a default button.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PdfSignatureWidget::onPageLoaded(int number)
{
    const bool valid = number >= 1 && number <= m_scene->pageCount();
    if (!form->checkBox_sigFields->isChecked()) {
        // A page that failed leaves nothing to step from.
        form->prevBtn->setEnabled(valid);
        form->nextBtn->setEnabled(valid);
        if (!valid)
            form->currentPageSpinbox->setEnabled(false);
    }
    // Page -1 is a page the rasterizer could not render (or not within its bounds).
    form->label_wait->setText(number < 0 ? tr("Pagina non visualizzabile")
                                         : tr("Pagina caricata correttamente"));
    form->progressBar->hide();
    loading = false;
    // Comes last because it refines the buttons: above, both were enabled for any valid page, and
    // here previous goes off on the first page and next on the last.
    showPage(number);
}

void PdfSignatureWidget::addExistingSignature(int number, const QRectF &area, bool valid,
                                              QString name)
{
    // Only fields not marked valid can be chosen for signing, so only they enter the list and make
    // it appear. The scene receives a mark for every field. The item's text and its stored name
    // are the same, which lets both sigFields slots set m_fieldName.
    if (!valid) {
        form->comboBox_sigFields->addItem(
            name, QVariant::fromValue(ExistingSignatureField{name, number, area}));
        form->comboBox_sigFields->show();
        form->checkBox_sigFields->show();
    }
    m_scene->addSignatureBlock(number, area, valid, false);
}

void PdfSignatureWidget::on_checkBox_sigFields_toggled(bool checked)
{
    const int index = form->comboBox_sigFields->currentIndex();
    if (checked) {
        // Ticking the box while the placeholder is current selects nothing yet: the name stays
        // empty and the signature box stays visible until a field is picked from the list.
        m_fieldName = index == 0 ? QString() : form->comboBox_sigFields->currentText();
        m_scene->hideSignatureItem(index != 0);
        form->comboBox_sigFields->setEnabled(true);
        setNavigationEnabled(false);
        return;
    }
    m_fieldName.clear();
    m_scene->hideSignatureItem(false);
    form->comboBox_sigFields->setEnabled(false);
    const int shown = m_scene->currentPage();
    // Switches navigation back on only if a page is shown; showPage then corrects the buttons for
    // the first and last page.
    setNavigationEnabled(shown >= 1 && shown <= m_scene->pageCount());
    showPage(shown);
}

void PdfSignatureWidget::on_comboBox_sigFields_currentIndexChanged(int index)
{
    m_fieldName.clear();
    m_scene->hideSignatureItem(false);
    // Covers the placeholder at 0 and the -1 of an empty list; both mean that no field is
    // selected.
    if (index <= 0)
        return;
    const auto field = form->comboBox_sigFields->itemData(index).value<ExistingSignatureField>();
    m_fieldName = field.name;
    m_scene->setCurrentPage(field.page);
    m_scene->hideSignatureItem(true);
}

void PdfSignatureWidget::onSignaturePlaced(int number, QRectF area, QByteArray data, QSize size,
                                           bool existing)
{
    // One past the last page stands for every page: in a document of 5 pages, 6 means all of them.
    // The members are filled before the signal, so a slot called directly reads the new placement.
    page = form->checkBox_all_pages->isChecked() ? m_scene->pageCount() + 1 : number;
    rect = area;
    imageData = data;
    imageSize = size;
    existingSignature = existing;
    Q_EMIT signaturePlaced();
}

void PdfSignatureWidget::onSignAllPageclicked()
{
    // Uses the same coding as onSignaturePlaced and changes only the page; rectangle and image
    // keep the last reported placement.
    page =
        form->checkBox_all_pages->isChecked() ? m_scene->pageCount() + 1 : m_scene->currentPage();
}

// Shows a scene owned by someone else. The connections made in the constructor stay with this
// widget's first scene, so the caller has to connect the signals it needs from the new one.
void PdfSignatureWidget::setScene(PdfGraphicScene *inScene)
{
    m_scene = inScene;
    form->pdfArea->setScene(m_scene);
    fitWholePage(form->pdfArea);
    updateDialog();
}

void PdfSignatureWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        form->retranslateUi(this);
}

void PdfSignatureWidget::setReason(const QString &text)
{
    form->reason->setText(text);
}

QString PdfSignatureWidget::reason() const
{
    return form->reason->text();
}

void PdfSignatureWidget::setLocality(const QString &text)
{
    form->locality->setText(text);
}

QString PdfSignatureWidget::locality() const
{
    return form->locality->text();
}

void PdfSignatureWidget::setStampImage(const QString &path)
{
    m_stampFilename = path;
    m_scene->setSignaturePixmap(QPixmap(path));
    form->printEdit->setText(path);
}

void PdfSignatureWidget::onBrowseImageButtonClicked()
{
    CustomFileDialog dialog(nullptr);
    dialog.setNameFilter(tr("Immagini (*.jpg *.jpeg *.png);;JPEG (*.jpg *.jpeg);;*.png"));
    dialog.setDirectory(QFileInfo(m_stampFilename).absolutePath());
    dialog.selectFile(m_stampFilename);
    if (dialog.exec() != 1 || dialog.selectedFiles().isEmpty())
        return;
    chooseStampFile(dialog.selectedFiles().constFirst());
}

bool PdfSignatureWidget::chooseStampFile(const QString &path)
{
    setEnabled(false);
    // Lets the disabled state be drawn before the file is examined. The widget is enabled again
    // before a warning can open.
    QApplication::processEvents();
    const qint64 bytes = QFileInfo(path).size();
    // Only the header is read for the size: a large file is not decoded to be refused.
    QImageReader reader(path);
    const QSize pixels = reader.canRead() ? reader.size() : QSize(0, 0);
    setEnabled(true);
    // The limits are inclusive: 1024 x 768 pixels passes and 1024 x 769 is refused. A refusal
    // leaves the stamp name, the edit field and the scene untouched.
    if (bytes <= m_stampByteLimit && pixels.height() <= m_stampPixelLimit.height()
        && pixels.width() <= m_stampPixelLimit.width()) {
        m_stampFilename = path;
        form->printEdit->setText(path);
        m_scene->setSignaturePixmap(QPixmap(path));
        return true;
    }
    QMessageBox box(QMessageBox::Warning, tr("Attenzione"),
                    tr("Il file non rispetta i limiti massimi delle dimensioni"), QMessageBox::Ok,
                    this);
    box.exec();
    return false;
}

void PdfSignatureWidget::onEditPrintFinish()
{
    if (loading)
        return;
    m_stampFilename = form->printEdit->text();
    m_scene->setSignaturePixmap(QPixmap(m_stampFilename));
}

QList<QCheckBox *> PdfSignatureWidget::rdnBoxes() const
{
    return {
        form->checkBox_CN,           form->checkBox_O, form->checkBox_OU,        form->checkBox_T,
        form->checkBox_SerialNumber, form->checkBox_E, form->checkBox_san_email, form->checkBox_C,
        form->checkBox_date};
}

void PdfSignatureWidget::enableRdnFormat(int mode, const QStringList &rdn,
                                         const QStringList &disabled)
{
    // Stored for every mode, since rdnFieldList filters by it even when the boxes are hidden. Any
    // mode other than 1 leaves the ticks as they were.
    m_disabledRdnFields = disabled;
    if (mode != 1) {
        form->label_rdn->hide();
        form->scrollArea_rdn->hide();
        form->checkBox_date->hide();
        return;
    }
    form->label_rdn->show();
    form->scrollArea_rdn->show();
    form->checkBox_date->show();
    const QList<QCheckBox *> boxes = rdnBoxes();
    for (int i = 0; i < boxes.size(); ++i) {
        const QString key = QLatin1String(RdnAttributes[i].key);
        // Shown again when a later call no longer disables it.
        boxes.at(i)->setVisible(!(RdnAttributes[i].disablable && disabled.contains(key)));
        // The tick is set even on a hidden box. With rdn holding O and E and disabled holding E,
        // both are ticked, E is hidden, and rdnFieldList reports only O.
        boxes.at(i)->setChecked(rdn.contains(key));
    }
}

// Keys come out in table order, whatever the order of the list given to enableRdnFormat.
QStringList PdfSignatureWidget::rdnFieldList() const
{
    QStringList keys;
    const QList<QCheckBox *> boxes = rdnBoxes();
    for (int i = 0; i < boxes.size(); ++i) {
        const QString key = QLatin1String(RdnAttributes[i].key);
        if (!boxes.at(i)->isChecked())
            continue;
        // The date is printed when ticked, even while its box is not offered.
        if (key != QLatin1String("date") && RdnAttributes[i].disablable
            && m_disabledRdnFields.contains(key))
            continue;
        keys.append(key);
    }
    return keys;
}

void PdfSignatureWidget::enableCustomFormat(bool enable, QStringList fields)
{
    if (!enable) {
        form->groupBox_custom->hide();
        return;
    }
    form->groupBox_custom->show();
    const QList<QPair<QLineEdit *, QLineEdit *>> rows{
        {form->lineEdit_customKey1, form->lineEdit_customValue1},
        {form->lineEdit_customKey2, form->lineEdit_customValue2},
        {form->lineEdit_customKey3, form->lineEdit_customValue3}};
    for (int i = 0; i < rows.size(); ++i) {
        rows.at(i).first->show();
        rows.at(i).second->show();
        // Each entry has the form key::value. With the single entry Office::Rome the first row
        // gets Office and Rome, and the other rows become empty, because value() yields an empty
        // string for a missing index.
        const QStringList parts = fields.value(i).split(QStringLiteral("::"));
        rows.at(i).first->setText(parts.value(0));
        rows.at(i).second->setText(parts.value(1));
    }
}

// Returns three entries in row order, blank rows included; a blank row gives just the separator,
// which enableCustomFormat reads back as two empty texts.
QStringList PdfSignatureWidget::customFieldsList() const
{
    return {form->lineEdit_customKey1->text() + QStringLiteral("::")
                + form->lineEdit_customValue1->text(),
            form->lineEdit_customKey2->text() + QStringLiteral("::")
                + form->lineEdit_customValue2->text(),
            form->lineEdit_customKey3->text() + QStringLiteral("::")
                + form->lineEdit_customValue3->text()};
}

void PdfSignatureWidget::onViewDetailsClicked()
{
    PdfPreviewDialog dialog(this);
    PdfSignatureWidget *inner = dialog.pdfSigWidget();
    // setScene does not connect the shared scene, so the inner widget would otherwise not learn
    // that a page has arrived and would stay in its loading state. The connection ends when the
    // dialog is destroyed on return.
    connect(m_scene, &PdfGraphicScene::pageLoaded, inner, &PdfSignatureWidget::onPageLoaded);
    inner->setReason(reason());
    inner->setLocality(locality());
    // Still reaches the inner widget's own scene, as setScene follows later; the shared scene
    // already carries the stamp.
    inner->setStampImage(m_stampFilename);
    // isHidden() tells whether the area itself was hidden; isVisible() would also be false when
    // merely a parent is not shown.
    const int rdnMode = form->scrollArea_rdn->isHidden() ? 0 : 1;
    inner->enableRdnFormat(rdnMode, rdnFieldList(), disabledRdnFields());
    const QStringList custom = customFieldsList();
    qCDebug(pdfLog) << "customFields: " << custom;
    const bool customShown = !form->groupBox_custom->isHidden();
    if (customShown)
        inner->enableCustomFormat(true, custom);
    inner->setScene(m_scene);
    dialog.setWindowTitle(m_pdfFilename);
    inner->setProgressLabel(tr("Pagina caricata correttamente"));
    inner->showProgress(false);
    dialog.resize(799, 630);
    dialog.exec();

    setReason(inner->reason());
    setLocality(inner->locality());
    enableRdnFormat(rdnMode, inner->rdnFieldList(), inner->disabledRdnFields());
    // Only the name is copied: a stamp chosen in the preview was already set on the shared scene.
    m_stampFilename = inner->imageFilename();
    form->printEdit->setText(m_stampFilename);
    if (customShown)
        enableCustomFormat(true, inner->customFieldsList());
}

void PdfSignatureWidget::onCloseClicked()
{
    // Without a parent the button does nothing.
    if (QWidget *owner = parentWidget())
        owner->close();
}
