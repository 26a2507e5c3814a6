/*
 * Gathers what a signing run needs: certificate, signature type, options, time stamp, output name
 * and PIN. initializePage describes the run in InputPageFacts, lets inputPageRules decide which
 * controls are offered and fills the form accordingly; from then on the slots keep the wizard's
 * signRequest and the form in step. Changes that affect the result's name lead to
 * updateOutputFilename, and a new certificate reapplies the long-term validation rules and may
 * start a validity check. As the form is built late, several methods test ui before they touch it.
 */
#include "qpagesigninput.h"
#include "folders.h"
#include "pathfield.h"
#include "processes.h"
#include "qsigntypes.h"
#include "ui_qpagesigninput.h"

#include "outputnaming.h"
#include "qsignwizard.h"

#include "customfiledialog.h"
#include "qcertificatedlg.h"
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
#include <QSettings>
#include <QTimer>
#include <QUrlQuery>

namespace {

// Unchecks a radio button even when it is one of an exclusive pair.
void uncheck(QAbstractButton *button)
{
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted for
    // the moment and then put back to what it was.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(exclusive);
}

} // namespace

QPageSignInput::QPageSignInput(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("QPageSignInput"));
}

QPageSignInput::~QPageSignInput() = default;

bool QPageSignInput::tickedAndShown(const QAbstractButton *box)
{
    // isVisible is also false when a parent is hidden, so a tick on a part of the form that is not
    // showing does not count.
    return box->isChecked() && box->isVisible();
}

bool QPageSignInput::tickedShownEnabled(const QAbstractButton *box)
{
    // A disabled box keeps its tick. The extra test makes such a tick count as off, as for
    // checkBox_p7mAddSignature while PAdES or XAdES is chosen.
    return box->isChecked() && box->isVisible() && box->isEnabled();
}

