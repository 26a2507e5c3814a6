#include "qpagesigninput.h"
#include "folders.h"
#include "pathfield.h"
#include "processes.h"
#include "qsigntypes.h"
#include "resourcepixmap.h"
#include "ui_qpagesigninput.h"

#include "outputnaming.h"
#include "qsignwizard.h"

#include "customfiledialog.h"
#include "qcertificatedlg.h"
#include "tsautils.h"
#include "uilocale.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <QUrlQuery>

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isXmlSuffix(const QString &suffix)
{
    return sameText(suffix, QSignTypes::ExtXades) || sameText(suffix, QSignTypes::ExtEsig)
           || sameText(suffix, QSignTypes::ExtXsig);
}

bool tickedAndShown(const QAbstractButton *box)
{
    return box->isChecked() && box->isVisible();
}

bool tickedShownEnabled(const QAbstractButton *box)
{
    return box->isChecked() && box->isVisible() && box->isEnabled();
}

// Unchecks a radio button even when it is one of an exclusive pair.
void uncheck(QAbstractButton *button)
{
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(exclusive);
}

QString escapeInserted(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('$'), QLatin1String("_DOLLAR_"));
    text.replace(QLatin1Char('%'), QLatin1String("_PERCENT_"));
    text.replace(QLatin1Char('&'), QLatin1String("_AMPERSAND_"));
    return text;
}

} // namespace

QPageSignInput::QPageSignInput(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("QPageSignInput"));
}

QPageSignInput::~QPageSignInput() = default;

