/*
 * Builds the settings page as a set of tabs and moves values between the tab forms and the
 * settings files. The configuration and the mode decide which tabs are built; reading fills the
 * forms and remembers what they show, and saving compares the forms with that. Proxy passwords are
 * not encrypted or decrypted here, nor is the certificate store read here: the page emits a
 * request and a slot takes the answer later. A save that has a password out for encryption is
 * finished in that slot, and the message to the user waits for it.
 */
#include "optionspage.h"

#include "certificatesoptionsform.h"
#include "connectionsettings.h"
#include "encryptoptionsform.h"
#include "folders.h"
#include "generaloptionsform.h"
#include "linksconf.h"
#include "optionswizard.h"
#include "processes.h"
#include "resourcepixmap.h"
#include "signoptionsform.h"
#include "signpdfoptionsform.h"

#include "configuretimestampdlg.h"
#include "customfiledialog.h"
#include "ownerfile.h"
#include "qsigntypes.h"
#include "startupprobe.h"
#include "tabfit.h"
#include "translation.h"
#include "tsautils.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Switches that decide which tabs exist. Their fallbacks are given in initializePage and are not
// all alike.
const QString generalKey = QStringLiteral("options_enable_general");
const QString proxyKey = QStringLiteral("options_enable_proxy");
const QString signKey = QStringLiteral("options_enable_sign");
const QString pdfSignKey = QStringLiteral("options_enable_pdf_sign");
const QString encryptKey = QStringLiteral("options_enable_encrypt");
const QString timestampKey = QStringLiteral("options_enable_timestamp");
const QString certificatesKey = QStringLiteral("options_enable_certificates");

QString one()
{
    return QStringLiteral("1");
}
QString zero()
{
    return QStringLiteral("0");
}

// A question box with Yes and No and no default button.
bool askYes(QWidget *parent, const QString &text)
{
    // Closing the box without an answer counts as No, because the result is compared with Yes
    // alone.
    QMessageBox box(QMessageBox::Warning, OptionsPage::tr("Attenzione"), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(static_cast<QPushButton *>(nullptr));
    return box.exec() == QMessageBox::Yes;
}

// "scheme://rest" split at the first "://"; without it the scheme is the fallback.
QPair<QString, QString> splitScheme(const QString &address, const QString &fallback)
{
    const int at = address.indexOf(QLatin1String("://"));
    if (at < 0)
        return {fallback, address};
    return {address.left(at), address.mid(at + 3)};
}

// A scheme that is neither SOCKS name, an empty one included, is treated as an HTTP proxy.
ProxyType typeOfScheme(const QString &scheme)
{
    if (scheme.compare(QLatin1String("socks4"), Qt::CaseInsensitive) == 0)
        return Socks4Proxy;
    if (scheme.compare(QLatin1String("socks5"), Qt::CaseInsensitive) == 0)
        return Socks5Proxy;
    return HttpProxy;
}

// The inverse of typeOfScheme for the three types; the texts must stay readable by it, since they
// go into the stored address.
QString schemeOfType(ProxyType type)
{
    switch (type) {
    case Socks4Proxy:
        return QStringLiteral("socks4");
    case Socks5Proxy:
        return QStringLiteral("socks5");
    case HttpProxy:
        break;
    }
    return QStringLiteral("http");
}

// PAC is not a ProxyType: it is recognised by the scheme and becomes a ProxyOption, so callers
// test for it before using typeOfScheme.
bool isPac(const QString &scheme)
{
    return scheme.compare(QLatin1String("pac"), Qt::CaseInsensitive) == 0;
}

// Deletes a file in up to 11 attempts, 100 ms apart; a missing file is deleted.
bool deleteWithRetries(const QString &path)
{
    for (int attempt = 0; attempt < 11; ++attempt) {
        // exists() follows links and reports a dangling one as missing, so the link itself is
        // tested too and still gets removed.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return true;
        if (QFile::remove(path))
            return true;
        // No pause after the last attempt: ten pauses, about one second at worst, and this thread
        // is held for that time.
        if (attempt < 10)
            sleepEverywhere(100);
    }
    return false;
}

} // namespace

// Makes only the empty tab widget. The tabs wait for initializePage, because the configuration
// that selects them is not known yet.
OptionsPage::OptionsPage(QWidget *parent)
    : QWizardPage(parent), mainLayout(new QVBoxLayout(this)), tabWidget(new QTabWidget(this))
{
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 6, 0, 6);
    mainLayout->addWidget(tabWidget);
    setTitle(tr("Modifica opzioni per il Sorvela"));
    setSubTitle(tr(" "));
    setPixmap(QWizard::WatermarkPixmap, resourcePixmap(QStringLiteral(":/res/watermark.png")));
    setPixmap(QWizard::BackgroundPixmap, resourcePixmap(QStringLiteral(":/res/watermark.png")));
}

// The two settings objects have no parent, so the page owns them. The tabs are child widgets and
// are destroyed after this body, when both objects are already gone: a form must not touch them in
// its destructor.
OptionsPage::~OptionsPage()
{
    delete launcherSettings;
    delete userSettings;
}

// Null when the page is in no wizard or in one of another class; callers must check it.
OptionsWizard *OptionsPage::optionsWizard() const
{
    return qobject_cast<OptionsWizard *>(wizard());
}

// Without a wizard the mode is 0, which stands for all groups.
int OptionsPage::mode() const
{
    const OptionsWizard *w = optionsWizard();
    return w ? w->mode : 0;
}

QDir OptionsPage::profile() const
{
    const OptionsWizard *w = optionsWizard();
    return w ? w->profilePath : QDir::home();
}

// Looks in the page's own copy of the configuration, so it gives meaningful answers only after
// initializePage has taken that copy from the wizard.
bool OptionsPage::configurationOn(const QString &key, const QString &fallback) const
{
    return configurationSwitch(configuration, key, fallback);
}

// Empty until initializePage has created the launcher settings.
QString OptionsPage::linksConfPath() const
{
    return launcherSettings ? launcherSettings->fileName() : QString();
}

// This test and the four after it ask the same three things: the switch is on, the mode includes
// the group, and the form has been built. General needs mode 0; signing, PDF and proxy accept 0 or
// 1; encryption accepts 0 or 2. The form pointer comes last and guards the read, save and restore
// methods, which use it without a check. The modes here must match those in initializePage, or a
// tab would be shown and never filled.
bool OptionsPage::hasGeneral() const
{
    return generalEnabled && mode() == 0 && generalForm;
}
bool OptionsPage::hasSign() const
{
    return signEnabled && (mode() == 0 || mode() == 1) && signForm;
}
bool OptionsPage::hasPdf() const
{
    return pdfSignEnabled && (mode() == 0 || mode() == 1) && pdfSignForm;
}
bool OptionsPage::hasEncrypt() const
{
    return encryptEnabled && (mode() == 0 || mode() == 2) && encryptForm;
}
bool OptionsPage::hasProxy() const
{
    return proxyEnabled && (mode() == 0 || mode() == 1) && proxyForm;
}

