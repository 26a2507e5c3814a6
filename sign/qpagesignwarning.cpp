/*
 * Builds the page shown before signing, which asks for a declaration or lists the certificate's
 * problems. Entering it looks up the selected certificate, keeps it with its legal validity, and
 * fills one shared form for the case at hand. The completeness check reads that same state plus
 * the tick, so each change to either is followed by completeChanged. With several inputs the
 * documents appear as links; following one opens the file, records it as opened and redraws the
 * list. Leaving the page decides whether the step can be undone with Back.
 */
#include "qpagesignwarning.h"

#include "qpagefinal.h"
#include "qsignwizard.h"
#include "resourcepixmap.h"
#include "ui_qpagesignwarning.h"

#include <QFileInfo>
#include <QUrlQuery>

namespace {

// The ampersand that marks a shortcut key goes first, then the text is escaped. The other order
// would strip the ampersand from the entities just made: "&Next <" must become "Next &lt;", not
// "Next lt;".
QString plainButtonText(const QSignWizard *w, QWizard::WizardButton which)
{
    return w->buttonText(which).remove(QLatin1Char('&')).toHtmlEscaped();
}

} // namespace

QPageSignWarning::QPageSignWarning(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("QPageSignWarning"));
    setTitle(tr("Firma del file"));
    setSubTitle(tr("Avviso"));
}

QPageSignWarning::~QPageSignWarning() = default;

// The form comes with the first visit, so the start-up does not pay for it.
void QPageSignWarning::build()
{
    ui = std::make_unique<Ui::QPageSignWarning>();
    ui->setupUi(this);
    // A QLabel takes no focus by default; this lets Tab and a click reach the warning text.
    ui->warningLabel->setFocusPolicy(Qt::StrongFocus);
    connect(ui->viewDocButton, &QPushButton::clicked, this, &QPageSignWarning::onViewDocClicked);
    connect(ui->viewDocButton, &QPushButton::clicked, this, &QWizardPage::completeChanged);
    // The wizard asks isComplete again only on this signal, so without it a tick would leave Next
    // disabled.
    connect(ui->readBeforeCheckBox, &QCheckBox::stateChanged, this, &QWizardPage::completeChanged);
    connect(ui->textEdit_docsList, &QTextBrowser::anchorClicked, this,
            &QPageSignWarning::onLinkClicked);
    // setupUi renamed the page after the form; the title is the page's.
    setTitle(tr("Firma del file"));
    setSubTitle(tr("Avviso"));
}

// Runs at each forward entry, perhaps with another certificate or other inputs, so the form's
// visibility, texts and pixmaps are set anew rather than assumed from the last visit.
void QPageSignWarning::initializePage()
{
    if (!ui)
        build();
    QSignWizard *w = signWizard();
    static const QStringList activeContent{"doc", "xls", "exe", "com", "js", "vbs"};
    // A commit page shows the Commit button in place of Next; with the same caption the user sees
    // no difference.
    w->setButtonText(QWizard::CommitButton, w->buttonText(QWizard::NextButton));

    // An index outside the list gives null. The page then counts as not legally valid with no
    // warning codes, and takes the problem branch below. The page does not own the certificate.
    certificate = w->certificates.value(w->certificateIndex);
    legallyValid = certificate && certificate->data.isLegalValid;
    const QList<int> warnings = certificate ? certificate->data.warningCodes : QList<int>();
    const int inputs = int(w->inputFiles.size());

    // Common starting point for both branches, which then hide what they do not need.
    ui->readBeforeCheckBox->show();
    ui->viewDocButton->show();
    ui->textEdit_docsList->hide();
    ui->openDocument->show();

    // Both conditions are needed: a legally valid certificate with even one warning code goes to
    // the problem list, and isComplete makes the same distinction.
    if (legallyValid && warnings.isEmpty()) {
        const QPixmap watermark = resourcePixmap(QStringLiteral(":/res/watermark.png"));
        setPixmap(QWizard::WatermarkPixmap, watermark);
        setPixmap(QWizard::BackgroundPixmap, watermark);
        ui->warningPicLabel->hide();
        QString text = tr("Si sta firmando con un certificato a validità legale.\n");
        // The count is tested first, so first() never runs on an empty list. The part after the
        // last dot is compared ignoring case: "report.DOC" matches.
        if (inputs == 1
            && activeContent.contains(QFileInfo(w->inputFiles.first()).suffix(),
                                      Qt::CaseInsensitive))
            text += tr("Il documento potrebbe contenere degli elementi attivi che potrebbero "
                       "variarne il contenuto.\n");
        text += inputs >= 2 ? tr("E' necessario esaminare i documenti prima di poter continuare.")
                            : tr("E' necessario esaminare il file prima di poter continuare.");
        // The label is shared with the rich text branch, so the format is set each time; as plain
        // text the "\n" in the message breaks lines.
        ui->warningLabel->setTextFormat(Qt::PlainText);
        ui->warningLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        ui->warningLabel->setText(text);
        ui->readBeforeCheckBox->setText(
            inputs >= 2 ? tr("Dichiaro di aver preso visione dei documenti, di sottoscriverne il "
                             "contenuto e di essere\nconsapevole della validità ai sensi di "
                             "legge della firma apposta.")
                        : tr("Dichiaro di aver preso visione del documento, di sottoscriverne il "
                             "contenuto e di essere\nconsapevole della validità ai sensi di "
                             "legge della firma apposta."));
        if (inputs >= 2) {
            ui->openDocument->hide();
            buildOpenedFileList();
        }
    } else {
        // This setting affects only the pictures; the list of problems is the same either way.
        if (w->configurationInt(QStringLiteral("sign_warning_legal_valid"), "1") == 1) {
            setPixmap(QWizard::WatermarkPixmap, QPixmap());
            setPixmap(QWizard::BackgroundPixmap, QPixmap());
            ui->warningPicLabel->setPixmap(resourcePixmap(QStringLiteral(":/res/warning.png")));
            ui->warningPicLabel->show();
        } else {
            const QPixmap watermark = resourcePixmap(QStringLiteral(":/res/watermark.png"));
            setPixmap(QWizard::WatermarkPixmap, watermark);
            setPixmap(QWizard::BackgroundPixmap, watermark);
            ui->warningPicLabel->hide();
        }
        QString style = w->configurationValue(QStringLiteral("sign_warnings_style"), {});
        if (style.isEmpty())
            style =
                QStringLiteral("span{font-size:10pt;}ul{}li{font-size:10pt;font-weight:normal;}");
        QString text = QStringLiteral("<style>") + style + QStringLiteral("</style>")
                       + tr("<span><b>Attenzione!</b> Il certificato selezionato presenta uno o "
                            "più problemi:</span><ul>");
        // Missing legal validity is an item of its own, ahead of the codes: not valid with two
        // codes gives three items, and no certificate gives just this one.
        if (!legallyValid)
            text += QStringLiteral("<li>") + tr("non ha validità legale") + QStringLiteral("</li>");
        for (int code : warnings)
            text += QStringLiteral("<li>") + QPageFinal::certificateProblem(code)
                    + QStringLiteral("</li>");
        // Both captions are filled in by one arg call, so a "%2" inside the first caption would
        // not be replaced by the second.
        text += QStringLiteral("</ul>")
                + tr("<span>Cliccare su '%1' per proseguire o su '%2' per scegliere un altro "
                     "certificato.</span>")
                      .arg(plainButtonText(w, QWizard::NextButton),
                           plainButtonText(w, QWizard::BackButton));
        ui->warningLabel->setTextFormat(Qt::RichText);
        ui->warningLabel->setText(text);
        ui->warningLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        ui->warningLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ui->readBeforeCheckBox->hide();
        ui->viewDocButton->hide();
    }
    ui->warningLabel->setWordWrap(true);
    // The certificate may have changed since the last visit, so the wizard has to evaluate Next
    // again.
    Q_EMIT completeChanged();
}

