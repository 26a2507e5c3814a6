/*
 * Holds the state that the pages and the run share, and relays between the pages and the engine
 * bridge: page requests are re-emitted as the wizard's signals, and answers go on to the recipient
 * page or to EncryptRun. Start-up is a chain: onThreadReady() asks for the application, then
 * onApplicationLoaded() settles the configuration, card module and profile and asks for the
 * certificates. Cancel, Escape and closing the window all end in closeEvent(), which asks before
 * it breaks off an encryption.
 */
#include "encryptwizard.h"

#include "bootstrap.h"
#include "encryptfinalpage.h"
#include "encryptoptionspage.h"
#include "encryptpage.h"
#include "encryptrun.h"
#include "encryptwaitpage.h"
#include "enginestatus.h"
#include "files.h"
#include "folders.h"
#include "outputnaming.h"
#include "processes.h"
#include "qsigntypes.h"
#include "resourcepixmap.h"
#include "stylesheet.h"
#include "translation.h"
#include "wizardprobe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QSettings>

EncryptWizard::EncryptWizard(QWidget *parent) : QWizard(parent)
{
    // Before any page: a change of flags re-creates the window and restyles every child.
    setWindowFlags(Qt::Window | (windowFlags() & Qt::WindowMinimizeButtonHint));
    encryptPage = new EncryptPage;
    encryptOptionsPage = new EncryptOptionsPage;
    encryptWaitPage = new EncryptWaitPage;
    encryptFinalPage = new EncryptFinalPage;
    run = new EncryptRun(this);

    // The pages' requests go out as the wizard's, the bridge's answers come back to them.
    connect(encryptPage, &EncryptPage::getCertificateFromFile, this,
            &EncryptWizard::getCertificateFromFile);
    connect(encryptPage, &EncryptPage::getCertificateFromLdap, this,
            &EncryptWizard::getCertificateFromLdap);
    connect(encryptPage, &EncryptPage::addCertificateToOtherPeople, this,
            &EncryptWizard::addCertificateToOtherPeople);
    connect(encryptPage, &EncryptPage::removeCertificateFromOtherPeople, this,
            &EncryptWizard::removeCertificateFromOtherPeople);
    connect(encryptPage, &EncryptPage::doCacheContactsList, this,
            &EncryptWizard::doCacheContactsList);
    connect(encryptWaitPage, &EncryptWaitPage::requestEncrypt, this,
            &EncryptWizard::requestEncrypt);
    connect(encryptOptionsPage, &EncryptOptionsPage::setEncryptionPar, this,
            &EncryptWizard::setEncryptionPar);
    connect(this, &EncryptWizard::encryptionCertificatesReceived, encryptPage,
            &EncryptPage::onEncryptCertificatesReceived);
    connect(this, &EncryptWizard::certificateFileReceived, encryptPage,
            &EncryptPage::onCertificateFileReceived);
    connect(this, &EncryptWizard::certificateLdapListReceived, encryptPage,
            &EncryptPage::onLdapCertificatesReceived);
    connect(this, &EncryptWizard::cacheContactsList, encryptPage,
            &EncryptPage::onCacheContactsList);

    // setPage() also makes the wizard the parent of each page, which was created without one.
    setPage(RecipientPage, encryptPage);
    setPage(OptionsPage, encryptOptionsPage);
    setPage(WaitPage, encryptWaitPage);
    setPage(FinalPage, encryptFinalPage);
    setStartId(RecipientPage);

    const QPixmap logo = resourcePixmap(QStringLiteral(":/res/logo.png"));
    // The box is the logo's own width by 40, so the logo shrinks to fit but never grows: 200x80
    // becomes 100x40, while 100x20 stays as it is.
    if (!logo.isNull())
        setPixmap(QWizard::LogoPixmap,
                  logo.scaled(logo.width(), 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    setPixmap(QWizard::BackgroundPixmap, resourcePixmap(QStringLiteral(":/res/watermark.png")));

    // The Help button appears only where the script behind it is installed.
    if (QFileInfo::exists(resourcesDirPath(false).filePath(QStringLiteral("helpo.bat")))) {
        setOption(QWizard::HaveHelpButton, true);
        connect(this, &QWizard::helpRequested, this, &EncryptWizard::showHelp);
    }

    setOption(QWizard::NoCancelButton, false);
    setMinimumSize(799, 600);
    setButtonText(QWizard::CommitButton, buttonText(QWizard::NextButton));
    setOption(QWizard::NoBackButtonOnStartPage, true);
    setAutoFillBackground(false);
    // Its background as encrypt_linux.css draws it.
    setCustomStyleSheetAfterFirstFrame(
        *this, QStringLiteral("encrypt"),
        QStringLiteral("QWizard{background-image: url(:/res/sfondo.png)}"),
        {{0, QColor(0xff, 0xff, 0xff)}, {1, QColor(0xe9, 0xef, 0xf6)}});
    setWindowTitle(tr("Cifra"));
    setWindowIcon(resourceIcon(QStringLiteral(":/icon.ico")));

    // On the application rather than the window, so that eventFilter() sees the Quit event, which
    // is sent to qApp, and F5 whichever widget has the focus.
    qApp->installEventFilter(this);
    // A test drives the running program through it (ENCRYPT_WINDOW_PROBE).
    installWizardProbe(*this, "ENCRYPT_WINDOW_PROBE");

    // Both boxes start without a parent and get the window as theirs just before they are shown.
    // Until then only the destructor frees them.
    loadingBox = new QMessageBox;
    stopBox = new QMessageBox;
    // Cancel asks the stop question too.
    QAbstractButton *cancel = button(QWizard::CancelButton);
    // Drops QWizard's own link from Cancel to reject(), which would otherwise close the window a
    // second time for the same click.
    cancel->disconnect();
    connect(cancel, &QAbstractButton::clicked, this, &QWidget::close);
}

EncryptWizard::~EncryptWizard()
{
    qApp->removeEventFilter(this);
    // Deleting a box that already has the window as parent also takes it off the child list, so it
    // is not freed twice.
    delete loadingBox;
    delete stopBox;
}

// The only place that should grow inputFiles: deleted must get an entry with it, because
// EncryptRun writes deleted[index] by the file's index.
void EncryptWizard::addInputFile(const QString &file)
{
    inputFiles.append(file);
    deleted.append(false);
}

// Only computes the name from the current folders and mode; the caller appends it to outputFiles.
QString EncryptWizard::buildOutputFileName(const QString &input)
{
    OutputNaming naming;
    naming.location = outputLocation;
    naming.sourceRoot = sourceRoot;
    naming.destinationRoot = destinationRoot;
    naming.signAndEncrypt = signAndEncrypt;
    return naming.build(input);
}

// Repeats the request made at start-up with the module path as it now stands; the answer reaches
// the recipient page through encryptionCertificatesReceived.
void EncryptWizard::refreshContacts()
{
    Q_EMIT loadCertificateList(pkcs11);
}

void EncryptWizard::onThreadReady()
{
    const QDir resources = resourcesDirPath(true);
    Q_EMIT loadApplication(resources.absolutePath(),
                           resources.absoluteFilePath(QStringLiteral("rcc/encrypt.rcc")));
}

// The fallback counts only when the key is absent. With fallback "1", a missing key gives 1, but a
// key present with empty text gives 0.
int EncryptWizard::configurationNumber(const QString &key, const QString &fallback) const
{
    return configuration.value(key, fallback).toInt();
}

// Ends start-up on failure, otherwise settles the settings in an order that matters: the profile
// folder must be known before default.conf can be read, and the module path before the
// certificates are requested.
void EncryptWizard::onApplicationLoaded(QHash<QString, QString> configuration, int status)
{
    generalError = status;
    if (status == EngineStatus::MissingFunction) {
        // The recipient page routes the run to the result page, which tells why.
        next();
        return;
    }
    if (status != EngineStatus::Ok) {
        QMessageBox box(QMessageBox::Critical, tr("Errore"),
                        status == EngineStatus::CorruptResources
                            ? tr("Le risorse risultano corrotte")
                            : tr("Impossibile inizializzare l'applicazione"),
                        QMessageBox::Ok);
        box.exec();
        qApp->quit();
        return;
    }

    this->configuration = configuration;
    // "relative", in upper or lower case, places the library in the resources folder; with other
    // values the configured name is used as it is.
    const QString library = configuration.value(QStringLiteral("sign_pkcs11"), QSignTypes::Pkcs11);
    const QString where =
        configuration.value(QStringLiteral("sign_pkcs11_path"), QStringLiteral("relative"));
    pkcs11 = where.compare(QLatin1String("relative"), Qt::CaseInsensitive) == 0
                 ? resourcesDirPath(false).absoluteFilePath(library)
                 : library;
    if (configurationNumber(QStringLiteral("encrypt_use_smartcard_cert"), QStringLiteral("1")) == 0)
        pkcs11.clear();

    profilePath = Bootstrap::profileFolder(configuration, this);
    Q_EMIT setGlobalVariables(profilePath);

    // Empty parts are dropped, so "a,,b" gives two entries and an empty value gives none. The wait
    // page decodes them.
    defaultCertificates = configuration.value(QStringLiteral("encrypt_default_certs"))
                              .split(QLatin1Char(','), Qt::SkipEmptyParts);
    readDefaultConfiguration();

    loadingBox->setParent(this, Qt::Dialog);
    loadingBox->setIcon(QMessageBox::Information);
    loadingBox->setStandardButtons(QMessageBox::NoButton);
    loadingBox->setWindowTitle(tr("Caricamento"));
    loadingBox->setText(tr("Caricamento contatti..."));
    loadingBox->setWindowModality(Qt::WindowModal);
    // show() returns at once, so the certificate request below goes out while the box is up.
    // Having no buttons, the box has to be hidden by code, as eventFilter() does on a quit.
    loadingBox->show();

    // Exactly 1 switches these two options on, so "2" counts as off. Without a key the source is
    // shown and the contacts are not cached.
    showCertificateSource =
        configurationNumber(QStringLiteral("encrypt_show_certificate_source"), QStringLiteral("1"))
        == 1;
    cacheContacts =
        configurationNumber(QStringLiteral("encrypt_cache_contacts_list"), QStringLiteral("0"))
        == 1;
    readDefaultConfiguration();
    Q_EMIT loadCertificateList(pkcs11);
}

// May be called again: the old settings object is freed first, which also writes its pending
// changes to the file. Needs configuration and profilePath to be set.
void EncryptWizard::readDefaultConfiguration()
{
    delete settings;
    settings = new QSettings(profilePath.absoluteFilePath(QStringLiteral("default.conf")),
                             QSettings::IniFormat, this);
    algorithm = settings->value(QStringLiteral("encrypt/algorithm"), 0).toInt();
    const QString addressKey = QStringLiteral("encrypt/ldapDefaultAddress");
    // Seeds the address only while the profile has none, so one the user has stored is kept.
    if (settings->value(addressKey).toString().isEmpty())
        settings->setValue(addressKey, configuration.value(QStringLiteral("encrypt_ldapaddress")));
    // The profile's own module replaces the configured one only if the configuration allows it and
    // the path names an existing file; otherwise pkcs11 keeps its value.
    if (configurationNumber(QStringLiteral("sign_pkcs11_custom"), QStringLiteral("0")) == 1) {
        const QString custom = settings->value(QStringLiteral("sign/pkcs11")).toString();
        if (!custom.isEmpty() && QFileInfo(custom).isFile())
            pkcs11 = custom;
    }
}

void EncryptWizard::onEncryptEnd(int status)
{
    run->onEncryptEnd(status);
}

void EncryptWizard::onCallbackCalled(long long, int)
{
    // The wait page shows an endless bar: progress has nowhere to go.
}

void EncryptWizard::showHelp()
{
    startHelp(this, QStringLiteral("encrypt"));
}

bool EncryptWizard::eventFilter(QObject *watched, QEvent *event)
{
    // A quit (a termination signal, the stop question's Yes) closes the windows first:
    // that close must not ask again, or the quit would be refused.
    if (watched == qApp && event->type() == QEvent::Quit) {
        quitting = true;
        // A box without buttons refuses to close, which would refuse the quit.
        loadingBox->hide();
        stopBox->hide();
    }
    // The type is tested first because the cast holds only for key events. Returning true consumes
    // F5, so the focused widget does not get it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        refreshContacts();
        return true;
    }
    return QWizard::eventFilter(watched, event);
}

void EncryptWizard::closeEvent(QCloseEvent *event)
{
    // Only the wait page has work to lose; on the other pages, or once a quit has begun, the
    // window closes without a question.
    if (quitting || currentId() != WaitPage) {
        hide();
        event->accept();
        return;
    }
    // The close is refused whatever the answer: after Yes the window must stay to show the result
    // page. The run goes on while the box is open and may even finish before the click.
    event->ignore();
    stopBox->setParent(this, Qt::Dialog);
    stopBox->setIcon(QMessageBox::Warning);
    stopBox->setWindowTitle(tr("Attenzione"));
    stopBox->setText(tr("L'operazione di cifratura verrà interrotta. Continuare?"));
    stopBox->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    stopBox->setWindowModality(Qt::WindowModal);
    // Yes stops the run: the call under way ends at once and the result page tells
    // what became of each file.
    if (stopBox->exec() == QMessageBox::Yes)
        run->requestStop();
}

// Goes through close() so that closeEvent() decides. The two do not loop, because closeEvent()
// does not call QDialog's handler, which would reject a visible dialog.
void EncryptWizard::reject()
{
    close();
}
