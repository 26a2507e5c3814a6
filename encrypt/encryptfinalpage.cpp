/*
 * Fills the last page of the encryption wizard: the results of the run become one HTML report and
 * an icon that goes with it. initializePage copies the wizard's lists into an EncryptOutcome, and
 * outcomeHtml renders that without touching a widget. The HTML is shown and also kept, because
 * onReportClicked later writes the same report as plain text. Outputs, results and deletions
 * belong to the input with the same index.
 */
#include "encryptfinalpage.h"

#include "encryptrun.h"
#include "encryptwizard.h"
#include "enginestatus.h"
#include "systemcause.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStringEncoder>
#include <QTextBrowser>
#include <QTextDocument>

EncryptFinalPage::EncryptFinalPage()
{
    setTitle(tr("Cifratura conclusa"));
    setSubTitle(QStringLiteral(" "));
}

// Called from initializePage on the first visit only; textBrowser being null is what marks the
// form as not built yet. A second call would create the widgets again.
void EncryptFinalPage::buildForm()
{
    textBrowser = new QTextBrowser(this);
    gridLayout = new QGridLayout(this);
    reportButton = new QPushButton(tr("Salva report"), this);
    textBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    textBrowser->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                         | Qt::LinksAccessibleByKeyboard);
    // A clicked link is not followed, which would otherwise replace the report with the link's
    // target.
    textBrowser->setOpenLinks(false);
    reportButton->setObjectName(QStringLiteral("pushButton_report"));
    connect(reportButton, &QPushButton::clicked, this, &EncryptFinalPage::onReportClicked);
}

// Looks for a write failure first, as that text can name the output's place, then for the statuses
// about reading the input. What is left goes to the overload that needs only the status.
QString EncryptFinalPage::getErrorMessage(int status, const QString &output)
{
    const QString write = SystemCause::writeFailure(status, output);
    if (!write.isEmpty())
        return write;
    switch (status) {
    case 24:
        return tr("Il file non esiste più: è stato spostato o eliminato");
    case 25:
        return tr("Il file non è leggibile");
    default:
        return getErrorMessage(status);
    }
}

QString EncryptFinalPage::getErrorMessage(int status)
{
    switch (status) {
    case 2:
        return tr("Non è stato possibile caricare il modulo di cifra");
    case 19:
        return tr("L'algoritmo scelto per la cifratura non è supportato");
    default:
        return tr("Errore interno");
    }
}

// Works from the outcome alone, so the result depends on no wizard or widget. A general error
// replaces the list of files with a single sentence; otherwise each input gets a row.
QString EncryptFinalPage::outcomeHtml(const EncryptOutcome &outcome, QString *icon)
{
    QString image = QStringLiteral(":/res/success.png");
    QString title = tr("Operazione conclusa");
    QString body = QStringLiteral("<table>");
    if (outcome.generalError != 0) {
        title = tr("Non è stato possibile completare l'operazione");
        body = getErrorMessage(outcome.generalError).toHtmlEscaped();
        image = QStringLiteral(":/res/error.png");
    } else {
        if (outcome.stopped) {
            title = tr("Operazione interrotta");
            image = QStringLiteral(":/res/warning.png");
        }
        for (int i = 0; i < outcome.inputFiles.size(); ++i) {
            const QString input = outcome.inputFiles.at(i);
            const QString output = outcome.outputFiles.value(i);
            // An input without a result counts as -1, which ends up as "Errore interno" unless the
            // run was stopped.
            const int result = outcome.results.value(i, -1);
            body += QStringLiteral("<tr><td><hr>");
            // After a stop, files that were never reached and the one cancelled midway get the
            // same sentence. With three inputs and results {0, Cancelled}, the first is reported
            // as encrypted, the second by its status and the third because index 2 is past the
            // list.
            if (outcome.stopped
                && (i >= outcome.results.size() || result == EngineStatus::Cancelled)) {
                // File names are escaped before they enter the HTML: a name with & or < in it
                // would otherwise be read as markup and shown wrongly.
                body += tr("Il file %1 non è stato cifrato: l'operazione è stata interrotta")
                            .arg(input.toHtmlEscaped())
                        + QStringLiteral("</td></tr>");
                continue;
            }
            if (result != 0) {
                body += tr("Non è stato possibile cifrare il file %1").arg(input.toHtmlEscaped())
                        + QStringLiteral("<br>") + getErrorMessage(result, output).toHtmlEscaped();
                image = QStringLiteral(":/res/error.png");
            } else {
                // When signing and encrypting from a source folder, only the file name is shown
                // for the input; in the other cases it is the path as given.
                const QString shown = outcome.signAndEncrypt && !outcome.sourceRoot.isEmpty()
                                          ? QFileInfo(input).fileName()
                                          : input;
                body += tr("Il file %1 è stato cifrato correttamente").arg(shown.toHtmlEscaped())
                        + QStringLiteral("<br>") + tr("Salvato in: %1").arg(output.toHtmlEscaped());
            }
            if (outcome.deleteInput) {
                // An index past the end of the list reads as false, so a file with no recorded
                // deletion is reported as not destroyed.
                if (outcome.deleted.value(i)) {
                    body += QStringLiteral("<br>")
                            + tr("Il file originale è stato distrutto in maniera sicura");
                } else {
                    image = QStringLiteral(":/res/warning.png");
                    body += QStringLiteral("<br><b><font color=\"red\">")
                            + tr("Non è stato possibile distruggere il file originale")
                            + QStringLiteral("</font><b>");
                }
            }
            body += QStringLiteral("</td></tr>");
        }
    }
    body += QStringLiteral("</table>");
    // The icon is optional: a caller that wants only the HTML passes null.
    if (icon)
        *icon = image;
    return QStringLiteral("<table><tr><td><h2>") + title + QStringLiteral("</h2><br>") + body
           + QStringLiteral("</td></tr></table>");
}