// The form is built on the first visit: the wizard creates every page before its first
// paint, and this one is large.
void QPageSignInput::ensureForm()
{
    if (ui)
        return;
    ui = std::make_unique<Ui::QPageSignInput>();
    ui->setupUi(this);
    companionNotice = makeCompanionNotice();
    ui->pinLayout->insertWidget(ui->pinLayout->indexOf(ui->pinAppButton) + 1, companionNotice);
    showAsPath(ui->saveAsEdit);
    if (otpLabel)
        ui->label_pin->setText(tr("Inserire l'OTP"));

    connect(ui->comboBox_signType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QPageSignInput::onTypeChange);
    connect(ui->saveAsEdit, &QLineEdit::textEdited, this, &QPageSignInput::onFilenameChanged);
    connect(ui->saveAsButton, &QPushButton::clicked, this, &QPageSignInput::onBrowseBtnClicked);
    connect(ui->massiveVerificationButton, &QPushButton::clicked, this,
            &QPageSignInput::onMassiveVerificationBtnClicked);
    connect(ui->pinEdit, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(ui->certCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QWizardPage::completeChanged);
    connect(ui->certCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QPageSignInput::onCertificateSelectionChanged);
    connect(ui->requestTimestampBox, &QCheckBox::clicked, this, &QPageSignInput::onTimestampSelect);
    // A tick the profile remembered comes without a click: the form follows the state.
    connect(ui->requestTimestampBox, &QCheckBox::toggled, this,
            &QPageSignInput::enableTimestampType);
    connect(ui->viewCertificate, &QPushButton::clicked, this, &QPageSignInput::onViewCertClicked);
    connect(ui->timestampTypeBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QPageSignInput::onTimestampSelectionChanged);
    connect(ui->timestampTypeBox, &QComboBox::currentTextChanged, ui->timestampTypeBox,
            &QWidget::setToolTip);
    connect(ui->typePadesNormal, &QRadioButton::clicked, this,
            &QPageSignInput::onPadesNormalChanged);
    connect(ui->typePadesPrintSelect, &QRadioButton::toggled, this,
            &QPageSignInput::onPadesPrintSelectChanged);
    connect(ui->typePadesPrintDefault, &QRadioButton::toggled, this,
            &QPageSignInput::onPadesPrintDefaultChanged);
    connect(ui->textEdit_openDocuments, &QTextBrowser::anchorClicked, this,
            &QPageSignInput::onLinkClicked);
    connect(ui->checkBox_p7mAddSignature, &QCheckBox::clicked, this,
            &QPageSignInput::onP7mAddSignatureChanged);
    connect(ui->checkBox_secureSave, &QCheckBox::clicked, this,
            &QPageSignInput::onSecureSaveSelected);
    connect(ui->checkBox_xades_afirma, &QCheckBox::clicked, this,
            &QPageSignInput::onXadesTypeChanged);
    connect(ui->groupBox_CadesLTV, &QGroupBox::toggled, this, &QPageSignInput::onCadesLTVChanged);
    connect(ui->groupBox_padesLTV, &QGroupBox::toggled, this, &QPageSignInput::onPadesLTVChanged);
    connect(ui->groupBox_xadesLTV, &QGroupBox::toggled, this, &QPageSignInput::onXadesLTVChanged);
    connect(ui->radioButton_cadesLTA, &QRadioButton::clicked, this,
            &QPageSignInput::onCadesLTVChange);
    connect(ui->radioButton_cadesLT, &QRadioButton::clicked, this,
            &QPageSignInput::onCadesLTVChange);
    connect(ui->pushConfigureRemoteSignatureButton, &QPushButton::clicked, this, [this]() {
        if (QSignWizard *w = signWizard())
            w->configureRemoteSignatureTollvane();
    });
    connect(this, &QPageSignInput::noCertificateFound, this, &QPageSignInput::onNoCertificateFound);
    connect(ui->pinAppButton, &QPushButton::clicked, this, &QPageSignInput::onPinAppButton);
}

// Set-up ------------------------------------------------------------------

void QPageSignInput::initializePage()
{
    ensureForm();
    QSignWizard *w = signWizard();
    const auto cfg = [w](const char *key, const char *fallback) {
        return w->configurationInt(QLatin1String(key), QLatin1String(fallback));
    };
    const int mode = w->signRequest.mode;
    const int files = int(w->inputFiles.size());

    noCertificateDialogOpen = false;
    w->encryptFiles.clear();
    if (!w->outputDir.isEmpty())
        userDefinedOutputName = true;

    setButtonText(QWizard::CommitButton, w->buttonText(QWizard::NextButton));
    if (QAbstractButton *next = w->button(QWizard::NextButton)) {
        if (auto *push = qobject_cast<QPushButton *>(next))
            push->setDefault(true);
        next->show();
    }

    if (mode == 1)
        setTitle(tr("Aggiunta firma al file"));
    else if (mode == 2)
        setTitle(tr("Controfirma del file"));

    bool hasPdf = false;
    int firstPdf = -1;
    bool hasP7m = false;
    bool allXml = true;
    hasXmlInput = false;
    for (int i = 0; i < files; ++i) {
        const QString suffix = QFileInfo(w->inputFiles.at(i)).suffix();
        if (sameText(suffix, QSignTypes::ExtPades) && !hasPdf) {
            hasPdf = true;
            firstPdf = i;
        }
        hasP7m = hasP7m || sameText(suffix, QSignTypes::ExtCades);
        const bool xml = isXmlSuffix(suffix);
        hasXmlInput = hasXmlInput || xml;
        allXml = allXml && xml;
    }

    fillCertificates();

    const bool pinHere = cfg("sign_pin_page", "0") == 0 && w->loginRequired;
    ui->label_pin->setVisible(pinHere);
    ui->pinEdit->setVisible(pinHere);
    updateCompanionNotice(companionNotice, pinHere);
    if (pinHere) {
        ui->pinEdit->clear();
        ui->pinEdit->setEchoMode(QLineEdit::Password);
        ui->pinEdit->setFocus();
    }

    ui->label_saveAs->setText(files < 2 ? tr("Salva come:") : tr("Salva in:"));
    ui->checkBox_secureSave->setVisible(w->secureSaveEnabled);
    ui->pinAppButton->setVisible(
        !strExpandPath(w->configurationValue(QStringLiteral("pairing_process_path"), {}))
             .isEmpty());

    const bool encrypt = cfg("sign_encrypt_onclose", "1") == 1;
    ui->checkBox_encryptOnClose->setVisible(encrypt);
    if (encrypt)
        ui->checkBox_encryptOnClose->setChecked(w->encryptOnClose);
    const bool destroy = cfg("sign_destroy_original", "1") == 1 && mode == 0;
    ui->checkBox_destroyOriginal->setVisible(destroy);
    if (destroy)
        ui->checkBox_destroyOriginal->setChecked(w->eraseInput);
    const bool tsl = cfg("sign_enable_tsl_verification", "0") == 1;
    ui->checkBox_tsl->setVisible(tsl);
    if (tsl)
        ui->checkBox_tsl->setChecked(w->useTrustedList);
    const bool p7mAdd = cfg("sign_multi_cades_add", "1") == 1 && mode == 0 && hasP7m;
    ui->checkBox_p7mAddSignature->setVisible(p7mAdd);
    if (p7mAdd)
        ui->checkBox_p7mAddSignature->setChecked(w->p7mAddSignature != 0 && files >= 2);

    // The PDF pages work on the first file.
    if (hasPdf && firstPdf > 0)
        w->inputFiles.swapItemsAt(0, firstPdf);

    bool xadesOffered = cfg("sign_xades_enable", "1") == 1;
    bool cadesOffered = true;
    if ((mode == 1 || mode == 2) && files > 0) {
        const QString first = QFileInfo(w->inputFiles.first()).suffix();
        if (sameText(first, QSignTypes::ExtCades))
            xadesOffered = false;
        if (sameText(first, QSignTypes::ExtXades))
            cadesOffered = false;
    }
    if (!hasPdf && !xadesOffered)
        cadesOffered = true;

    ui->checkBox_cadesDetached->setVisible(cfg("sign_enable_cades_detached", "1") == 1
                                           && mode == 0);

    ui->comboBox_signType->clear();
    if (cadesOffered)
        ui->comboBox_signType->addItem(w->signRequest.hashAlgorithm == QSignTypes::SHA256
                                               && w->signRequest.legal
                                           ? tr("Busta crittografica P7M (CAdES-Bes)")
                                           : tr("Busta crittografica P7M"),
                                       0);
    if (hasPdf) {
        const auto addPades = [this](const QString &text, int padesType) {
            ui->comboBox_signType->addItem(text, 1);
            ui->comboBox_signType->setItemData(ui->comboBox_signType->count() - 1, padesType,
                                               Qt::UserRole + 1);
        };
        if (w->padesChoice) {
            addPades(tr("Aggiungi la firma al PDF (Basic)"), 0);
            addPades(tr("Aggiungi la firma al PDF (BES)"), 1);
        } else {
            addPades(tr("Aggiungi la firma al PDF"), 1);
        }
    }
    if (xadesOffered)
        ui->comboBox_signType->addItem(tr("Documento XML"), 2);

    if (w->configurationValue(QStringLiteral("sign_algorithm"), QStringLiteral("date"))
            .startsWith(QLatin1String("user"), Qt::CaseInsensitive)) {
        ui->comboBox_signAlgo->clear();
        ui->comboBox_signAlgo->addItem(QStringLiteral("SHA256"), 0);
        ui->comboBox_signAlgo->addItem(QStringLiteral("SHA1"), 1);
        const int found = ui->comboBox_signAlgo->findData(w->signRequest.hashAlgorithm);
        ui->comboBox_signAlgo->setCurrentIndex(found < 0 ? 0 : found);
        ui->label_signAlgo->show();
        ui->comboBox_signAlgo->show();
    } else {
        ui->label_signAlgo->hide();
        ui->comboBox_signAlgo->hide();
    }

    const bool timestampsOff = cfg("sign_disable_timestamp", "0") == 1;
    if (timestampsOff)
        w->timestampRequested = false;
    ui->requestTimestampBox->setChecked(w->timestampRequested);
    ui->requestTimestampBox->setVisible(!timestampsOff);
    if (!timestampsOff) {
        const bool forced = cfg("sign_disable_check_timestamp", "0") == 1;
        ui->requestTimestampBox->setEnabled(!forced);
        if (forced)
            ui->requestTimestampBox->setChecked(true);
    }

    ui->checkBox_makeCadesAsicS->setVisible(cfg("sign_enable_asics_cades", "0") != 0);
    ui->checkBox_makeXadesAsicS->setVisible(cfg("sign_enable_asics_xades", "0") != 0);

    ui->massiveVerificationButton->setVisible(cfg("sign_enable_massive_verification", "0") != 0
                                              && cfg("verify_massive_verification", "0") != 0
                                              && files >= 2);

    if (cfg("sign_warning_page", "1") == 0) {
        buildOpenedFileList();
        ui->waitingLabel->hide();
        ui->warningWidget->show();
    } else {
        ui->warningWidget->hide();
    }

    fillTimestampForms();
    w->tsType = QSignTypes::TimestampMode(ui->timestampTypeBox->itemData(0).toInt());
    ui->timestampTypeBox->setEnabled(w->timestampRequested);
    ui->timestampTypeBox->setVisible(!timestampsOff);

    if (cfg("sign_enable_b64", "1") == 0) {
        ui->requestBase64->setChecked(false);
        ui->requestBase64->hide();
    } else {
        ui->requestBase64->show();
        ui->requestBase64->setChecked(w->signRequest.base64 == 1);
    }

    if (cfg("sign_padesenableinvisible", "0") == 0) {
        ui->typePadesNormal->hide();
    } else {
        ui->typePadesNormal->show();
        ui->typePadesNormal->setChecked(true);
        ui->padesTypeNormalWidget->setMaximumHeight(17);
        ui->padesTypeNormalWidget->setVisible(
            !w->configurationValue(QStringLiteral("sign_pdf_user_reason_list"), {})
                 .split(QLatin1Char(','), Qt::SkipEmptyParts)
                 .isEmpty());
    }
    ui->typePadesPrintSelect->setVisible(files < 2);
    if (files < 2)
        ui->typePadesPrintSelect->setChecked(true);
    ui->typePadesPrintDefault->show();
    ui->defaultConfigurationBox->show();
    if (w->profileSettings
        && !w->profileSettings->childGroups().contains(QStringLiteral("pdfoptions")))
        ui->defaultConfigurationBox->setChecked(true);
    ui->typePadesPrintDefault->setChecked(true);
    if (cfg("sign_pades_enable_default", "1") == 0) {
        uncheck(ui->typePadesPrintDefault);
        ui->typePadesPrintDefault->hide();
        ui->typePadesPrintSelect->setChecked(true);
    }

    const auto showLtv = [](bool on, QWidget *group, QWidget *label) {
        group->setVisible(on);
        label->setVisible(on);
    };
    showLtv(cfg("sign_enable_pades_ltv", "0") != 0, ui->groupBox_padesLTV, ui->label_padesLTV);
    showLtv(cfg("sign_enable_xades_xl", "0") != 0, ui->groupBox_xadesLTV, ui->label_xadesXL);
    showLtv(cfg("sign_enable_cades_ltv", "0") != 0, ui->groupBox_CadesLTV, ui->label_cadesLTV);
    const bool lta = cfg("sign_enable_all_ltva", "0") != 0;
    ui->radioButton_padesLTA->setVisible(lta);
    ui->radioButton_cadesLTA->setVisible(lta);
    ui->radioButton_xadesLTA->setVisible(lta);

    if (cfg("sign_enable_xades_afirma", "0") == 0) {
        ui->checkBox_xades_afirma->hide();
    } else {
        ui->checkBox_xades_afirma->show();
        ui->checkBox_xades_afirma->setChecked(
            QLocale::system().name().contains(QLatin1String("es_es"), Qt::CaseInsensitive));
    }
    ui->checkBox_xmlAdvancedOptions->setVisible(cfg("sign_xml_advanced_options", "0") == 1
                                                && hasXmlInput && mode == 0
                                                && !ui->checkBox_xades_afirma->isChecked());
    ui->checkBox_epes->setVisible(cfg("sign_enable_epes", "0") == 1);

    const int type = chosenSignatureType(hasPdf, allXml, xadesOffered);
    int entry = ui->comboBox_signType->findData(type);
    if (entry < 0)
        entry = 0;
    w->signRequest.format = ui->comboBox_signType->itemData(entry).toInt();
    ui->comboBox_signType->setCurrentIndex(entry);

    loadSignatureConfiguration();
    updateOutputFilename();
    onCertificateSelectionChanged(ui->certCombo->currentIndex());
}

void QPageSignInput::fillCertificates()
{
    QSignWizard *w = signWizard();
    const bool withKind =
        w->configurationInt(QStringLiteral("sign_show_certificate_ckalabel"), "0") == 1;
    // Filling selects nothing on the way: one check, of the certificate finally chosen,
    // starts when the page is set up.
    const QSignalBlocker quiet(ui->certCombo);
    ui->certCombo->clear();
    QStringList texts;
    for (const QCertificate *certificate : std::as_const(w->certificates)) {
        QString icon = QStringLiteral(":/res/cert.png");
        QString tip = tr("Certificato senza validità legale");
        if (certificate->tokenLabel.contains(QLatin1String("RemoteTollvane"),
                                             Qt::CaseInsensitive)) {
            icon = QStringLiteral(":/res/rm-sig.png");
            tip = tr("Certificato a validità legale");
        } else if (certificate->data.isLegalValid) {
            icon = QStringLiteral(":/res/cert-lv.png");
            tip = tr("Certificato a validità legale");
        }
        QString text = certificate->name;
        if (withKind) {
            const QString &token = certificate->tokenLabel;
            const QString kind = token == QLatin1String("Pellano Slot 0")
                                     ? QStringLiteral("Firma Qualificata Remota")
                                 : token == QLatin1String("QTB sw slot")
                                     ? QStringLiteral("CA di Servizio")
                                     : QStringLiteral("Smartcard");
            const QString end =
                QDateTime::fromString(certificate->data.notAfter, QStringLiteral("yyyyMMddhhmmss"))
                    .toString(QStringLiteral("dd/MM/yyyy"));
            text = kind + QStringLiteral(" - ") + text + QStringLiteral(" - ") + end;
        }
        ui->certCombo->addItem(QIcon(icon), text);
        ui->certCombo->setItemData(ui->certCombo->count() - 1, tip, Qt::ToolTipRole);
        texts.append(text);
    }
    // Two certificates of one holder read alike: their tooltips tell them apart.
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.count(texts.at(i)) < 2)
            continue;
        const QCertificateData &data = w->certificates.at(i)->data;
        const QDateTime end =
            QDateTime::fromString(data.notAfter, QStringLiteral("yyyyMMddhhmmss"));
        const QString issuer = data.issuerO.isEmpty() ? data.issuer : data.issuerO;
        const QString tip = ui->certCombo->itemData(i, Qt::ToolTipRole).toString()
                            + QLatin1Char('\n')
                            + tr("Scade il %1, emesso da %2")
                                  .arg(uiLocale().toString(end.date(), tr("d MMMM yyyy")), issuer);
        ui->certCombo->setItemData(i, tip, Qt::ToolTipRole);
    }
    ui->pushConfigureRemoteSignatureButton->setVisible(w->tollvaneEnabled);
    if (ui->certCombo->count() > 0)
        ui->certCombo->setCurrentIndex(lastUsedCertificate());
}

