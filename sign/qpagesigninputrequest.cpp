// The input page's leaving: the request it assembles and sends, and the choices the
// profile remembers for the next run.

#include "folders.h"
#include "qpagesigninput.h"
#include "qsignwizard.h"
#include "resourcepixmap.h"
#include "tsautils.h"
#include "ui_qpagesigninput.h"
#include "visiblesignature.h"

#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>

// Remembered last signature -------------------------------------------------

void QPageSignInput::loadSignatureConfiguration()
{
    // Runs in two passes: configured defaults first, then choices stored in the profile, so a
    // remembered choice can replace a default. Boxes are ticked but not unticked here, and a
    // disabled control keeps its state.
    QSignWizard *w = signWizard();
    const int files = int(w->inputFiles.size());
    // Placing the stamp by hand is preselected for fewer than two documents. With two or more, the
    // mode found on the page stays.
    if (w->configurationInt(QStringLiteral("sign_pades_default_advanced"), "0") == 1
        && ui->typePadesPrintSelect->isEnabled() && files < 2) {
        ui->typePadesPrintSelect->setChecked(true);
        ui->defaultConfigurationBox->setEnabled(false);
    }
    // The long-term default needs PAdES to be the type selected at this moment, so the type combo
    // must be set before this method runs.
    if (w->configurationInt(QStringLiteral("sign_pades_default_ltv"), "0") == 1
        && ui->typePadesPrintSelect->isEnabled() && ui->requestTimestampBox->isEnabled()
        && files < 2
        && signTypeAt(ui->comboBox_signType->currentIndex()) == QSignTypes::SignTypePades) {
        ui->requestTimestampBox->setChecked(true);
        enablePadesLTV();
    }
    // Without a profile store the configured defaults above still hold; there is just nothing
    // remembered to read.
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
            // A stored false or a missing key leaves the box as it is, so this loop cannot undo
            // what the defaults above ticked. A disabled box is skipped even when true was stored.
            if (!settings.value(QLatin1String(key), QStringLiteral("0")).toBool()
                || !box->isEnabled())
                continue;
            box->setChecked(true);
            // The tick comes before these three calls, so they run with the time stamp box already
            // checked.
            if (box == ui->requestTimestampBox) {
                enablePadesLTV();
                enableXadesXL();
                enableCadesLTV();
            }
        }
    }

    // A missing key gives -1, which ends the method below. Text that is not a number becomes 0
    // through toInt and so selects the first mode.
    const int padesType =
        settings.value(QStringLiteral("sign/padestype"), QStringLiteral("-1")).toString().toInt();
    if (padesType == -1 || !ui->padesWidget->isEnabled())
        return;
    QRadioButton *modes[] = {ui->typePadesNormal, ui->typePadesPrintSelect,
                             ui->typePadesPrintDefault};
    // The range test must stay ahead of the array access: a stored 3 or -2 would index outside the
    // three modes. The order of the array matches the values "0", "1" and "2" written by
    // saveLastSignature.
    if (padesType < 0 || padesType > 2 || !modes[padesType]->isEnabled())
        return;
    modes[padesType]->setChecked(true);
    if (padesType == 2
        && settings.value(QStringLiteral("sign/defaultConfigurationBox"), QStringLiteral("0"))
               .toBool()
        && ui->defaultConfigurationBox->isEnabled())
        ui->defaultConfigurationBox->setChecked(true);
}