// The report goes to the destination folder when there is one, otherwise next to the first output
// file.
QString EncryptFinalPage::reportFolder(const QString &destinationRoot,
                                       const QStringList &outputFiles)
{
    if (!destinationRoot.isEmpty())
        return destinationRoot;
    return QFileInfo(outputFiles.value(0)).absolutePath();
}

void EncryptFinalPage::initializePage()
{
    if (!textBrowser)
        buildForm();
    auto *w = qobject_cast<EncryptWizard *>(wizard());
    EncryptOutcome outcome;
    outcome.generalError = w->generalError;
    outcome.inputFiles = w->inputFiles;
    outcome.outputFiles = w->outputFiles;
    outcome.results = w->results;
    outcome.deleteInput = w->deleteInput;
    outcome.deleted = w->deleted;
    outcome.signAndEncrypt = w->signAndEncrypt;
    outcome.sourceRoot = w->sourceRoot;
    outcome.stopped = w->run->stopRequested();
    // These two are kept in the page, together with the report, because the button is pressed
    // after this method has returned.
    destinationRoot = w->destinationRoot;
    outputFiles = w->outputFiles;

    QString icon;
    report = outcomeHtml(outcome, &icon);
    textBrowser->setReadOnly(true);
    textBrowser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    textBrowser->setStyleSheet(QStringLiteral("border:0px; background:rgba(255,255,255,0)"));
    textBrowser->setHtml(report);
    gridLayout->addWidget(textBrowser, 0, 0);

    // Hidden on each visit and shown again only if the conditions below hold, so a state from an
    // earlier visit does not remain.
    reportButton->hide();
    gridLayout->addWidget(reportButton, 1, 3);
    const bool wanted =
        w->configuration.value(QStringLiteral("sign_end_report"), QStringLiteral("0")).toInt() == 1;
    // The button needs the configuration value 1, at least two inputs and a run that also signs. A
    // missing setting counts as 0.
    if (wanted && w->inputFiles.size() >= 2 && w->signAndEncrypt)
        reportButton->show();

    // Set under both roles, because the wizard's style decides which one is drawn: the Mac style
    // uses the background, the classic and modern styles the watermark.
    const QPixmap pixmap(icon);
    setPixmap(QWizard::BackgroundPixmap, pixmap);
    setPixmap(QWizard::WatermarkPixmap, pixmap);

    w->setOption(QWizard::NoBackButtonOnLastPage, true);
    w->setOption(QWizard::NoCancelButton, true);
    // The run is over, so a question about stopping it that is still open has nothing left to ask.
    if (w->stopBox && w->stopBox->isVisible())
        w->stopBox->hide();
}

void EncryptFinalPage::onReportClicked()
{
    const QString folder = reportFolder(destinationRoot, outputFiles);
    const QString path = QDir(folder).filePath(QStringLiteral("encryption_report.txt"));
    QTextDocument document;
    document.setHtml(report);
    QStringEncoder encoder(QStringConverter::System);
    // The report is encoded in the system's character set before the file is opened, which gives
    // the exact number of bytes to expect from the write.
    const QByteArray text = encoder.encode(document.toPlainText().trimmed());
    QFile file(path);
    // The flush is part of the test: QFile buffers, so a full disk may show only when the data
    // leaves the buffer. Without it the success box could appear for a report that was not
    // written.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                         && file.write(text) == text.size() && file.flush();
    file.close();
    if (written) {
        QMessageBox::information(this, tr("Salvataggio report"), tr("Report salvato correttamente"),
                                 QMessageBox::Ok);
    } else {
        QMessageBox::warning(this, tr("Attenzione"),
                             tr("Non è stato possibile salvare il report nella cartella %1")
                                 .arg(QDir::toNativeSeparators(folder)),
                             QMessageBox::Ok);
    }
}