// The certificate used last, by the identifier the profile keeps; else the first.
int QPageSignInput::lastUsedCertificate() const
{
    const QSignWizard *w = signWizard();
    if (w->defaultUri.isEmpty())
        return 0;
    for (int i = 0; i < w->certificates.size(); ++i)
        if (w->certificates.at(i)->label.split(QLatin1Char('?')).value(1) == w->defaultUri)
            return i;
    return 0;
}

void QPageSignInput::fillTimestampForms()
{
    QSignWizard *w = signWizard();
    const QStringList formats =
        w->configurationValue(QStringLiteral("sign_timestamp_enabledformats"),
                              QStringLiteral("date"))
            .split(QLatin1Char(','));
    QStringList names;
    if (formats.contains(QStringLiteral("date"), Qt::CaseInsensitive)) {
        if (QDate::currentDate() < QSignTypes::legalDate)
            names = QStringList{QStringLiteral("m7m")};
        else
            names = QStringList{QStringLiteral("tsd"), QStringLiteral("p7m")};
    } else if (formats.contains(QStringLiteral("sign"), Qt::CaseInsensitive)) {
        if (w->signRequest.legal && w->signRequest.hashAlgorithm == QSignTypes::SHA256)
            names = QStringList{QStringLiteral("tsd"), QStringLiteral("p7m")};
        else
            names =
                QStringList{QStringLiteral("tsd"), QStringLiteral("m7m"), QStringLiteral("tsr")};
    } else {
        names = formats;
    }

    if (w->signRequest.mode == 1 || w->signRequest.mode == 2) {
        QStringList reduced = names;
        const QStringList disabled =
            w->configurationValue(QStringLiteral("sign_addcs_timesatmp_disabled"), {})
                .split(QLatin1Char(','));
        for (const QString &name : disabled)
            reduced.removeOne(name);
        if (reduced.isEmpty() && !names.isEmpty())
            reduced.append(names.first());
        names = reduced;
    }

    ui->timestampTypeBox->clear();
    const struct {
        const char *name;
        const char *text;
        QSignTypes::TimestampMode mode;
    } forms[] = {
        {"m7m", QT_TR_NOOP("Formato .M7M (con firma in allegato)"), QSignTypes::TimestampM7m},
        {"tsd", QT_TR_NOOP("Formato .TSD (con firma in allegato)"), QSignTypes::TimestampTsd},
        {"p7m", QT_TR_NOOP("Formato .P7M (con documento firmato e marcato temporalmente)"),
         QSignTypes::TimestampEmbedded},
        {"tsr", QT_TR_NOOP("Formato .TSR (senza documento in allegato)"), QSignTypes::TimestampTsr},
    };
    for (const auto &form : forms)
        if (names.contains(QLatin1String(form.name)))
            ui->timestampTypeBox->addItem(tr(form.text), int(form.mode));
    // The box keeps its width, so its list opens wide enough for whole entries and the
    // box's tooltip holds the entry shown.
    QAbstractItemView *list = ui->timestampTypeBox->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());

    const int position = w->configurationInt(QStringLiteral("sign_timestamp_default_type"), "0");
    ui->timestampTypeBox->setCurrentIndex(
        position >= 0 && position < ui->timestampTypeBox->count() ? position : 0);
}

int QPageSignInput::chosenSignatureType(bool hasPdf, bool allXml, bool xadesOffered) const
{
    QSignWizard *w = signWizard();
    const int forced = w->configurationInt(QStringLiteral("sign_force_default_type"), "-1");
    if (forced != -1)
        return forced;
    if (w->configurationInt(QStringLiteral("sign_signature_type_file_dependent"), "0") == 1) {
        for (const QString &file : std::as_const(w->inputFiles))
            if (!sameText(QFileInfo(file).suffix(), QSignTypes::ExtPades))
                return 0;
        return 1;
    }
    const int fileDefault = hasPdf ? 1 : allXml && xadesOffered ? 2 : 0;
    switch (w->signType) {
    case 0:
        return 0;
    case 1:
        return hasPdf ? 1 : fileDefault;
    case 2:
        return xadesOffered ? 2 : fileDefault;
    default:
        return fileDefault;
    }
}

bool QPageSignInput::isComplete() const
{
    const QSignWizard *w = signWizard();
    if (!w || !ui)
        return false;
    if (w->crlCheckPending || w->ocspCheckPending)
        return false;
    ui->waitingLabel->clear();
    if (ui->certCombo->currentIndex() < 0)
        return false;
    if (!w->tollvaneEnabled) {
        if (w->loginRequired)
            return !ui->pinEdit->text().isEmpty()
                   || w->configurationInt(QStringLiteral("sign_pin_page"), "0") != 0;
        return true;
    }
    const QCertificate *chosen = w->certificates.value(ui->certCombo->currentIndex());
    const bool needsPin = chosen && chosen->pinRequired;
    ui->pinEdit->setEnabled(needsPin);
    if (needsPin)
        return !ui->pinEdit->text().isEmpty();
    ui->pinEdit->clear();
    return true;
}

