/*
 * Runs the signing wizard: it builds the pages, reads the configuration, sends requests to the
 * engine as signals and picks the next page from the answers. Start-up goes from onThreadReady to
 * onApplicationLoaded, which reads the configuration keys, then the user's profile, and then asks
 * for the certificates or for the signature mode. An answer slot stores its outcome in shared
 * state such as lastResult and lastCode and then usually calls next(); nextPageFrom turns that
 * state into a page, so the state must be set before the move. Page signals are relayed through
 * the wizard, which also owns the certificates and the configuration map it receives.
 */
#include "qsignwizard.h"

#include "bootstrap.h"
#include "certalertpage.h"
#include "configureremotesignaturedialog.h"
#include "connectionsettings.h"
#include "enginestatus.h"
#include "folders.h"
#include "pagexadesoptions.h"
#include "processes.h"
#include "qpagecertificatewait.h"
#include "qpageconfigureremotesignature.h"
#include "qpageepessettings.h"
#include "qpagefinal.h"
#include "qpageloading.h"
#include "qpagepdfdefaultsettings.h"
#include "qpagepdfview.h"
#include "qpagepin.h"
#include "qpagesignaturemode.h"
#include "qpagesigninput.h"
#include "qpagesignwait.h"
#include "qpagesignwarning.h"
#include "qpagetimestamp.h"
#include "qsigntypes.h"
#include "resourcepixmap.h"
#include "shutdown.h"
#include "signinputrules.h"
#include "signrun.h"
#include "stylesheet.h"
#include "visiblesignature.h"

#include "detectdevice.h"
#include "ownerfile.h"
#include "pindialog.h"
#include "qtinterfacelink.h"
#include "stamppaths.h"
#include "translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QMessageBox>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QProcess>
#include <QSettings>
#include <QtEndian>

namespace {

// The input page's help, shown on a What's-This query when the language is "pe".
QString inputPageHelp()
{
    // Not passed through tr(): eventFilter shows this text for one language setting only.
    return QStringLiteral(
        "<p><b>Seleccionar certificado</b><br>Elija en la lista el certificado con el que "
        "desea firmar. El botón <i>Detalles</i> muestra todos los datos del certificado "
        "elegido.</p>"
        "<p><b>Introducir PIN:</b><br>Escriba el PIN de su tarjeta o dispositivo de "
        "firma.</p>"
        "<p><b>Guardar como:</b><br>Indica la ruta del archivo firmado; el botón de "
        "examinar permite elegir otra carpeta o nombre.</p>"
        "<p><b>Formato de la firma:</b><br>CAdES firma cualquier archivo; PAdES firma "
        "documentos PDF y sólo se ofrece para ellos; XAdES firma documentos XML.</p>"
        "<p><b>Algoritmo de hash (resumen):</b><br>Sorvela permite elegir entre SHA1 y "
        "SHA256 como algoritmo de resumen de la firma.</p>"
        "<p><b>Solicitar sello de tiempo:</b><br>Marque la casilla para añadir a la firma "
        "un sello de tiempo emitido por un servicio de sellado.</p>");
}

// Case is ignored, so a configured "Date" matches "date"; b is read as Latin-1.
bool sameText(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Decimal only: an empty text, "12a" and "0x10" all give 0, so callers must be content with 0 as
// the meaning of an unreadable value.
int toIntOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// True from legalDate onwards, that day included, by the computer's own clock.
bool legalByDate()
{
    return QDate::currentDate() >= QSignTypes::legalDate;
}

} // namespace

QSignWizard::QSignWizard() : QWizard(nullptr)
{
    interfaceLink = new QtInterfaceLink(this);
    signRun = new SignRun(this, [this]() { signNextFile(); });
    signaturePolicyValues = std::make_unique<QSignTypes::SignaturePolicyValues>();
    // The handler takes file links for the whole process, not just this window, so the destructor
    // has to unregister it.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &fileOpener, "openUrl");
    // Noted once at the start. The destructor relies on it to decide whether the input file goes
    // back under its old name, and a certificate reload clears it.
    startedInAddMode = signRequest.mode == QSignTypes::SignModeAddSignature;
    // Before the pages, which take the wizard's pictures as they are made.
    setWizardAppeal();

    // Creation order, not registration order.
    pages[PageLoading] = new QPageLoading();
    pages[PageSignatureMode] = new QPageSignatureMode(nullptr);
    pages[PageConfigureRemoteSignature] = new QPageConfigureRemoteSignature(nullptr);
    pages[PageCertificateWait] = new QPageCertificateWait(nullptr);
    pages[PageCertAlert] = new CertAlertPage(nullptr);
    pages[PageSignWait] = new QPageSignWait();
    pages[PageSignInput] = new QPageSignInput(this);
    pages[PageEPESSettings] = new QPageEPESSettings(nullptr);
    pages[PageTimestamp] = new QPageTimestamp();
    pages[PagePdfView] = new QPagePdfView();
    pages[PageXades] = new PageXadesOptions(nullptr);
    pages[PageSignWarning] = new QPageSignWarning(nullptr);
    pages[PagePdfDefaultSettings] = new QPagePdfDefaultSettings(nullptr);
    pages[PagePin] = new QPagePin(nullptr);
    pages[PageFinal] = new QPageFinal();

    // False marks the first start, which adds the loading page and begins with it.
    setWizardPages(false);
    connectWizardPagesSignals();

    setAccessibleName(tr("Firmatore"));
    // The wizard filters its own events, which is how eventFilter gets to see the What's-This
    // query.
    installEventFilter(this);
    startPinServer();
}

QSignWizard::~QSignWizard()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    if (!contentTempFile.isEmpty() && QFile::exists(contentTempFile))
        QFile::remove(contentTempFile);

