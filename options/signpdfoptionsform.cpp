/*
 * Edits how a PDF signature looks: stamp image, page, size, corner, reason, place and the
 * certificate attributes shown. Loading puts the stored value or a default in each control and
 * takes the result as the baseline; saving compares with it and writes what changed. The stamp
 * takes its own path: it is expanded for display, and on a change it is copied to the data folder
 * if one is configured and stored in portable form. Reset changes the controls only, and the
 * restore button follows it with a save.
 */
#include "signpdfoptionsform.h"
#include "folders.h"
#include "pathfield.h"
#include "stamppaths.h"
#include "ui_signpdfoptionsform.h"

#include "customfiledialog.h"
#include "detectdevice.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>

namespace {

// Shared by every form in the process: once set by setVolumesForTesting, these values replace the
// detected volumes, and nothing here switches back.
bool testVolumes = false;
QString testRoot;
QString testFlash;

void volumes(QString &root, QString &flash)
{
    if (testVolumes) {
        root = testRoot;
        flash = testFlash;
        return;
    }
    // The device detection fills two outputs; the second is not needed for stamp paths and is
    // dropped.
    root = rootVolume();
    QString cdrom;
    DetectDeviceMountPoints(flash, cdrom);
}

bool hasNonSpace(const QString &text)
{
    // Works on a copy, as remove() changes the string in place. Text of spaces alone counts as
    // blank.
    return !QString(text).remove(QLatin1Char(' ')).isEmpty();
}

QString percent(int value)
{
    return QString::asprintf("%d%%", value);
}

// When the subject format contains this mark, the user's choice of attributes is offered and
// saved.
const QString userDefined = QStringLiteral("$RDN_USER_DEFINED$");

// Attribute keys in the order they are stored.
const char *const rdnKeys[] = {"commonName", "O", "OU", "T", "serialNumber", "E", "C", "date"};

const QString keyStamp = QStringLiteral("pdfoptions/stamp");
const QString keyRdn = QStringLiteral("pdfoptions/rdn");
// The page the signing program takes when the profile names none.
const int defaultPage = 1;

QString defaultStamp()
{
    return resourcesDirPath(true).absoluteFilePath(QStringLiteral("stamps/default.png"));
}

// The attributes the signing program shows when the profile names none (an empty list
// included).
QStringList defaultRdn(const QHash<QString, QString> &configuration)
{
    // Three attributes as a rule, five when the language is exactly "in". The comparison is
    // case-sensitive, and a missing language counts as "eu".
    QStringList rdn{QStringLiteral("commonName"), QStringLiteral("O"), QStringLiteral("C")};
    if (configuration.value(QStringLiteral("language"), QStringLiteral("eu"))
        == QLatin1String("in"))
        rdn << QStringLiteral("OU") << QStringLiteral("T");
    return rdn;
}

} // namespace

void SignPdfOptionsForm::setVolumesForTesting(const QString &root, const QString &flash)
{
    // Affects loads and saves from now on; a form that is already filled keeps the path it shows.
    testVolumes = true;
    testRoot = root;
    testFlash = flash;
}

SignPdfOptionsForm::SignPdfOptionsForm(QWidget *parent, QHash<QString, QString> configuration)
    : QWidget(parent), ui(new Ui::SignPdfOptionsForm), configuration(configuration)
{
    ui->setupUi(this);
    showAsPath(ui->lineEdit_thumb_path);
    for (QSlider *slider : {ui->slider_sign_w, ui->slider_sign_h}) {
        // A signature cannot be set to 0 percent of width or height.
        slider->setMinimum(1);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setOrientation(Qt::Horizontal);
    }
    // The data is the corner number as stored. Load and reset find the entry by it, so the order
    // of the entries is free.
    ui->comboBox_sign_pos->addItem(tr("In alto a sinistra"), 0);
    ui->comboBox_sign_pos->addItem(tr("In alto a destra"), 1);
    ui->comboBox_sign_pos->addItem(tr("In basso a sinistra"), 2);
    ui->comboBox_sign_pos->addItem(tr("In basso a destra"), 3);
    const QString format = configuration.value(QStringLiteral("sign_pades_subject_format"));
    // Without the mark the attribute boxes are hidden, and entries() leaves their key out under
    // the same condition.
    if (!format.contains(userDefined, Qt::CaseInsensitive)) {
        ui->label_rdn->hide();
        ui->groupBox_rdn->hide();
        ui->checkBox_date->hide();
    }
    // Spaces are removed first, so the layout is recognised however it is spaced. The order still
    // matters: "align" must open the object and "font" must follow it. Such a layout gets a
    // default width of 45 percent.
    if (QString(format)
            .remove(QLatin1Char(' '))
            .contains(QLatin1String("[{\"align\":\"right\",\"font\""), Qt::CaseInsensitive))
        defaultWidthPercent = 45;
    defaultHeightPercent = 10;
    connect(ui->slider_sign_h, &QSlider::valueChanged, this,
            &SignPdfOptionsForm::onSpinHeigthChanged);
    connect(ui->slider_sign_w, &QSlider::valueChanged, this,
            &SignPdfOptionsForm::onSpinWidthChanged);
    connect(ui->toolButton_browse_thumb, &QPushButton::clicked, this,
            &SignPdfOptionsForm::onThumbButtonClicked);
    connect(ui->pushButton_restore, &QPushButton::clicked, this,
            &SignPdfOptionsForm::restoreButtonClicked);
}