void QPageSignInput::setOTPLabel()
{
    otpLabel = true;
    if (ui)
        ui->label_pin->setText(tr("Inserire l'OTP"));
}

// Signature type and option rules ---------------------------------------------

QCertificate *QPageSignInput::selectedCertificate() const
{
    const QSignWizard *w = signWizard();
    return w && ui ? w->certificates.value(ui->certCombo->currentIndex()) : nullptr;
}

void QPageSignInput::onTypeChange()
{
    QSignWizard *w = signWizard();
    if (!w)
        return;
    const int format = ui->comboBox_signType->currentData(Qt::UserRole).toInt();
    w->signRequest.format = format;
    if (format == QSignTypes::SignTypePades) {
        QCertificate *chosen = w->certificates.value(w->certificateIndex);
        if (w->configurationInt(QStringLiteral("sign_get_pdf_stamp_from_smartcard"), "0") == 1
            && !w->pdfStampRead && chosen)
            Q_EMIT getPdfStampFromSmartcard(chosen);
        ui->stackWidget_types->setCurrentWidget(ui->padesWidget);
        ui->checkBox_p7mAddSignature->setEnabled(false);
    } else if (format == QSignTypes::SignTypeXades) {
        ui->stackWidget_types->setCurrentWidget(ui->xadesWidget);
        ui->checkBox_p7mAddSignature->setEnabled(false);
    } else {
        ui->stackWidget_types->setCurrentWidget(ui->cadesWidget);
        ui->checkBox_p7mAddSignature->setEnabled(true);
    }
    ui->groupBox_CadesLTV->setChecked(false);
    ui->groupBox_xadesLTV->setChecked(false);
    enableTimestampType();
    updateOutputFilename();
}

void QPageSignInput::onXadesTypeChanged()
{
    QSignWizard *w = signWizard();
    if (w->configurationInt(QStringLiteral("sign_xml_advanced_options"), "0") != 1
        || w->signRequest.mode != 0 || !hasXmlInput)
        return;
    ui->checkBox_xmlAdvancedOptions->setChecked(false);
    ui->checkBox_xmlAdvancedOptions->setVisible(!tickedAndShown(ui->checkBox_xades_afirma));
}

void QPageSignInput::on_checkBox_cadesDetached_toggled(bool checked)
{
    if (QSignWizard *w = signWizard())
        w->signRequest.detached = checked ? 1 : 0;
    if (!ui->checkBox_makeCadesAsicS->isHidden())
        ui->checkBox_makeCadesAsicS->setEnabled(checked);
    updateOutputFilename();
}

void QPageSignInput::on_checkBox_xadesDetached_toggled(bool checked)
{
    if (QSignWizard *w = signWizard())
        w->signRequest.detached = checked ? 1 : 0;
    if (!ui->checkBox_makeXadesAsicS->isHidden())
        ui->checkBox_makeXadesAsicS->setEnabled(checked);
    updateOutputFilename();
}

void QPageSignInput::onP7mAddSignatureChanged()
{
    updateOutputFilename();
}

void QPageSignInput::setPadesChange(bool checked, QRadioButton *button)
{
    if (!checked)
        return;
    for (QRadioButton *mode :
         {ui->typePadesNormal, ui->typePadesPrintSelect, ui->typePadesPrintDefault}) {
        if (!mode->isVisible())
            continue;
        if (mode == button)
            mode->setChecked(true);
        else
            uncheck(mode);
    }
}

void QPageSignInput::onPadesNormalChanged(bool)
{
    setPadesChange(true, ui->typePadesNormal);
}

void QPageSignInput::onPadesPrintSelectChanged(bool checked)
{
    setPadesChange(checked, ui->typePadesPrintSelect);
}

void QPageSignInput::onPadesPrintDefaultChanged(bool checked)
{
    // "Modifica opzioni" concerns only the graphic signature with the defaults.
    if (ui->defaultConfigurationBox->isVisible())
        ui->defaultConfigurationBox->setEnabled(ui->typePadesPrintDefault->isChecked());
    setPadesChange(checked, ui->typePadesPrintDefault);
}

void QPageSignInput::enableTimestampType()
{
    ui->timestampTypeBox->setEnabled(ui->requestTimestampBox->isChecked());
}

// A time-stamped M7M file is never Base64-encoded.
void QPageSignInput::applyBase64Rule(int index)
{
    if (ui->timestampTypeBox->itemData(index).toInt() == QSignTypes::TimestampM7m
        && ui->requestTimestampBox->isChecked()) {
        ui->requestBase64->setChecked(false);
        ui->requestBase64->setEnabled(false);
    } else {
        ui->requestBase64->setEnabled(true);
    }
}

void QPageSignInput::onTimestampSelect()
{
    enableXadesXL();
    enablePadesLTV();
    enableCadesLTV();
    applyBase64Rule(ui->timestampTypeBox->currentIndex());
    enableTimestampType();
    updateOutputFilename();
}

void QPageSignInput::onTimestampSelectionChanged(int index)
{
    if (!ui)
        return;
    applyBase64Rule(index);
    updateOutputFilename();
}

void QPageSignInput::enableLtvGroup(const char *key, QGroupBox *group, QLabel *label,
                                    const QString &message)
{
    QSignWizard *w = signWizard();
    if (!w || w->configurationInt(QLatin1String(key), QStringLiteral("0")) != 1)
        return;
    const QCertificate *chosen = selectedCertificate();
    // Long-term validation data need the chain, and come only with a time stamp.
    const bool chain =
        chosen && !chosen->data.chain.isEmpty() && !chosen->data.blockingCodes.contains(7);
    if (chain) {
        group->setEnabled(ui->requestTimestampBox->isChecked());
        label->setText(
            tr("Per incorporare le informazioni di verifica è necessario richiedere una marca "
               "temporale"));
    } else {
        group->setEnabled(false);
        label->setText(message);
    }
    if (group == ui->groupBox_padesLTV
        && w->configurationInt(QStringLiteral("sign_pades_default_ltv"), "0") == 1)
        ui->groupBox_padesLTV->setChecked(chain);
}

void QPageSignInput::enableCadesLTV()
{
    enableLtvGroup("sign_enable_cades_ltv", ui->groupBox_CadesLTV, ui->label_cadesLTV,
                   tr("La funzionalità CAdES LT/LTA è stata disabilitata in quanto non è "
                      "possibile ricostruire la catena di certificati"));
}

void QPageSignInput::enableXadesXL()
{
    enableLtvGroup("sign_enable_xades_xl", ui->groupBox_xadesLTV, ui->label_xadesXL,
                   tr("La funzionalità XAdES LT/LTA è stata disabilitata in quanto non è "
                      "possibile ricostruire la catena di certificati"));
}

void QPageSignInput::enablePadesLTV()
{
    enableLtvGroup("sign_enable_pades_ltv", ui->groupBox_padesLTV, ui->label_padesLTV,
                   tr("La funzionalità PAdES LTV/LTA è stata disabilitata in quanto non è "
                      "possibile ricostruire la catena di certificati"));
}

void QPageSignInput::onCadesLTVChanged(bool on)
{
    QSignWizard *w = signWizard();
    // The time stamp cannot change while CAdES long-term validation is on.
    ui->requestTimestampBox->setEnabled(!on);
    ui->timestampTypeBox->setEnabled(!on);
    if (!on) {
        ui->radioButton_cadesLT->setEnabled(false);
        ui->radioButton_cadesLTA->setEnabled(false);
        uncheck(ui->radioButton_cadesLT);
        uncheck(ui->radioButton_cadesLTA);
        if (w)
            w->signRequest.cadesLevel = 0;
        return;
    }
    ui->timestampTypeBox->setCurrentIndex(
        ui->timestampTypeBox->findData(int(QSignTypes::TimestampEmbedded)));
    ui->radioButton_cadesLT->setEnabled(true);
    ui->radioButton_cadesLT->setChecked(true);
    ui->radioButton_cadesLTA->setEnabled(true);
    onCadesLTVChange();
}