// The form is built on the first visit: the wizard creates every page before its first
// paint, and this one is large.
void QPageSignInput::ensureForm()
{
    // The guard protects the connections as well as the form: connecting a second time would run
    // the slots twice for one event.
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
    // textEdited reports typing but not setText, so a name written by updateOutputFilename is not
    // taken for one the user chose.
    connect(ui->saveAsEdit, &QLineEdit::textEdited, this, &QPageSignInput::onFilenameChanged);
    connect(ui->saveAsButton, &QPushButton::clicked, this, &QPageSignInput::onBrowseBtnClicked);
    connect(ui->massiveVerificationButton, &QPushButton::clicked, this,
            &QPageSignInput::onMassiveVerificationBtnClicked);
    connect(ui->pinEdit, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(ui->certCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QWizardPage::completeChanged);
    connect(ui->certCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QPageSignInput::onCertificateSelectionChanged);
    // clicked does not fire for setChecked, so the ticks set by initializePage do not run
    // onTimestampSelect while the page is still being filled.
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

InputPageFacts QPageSignInput::pageFacts() const
{
    const QSignWizard *w = signWizard();
    InputPageFacts facts;
    facts.inputs = w->inputFiles;
    facts.mode = w->signRequest.mode;
    facts.preferredType = w->signType;
    facts.loginRequired = w->loginRequired;
    facts.padesChoice = w->padesChoice;
    facts.legalSha256 = w->signRequest.hashAlgorithm == QSignTypes::SHA256 && w->signRequest.legal;
    facts.today = QDate::currentDate();
    facts.format = w->signRequest.format;
    facts.userDefinedOutput = userDefinedOutputName;
    facts.secureSave = w->secureSave;
    if (const QCertificate *chosen = selectedCertificate())
        facts.keyLength = chosen->data.keyLength;
    // Before the form exists the facts about ticks keep the defaults of InputPageFacts.
    if (!ui)
        return facts;
    facts.p7mAddSignature = tickedShownEnabled(ui->checkBox_p7mAddSignature);
    const auto longTerm = [](const QGroupBox *group) {
        return group->isChecked() && group->isEnabled() && group->isVisible();
    };
    facts.xadesLongTerm = longTerm(ui->groupBox_xadesLTV);
    facts.xadesLt = tickedShownEnabled(ui->radioButton_xadesLT);
    facts.xadesLta = tickedShownEnabled(ui->radioButton_xadesLTA);
    facts.padesLongTerm = longTerm(ui->groupBox_padesLTV);
    facts.padesLt = tickedShownEnabled(ui->radioButton_padesLT);
    facts.padesLta = tickedShownEnabled(ui->radioButton_padesLTA);
    return facts;
}

void QPageSignInput::initializePage()
{
    ensureForm();
    QSignWizard *w = signWizard();
    const int mode = w->signRequest.mode;
    const int files = int(w->inputFiles.size());

    noCertificateDialogOpen = false;
    w->encryptFiles.clear();
    // An output path already held by the wizard counts as the user's own; proposedOutput passes
    // this on to the naming rules.
    if (!w->outputDir.isEmpty())
        userDefinedOutputName = true;

    // The same wording on both buttons, so the page looks alike whether or not it is a commit
    // page.
    setButtonText(QWizard::CommitButton, w->buttonText(QWizard::NextButton));
    if (QAbstractButton *next = w->button(QWizard::NextButton)) {
        if (auto *push = qobject_cast<QPushButton *>(next))
            push->setDefault(true);
        next->show();
    }

    if (mode == QSignTypes::SignModeAddSignature)
        setTitle(tr("Aggiunta firma al file"));
    else if (mode == QSignTypes::SignModeCountersign)
        setTitle(tr("Controfirma del file"));

    // The certificates come before the rules: pageFacts takes the key length from the selected
    // entry, which exists only once the list is filled.
    fillCertificates();
    const InputPageRules rules = inputPageRules(SignConfiguration{w->configuration}, pageFacts());
    // Kept in the page because onXadesTypeChanged needs it later, when the rules are gone.
    hasXmlInput = rules.hasXmlInput;

    ui->label_pin->setVisible(rules.pinField);
    ui->pinEdit->setVisible(rules.pinField);
    updateCompanionNotice(companionNotice, rules.pinField);
    if (rules.pinField) {
        // The field starts empty on each visit, so a PIN typed earlier has to be entered again.
        ui->pinEdit->clear();
        ui->pinEdit->setEchoMode(QLineEdit::Password);
        ui->pinEdit->setFocus();
    }

    // One file is saved under a name, two or more into a folder; onBrowseBtnClicked draws the line
    // at the same number.
    ui->label_saveAs->setText(files < 2 ? tr("Salva come:") : tr("Salva in:"));
    ui->checkBox_secureSave->setVisible(w->secureSaveEnabled);
    // The button shows only when the configured path expands to something; onPinAppButton expands
    // it again and gives up on an empty result.
    ui->pinAppButton->setVisible(
        !strExpandPath(w->configurationValue(QStringLiteral("pairing_process_path"), {}))
             .isEmpty());

    ui->checkBox_encryptOnClose->setVisible(rules.encryptOnClose);
    if (rules.encryptOnClose)
        ui->checkBox_encryptOnClose->setChecked(w->encryptOnClose);
    ui->checkBox_destroyOriginal->setVisible(rules.destroyOriginal);
    if (rules.destroyOriginal)
        ui->checkBox_destroyOriginal->setChecked(w->eraseInput);
    ui->checkBox_tsl->setVisible(rules.trustedList);
    if (rules.trustedList)
        ui->checkBox_tsl->setChecked(w->useTrustedList);
    ui->checkBox_p7mAddSignature->setVisible(rules.p7mAddSignature);
    // The wizard's saved choice is applied from two files on. With a single file the box is
    // offered but starts without a tick.
    if (rules.p7mAddSignature)
        ui->checkBox_p7mAddSignature->setChecked(w->p7mAddSignature != 0 && files >= 2);

    // The PDF pages work on the first file.
    if (rules.firstPdf > 0)
        w->inputFiles.swapItemsAt(0, rules.firstPdf);

    ui->checkBox_cadesDetached->setVisible(rules.cadesDetached);

    // Emptying and refilling the box can emit currentIndexChanged, so onTypeChange may run on the
    // way and write passing values to signRequest.format. The value that counts is set near the
    // end of this method.
    ui->comboBox_signType->clear();
    for (const SignTypeEntry &entry : rules.types) {
        QString text;
        if (entry.type == QSignTypes::SignTypeCades)
            text = rules.cadesBes ? tr("Busta crittografica P7M (CAdES-Bes)")
                                  : tr("Busta crittografica P7M");
        else if (entry.type == QSignTypes::SignTypeXades)
            text = tr("Documento XML");
        else if (!w->padesChoice)
            text = tr("Aggiungi la firma al PDF");
        else
            text = entry.padesForm == 0 ? tr("Aggiungi la firma al PDF (Basic)")
                                        : tr("Aggiungi la firma al PDF (BES)");
        // The type travels as item data, where signTypeAt finds it. For PAdES the form goes one
        // role higher, so two entries of the same type can still be told apart.
        ui->comboBox_signType->addItem(text, int(entry.type));
        if (entry.type == QSignTypes::SignTypePades)
            ui->comboBox_signType->setItemData(ui->comboBox_signType->count() - 1, entry.padesForm,
                                               Qt::UserRole + 1);
    }

    ui->label_signAlgo->setVisible(rules.hashChoice);
    ui->comboBox_signAlgo->setVisible(rules.hashChoice);
    if (rules.hashChoice) {
        ui->comboBox_signAlgo->clear();
        ui->comboBox_signAlgo->addItem(QStringLiteral("SHA256"), int(QSignTypes::SHA256));
        ui->comboBox_signAlgo->addItem(QStringLiteral("SHA1"), int(QSignTypes::SHA1));
        // An algorithm that is not in the list falls back to the first entry, SHA256.
        const int found = ui->comboBox_signAlgo->findData(w->signRequest.hashAlgorithm);
        ui->comboBox_signAlgo->setCurrentIndex(found < 0 ? 0 : found);
    }

    // Cleared before the box is set from it, so that a hidden box cannot carry a request for a
    // time stamp.
    if (!rules.timestampShown)
        w->timestampRequested = false;
    ui->requestTimestampBox->setChecked(w->timestampRequested);
    ui->requestTimestampBox->setVisible(rules.timestampShown);
    if (rules.timestampShown) {
        ui->requestTimestampBox->setEnabled(!rules.timestampForced);
        if (rules.timestampForced)
            ui->requestTimestampBox->setChecked(true);
    }

    ui->checkBox_makeCadesAsicS->setVisible(rules.cadesAsics);
    ui->checkBox_makeXadesAsicS->setVisible(rules.xadesAsics);
    ui->massiveVerificationButton->setVisible(rules.massiveVerification);

    if (rules.documentList) {
        buildOpenedFileList();
        ui->waitingLabel->hide();
        ui->warningWidget->show();
    } else {
        ui->warningWidget->hide();
    }

    fillTimestampForms(rules);
    w->tsType = QSignTypes::TimestampMode(ui->timestampTypeBox->itemData(0).toInt());
    ui->timestampTypeBox->setEnabled(w->timestampRequested);
    ui->timestampTypeBox->setVisible(rules.timestampShown);

    ui->requestBase64->setVisible(rules.base64);
    ui->requestBase64->setChecked(rules.base64 && w->signRequest.base64 == 1);

    ui->typePadesNormal->setVisible(rules.padesInvisible);
    if (rules.padesInvisible) {
        ui->typePadesNormal->setChecked(true);
        ui->padesTypeNormalWidget->setMaximumHeight(17);
        ui->padesTypeNormalWidget->setVisible(rules.padesReasons);
    }
    ui->typePadesPrintSelect->setVisible(rules.padesPlaced);
    if (rules.padesPlaced)
        ui->typePadesPrintSelect->setChecked(true);
    ui->typePadesPrintDefault->show();
    ui->defaultConfigurationBox->show();
    // As long as the profile has no "pdfoptions" group, no defaults have been saved, and the box
    // to edit them starts ticked. Otherwise its state is left alone.
    if (w->profileSettings
        && !w->profileSettings->childGroups().contains(QStringLiteral("pdfoptions")))
        ui->defaultConfigurationBox->setChecked(true);
    // The graphic signature with the defaults is the preselected one; where the rules exclude it,
    // the signature placed by hand takes over below.
    ui->typePadesPrintDefault->setChecked(true);
    if (!rules.padesDefault) {
        uncheck(ui->typePadesPrintDefault);
        ui->typePadesPrintDefault->hide();
        ui->typePadesPrintSelect->setChecked(true);
    }

    const auto showLtv = [](bool on, QWidget *group, QWidget *label) {
        group->setVisible(on);
        label->setVisible(on);
    };
    showLtv(rules.padesLongTerm, ui->groupBox_padesLTV, ui->label_padesLTV);
    showLtv(rules.xadesLongTerm, ui->groupBox_xadesLTV, ui->label_xadesXL);
    showLtv(rules.cadesLongTerm, ui->groupBox_CadesLTV, ui->label_cadesLTV);
    ui->radioButton_padesLTA->setVisible(rules.longTermArchive);
    ui->radioButton_cadesLTA->setVisible(rules.longTermArchive);
    ui->radioButton_xadesLTA->setVisible(rules.longTermArchive);

    ui->checkBox_xades_afirma->setVisible(rules.afirma);
    // The match needs both language and country: es_ES ticks the box, es_MX does not.
    if (rules.afirma)
        ui->checkBox_xades_afirma->setChecked(
            QLocale::system().name().contains(QLatin1String("es_es"), Qt::CaseInsensitive));
    // Depends on the tick set just above, so it has to come after it.
    ui->checkBox_xmlAdvancedOptions->setVisible(rules.xmlAdvanced
                                                && !ui->checkBox_xades_afirma->isChecked());
    ui->checkBox_epes->setVisible(rules.epes);

    // An index past the end of the list selects the first entry.
    const int entry = rules.chosenType < ui->comboBox_signType->count() ? rules.chosenType : 0;
    // Written directly because setCurrentIndex emits nothing when the entry is already current,
    // and onTypeChange would then not run.
    w->signRequest.format = signTypeAt(entry);
    ui->comboBox_signType->setCurrentIndex(entry);

    loadSignatureConfiguration();
    // The name depends on the type, the time stamp and the other options, so it is worked out
    // after they are set.
    updateOutputFilename();
    // Called by hand, since fillCertificates filled the list with its signals blocked.
    onCertificateSelectionChanged(ui->certCombo->currentIndex());
}

void QPageSignInput::fillCertificates()
{
    QSignWizard *w = signWizard();
    const SignConfiguration config{w->configuration};
    // Filling selects nothing on the way: one check, of the certificate finally chosen,
    // starts when the page is set up.
    const QSignalBlocker quiet(ui->certCombo);
    ui->certCombo->clear();
    QStringList texts;
    // Entry i of the box is certificate i of the wizard. selectedCertificate and
    // onCertificateSelectionChanged use the box's index on that list, so nothing may be skipped or
    // sorted here.
    for (const QCertificate *certificate : std::as_const(w->certificates)) {
        const CertificateEntry entry = certificateEntry(config, *certificate);
        ui->certCombo->addItem(QIcon(entry.icon), entry.text);
        ui->certCombo->setItemData(ui->certCombo->count() - 1,
                                   entry.legal ? tr("Certificato a validità legale")
                                               : tr("Certificato senza validità legale"),
                                   Qt::ToolTipRole);
        texts.append(entry.text);
    }
    // Two certificates of one holder read alike: their tooltips tell them apart.
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.count(texts.at(i)) < 2)
            continue;
        const QCertificateData &data = w->certificates.at(i)->data;
        // The end date is read from a digit string: 20301231235959 becomes 31 December 2030 at
        // 23:59:59, of which the tooltip shows the date.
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
        ui->certCombo->setCurrentIndex(lastUsedCertificate(w->certificates, w->defaultUri));
}

void QPageSignInput::fillTimestampForms(const InputPageRules &rules)
{
    ui->timestampTypeBox->clear();
    // Which forms appear, and in what order, is up to the rules, so later code reads the form from
    // the item data. onCadesLTVChange is the exception: it selects the last entry, and the order
    // matters there.
    for (const QSignTypes::TimestampMode form : rules.timestampForms) {
        switch (form) {
        case QSignTypes::TimestampM7m:
            ui->timestampTypeBox->addItem(tr("Formato .M7M (con firma in allegato)"), int(form));
            break;
        case QSignTypes::TimestampTsd:
            ui->timestampTypeBox->addItem(tr("Formato .TSD (con firma in allegato)"), int(form));
            break;
        case QSignTypes::TimestampEmbedded:
            ui->timestampTypeBox->addItem(
                tr("Formato .P7M (con documento firmato e marcato temporalmente)"), int(form));
            break;
        default:
            ui->timestampTypeBox->addItem(tr("Formato .TSR (senza documento in allegato)"),
                                          int(form));
            break;
        }
    }
    // The box keeps its width, so its list opens wide enough for whole entries and the
    // box's tooltip holds the entry shown.
    QAbstractItemView *list = ui->timestampTypeBox->view();
    // The widest entry plus the frame on both sides: a hint of 240 with a frame of 1 gives 242.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
    ui->timestampTypeBox->setCurrentIndex(rules.timestampDefault);
}

QSignTypes::SignType QPageSignInput::signTypeAt(int index) const
{
    return QSignTypes::SignType(ui->comboBox_signType->itemData(index).toInt());
}

bool QPageSignInput::isComplete() const
{
    const QSignWizard *w = signWizard();
    if (!w || !ui)
        return false;
    // Next stays off until both revocation checks have been answered;
    // onCertificateSelectionChanged sets these flags.
    if (w->crlCheckPending || w->ocspCheckPending)
        return false;
    // Once nothing is pending the waiting text goes, so the next query after the answer removes it
    // without a separate slot.
    ui->waitingLabel->clear();
    if (ui->certCombo->currentIndex() < 0)
        return false;
    if (!w->tollvaneEnabled) {
        // The PIN is demanded here only while sign_pin_page is 0. With another value the field may
        // stay empty and the page still lets the user go on.
        if (w->loginRequired)
            return !ui->pinEdit->text().isEmpty()
                   || w->configurationInt(QStringLiteral("sign_pin_page"), "0") != 0;
        return true;
    }
    // In this mode each certificate says for itself whether it needs a PIN, and the field is
    // enabled or disabled to match.
    const QCertificate *chosen = w->certificates.value(ui->certCombo->currentIndex());
    const bool needsPin = chosen && chosen->pinRequired;
    ui->pinEdit->setEnabled(needsPin);
    if (needsPin)
        return !ui->pinEdit->text().isEmpty();
    // Clearing a filled field emits textChanged, then completeChanged, and leads back here. The
    // second pass finds the field empty and emits nothing, which ends the loop.
    ui->pinEdit->clear();
    return true;
}

void QPageSignInput::setOTPLabel()
{
    // Remembered in case the form does not exist yet; ensureForm then sets the label when it
    // builds it.
    otpLabel = true;
    if (ui)
        ui->label_pin->setText(tr("Inserire l'OTP"));
}

// Signature type and option rules ---------------------------------------------

QCertificate *QPageSignInput::selectedCertificate() const
{
    const QSignWizard *w = signWizard();
    // With nothing selected the index is -1, for which value() returns null, so callers must test
    // the result.
    return w && ui ? w->certificates.value(ui->certCombo->currentIndex()) : nullptr;
}

void QPageSignInput::onTypeChange()
{
    QSignWizard *w = signWizard();
    if (!w)
        return;
    const QSignTypes::SignType format = signTypeAt(ui->comboBox_signType->currentIndex());
    w->signRequest.format = format;
    if (format == QSignTypes::SignTypePades) {
        QCertificate *chosen = w->certificates.value(w->certificateIndex);
        // The stamp is requested only if the configuration asks for it and pdfStampRead is unset,
        // so returning to PAdES after a successful read does not go to the card again.
        if (w->configurationInt(QStringLiteral("sign_get_pdf_stamp_from_smartcard"), "0") == 1
            && !w->pdfStampRead && chosen)
            Q_EMIT getPdfStampFromSmartcard(chosen);
        ui->stackWidget_types->setCurrentWidget(ui->padesWidget);
        // Disabling is enough to switch the option off, as pageFacts and proposedOutput ignore a
        // tick on a disabled box.
        ui->checkBox_p7mAddSignature->setEnabled(false);
    } else if (format == QSignTypes::SignTypeXades) {
        ui->stackWidget_types->setCurrentWidget(ui->xadesWidget);
        ui->checkBox_p7mAddSignature->setEnabled(false);
    } else {
        ui->stackWidget_types->setCurrentWidget(ui->cadesWidget);
        ui->checkBox_p7mAddSignature->setEnabled(true);
    }
    // Long-term choices of the CAdES and XAdES kind do not survive a change of type. If one was
    // on, its toggled slot also clears the levels.
    ui->groupBox_CadesLTV->setChecked(false);
    ui->groupBox_xadesLTV->setChecked(false);
    // Has to follow the lines above: onCadesLTVChanged enables the list of forms when it switches
    // off, even without a time stamp, and this call ties the list to the tick again.
    enableTimestampType();
    updateOutputFilename();
}

void QPageSignInput::onXadesTypeChanged()
{
    QSignWizard *w = signWizard();
    // The advanced options exist for plain signing of XML input when the configuration allows
    // them; in other cases there is nothing to adjust.
    if (w->configurationInt(QStringLiteral("sign_xml_advanced_options"), "0") != 1
        || w->signRequest.mode != QSignTypes::SignModeSign || !hasXmlInput)
        return;
    // Unticked before it may be hidden, so that no advanced option stays on out of sight.
    ui->checkBox_xmlAdvancedOptions->setChecked(false);
    ui->checkBox_xmlAdvancedOptions->setVisible(!tickedAndShown(ui->checkBox_xades_afirma));
}

void QPageSignInput::on_checkBox_cadesDetached_toggled(bool checked)
{
    // CAdES and XAdES share this one flag, so the box toggled last decides its value.
    if (QSignWizard *w = signWizard())
        w->signRequest.detached = checked ? 1 : 0;
    // isHidden looks at the box's own state, not at its parents', so the rule also works while the
    // surrounding form is not showing. The container is selectable only for a detached signature.
    if (!ui->checkBox_makeCadesAsicS->isHidden())
        ui->checkBox_makeCadesAsicS->setEnabled(checked);
    updateOutputFilename();
}

void QPageSignInput::on_checkBox_xadesDetached_toggled(bool checked)
{
    if (QSignWizard *w = signWizard())
        w->signRequest.detached = checked ? 1 : 0;
    // As with CAdES, the container needs a detached signature; a box the rules have hidden is left
    // alone.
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
    // Unchecking a button below makes it emit toggled(false), which comes back here. Ignoring that
    // signal keeps the choice from being undone.
    if (!checked)
        return;
    for (QRadioButton *mode :
         {ui->typePadesNormal, ui->typePadesPrintSelect, ui->typePadesPrintDefault}) {
        // Hidden buttons are passed over, so a mode the rules do not offer is neither ticked nor
        // cleared here.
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
    // The rule needs both the M7M form and a requested stamp. When either goes, the box is enabled
    // again, but a tick removed here does not come back by itself.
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
    // The three group rules read the time stamp box, so a click on it has to run them again before
    // the name is renewed.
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
    // With the feature off in the configuration the group and its label stay as initializePage
    // left them.
    if (!w || w->configurationInt(QLatin1String(key), QStringLiteral("0")) != 1)
        return;
    const QCertificate *chosen = selectedCertificate();
    // Long-term validation data need the chain, and come only with a time stamp.
    const bool chain =
        chosen && !chosen->data.chain.isEmpty() && !chosen->data.blockingCodes.contains(7);
    // Given a chain, the group still waits for the time stamp, and the label says so. Without one
    // it is disabled whatever the time stamp box says, and the label shows the message for the
    // format.
    if (chain) {
        group->setEnabled(ui->requestTimestampBox->isChecked());
        label->setText(
            tr("Per incorporare le informazioni di verifica è necessario richiedere una marca "
               "temporale"));
    } else {
        group->setEnabled(false);
        label->setText(message);
    }
    // With this setting the PAdES tick follows the chain on each call. A tick the user removes is
    // set again by way of onPadesLTVChanged, as long as the chain is there.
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
        // A plain setChecked(false) would have no effect on the checked one of an exclusive pair.
        uncheck(ui->radioButton_cadesLT);
        uncheck(ui->radioButton_cadesLTA);
        if (w)
            w->signRequest.cadesLevel = QSignTypes::LongTermNone;
        return;
    }
    // Long-term CAdES works with the embedded stamp, which is looked up by its data because its
    // position depends on the rules.
    ui->timestampTypeBox->setCurrentIndex(
        ui->timestampTypeBox->findData(int(QSignTypes::TimestampEmbedded)));
    ui->radioButton_cadesLT->setEnabled(true);
    // The buttons are enabled before onCadesLTVChange runs, because that method ignores disabled
    // ones. It is called by hand below, as setChecked does not emit clicked.
    ui->radioButton_cadesLT->setChecked(true);
    ui->radioButton_cadesLTA->setEnabled(true);
    onCadesLTVChange();
}

void QPageSignInput::onCadesLTVChange()
{
    QSignWizard *w = signWizard();
    int level = QSignTypes::LongTermNone;
    // LT is tested first. If neither button is ticked, visible and enabled, the level is
    // LongTermNone and the form of the time stamp is not touched.
    if (tickedShownEnabled(ui->radioButton_cadesLT))
        level = QSignTypes::LongTermLt;
    else if (tickedShownEnabled(ui->radioButton_cadesLTA))
        level = QSignTypes::LongTermLta;
    // A long-term level selects the last form in the list, so the order of rules.timestampForms
    // has a meaning here.
    if (level != QSignTypes::LongTermNone)
        ui->timestampTypeBox->setCurrentIndex(ui->timestampTypeBox->count() - 1);
    if (w)
        w->signRequest.cadesLevel = level;
}

void QPageSignInput::onPadesLTVChanged(bool on)
{
    switchLtvLevels(on, ui->radioButton_padesLT, ui->radioButton_padesLTA);
    // May tick the group again and so re-enter this slot. The second pass asks for the state
    // already set, which emits nothing, and the calls end.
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
        // LT is the starting level; LTA has to be picked by the user.
        lt->setChecked(true);
    } else {
        uncheck(lt);
        uncheck(lta);
    }
}