SignPdfOptionsForm::~SignPdfOptionsForm()
{
    delete ui;
}

void SignPdfOptionsForm::setSignPdfOptionsForm(QSettings *settings)
{
    // Kept for the restore button, which saves into the same store.
    this->settings = settings;
    QString root, flash;
    volumes(root, flash);
    // Each control shows what the signing program will use: its default where the profile
    // holds no value.
    ui->lineEdit_thumb_path->setText(
        expandStampPath(settings->value(keyStamp, defaultStamp()).toString(), root, flash));
    ui->spinBox_sign_page->setValue(
        settings->value(QStringLiteral("pdfoptions/page"), defaultPage).toInt());
    // Read as a double and cut to a whole number: a stored text of 33.5 gives 33, where toInt
    // would give 0. The baseline then holds 33 as well, so the stored 33.5 stays until the slider
    // is moved.
    const int width =
        int(settings->value(QStringLiteral("pdfoptions/width"), defaultWidthPercent).toDouble());
    // The key is spelled "heigth" here and in entries(); both must stay the same or the stored
    // height is no longer found.
    const int height =
        int(settings->value(QStringLiteral("pdfoptions/heigth"), defaultHeightPercent).toDouble());
    ui->slider_sign_w->setValue(width);
    // Set by hand as well, because the slider emits no signal when the value equals the one it
    // already has.
    ui->label_sign_w->setText(percent(width));
    ui->slider_sign_h->setValue(height);
    ui->label_sign_h->setText(percent(height));
    ui->lineEdit_locality->setText(
        settings->value(QStringLiteral("pdfoptions/locality")).toString());
    ui->lineEdit_reason->setText(settings->value(QStringLiteral("pdfoptions/reason")).toString());
    // Without a stored corner the first one, 0, is taken. A number that no entry carries, such as
    // 9, leaves the combo without a selection and is remembered below.
    const int position = settings->value(QStringLiteral("pdfoptions/pos"), 0).toInt();
    ui->comboBox_sign_pos->setCurrentIndex(ui->comboBox_sign_pos->findData(position));
    QStringList rdn = settings->value(keyRdn).toStringList();
    // An empty stored value can come back as a list with one empty text. Without this step it
    // would untick every box instead of leading to the defaults.
    rdn.removeAll(QString());
    setRdn(rdn.isEmpty() ? defaultRdn(configuration) : rdn);
    // Saving writes back a corner that no entry carries instead of the first one.
    if (ui->comboBox_sign_pos->currentIndex() < 0)
        ui->comboBox_sign_pos->setProperty("unmatched", position);
    else
        ui->comboBox_sign_pos->setProperty("unmatched", QVariant());
    // Must follow the "unmatched" property, since entries() reads it. Otherwise the baseline could
    // hold a wrong corner, and a save without changes would write.
    shown.take(entries(configuration));
}

void SignPdfOptionsForm::setRdn(const QStringList &rdn)
{
    // In the same order as rdnKeys, as the loop pairs the two by index. The array in entries()
    // follows the same order.
    QCheckBox *boxes[] = {
        ui->checkBox_CN,           ui->checkBox_O, ui->checkBox_OU, ui->checkBox_T,
        ui->checkBox_SerialNumber, ui->checkBox_E, ui->checkBox_C,  ui->checkBox_date};
    for (int i = 0; i < 8; ++i)
        boxes[i]->setChecked(rdn.contains(QLatin1String(rdnKeys[i])));
}

