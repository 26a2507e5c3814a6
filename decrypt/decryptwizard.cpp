/*
 * Drives the decryption by turning each engine answer into a page change or a message box. Startup
 * is a chain: onThreadReady asks for the configuration, onApplicationLoaded derives the settings
 * from it and asks for the card check, and the answer arrives as recipient details, a general
 * error or a missing card. Fields such as generalError and p12Route are set before next(), so they
 * are current when the page changes. Decryption and content results skip this logic and go through
 * relayed signals to the final page.
 */
#include "decryptwizard.h"

#include "decryptcardloadpage.h"
#include "decryptfinalpage.h"
#include "decryptmessages.h"
#include "decryptp12page.h"
#include "decryptpage.h"
#include "filecheck.h"

#include "bootstrap.h"
#include "enginestatus.h"
#include "folders.h"
#include "processes.h"
#include "qsigntypes.h"
#include "resourcepixmap.h"
#include "stylesheet.h"
#include "translation.h"
#include "wizardprobe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

DecryptWizard::DecryptWizard(QWidget *parent) : QWizard(parent)
{
    // The handler is registered for the whole process: file URLs given to
    // QDesktopServices::openUrl now reach fileOpener, a member of this window.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &fileOpener, "openUrl");
    finalPage = new DecryptFinalPage(this);
    setPage(CardPage, new DecryptCardLoadPage(this));
    setPage(PinPage, new DecryptPage(this));
    setPage(P12Page, new DecryptP12Page(this));
    setPage(FinalPage, finalPage);
    // Signals joined to signals: the final page knows nothing of the worker thread, and the wizard
    // re-emits in both directions.
    connect(finalPage, &DecryptFinalPage::decryptKey, this, &DecryptWizard::decryptKey);
    connect(finalPage, &DecryptFinalPage::requestContent, this, &DecryptWizard::requestContent);
    connect(this, &DecryptWizard::sendDecryptResult, finalPage, &DecryptFinalPage::onKeyDecrypted);
    connect(this, &DecryptWizard::receiveContent, finalPage, &DecryptFinalPage::onContentReceived);
    setStartId(CardPage);

    const QPixmap logo = resourcePixmap(QStringLiteral(":/res/logo.png"));
    // The logo is fitted into a box of its own width by 40: 200x80 becomes 100x40, while 200x20
    // keeps its size. A null pixmap is passed on as it is, since it cannot be scaled.
    setPixmap(QWizard::LogoPixmap,
              logo.isNull()
                  ? logo
                  : logo.scaled(logo.width(), 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (QFileInfo::exists(resourcesDirPath(false).absoluteFilePath(QStringLiteral("helpo.bat")))) {
        setOption(QWizard::HaveHelpButton, true);
        connect(this, &QWizard::helpRequested, this, &DecryptWizard::showHelp);
    }
    setOption(QWizard::NoCancelButton, false);
    setMinimumSize(799, 600);
    // A page marked as a commit page then shows the same label as the others.
    setButtonText(QWizard::CommitButton, buttonText(QWizard::NextButton));
    setAutoFillBackground(false);
    // setWindowFlags replaces the whole set, so the minimise hint is carried over by hand. It
    // would also hide a visible window, hence its place before show().
    setWindowFlags(Qt::Window | (windowFlags() & Qt::WindowMinimizeButtonHint));
    // Its background as decrypt_linux.css draws it.
    setCustomStyleSheetAfterFirstFrame(
        *this, QStringLiteral("decrypt"),
        QStringLiteral("QWizard{background-image: url(:/res/sfondo.png)}"),
        QStringLiteral(":/res/sfondo-strip.png"));
    setWindowTitle(tr("Decifra"));
    setWindowIcon(resourceIcon(QStringLiteral(":/icon.ico")));
    // A test drives the running program through it (DECRYPT_WINDOW_PROBE).
    installWizardProbe(*this, "DECRYPT_WINDOW_PROBE");
}

DecryptWizard::~DecryptWizard()
{
    // Has to happen here, because fileOpener is destroyed right after this body and the handler
    // would point at a dead object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void DecryptWizard::setPin(const QString &pin)
{
    // The copy here survives an attempt, while the receiver clears its own after each one; every
    // new attempt therefore needs this call again.
    this->pin = pin;
    Q_EMIT sendPin(pin);
}

void DecryptWizard::setP12Params(const QString &path, const QString &password)
{
    p12Path = path;
    p12Password = password;
    Q_EMIT sendP12Params(path, password);
}

void DecryptWizard::onThreadReady()
{
    const QDir resources = resourcesDirPath(true);
    // The first argument is the resources folder, although the signal's parameter is called
    // configurationFilename.
    Q_EMIT loadApplication(resources.absolutePath(),
                           resources.absoluteFilePath(QStringLiteral("rcc/decrypt.rcc")));
}

bool DecryptWizard::p12Allowed() const
{
    // Only a value that reads as the number 1 enables it: a missing key, "0", "2" or "true" (which
    // toInt turns into 0) leaves it off.
    return configuration.value(QStringLiteral("decrypt_enable_p12"), QStringLiteral("0")).toInt()
           == 1;
}

void DecryptWizard::onApplicationLoaded(QHash<QString, QString> configuration, int retCode)
{
    // Stored before any branch, so the status is already there when the MissingFunction case moves
    // to the next page.
    generalError = retCode;
    if (retCode == EngineStatus::MissingFunction) {
        next();
        return;
    }
    if (retCode != EngineStatus::Ok) {
        QMessageBox::critical(nullptr, tr("Errore"),
                              retCode == EngineStatus::CorruptResources
                                  ? tr("Le risorse risultano corrotte")
                                  : tr("Impossibile inizializzare l'applicazione"));
        QCoreApplication::quit();
        return;
    }
    // p12Allowed below reads this member, so it is assigned first. setGlobalVariables then has to
    // be emitted before checkCards, because the receiver uses the profile folder and the PKCS#12
    // switch during the check.
    this->configuration = configuration;
    profilePath = Bootstrap::profileFolder(configuration, this);
    Q_EMIT setGlobalVariables(profilePath, p12Allowed());
    // An absolute library needs no folder in front of it.
    pkcs11LibraryPath = resourcesDirPath(false).absoluteFilePath(
        configuration.value(QStringLiteral("sign_pkcs11"), QSignTypes::Pkcs11));
    readDefaultConfiguration();
    Q_EMIT checkCards(pkcs11LibraryPath);
}

void DecryptWizard::readDefaultConfiguration()
{
    // Frees the object of an earlier call; on the first call the pointer is null and nothing
    // happens.
    delete defaultSettings;
    defaultSettings = new QSettings(profilePath.absoluteFilePath(QStringLiteral("default.conf")),
                                    QSettings::IniFormat, this);
    if (configuration.value(QStringLiteral("sign_pkcs11_custom"), QStringLiteral("0")).toInt() != 1)
        return;
    // Replaces the library set just before in onApplicationLoaded, and only when default.conf
    // names an existing file; otherwise that library stays.
    const QString custom = defaultSettings->value(QStringLiteral("sign/pkcs11")).toString();
    if (!custom.isEmpty() && QFileInfo(custom).isFile())
        pkcs11LibraryPath = custom;
}

void DecryptWizard::onRecipientDetailsReceived(QCertificate recipient, QString encAlgoOid,
                                               QString keyEncAlgoOid)
{
    recipientCertificate = recipient;
    contentAlgorithmName = DecryptMessages::algorithmName(encAlgoOid);
    keyAlgorithmName = DecryptMessages::algorithmName(keyEncAlgoOid);
    // Clears a status left by an earlier step; next() comes last, once everything the PIN page
    // shows is stored.
    generalError = 0;
    next();
}

void DecryptWizard::onGeneralErrorReceived(int code)
{
    generalError = code;
    next();
}

void DecryptWizard::onDecryptCardNotFound()
{
    // Read once, so the text and the extra button cannot disagree.
    const bool p12 = p12Allowed();
    QMessageBox box(QMessageBox::Warning, tr("Attenzione"), DecryptMessages::noCardText(p12),
                    QMessageBox::Retry | QMessageBox::Cancel, this);
    QPushButton *useP12 =
        p12 ? box.addButton(tr("Usa PKCS#12..."), QMessageBox::ActionRole) : nullptr;
    // Escape or closing the box counts as Cancel, which ends the program.
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // useP12 is null when the button was not offered, and clickedButton() can be null as well, so
    // the pointer is tested before the two are compared.
    if (useP12 && box.clickedButton() == useP12) {
        p12Route = true;
        next();
    } else if (box.clickedButton() == box.button(QMessageBox::Retry)) {
        // The new check is answered by a later queued signal, so a box shown again does not nest
        // inside this call.
        tryAgain();
    } else {
        QCoreApplication::quit();
    }
}

void DecryptWizard::tryAgain()
{
    // The same library as the first check: the resolved or customised one.
    Q_EMIT checkCards(pkcs11LibraryPath);
}

void DecryptWizard::onCallbackCalled(long long, int)
{
}

void DecryptWizard::showHelp()
{
    startHelp(this, QStringLiteral("decrypt"));
}

void DecryptWizard::closeEvent(QCloseEvent *event)
{
    hide();
    // Closing the window does not press Finish, so the page's closing step is called by hand, and
    // only if that page was ever reached.
    if (finalPageVisited)
        finalPage->validatePage();
    event->accept();
    QWizard::closeEvent(event);
}

QString DecryptWizard::inputRefusal(const QString &path)
{
    const FileCheck::Kind kind = FileCheck::inspect(path);
    // A missing file gets its own text; the other kinds are left to FileCheck, whose empty answer
    // lets the program go on.
    if (kind == FileCheck::Kind::Missing)
        return tr("Il file in ingresso non esiste");
    return FileCheck::refusal(path, kind);
}

#include "moc_decryptwizard.cpp"