// Output name ---------------------------------------------------------------

void QPageSignInput::updateOutputFilename()
{
    QSignWizard *w = signWizard();
    if (!w || !ui)
        return;
    // The current path goes in and the result replaces it, so a name chosen by the user is the
    // starting point of the next proposal.
    const QString result = proposedOutput(w->outputDir);
    w->outputDir = result;
    // Native separators are for display; the wizard keeps the path as proposed.
    ui->saveAsEdit->setText(QDir::toNativeSeparators(result));
}

QString QPageSignInput::proposedOutput(const QString &current) const
{
    QSignWizard *w = signWizard();
    OutputProposal proposal;
    proposal.inputs = w->inputFiles;
    proposal.rootDir = w->rootDir;
    // Without a profile the configured folder stays empty and the naming rules work from the other
    // values.
    if (w->profileSettings)
        proposal.configuredFolder =
            w->profileSettings->value(QStringLiteral("sign/defaultoutputpath")).toString();
    proposal.format = w->signRequest.format;
    proposal.mode = w->signRequest.mode;
    // Read from the controls, not from the wizard, so the proposal follows a click at once.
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
    // The name is not proposed anew while the user types, as setText would move the cursor to the
    // end at each key.
    userDefinedOutputName = true;
}

// Documents, certificate and PIN ----------------------------------------------