SettingsBaseline::Entries
SignPdfOptionsForm::entries(const QHash<QString, QString> &configuration) const
{
    SettingsBaseline::Entries written;
    written.append({QStringLiteral("pdfoptions/width"), ui->slider_sign_w->value()});
    written.append({QStringLiteral("pdfoptions/heigth"), ui->slider_sign_h->value()});
    // The selected entry wins; without one the remembered number is returned, so a stored 9 stays
    // 9. The 0 is for a form that has neither.
    const QVariant unmatched = ui->comboBox_sign_pos->property("unmatched");
    const int position = ui->comboBox_sign_pos->currentIndex() >= 0
                             ? ui->comboBox_sign_pos->currentData().toInt()
                         : unmatched.isValid() ? unmatched.toInt()
                                               : 0;
    written.append({QStringLiteral("pdfoptions/pos"), position});
    written.append({QStringLiteral("pdfoptions/page"), ui->spinBox_sign_page->value()});
    // The path as the field shows it: the stored form is made only when it is written.
    written.append({keyStamp, ui->lineEdit_thumb_path->text()});
    // Empty text is still a valid value, so clearing the reason or the place stores an empty text
    // and does not remove the key.
    written.append({QStringLiteral("pdfoptions/reason"), ui->lineEdit_reason->text()});
    written.append({QStringLiteral("pdfoptions/locality"), ui->lineEdit_locality->text()});
    // When the boxes are not offered, the key is not entered at all and a stored list stays
    // untouched.
    if (configuration.value(QStringLiteral("sign_pades_subject_format"))
            .contains(userDefined, Qt::CaseInsensitive)) {
        const QCheckBox *boxes[] = {
            ui->checkBox_CN,           ui->checkBox_O, ui->checkBox_OU, ui->checkBox_T,
            ui->checkBox_SerialNumber, ui->checkBox_E, ui->checkBox_C,  ui->checkBox_date};
        QStringList rdn;
        // The list follows the order of rdnKeys, whatever the stored order was. The baseline is
        // built the same way, so a different order alone is no change.
        for (int i = 0; i < 8; ++i)
            if (boxes[i]->isChecked())
                rdn.append(QLatin1String(rdnKeys[i]));
        // None ticked is the signing program's default, as no value is.
        written.append({keyRdn, rdn.isEmpty() ? QVariant() : QVariant(rdn)});
    }
    return written;
}

void SignPdfOptionsForm::saveSignPdfOptionsForm(QSettings *settings,
                                                QHash<QString, QString> configuration)
{
    // Holds the stamp path as the field shows it; the form to be stored is worked out separately
    // below.
    SettingsBaseline::Entries now = entries(configuration);
    for (auto &[key, value] : now) {
        // The loop handles the stamp alone, and just when its path changed, so an unchanged image
        // is not copied again at each save.
        if (key != keyStamp || !shown.differs(key, value))
            continue;
        QString stamp = value.toString();
        QString root, flash;
        volumes(root, flash);
        const QString dataPath = configuration.value(QStringLiteral("options_pdf_datapath"));
        // With no data folder configured the copy is skipped without a message. A failed copy is
        // reported, but the save goes on.
        if (!dataPath.isEmpty() && !copyStampToDataFolder(stamp, dataPath, root, flash)) {
            // The original path stays, so the stamp is not lost.
            QPointer<QMessageBox> box = new QMessageBox(
                QMessageBox::Warning, tr("Attenzione"),
                tr("Non è stato possibile copiare il timbro nella cartella dei dati: resta "
                   "indicato il file originale"),
                QMessageBox::Ok, this);
            box->exec();
            delete box;
        }
        // Converted after the copy step, so the path is stored as that step left it.
        stamp = portableStampPath(stamp, root, flash);
        // A blank path removes the key, so the next load shows the default stamp again.
        if (hasNonSpace(stamp))
            settings->setValue(key, stamp);
        else
            settings->remove(key);
    }
    // The stamp is written above, in its stored form; the others as they are.
    SettingsBaseline::Entries others = now;
    // If the stamp stayed in the list, apply() would write the path from the field over the stored
    // form written above.
    others.removeIf([](const auto &entry) { return entry.first == keyStamp; });
    shown.apply(settings, others);
    // apply() took the list without the stamp as its baseline. Taking the full list again is
    // needed, or the stamp would count as never shown and be copied and written at each save.
    shown.take(now);
}