// Order matters here: the configuration is copied first, then the settings files are opened, then
// the switches are read, the tabs built, and the forms filled at the end.
void OptionsPage::initializePage()
{
    OptionsWizard *w = optionsWizard();
    tabWidget->setElideMode(Qt::ElideNone);
    tabWidget->setUsesScrollButtons(true);
    fitTabs(tabWidget, true);
    if (w)
        w->setOption(QWizard::HaveCustomButton1, true);
    if (w)
        configuration = w->configuration;

    // Entering the page again replaces both objects. An old QSettings writes what it still holds
    // when it is deleted, so this comes before the same files are opened anew.
    delete launcherSettings;
    delete userSettings;
    // With no entry for the portable switch the fallback is on, and links.conf is taken from the
    // resources folder instead of the home folder.
    const QString links =
        configurationOn(QStringLiteral("options_is_portable"), one())
            ? resourcesDirPath(false).absoluteFilePath(QStringLiteral("links.conf"))
            : QDir::home().absoluteFilePath(QStringLiteral("Trellin/links.conf"));
    launcherSettings = new QSettings(links, QSettings::IniFormat);
    const QString defaultConf = profile().absoluteFilePath(QStringLiteral("default.conf"));
    // This file holds stored passwords, so its access is restricted before QSettings opens it.
    keepOwnerOnly(defaultConf);
    userSettings = new QSettings(defaultConf, QSettings::IniFormat);
    // Only a file that cannot be parsed is set aside. A missing file is no format error and simply
    // starts empty, and a file that cannot be accessed stays where it is.
    if (userSettings->status() == QSettings::FormatError)
        setUnreadableSettingsAside();

    // Without an entry, the general, signing and certificates tabs are off, while proxy,
    // encryption, PDF signing and timestamp are on. The flags are members because the later read,
    // save and restore steps test them again.
    generalEnabled = configurationOn(generalKey, zero());
    signEnabled = configurationOn(signKey, zero());
    proxyEnabled = configurationOn(proxyKey, one());
    encryptEnabled = configurationOn(encryptKey, one());
    pdfSignEnabled = configurationOn(pdfSignKey, one());
    timestampEnabled = configurationOn(timestampKey, one());
    certificatesEnabled = configurationOn(certificatesKey, zero());
    showRevocationCheck =
        configurationOn(QStringLiteral("options_show_certificate_revocation_check_option"), zero());
    showDeleteAfterSignCheck =
        configurationOn(QStringLiteral("options_show_delete_file_after_sign_check_option"), zero());
    showChainCheck =
        configurationOn(QStringLiteral("options_show_certificate_chain_check_option"), zero());
    showDisableUpdaterOption =
        configurationOn(QStringLiteral("options_show_disable_updater_option"), zero());

    // The order of the build calls is the order of the tabs. Mode 1 can show proxy, signing, PDF
    // signing and timestamp, mode 2 encryption; the certificates tab does not depend on the mode.
    const int m = mode();
    if (generalEnabled && m == 0)
        buildGeneralTab();
    // "Ripristina" belongs to single tabs, never to the page.
    if (w)
        w->setOption(QWizard::HaveCustomButton1, false);
    if (proxyEnabled && (m == 0 || m == 1))
        buildProxyTab();
    if (signEnabled && (m == 0 || m == 1))
        buildSignTab();
    if (pdfSignEnabled && (m == 0 || m == 1))
        buildPdfSignTab();
    if (encryptEnabled && (m == 0 || m == 2))
        buildEncryptTab();
    if (timestampEnabled && (m == 0 || m == 1))
        buildTimestampTab();
    if (certificatesEnabled)
        buildCertificatesTab();

    // Comes after all the tabs are built, since readConfiguration skips a group whose form does
    // not exist yet.
    readConfiguration(m);
    // readConfiguration leaves the certificates out, so the store is requested separately here; a
    // save followed by a reread does not request it again.
    if (certificatesEnabled)
        readCertificateConf();
    reportNextPaint(tabWidget, "options-page");
}

