#include "qpagefinal.h"

#include "files.h"
#include "processes.h"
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

namespace {

const QString notSigned = QStringLiteral("-notsigned-");
const QString reportPrefix = QStringLiteral("-Report-");

int toIntOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

QString hex8(int value)
{
    return QStringLiteral("%1").arg(uint(value), 8, 16, QLatin1Char('0'));
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

bool isNotSigned(const QString &output)
{
    return output.compare(notSigned, Qt::CaseInsensitive) == 0;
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
    return -1;
}

// Messages ----------------------------------------------------------------

QString QPageFinal::getErrorMessage(int code, const QString &message, int messageCode) const
{
    const QSignWizard *w = signWizard();
    const QString saveAs = w ? escaped(w->outputDir) : QString();
    const QString detail =
        message.isEmpty() ? QString() : QStringLiteral("<br/>") + escaped(message);
    switch (code) {
    case -1:
        return tr("Errore interno") + detail;
    case 1:
        return tr("Non è stato possibile caricare il modulo PKCS11");
    case 2:
        return tr("Non è stato possibile caricare il modulo di firma");
    case 4:
        return tr("Non ci sono lettori collegati");
    case 5:
        if (w && w->configurationInt(QStringLiteral("sign_show_only_sign_certificate"), "0") == 1)
            return tr("Non sono stati trovati certificati di firma sulla carta");
        return tr("Non sono stati trovati certificati sulla carta");
    case 6:
        if (messageCode == 56)
            return tr("Non sono stati trovati certificati adatti all'operazione di firma");
        return tr("Non è stato possibile risalire alla CA emittente del certificato di firma");
    case 9:
        return tr("Errore interno durante la richiesta del timestamp");
    case 10:
        if (messageCode == -1)
            return tr("Errore interno durante la richiesta del timestamp");
        return tr("Il servizio ha restituito il codice di errore %1").arg(messageCode) + detail;
    case 15:
    case 52:
        return tr("Il certificato risulta revocato");
    case 16:
    case 17:
    case 54:
        return tr("Non è stato possibile reperire le informazioni relative alla CRL del "
                  "certificato");
    case 21:
        return tr("Il documento selezionato risulta già firmato.");
    case 23:
        return tr("Non è stato possibile salvare il file %1.<br>Controllare che il file non sia "
                  "in uso o protetto da scrittura.")
            .arg(saveAs)
            + detail;
    case 24:
        return tr("Il file originale ha permessi limitati o potrebbe essere protetto da password")
               + detail;
    case 25:
        switch (messageCode) {
        case 60:
            return tr("Il servizio non appartiene alle identità affidabili.");
        case 77:
            return tr("Impossibile trovare l'elenco dei servizi affidabili.");
        case 100:
            return tr("Si è verificato un errore nella connessione");
        default:
            return tr("Si è verificato un errore di connessione %1").arg(messageCode) + detail;
        }
    case 26:
        switch (messageCode) {
        case 0x05:
            return tr("Errore PKCS11") + tr("(General error)");
        case 0x06:
            return tr("Errore PKCS11") + tr("(Funzione fallita)");
        case 0x32:
            return tr("Errore PKCS11") + tr("(Device rimosso)");
        case 0xA0:
            return tr("Pin errato") + manageTokenInfo(message);
        case 0xA1:
            return tr("Pin non valido") + manageTokenInfo(message);
        case 0xA2:
            return tr("Lunghezza pin errata") + manageTokenInfo(message);
        case 0xA3:
            return tr("Pin scaduto") + manageTokenInfo(message);
        case 0xA4:
            return tr("Pin bloccato") + manageTokenInfo(message);
        default:
            return tr("Errore PKCS11") + QStringLiteral(" (0x%1)").arg(hex8(messageCode));
        }
    case 29:
        return tr("Non è presente una chiave privata associata al certificato selezionato.");
    case 34:
        return tr("Il certificato selezionato non può essere utilizzato per la firma.");
    case 35:
        return tr("Sono presenti troppi campi 'Signed Info' nel file XML.");
    case 36:
        return tr("Sono presenti troppi campi 'Signature' nel file XML.");
    case 37:
        return tr("Non è stato possibile salvare il campo 'Digest Value'.");
    case 38:
        return tr("Il documento non è valido per la firma XML.") + detail;
    case 95:
        return tr("Il formato del documento PDF non è valido") + detail;
    case 96:
        return tr("Il documento non è canonicalizzabile") + detail;
    case 139:
        if (messageCode == 4)
            return tr("Errore Firma Remota: ") + tr("OTP Errato");
        if (messageCode == 50)
            return tr("Errore Firma Remota: ") + tr("OTP Necessario") + escaped(message);
        return tr("Errore Firma Remota: ") + escaped(message);
    case 142:
        return tr("Non è stato possibile salvare il file %1<br>Controllare che il file non sia in "
                  "uso o protetto da scrittura.")
            .arg(saveAs)
            + detail;
    case 145:
        return tr("Il documento XML è malformato.") + detail;
    case 148:
        return tr("Errore nella raccolta delle informazioni per la verifica a lungo termine");
    default:
        return tr("Errore ") + escaped(message) + QStringLiteral(" (0x%1)").arg(hex8(code));
    }
}

QString QPageFinal::manageTokenInfo(const QString &flags) const
{
    const int value = toIntOrZero(flags);
    const QString general = tr("<br><br>Attenzione: troppi tentativi errati potrebbero bloccare "
                               "il PIN!");
    // A token keeps COUNT_LOW set beside FINAL_TRY and LOCKED: the gravest flag speaks.
    if (value & 0x40000)
        return tr("<br><br>Esauriti i tentativi possibili. PIN bloccato!");
    if (value & 0x20000)
        return tr("<br><br>Rimane un solo tentativo disponibile prima del suo blocco!");
    return general;
}

QString QPageFinal::certificateProblem(int code)
{
    switch (code) {
    case 6:
        return tr("non è stato possibile risalire alla CA emittente");
    case 7:
        return tr("non è affidabile");
    case 8:
        return tr("risulta scaduto o non ancora valido");
    case 15:
    case 52:
        return tr("risulta revocato");
    case 16:
    case 17:
    case 19:
    case 54:
    case 119:
    case 122:
        return tr("errore nella verifica CRL dello stato di revoca");
    case 25:
        return tr("stato di revoca non verificabile per problemi con la connessione a Internet");
    case 49:
        return tr("errore nella verifica OCSP dello stato di revoca: non sono state trovate le "
                  "URL da interrogare");
    case 50:
    case 53:
        return tr("errore nella verifica OCSP dello stato di revoca: riposta del server errata");
    case 51:
        return tr("lo stato di revoca OCSP è stato verificato ma risulta sconosciuto");
    case 97:
        return tr("non presenta l'attributo di non ripudio");
    case 98:
        return tr("non presenta l'estensione \"keyUsage\"");
    case 99:
        return tr("non ha un valore valido per l'estensione \"keyUsage\"");
    case 100:
        return tr("l'estensione \"keyUsage\" non è marcata come \"critica\"");
    default:
        return tr("non è valido");
    }
}

QString QPageFinal::getMessagesList(const QList<int> &codes) const
{
    const QSignWizard *w = signWizard();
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

QString QPageFinal::shownOutputPath(int index) const
{
    const QSignWizard *w = signWizard();
    // The file this run wrote; a save-as folder names no file.
    QString path = w->outputFiles.value(index);
    const int asics = w->signRequest.asics;
    if (asics == 1 || asics == 2) {
        const QFileInfo info(path);
        const QString suffix = info.completeSuffix();
        if (!suffix.isEmpty())
            path.chop(suffix.size());
        else
            path += QLatin1Char('.');
        path += asics == 1 ? QStringLiteral("asics") : QStringLiteral("asice");
    }
    return path;
}

QString QPageFinal::fileSummary(bool &error, QString &icon)
{
    QSignWizard *w = signWizard();
    const QCertificate *certificate = w->certificates.value(w->certificateIndex);

    QString signer = QStringLiteral("<li>") + tr("Firmatario: ")
                     + escaped(certificate ? certificate->name : QString());
    const QString language = w->configurationValue(QStringLiteral("language"), "it");
    const bool hasWarnings = certificate && !certificate->data.warningCodes.isEmpty();
    if (!QStringLiteral("ar,es,pe,ro,sl").contains(language, Qt::CaseInsensitive) || hasWarnings) {
        if (certificate && certificate->data.isLegalValid) {
            signer += tr(" (il certificato ha validità legale)");
        } else {
            signer += tr(" (il certificato non ha validità legale)");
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
    const bool separateStamp =
        w->timestampRequested && w->signRequest.format != QSignTypes::SignTypeXades;
    if (separateStamp
        || w->configurationInt(QStringLiteral("sign_disable_check_timestamp"), "0") == 1)
        signer += QStringLiteral("<li>") + tr("Timestamp aggiunto correttamente");

    QString text = QStringLiteral("<table>");
    for (int i = 0; i < w->signErrors.size(); ++i) {
        const SignError &result = w->signErrors.at(i);
        const QString input = escaped(w->inputFiles.value(i));
        text += QStringLiteral("<tr><td><hr>");
        if (isNotSigned(w->outputFiles.value(i))) {
            text += tr("Il file %1 non è stato firmato").arg(input) + QStringLiteral("</td></tr>");
            continue;
        }
        if (result.code != 0) {
            text += QStringLiteral("<font color=\"#FF0000\">")
                    + tr("Non è stato possibile firmare il file %1").arg(input)
                    + QStringLiteral("</font><ul>")
                    + getErrorMessage(result.code, result.message, result.messageCode)
                    + QStringLiteral("</ul></td></tr>");
            error = true;
            continue;
        }
        text += tr("Il file %1 è stato firmato correttamente").arg(input) + QStringLiteral("<ul>");
        const QString output = shownOutputPath(i);
        if (w->secureSave && w->secureSaveFailed) {
            text += QStringLiteral("<li><font color=\"#FF0000\">")
                    + tr("Non è stato possibile salvarlo in modo sicuro: il file firmato è in %1")
                          .arg(QDir::toNativeSeparators(output).toHtmlEscaped())
                    + QStringLiteral("</font>");
        } else if (w->secureSave) {
            text += QStringLiteral("<li>") + tr("Salvato in modo sicuro");
        } else if (w->encryptOnClose) {
            text += QStringLiteral("<li>") + tr("Il file è pronto per la cifratura");
            const QString entry = w->rootDir.isEmpty() ? output : w->encryptStagingDir;
            if (!w->encryptFiles.contains(entry))
                w->encryptFiles.append(entry);
        } else {
            const QString url = QUrl::fromLocalFile(output).toString();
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
    for (int i = 0; i < w->signErrors.size(); ++i) {
        if (w->signErrors.at(i).code != 0 || isNotSigned(w->outputFiles.value(i)))
            continue;
        const QFileInfo report(w->outputFiles.value(i) + QStringLiteral("_report.pdf"));
        if (w->outputFiles.value(i).isEmpty() || !report.isFile())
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
    if (items.isEmpty())
        return QString();
    return QStringLiteral("<table><tr><td><span style=\"font-weight:normal;\">") + tr("Report:")
           + QStringLiteral("</span><ul>") + items + QStringLiteral("</ul></td></tr></table>");
}

// After an error, what the file that failed may have written goes; an output that was
// there before the run, or that is the input itself, stays.
void QPageFinal::deletePartialOutput()
{
    const QSignWizard *w = signWizard();
    const int last = w->outputFiles.size() - 1;
    if (last < 0 || last >= w->signErrors.size() || last >= w->inputFiles.size())
        return;
    const QString output = w->outputFiles.at(last);
    if (w->signErrors.at(last).code == 0 || output == w->inputFiles.at(last) || isNotSigned(output)
        || w->outputExistedBefore(output))
        return;
    QFile::remove(QDir::toNativeSeparators(output));
}

void QPageFinal::initializePage()
{
    if (!view)
        build();
    QSignWizard *w = signWizard();
    links.clear();
    // A page reused after "Riavvia" must not keep the title of the run before.
    setTitle(tr("Operazione conclusa"));

    w->setOption(QWizard::NoCancelButton, true);
    const int registered = int(w->pageIds().size());
    for (int id = 0; id <= registered - 2; ++id)
        if (w->page(id) && id != w->currentId())
            w->removePage(id);

    QString icon = QStringLiteral(":/res/succes.png");
    QString heading;
    QString message;
    bool error = false;

    QCertificate *certificate = w->certificates.value(w->certificateIndex);
    if (!w->useTrustedList && certificate) {
        certificate->data.blockingCodes.removeOne(6);
        certificate->data.blockingCodes.removeOne(7);
    }

    if (certificate && !certificate->data.blockingCodes.isEmpty()) {
        heading = tr("Impossibile procedere con l'operazione di firma");
        message = getMessagesList(certificate->data.blockingCodes);
        error = true;
    } else if (w->lastResult != 0) {
        setTitle(tr("Operazione interrotta"));
        heading = tr("Non è stato possibile completare l'operazione");
        message = getErrorMessage(w->lastResult, w->lastMessage, w->lastCode);
        error = true;
    } else {
        heading = tr("Operazione conclusa");
        message = fileSummary(error, icon);
    }

    const bool addRun = w->startedInAddMode;
    if (error) {
        if (addRun)
            message += QStringLiteral("<br><br>")
                       + tr("Il file precedentemente firmato è stato salvato in ")
                       + escaped(w->outputFiles.value(0));
        icon = QStringLiteral(":/res/error.png");
        deletePartialOutput();
    }
    if (addRun && !w->outputFiles.isEmpty() && !w->inputFiles.isEmpty()) {
        const QString output = QDir::toNativeSeparators(w->outputFiles.first());
        const QString copy = QDir::toNativeSeparators(w->inputFiles.first());
        if (error) {
            QFile::remove(output);
            QFile::rename(copy, output);
        } else {
            QFile::remove(copy);
        }
    }

    const QString reportList = reportLinks();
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
    report->hide();
    addSignature->hide();

    int column = 4;
    if (w->endReport) {
        grid->addWidget(report, 1, column);
        report->show();
        column = 3;
    }
    if (w->addSignatureAuto && !error && w->signRequest.format == QSignTypes::SignTypePades
        && w->pdfPlacementMode != 0) {
        grid->addWidget(addSignature, 1, column);
        addSignature->show();
    }
    if (error && !addRun) {
        grid->addWidget(restart, 1, column);
        restart->show();
    } else {
        restart->hide();
        const QString countdown =
            w->configurationValue(QStringLiteral("sign_final_countdown"), "-1");
        const int ms = toIntOrZero(countdown);
        if (ms >= 0)
            QTimer::singleShot(ms, w, &QWidget::close);
    }

    startHistoryTool();
    destroySignedInputs();
    w->startedInAddMode = false;
}

void QPageFinal::startHistoryTool()
{
    const QSignWizard *w = signWizard();
    const QCertificate *certificate = w->certificates.value(w->certificateIndex);
    if (w->historyProcessPath.isEmpty() || !certificate
        || !certificate->label.startsWith(QLatin1String("pkcs11")))
        return;
    const QStringList parts = certificate->label.split(QLatin1Char('/'));
    // A label of one part has no token part before the key: the whole label stands in.
    const QString token = parts.size() >= 2 ? parts.at(parts.size() - 2) : certificate->label;
    const QString info = token + QLatin1Char(':') + certificate->tokenLabel;
    for (int i = 0; i < w->signErrors.size() && i < w->outputFiles.size(); ++i)
        if (w->signErrors.at(i).code == 0 && !isNotSigned(w->outputFiles.at(i)))
            callHistoryProcess(w->historyProcessPath, QStringLiteral("sign"), info,
                               w->outputFiles.at(i));
}

void QPageFinal::destroySignedInputs()
{
    const QSignWizard *w = signWizard();
    if (!w->eraseInput || w->startedInAddMode)
        return;
    for (int i = 0; i < w->signErrors.size() && i < w->inputFiles.size(); ++i) {
        if (w->signErrors.at(i).code != 0 || isNotSigned(w->outputFiles.value(i)))
            continue;
        const QString input = w->inputFiles.at(i);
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
    w->certificateReloadRequested = true;
    w->signErrors.clear();
    w->startedInAddMode = false;
    // The new run may be cancelled again.
    w->setOption(QWizard::NoCancelButton, false);
    Q_EMIT restarted();
    w->setWizardPages(true);
    w->restart();
}

void QPageFinal::onAddSignatureClicked()
{
    QSignWizard *w = signWizard();
    if (w->outputFiles.isEmpty() || w->inputFiles.isEmpty())
        return;
    const QFileInfo output(w->outputFiles.first());
    const QString copy =
        QFileInfo(output.dir(), QStringLiteral("~tmp-") + output.fileName()).absoluteFilePath();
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
        return;
    }
    w->setWizardPages(false);
    w->setStartId(QSignWizard::PagePdfView);
    w->signErrors.clear();
    w->inputFiles[0] = copy;
    w->startedInAddMode = true;
    w->addSignatureCompleted = false;
    w->encryptFiles.clear();
    w->setOption(QWizard::NoCancelButton, false);
    w->restart();
}

void QPageFinal::onReportClicked()
{
    const QSignWizard *w = signWizard();
    const QString folder = w->outputDir.isEmpty() ? QDir::currentPath() : w->outputDir;
    const QString path = QDir(folder).absoluteFilePath(QStringLiteral("signature_report.txt"));
    QTextDocument document;
    document.setHtml(savedReport);
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(document.toPlainText().trimmed());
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
    const QString text = link.toString(QUrl::FullyEncoded);
    if (!links.contains(text))
        return;
    if (text.startsWith(reportPrefix)) {
        QDesktopServices::openUrl(
            QUrl(QUrl::fromPercentEncoding(text.mid(reportPrefix.size()).toLatin1())));
        return;
    }
    signWizard()->fileOpener.openUrlVerify(link);
}