// Before the first visit there is no form to read, so the page is incomplete. After that the tick
// matters only for a valid certificate without warnings: valid, no codes and unticked gives false,
// while valid with one code gives true although the box is hidden.
bool QPageSignWarning::isComplete() const
{
    if (!ui)
        return false;
    const bool warned = certificate && !certificate->data.warningCodes.isEmpty();
    return ui->readBeforeCheckBox->isChecked() || !legallyValid || warned;
}

bool QPageSignWarning::validatePage()
{
    QSignWizard *w = signWizard();
    const int next = nextId();
    // A commit page cannot be returned to with Back. That applies when signing comes next, or the
    // PIN page with a remote signature; before any other PIN page this call leaves the flag alone.
    if (next == QSignWizard::PageSignWait
        || (next == QSignWizard::PagePin && w->remoteSignatureRequested))
        setCommitPage(true);
    return true;
}

// Each link carries the file's position, not its path, so special characters cannot break the
// address. The second input "a&b.pdf" gets "openfile?index=1" and the text "a&amp;b.pdf".
void QPageSignWarning::buildOpenedFileList()
{
    const QSignWizard *w = signWizard();
    QString html = tr("Verranno firmati i seguenti file:") + QStringLiteral("<br><table>");
    for (int i = 0; i < w->inputFiles.size(); ++i) {
        const QString &file = w->inputFiles.at(i);
        html += QStringLiteral("<tr><td><a href=\"openfile?index=%1\">%2</a></td>")
                    .arg(i)
                    .arg(QFileInfo(file).fileName().toHtmlEscaped());
        // Opened files are remembered by path, so the mark stays with the file even if its
        // position changes.
        if (openedFiles.contains(file, Qt::CaseInsensitive))
            html += QStringLiteral(
                "<td><img src=\":/res/succes.png\" height=\"15\" width=\"15\"/></td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    ui->textEdit_docsList->setHtml(html);
    ui->textEdit_docsList->show();
}

void QPageSignWarning::onLinkClicked(QUrl url)
{
    QSignWizard *w = signWizard();
    // Only the links of the list are followed, and only to an input file.
    if (!w || url.path() != QLatin1String("openfile"))
        return;
    // toInt returns 0 on failure, which is also the first file's index; only the flag tells a
    // missing or malformed number from a real 0.
    bool ok = false;
    const int index = QUrlQuery(url).queryItemValue(QStringLiteral("index")).toInt(&ok);
    if (!ok || index < 0 || index >= w->inputFiles.size())
        return;
    const QString file = w->inputFiles.at(index);
    w->openContent(file);
    if (!openedFiles.contains(file, Qt::CaseInsensitive))
        openedFiles.append(file);
    // The list is static HTML, so it must be rebuilt for the new mark to appear.
    buildOpenedFileList();
}

void QPageSignWarning::onViewDocClicked()
{
    if (QSignWizard *w = signWizard())
        w->openContent();
}