void QPageSignInput::onCadesLTVChange()
{
    QSignWizard *w = signWizard();
    int level = 0;
    if (tickedShownEnabled(ui->radioButton_cadesLT))
        level = 1;
    else if (tickedShownEnabled(ui->radioButton_cadesLTA))
        level = 2;
    if (level != 0)
        ui->timestampTypeBox->setCurrentIndex(ui->timestampTypeBox->count() - 1);
    if (w)
        w->signRequest.cadesLevel = level;
}

void QPageSignInput::onPadesLTVChanged(bool on)
{
    switchLtvLevels(on, ui->radioButton_padesLT, ui->radioButton_padesLTA);
    enablePadesLTV();
}

void QPageSignInput::onXadesLTVChanged(bool on)
{
    switchLtvLevels(on, ui->radioButton_xadesLT, ui->radioButton_xadesLTA);
    enableXadesXL();
}

// The time stamp stays while long-term validation data are asked for.
void QPageSignInput::switchLtvLevels(bool on, QRadioButton *lt, QRadioButton *lta)
{
    ui->requestTimestampBox->setEnabled(!on);
    lt->setEnabled(on);
    lta->setEnabled(on);
    if (on) {
        lt->setChecked(true);
    } else {
        uncheck(lt);
        uncheck(lta);
    }
}

// Remembered last signature -------------------------------------------------

void QPageSignInput::loadSignatureConfiguration()
{
    QSignWizard *w = signWizard();
    const int files = int(w->inputFiles.size());
    if (w->configurationInt(QStringLiteral("sign_pades_default_advanced"), "0") == 1
        && ui->typePadesPrintSelect->isEnabled() && files < 2) {
        ui->typePadesPrintSelect->setChecked(true);
        ui->defaultConfigurationBox->setEnabled(false);
    }
    if (w->configurationInt(QStringLiteral("sign_pades_default_ltv"), "0") == 1
        && ui->typePadesPrintSelect->isEnabled() && ui->requestTimestampBox->isEnabled()
        && files < 2 && ui->comboBox_signType->currentData().toInt() == 1) {
        ui->requestTimestampBox->setChecked(true);
        enablePadesLTV();
    }
    if (!w->profileSettings)
        return;
    QSettings &settings = *w->profileSettings;

    if (w->configurationInt(QStringLiteral("sign_enable_remember_last_signature"), "0") == 1) {
        const std::pair<const char *, QCheckBox *> boxes[] = {
            {"sign/destroyoriginal", ui->checkBox_destroyOriginal},
            {"sign/encryptOnClose", ui->checkBox_encryptOnClose},
            {"sign/tslvalidation", ui->checkBox_tsl},
            {"sign/requestTimestamp", ui->requestTimestampBox},
            {"sign/cadesRequestBase64", ui->requestBase64},
        };
        for (const auto &[key, box] : boxes) {
            if (!settings.value(QLatin1String(key), QStringLiteral("0")).toBool()
                || !box->isEnabled())
                continue;
            box->setChecked(true);
            if (box == ui->requestTimestampBox) {
                enablePadesLTV();
                enableXadesXL();
                enableCadesLTV();
            }
        }
    }

    const int padesType =
        settings.value(QStringLiteral("sign/padestype"), QStringLiteral("-1")).toString().toInt();
    if (padesType == -1 || !ui->padesWidget->isEnabled())
        return;
    QRadioButton *modes[] = {ui->typePadesNormal, ui->typePadesPrintSelect,
                             ui->typePadesPrintDefault};
    if (padesType < 0 || padesType > 2 || !modes[padesType]->isEnabled())
        return;
    modes[padesType]->setChecked(true);
    if (padesType == 2
        && settings.value(QStringLiteral("sign/defaultConfigurationBox"), QStringLiteral("0"))
               .toBool()
        && ui->defaultConfigurationBox->isEnabled())
        ui->defaultConfigurationBox->setChecked(true);
}

void QPageSignInput::saveLastSignature()
{
    QSignWizard *w = signWizard();
    if (!w->profileSettings)
        return;
    QSettings &settings = *w->profileSettings;
    if (w->configurationInt(QStringLiteral("sign_use_last_certificate"), "1") == 1)
        settings.setValue(QStringLiteral("certificate/uri"), w->defaultUri);
    if (w->configurationInt(QStringLiteral("sign_enable_remember_last_signature"), "0") != 1)
        return;

    const auto shownState = [](const QAbstractButton *box) {
        return box->isEnabled() && box->isVisible() && box->isChecked();
    };
    settings.setValue(QStringLiteral("sign/defaulttype"), w->signRequest.format);
    settings.setValue(QStringLiteral("sign/destroyoriginal"),
                      shownState(ui->checkBox_destroyOriginal));
    settings.setValue(QStringLiteral("sign/encryptOnClose"),
                      shownState(ui->checkBox_encryptOnClose));
    settings.setValue(QStringLiteral("sign/requestTimestamp"), shownState(ui->requestTimestampBox));
    settings.setValue(QStringLiteral("sign/tslvalidation"), shownState(ui->checkBox_tsl));
    settings.setValue(QStringLiteral("sign/cadesRequestBase64"),
                      shownState(ui->requestBase64) && ui->cadesWidget->isVisible());
    settings.setValue(QStringLiteral("sign/defaultConfigurationBox"), false);
    settings.setValue(QStringLiteral("sign/padestype"), QStringLiteral("-1"));

    if (!ui->padesWidget->isEnabled() || !ui->padesWidget->isVisible())
        return;
    const std::pair<QRadioButton *, const char *> modes[] = {{ui->typePadesNormal, "0"},
                                                             {ui->typePadesPrintSelect, "1"},
                                                             {ui->typePadesPrintDefault, "2"}};
    for (const auto &[button, value] : modes) {
        if (!shownState(button))
            continue;
        settings.setValue(QStringLiteral("sign/padestype"), QLatin1String(value));
        if (button == ui->typePadesPrintDefault && ui->defaultConfigurationBox->isEnabled())
            settings.setValue(QStringLiteral("sign/defaultConfigurationBox"),
                              ui->defaultConfigurationBox->isChecked());
        break;
    }
}

// Output name ---------------------------------------------------------------

void QPageSignInput::updateOutputFilename()
{
    QSignWizard *w = signWizard();
    if (!w || !ui)
        return;
    const QString result = proposedOutput(w->outputDir);
    w->outputDir = result;
    ui->saveAsEdit->setText(QDir::toNativeSeparators(result));
}

QString QPageSignInput::proposedOutput(const QString &current) const
{
    QSignWizard *w = signWizard();
    OutputProposal proposal;
    proposal.inputs = w->inputFiles;
    proposal.rootDir = w->rootDir;
    if (w->profileSettings)
        proposal.configuredFolder =
            w->profileSettings->value(QStringLiteral("sign/defaultoutputpath")).toString();
    proposal.format = w->signRequest.format;
    proposal.mode = w->signRequest.mode;
    proposal.timestampRequested = ui->requestTimestampBox->isChecked();
    proposal.tsType = ui->timestampTypeBox->currentData().toInt();
    proposal.p7mAddSignature = tickedShownEnabled(ui->checkBox_p7mAddSignature);
    proposal.cadesDetached = ui->checkBox_cadesDetached->isChecked();
    proposal.userDefined = userDefinedOutputName;
    return proposedOutputName(proposal, current);
}

void QPageSignInput::onFilenameChanged(QString text)
{
    if (QSignWizard *w = signWizard())
        w->outputDir = text;
    userDefinedOutputName = true;
}