void QPageSignInput::buildOpenedFileList()
{
    QSignWizard *w = signWizard();
    ui->warningLabel_up->setVisible(true);
    ui->warningLabel_up->setText(tr("Verranno firmati i seguenti file:"));
    QString html = QStringLiteral("<table>");
    // A link carries the position in inputFiles, not the path. Name and status are filled in by
    // one arg call, so a name that itself contains %3 is not taken for a placeholder, and a file
    // called a<b.pdf is shown as written.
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
    // The index comes back as text and must be a number within the list: with three files, 0 to 2
    // are accepted and 3 is dropped.
    if (!ok || index < 0 || index >= w->inputFiles.size())
        return;
    const QString path = w->inputFiles.at(index);
    w->openContent(path);
    if (!examinedFiles.contains(path))
        examinedFiles.append(path);
    // Built again so that the entry just opened changes to the examined status.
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
    // Starts from the wizard's own environment and changes one variable, so the tool still finds
    // the rest of its settings.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONHOME"), folder);
    QProcess process;
    process.setProgram(applicationPath(QStringLiteral("verify")));
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    // Detached, so the tool keeps running after the local QProcess object is destroyed at the end
    // of this method.
    process.startDetached();
}

void QPageSignInput::onBrowseBtnClicked()
{
    QSignWizard *w = signWizard();
    // The field shows native separators; they are turned back before the folder and the name are
    // split.
    const QFileInfo current(QDir::fromNativeSeparators(ui->saveAsEdit->text()));
    CustomFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(current.absolutePath());
    if (w->inputFiles.size() < 2) {
        const SavedKind saved =
            savedKind(w->signRequest.format, ui->requestTimestampBox->isChecked(),
                      ui->timestampTypeBox->currentData().toInt());
        // saved.kind is used as the index, so the order of these texts must match the order of the
        // SavedKind values. The suffix fills %1: p7m gives "Busta P7M (*.p7m)".
        const char *filters[] = {QT_TR_NOOP("Busta P7M (*.%1)"), QT_TR_NOOP("Timestamp (*.%1)"),
                                 QT_TR_NOOP("PAdES (*.%1)"), QT_TR_NOOP("XAdES (*.%1)")};
        dialog.setNameFilters(QStringList{tr(filters[int(saved.kind)]).arg(saved.suffix)});
        dialog.setDefaultSuffix(saved.suffix);
    } else {
        dialog.setFileMode(QFileDialog::Directory);
    }
    dialog.selectFile(current.fileName());
    // The chosen path counts as the user's own. After a cancel outputDir keeps its value, and the
    // call below works from that.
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
    // With secure saving on, the path can be neither typed nor browsed for; the stored outputDir
    // is left as it is.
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
        // Enabled again first, because an earlier call with an empty list may have disabled the
        // whole page.
        setEnabled(true);
        if (w->certificates.isEmpty()) {
            setEnabled(false);
            // Postponed so that initializePage, which calls this method, can finish before the
            // modal dialog opens. onNoCertificateFound checks again whether the dialog is still
            // needed.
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
    // The three groups depend on the chain of the certificate now selected.
    enableXadesXL();
    enablePadesLTV();
    enableCadesLTV();

    bool pending = false;
    const int warningPage = w->configurationInt(QStringLiteral("sign_warning_page"), "1");
    if (warningPage == 1) {
        // Either flag holds Next back through isComplete, so they are set just for the checks the
        // configuration asks for.
        w->crlCheckPending = w->checkCertificateCrlRevocation != 0;
        w->ocspCheckPending = w->checkCertificateOcspRevocation != 0;
        pending = w->crlCheckPending || w->ocspCheckPending;
        if (pending) {
            const QString text = tr("Verifica dello stato di revoca in corso...");
            ui->waitingLabel->setText(QStringLiteral("<b>%1</b>").arg(text));
            ui->waitingLabel->setAccessibleName(text);
            // Replacing a label's text is not necessarily announced, so the change is reported to
            // assistive tools explicitly.
            QAccessibleValueChangeEvent event(ui->waitingLabel, text);
            QAccessible::updateAccessibility(&event);
        }
    } else {
        if (warningPage != 0)
            ui->warningLabel_up->hide();
        ui->warningLabel_down->hide();
    }

    const QString &token = certificate->tokenLabel;
    // The pairing button is enabled for tokens whose label contains the name in either spelling,
    // with a hyphen or with a space.
    ui->pinAppButton->setEnabled(token.contains(QLatin1String("Vantry-Key"))
                                 || token.contains(QLatin1String("Vantry Key")));
    // Comes after the flags are set: isComplete would otherwise clear the waiting text and allow
    // Next too early.
    Q_EMIT completeChanged();

    const bool allLevels = w->checkCertificateChain != 0 && w->checkCertificateKeyUsages != 0
                           && w->checkCertificateCrlRevocation != 0
                           && w->checkCertificateOcspRevocation != 0;
    // Starts for a pending revocation check, or when all four levels are on. With only chain and
    // key usage on, nothing is started here; with all four on it starts even if the warning page
    // is not 1.
    if (allLevels || pending) {
        // Raised before the signal, as a directly connected check may finish within the emit.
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
    // box.exec runs its own event loop, in which another timer can call this method; the flag
    // keeps a second dialog from opening on top.
    noCertificateDialogOpen = true;
    // The dialog returns when the remote set-up is left without success, so the user can choose
    // again.
    for (;;) {
        QMessageBox box(QMessageBox::Critical, tr("Attenzione"),
                        tr("Non sono stati rilevati Certificati"), QMessageBox::NoButton, this);
        QPushButton *reload = box.addButton(tr("Ricarica Certificati"), QMessageBox::ActionRole);
        QPushButton *remote =
            box.addButton(tr("Configura Certificati Remoti"), QMessageBox::ActionRole);
        box.addButton(QMessageBox::Abort);
        // Escape and closing the box count as Abort, which ends the program.
        box.setEscapeButton(QMessageBox::Abort);
        box.setModal(true);
        box.exec();
        box.hide();
        QAbstractButton *clicked = box.clickedButton();
        if (clicked == reload) {
            // Released before the restart, which can lead back to this page with a list that is
            // still empty. The results of the earlier run are dropped as well, so the wizard
            // begins afresh.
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
        // exit only asks the event loop to end, so the method still has to return by itself.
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
    // With no certificate selected the serial number is passed as an empty string.
    callHistoryProcess(tool, QStringLiteral("--qrcode"),
                       chosen ? chosen->data.serialNumber : QString(), QString());
}

void QPageSignInput::setPin(QString pin)
{
    qDebug() << "Set PIN label";
    // Before the first visit there is no field to hold the PIN, and the value is dropped.
    if (!ui)
        return;
    ui->pinEdit->clear();
    // Setting the text emits textChanged, so Next is re-evaluated just as if the PIN had been
    // typed.
    ui->pinEdit->setText(pin);
}

void QPageSignInput::onViewDocClicked()
{
    if (QSignWizard *w = signWizard())
        w->openContent();
}