// Called right after the settings were opened and before a value was set on them, so the old
// object has nothing of its own to write back when it is deleted.
void OptionsPage::setUnreadableSettingsAside()
{
    const QString path = userSettings->fileName();
    QString aside = path + QStringLiteral(".bad");
    // Looks for a free name: .bad, then .bad.1, .bad.2 and so on, so an earlier saved copy is not
    // replaced. A dangling link also counts as taken.
    for (int n = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = path + QStringLiteral(".bad.%1").arg(n);
    // The page must not write the unreadable content back: it starts from an empty file.
    const bool kept = QFile::rename(path, aside);
    keepOwnerOnly(path);
    // The file has been moved by now, so the new object opens the path afresh instead of keeping
    // the failed status of the old one.
    delete userSettings;
    userSettings = new QSettings(path, QSettings::IniFormat);
    QString text = tr("Impossibile leggere le impostazioni dal file %1: vengono mostrate le "
                      "impostazioni predefinite.")
                       .arg(path);
    if (kept)
        text += QLatin1Char(' ')
                + tr("Il file illeggibile è stato conservato come %1; \"Salva\" scriverà un "
                     "file nuovo.")
                      .arg(aside);
    else
        text += QLatin1Char(' ') + tr("Non è stato possibile conservarlo come %1.").arg(aside);
    // Shown once the page is on screen, not in the middle of building it.
    QTimer::singleShot(0, this, [this, text] {
        // Runs from the event loop. The page is the timer's context object, so the box is dropped
        // if the page is destroyed first; the text was captured by copy.
        QMessageBox box(QMessageBox::Warning, tr("Attenzione"), text, QMessageBox::Ok,
                        wizard() ? static_cast<QWidget *>(wizard()) : this);
        box.setWindowModality(Qt::WindowModal);
        box.exec();
    });
}

// Tabs --------------------------------------------------------------------------------

void OptionsPage::buildGeneralTab()
{
    generalForm = new GeneralOptionsForm(this);
    generalForm->enableOptionAdvanced(
        configurationOn(QStringLiteral("options_enable_advanced"), one()));
    // The smart-card mode is offered as soon as one of the three operations asks for a login
    // check; the loop stops at the first that does.
    bool loginRequired = false;
    for (const char *key : {"sign_check_login_required", "decrypt_check_login_required",
                            "encrypt_check_login_required"}) {
        if (configurationOn(QString::fromLatin1(key), zero())) {
            loginRequired = true;
            break;
        }
    }
    generalForm->enableOptionSmartcardMode(loginRequired);
    generalForm->enableOptionCRLCache(
        configurationOn(QStringLiteral("options_enable_crlcache"), one()));
    // Each of these two switches governs a pair: the update button and its status line are shown
    // together or not at all, so the status is read from the profile only when it is needed.
    const bool startUpdate = configurationOn(QStringLiteral("options_enable_start_update"), zero());
    const bool startTslUpdate =
        configurationOn(QStringLiteral("options_enable_start_tsl_update"), zero());
    generalForm->enableOptionStartUpdate(startUpdate);
    generalForm->enableOptionStartTSLUpdate(startTslUpdate);
    generalForm->enableOptionDefaultConfiguration(
        configurationOn(QStringLiteral("options_enable_restore_default"), one()));
    // A comma-separated list with empty parts dropped: "it,,en" gives two names. A missing or
    // empty entry gives an empty list, and the language choice is then disabled.
    const QStringList languages = configuration.value(QStringLiteral("options_languages"))
                                      .split(QLatin1Char(','), Qt::SkipEmptyParts);
    generalForm->enableOptionLanguage(!languages.isEmpty());
    generalForm->setLanguages(languages);
    if (startTslUpdate)
        generalForm->setTSLStatus(profile());
    else
        generalForm->hideTSLStatus();
    if (startUpdate)
        generalForm->setUpdateStatus(profile());
    else
        generalForm->hideUpdateStatus();
    connect(generalForm, &GeneralOptionsForm::deleteCRLCacheClicked, this,
            &OptionsPage::onDeleteCrlClicked);
    connect(generalForm, &GeneralOptionsForm::startTSLUpdateClicked, this,
            &OptionsPage::onStartTSLUpdateClicked);
    connect(generalForm, &GeneralOptionsForm::startUpdateClicked, this,
            &OptionsPage::onStartUpdateClicked);
    connect(generalForm, &GeneralOptionsForm::restoreDefaultConfigurationClicked, this,
            &OptionsPage::onRestoreDefaultClicked);
    tabWidget->addTab(generalForm, tr("Generale"));
    // Hiding changes the display alone: the check box is still filled by readGeneralConf and still
    // takes part in saving, so the stored value survives.
    if (!showDisableUpdaterOption)
        generalForm->hideDisableUpdaterOption();
}

void OptionsPage::buildProxyTab()
{
    proxyForm = new ProxyForm();
    // Discovery is only asked for here. Its result reaches the form later through
    // onProxyAutoConfReceived.
    connect(proxyForm, &ProxyForm::autoDiscoverRequested, this, &OptionsPage::requestProxyAutoConf);
    connect(proxyForm, &ProxyForm::restoreProxy, this, &OptionsPage::restoreProxyButtonClicked);
    // Needed to tell a password field that is empty because the user cleared it from one whose
    // stored text has not been decrypted; saveProxy treats the two differently.
    connect(proxyForm, &ProxyForm::passwordEdited, this, &OptionsPage::onProxyPasswordEdited);
    tabWidget->addTab(proxyForm, tr("Proxy"));
}

void OptionsPage::buildSignTab()
{
    signForm = new SignOptionsForm(this, configuration);
    connect(signForm, &SignOptionsForm::pushButtonSignMultipleInput, this,
            &OptionsPage::onSignMultipleInputButtonClicked);
    connect(signForm, &SignOptionsForm::pushButtonSignMultipleOutput, this,
            &OptionsPage::onSignMultipleOutputButtonClicked);
    connect(signForm, &SignOptionsForm::pushToolButtonBrowsePkcs11, this,
            &OptionsPage::onBrowsePkcs11ButtonClicked);
    tabWidget->addTab(signForm, tr("Firma"));
    // This option and the next three are hidden unless the configuration turns them on.
    if (!showRevocationCheck)
        signForm->hideCertificateRevocationCheckOption();
    if (!showDeleteAfterSignCheck)
        signForm->hideDeleteFileAfterSignCheckOption();
    if (!showChainCheck)
        signForm->hideCertificateChainCheckOption();
    if (!configurationOn(QStringLiteral("enable_remote_signature"), zero()))
        signForm->hideRemoteSignatureConfigurationOption();
}

void OptionsPage::buildPdfSignTab()
{
    pdfSignForm = new SignPdfOptionsForm(this, configuration);
    tabWidget->addTab(pdfSignForm, tr("Firma PDF"));
}

void OptionsPage::buildEncryptTab()
{
    encryptForm = new EncryptOptionsForm();
    connect(encryptForm, &EncryptOptionsForm::pushToolButtonEncryptBrowse, this,
            &OptionsPage::onBrowseEncryptButtonClicked);
    tabWidget->addTab(encryptForm, tr("Cifra"));
    // AES-128 is an addition to the choices of the form, made only when the configuration asks for
    // it.
    if (configurationOn(QStringLiteral("encrypt_enable_aes_128"), zero()))
        encryptForm->enableAES128();
}

// Returns a new dialog filled from the timestamp file, which the caller must put into the tabs. It
// is used at start and again after the defaults are restored, because the services are read once,
// here, and handed over as a list.
ConfigureTimestampDlg *OptionsPage::makeTimestampDialog()
{
    // Read as a number: "1" locks the dialog, while "0" or no entry leaves it editable. A locked
    // dialog shows the installation's default file and not the one in the profile.
    const bool readOnly =
        configuration.value(QStringLiteral("timestamp_disable_modify"), zero()).toInt() != 0;
    const QDir folder =
        readOnly ? QDir(resourcesDirPath(true).absoluteFilePath(QStringLiteral("default")))
                 : profile();
    const QString path = folder.absoluteFilePath(TSACONF_FILENAME);
    QSettings settings(path, QSettings::IniFormat);
    QList<QSignTypes::TimestampRequest> services;
    // Each group of the file is one timestamp service, so a missing or empty file gives an empty
    // list.
    const QStringList groups = settings.childGroups();
    for (const QString &group : groups)
        services.append(readTimestampConfiguration(settings, group));
    auto *dialog = new ConfigureTimestampDlg(path, services, tabWidget);
    if (readOnly)
        dialog->disableGUI();
    dialog->disableClose();
    return dialog;
}

void OptionsPage::buildTimestampTab()
{
    timestampDialog = makeTimestampDialog();
    tabWidget->addTab(timestampDialog, tr("Marca temporale"));
}

void OptionsPage::buildCertificatesTab()
{
    certificatesForm = new CertificatesOptionsForm(this, userSettings);
    tabWidget->addTab(certificatesForm, tr("Gestione raccolta dei certificati"));
    OptionsWizard *w = optionsWizard();
    // Without the wizard the tab is still shown, but its requests have no receiver.
    if (!w)
        return;
    // Requests go from the form to the wizard in the first three connections; the answers come
    // back from the wizard to the form in the other three.
    connect(certificatesForm, &CertificatesOptionsForm::getCertificateData, w,
            &OptionsWizard::getCertificateData);
    connect(certificatesForm, &CertificatesOptionsForm::getCertificateFromFile, w,
            &OptionsWizard::getCertificateFromFile);
    connect(certificatesForm, &CertificatesOptionsForm::getCertificateFromLdap, w,
            &OptionsWizard::getCertificateFromLdap);
    connect(w, &OptionsWizard::sendFileCertificate, certificatesForm,
            &CertificatesOptionsForm::sendFileCertificate);
    connect(w, &OptionsWizard::sendLdapCertificates, certificatesForm,
            &CertificatesOptionsForm::sendLdapCertificates);
    connect(w, &OptionsWizard::sendCertificateData, certificatesForm,
            &CertificatesOptionsForm::onCertificateDataReceived);
}

// The store arrives as an answer to getCertificateStore, perhaps on a page without a certificates
// tab; it is then ignored.
void OptionsPage::onCertificateStoreReceived(int res, QList<PythonCertificate> certificateStore)
{
    if (certificatesForm)
        certificatesForm->onCertificateStoreReceived(res, certificateStore);
}

void OptionsPage::onLinkClicked(QUrl link)
{
    QDesktopServices::openUrl(link);
}

// Cycles ------------------------------------------------------------------------------

void OptionsPage::readConfiguration(int)
{
    // Nothing to read before initializePage has opened the settings.
    if (!userSettings)
        return;
    // Brings in what other programs have written to the file since the last read, so the forms
    // show the present content.
    userSettings->sync();
    if (hasGeneral())
        readGeneralConf();
    if (hasSign())
        readSignConf();
    if (hasPdf())
        readPdfConf();
    if (hasEncrypt())
        readEncryptConf();
    // The proxy group is skipped while the last save left a password to be encrypted: the file
    // would still hold the old one, and rereading would put it back over what the user typed.
    if (hasProxy() && proxyRereadFlag)
        readProxyConf();
}

void OptionsPage::saveConfiguration(int, bool showMessage)
{
    if (!userSettings)
        return;
    // The timestamp dialog saves by itself, not through the user settings, and here only when its
    // tab is in front and its fields were edited.
    if (timestampDialog && tabWidget->currentWidget() == timestampDialog
        && timestampDialog->getLinesEditModify())
        timestampDialog->saveChanges();
    // With passwords of an earlier save still out, the failures noted so far are kept, so that the
    // common message can report them too.
    if (pendingPasswords.isEmpty()) {
        unwritableFiles.clear();
        failedPasswords.clear();
    }
    // Each group only puts its values into the settings object; the write to disk and its check
    // come after all of them.
    if (hasGeneral())
        saveGeneralConf();
    if (hasSign())
        saveSignConf();
    if (hasPdf())
        savePdfConf();
    if (hasEncrypt())
        saveEncryptConf();
    if (hasProxy())
        saveProxyConf();
    if (certificatesForm)
        saveCertificateConf();
    // Flushes what the groups have set and records a failure before finishSave may choose its
    // message.
    noteWritten(userSettings);
    // Combined with the earlier value, so a silent save does not cancel a message that a previous
    // save still owes the user.
    saveMessagePending = saveMessagePending || showMessage;
    finishSave();
}

// QSettings writes lazily and reports trouble only through its status, so the sync is forced
// before the status is read. Each file name is listed once, however many writes to it fail.
void OptionsPage::noteWritten(QSettings *settings)
{
    settings->sync();
    if (settings->status() != QSettings::NoError && !unwritableFiles.contains(settings->fileName()))
        unwritableFiles.append(settings->fileName());
}

void OptionsPage::finishSave()
{
    // The box waits for the passwords of the save: until then the file is not complete.
    if (!saveMessagePending || !pendingPasswords.isEmpty())
        return;
    // Cleared before the box opens: exec() runs an event loop in which another answer can call
    // finishSave again, and a flag still set would open a second box. The lists are emptied before
    // exec() for the same reason, after their text has been taken.
    saveMessagePending = false;
    QWidget *parent = wizard() ? static_cast<QWidget *>(wizard()) : this;
    QString failure;
    // One message is shown. Files that could not be written take precedence, and failed passwords
    // are named only when there are none.
    if (!unwritableFiles.isEmpty())
        failure = tr("Impossibile salvare le impostazioni nel file %1")
                      .arg(unwritableFiles.join(QStringLiteral(", ")));
    else if (!failedPasswords.isEmpty())
        failure = tr("Impossibile proteggere la password (%1): resta memorizzata quella "
                     "precedente")
                      .arg(failedPasswords.join(QStringLiteral(", ")));
    unwritableFiles.clear();
    failedPasswords.clear();
    QMessageBox box(failure.isEmpty() ? QMessageBox::Information : QMessageBox::Critical,
                    failure.isEmpty() ? tr("Opzioni") : tr("Errore"),
                    failure.isEmpty() ? tr("Configurazione salvata correttamente") : failure,
                    QMessageBox::Ok, parent);
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

// Puts default values into the forms and writes nothing for those groups: the caller has to save
// afterwards. The baselines are left alone, so that save sees the defaults as changes.
void OptionsPage::restoreConfiguration(int)
{
    if (hasGeneral())
        restoreGeneralConf();
    if (hasSign())
        restoreSignConf();
    if (hasPdf())
        restorePdfConf();
    if (hasEncrypt())
        restoreEncryptConf();
    if (hasProxy())
        restoreProxyConf();
    if (certificatesForm)
        restoreCertificateConf();
    QMessageBox box(QMessageBox::Information, tr("Opzioni"),
                    tr("Configurazione ripristinata correttamente"), QMessageBox::Ok,
                    wizard() ? static_cast<QWidget *>(wizard()) : this);
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

// QWizard calls this when the user presses the button to go on. The false result keeps the page
// open, which makes that button a plain save; the reread then shows what was stored and takes new
// baselines.
bool OptionsPage::validatePage()
{
    saveConfiguration(mode(), true);
    readConfiguration(mode());
    return false;
}

// Groups ------------------------------------------------------------------------------

namespace {
// The two values written under both links folder keys; the advanced check box picks between them.
const QString advancedValue = QStringLiteral("advanced");
const QString linksValue = QStringLiteral("links");
} // namespace

void OptionsPage::readGeneralConf()
{
    // The links folder the dock will open, from the file it reads (a fresh object: the
    // page's own keeps a write that failed).
    const QSettings dock(dockLinksConfPath(), QSettings::IniFormat);
    const QString folder = linksFolderName(dock.value(linksFolderKey()).toString(),
                                           dock.value(systemLinksFolderKey()).toString());
    // The check box is on for the name "advanced" in whatever case, and off for other names. The
    // value is remembered because saveGeneralConf writes the links files only when the box differs
    // from it.
    shownAdvanced = folder.compare(advancedValue, Qt::CaseInsensitive) == 0;
    generalForm->setAdvancedChecked(shownAdvanced);
    // A setting that is absent counts as off, the same state restoreGeneralConf puts the form in.
    generalForm->setSmartcardModeComboBox(
        userSettings->value(QStringLiteral("sign/smartcardmode"), false).toBool());
    generalForm->setDisableUpdaterChecked(
        userSettings->value(QStringLiteral("updater/disabled"), zero()).toInt() != 0);
    generalForm->setLanguage(getLocale());
    // Read back from the form and not taken from getLocale(), so that saving compares two values
    // of the same origin. If the form shows something else than the locale, that alone is no
    // change by the user.
    shownLanguage = generalForm->language();
    // Taken after the fields are filled, otherwise the next save would compare with the values of
    // an earlier state.
    generalShown.take(generalEntries());
}

// Used both for the baseline and for saving, so the two sides have the same keys and value types.
// The updater switch is the number 1 or 0, which readGeneralConf reads with toInt(). A new option
// has to be added here as well as there.
SettingsBaseline::Entries OptionsPage::generalEntries() const
{
    return {{QStringLiteral("updater/disabled"), generalForm->disableUpdaterChecked() ? 1 : 0},
            {QStringLiteral("sign/smartcardmode"), generalForm->smartcardModeSelected()}};
}

void OptionsPage::saveGeneralConf()
{
    // "links.conf" and "lang.ini" are the installation's, often not the user's to write:
    // each is written only when the user changed what it holds.
    if (generalForm->advancedChecked() != shownAdvanced) {
        // Both keys get the same value, so it does not matter which of them a reader looks at
        // first.
        const QString folder = generalForm->advancedChecked() ? advancedValue : linksValue;
        launcherSettings->setValue(linksFolderKey(), folder);
        launcherSettings->setValue(systemLinksFolderKey(), folder);
        noteWritten(launcherSettings);
        // The user's own file, when the dock reads that one, gets the choice too.
        const QString configured = launcherSettings->fileName();
        // If the page's file is already the personal one, nothing more is written. Otherwise the
        // file the dock reads is looked up, and when it is a different one, for instance a
        // personal file next to an installed links.conf, the choice is written there too.
        const QString dockFile =
            configured == personalLinksConfPath() ? configured : dockLinksConfPath();
        if (dockFile != configured) {
            QSettings dock(dockFile, QSettings::IniFormat);
            dock.setValue(linksFolderKey(), folder);
            dock.setValue(systemLinksFolderKey(), folder);
            // Checked while the local object exists: its destructor would write too, but a failure
            // there would go unnoticed.
            noteWritten(&dock);
        }
    }
    generalShown.apply(userSettings, generalEntries());
    const QString language = generalForm->language();
    QString langFile;
    // This return ends the whole method when the language is empty or unchanged, so a step added
    // below it would be skipped in the usual case.
    if (language.isEmpty() || language == shownLanguage)
        return;
    // setCustomLocale gives back the path it used through langFile, so a failure is reported with
    // the file's name like the others.
    if (!setCustomLocale(language, &langFile))
        unwritableFiles.append(langFile);
}

// Changes the form and no file. The language goes back to "auto", not to the one shown when the
// page was opened.
void OptionsPage::restoreGeneralConf()
{
    generalForm->setAdvancedChecked(false);
    generalForm->setSmartcardModeComboBox(false);
    generalForm->setLanguage(QStringLiteral("auto"));
    generalForm->setDisableUpdaterChecked(false);
}

void OptionsPage::readSignConf()
{
    // The form does its own reading and saving; the page only passes the user's settings and the
    // configuration.
    signForm->setSignOptionConfiguration(userSettings, configuration);
}
void OptionsPage::saveSignConf()
{
    signForm->saveSignOptionConfiguration(userSettings, configuration);
}
void OptionsPage::restoreSignConf()
{
    // Gets the configuration without the user's settings, so the defaults cannot depend on stored
    // values.
    signForm->resetSignOptionConfiguration(configuration);
}

void OptionsPage::readPdfConf()
{
    pdfSignForm->setSignPdfOptionsForm(userSettings);
}
void OptionsPage::savePdfConf()
{
    pdfSignForm->saveSignPdfOptionsForm(userSettings, configuration);
}
void OptionsPage::restorePdfConf()
{
    pdfSignForm->resetSignPdfOptionsForm();
}

void OptionsPage::readEncryptConf()
{
    // No stored algorithm means 0, which is also what restoreEncryptConf selects.
    encryptForm->setComboBoxEncryptAlgo(static_cast<QSignTypes::EncryptAlgorithm>(
        userSettings->value(QStringLiteral("encrypt/algorithm"), 0).toInt()));
    encryptForm->setLineEditEncryptDefFolder(
        userSettings->value(QStringLiteral("encrypt/default_folder"), QString()).toString());
    encryptShown.take(encryptEntries());
}
// The keys must match those read in readEncryptConf, since this list serves both the baseline and
// the save.
SettingsBaseline::Entries OptionsPage::encryptEntries() const
{
    return {{QStringLiteral("encrypt/algorithm"), int(encryptForm->getComboBoxEncryptAlgo())},
            {QStringLiteral("encrypt/default_folder"), encryptForm->getLineEditEncryptDefFolder()}};
}
void OptionsPage::saveEncryptConf()
{
    // The baseline taken at the last read is what the form's present entries are compared with.
    encryptShown.apply(userSettings, encryptEntries());
}
void OptionsPage::restoreEncryptConf()
{
    encryptForm->setComboBoxEncryptAlgo(static_cast<QSignTypes::EncryptAlgorithm>(0));
    encryptForm->setLineEditEncryptDefFolder(QString());
}

void OptionsPage::readCertificateConf()
{
    if (!certificatesForm)
        return;
    // Disabled before the request goes out, so the user cannot edit a list that the answer is
    // about to replace.
    certificatesForm->setEnabled(false);
    Q_EMIT getCertificateStore();
}
// Sends the difference, added and removed certificates, and not the whole list. Unlike
// readCertificateConf it does not check the form, so the caller must.
void OptionsPage::saveCertificateConf()
{
    certificatesForm->setEnabled(false);
    Q_EMIT modifyCertificateStore(certificatesForm->getAddedCertificates(),
                                  certificatesForm->getRemovedCertificates());
}
// There is no default set of certificates to return to: restoring asks for the store again.
void OptionsPage::restoreCertificateConf()
{
    readCertificateConf();
}

// Proxy -------------------------------------------------------------------------------

void OptionsPage::readProxyConf()
{
    proxyForm->hideGeneric(!configurationOn(QStringLiteral("proxy_enable_generic"), one()));
    proxyForm->hideLdap(!configurationOn(QStringLiteral("proxy_enable_ldap"), one()));
    proxyForm->hidePac(true);
    readProxy(QStringLiteral("proxy"), ProxyGeneric);
    // When LDAP follows the generic proxy, its own stored password is not requested for
    // decryption. The remembered texts are emptied, so one left from an earlier read cannot be
    // taken for the current password.
    if (userSettings->value(QStringLiteral("ldap_proxy/import"), false).toBool()) {
        undecryptedPassword[ProxyLdap].clear();
        shownPassword[ProxyLdap].clear();
        proxyForm->setOption(SameAsGeneric, ProxyLdap);
    } else {
        readProxy(QStringLiteral("ldap_proxy"), ProxyLdap);
    }
    // Taken after both groups and their options are set, because the LDAP entries depend on the
    // option chosen and may be built from the generic fields.
    proxyShown.take(proxyEntries());
}

void OptionsPage::readProxy(const QString &group, ProxyProtocol protocol)
{
    const QString stored = userSettings->value(group + QLatin1String("/address")).toString();
    const bool noProxy = userSettings->value(group + QLatin1String("/noproxy"), false).toBool();
    ProxyOption option = !stored.isEmpty() && !noProxy ? ManualProxy : NoProxy;
    const auto [scheme, address] = splitScheme(stored, QStringLiteral("http"));
    if (!isPac(scheme)) {
        QString host = address;
        QString port;
        if (address.contains(QLatin1Char(':'))) {
            const QStringList parts = address.split(QLatin1Char(':'));
            host = parts.at(0);
            port = parts.at(1);
        }
        proxyForm->setHost(host, protocol);
        proxyForm->setPort(port, protocol);
        proxyForm->setType(typeOfScheme(scheme), protocol);
    } else {
        proxyForm->setPacAddress(address, protocol);
        option = PacProxy;
    }
    proxyForm->setUsername(userSettings->value(group + QLatin1String("/username")).toString(),
                           protocol);
    proxyForm->setPassword(QString(), protocol);
    shownPassword[protocol].clear();
    const QString password = userSettings->value(group + QLatin1String("/password")).toString();
    // The order counts: the field is emptied first, since an edit signal from it would clear this
    // text, and the request goes out last, since an answer given during the emit would otherwise
    // be undone. Until the answer comes, this is the only trace of the password on the page.
    undecryptedPassword[protocol] = password;
    if (!password.isEmpty())
        Q_EMIT decryptConfValue(protocol == ProxyGeneric ? QStringLiteral("proxy")
                                                         : QStringLiteral("ldap_proxy"),
                                password);
    proxyForm->setOption(option, protocol);
}

// The key is the group's name, "proxy" or "ldap_proxy", while the encryption slots receive the
// full settings key. Other keys are ignored.
void OptionsPage::onDecryptConfReceived(QString key, QString value)
{
    if (!proxyForm)
        return;
    ProxyProtocol protocol;
    if (key.compare(QLatin1String("proxy"), Qt::CaseInsensitive) == 0)
        protocol = ProxyGeneric;
    else if (key.compare(QLatin1String("ldap_proxy"), Qt::CaseInsensitive) == 0)
        protocol = ProxyLdap;
    else
        return;
    proxyForm->setPassword(value, protocol);
    // Remembered as shown, so an untouched password is no change at the next save. The stored text
    // is then dropped, because the field now holds the real value.
    shownPassword[protocol] = value;
    undecryptedPassword[protocol].clear();
}

// Once the user edits the field, the stored text must not be kept in its place: an empty field now
// means that the password is to be erased. The number is checked before it is used as an index.
void OptionsPage::onProxyPasswordEdited(int protocol)
{
    if (protocol == ProxyGeneric || protocol == ProxyLdap)
        undecryptedPassword[protocol].clear();
}

void OptionsPage::saveProxyConf()
{
    // The flag tells whether the groups may be read back: not while a password of this
    // save is still with the engine.
    proxyRereadFlag = true;
    // One snapshot serves for the comparison, the writing and the new baseline, so the three
    // cannot disagree.
    const SettingsBaseline::Entries now = proxyEntries();
    const bool sameAsGeneric = proxyForm->option(ProxyLdap) == SameAsGeneric;
    // A group is written whole, its password included, once any of it changed.
    const auto changed = [&](const QString &group, ProxyProtocol protocol) {
        // A password still waiting for decryption is no change: its field is empty although a
        // password is stored.
        const bool password = undecryptedPassword[protocol].isEmpty()
                              && proxyForm->password(protocol) != shownPassword[protocol];
        // The slash keeps the groups apart, and "proxy/" does not match "ldap_proxy/address"
        // because the test is on the start of the key. The import entry belongs to the LDAP group,
        // so choosing or leaving "same as generic" is enough to rewrite it.
        return password || std::any_of(now.cbegin(), now.cend(), [&](const auto &entry) {
                   return entry.first.startsWith(group + QLatin1Char('/'))
                          && proxyShown.differs(entry.first, entry.second);
               });
    };
    const QString generic = QStringLiteral("proxy"), ldap = QStringLiteral("ldap_proxy");
    // When LDAP follows the generic proxy, its group receives a full copy of the generic values. A
    // changed generic password therefore makes both groups count as changed.
    const ProxyProtocol ldapSource = sameAsGeneric ? ProxyGeneric : ProxyLdap;
    const bool genericChanged = changed(generic, ProxyGeneric);
    const bool ldapChanged = changed(ldap, ldapSource);
    if (genericChanged)
        saveProxy(generic, ProxyGeneric, now);
    if (ldapChanged) {
        // Written here and not in saveProxy, which leaves the import key out.
        userSettings->setValue(ldap + QStringLiteral("/import"), sameAsGeneric);
        saveProxy(ldap, ldapSource, now);
    }
    proxyShown.take(now);
}

// Lists what the form would store, without the passwords, which are handled separately in
// saveProxy because they have to be encrypted first.
SettingsBaseline::Entries OptionsPage::proxyEntries() const
{
    SettingsBaseline::Entries entries;
    const bool sameAsGeneric = proxyForm->option(ProxyLdap) == SameAsGeneric;
    const auto group = [&](const QString &name, ProxyProtocol protocol) {
        const QString host = proxyForm->host(protocol);
        const QString port = proxyForm->port(protocol);
        QString pac = proxyForm->pacAddress(protocol);
        if (!pac.contains(QLatin1String("://")))
            pac.prepend(QLatin1String("http://"));
        QString manual;
        if (!host.isEmpty()) {
            manual = schemeOfType(proxyForm->type(protocol)) + QLatin1String("://") + host;
            if (!port.isEmpty())
                manual += QLatin1Char(':') + port;
        }
        const ProxyOption option = proxyForm->option(protocol);
        const bool noProxy = option == NoProxy || option == SameAsGeneric;
        entries.append({name + QLatin1String("/noproxy"), noProxy});
        // The manual address is stored with NoProxy as well, so the fields come back at the next
        // read; the noproxy entry tells that it is not in use.
        entries.append({name + QLatin1String("/address"),
                        option == PacProxy ? QLatin1String("pac://") + pac : manual});
        entries.append({name + QLatin1String("/username"), proxyForm->username(protocol)});
    };
    group(QStringLiteral("proxy"), ProxyGeneric);
    // The keys say "ldap_proxy" while the values come from the generic fields when LDAP follows
    // them.
    group(QStringLiteral("ldap_proxy"), sameAsGeneric ? ProxyGeneric : ProxyLdap);
    entries.append({QStringLiteral("ldap_proxy/import"), sameAsGeneric});
    return entries;
}

// Writes one group from the snapshot and settles its password. The group names where to write and
// the protocol says which fields to read; they differ when the generic values are copied to LDAP,
// so the same password can be sent for encryption twice, under two keys.
void OptionsPage::saveProxy(const QString &group, ProxyProtocol protocol,
                            const SettingsBaseline::Entries &entries)
{
    for (const auto &[key, value] : entries)
        if (key.startsWith(group + QLatin1Char('/')) && !key.endsWith(QLatin1String("/import")))
            userSettings->setValue(key, value);
    const QString password = proxyForm->password(protocol);
    const QString key = group + QLatin1String("/password");
    if (password.isEmpty() && !undecryptedPassword[protocol].isEmpty()) {
        // Not given back in clear and not edited: the stored text stays as it is.
        userSettings->setValue(key, undecryptedPassword[protocol]);
    } else if (password.isEmpty()) {
        // Empty, with no stored text kept back: the user removed the password or there was none.
        userSettings->setValue(key, QString());
    } else {
        // The password is not written in clear: the key keeps its old value until the encrypted
        // text arrives. The key is listed before the request goes out, since the answer may come
        // during the emit and must find it there.
        proxyRereadFlag = false;
        pendingPasswords.append(key);
        Q_EMIT encryptConfValue(key, password);
    }
}

// Completes a save begun in saveProxy; the key is the full one, such as "proxy/password". The
// write is checked before finishSave runs, so a failure still gets into the message.
void OptionsPage::onEncryptedConfReceived(QString key, QString value)
{
    if (userSettings) {
        userSettings->setValue(key, value);
        noteWritten(userSettings);
    }
    // Takes out one occurrence for each answer: two saves in quick succession can list the same
    // key twice, and the message waits for both.
    pendingPasswords.removeOne(key);
    finishSave();
}

// Nothing is written, so the previously stored password stays. The key still has to leave the
// pending list, or the message would never be shown.
void OptionsPage::onEncryptConfFailed(QString key)
{
    failedPasswords.append(key);
    pendingPasswords.removeOne(key);
    finishSave();
}

void OptionsPage::restoreProxyConf()
{
    for (ProxyProtocol protocol : {ProxyGeneric, ProxyLdap}) {
        proxyForm->setHost(QString(), protocol);
        proxyForm->setPort(QString(), protocol);
        proxyForm->setUsername(QString(), protocol);
        proxyForm->setPassword(QString(), protocol);
        proxyForm->setPacAddress(QString(), protocol);
        proxyForm->setType(HttpProxy, protocol);
        proxyForm->setOption(NoProxy, protocol);
        // Without this, saveProxy would take the empty field for a password not yet decrypted and
        // store the old text again.
        undecryptedPassword[protocol].clear();
    }
}

void OptionsPage::restoreProxyButtonClicked()
{
    if (!proxyForm)
        return;
    // Kept disabled while the question and the reset run, and enabled again whatever the answer.
    proxyForm->setEnabled(false);
    if (askYes(this, tr("Vuoi ripristinare la configurazione di default?"))) {
        // Unlike the other restore steps, this one is saved at once and without a success message.
        // The passwords are empty by then, so this save sends none for encryption.
        restoreProxyConf();
        saveProxyConf();
        noteWritten(userSettings);
    }
    proxyForm->setEnabled(true);
}

void OptionsPage::onProxyAutoConfReceived(int res, QString proxyUrl)
{
    // A nonzero result leaves the form as it was, without a message.
    if (res != 0 || !proxyForm)
        return;
    if (proxyUrl.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, tr("Opzioni"),
                        tr("Nessuna configurazione proxy rilevata"), QMessageBox::Ok, this);
        box.setWindowModality(Qt::WindowModal);
        box.exec();
        // Discovery worked but found nothing, so the generic proxy is set to none in the form; the
        // file changes at the next save.
        proxyForm->setOption(NoProxy, ProxyGeneric);
        return;
    }
    const int at = proxyUrl.indexOf(QLatin1String("://"));
    const QString scheme = at < 0 ? proxyUrl : proxyUrl.left(at);
    const QString rest = at < 0 ? QString() : proxyUrl.mid(at + 3);
    // A PAC address goes into its own field with the scheme removed, as in readProxy.
    if (isPac(scheme)) {
        proxyForm->setPacAddress(rest, ProxyGeneric);
        proxyForm->setOption(PacProxy, ProxyGeneric);
        return;
    }
    QString host = rest;
    QString port;
    if (rest.contains(QLatin1Char(':'))) {
        const QStringList parts = rest.split(QLatin1Char(':'));
        host = parts.at(0);
        port = parts.at(1);
    }
    // Only the generic group of the form is changed. Nothing is stored until the user saves, so
    // the result can still be corrected.
    proxyForm->setHost(host, ProxyGeneric);
    proxyForm->setPort(port, ProxyGeneric);
    proxyForm->setType(typeOfScheme(scheme), ProxyGeneric);
    proxyForm->setOption(ManualProxy, ProxyGeneric);
}

// Actions -----------------------------------------------------------------------------

void OptionsPage::onStartUpdateClicked()
{
    QString updater;
    for (const char *name : {"updater", "Wendrake", "Pendrel"}) {
        // The names are tried in order and the first program that exists is used.
        const QString path = applicationPath(QString::fromLatin1(name));
        if (QFileInfo::exists(path)) {
            updater = path;
            break;
        }
    }
    // Looked for first: without an updater the updater's state is worth keeping.
    if (updater.isEmpty()) {
        QMessageBox::critical(
            this, tr("Errore"),
            tr("Impossibile avviare l'aggiornamento: non è stato trovato l'aggiornatore"));
        return;
    }
    // The old state is moved out of the updater's way first and removed only once the
    // updater runs: a refused start puts it back.
    const QString folder = profile().absoluteFilePath(QStringLiteral("updater"));
    QString aside;
    if (QFileInfo::exists(folder) || QFileInfo(folder).isSymLink()) {
        aside = folder + QStringLiteral(".old");
        // Tries .old, then .old1, .old2 and so on until a name is free, so what an earlier run
        // left behind does not stop the rename.
        for (int n = 1; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
            aside = folder + QStringLiteral(".old%1").arg(n);
        // If the move fails nothing has been changed yet, so it is enough to report it and stop.
        if (!QDir().rename(folder, aside)) {
            QMessageBox::critical(this, tr("Errore"), tr("Impossibile avviare l'aggiornamento"));
            return;
        }
    }
    // Started detached, because the updater has to outlive this program, which quits below.
    if (!QProcess::startDetached(updater, {QStringLiteral("--show")})) {
        if (!aside.isEmpty())
            QDir().rename(aside, folder);
        QMessageBox::critical(this, tr("Errore"), tr("Impossibile avviare l'aggiornamento"));
        return;
    }
    // The updater is already running, so a leftover folder is only logged and does not stop the
    // update.
    if (!aside.isEmpty() && !removeDir(aside))
        qWarning() << "the updater's earlier state could not be removed:" << aside;
    QApplication::quit();
}

void OptionsPage::onStartTSLUpdateClicked()
{
    // When this program exists it is started with the store left as it is; the clearing below
    // belongs to the other program alone.
    QString program = applicationPath(QStringLiteral("Listkeeper"));
    QStringList arguments{QStringLiteral("--nosilent")};
    if (!QFileInfo::exists(program)) {
        const QDir folder = profile();
        // The steps are joined by &&, so the first failure ends the clearing and the later items
        // stay. What was removed before it is not put back.
        const bool cleared =
            removeDir(folder.absoluteFilePath(QStringLiteral("tslstore")))
            && removeDir(folder.absoluteFilePath(QStringLiteral("tmpstore")))
            && deleteWithRetries(folder.absoluteFilePath(QStringLiteral("tslstore.db")))
            && deleteWithRetries(folder.absoluteFilePath(QStringLiteral("tslstore.db.bak")));
        // A list downloaded over a store that is still there would not be the one shown.
        if (!cleared) {
            QMessageBox::critical(this, tr("Errore"), tr("Impossibile avviare l'aggiornamento"));
            return;
        }
        program = applicationPath(QStringLiteral("Brackwen"));
        arguments = {QStringLiteral("--nointeractive")};
    }
    // This program keeps running after the start, unlike after onStartUpdateClicked, so a failure
    // can be shown and the page used further.
    if (!QProcess::startDetached(program, arguments))
        QMessageBox::critical(
            this, tr("Errore"),
            tr("Impossibile avviare l'aggiornamento: non è stato trovato l'aggiornatore TSL"));
}

void OptionsPage::onDeleteCrlClicked()
{
    if (!askYes(this, tr("Vuoi cancellare la cache delle CRL?")))
        return;
    if (removeDir(profile().absoluteFilePath(QStringLiteral("crls"))))
        QMessageBox::information(this, tr("Opzioni"), tr("Cache CRL cancellata con successo"));
    else
        QMessageBox::critical(this, tr("Attenzione"),
                              tr("Errore nella cancellazione della cache CRL"));
}

// Copies the default files over the profile, drops the CRL cache, then brings the page in line
// with the new files.
void OptionsPage::onRestoreDefaultClicked()
{
    if (!askYes(this, tr("Vuoi ripristinare la configurazione di default?")))
        return;
    const QDir defaults(resourcesDirPath(true).absoluteFilePath(QStringLiteral("default")));
    // The profile holds stored passwords: the restored files are the owner's alone.
    copyDirOwnerOnly(defaults, profile(), true);
    removeDir(profile().absoluteFilePath(QStringLiteral("crls")));
    // Without a default.conf to copy, the user's settings are still the old ones, so they are
    // reset through the forms. The 6 is the value of QWizard::CustomButton1, the one number that
    // slot accepts; it asks a question of its own before it resets.
    if (!QFileInfo::exists(defaults.absoluteFilePath(QStringLiteral("default.conf"))))
        onCustomButtonClicked(6);
    // Its sync picks up the file that was just replaced on disk under the open settings object.
    readConfiguration(mode());

    // The dialog got its services when it was built, so it is replaced and not refreshed. The new
    // one goes in at the old one's position, which moves the old one a place to the right;
    // deleting the old one then takes its tab away.
    ConfigureTimestampDlg *old = timestampDialog;
    const int at = old ? tabWidget->indexOf(old) : -1;
    timestampDialog = makeTimestampDialog();
    if (at >= 0)
        tabWidget->insertTab(at, timestampDialog, tr("Marca temporale"));
    else
        tabWidget->addTab(timestampDialog, tr("Marca temporale"));
    delete old;
}

void OptionsPage::onCustomButtonClicked(int which)
{
    // Other custom buttons of the wizard are ignored.
    if (which != QWizard::CustomButton1)
        return;
    QStringList titles;
    for (int i = 0; i < tabWidget->count(); ++i) {
        const QString title = tabTitle(tabWidget, i);
        // These two tabs are not reset to defaults by restoreConfiguration, so the question must
        // not name them. They are recognised by their translated title, which has to stay the same
        // text as in the addTab calls.
        if (title != tr("Marca temporale") && title != tr("Gestione raccolta dei certificati"))
            titles.append(title);
    }
    // If no other tab is present there is nothing to name, and the work goes on without a
    // question.
    if (!titles.isEmpty()) {
        const QString question =
            tr("Le impostazioni relative a \"") + titles.join(QStringLiteral("\", \""))
            + tr("\" saranno cancellate e verranno ripristinate quelle di default. Vuoi "
                 "continuare?");
        if (!askYes(this, question))
            return;
    }
    restoreConfiguration(mode());
    // Saved without asking for a message, since restoreConfiguration has already shown its own.
    // Only now do the defaults reach the files.
    saveConfiguration(mode(), false);
}

namespace {

// A folder chosen from the one a signing field names, with "/" after it; empty when
// the dialog was cancelled.
QString chooseSigningFolder(const QFileInfo &current)
{
    CustomFileDialog dialog(nullptr);
    dialog.setFileMode(QFileDialog::Directory);
    // A path with a final slash is itself the folder to start in: "/data/in/" opens "/data/in",
    // while "/data/in" opens "/data".
    dialog.setDirectory(current.filePath().endsWith(QLatin1Char('/')) ? current.absoluteFilePath()
                                                                      : current.absolutePath());
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return QString();
    // The slash marks the text as a folder, so the next call starts inside it and not in its
    // parent.
    return dialog.selectedFiles().constFirst() + QLatin1Char('/');
}

} // namespace

void OptionsPage::onSignMultipleInputButtonClicked()
{
    const QString folder = chooseSigningFolder(signForm->getLineEditSignMultipleInput());
    // An empty result means the dialog was cancelled, and the field keeps its text.
    if (!folder.isEmpty())
        signForm->setLineEditSignMultipleInput(folder);
}

void OptionsPage::onSignMultipleOutputButtonClicked()
{
    const QString folder = chooseSigningFolder(signForm->getLineEditSignMultipleOutput());
    if (!folder.isEmpty())
        signForm->setLineEditSignMultipleOutput(folder);
}

void OptionsPage::onBrowsePkcs11ButtonClicked()
{
    CustomFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(tr("Library (*.so)"));
    // A cancelled dialog leaves the library field unchanged.
    if (dialog.exec() && !dialog.selectedFiles().isEmpty())
        signForm->setLineEditSignPkcs11(dialog.selectedFiles().constFirst());
}

void OptionsPage::onBrowseEncryptButtonClicked()
{
    const QFileInfo current(encryptForm->getLineEditEncryptDefFolder());
    CustomFileDialog dialog(nullptr);
    dialog.setFileMode(QFileDialog::Directory);
    // Opens the parent of the current folder and preselects the folder by name. This needs a path
    // without a final slash, since fileName() of "/data/in/" is empty.
    dialog.setDirectory(current.absolutePath());
    dialog.selectFile(current.fileName());
    if (dialog.exec() && !dialog.selectedFiles().isEmpty()) {
        QString chosen = dialog.selectedFiles().constFirst();
        // Removes final slashes, so "/data/in//" becomes "/data/in", the form the preselection
        // above expects. The size test keeps the root "/" from becoming empty.
        while (chosen.size() > 1 && chosen.endsWith(QLatin1Char('/')))
            chosen.chop(1);
        encryptForm->setLineEditEncryptDefFolder(chosen);
    }
}