// Documents, certificate and PIN ----------------------------------------------

void QPageSignInput::buildOpenedFileList()
{
    QSignWizard *w = signWizard();
    ui->warningLabel_up->setVisible(true);
    ui->warningLabel_up->setText(tr("Verranno firmati i seguenti file:"));
    QString html = QStringLiteral("<table>");
    for (int i = 0; i < w->inputFiles.size(); ++i) {
        const QString &path = w->inputFiles.at(i);
        const QString status =
            examinedFiles.contains(path) ? tr(" (Esaminato)") : tr(" (Non esaminato)");
        // File names are the user's text, never markup.
        html += QStringLiteral("<tr><td><a href=\"openfile?index=%1\">%2</a></td><td>%3</td></tr>")
                    .arg(i)
                    .arg(QFileInfo(path).fileName().toHtmlEscaped(), status.toHtmlEscaped());
    }
    html += QStringLiteral("</table>");
    ui->textEdit_openDocuments->setHtml(html);
    ui->textEdit_openDocuments->setVisible(true);
}

void QPageSignInput::onLinkClicked(QUrl url)
{
    QSignWizard *w = signWizard();
    // Only the links of the document list open anything.
    if (!w || !url.scheme().isEmpty() || !url.host().isEmpty()
        || url.path() != QLatin1String("openfile"))
        return;
    bool ok = false;
    const int index = QUrlQuery(url).queryItemValue(QStringLiteral("index")).toInt(&ok, 10);
    if (!ok || index < 0 || index >= w->inputFiles.size())
        return;
    const QString path = w->inputFiles.at(index);
    w->openContent(path);
    if (!examinedFiles.contains(path))
        examinedFiles.append(path);
    buildOpenedFileList();
}

void QPageSignInput::onMassiveVerificationBtnClicked()
{
    QSignWizard *w = signWizard();
    const QString folder = applicationsWorkingPath().canonicalPath();
    // Absolute paths: none can be taken for an option.
    QStringList arguments{QStringLiteral("--massive-input")};
    for (const QString &file : std::as_const(w->inputFiles))
        arguments << QFileInfo(file).absoluteFilePath();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONHOME"), folder);
    QProcess process;
    process.setProgram(applicationPath(QStringLiteral("verify")));
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    process.startDetached();
}

void QPageSignInput::onBrowseBtnClicked()
{
    QSignWizard *w = signWizard();
    const QFileInfo current(QDir::fromNativeSeparators(ui->saveAsEdit->text()));
    QString suffix = QSignTypes::ExtCades;
    QString filter = tr("Busta P7M (*.%1)").arg(suffix);
    if (ui->requestTimestampBox->isChecked()) {
        switch (ui->timestampTypeBox->currentData().toInt()) {
        case QSignTypes::TimestampTsr:
            suffix = QSignTypes::ExtDetachedTsr;
            break;
        case QSignTypes::TimestampM7m:
            suffix = QSignTypes::ExtAttachedM7m;
            break;
        case QSignTypes::TimestampTsd:
            suffix = QSignTypes::ExtAttachedTsd;
            break;
        default:
            break;
        }
        filter = tr("Timestamp (*.%1)").arg(suffix);
    }

    CustomFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(current.absolutePath());
    if (w->inputFiles.size() < 2) {
        if (w->signRequest.format == QSignTypes::SignTypePades) {
            filter = tr("PAdES (*.%1)").arg(QSignTypes::ExtPades);
            suffix = QSignTypes::ExtPades;
        } else if (w->signRequest.format == QSignTypes::SignTypeXades) {
            filter = tr("XAdES (*.%1)").arg(QSignTypes::ExtXades);
            suffix = QSignTypes::ExtXades;
        }
        dialog.setNameFilters(QStringList{filter});
        dialog.setDefaultSuffix(suffix);
    } else {
        dialog.setFileMode(QFileDialog::Directory);
    }
    dialog.selectFile(current.fileName());
    if (dialog.exec() == 1 && !dialog.selectedFiles().isEmpty()) {
        w->outputDir = dialog.selectedFiles().first();
        userDefinedOutputName = true;
    }
    updateOutputFilename();
}

void QPageSignInput::onSecureSaveSelected()
{
    const bool secure = ui->checkBox_secureSave->isChecked();
    if (QSignWizard *w = signWizard())
        w->secureSave = secure;
    ui->saveAsEdit->setEnabled(!secure);
    ui->saveAsButton->setEnabled(!secure);
}

void QPageSignInput::onViewCertClicked()
{
    const QCertificate *chosen = selectedCertificate();
    if (!chosen)
        return;
    QCertificateDlg dialog(this);
    dialog.populate(chosen->data);
    dialog.exec();
}

void QPageSignInput::onCertificateSelectionChanged(int index)
{
    QSignWizard *w = signWizard();
    if (!w || !ui)
        return;
    qDebug() << "onCertificateSelectionChanged" << index;
    if (w->tollvaneEnabled) {
        setEnabled(true);
        if (w->certificates.isEmpty()) {
            setEnabled(false);
            QTimer::singleShot(500, this, &QPageSignInput::onNoCertificateFound);
            return;
        }
    }
    if (index < 0 || ui->certCombo->count() == 0)
        return;
    QCertificate *certificate = w->certificates.value(index);
    if (!certificate)
        return;
    ui->certCombo->setToolTip(ui->certCombo->itemText(index));
    enableXadesXL();
    enablePadesLTV();
    enableCadesLTV();

    bool pending = false;
    const int warningPage = w->configurationInt(QStringLiteral("sign_warning_page"), "1");
    if (warningPage == 1) {
        w->crlCheckPending = w->checkCertificateCrlRevocation != 0;
        w->ocspCheckPending = w->checkCertificateOcspRevocation != 0;
        pending = w->crlCheckPending || w->ocspCheckPending;
        if (pending) {
            const QString text = tr("Verifica dello stato di revoca in corso...");
            ui->waitingLabel->setText(QStringLiteral("<b>%1</b>").arg(text));
            ui->waitingLabel->setAccessibleName(text);
            QAccessibleValueChangeEvent event(ui->waitingLabel, text);
            QAccessible::updateAccessibility(&event);
        }
    } else {
        if (warningPage != 0)
            ui->warningLabel_up->hide();
        ui->warningLabel_down->hide();
    }

    const QString &token = certificate->tokenLabel;
    ui->pinAppButton->setEnabled(token.contains(QLatin1String("Vantry-Key"))
                                 || token.contains(QLatin1String("Vantry Key")));
    Q_EMIT completeChanged();

    const bool allLevels = w->checkCertificateChain != 0 && w->checkCertificateKeyUsages != 0
                           && w->checkCertificateCrlRevocation != 0
                           && w->checkCertificateOcspRevocation != 0;
    if (allLevels || pending) {
        ++w->certificateChecksRunning;
        Q_EMIT checkCertificateValidity(
            certificate, w->checkCertificateChain, w->checkCertificateKeyUsages,
            w->checkCertificateCrlRevocation, w->checkCertificateOcspRevocation);
    }
}

void QPageSignInput::onNoCertificateFound()
{
    qDebug() << "QPageSignInput::onNoCertificateFound()";
    QSignWizard *w = signWizard();
    // A timer of an earlier visit finds the list filled or the page gone.
    if (!w || noCertificateDialogOpen || w->currentPage() != this || !w->certificates.isEmpty())
        return;
    noCertificateDialogOpen = true;
    for (;;) {
        QMessageBox box(QMessageBox::Critical, tr("Attenzione"),
                        tr("Non sono stati rilevati Certificati"), QMessageBox::NoButton, this);
        QPushButton *reload = box.addButton(tr("Ricarica Certificati"), QMessageBox::ActionRole);
        QPushButton *remote =
            box.addButton(tr("Configura Certificati Remoti"), QMessageBox::ActionRole);
        box.addButton(QMessageBox::Abort);
        box.setEscapeButton(QMessageBox::Abort);
        box.setModal(true);
        box.exec();
        box.hide();
        QAbstractButton *clicked = box.clickedButton();
        if (clicked == reload) {
            noCertificateDialogOpen = false;
            w->certificateReloadRequested = true;
            w->outcomes.clear();
            w->startedInAddMode = false;
            w->lastCode = 0;
            w->setWizardPages(true);
            w->restart();
            return;
        }
        if (clicked == remote) {
            if (w->configureRemoteSignatureTollvane()) {
                noCertificateDialogOpen = false;
                return;
            }
            continue;
        }
        noCertificateDialogOpen = false;
        QCoreApplication::exit(1);
        return;
    }
}