// Must run while the page is still on screen, since the state of each box counts only if it is
// visible, and after the format and defaultUri were set in the wizard. validatePage therefore
// calls it near its end, when no check can refuse the run any more.
void QPageSignInput::saveLastSignature()
{
    QSignWizard *w = signWizard();
    if (!w->profileSettings)
        return;
    QSettings &settings = *w->profileSettings;
    // The certificate has its own setting, on by default, and is stored even when remembering the
    // rest of the signature is off.
    if (w->configurationInt(QStringLiteral("sign_use_last_certificate"), "1") == 1)
        settings.setValue(QStringLiteral("certificate/uri"), w->defaultUri);
    if (w->configurationInt(QStringLiteral("sign_enable_remember_last_signature"), "0") != 1)
        return;

    // A box that is ticked but hidden or disabled had no part in this run, so it is stored as
    // false and not brought back next time.
    const auto shownState = [](const QAbstractButton *box) {
        return box->isEnabled() && box->isVisible() && box->isChecked();
    };
    settings.setValue(QStringLiteral("sign/defaulttype"), int(w->signRequest.format));
    settings.setValue(QStringLiteral("sign/destroyoriginal"),
                      shownState(ui->checkBox_destroyOriginal));
    settings.setValue(QStringLiteral("sign/encryptOnClose"),
                      shownState(ui->checkBox_encryptOnClose));
    settings.setValue(QStringLiteral("sign/requestTimestamp"), shownState(ui->requestTimestampBox));
    settings.setValue(QStringLiteral("sign/tslvalidation"), shownState(ui->checkBox_tsl));
    settings.setValue(QStringLiteral("sign/cadesRequestBase64"),
                      shownState(ui->requestBase64) && ui->cadesWidget->isVisible());
    // Both keys are reset before the PAdES test. A run of another type then leaves -1 behind,
    // which loadSignatureConfiguration takes as nothing to restore, and not the mode of an earlier
    // run.
    settings.setValue(QStringLiteral("sign/defaultConfigurationBox"), false);
    settings.setValue(QStringLiteral("sign/padestype"), QStringLiteral("-1"));

    if (!ui->padesWidget->isEnabled() || !ui->padesWidget->isVisible())
        return;
    const std::pair<QRadioButton *, const char *> modes[] = {{ui->typePadesNormal, "0"},
                                                             {ui->typePadesPrintSelect, "1"},
                                                             {ui->typePadesPrintDefault, "2"}};
    // The number stored is the index used on loading: with typePadesPrintDefault chosen, "2" is
    // written, and the state of defaultConfigurationBox goes with it if that box is enabled.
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

// The request -------------------------------------------------------------

QString QPageSignInput::expandDefaultText(QString text, const QStringList &rdn, bool showKeys,
                                          const QStringList &custom)
{
    // The subject attributes go in first, so the custom fields are filled in a text that already
    // contains them. The subject text is built only if the placeholder occurs.
    if (VisibleSignature::hasRdnPlaceholder(text))
        text.replace(VisibleSignature::rdnPlaceholder, QSignWizard::buildRdnFormat(rdn, showKeys));
    return VisibleSignature::fillCustomFields(text, custom);
}

// Fills the wizard's shared pdfOption from the chosen mode. It may replace the whole structure, so
// validatePage has to set the level and the final subFilter after this call.
void QPageSignInput::assemblePadesOptions()
{
    QSignWizard *w = signWizard();
    w->signRequest.format = QSignTypes::SignTypePades;
    const int padesType = ui->comboBox_signType->currentData(Qt::UserRole + 1).toInt();
    // The form is written to both structures because the last mode below overwrites pdfOption with
    // defaultPdfOption; set in one alone, it would be lost there.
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
        // The placement mode ends up as 0 for normal, 1 for a stamp placed by hand, 2 for the
        // saved default with defaultConfigurationBox ticked and 3 with it unticked.
        w->pdfPlacementMode = ui->defaultConfigurationBox->isChecked() ? 2 : 3;
        // These two values are carried over before the assignment at the end of the branch, which
        // would otherwise replace them with those of the saved defaults.
        w->defaultPdfOption.subFilter = w->pdfOption.subFilter;
        w->defaultPdfOption.subjectFormat = w->pdfOption.subjectFormat;
        // Placeholders are expanded here for mode 3 only; in mode 2 the subject text is passed on
        // as it stands. If the profile has no custom fields, three "::" entries stand in for them.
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

// Builds the options twice: the wizard's own set, and a copy that validatePage adjusts further and
// sends. It reads signRequest.mode, which must be set before the call.
void QPageSignInput::assembleXadesOptions(QSignTypes::XmlOption &copy)
{
    QSignWizard *w = signWizard();
    QSignTypes::XmlOption &options = w->xadesOptions;
    w->signRequest.format = QSignTypes::SignTypeXades;
    // The suffix of the first document decides for the whole run, also when several are signed.
    const QString suffix = QFileInfo(w->inputFiles.value(0)).suffix();
    const bool keyInfo =
        w->configurationInt(QStringLiteral("sign_xades_add_key_info_ref"), "1") == 1;
    // The wizard's options outlive one attempt at leaving the page, so the targets of an earlier
    // attempt are dropped before new ones are set.
    options.xpath.clear();
    options.transforms.clear();
    options.level = ui->requestTimestampBox->isChecked() ? QSignTypes::XadesLevelTimestamp
                                                         : QSignTypes::XadesLevelBasic;
    options.mode = QSignTypes::XadesSignatureModeEnveloped;
    options.canonicalization = w->defaultC14n;
    options.afirma = false;
    options.addKeyInfoRef = keyInfo;
    const int mode = w->signRequest.mode;
    if (mode == QSignTypes::SignModeAddSignature)
        options.mode = QSignTypes::XadesSignatureModeInternalDetached;
    // Adding to an existing signature takes precedence over the detached box: the target is then
    // set and the external detached mode is not applied, even if the box is ticked.
    if (QSignTypes::addsToSignature(mode)) {
        options.xpath = w->signRequest.target;
    } else if (ui->checkBox_xadesDetached->isChecked()) {
        qDebug() << "QSignTypes::XadesSignatureModeExtDetached";
        options.mode = QSignTypes::XadesSignatureModeExtDetached;
        if (ui->checkBox_makeXadesAsicS->isEnabled() && ui->checkBox_makeXadesAsicS->isChecked())
            w->signRequest.asics = 1;
    }
    // Taken once the mode and target are settled. Later changes to one set do not reach the other,
    // which is why validatePage writes the level to both.
    copy = options;
    copy.afirma = false;
    copy.addKeyInfoRef = keyInfo;
    // The mode for input that is not XML goes to the copy alone. For a pdf with the detached box
    // unticked, the copy carries NotXml while the wizard's options keep the mode chosen above.
    if (!isXmlSuffix(suffix) && !ui->checkBox_xadesDetached->isChecked())
        copy.mode = QSignTypes::XadesSignatureModeNotXml;
}

// False when no service is configured: the page then stays.
bool QPageSignInput::useConfiguredTimestampService()
{
    // The time stamp travels through setTimestampPar here, so the wizard's own request flag is
    // turned off first.
    QSignWizard *w = signWizard();
    w->timestampRequested = false;
    QDir folder = w->profilePath;
    // With changes to the time stamp settings disabled, the services come from the default folder
    // of the program's resources and the profile's file is not read.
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
    // A commit page cannot be returned to with Back once it is left. This is set after the check
    // for services, so a refused attempt does not change the page.
    if (w->signRequest.format == QSignTypes::SignTypeCades
        && w->configurationInt(QStringLiteral("sign_pin_page"), "0") != 2)
        setCommitPage(true);
    // The first group in the settings file is the service used; further ones are read but play no
    // part here.
    w->tsRequest = services.first();
    Q_EMIT setTimestampPar(w->tsRequest, w->tsType, w->tsAlgo);
    return true;
}

// Checks first, then fills the wizard's request, then sends it. Any false keeps the user on the
// page, and values already written to the wizard are written again at the next attempt. The
// signals for signature, PDF and XML go out last, when nothing can refuse the run any more.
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
    const int files = int(w->inputFiles.size());

    const int timestampIndex = ui->timestampTypeBox->currentIndex();
    const int index = ui->certCombo->currentIndex();
    const QString typed = QDir::fromNativeSeparators(ui->saveAsEdit->text());
    const QFileInfo output(typed);
    QFileInfo outputFolder(output.absolutePath());
    w->secureSave = ui->checkBox_secureSave->isChecked();
    // With one document the field holds a file name, with several a folder. For one, "/a/b/x.p7m"
    // gives the folder "/a/b"; for several, "/a/out" is itself the folder to check.
    if (files > 1)
        outputFolder = output;

    // Covers an empty combo, whose index is -1, and a list shorter than the combo, before the
    // certificate is fetched.
    if (index < 0 || index >= w->certificates.size())
        return false;
    QCertificate *certificate = w->certificates.at(index);
    const QSignTypes::SignType format = signTypeAt(ui->comboBox_signType->currentIndex());
    const InputPageRules rules = inputPageRules(SignConfiguration{w->configuration}, pageFacts());

    w->certificateIndex = index;
    // Takes what stands between the first and second question mark of the label: "x?y" gives "y",
    // and a label without one gives an empty text. saveLastSignature stores it.
    w->defaultUri = certificate->label.split(QLatin1Char('?')).value(1);

    if (rules.refuseKey) {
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

    w->p7mAddSignature = tickedShownEnabled(ui->checkBox_p7mAddSignature) ? 1 : 0;
    // Set before the options are assembled, because assembleXadesOptions chooses its mode and
    // target by it.
    w->signRequest.mode = rules.mode;
    if (rules.refuseSameName) {
        // Canonical paths resolve links, so two spellings of one file are recognised. The path is
        // empty for a file that does not exist yet, so a new output name passes.
        const QString outputPath = output.canonicalFilePath();
        const QString inputPath = QFileInfo(w->inputFiles.value(0)).canonicalFilePath();
        if (!outputPath.isEmpty() && outputPath.compare(inputPath, Qt::CaseInsensitive) == 0) {
            warn(tr("Non è possibile salvare il file con lo stesso nome del file "
                    "d'ingresso.\nSelezionare un nuovo nome file per continuare."),
                 QMessageBox::Ok);
            ui->saveAsEdit->selectAll();
            return false;
        }
    }

    if (!outputFolder.exists()) {
        if (warn(tr("La cartella di destinazione non esiste.Vuoi crearla?"),
                 QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return false;
        QDir().mkpath(outputFolder.absoluteFilePath());
    }
    if (output.exists() && rules.askOverwrite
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
        w->signRequest.format = QSignTypes::SignTypeCades;
        w->signRequest.detached = ui->checkBox_cadesDetached->isChecked() ? 1 : 0;
        if (ui->checkBox_cadesDetached->isChecked() && ui->checkBox_makeCadesAsicS->isEnabled()
            && ui->checkBox_makeCadesAsicS->isChecked())
            w->signRequest.asics = 1;
    }

    w->outputDir = typed;

    // Under any other PIN rule the wizard's PIN stays as it was, for instance when it was set
    // elsewhere.
    if (rules.pin == InputPageRules::PinTyped)
        w->pin = ui->pinEdit->text();
    else if (rules.pin == InputPageRules::PinCleared)
        w->pin.clear();

    // The flag is only lowered here; a hidden box leaves it untouched.
    if (ui->checkBox_tsl->isVisible() && !ui->checkBox_tsl->isChecked())
        w->useTrustedList = false;
    // An empty selection gives index -1 and falls back to mode 0. Set before the service is
    // configured, since that call sends tsType.
    w->tsType = QSignTypes::TimestampMode(
        timestampIndex < 0 ? 0 : ui->timestampTypeBox->itemData(timestampIndex).toInt());
    if (rules.configuredTimestampService) {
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

    // A negative level means the rules have no opinion, and the level derived from the time stamp
    // box in assembleXadesOptions stands.
    if (rules.xadesLevel >= 0) {
        w->xadesOptions.level = rules.xadesLevel;
        xadesCopy.level = rules.xadesLevel;
    }
    // Comes after assemblePadesOptions, which may have replaced pdfOption as a whole.
    w->pdfOption.padesLevel = rules.padesLevel;
    if (tickedAndShown(ui->checkBox_xades_afirma))
        xadesCopy.afirma = true;
    w->xadesOptionsRequested = tickedAndShown(ui->checkBox_xmlAdvancedOptions);

    // The copy is taken once format, mode, detached, asics and base64 are set; a later change to
    // signRequest would not be sent. The hash chosen below goes into the copy alone.
    QSignTypes::SignRequest request = w->signRequest;
    // Replaces the subFilter carried over earlier: form 0 gives 0, any other form gives 1.
    if (request.format == QSignTypes::SignTypePades)
        w->pdfOption.subFilter = w->pdfOption.padesForm != 0 ? 1 : 0;
    if (rules.hashChoice)
        request.hashAlgorithm = ui->comboBox_signAlgo->currentData().toInt();
    // The secure name is applied before the comparison with the input and before the list of
    // outputs is filled, so both see the final name.
    if (w->secureSave)
        firstOutput = w->buildSecureFilename(firstOutput);
    if (!w->useTrustedList) {
        certificate->data.blockingCodes.removeOne(6);
        certificate->data.blockingCodes.removeOne(7);
    }
    // An envelope that receives a further signature is its own output: never destroy it.
    const bool outputIsInput = QFileInfo(firstOutput).absoluteFilePath()
                               == QFileInfo(w->inputFiles.value(0)).absoluteFilePath();
    // Erasing needs the box ticked and shown, a plain signing run and an output that differs from
    // the input. With "/a/x.pdf" on both sides it stays off despite the tick.
    w->eraseInput = tickedAndShown(ui->checkBox_destroyOriginal)
                    && request.mode == QSignTypes::SignModeSign && !outputIsInput;

    w->outputFiles.clear();
    w->outputFiles.append(firstOutput);
    saveLastSignature();

    // Wiped once taken and the page is left: the next-id question comes whenever the
    // buttons change, also while the user types.
    ui->pinEdit->clear();
    // The PIN comes from the wizard, so clearing the field just before does not lose it.
    Q_EMIT setSignPar(w->pin, certificate, request, firstOutput);
    Q_EMIT setPadesPar(w->pdfOption);
    Q_EMIT setXadesPar(xadesCopy);
    return true;
}
