/*
 * Builds the two-page settings wizard and joins its options page to the engine. Work starts in
 * onThreadReady(), which asks for the configuration; the answer comes to onApplicationLoaded(),
 * which either reports the failure and quits, or stores the configuration and profile folder and
 * moves to the options page. After that, requests and answers pass through connections made once
 * in the constructor.
 */
#include "optionswizard.h"

#include "enginestatus.h"
#include "folders.h"
#include "optionsloadingpage.h"
#include "optionspage.h"

#include "bootstrap.h"
#include "processes.h"
#include "resourcepixmap.h"
#include "stylesheet.h"
#include "translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>

// Neither page gets a parent here: setPage() hands them to the wizard, which deletes them, so no
// destructor is needed.
OptionsWizard::OptionsWizard(QWidget *parent)
    : QWizard(parent), profilePath(QString()), page1(new OptionsPage), page0(new OptionLoadingPage)
{
    setPage(0, page0);
    setPage(1, page1);
    setStartId(0);

    const QPixmap logo = resourcePixmap(QStringLiteral(":/res/logo.png"));
    // The height is capped at 40 and the logo is never enlarged: 200x80 becomes 100x40, while
    // 200x20 is bounded by its own width and stays as it is. Scaling a null pixmap would make Qt
    // warn.
    if (!logo.isNull())
        setPixmap(LogoPixmap,
                  logo.scaled(logo.width(), 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    setPixmap(BackgroundPixmap, resourcePixmap(QStringLiteral(":/res/watermark.png")));

    // The options are set at once: every change of them rebuilds the button row.
    WizardOptions wanted = (options() & ~(NoCancelButton | HaveHelpButton)) | NoBackButtonOnLastPage
                           | HaveCustomButton1;
    // Looked up once, at construction: the Help button and its connection exist only if the file
    // is there at that moment.
    if (QFileInfo::exists(resourcesDirPath(false).filePath(QStringLiteral("helpo.bat")))) {
        wanted |= HaveHelpButton;
        connect(this, &QWizard::helpRequested, this, &OptionsWizard::showHelp);
    }
    setMinimumSize(799, 600);
    setButtonText(CommitButton, buttonText(NextButton));
    setAutoFillBackground(false);
    setWindowTitle(tr("Opzioni"));
    setWindowIcon(resourceIcon(QStringLiteral(":/icon.ico")));

    // The page's requests are joined to signals of the wizard, and the wizard's answer signals
    // back to the page, so the page needs no knowledge of the worker thread.
    OptionsPage *page = page1;
    connect(page, &OptionsPage::getCertificateStore, this, &OptionsWizard::getCertificateStore);
    connect(page, &OptionsPage::getCertificateFromLdap, this,
            &OptionsWizard::getCertificateFromLdap);
    connect(page, &OptionsPage::getCertificateFromFile, this,
            &OptionsWizard::getCertificateFromFile);
    connect(page, &OptionsPage::modifyCertificateStore, this,
            &OptionsWizard::modifyCertificateStore);
    connect(page, &OptionsPage::getCertificateData, this, &OptionsWizard::getCertificateData);
    connect(page, &OptionsPage::encryptConfValue, this, &OptionsWizard::encryptConfValue);
    connect(page, &OptionsPage::decryptConfValue, this, &OptionsWizard::decryptConfValue);
    connect(page, &OptionsPage::requestProxyAutoConf, this, &OptionsWizard::requestProxyAutoConf);
    connect(this, &OptionsWizard::certificateStoreReceived, page,
            &OptionsPage::onCertificateStoreReceived);
    connect(this, &OptionsWizard::sendLdapCertificates, page, &OptionsPage::sendLdapCertificates);
    connect(this, &OptionsWizard::sendFileCertificate, page, &OptionsPage::sendFileCertificate);
    connect(this, &OptionsWizard::sendEncryptConfValue, page,
            &OptionsPage::onEncryptedConfReceived);
    connect(this, &OptionsWizard::encryptConfValueFailed, page, &OptionsPage::onEncryptConfFailed);
    connect(this, &OptionsWizard::sendDecryptConfValue, page, &OptionsPage::onDecryptConfReceived);
    connect(this, &OptionsWizard::sendCertificateData, page, &OptionsPage::certificateDataReceived);
    connect(this, &OptionsWizard::proxyAutoConfReceived, page,
            &OptionsPage::onProxyAutoConfReceived);

    setButtonText(FinishButton, tr("Salva"));
    setButtonText(CancelButton, tr("Chiudi"));
    setButtonText(CustomButton1, tr("Ripristina"));
    setOptions(wanted);

    // Its background as options_linux.css draws it.
    setCustomStyleSheetAfterFirstFrame(
        *this, QStringLiteral("options"),
        QStringLiteral("QWizard{background-image: url(:/res/sfondo.png)}"
                       "ConfigureTimestampDlg{background-image: url(:/res/sfondo.png)}"),
        {{0, QColor(0xff, 0xff, 0xff)}, {1, QColor(0xee, 0xf3, 0xf9)}});
    connect(this, &QWizard::customButtonClicked, page, &OptionsPage::onCustomButtonClicked);
}

void OptionsWizard::showHelp()
{
    startHelp(this, QStringLiteral("options"));
}

void OptionsWizard::onThreadReady()
{
    const QDir resources = resourcesDirPath(true);
    // Both paths are absolute, so the worker does not depend on the current folder.
    Q_EMIT loadApplication(resources.absolutePath(),
                           resources.absoluteFilePath(QStringLiteral("rcc/options.rcc")));
}

// Only corrupt resources get their own text; every other status falls to the general one.
QString OptionsWizard::loadFailureText(int retCode)
{
    if (retCode == EngineStatus::CorruptResources)
        return tr("Le risorse risultano corrotte");
    return tr("Non è stato possibile leggere la configurazione");
}

void OptionsWizard::onApplicationLoaded(QHash<QString, QString> configuration, int retCode)
{
    if (retCode != EngineStatus::Ok) {
        // On the heap behind a guard: quitting while the box is open must not delete it
        // twice.
        QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Critical, tr("Errore"),
                                                    loadFailureText(retCode), QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->exec();
        // The return that follows keeps a failed load from storing anything or leaving the loading
        // page.
        QApplication::quit();
        return;
    }
    this->configuration = configuration;
    // Held absolute: a later change of the current folder must not move the profile.
    profilePath = QDir(Bootstrap::profileFolder(configuration, this).absolutePath());
    // Sent before next(): the bridge needs the profile folder ahead of any request from the
    // options page, and queued signals arrive in the order they were sent.
    Q_EMIT setGlobalVariables(profilePath);
    // Entered last, so the page finds configuration and profilePath already set.
    next();
}