void QPageSignInput::onPinAppButton()
{
    qDebug() << "onPinAppButton clicked";
    QSignWizard *w = signWizard();
    const QString tool =
        strExpandPath(w->configurationValue(QStringLiteral("pairing_process_path"), {}));
    if (tool.isEmpty())
        return;
    const QCertificate *chosen = selectedCertificate();
    qDebug() << "callHistoryProcess with --qrcode";
    callHistoryProcess(tool, QStringLiteral("--qrcode"),
                       chosen ? chosen->data.serialNumber : QString(), QString());
}

void QPageSignInput::setPin(QString pin)
{
    qDebug() << "Set PIN label";
    if (!ui)
        return;
    ui->pinEdit->clear();
    ui->pinEdit->setText(pin);
}

void QPageSignInput::onViewDocClicked()
{
    if (QSignWizard *w = signWizard())
        w->openContent();
}

// The request -------------------------------------------------------------

QString QPageSignInput::expandDefaultText(QString text, const QStringList &rdn, bool showKeys,
                                          const QStringList &custom)
{
    const QString rdnPlaceholder = QStringLiteral("$RDN_USER_DEFINED$");
    if (text.contains(rdnPlaceholder, Qt::CaseInsensitive))
        text.replace(rdnPlaceholder, QSignWizard::buildRdnFormat(rdn, showKeys));

    static const QRegularExpression pattern(QStringLiteral("\\$CUSTOM_([A-Za-z0-9_\\./\\-\\s]*)"));
    QStringList placeholders;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        placeholders.append(QStringLiteral("$CUSTOM_") + it.next().captured(1));
    for (int i = 0; i < placeholders.size(); ++i) {
        QString label;
        QString value;
        const QStringList parts = custom.value(i).split(QStringLiteral("::"));
        if (i < custom.size() && parts.size() >= 2) {
            label = parts.at(0);
            value = parts.at(1);
        }
        QString inserted;
        if (!value.isEmpty())
            inserted = label.isEmpty() ? value : QStringLiteral("%1: %2").arg(label, value);
        text.replace(placeholders.at(i), escapeInserted(inserted));
    }
    return text;
}

void QPageSignInput::assemblePadesOptions()
{
    QSignWizard *w = signWizard();
    w->signRequest.format = 1;
    const int padesType = ui->comboBox_signType->currentData(Qt::UserRole + 1).toInt();
    w->pdfOption.padesForm = padesType;
    w->defaultPdfOption.padesForm = padesType;
    if (ui->typePadesNormal->isChecked()) {
        w->pdfPlacementMode = 0;
        w->pdfOption.page = 0;
        if (w->profileSettings) {
            w->pdfOption.reason =
                w->profileSettings->value(QStringLiteral("pdfoptions/reason")).toString();
            w->pdfOption.locality =
                w->profileSettings->value(QStringLiteral("pdfoptions/locality")).toString();
        }
    } else if (ui->typePadesPrintSelect->isChecked()) {
        w->pdfPlacementMode = 1;
    } else if (ui->typePadesPrintDefault->isChecked()) {
        w->pdfPlacementMode = ui->defaultConfigurationBox->isChecked() ? 2 : 3;
        w->defaultPdfOption.subFilter = w->pdfOption.subFilter;
        w->defaultPdfOption.subjectFormat = w->pdfOption.subjectFormat;
        if (w->pdfPlacementMode == 3 && w->profileSettings) {
            const QSettings &settings = *w->profileSettings;
            w->defaultPdfOption.subjectFormat = expandDefaultText(
                w->defaultPdfOption.subjectFormat,
                settings.value(QStringLiteral("pdfoptions/rdn")).toStringList(), w->rdnShowKeys,
                settings
                    .value(QStringLiteral("pdfoptions/custom"),
                           QStringList{QStringLiteral("::"), QStringLiteral("::"),
                                       QStringLiteral("::")})
                    .toStringList());
        }
        w->pdfOption = w->defaultPdfOption;
    }
}

void QPageSignInput::assembleXadesOptions(QSignTypes::XmlOption &copy)
{
    QSignWizard *w = signWizard();
    QSignTypes::XmlOption &options = w->xadesOptions;
    w->signRequest.format = 2;
    const QString suffix = QFileInfo(w->inputFiles.value(0)).suffix();
    const bool keyInfo =
        w->configurationInt(QStringLiteral("sign_xades_add_key_info_ref"), "1") == 1;
    options.xpath.clear();
    options.transforms.clear();
    options.level = ui->requestTimestampBox->isChecked() ? 1 : 0;
    options.mode = QSignTypes::XadesSignatureModeEnveloped;
    options.canonicalization = w->defaultC14n;
    options.afirma = false;
    options.addKeyInfoRef = keyInfo;
    const int mode = w->signRequest.mode;
    if (mode == 1)
        options.mode = QSignTypes::XadesSignatureModeInternalDetached;
    if (mode == 1 || mode == 2) {
        options.xpath = w->signRequest.target;
    } else if (ui->checkBox_xadesDetached->isChecked()) {
        qDebug() << "QSignTypes::XadesSignatureModeExtDetached";
        options.mode = QSignTypes::XadesSignatureModeExtDetached;
        if (ui->checkBox_makeXadesAsicS->isEnabled() && ui->checkBox_makeXadesAsicS->isChecked())
            w->signRequest.asics = 1;
    }
    copy = options;
    copy.afirma = false;
    copy.addKeyInfoRef = keyInfo;
    if (!isXmlSuffix(suffix) && !ui->checkBox_xadesDetached->isChecked())
        copy.mode = QSignTypes::XadesSignatureModeNotXml;
}

// False when no service is configured: the page then stays.
bool QPageSignInput::useConfiguredTimestampService()
{
    QSignWizard *w = signWizard();
    w->timestampRequested = false;
    QDir folder = w->profilePath;
    if (w->configurationInt(QStringLiteral("timestamp_disable_modify"), "0") != 0)
        folder = QDir(resourcesDirPath(true).absoluteFilePath(QStringLiteral("default")));
    QSettings settings(folder.absoluteFilePath(TSACONF_FILENAME), QSettings::IniFormat);
    QList<QSignTypes::TimestampRequest> services;
    for (const QString &group : settings.childGroups())
        services.append(readTimestampConfiguration(settings, group));
    if (services.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, tr("Attenzione"),
                        tr("Nessun servizio di marcatura temporale configurato."), QMessageBox::Ok,
                        this);
        box.setWindowModality(Qt::WindowModal);
        box.exec();
        return false;
    }
    if (w->signRequest.format == QSignTypes::SignTypeCades
        && w->configurationInt(QStringLiteral("sign_pin_page"), "0") != 2)
        setCommitPage(true);
    w->tsRequest = services.first();
    Q_EMIT setTimestampPar(w->tsRequest, w->tsType, w->tsAlgo);
    return true;
}