    // An add-signature run begun from the result page that never wrote its output: the
    // signed file kept as "~tmp-" goes back under its name. A completed run's output stays.
    if (startedInAddMode && addSignatureAuto && !addSignatureCompleted && !outputFiles.isEmpty()
        && !inputFiles.isEmpty()) {
        // The output is removed first because QFile::rename does not overwrite an existing file;
        // with the steps swapped the signed file would keep its temporary name.
        const QString output = QDir::toNativeSeparators(outputFiles.first());
        QFile::remove(output);
        QFile::rename(QDir::toNativeSeparators(inputFiles.first()), output);
    }

    // Started detached, so the encryption goes on after this program has ended.
    if (!encryptFiles.isEmpty())
        QProcess::startDetached(
            applicationPath(QStringLiteral("encrypt")),
            encryptArguments(rootDir, encryptStagingDir, outputDir, encryptFiles));

    // Once handed over, the proxy is in use on the receiver's side and must not be deleted here.
    if (!proxyHandedOver)
        delete proxy;
    delete configuration;
    // This list holds each received certificate once. The lists certificates and
    // expiringCertificates point to the same objects, so deleting through them as well would free
    // an object twice.
    qDeleteAll(receivedCertificates);
}

// Builds one of two forms. With a root folder the result is --signandencrypt --rootdir, the
// staging folder and the output folder, and the file list is not used; rootDir itself only selects
// this form. Without one, the files follow --signandencrypt directly.
QStringList QSignWizard::encryptArguments(const QString &rootDir, const QString &stagingDir,
                                          const QString &outputDir, const QStringList &files)
{
    // An argument list reaches the program as it is: the paths need no quoting.
    QStringList arguments{QStringLiteral("--signandencrypt")};
    if (!rootDir.isEmpty()) {
        arguments << QStringLiteral("--rootdir") << stagingDir << outputDir;
    } else {
        // Relative names are resolved here, against this program's current folder.
        for (const QString &file : files)
            arguments << QFileInfo(file).absoluteFilePath();
    }
    return arguments;
}

// Pages -------------------------------------------------------------------

void QSignWizard::setWizardPages(bool restart)
{
    // Skips an id that is already registered, so a restart can run through the same list without
    // setting a page twice.
    const auto add = [this](int id) {
        if (!page(id))
            setPage(id, pages[id]);
    };
    if (!restart)
        add(PageLoading);
    // These are page ids. Their order here does not set the user's path, which nextPageFrom works
    // out from the state of the run.
    for (int id : {1, 3, 4, 6, 8, 10, 11, 9, 7, 12, 5, 2, 14, 13})
        add(id);
    // Comes after the registrations, since QWizard refuses a start id it has no page for. A
    // restart with signMode 0 begins at the mode choice; with 1 or 2 it begins at the certificate
    // wait.
    setStartId(!restart ? PageLoading : signMode == 0 ? PageSignatureMode : PageCertificateWait);
}

// Mostly joins signal to signal: a page emits, the wizard emits the same request, and the engine
// side needs to know the wizard alone. The casts are unchecked, so they hold only while the
// constructor stores the matching class under each id.
void QSignWizard::connectWizardPagesSignals()
{
    auto *input = static_cast<QPageSignInput *>(pages[PageSignInput]);
    auto *pin = static_cast<QPagePin *>(pages[PagePin]);
    auto *progress = static_cast<QPageSignWait *>(pages[PageSignWait]);
    auto *timestamp = static_cast<QPageTimestamp *>(pages[PageTimestamp]);
    auto *policy = static_cast<QPageEPESSettings *>(pages[PageEPESSettings]);
    auto *pdfView = static_cast<QPagePdfView *>(pages[PagePdfView]);
    auto *pdfDefaults = static_cast<QPagePdfDefaultSettings *>(pages[PagePdfDefaultSettings]);
    auto *xades = static_cast<PageXadesOptions *>(pages[PageXades]);
    auto *final = static_cast<QPageFinal *>(pages[PageFinal]);

    connect(input, &QPageSignInput::setSignPar, this, &QSignWizard::setSignPar);
    connect(input, &QPageSignInput::checkCertificateValidity, this,
            &QSignWizard::checkCertificateValidity);
    connect(pin, &QPagePin::askOTP, this, &QSignWizard::askOTP);
    connect(input, &QPageSignInput::setPadesPar, this, &QSignWizard::setPadesPar);
    connect(input, &QPageSignInput::setXadesPar, this, &QSignWizard::setXadesPar);
    connect(input, &QPageSignInput::getPdfStampFromSmartcard, this,
            &QSignWizard::getPdfStampFromSmartcard);
    connect(xades, &PageXadesOptions::setXadesPar, this, &QSignWizard::setXadesPar);
    connect(progress, &QPageSignWait::requestSign, this, &QSignWizard::requestSign);
    connect(progress, &QPageSignWait::setInputFilename, this, &QSignWizard::setInputFilename);
    connect(timestamp, &QPageTimestamp::setTimestampPar, this, &QSignWizard::setTimestampPar);
    connect(input, &QPageSignInput::setTimestampPar, this, &QSignWizard::setTimestampPar);
    connect(policy, &QPageEPESSettings::setSignaturePolicyValues, this,
            &QSignWizard::setSignaturePolicyValues);
    connect(pdfView, &QPagePdfView::setPadesPar, this, &QSignWizard::setPadesPar);
    connect(pdfView, &QPagePdfView::requestPdfSignatures, this, &QSignWizard::requestPdfSignatures);
    connect(pdfDefaults, &QPagePdfDefaultSettings::setPadesPar, this, &QSignWizard::setPadesPar);
    connect(pin, &QPagePin::setPin, this, &QSignWizard::setPin);
    connect(final, &QPageFinal::restarted, this, &QSignWizard::wizardRestarted);
    // Has to stay a direct call: onPdfSignaturesReceived deletes the records as soon as this
    // signal has been delivered.
    connect(this, &QSignWizard::sendPdfSignatures, pdfView, &QPagePdfView::onPdfSignaturesReceived);
    // Makes QWizard ask the input page again whether it is complete, and so enables or disables
    // its Next button when a certificate check ends.
    connect(this, &QSignWizard::completeChanged, input, &QWizardPage::completeChanged);
    connect(this, &QSignWizard::setPinLabel, input, &QPageSignInput::setPin);
}