void SignPdfOptionsForm::resetSignPdfOptionsForm()
{
    // Changes the controls only; restoreButtonClicked does the saving.
    ui->lineEdit_thumb_path->setText(defaultStamp());
    ui->spinBox_sign_page->setValue(defaultPage);
    ui->slider_sign_w->setValue(defaultWidthPercent);
    ui->label_sign_w->setText(percent(defaultWidthPercent));
    ui->slider_sign_h->setValue(defaultHeightPercent);
    ui->label_sign_h->setText(percent(defaultHeightPercent));
    ui->lineEdit_locality->clear();
    ui->lineEdit_reason->clear();
    ui->comboBox_sign_pos->setCurrentIndex(ui->comboBox_sign_pos->findData(0));
    // The signing program's attributes; the date box keeps its state.
    const bool date = ui->checkBox_date->isChecked();
    setRdn(defaultRdn(configuration));
    // setRdn unticks every box missing from its list, and the default lists have no date, so the
    // earlier state is put back here.
    ui->checkBox_date->setChecked(date);
}

void SignPdfOptionsForm::onSpinWidthChanged(int value)
{
    ui->label_sign_w->setText(percent(value));
}

void SignPdfOptionsForm::onSpinHeigthChanged(int value)
{
    ui->label_sign_h->setText(percent(value));
}

bool SignPdfOptionsForm::stampWithinLimits(const QString &path) const
{
    // The size of the file in bytes, checked beside the pixel size because a small image can still
    // be a large file.
    const qint64 bytes = QFileInfo(path).size();
    // Only the header is read: the pixel size is all that counts, and a huge image is
    // never decoded.
    QSize size = QImageReader(path).size();
    // When the reader finds no size, the pixel limits count as met and the file size alone
    // decides.
    if (!size.isValid())
        size = QSize(0, 0);
    // The limits are inclusive: an image exactly at all three is accepted.
    return bytes <= maxStampBytes && size.height() <= maxStampHeight
           && size.width() <= maxStampWidth;
}

void SignPdfOptionsForm::onThumbButtonClicked()
{
    CustomFileDialog dialog(nullptr);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(ui->lineEdit_thumb_path->text());
    dialog.selectFile(ui->lineEdit_thumb_path->text());
    dialog.setNameFilters(
        {tr("Immagini (*.jpg *.jpeg *.png)"), tr("JPEG (*.jpg *.jpeg)"), tr("*.png")});
    // Cancelling leaves the current path in the field.
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return;
    // Locks the form during the check; processing events lets the locked state appear before the
    // file is read.
    setEnabled(false);
    QApplication::processEvents();
    const QString file = dialog.selectedFiles().constFirst();
    const bool accepted = stampWithinLimits(file);
    setEnabled(true);
    if (accepted) {
        // Only the field changes. Copying and storing wait for the next save.
        ui->lineEdit_thumb_path->setText(file);
        return;
    }
    QPointer<QMessageBox> box = new QMessageBox(
        QMessageBox::Warning, tr("Attenzione"),
        tr("Il file non rispetta i limiti massimi delle dimensioni"), QMessageBox::Ok, this);
    box->exec();
    delete box;
}

// An answer other than Yes changes nothing. After a Yes the controls are reset before the save,
// which reads them; without a first load there is no store and the reset stays on screen only.
void SignPdfOptionsForm::restoreButtonClicked()
{
    setEnabled(false);
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Warning, tr("Attenzione"),
                        tr("Vuoi ripristinare la configurazione di default?"),
                        QMessageBox::Yes | QMessageBox::No, this);
    const int answer = box->exec();
    delete box;
    if (answer == QMessageBox::Yes) {
        resetSignPdfOptionsForm();
        if (settings)
            saveSignPdfOptionsForm(settings, configuration);
    }
    setEnabled(true);
}

void SignPdfOptionsForm::changeEvent(QEvent *event)
{
    // The base class comes first; after a language change the texts of the designed form are set
    // again.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
