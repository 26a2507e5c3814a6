/*
 * Shows how the run ended and does the work that is left after it. initializePage turns the
 * wizard's certificate, last result and per-file outcomes into an HTML message, choosing the
 * wording from two message tables, and decides which buttons to offer. It then tidies the files on
 * disk, passes the outcomes on to the history tool and erases the inputs if asked. Links put into
 * the page are recorded in a list, and a click is followed only if its link is found there. The
 * restart and add-signature buttons reset the wizard's state and run it again on the same window.
 */
#include "qpagefinal.h"

#include "enginestatus.h"
#include "fileoutcome.h"
#include "files.h"
#include "messagetable.h"
#include "outputnaming.h"
#include "pinflags.h"
#include "qsignwizard.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// Marks a link to a PDF report, which onLinkClicked opens in a different way from a signed file.
const QString reportPrefix = QStringLiteral("-Report-");

// Text that is no decimal number counts as 0, which callers cannot tell from a real 0.
int toIntOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// For names, paths and reasons that end up inside the HTML of the page: a "<" or "&" in them must
// show as text.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

QPageFinal::QPageFinal()
{
    setObjectName(QStringLiteral("QPageFinal"));
    setTitle(tr("Operazione conclusa"));
    setSubTitle(QStringLiteral(" "));
}

QPageFinal::~QPageFinal()
{
    // A child deleted here leaves its parent's list, so the base destructor does not delete it
    // twice. The other two buttons are children of the page as well and go with it.
    delete view;
    delete restart;
    delete grid;
}

// The widgets come with the first visit, so the start-up does not pay for them.
void QPageFinal::build()
{
    grid = new QGridLayout(this);
    view = new QTextBrowser(this);
    view->setObjectName(QStringLiteral("resultView"));
    view->setContextMenuPolicy(Qt::PreventContextMenu);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                  | Qt::LinksAccessibleByKeyboard);
    // The browser must not load a clicked link into itself: it only emits anchorClicked, and
    // onLinkClicked decides what to do.
    view->setOpenLinks(false);
    restart = new QPushButton(tr("Riavvia"), this);
    restart->setObjectName(QStringLiteral("restartButton"));
    report = new QPushButton(tr("Salva report"), this);
    report->setObjectName(QStringLiteral("reportButton"));
    addSignature = new QPushButton(tr("Aggiungi firma..."), this);
    addSignature->setObjectName(QStringLiteral("addSignatureButton"));
    connect(restart, &QPushButton::clicked, this, &QPageFinal::onRetryClicked);
    connect(report, &QPushButton::clicked, this, &QPageFinal::onReportClicked);
    connect(addSignature, &QPushButton::clicked, this, &QPageFinal::onAddSignatureClicked);
    connect(view, &QTextBrowser::anchorClicked, this, &QPageFinal::onLinkClicked);
}

int QPageFinal::nextId() const
{
    // Ends the wizard here, whatever other page ids are registered.
    return -1;
}

// Messages ----------------------------------------------------------------