void QSignWizard::setWizardAppeal()
{
    // The logo is fitted into its own width by 40 pixels: 200 x 80 becomes 100 x 40, while 100 x
    // 20 stays as it is, because the width may not grow.
    const QPixmap logo = resourcePixmap(QStringLiteral(":/res/logo.png"));
    setPixmap(QWizard::LogoPixmap,
              logo.scaled(logo.width(), 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    setPixmap(QWizard::BackgroundPixmap, resourcePixmap(QStringLiteral(":/res/watermark.png")));

    // The help button appears only if this file is in the current folder at this moment; it is not
    // looked for again later.
    const bool help =
        QFileInfo::exists(QDir::current().absoluteFilePath(QStringLiteral("helpo.bat")));
    setOption(QWizard::HaveHelpButton, help);
    if (help)
        connect(this, &QWizard::helpRequested, this, &QSignWizard::showHelp, Qt::UniqueConnection);
    setOption(QWizard::NoCancelButton, false);
    setMinimumSize(799, 630);
    // Commit pages then show the same text as ordinary ones, although QWizard does not let the
    // user go back past them.
    setButtonText(QWizard::CommitButton, buttonText(QWizard::NextButton));
    setAutoFillBackground(false);
    // Its background as sign_linux.css draws it.
    setCustomStyleSheetAfterFirstFrame(
        *this, QStringLiteral("sign"),
        QStringLiteral("QWizard{background-image: url(:/res/sfondo.png)}"
                       "ConfigureTimestampDlg{background-image: "
                       "url(:/res/sfondo.png)}PdfPreviewDialog{background-image: "
                       "url(:/res/sfondo.png)}"),
        {{0, QColor(0xff, 0xff, 0xff)}, {1, QColor(0xe9, 0xef, 0xf6)}});
    // readStartupKeys later appends the file name to this title when there is a single input file.
    setWindowTitle(tr("Firma"));
    setWindowIcon(resourceIcon(QStringLiteral(":/icon.ico")));
}

void QSignWizard::showHelp()
{
    startHelp(this, QStringLiteral("sign"));
}

bool QSignWizard::eventFilter(QObject *watched, QEvent *event)
{
    // Until the configuration has arrived, languageSetting has only its fallback to give, so
    // anything but a query under "pe" goes on to QWizard.
    if (event->type() != QEvent::QueryWhatsThis || !sameText(languageSetting(), "pe"))
        return QWizard::eventFilter(watched, event);

    event->accept();
    // Made on the first query and reused. The box is not modal, so the wizard stays usable while
    // the help is open.
    if (!helpBox) {
        helpBox = new QMessageBox(QMessageBox::Information, tr("Firma"), QString(),
                                  QMessageBox::Close, this);
        helpBox->setModal(false);
        helpBox->setTextFormat(Qt::RichText);
    }
    helpBox->setText(inputPageHelp());
    helpBox->show();
    // A double click ends the What's-This mode the query began.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(0, 0), QPointF(0, 0),
                      mapToGlobal(QPointF(0, 0)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &click);
    return true;
}

// Reached by Cancel, Escape and closing the window. Outside the signing page it closes at once;
// during signing it can only ask for a stop, which takes effect between two files because the
// current one cannot be broken off.
void QSignWizard::reject()
{
    // A quit closes the window as closing it does: it asks nothing, the run's call is
    // stopped with the engine thread.
    if (currentId() != PageSignWait || Shutdown::quitRequested()) {
        QWizard::reject();
        return;
    }
    // A stop was already agreed to, so the question is not put a second time.
    if (stopRequested)
        return;
    QMessageBox box(QMessageBox::Question, tr("Interrompere la firma?"),
                    tr("La firma del file in corso non può essere interrotta e verrà "
                       "completata; i file successivi non saranno firmati.\nInterrompere "
                       "l'operazione?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    // The file that ends while the question is open holds the next one until the answer.
    signRun->questionOpened();
    const bool stop = box.exec() == QMessageBox::Yes;
    // The run may have ended while the question was open: then there is nothing to stop.
    if (stop && currentId() == PageSignWait) {
        stopRequested = true;
        static_cast<QPageSignWait *>(pages[PageSignWait])->showStopping();
    }
    // Called whatever the answer, to match questionOpened, and only after stopRequested is set, so
    // that the held run finds the decision already made.
    signRun->questionClosed();
}

QString QSignWizard::languageSetting() const
{
    return configurationValue(QStringLiteral("language"), QStringLiteral("it"));
}

// Configuration -----------------------------------------------------------

QString QSignWizard::configurationValue(const QString &key, const QString &fallback) const
{
    // The wrapper is built anew for each call around the current pointer, so a map replaced by
    // onApplicationLoaded counts from the next read.
    return SignConfiguration{configuration}.value(key, fallback);
}

int QSignWizard::configurationInt(const QString &key, const QString &fallback) const
{
    return SignConfiguration{configuration}.number(key, fallback);
}

// First step once the engine thread is up. It only sends the request; start-up continues in
// onApplicationLoaded when the engine answers.
void QSignWizard::onThreadReady()
{
    const QDir resources = resourcesDirPath(true);
    configurationFilename = resources.absoluteFilePath(QStringLiteral("configuration.conf"));
    Q_EMIT loadApplication(resources.absolutePath(),
                           resources.absoluteFilePath(QStringLiteral("rcc/sign.rcc")));
}

// The order matters: the map must be in place before any key is read, profileSettings must exist
// before readStartupKeys, and readDefaultConfiguration builds on the values that readStartupKeys
// has set. Only then are certificates requested or a page shown.
void QSignWizard::onApplicationLoaded(QHash<QString, QString> *configuration, int retCode)
{
    lastResult = retCode;
    // The map is the wizard's whatever the status (empty on failure).
    if (configuration != this->configuration)
        delete this->configuration;
    // The parameter hides the member of the same name, hence the this->. The configuration helpers
    // read the member, so it must be set before they are called.
    this->configuration = configuration;
    if (retCode != EngineStatus::Ok) {
        QMessageBox box(QMessageBox::Critical, tr("Errore"),
                        retCode == EngineStatus::CorruptResources
                            ? tr("Le risorse risultano corrotte")
                            : tr("Impossibile inizializzare l'applicazione"),
                        QMessageBox::Ok);
        box.exec();
        QCoreApplication::quit();
        return;
    }
    profilePath =
        Bootstrap::profileFolder(configuration ? *configuration : QHash<QString, QString>(), this);

    remoteSignatureEnabled = configurationInt(QStringLiteral("enable_remote_signature"), "0") == 1;
    tollvaneEnabled =
        configurationInt(QStringLiteral("enable_remote_signature_tollvane"), "0") == 1;
    remoteSignatureTollvaneConf.username =
        configurationValue(QStringLiteral("tollvane_username"), {});
    remoteSignatureTollvaneConf.password =
        configurationValue(QStringLiteral("tollvane_password"), {});

    const QString defaultConf = profilePath.absoluteFilePath(QStringLiteral("default.conf"));
    keepOwnerOnly(defaultConf);
    profileSettings = new QSettings(defaultConf, QSettings::IniFormat, this);
    // Without remote signing the saved mode is not read. Here 0 lets the user choose, 1 goes
    // straight to the card and 2 opens the remote account page.
    if (remoteSignatureEnabled)
        signMode = toIntOrZero(profileSettings->value(QStringLiteral("sign/mode"), "0").toString());

    readStartupKeys();
    defaultC14n = configurationInt(QStringLiteral("xml_default_c14n"), "0");
    readDefaultConfiguration();

    if (!remoteSignatureEnabled) {
        // The request goes out first, then next() shows the wait page, where the answer will find
        // the wizard.
        requestCardCertificates();
        next();
    } else if (signMode == 1) {
        // The certificate answer moves the wizard on.
        remoteSignatureRequested = false;
        // The flag is cleared before this call because the request carries it to the engine.
        requestCardCertificates();
    } else if (signMode == 0) {
        // Hidden once the page is shown: moving to a page lays the buttons out again.
        next();
        if (QAbstractButton *back = button(QWizard::BackButton))
            back->hide();
    } else {
        // Any mode but 0 and 1 ends here. The accounts are read before next(), since for mode 2
        // the page that follows is the one that configures remote signing.
        remoteSignatureRequested = true;
        QSettings accounts(profilePath.absoluteFilePath(QStringLiteral("rmConf.ini")),
                           QSettings::IniFormat);
        readRMAccountConfigurations(&accounts, remoteAccounts);
        next();
    }
}

// The configuration keys of the start-up, in the order they are read.
void QSignWizard::readStartupKeys()
{
    secureSaveEnabled = configurationInt(QStringLiteral("sign_secure_save"), "0") == 1;
    historyProcessPath =
        strExpandPath(configurationValue(QStringLiteral("history_process_path"), {}));
    // Keeps the first file only. This has to come before the window title, endReport and
    // addSignatureAuto, which all depend on the number of files.
    if (configurationInt(QStringLiteral("sign_muliple_enable"), "1") == 0 && inputFiles.size() > 1)
        inputFiles = inputFiles.mid(0, 1);

    // Turned into a code for getAlgorithm: "date" and "user" give -1, "user_sha1" gives 1,
    // "user_sha256" gives 0, and "conf" takes the number saved in the profile. Other text is read
    // as a number, so "1" acts like "user_sha1" and an unknown word ends up as 0, like
    // "user_sha256".
    const QString algorithm = configurationValue(QStringLiteral("sign_algorithm"), "date");
    int code;
    if (sameText(algorithm, "date") || sameText(algorithm, "user"))
        code = -1;
    else if (sameText(algorithm, "user_sha1"))
        code = 1;
    else if (sameText(algorithm, "user_sha256"))
        code = 0;
    else if (sameText(algorithm, "conf"))
        code =
            toIntOrZero(profileSettings->value(QStringLiteral("sign/algorithm"), "-1").toString());
    else
        code = toIntOrZero(algorithm);
    signRequest.hashAlgorithm = getAlgorithm(code);
    tsAlgo = QSignTypes::HashAlgorithm(
        getAlgorithm(configurationInt(QStringLiteral("timestamp_algorithm"), "-1")));

    // A word not listed here leaves signRequest.legal as it was. With "conf" the profile decides
    // instead, and there a saved value other than "date" or "true" means false.
    const QString legal = configurationValue(QStringLiteral("sign_legal"), "date");
    if (sameText(legal, "date")) {
        signRequest.legal = legalByDate();
    } else if (sameText(legal, "true")) {
        signRequest.legal = true;
    } else if (sameText(legal, "false")) {
        signRequest.legal = false;
    } else if (sameText(legal, "conf")) {
        const QString saved =
            profileSettings->value(QStringLiteral("sign/legal"), "date").toString();
        signRequest.legal = sameText(saved, "date") ? legalByDate() : sameText(saved, "true");
    }

    // Levels for the certificate checks; nextPageFrom treats 2 as blocking. The profile may still
    // replace the chain and CRL levels in readDefaultConfiguration.
    checkCertificateChain = configurationInt(QStringLiteral("sign_check_certificate_chain"), {});
    checkCertificateKeyUsages =
        configurationInt(QStringLiteral("sign_check_certificate_key_usages"), {});
    checkCertificateCrlRevocation =
        configurationInt(QStringLiteral("sign_check_certificate_crl_revocation"), {});
    checkCertificateOcspRevocation =
        configurationInt(QStringLiteral("sign_check_certificate_ocsp_revocation"), {});
    // The default encoding counts only while base64 is enabled: sign_enable_b64 set to 0 overrides
    // it.
    signRequest.base64 = configurationInt(QStringLiteral("sign_defaultencoding"), "0");
    if (configurationInt(QStringLiteral("sign_enable_b64"), "1") == 0)
        signRequest.base64 = 0;
    padesChoice = configurationInt(QStringLiteral("sign_pades_choice"), "0") == 1;
    rdnShowKeys = configurationInt(QStringLiteral("sign_pades_subject_rdn_showkeys"), "0") == 1;
    // Empty pieces are dropped but spaces are kept: "O,,C" gives "O" and "C", while "O, C" gives
    // "O" and " C".
    rdnDisabled = configurationValue(QStringLiteral("sign_pades_rdn_disabled"), {})
                      .split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Set here because readDefaultConfiguration copies pdfOption as the base of the default PDF
    // options.
    pdfOption.subFilter = configurationInt(QStringLiteral("sign_padessubfilter"), "0");
    pdfOption.subjectFormat = configurationValue(QStringLiteral("sign_pades_subject_format"), {});
    pdfOption.passLegalFlag = configurationInt(QStringLiteral("sign_pdf_authattr"), "1") == 1;

    // Unless the path setting says otherwise, the module name is taken relative to the resources
    // folder; with another setting it is used exactly as written. A custom module from the profile
    // can still replace it.
    const QString module = configurationValue(QStringLiteral("sign_pkcs11"), QSignTypes::Pkcs11);
    pkcs11 =
        sameText(configurationValue(QStringLiteral("sign_pkcs11_path"), "relative"), "relative")
            ? resourcesDirPath(false).absoluteFilePath(module)
            : module;

    QString language = configurationValue(QStringLiteral("language"), "auto");
    if (sameText(language, "auto"))
        language = QLocale::system().name();
    if (inputFiles.size() == 1)
        setWindowTitle(windowTitle() + QStringLiteral(" - ")
                       + QFileInfo(inputFiles.first()).fileName());
    // The two options exclude each other: the report needs at least two files, the automatic added
    // signature at most one.
    endReport =
        configurationInt(QStringLiteral("sign_end_report"), "0") == 1 && inputFiles.size() > 1;
    addSignatureAuto = configurationInt(QStringLiteral("sign_add_signature_auto"), "0") == 1
                       && inputFiles.size() <= 1;

    // Sent last, when "auto" has been replaced by the system locale's name.
    Q_EMIT setGlobalVariables(language, profilePath);
}

// Lays the user's saved settings over the configured ones. Mostly the configured value is passed
// as the fallback, so it stands when the profile has no entry of its own.
void QSignWizard::readDefaultConfiguration()
{
    QSettings &settings = *profileSettings;
    checkCertificateCrlRevocation =
        settings.value(QStringLiteral("sign/checkcertrev"), checkCertificateCrlRevocation).toInt();
    checkCertificateChain =
        settings.value(QStringLiteral("sign/checkcertchain"), checkCertificateChain).toInt();

    // Spaces are taken out of a copy so that the search below matches however the format was
    // spaced. A right-aligned first entry makes the default stamp width 45 instead of 20; a saved
    // width overrides both.
    QString format = pdfOption.subjectFormat;
    format.remove(QLatin1Char(' '));
    const double defaultWidth =
        format.contains(QLatin1String("[{\"align\":\"right\",\"font\""), Qt::CaseInsensitive) ? 45
                                                                                              : 20;

    // With this option off, defaultUri keeps the value it had. It goes along with the certificate
    // request.
    if (configurationInt(QStringLiteral("sign_use_last_certificate"), "1") == 1)
        defaultUri = settings.value(QStringLiteral("certificate/uri")).toString();

    QSignTypes::PdfOption defaults = pdfOption;
    // The key is spelled as the profile stores it; another spelling would no longer find the saved
    // heights.
    const double height = settings.value(QStringLiteral("pdfoptions/heigth"), 10.0).toDouble();
    const double width =
        settings.value(QStringLiteral("pdfoptions/width"), defaultWidth).toDouble();
    defaults.borderX = settings.value(QStringLiteral("pdfoptions/borderX"), 0.0).toFloat();
    defaults.borderY = settings.value(QStringLiteral("pdfoptions/borderY"), 0.0).toFloat();
    defaults.position = settings.value(QStringLiteral("pdfoptions/pos"), 0).toInt();
    defaults.page = settings.value(QStringLiteral("pdfoptions/page"), 1).toInt();
    defaults.rect = QRectF(0, 0, width, height);
    QString stamp =
        settings
            .value(QStringLiteral("pdfoptions/stamp"),
                   resourcesDirPath(true).absoluteFilePath(QStringLiteral("stamps/default.png")))
            .toString();

    QStringList rdn = settings.value(QStringLiteral("pdfoptions/rdn")).toStringList();
    // Empty entries go first, so a list made up of nothing else counts as missing and gets the
    // defaults, which are also written back to the profile.
    rdn.removeAll(QString());
    if (rdn.isEmpty()) {
        rdn = QStringList{QStringLiteral("commonName"), QStringLiteral("O"), QStringLiteral("C")};
        if (configurationValue(QStringLiteral("language"), "eu") == QLatin1String("in"))
            rdn << QStringLiteral("OU") << QStringLiteral("T");
        settings.setValue(QStringLiteral("pdfoptions/rdn"), rdn);
    }

    rootVolumePath = rootVolume();
    QString cdrom;
    // Fills flashMountPoint, which expandStampPath needs on the next line, so the stamp path
    // cannot be expanded any earlier.
    DetectDeviceMountPoints(flashMountPoint, cdrom);
    stamp = expandStampPath(stamp, rootVolumePath, flashMountPoint);

    // A picture that cannot be loaded is no error: the stamp stays empty and its size is left as
    // copied from pdfOption.
    const QImage picture(stamp);
    defaults.stamp = picture.isNull() ? QByteArray() : VisibleSignature::stampPixels(picture);
    if (!picture.isNull())
        defaults.stampSize = picture.size();
    defaults.reason = settings.value(QStringLiteral("pdfoptions/reason")).toString();
    defaults.locality = settings.value(QStringLiteral("pdfoptions/locality")).toString();
    // The field text and the PAdES form came along with the copy of pdfOption; both are reset so
    // that the defaults do not carry the current run's choice.
    defaults.fieldText.clear();
    defaults.padesForm = QSignTypes::PdfOption().padesForm;
    defaultPdfOption = defaults;

    // -1 means no type has been set yet; a type that is already set wins over the saved one.
    if (signType == -1)
        signType = settings.value(QStringLiteral("sign/defaulttype"), -1).toInt();
    // The profile's module counts only if the configuration allows it and the file exists;
    // otherwise the path from readStartupKeys stands.
    if (configurationInt(QStringLiteral("sign_pkcs11_custom"), "0") == 1) {
        const QString custom = settings.value(QStringLiteral("sign/pkcs11")).toString();
        if (!custom.isEmpty() && QFileInfo(custom).isFile())
            pkcs11 = custom;
    }
    // The profile can switch this on but cannot switch it off once it is set.
    if (!eraseInput)
        eraseInput = settings.value(QStringLiteral("sign/destroyoriginal"), false).toBool();

    if (!proxyHandedOver)
        delete proxy;
    proxy = new QSignTypes::Proxy;
    readProxyConf(profileSettings, proxy);
    // Tested before the emit. With a receiver connected the pointer passes to it; with none, the
    // wizard still has to delete the proxy.
    proxyHandedOver =
        isSignalConnected(QMetaMethod::fromSignal(&QSignWizard::setProxyConfiguration));
    Q_EMIT setProxyConfiguration(proxy);
}

// Routing -----------------------------------------------------------------

int QSignWizard::nextPage()
{
    return nextPageFrom(currentId());
}

// Works out the targets backwards, from the PIN step to the optional pages, and then chooses by
// the current page. The full path after the input page is warning, time stamp, policy, format
// page, PIN, signing and result, with the pages not asked for left out.
int QSignWizard::nextPageFrom(int current)
{
    // Only the value 2 puts the PIN page before signing. The value 1 asks for the PIN earlier,
    // before the certificates are listed, in requestCardCertificates.
    const int pinTarget =
        configuration && configurationInt(QStringLiteral("sign_pin_page"), "0") == 2 ? PagePin
                                                                                     : PageSignWait;
    int formatTarget = pinTarget;
    if (signRequest.format == QSignTypes::SignTypePades && pdfPlacementMode == 1)
        formatTarget = PagePdfView;
    else if (signRequest.format == QSignTypes::SignTypePades && pdfPlacementMode == 2)
        formatTarget = PagePdfDefaultSettings;
    else if (signRequest.format == QSignTypes::SignTypeXades && xadesOptionsRequested)
        formatTarget = PageXades;
    // With a time stamp and a policy both requested for PAdES in placement mode 1, the path is
    // PageTimestamp, PageEPESSettings, PagePdfView. With neither, it goes to PagePdfView directly.
    const int afterOptions = timestampRequested         ? PageTimestamp
                             : signaturePolicyRequested ? PageEPESSettings
                                                        : formatTarget;
    // An error noted while an options page was open leads to the result page instead of to
    // signing.
    const int afterStep = lastResult != 0 ? PageFinal : pinTarget;

    switch (current) {
    case PageLoading:
        if (!remoteSignatureEnabled)
            return PageCertificateWait;
        return signMode == 0   ? PageSignatureMode
               : signMode == 2 ? PageConfigureRemoteSignature
                               : PageCertificateWait;
    case PageCertificateWait:
        if (lastResult == 0)
            return expiringCertificates.isEmpty() ? PageSignInput : PageCertAlert;
        // When reading the certificates fails, the input page is still offered if tollvaneEnabled
        // is set; otherwise the run ends on the result page.
        return tollvaneEnabled ? PageSignInput : PageFinal;
    case PageSignatureMode:
        return remoteSignatureRequested ? PageConfigureRemoteSignature : PageCertificateWait;
    case PageConfigureRemoteSignature:
        // A side effect inside the routing: it runs each time the route from this page is asked
        // for, not just when the user moves on.
        static_cast<QPageSignInput *>(pages[PageSignInput])->setOTPLabel();
        return PageCertificateWait;
    case PageCertAlert:
        return PageSignInput;
    case PageSignWait:
        return PageFinal;
    case PageSignInput: {
        // value() gives a null pointer for an index outside the list, hence the tests of chosen
        // below.
        const QCertificate *chosen = certificates.value(certificateIndex);
        // One check at level 2 is enough: any blocking code on the certificate then ends the run,
        // whichever check it came from.
        const bool blockingLevel = checkCertificateChain == 2 || checkCertificateKeyUsages == 2
                                   || checkCertificateCrlRevocation == 2
                                   || checkCertificateOcspRevocation == 2;
        if (blockingLevel && chosen && !chosen->data.blockingCodes.isEmpty())
            return PageFinal;
        if (configurationInt(QStringLiteral("sign_warning_page"), "1") != 0) {
            const QString language = languageSetting();
            // For "es" and "pe" the warning page appears only if the certificate has warnings; for
            // other languages it appears each time, unless sign_warning_page is 0.
            const bool onlyOnWarnings = sameText(language, "es") || sameText(language, "pe");
            if (!onlyOnWarnings || (chosen && !chosen->data.warningCodes.isEmpty()))
                return PageSignWarning;
        }
        return afterOptions;
    }
    case PageEPESSettings:
        return formatTarget;
    case PageSignWarning:
        return afterOptions;
    case PageTimestamp:
        return signaturePolicyRequested ? PageEPESSettings : formatTarget;
    case PagePdfView:
    case PagePdfDefaultSettings:
    case PageXades:
        return afterStep;
    case PagePin:
        return lastResult != 0 ? PageFinal : PageSignWait;
    // To QWizard, -1 means that no page follows.
    default:
        return -1;
    }
}

// Certificates ------------------------------------------------------------

void QSignWizard::requestCardCertificates()
{
    const int filter = configurationInt(QStringLiteral("sign_filter_certificates_list"), {});
    // Here the card is looked up first; onCardInfoReceive then asks for the PIN and sends the
    // certificate request itself. In the other case the request goes out with an empty PIN.
    if (configurationInt(QStringLiteral("sign_pin_page"), "0") == 1) {
        Q_EMIT requestCardInfo(pkcs11);
        return;
    }
    Q_EMIT requestCertificates(defaultUri, pkcs11, QString(), filter, remoteSignatureRequested,
                               remoteSignatureConf);
}

void QSignWizard::tryAgain()
{
    requestCardCertificates();
}

// Retry starts again from requestCardCertificates, whose outcome comes back through the answer
// slots, so the question can return as often as the problem lasts.
void QSignWizard::retryOrQuit(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, tr("Errore"), text,
                    QMessageBox::Retry | QMessageBox::Cancel, this);
    if (box.exec() == QMessageBox::Cancel) {
        QCoreApplication::quit();
        return;
    }
    requestCardCertificates();
}

// Several cards or an unknown card can be put right by the user, so those two offer a retry. Other
// errors are stored and next() leads on from them. On success the PIN is asked for, and cancelling
// that dialog ends the program.
void QSignWizard::onCardInfoReceive(int result, int errorCode, QString, QString cardInfo)
{
    if (result == EngineStatus::SeveralCards) {
        retryOrQuit(tr("Troppe carte presenti nei lettori.\nRimuovere le carte da non utilizzare "
                       "e riprovare."));
        return;
    }
    if (result == EngineStatus::UnknownCard) {
        retryOrQuit(tr("La carta non è riconsociuta.\nPotrebbero non essere installate le "
                       "librerie per la carta.\nInserire una carta valida e riprovare."));
        return;
    }
    if (result != 0) {
        lastResult = result;
        lastCode = errorCode;
        next();
        return;
    }
    PinDialog dialog(nullptr);
    dialog.setDialogMessage(
        tr("E' necessario inserire il PIN per elencare i certificati\nCarta inserita in %1")
            .arg(cardInfo));
    dialog.setWindowTitle(tr("Inserimento PIN"));
    if (dialog.exec() != QDialog::Accepted) {
        QCoreApplication::quit();
        return;
    }
    pin = dialog.pin();
    // Sent from here rather than through requestCardCertificates, which would ask for the card
    // information again and come back to this slot.
    Q_EMIT requestCertificates(
        defaultUri, pkcs11, pin,
        configurationInt(QStringLiteral("sign_filter_certificates_list"), {}),
        remoteSignatureRequested, remoteSignatureConf);
}

// The type changes only the wording; both cases offer the same retry or quit.
void QSignWizard::onCardNotPresent(int type)
{
    retryOrQuit(type == 59
                    ? tr("Nessuna carta riconosciuta.\nCarta non presente oppure non riconosciuta.")
                    : tr("Carta non presente.\nInserisci la carta e ritenta."));
}

void QSignWizard::onCertificatesReceive(int code, QList<QCertificate *> certificates)
{
    lastResult = 0;
    lastCode = code;
    // Earlier lists stay alive until the end: the alert list may still point into them.
    for (QCertificate *certificate : certificates)
        if (!receivedCertificates.contains(certificate))
            receivedCertificates.append(certificate);
    this->certificates = certificates;
    // checkCertificatesValidity appends without clearing, so it runs only while the alert list is
    // empty; otherwise a second answer could list certificates twice.
    if (configurationInt(QStringLiteral("sign_check_cert_validity"), "1") == 1
        && expiringCertificates.isEmpty())
        checkCertificatesValidity();
    // An answer that arrives while the mode page is open is stored but does not take the page away
    // from the user.
    if (currentId() != PageSignatureMode)
        next();
}

void QSignWizard::onCertificateError(int result, int code, QString message)
{
    lastResult = result;
    lastCode = code;
    lastMessage = message;
    // With the list empty, looking up a chosen certificate gives null rather than one from an
    // earlier answer.
    certificates.clear();
    next();
}

// Three calendar months in days, so the result varies: counted from the first of July it is 92,
// from the first of January in a common year 90.
int QSignWizard::expiryHorizon(const QDate &today)
{
    return int(today.daysTo(today.addMonths(3)));
}

void QSignWizard::checkCertificatesValidity()
{
    const int horizon = expiryHorizon(QDate::currentDate());
    const QDateTime now = QDateTime::currentDateTime();
    for (QCertificate *certificate : certificates) {
        // Certificates without the non-repudiation flag raise no alert.
        if (!certificate->data.nonRepudiation)
            continue;
        const QString key = QString::fromLatin1(certificate->sha1().toHex());
        // The profile can hold a number of days for one certificate, found by its SHA-1 in hex. A
        // saved 0 means that it is listed only once it has expired.
        const int days =
            profileSettings
                ? profileSettings
                      ->value(QStringLiteral("certificate_%1/certalertdays").arg(key), horizon)
                      .toInt()
                : horizon;
        const QDateTime end =
            QDateTime::fromString(certificate->data.notAfter, QStringLiteral("yyyyMMddhhmmss"));
        // The exact limit counts as expiring. With 90 days, a certificate with 89 days left is
        // listed and one with 120 days left is not.
        if (!(now.addDays(days) < end))
            expiringCertificates.append(certificate);
    }
}

// Small answers -----------------------------------------------------------

void QSignWizard::onSecureFileSaved(int status)
{
    // A failure is only noted: lastResult is not touched, so this does not change the route that
    // next() takes.
    secureSaveFailed = status != EngineStatus::Ok;
    next();
}

void QSignWizard::onAskOTPError(int result, int code, QString message)
{
    lastResult = result;
    lastMessage = message;
    lastCode = code;
    next();
}

void QSignWizard::onCertificateValidityChecked()
{
    // The answer about a certificate the user has since left does not end the wait for
    // the one chosen now.
    if (certificateChecksRunning > 0 && --certificateChecksRunning > 0)
        return;
    // Reached when the last running check has answered: with two running, the first answer lowers
    // the count to 1 and returns, the second brings it to 0.
    ocspCheckPending = false;
    crlCheckPending = false;
    Q_EMIT completeChanged();
}

void QSignWizard::onPdfSignaturesReceived(QList<PdfSignature *> signatureList, int errorCode)
{
    lastResult = errorCode;
    if (errorCode == 0)
        Q_EMIT sendPdfSignatures(signatureList);
    // The page reads the records while the signal is delivered; they are the wizard's.
    qDeleteAll(signatureList);
    // Only a failure moves the wizard; with lastResult set, the PDF page then leads to the result
    // page. On success the user stays to place the signature.
    if (errorCode != 0)
        next();
}

// Writes a list of quoted items with placeholders. For commonName and O with keys shown it gives
// "CN = $(commonName)s" ,"O = $(O)s"; without keys, "$(commonName)s" ,"$(O)s". An empty list gives
// a quoted space, not an empty text.
QString QSignWizard::buildRdnFormat(const QStringList &keys, bool showKeys)
{
    if (keys.isEmpty())
        return QStringLiteral("\" \"");
    QStringList items;
    for (const QString &key : keys) {
        QString label = key + QStringLiteral(" = ");
        const QString placeholder = QStringLiteral("$(%1)s").arg(key);
        if (key == QLatin1String("commonName"))
            label = QStringLiteral("CN = ");
        else if (key == QLatin1String("serialNumber"))
            label = QStringLiteral("SerialNumber = ");
        else if (key == QLatin1String("email"))
            label = QStringLiteral("e-mail = ");
        items.append(QLatin1Char('"') + (showKeys ? label : QString()) + placeholder
                     + QLatin1Char('"'));
    }
    return items.join(QStringLiteral(" ,"));
}

QString QSignWizard::tollvaneCredentials(const QString &username, const QString &password)
{
    if (username.isEmpty())
        return QString();
    // Escaped, so that a quote in either value cannot end it early: the text always holds
    // exactly two quoted values.
    const auto quoted = [](QString text) {
        // Backslashes come first; done second, this would double the ones just added before the
        // quotes.
        text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        text.replace(QLatin1Char('"'), QLatin1String("\\\""));
        return text;
    };
    // Both values go into one arg() call, so a "%2" inside the user name stays plain text and is
    // not replaced by the password.
    return QStringLiteral("(\"%1\",\"%2\")").arg(quoted(username), quoted(password));
}

// False means the user cancelled, and the stored credentials are unchanged. True means only that
// the new value has been sent off; the restart follows in onEncryptRemoteTollvaneConfValueEnd.
bool QSignWizard::configureRemoteSignatureTollvane()
{
    // Built on first use: its standard buttons cost the start-up a theme lookup.
    if (!remoteLoginDialog)
        remoteLoginDialog = new ConfigureRemoteSignatureDialog(this);
    remoteLoginDialog->setUsername(remoteSignatureTollvaneConf.username);
    remoteLoginDialog->setPassword(remoteSignatureTollvaneConf.password);
    remoteLoginDialog->setModal(true);
    // Shows why the dialog is open again: lastCode still holds the code of the latest answer, and
    // Ok clears the text.
    remoteLoginDialog->setErroText(
        lastCode == EngineStatus::Ok                   ? QString()
        : lastCode == EngineStatus::InvalidCredentials ? tr("Credenziali invalide")
        : lastCode == EngineStatus::ConnectionFailed   ? tr("Errore di connessione")
                                                       : tr("Errore generico"));
    if (remoteLoginDialog->exec() != QDialog::Accepted)
        return false;
    remoteSignatureTollvaneConf.username = remoteLoginDialog->username();
    remoteSignatureTollvaneConf.password = remoteLoginDialog->password();
    const QString value = tollvaneCredentials(remoteSignatureTollvaneConf.username,
                                              remoteSignatureTollvaneConf.password);
    Q_EMIT onEncryptRemoteTollvaneConfValue(
        profilePath.absoluteFilePath(QStringLiteral("default.conf")),
        QStringLiteral("pellano/auth_token"), value);
    return true;
}

void QSignWizard::onEncryptRemoteTollvaneConfValueEnd()
{
    // A fresh start reads the certificates with the stored credentials.
    certificateReloadRequested = true;
    // Results and the last error code belong to the run being left; a code kept here would show up
    // as an error in the next login dialog.
    outcomes.clear();
    lastCode = 0;
    // From now on the destructor no longer puts the input file back under the output's name.
    startedInAddMode = false;
    // Must come before restart(), which goes to the start page that is set here.
    setWizardPages(true);
    restart();
}
