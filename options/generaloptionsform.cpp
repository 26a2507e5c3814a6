/*
 * Offers plain setters and getters for the general settings, passes button clicks on as signals,
 * and works out two status lines from files in the profile folder. The enable and hide methods
 * change what is visible, not the values, so a hidden control can still be read. The language list
 * must be filled before a language is chosen. Both status methods start from an unfavourable or
 * unknown state and replace it only when the files give a usable answer.
 */
#include "generaloptionsform.h"
#include "resourcepixmap.h"
#include "ui_generaloptionsform.h"
#include "uilocale.h"

#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPixmap>
#include <QSettings>
#include <QSpacerItem>
#include <QTimeZone>

namespace {

// The colour is part of the resource name: "red" loads circle-red.png. The image is fitted into 12
// by 12 pixels with its proportions kept.
QPixmap statusIcon(const QString &colour)
{
    return resourcePixmap(QStringLiteral(":/res/circle-%1.png").arg(colour))
        .scaled(12, 12, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A hidden row gives its spacer's room back, a shown one takes it again.
void setSpacer(QSpacerItem *spacer, bool normal)
{
    // changeSize alone does not make the layout recompute, so callers must invalidate the row's
    // layout afterwards.
    spacer->changeSize(normal ? 40 : 0, normal ? 20 : 0,
                       normal ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Minimum);
}

// Formats the date and time as they stand, without converting the time zone: a moment in UTC is
// shown in UTC.
QString shownTime(const QDateTime &moment)
{
    const QLocale locale = uiLocale();
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + locale.toString(moment.time(), QLocale::ShortFormat);
}

} // namespace

GeneralOptionsForm::GeneralOptionsForm(QWidget *parent)
    : QWidget(parent), ui(new Ui::GeneralOptionsForm)
{
    ui->setupUi(this);
    // These names are looked up by setLanguages; a code missing here is shown as the code itself.
    languageNames.insert(QStringLiteral("en_US"), tr("English"));
    languageNames.insert(QStringLiteral("it_IT"), tr("Italiano"));
    // This separator is shared by the two update options and appears as soon as either is enabled.
    ui->line_2->hide();
    // The icon keeps its size; the text beside it takes the free width.
    ui->horizontalLayout_tsl->setStretch(1, 1);
    ui->horizontalLayout_sw->setStretch(1, 1);
    connect(ui->pushButton_deletecrl, &QPushButton::clicked, this,
            &GeneralOptionsForm::deleteCRLCacheClicked);
    connect(ui->pushButton_defaultconf, &QPushButton::clicked, this,
            &GeneralOptionsForm::restoreDefaultConfigurationClicked);
    connect(ui->pushButton_startUpdate, &QPushButton::clicked, this,
            &GeneralOptionsForm::startUpdateClicked);
    connect(ui->pushButton_startTSLUpdate, &QPushButton::clicked, this,
            &GeneralOptionsForm::startTSLUpdateClicked);
}

GeneralOptionsForm::~GeneralOptionsForm()
{
    delete ui;
}

void GeneralOptionsForm::enableOptionAdvanced(bool show)
{
    ui->checkBox_advanced->setVisible(show);
}

void GeneralOptionsForm::enableOptionSmartcardMode(bool show)
{
    ui->comboBox_qtb->setVisible(show);
    ui->label_qtb->setVisible(show);
    if (!show)
        setSpacer(ui->horizontalSpacer_qtb, false);
    ui->horizontalLayout_qtb->invalidate();
}

void GeneralOptionsForm::enableOptionCRLCache(bool show)
{
    ui->pushButton_deletecrl->setVisible(show);
    setSpacer(ui->horizontalSpacer_crl, show);
    ui->horizontalLayout_crl->invalidate();
}

void GeneralOptionsForm::enableOptionDefaultConfiguration(bool show)
{
    ui->pushButton_defaultconf->setVisible(show);
    setSpacer(ui->horizontalSpacer_defaultconf, show);
    ui->horizontalLayout_defaultconf->invalidate();
}

void GeneralOptionsForm::enableOptionLanguage(bool show)
{
    ui->label_lang->setVisible(show);
    ui->comboBox_lang->setVisible(show);
    ui->label_langdetails->setVisible(show);
    setSpacer(ui->horizontalSpacer_lang, show);
    ui->horizontalLayout_lang->invalidate();
}

void GeneralOptionsForm::enableOptionStartUpdate(bool show)
{
    ui->pushButton_startUpdate->setVisible(show);
    ui->label_updateWarning->setVisible(show);
    ui->line_3->setVisible(show);
    // A false value leaves line_2 alone, because enableOptionStartTSLUpdate may have shown it for
    // its own button.
    if (show)
        ui->line_2->show();
}

void GeneralOptionsForm::enableOptionStartTSLUpdate(bool show)
{
    ui->pushButton_startTSLUpdate->setVisible(show);
    if (show)
        ui->line_2->show();
}

void GeneralOptionsForm::hideDisableUpdaterOption()
{
    ui->line->hide();
    ui->checkBox_disableUpdater->hide();
}

void GeneralOptionsForm::hideTSLStatus()
{
    ui->tslImage->hide();
    ui->tslLabel->hide();
}

void GeneralOptionsForm::hideUpdateStatus()
{
    ui->swVersionImage->hide();
    ui->swVersionLabel->hide();
}

void GeneralOptionsForm::setAdvancedChecked(bool checked)
{
    ui->checkBox_advanced->setChecked(checked);
}

bool GeneralOptionsForm::advancedChecked() const
{
    return ui->checkBox_advanced->isChecked();
}

void GeneralOptionsForm::setDisableUpdaterChecked(bool checked)
{
    ui->checkBox_disableUpdater->setChecked(checked);
}

bool GeneralOptionsForm::disableUpdaterChecked() const
{
    return ui->checkBox_disableUpdater->isChecked();
}

// The row position carries the meaning: row 1 stands for true, here and in smartcardModeSelected.
void GeneralOptionsForm::setSmartcardModeComboBox(bool withoutQtb)
{
    ui->comboBox_qtb->setCurrentIndex(withoutQtb ? 1 : 0);
}

bool GeneralOptionsForm::smartcardModeSelected() const
{
    return ui->comboBox_qtb->currentIndex() == 1;
}

// Appends to the entries already there, so a second call with the same names would list them
// twice. The code is kept as item data for setLanguage and language: "it_IT" shows as "Italiano",
// while "fr_FR" shows unchanged.
void GeneralOptionsForm::setLanguages(const QStringList &names)
{
    for (const QString &name : names)
        ui->comboBox_lang->addItem(languageNames.value(name, name), name);
}

void GeneralOptionsForm::setLanguage(const QString &name)
{
    // The match is exact, so "it" does not find "it_IT". An unknown code selects the first row; in
    // an empty box there is still no current row, and language returns an empty text.
    const int row =
        ui->comboBox_lang->findData(name, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui->comboBox_lang->setCurrentIndex(row >= 0 ? row : 0);
}

QString GeneralOptionsForm::language() const
{
    return ui->comboBox_lang->currentIndex() < 0 ? QString()
                                                 : ui->comboBox_lang->currentData().toString();
}

void GeneralOptionsForm::setTSLStatus(const QDir &profile)
{
    QString text = tr("Lista delle CA accreditate non aggiornata");
    QString colour = QStringLiteral("red");
    const QString path = profile.filePath(QStringLiteral("tslstore/tslupdate.conf"));
    // A missing file, or a folder of that name, keeps the red state set above.
    if (QFileInfo(path).isFile()) {
        QSettings file(path, QSettings::IniFormat);
        const QString format = QStringLiteral("yyyyMMddhhmmss");
        QDateTime last =
            QDateTime::fromString(file.value(QStringLiteral("tsl/lastupdate")).toString(), format);
        QDateTime next =
            QDateTime::fromString(file.value(QStringLiteral("tsl/nextupdate")).toString(), format);
        // Both dates must parse: "20300131120000" reads as 31 January 2030, 12:00:00. If either is
        // absent or malformed, the list is reported as not updated.
        if (last.isValid() && next.isValid()) {
            // Relabels the parsed times as UTC without shifting them: 12:00 stays 12:00.
            // fromString yields local time, which would put the expiry check below off by the
            // local offset.
            last.setTimeSpec(Qt::UTC);
            next.setTimeSpec(Qt::UTC);
            const QString dateColour = next < QDateTime::currentDateTimeUtc()
                                           ? QStringLiteral("red")
                                           : QStringLiteral("black");
            // The icon says that a dated list exists; whether its validity has run out is told by
            // the colour of the second date.
            colour = QStringLiteral("green");
            text = tr("Lista delle CA accreditate aggiornata in data %1 valida fino al <span "
                      "style='color:%3;'>%2</span>")
                       .arg(shownTime(last), shownTime(next), dateColour);
        }
    }
    ui->tslImage->setPixmap(statusIcon(colour));
    // Rich text is set explicitly because the message colours the date with a span element.
    ui->tslLabel->setTextFormat(Qt::RichText);
    ui->tslLabel->setText(text);
}

// Compares the two version files by content and never reads a version number from them: equal
// checksums mean up to date, different ones mean an update is pending, and a missing file leaves
// the orange unknown state.
void GeneralOptionsForm::setUpdateStatus(const QDir &profile)
{
    QString text = tr("Non è possibile determinare lo stato di aggiornamento del software");
    QString colour = QStringLiteral("orange");
    const QString current = profile.filePath(QStringLiteral("updater/current_version.conf"));
    const QString next = profile.filePath(QStringLiteral("updater/next_version.conf"));
    if (QFileInfo::exists(current) && QFileInfo::exists(next)) {
        const QString a = fileChecksum(current, QCryptographicHash::Sha1);
        const QString b = fileChecksum(next, QCryptographicHash::Sha1);
        // An unreadable file tells nothing about the version: the state stays unknown.
        if (!a.isEmpty() && !b.isEmpty()) {
            colour = a == b ? QStringLiteral("green") : QStringLiteral("red");
            text = a == b ? tr("Il software risulta aggiornato")
                          : tr("Il software non risulta aggiornato");
        }
    }
    ui->swVersionImage->setPixmap(statusIcon(colour));
    ui->swVersionLabel->setText(text);
}

// Returns the digest as lowercase hex, or an empty text if the file cannot be opened. A readable
// empty file still gives a digest, so callers can tell the two cases apart.
QString GeneralOptionsForm::fileChecksum(const QString &path,
                                         QCryptographicHash::Algorithm algorithm)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(algorithm);
    // The size at the start limits the reading, so data appended meanwhile is not hashed. A file
    // of 25000 bytes is read in pieces of up to 10240, for instance 10240, 10240 and 4520.
    qint64 left = file.size();
    char buffer[10240];
    while (left > 0) {
        const qint64 got = file.read(buffer, qMin<qint64>(left, sizeof buffer));
        if (got <= 0)
            break;
        // Hashes the bytes actually read, since a read may return less than was asked for and the
        // rest of the buffer is then stale.
        hash.addData(QByteArrayView(buffer, got));
        left -= got;
    }
    file.close();
    return QString::fromLatin1(hash.result().toHex());
}

void GeneralOptionsForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