namespace {

// The save-as path of a run over a folder: the selector of the save failures' rows.
constexpr int SavedInFolder = 1;

// The sub-code column of status 5 holds whether only signing certificates are listed, that
// of statuses 23 and 142 whether the save-as path is a folder.
const MessageTable &errorTable()
{
    using R = MessageRow;
    // QT_TRANSLATE_NOOP marks a text for the translation tools but returns it untranslated, so the
    // static table below holds the source texts, along with the context they are to be looked up
    // in. Texts used by more than one row are named here once.
    const char *pkcs11 = QT_TRANSLATE_NOOP("QPageFinal", "Errore PKCS11");
    const char *remote = QT_TRANSLATE_NOOP("QPageFinal", "Errore Firma Remota: ");
    const char *saveFailed = QT_TRANSLATE_NOOP(
        "QPageFinal", "Non è stato possibile salvare il file %1.<br>Controllare che il "
                      "file non sia in uso o protetto da scrittura.");
    const char *folderSaveFailed = QT_TRANSLATE_NOOP(
        "QPageFinal", "Non è stato possibile salvare i file nella cartella %1.<br>Controllare "
                      "che la cartella non sia protetta da scrittura e che il disco non sia "
                      "pieno.");
    const char *revoked = QT_TRANSLATE_NOOP("QPageFinal", "Il certificato risulta revocato");
    const char *noCrl = QT_TRANSLATE_NOOP(
        "QPageFinal",
        "Non è stato possibile reperire le informazioni relative alla CRL del certificato");
    // Rows for a particular sub-code stand ahead of the AnySub row of the same status, for example
    // 25 with 60, 77 and 100 before the general connection error; keep that order when adding one.
    static const MessageTable table(
        {"QPageFinal", nullptr, QStringLiteral("<br/>"), true, false},
        {
            {-1, R::AnySub, QT_TRANSLATE_NOOP("QPageFinal", "Errore interno"), R::Message},
            {1, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal", "Non è stato possibile caricare il modulo PKCS11")},
            {2, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal", "Non è stato possibile caricare il modulo di firma")},
            {4, R::AnySub, QT_TRANSLATE_NOOP("QPageFinal", "Non ci sono lettori collegati")},
            {5, 1,
             QT_TRANSLATE_NOOP("QPageFinal",
                               "Non sono stati trovati certificati di firma sulla carta")},
            {5, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal", "Non sono stati trovati certificati sulla carta")},
            {6, 56,
             QT_TRANSLATE_NOOP(
                 "QPageFinal",
                 "Non sono stati trovati certificati adatti all'operazione di firma")},
            {6, R::AnySub,
             QT_TRANSLATE_NOOP(
                 "QPageFinal",
                 "Non è stato possibile risalire alla CA emittente del certificato di firma")},
            {9, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal", "Errore interno durante la richiesta del timestamp")},
            {10, -1,
             QT_TRANSLATE_NOOP("QPageFinal", "Errore interno durante la richiesta del timestamp")},
            {10, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal", "Il servizio ha restituito il codice di errore %1"),
             R::ArgSub | R::Message},
            {15, R::AnySub, revoked},
            {52, R::AnySub, revoked},
            {16, R::AnySub, noCrl},
            {17, R::AnySub, noCrl},
            {54, R::AnySub, noCrl},
            {21, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal", "Il documento selezionato risulta già firmato.")},
            {23, SavedInFolder, folderSaveFailed, R::ArgValue | R::Cause},
            {23, R::AnySub, saveFailed, R::ArgValue | R::Cause},
            {24, R::AnySub,
             QT_TRANSLATE_NOOP(
                 "QPageFinal",
                 "Il file originale ha permessi limitati o potrebbe essere protetto da password"),
             R::Cause},
            {25, 60,
             QT_TRANSLATE_NOOP("QPageFinal",
                               "Il servizio non appartiene alle identità affidabili.")},
            {25, 77,
             QT_TRANSLATE_NOOP("QPageFinal",
                               "Impossibile trovare l'elenco dei servizi affidabili.")},
            {25, 100,
             QT_TRANSLATE_NOOP("QPageFinal", "Si è verificato un errore nella connessione")},
            {25, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal", "Si è verificato un errore di connessione %1"),
             R::ArgSub | R::Message},
            {26, 0x05, QT_TRANSLATE_NOOP("QPageFinal", "(General error)"), R::NoFlag, pkcs11},
            {26, 0x06, QT_TRANSLATE_NOOP("QPageFinal", "(Funzione fallita)"), R::NoFlag, pkcs11},
            {26, 0x32, QT_TRANSLATE_NOOP("QPageFinal", "(Device rimosso)"), R::NoFlag, pkcs11},
            // The PIN texts end with what the token's flags say of the tries left.
            {26, 0xA0, QT_TRANSLATE_NOOP("QPageFinal", "Pin errato"), R::Custom},
            {26, 0xA1, QT_TRANSLATE_NOOP("QPageFinal", "Pin non valido"), R::Custom},
            {26, 0xA2, QT_TRANSLATE_NOOP("QPageFinal", "Lunghezza pin errata"), R::Custom},
            {26, 0xA3, QT_TRANSLATE_NOOP("QPageFinal", "Pin scaduto"), R::Custom},
            {26, 0xA4, QT_TRANSLATE_NOOP("QPageFinal", "Pin bloccato"), R::Custom},
            {26, R::AnySub, pkcs11, R::HexSub},
            {29, R::AnySub,
             QT_TRANSLATE_NOOP(
                 "QPageFinal",
                 "Non è presente una chiave privata associata al certificato selezionato.")},
            {34, R::AnySub,
             QT_TRANSLATE_NOOP(
                 "QPageFinal",
                 "Il certificato selezionato non può essere utilizzato per la firma.")},
            {35, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal",
                               "Sono presenti troppi campi 'Signed Info' nel file XML.")},
            {36, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal",
                               "Sono presenti troppi campi 'Signature' nel file XML.")},
            {37, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal",
                               "Non è stato possibile salvare il campo 'Digest Value'.")},
            {38, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal", "Il documento non è valido per la firma XML."),
             R::Message},
            {95, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal", "Il formato del documento PDF non è valido"),
             R::Message},
            {96, R::AnySub, QT_TRANSLATE_NOOP("QPageFinal", "Il documento non è canonicalizzabile"),
             R::Message},
            {139, 4, QT_TRANSLATE_NOOP("QPageFinal", "OTP Errato"), R::NoFlag, remote},
            {139, 50, QT_TRANSLATE_NOOP("QPageFinal", "OTP Necessario"), R::MessageInline, remote},
            {139, R::AnySub, nullptr, R::MessageInline, remote},
            {48, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal", "Il file non è una busta firmata (P7M) valida.")},
            {142, SavedInFolder, folderSaveFailed, R::ArgValue | R::Cause},
            {142, R::AnySub,
             QT_TRANSLATE_NOOP(
                 "QPageFinal",
                 "Non è stato possibile salvare il file %1<br>Controllare che il file non sia in "
                 "uso o protetto da scrittura."),
             R::ArgValue | R::Cause},
            {145, R::AnySub, QT_TRANSLATE_NOOP("QPageFinal", "Il documento XML è malformato."),
             R::Message},
            {148, R::AnySub,
             QT_TRANSLATE_NOOP(
                 "QPageFinal",
                 "Errore nella raccolta delle informazioni per la verifica a lungo termine")},
        },
        {0, R::AnySub, QT_TRANSLATE_NOOP("QPageFinal", "Errore "),
         R::MessageInline | R::HexStatus});
    return table;
}

const MessageTable &problemTable()
{
    using R = MessageRow;
    // The statuses agree with errorTable where both list them, such as 15 and 52 for a revoked
    // certificate, but the wording differs: these are lower-case phrases that complete a statement
    // about the certificate, made for the bullets of getMessagesList.
    const char *crl =
        QT_TRANSLATE_NOOP("QPageFinal", "errore nella verifica CRL dello stato di revoca");
    const char *ocspAnswer = QT_TRANSLATE_NOOP(
        "QPageFinal",
        "errore nella verifica OCSP dello stato di revoca: riposta del server errata");
    static const MessageTable table(
        {"QPageFinal"},
        {
            {6, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal", "non è stato possibile risalire alla CA emittente")},
            {7, R::AnySub, QT_TRANSLATE_NOOP("QPageFinal", "non è affidabile")},
            {8, R::AnySub, QT_TRANSLATE_NOOP("QPageFinal", "risulta scaduto o non ancora valido")},
            {15, R::AnySub, QT_TRANSLATE_NOOP("QPageFinal", "risulta revocato")},
            {52, R::AnySub, QT_TRANSLATE_NOOP("QPageFinal", "risulta revocato")},
            {16, R::AnySub, crl},
            {17, R::AnySub, crl},
            {19, R::AnySub, crl},
            {54, R::AnySub, crl},
            {119, R::AnySub, crl},
            {122, R::AnySub, crl},
            {25, R::AnySub,
             QT_TRANSLATE_NOOP(
                 "QPageFinal",
                 "stato di revoca non verificabile per problemi con la connessione a Internet")},
            {49, R::AnySub,
             QT_TRANSLATE_NOOP(
                 "QPageFinal",
                 "errore nella verifica OCSP dello stato di revoca: non sono state trovate le "
                 "URL da interrogare")},
            {50, R::AnySub, ocspAnswer},
            {53, R::AnySub, ocspAnswer},
            {51, R::AnySub,
             QT_TRANSLATE_NOOP(
                 "QPageFinal",
                 "lo stato di revoca OCSP è stato verificato ma risulta sconosciuto")},
            {97, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal", "non presenta l'attributo di non ripudio")},
            {98, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal", "non presenta l'estensione \"keyUsage\"")},
            {99, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal",
                               "non ha un valore valido per l'estensione \"keyUsage\"")},
            {100, R::AnySub,
             QT_TRANSLATE_NOOP("QPageFinal",
                               "l'estensione \"keyUsage\" non è marcata come \"critica\"")},
        },
        {0, R::AnySub, QT_TRANSLATE_NOOP("QPageFinal", "non è valido")});
    return table;
}

} // namespace

QString QPageFinal::getErrorMessage(int code, const QString &message, int messageCode) const
{
    const QSignWizard *w = signWizard();
    const MessageTable &table = errorTable();
    // sub only selects the row. For most statuses it is the engine's own code, while the three
    // handled below replace it with a fact about the run. compose still receives the untouched
    // messageCode, so a number shown to the user is the engine's.
    int sub = messageCode;
    // The comparison yields 1 or 0. With 1 the text speaks of signing certificates, with 0 the
    // AnySub row speaks of certificates in general.
    if (code == EngineStatus::NoCertificate)
        sub = w && w->configurationInt(QStringLiteral("sign_show_only_sign_certificate"), "0") == 1;
    else if (code == 23 || code == 142)
        sub = w && QFileInfo(w->outputDir).isDir() ? SavedInFolder : 0;
    // For example, status 23 with outputDir naming an existing folder has sub 1 and gets the text
    // about the folder; if outputDir is a file path, sub is 0 and the text about a single file is
    // used.
    const MessageRow &row = table.row(code, sub);
    QString text =
        table.compose(row, code, message, messageCode, w ? escaped(w->outputDir) : QString());
    // Only the PIN rows carry Custom. For them the message is not a sentence but the token's flags
    // as a decimal number, which is why it goes to manageTokenInfo.
    if (row.flags & MessageRow::Custom)
        text += manageTokenInfo(message);
    return text;
}

QString QPageFinal::manageTokenInfo(const QString &flags) const
{
    const int value = toIntOrZero(flags);
    const QString general = tr("<br><br>Attenzione: troppi tentativi errati potrebbero bloccare "
                               "il PIN!");
    // Only a locked PIN and a last remaining try have a text of their own; any other state,
    // including flags that could not be read as a number, falls through to the general warning.
    switch (PinFlags::pinState(value)) {
    case PinFlags::State::Locked:
        return tr("<br><br>Esauriti i tentativi possibili. PIN bloccato!");
    case PinFlags::State::FinalTry:
        return tr("<br><br>Rimane un solo tentativo disponibile prima del suo blocco!");
    default:
        break;
    }
    return general;
}

QString QPageFinal::certificateProblem(int code)
{
    // These rows do not depend on a sub-code or an engine message, so neither is passed on.
    return problemTable().text(code, QString(), MessageRow::AnySub);
}

QString QPageFinal::getMessagesList(const QList<int> &codes) const
{
    const QSignWizard *w = signWizard();
    // The configuration may replace the whole style sheet of the list; an empty value, or no
    // wizard, selects the built-in one.
    QString style = w ? w->configurationValue(QStringLiteral("sign_errors_style"), {}) : QString();
    if (style.isEmpty())
        style = QStringLiteral("span{font-size:10pt;}ul{}li{font-size:10pt;font-weight:normal;}");
    QString items;
    for (int code : codes)
        items += QStringLiteral("<li>") + certificateProblem(code) + QStringLiteral("</li>");
    return QStringLiteral("<style>") + style
           + QStringLiteral("</style><div style=\"margin-left:20px\">")
           + tr("<span><b>Errore!</b> Il certificato selezionato presenta uno o più "
                "problemi:</span>")
           + QStringLiteral("<ul>") + items + QStringLiteral("</ul></div>");
}

// The outcome -------------------------------------------------------------

QString QPageFinal::fileSummary(bool &error, QString &icon)
{
    // Writes one table row for each outcome, in their order. Both parameters are only ever raised:
    // error becomes true at a failed file and icon may turn into the warning, but neither is set
    // back, so the caller must initialise them. The method also has lasting effects, as it adds to
    // links and to the wizard's encryptFiles, and is therefore meant to run once per visit.
    QSignWizard *w = signWizard();
    // value() gives null when no certificate was selected, and the code below allows for that.
    const QCertificate *certificate = w->certificates.value(w->certificateIndex);

    QString signer = QStringLiteral("<li>") + tr("Firmatario: ")
                     + escaped(certificate ? certificate->name : QString());
    const QString language = w->configurationValue(QStringLiteral("language"), "it");
    const bool hasWarnings = certificate && !certificate->data.warningCodes.isEmpty();
    // The line on legal validity is left out for the five languages listed, unless the certificate
    // has warnings. So "it" always gets the line, while "es" gets it only when warningCodes is not
    // empty.
    if (!QStringLiteral("ar,es,pe,ro,sl").contains(language, Qt::CaseInsensitive) || hasWarnings) {
        if (certificate && certificate->data.isLegalValid) {
            signer += tr(" (il certificato ha validità legale)");
        } else {
            signer += tr(" (il certificato non ha validità legale)");
            // A certificate without legal validity turns the success icon into a warning unless
            // the configuration says to ignore it. This is not an error: error stays as it was.
            if (w->configurationInt(QStringLiteral("sign_final_ignore_warning"), "0") == 0)
                icon = QStringLiteral(":/res/warning.png");
        }
    }
    if (!w->pdfOption.reason.isEmpty())
        signer += QStringLiteral("<li>") + tr("Ragione:") + QLatin1Char(' ')
                  + escaped(w->pdfOption.reason);
    if (!w->pdfOption.locality.isEmpty())
        signer += QStringLiteral("<li>") + tr("Località:") + QLatin1Char(' ')
                  + escaped(w->pdfOption.locality);
    // A timestamp requested along with an XAdES signature does not earn the line below on this
    // ground.
    const bool separateStamp =
        w->timestampRequested && w->signRequest.format != QSignTypes::SignTypeXades;
    if (separateStamp
        || w->configurationInt(QStringLiteral("sign_disable_check_timestamp"), "0") == 1)
        signer += QStringLiteral("<li>") + tr("Timestamp aggiunto correttamente");

    QString text = QStringLiteral("<table>");
    for (const FileOutcome &outcome : std::as_const(w->outcomes)) {
        const SignError &result = outcome.result;
        const QString input = escaped(outcome.input);
        text += QStringLiteral("<tr><td><hr>");
        // A file that was never reached is told apart by cause: stopped by the user, given up
        // after an earlier error, or neither. It does not count as an error by itself.
        if (outcome.state == FileOutcome::NotSigned) {
            if (outcome.stopped)
                text += tr("Il file %1 non è stato firmato: l'operazione è stata interrotta "
                           "dall'utente")
                            .arg(input);
            else if (outcome.afterError)
                text += tr("Il file %1 non è stato firmato: l'operazione si è interrotta per "
                           "l'errore")
                            .arg(input);
            else
                text += tr("Il file %1 non è stato firmato").arg(input);
            text += QStringLiteral("</td></tr>");
            continue;
        }
        if (outcome.state == FileOutcome::Failed) {
            // Each failed file explains itself with its own result, not with the wizard's last
            // one, so two files can show different causes.
            text += QStringLiteral("<font color=\"#FF0000\">")
                    + tr("Non è stato possibile firmare il file %1").arg(input)
                    + QStringLiteral("</font><ul>")
                    + getErrorMessage(result.code, result.message, result.messageCode)
                    + QStringLiteral("</ul></td></tr>");
            error = true;
            continue;
        }
        text += tr("Il file %1 è stato firmato correttamente").arg(input) + QStringLiteral("<ul>");
        // From here on the path derived by asicOutput is used, for display as well as for the link
        // and the encryption list.
        const QString output = asicOutput(outcome.output, w->signRequest.asics);
        // The file was signed all the same, so error is not raised; the text gives its location
        // without a link.
        if (w->secureSave && w->secureSaveFailed) {
            text += QStringLiteral("<li><font color=\"#FF0000\">")
                    + tr("Non è stato possibile salvarlo in modo sicuro: il file firmato è in %1")
                          .arg(QDir::toNativeSeparators(output).toHtmlEscaped())
                    + QStringLiteral("</font>");
        } else if (w->secureSave) {
            text += QStringLiteral("<li>") + tr("Salvato in modo sicuro");
        } else if (w->encryptOnClose) {
            text += QStringLiteral("<li>") + tr("Il file è pronto per la cifratura");
            // Without rootDir each signed file is an entry of its own. With it the entry is the
            // staging folder, the same for every outcome, and the test below keeps it from being
            // added again: three signed files give three entries in the first case and one in the
            // second.
            const QString entry = w->rootDir.isEmpty() ? output : w->encryptStagingDir;
            if (!w->encryptFiles.contains(entry))
                w->encryptFiles.append(entry);
        } else {
            const QString url = QUrl::fromLocalFile(output).toString();
            // Recorded in the fully encoded form, because onLinkClicked compares strings and
            // brings the clicked URL into that same form. A link added to the HTML but not to this
            // list would do nothing.
            links.append(QUrl(url).toString(QUrl::FullyEncoded));
            text += QStringLiteral("<li>") + tr("Salvato in: ") + QStringLiteral("<a href=\"")
                    + escaped(url) + QStringLiteral("\">") + escaped(output)
                    + QStringLiteral("</a>") + signer;
        }
        text += QStringLiteral("</ul></td></tr>");
    }
    return text + QStringLiteral("</table>");
}

QString QPageFinal::reportLinks()
{
    const QSignWizard *w = signWizard();
    QString items;
    for (const QString &output : signedOutputs(w->outcomes)) {
        // A report is looked for beside its signed file, under the full name plus a suffix:
        // "a.pdf" leads to "a.pdf_report.pdf". Outputs without such a file are passed over, and an
        // empty output must not be tried, since the bare suffix would name a file in the current
        // folder.
        const QFileInfo report(output + QStringLiteral("_report.pdf"));
        if (output.isEmpty() || !report.isFile())
            continue;
        // A relative URL with a ":" before any "/" is invalid in Qt 6: the file URL after
        // the prefix travels percent-encoded.
        const QString url = reportPrefix
                            + QString::fromLatin1(QUrl::toPercentEncoding(
                                QUrl::fromLocalFile(report.absoluteFilePath()).toString()));
        links.append(QUrl(url).toString(QUrl::FullyEncoded));
        items += QStringLiteral("<li><a href=\"") + escaped(url) + QStringLiteral("\">")
                 + escaped(report.absoluteFilePath()) + QStringLiteral("</a></li>");
    }
    // An empty result tells the caller to add nothing, not even the heading.
    if (items.isEmpty())
        return QString();
    return QStringLiteral("<table><tr><td><span style=\"font-weight:normal;\">") + tr("Report:")
           + QStringLiteral("</span><ul>") + items + QStringLiteral("</ul></td></tr></table>");
}

void QPageFinal::initializePage()
{
    if (!view)
        build();
    QSignWizard *w = signWizard();
    // The list belongs to one visit: links of an earlier run must not stay clickable.
    links.clear();
    // A page reused after "Riavvia" must not keep the title of the run before.
    setTitle(tr("Operazione conclusa"));

    w->setOption(QWizard::NoCancelButton, true);
    // Counted before the loop, because each removal shortens pageIds. With 9 pages numbered from
    // 0, ids 0 to 7 are removed and 8 stays. Both ways of starting again call setWizardPages
    // before restart, as the wizard has nothing else to return to.
    const int registered = int(w->pageIds().size());
    for (int id = 0; id <= registered - 2; ++id)
        if (w->page(id) && id != w->currentId())
            w->removePage(id);

    QString icon = QStringLiteral(":/res/succes.png");
    QString heading;
    QString message;
    bool error = false;

    QCertificate *certificate = w->certificates.value(w->certificateIndex);
    // Without the trusted list an unknown issuer (6) or an untrusted one (7) does not block. The
    // codes are taken out of the certificate's own data, so the change outlasts this page. A
    // certificate blocked by 7 alone passes on to the next test; one with 7 and 8 is still refused
    // for 8.
    if (!w->useTrustedList && certificate) {
        certificate->data.blockingCodes.removeOne(6);
        certificate->data.blockingCodes.removeOne(7);
    }

    // The order of the tests decides what is reported: a blocking certificate hides everything
    // else, then comes an error of the whole run, then a stop by the user. In this first case no
    // file is listed.
    if (certificate && !certificate->data.blockingCodes.isEmpty()) {
        heading = tr("Impossibile procedere con l'operazione di firma");
        message = getMessagesList(certificate->data.blockingCodes);
        error = true;
    } else if (w->lastResult != 0) {
        setTitle(tr("Operazione interrotta"));
        heading = tr("Non è stato possibile completare l'operazione");
        message = getErrorMessage(w->lastResult, w->lastMessage, w->lastCode);
        // An error that stopped the loop: what became of every file follows.
        if (!w->outcomes.isEmpty())
            message += fileSummary(error, icon);
        error = true;
    } else if (std::any_of(w->outcomes.cbegin(), w->outcomes.cend(),
                           [](const FileOutcome &outcome) { return outcome.stopped; })) {
        setTitle(tr("Operazione interrotta"));
        heading = tr("Operazione interrotta dall'utente");
        message = fileSummary(error, icon);
        // If a file had already failed before the stop, error is set and the error icon is chosen
        // further down.
        if (!error)
            icon = QStringLiteral(":/res/warning.png");
    } else {
        // Also reached when single files failed without ending the run: the heading stays the
        // same, while fileSummary reports the failures and sets error.
        heading = tr("Operazione conclusa");
        message = fileSummary(error, icon);
    }

    const bool addRun = w->startedInAddMode;
    if (error) {
        // The run was adding a signature to a file signed earlier. The user is told where that
        // file is, and tidyFiles then moves it back to that path.
        if (addRun)
            message += QStringLiteral("<br><br>")
                       + tr("Il file precedentemente firmato è stato salvato in ")
                       + escaped(w->outputFiles.value(0));
        icon = QStringLiteral(":/res/error.png");
    }
    tidyFiles(error);

    const QString reportList = reportLinks();
    // Taken before the links to the PDF reports are added, so the text saved by onReportClicked
    // does not list them.
    savedReport = message;
    if (!reportList.isEmpty())
        message += reportList;

    view->setReadOnly(true);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    view->setStyleSheet(QStringLiteral("border:0px; background:rgba(255,255,255,0)"));
    view->setHtml(QStringLiteral("<table><tr><td><img src=\"") + icon
                  + QStringLiteral("\"/></td><td><h2>") + heading + QStringLiteral("</h2><br>")
                  + message + QStringLiteral("</td></tr></table>"));
    view->setAccessibleName(heading + QLatin1Char(':') + message);
    grid->addWidget(view, 0, 0, 1, 4);
    // The page may be shown again after a restart, so both buttons start hidden and appear only if
    // this run calls for them.
    report->hide();
    addSignature->hide();

    // The first button shown takes column 4. When the report button is there, the next one goes to
    // column 3. Add-signature needs a run without errors and restart one with an error, so the two
    // never compete for the same cell.
    int column = 4;
    if (w->endReport) {
        grid->addWidget(report, 1, column);
        report->show();
        column = 3;
    }
    // Offered only for PAdES, and only if the run used a placement mode other than 0.
    if (w->addSignatureAuto && !error && w->signRequest.format == QSignTypes::SignTypePades
        && w->pdfPlacementMode != 0) {
        grid->addWidget(addSignature, 1, column);
        addSignature->show();
    }
    // Starting over is offered after an error, except in an add-signature run. Every other ending
    // may close the window by itself.
    if (error && !addRun) {
        grid->addWidget(restart, 1, column);
        restart->show();
    } else {
        restart->hide();
        // The default of -1 leaves the window open. "5000" closes it after five seconds and "0" as
        // soon as the event loop runs again; text that is no number also counts as 0. The wizard
        // is the timer's context, so nothing fires once it has been destroyed.
        const QString countdown =
            w->configurationValue(QStringLiteral("sign_final_countdown"), "-1");
        const int ms = toIntOrZero(countdown);
        if (ms >= 0)
            QTimer::singleShot(ms, w, &QWidget::close);
    }

    // Left to the end because erasing the inputs can open a dialog and wait for an answer, by
    // which time the page has its content.
    startHistoryTool();
    destroySignedInputs();
    // Reset only now: tidyFiles and destroySignedInputs both still need to know the kind of run.
    w->startedInAddMode = false;
}

// After an error the partial output of the last file goes; an add-signature run then
// puts the earlier signed file back, a successful one drops the copy it worked on.
void QPageFinal::tidyFiles(bool error)
{
    QSignWizard *w = signWizard();
    if (error)
        deletePartialOutput(w->outcomes);
    // The partial output is dealt with for every kind of run; the exchange of files below concerns
    // add-signature runs alone. Both lists are checked because first() on an empty list is not
    // allowed.
    if (!w->startedInAddMode || w->outputFiles.isEmpty() || w->inputFiles.isEmpty())
        return;
    const QString output = QDir::toNativeSeparators(w->outputFiles.first());
    const QString copy = QDir::toNativeSeparators(w->inputFiles.first());
    // onAddSignatureClicked moved the signed file aside and made it the input, while the output
    // kept the original path. With "a.pdf" as output, an error therefore removes the new "a.pdf"
    // and renames the copy to "a.pdf". The removal has to come first, since QFile::rename does not
    // overwrite an existing file.
    if (error) {
        QFile::remove(output);
        QFile::rename(copy, output);
    } else {
        QFile::remove(copy);
    }
}

void QPageFinal::startHistoryTool()
{
    const QSignWizard *w = signWizard();
    const QCertificate *certificate = w->certificates.value(w->certificateIndex);
    // Runs that ended before a certificate was selected are not reported. Otherwise all outcomes
    // are handed over, failed and unsigned ones included.
    if (certificate)
        reportToHistoryTool(w->historyProcessPath, certificate->label, certificate->tokenLabel,
                            w->outcomes);
}

void QPageFinal::destroySignedInputs()
{
    const QSignWizard *w = signWizard();
    // In an add-signature run the input is the copy set aside, which tidyFiles has already removed
    // or moved back.
    if (!w->eraseInput || w->startedInAddMode)
        return;
    for (const FileOutcome &outcome : std::as_const(w->outcomes)) {
        // An input is erased only once its signature exists; failed and skipped files keep theirs.
        if (outcome.state != FileOutcome::Signed)
            continue;
        const QString input = outcome.input;
        // Tries again for as long as the user asks. Cancel leaves this input in place and ends
        // only the inner loop, so the remaining files still have their turn.
        while (!removeFileSafely(input)) {
            QMessageBox box(QMessageBox::Warning, tr("Attenzione"),
                            tr("Non è stato possibile eliminare in maniera sicura il file %1. "
                               "Chiudere tutte le applicazioni che potrebbero usarlo e ritentare.")
                                .arg(input),
                            QMessageBox::Retry | QMessageBox::Cancel, this);
            box.setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
            if (box.exec() == QMessageBox::Cancel)
                break;
        }
    }
}

// Actions -----------------------------------------------------------------

void QPageFinal::onRetryClicked()
{
    QSignWizard *w = signWizard();
    // Makes the waiting page call tryAgain instead of requesting the certificates as on a first
    // run.
    w->certificateReloadRequested = true;
    // Old outcomes would otherwise be listed again on the next visit here.
    w->outcomes.clear();
    w->startedInAddMode = false;
    // The new run may be cancelled again.
    w->setOption(QWizard::NoCancelButton, false);
    Q_EMIT restarted();
    // The earlier pages were removed when this one was entered and have to be back before restart
    // looks for the first of them.
    w->setWizardPages(true);
    w->restart();
}

void QPageFinal::onAddSignatureClicked()
{
    QSignWizard *w = signWizard();
    // Only the first file is worked on, and both lists must have one: the output is what gets
    // signed again, the input entry is overwritten with the copy.
    if (w->outputFiles.isEmpty() || w->inputFiles.isEmpty())
        return;
    const QFileInfo output(w->outputFiles.first());
    const QString copy = asideCopy(output.filePath());
    // A copy left by an earlier run has to go, because QFile::rename fails if the target exists.
    if (QFileInfo::exists(copy))
        QFile::remove(copy);
    // The signed file moves aside first: a run on a copy that is not there would fail
    // late and could lose the file.
    if (!QFile::rename(output.filePath(), copy)) {
        QMessageBox box(QMessageBox::Warning, tr("Attenzione"),
                        tr("Non è stato possibile preparare il file %1 per l'aggiunta della "
                           "firma.")
                            .arg(output.filePath()),
                        QMessageBox::Ok, this);
        box.exec();
        // Nothing in the wizard has been changed up to this point, so the page stays usable and
        // the signed file is still at its path.
        return;
    }
    w->setWizardPages(false);
    // The new run begins at the view of the document, not at the first page.
    w->setStartId(QSignWizard::PagePdfView);
    w->outcomes.clear();
    // The copy becomes the input while outputFiles keeps the original path, so the new signature
    // is written where the signed file was. tidyFiles relies on this pair to undo or finish the
    // exchange.
    w->inputFiles[0] = copy;
    w->startedInAddMode = true;
    w->addSignatureCompleted = false;
    // fileSummary fills the list anew at the end of the next run.
    w->encryptFiles.clear();
    w->setOption(QWizard::NoCancelButton, false);
    w->restart();
}

void QPageFinal::onReportClicked()
{
    const QSignWizard *w = signWizard();
    // Without an output folder the report goes to the current directory, always under the same
    // name, so a later report replaces an earlier one.
    const QString folder = w->outputDir.isEmpty() ? QDir::currentPath() : w->outputDir;
    const QString path = QDir(folder).absoluteFilePath(QStringLiteral("signature_report.txt"));
    // The document serves only to turn the HTML of the message into plain text; it is not
    // displayed.
    QTextDocument document;
    document.setHtml(savedReport);
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(document.toPlainText().trimmed());
    // QSaveFile writes to a temporary file and replaces the target only on commit. If opening
    // fails or the write falls short, the chain stops before commit and an earlier report remains
    // as it was.
    QSaveFile file(path);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        QMessageBox box(QMessageBox::Warning, tr("Attenzione"),
                        tr("Non è stato possibile salvare il report in %1").arg(path),
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    QMessageBox box(QMessageBox::Information, tr("Salvataggio report"),
                    tr("Report salvato correttamente"), QMessageBox::Ok, this);
    box.exec();
}

void QPageFinal::onLinkClicked(const QUrl &link)
{
    // The same encoding as used when the links were recorded; any other form of the same URL would
    // not be found.
    const QString text = link.toString(QUrl::FullyEncoded);
    if (!links.contains(text))
        return;
    // Undoes what reportLinks did: the prefix is cut off and the rest percent-decoded once, which
    // gives back the file URL for the desktop to open. Links to signed files carry no prefix and
    // go to the wizard's fileOpener instead.
    if (text.startsWith(reportPrefix)) {
        QDesktopServices::openUrl(
            QUrl(QUrl::fromPercentEncoding(text.mid(reportPrefix.size()).toLatin1())));
        return;
    }
    signWizard()->fileOpener.openUrlVerify(link);
}