bool QPageSignInput::validatePage()
{
    QSignWizard *w = signWizard();
    if (!w || !ui)
        return false;
    const auto warn = [this](const QString &text, QMessageBox::StandardButtons buttons) {
        QMessageBox box(QMessageBox::Warning, tr("Attenzione"), text, buttons, this);
        box.setWindowModality(Qt::WindowModal);
        return box.exec();
    };
    const int configuredService =
        w->configurationInt(QStringLiteral("sign_disable_check_timestamp"), "0");
    const int files = int(w->inputFiles.size());

    const int timestampIndex = ui->timestampTypeBox->currentIndex();
    const int index = ui->certCombo->currentIndex();
    const QString typed = QDir::fromNativeSeparators(ui->saveAsEdit->text());
    const QFileInfo output(typed);
    QFileInfo outputFolder(output.absolutePath());
    w->secureSave = ui->checkBox_secureSave->isChecked();
    if (files > 1)
        outputFolder = output;

    if (index < 0 || index >= w->certificates.size())
        return false;
    QCertificate *certificate = w->certificates.at(index);
    const int format = ui->comboBox_signType->currentData(Qt::UserRole).toInt();

    w->certificateIndex = index;
    w->defaultUri = certificate->label.split(QLatin1Char('?')).value(1);

    if (w->configurationInt(QStringLiteral("sign_show_certificate_ckalabel"), "0") == 1
        && w->configurationInt(QStringLiteral("sign_warning_page"), "0") == 0
        && certificate->data.keyLength == 2047) {
        QString text = tr("Si è verificato un errore relativo al certificato di firma.\nSi prega "
                          "di contattare il customer care Brevisca");
        const QString phone = w->configurationValue(QStringLiteral("sign_customer_care_phone"), {});
        if (!phone.isEmpty())
            text += QStringLiteral(" (tel. ") + phone + QStringLiteral(")");
        QMessageBox box(QMessageBox::Warning, tr("Attenzione"), text, QMessageBox::Ok);
        box.setWindowIcon(resourceIcon(QStringLiteral(":/icon.ico")));
        box.setIconPixmap(resourcePixmap(QStringLiteral(":/res/error.png"))
                              .scaledToHeight(32, Qt::SmoothTransformation));
        box.exec();
        return false;
    }

    bool skipOverwrite = false;
    bool addToEnvelope = false;
    w->p7mAddSignature = 0;
    if (tickedShownEnabled(ui->checkBox_p7mAddSignature)) {
        w->p7mAddSignature = 1;
        if (QFileInfo(w->inputFiles.value(0)).suffix() == QSignTypes::ExtCades
            && w->signRequest.format == QSignTypes::SignTypeCades) {
            w->signRequest.mode = 1;
            skipOverwrite = true;
            addToEnvelope = true;
        }
    }
    if (!addToEnvelope) {
        const int mode = w->signRequest.mode;
        skipOverwrite =
            mode == 1 || mode == 2 || userDefinedOutputName || files > 1 || w->secureSave;
        if (mode == 0) {
            const QString outputPath = output.canonicalFilePath();
            const QString inputPath = QFileInfo(w->inputFiles.value(0)).canonicalFilePath();
            if (!outputPath.isEmpty() && sameText(outputPath, inputPath)) {
                warn(tr("Non è possibile salvare il file con lo stesso nome del file "
                        "d'ingresso.\nSelezionare un nuovo nome file per continuare."),
                     QMessageBox::Ok);
                ui->saveAsEdit->selectAll();
                return false;
            }
        }
    }

    if (!outputFolder.exists()) {
        if (warn(tr("La cartella di destinazione non esiste.Vuoi crearla?"),
                 QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return false;
        QDir().mkpath(outputFolder.absoluteFilePath());
    }
    if (output.exists() && !skipOverwrite
        && warn(tr("Il file esiste già. Vuoi sovrascriverlo?"), QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return false;

    QSignTypes::XmlOption xadesCopy;
    xadesCopy.addKeyInfoRef = false;
    if (format == QSignTypes::SignTypePades) {
        assemblePadesOptions();
    } else if (format == QSignTypes::SignTypeXades) {
        assembleXadesOptions(xadesCopy);
    } else {
        w->signRequest.format = 0;
        w->signRequest.detached = ui->checkBox_cadesDetached->isChecked() ? 1 : 0;
        if (ui->checkBox_cadesDetached->isChecked() && ui->checkBox_makeCadesAsicS->isEnabled()
            && ui->checkBox_makeCadesAsicS->isChecked())
            w->signRequest.asics = 1;
    }

    w->outputDir = typed;

    const int pinPage = w->configurationInt(QStringLiteral("sign_pin_page"), "0");
    if (pinPage == 0)
        w->pin = ui->pinEdit->text();
    else if (pinPage == 2)
        w->pin.clear();

    if (ui->checkBox_tsl->isVisible() && !ui->checkBox_tsl->isChecked())
        w->useTrustedList = false;
    w->tsType = QSignTypes::TimestampMode(
        timestampIndex < 0 ? 0 : ui->timestampTypeBox->itemData(timestampIndex).toInt());
    if (configuredService == 1) {
        if (!useConfiguredTimestampService())
            return false;
    } else {
        w->timestampRequested = ui->requestTimestampBox->isChecked();
    }
    w->signaturePolicyRequested = tickedAndShown(ui->checkBox_epes);
    w->encryptOnClose = tickedAndShown(ui->checkBox_encryptOnClose);

    // Engine and tools get an absolute path, whatever was typed.
    QString firstOutput = files > 1 ? w->buildOutputFilename(w->inputFiles.first())
                                    : QFileInfo(w->outputDir).absoluteFilePath();
    w->signRequest.base64 = ui->requestBase64->isChecked() ? 1 : 0;

    if (ui->groupBox_xadesLTV->isChecked() && ui->groupBox_xadesLTV->isEnabled()
        && ui->groupBox_xadesLTV->isVisible()) {
        int level = 0;
        if (tickedShownEnabled(ui->radioButton_xadesLT))
            level = 5;
        else if (tickedShownEnabled(ui->radioButton_xadesLTA))
            level = 6;
        w->xadesOptions.level = level;
        xadesCopy.level = level;
    }
    w->pdfOption.padesLevel = 0;
    if (ui->groupBox_padesLTV->isChecked() && ui->groupBox_padesLTV->isVisible()
        && ui->groupBox_padesLTV->isEnabled()) {
        if (tickedShownEnabled(ui->radioButton_padesLT))
            w->pdfOption.padesLevel = 1;
        else if (tickedShownEnabled(ui->radioButton_padesLTA))
            w->pdfOption.padesLevel = 2;
    }
    if (tickedAndShown(ui->checkBox_xades_afirma))
        xadesCopy.afirma = true;
    w->xadesOptionsRequested = tickedAndShown(ui->checkBox_xmlAdvancedOptions);

    QSignTypes::SignRequest request = w->signRequest;
    if (request.format == QSignTypes::SignTypePades)
        w->pdfOption.subFilter = w->pdfOption.padesForm != 0 ? 1 : 0;
    if (w->configurationValue(QStringLiteral("sign_algorithm"), QStringLiteral("date"))
            .startsWith(QLatin1String("user"), Qt::CaseInsensitive))
        request.hashAlgorithm = ui->comboBox_signAlgo->currentData().toInt();
    if (w->secureSave)
        firstOutput = w->buildSecureFilename(firstOutput);
    if (!w->useTrustedList) {
        certificate->data.blockingCodes.removeOne(6);
        certificate->data.blockingCodes.removeOne(7);
    }
    // An envelope that receives a further signature is its own output: never destroy it.
    const bool outputIsInput = QFileInfo(firstOutput).absoluteFilePath()
                               == QFileInfo(w->inputFiles.value(0)).absoluteFilePath();
    w->eraseInput =
        tickedAndShown(ui->checkBox_destroyOriginal) && request.mode == 0 && !outputIsInput;

    w->outputFiles.clear();
    w->outputFiles.append(firstOutput);
    saveLastSignature();

    // Wiped once taken and the page is left: the next-id question comes whenever the
    // buttons change, also while the user types.
    ui->pinEdit->clear();
    Q_EMIT setSignPar(w->pin, certificate, request, firstOutput);
    Q_EMIT setPadesPar(w->pdfOption);
    Q_EMIT setXadesPar(xadesCopy);
    return true;
}
