/*
 * Asks for the decryption by signal, shows a wait, success or error view in one shared grid, and
 * on success lets the user open or save the content. Results come back through onKeyDecrypted and
 * onContentReceived, so saving, requestedFile and temporaryFile remember what was asked for in
 * between. Opening works on a copy in a private folder, which validatePage tries to remove when
 * the wizard finishes. initializePage has to run first, because it builds the widgets the other
 * methods use.
 */
#include "decryptfinalpage.h"

#include "decryptmessages.h"
#include "decryptwizard.h"

#include "customfiledialog.h"
#include "files.h"
#include "resourcepixmap.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include <cstdlib>

DecryptFinalPage::DecryptFinalPage(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Decifra"));
    setSubTitle(QStringLiteral(" "));
    setPixmap(QWizard::WatermarkPixmap, QPixmap());
    setPixmap(QWizard::BackgroundPixmap, QPixmap());
}

void DecryptFinalPage::buildForm()
{
    grid = new QGridLayout(this);
    textView = new QTextBrowser(this);
    progressBar = new QProgressBar(this);
    waitLabel = new QLabel(tr("Analisi del file in corso"), this);
    openButton = new QPushButton(tr("Apri contenuto"), this);
    saveButton = new QPushButton(tr("Salva contenuto..."), this);
    textView->setObjectName(QStringLiteral("outcomeView"));
    openButton->setObjectName(QStringLiteral("openButton"));
    saveButton->setObjectName(QStringLiteral("saveButton"));
    textView->setContextMenuPolicy(Qt::PreventContextMenu);
    textView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                      | Qt::LinksAccessibleByKeyboard);
    // A clicked link must not make the browser load it, as that would replace the outcome text.
    textView->setOpenLinks(false);
    textView->setReadOnly(true);
    textView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    textView->setStyleSheet(QStringLiteral("border:0px; background:rgba(255,255,255,0)"));
    progressBar->setRange(0, 0);
    connect(openButton, &QPushButton::clicked, this, &DecryptFinalPage::onOpenContent);
    connect(saveButton, &QPushButton::clicked, this, &DecryptFinalPage::onSaveContent);
    // The widgets are children of the page and would show up with it, so they stay hidden until
    // one of the views places and shows them.
    for (QWidget *widget : {static_cast<QWidget *>(textView), static_cast<QWidget *>(progressBar),
                            static_cast<QWidget *>(waitLabel), static_cast<QWidget *>(openButton),
                            static_cast<QWidget *>(saveButton)})
        widget->hide();
}

DecryptFinalPage::~DecryptFinalPage() = default;

// Both strings go into the markup unescaped, so a caller with text from elsewhere must escape it
// first, as setErrorPage does.
QString DecryptFinalPage::outcomeHtml(const QString &heading, const QString &body)
{
    return QStringLiteral("<table><tr><td><h2>") + heading + QStringLiteral("</h2><br>") + body
           + QStringLiteral("</td></tr></table>");
}

QString DecryptFinalPage::inputFile() const
{
    const auto *w = qobject_cast<DecryptWizard *>(wizard());
    return w ? w->inputFilePath : QString();
}

// False only while the outcome is pending, which keeps Finish disabled. Both success and error set
// it, so the wizard can be closed either way.
bool DecryptFinalPage::isComplete() const
{
    return complete;
}

void DecryptFinalPage::initializePage()
{
    // The form is built on the first visit only; coming back after a failure reuses the same
    // widgets.
    if (!grid)
        buildForm();
    auto *w = qobject_cast<DecryptWizard *>(wizard());
    w->finalPageVisited = true;
    // A non-empty path tells validatePage that there is a copy to remove, so a visit starts
    // without one.
    temporaryFile.clear();
    complete = false;
    // An error already known is shown at once, and decryptKey is not emitted.
    if (w->generalError != 0)
        setErrorPage(w->generalError, 0, QString());
    else {
        setWaitPage();
        Q_EMIT decryptKey();
    }
    w->setOption(QWizard::NoCancelButton, true);
}

void DecryptFinalPage::cleanupPage()
{
    // Back to the PIN or PKCS#12 page after a failure: that page is cancelled as before.
    wizard()->setOption(QWizard::NoCancelButton, false);
    QWizardPage::cleanupPage();
}

void DecryptFinalPage::clearGrid()
{
    // Taking an item shifts the rest down, so index 0 is right until the grid is empty. Deleting
    // the item frees only the layout's wrapper: the widget still belongs to the page and is just
    // hidden for the next view.
    while (QLayoutItem *item = grid->takeAt(0)) {
        if (item->widget())
            item->widget()->hide();
        delete item;
    }
}

void DecryptFinalPage::setWaitPage()
{
    clearGrid();
    setPixmap(QWizard::WatermarkPixmap, resourcePixmap(QStringLiteral(":/res/running.png")));
    setPixmap(QWizard::BackgroundPixmap, resourcePixmap(QStringLiteral(":/res/running.png")));
    grid->addWidget(waitLabel, 0, 0);
    grid->addWidget(progressBar, 1, 0);
    waitLabel->show();
    progressBar->show();
    // Going back is blocked during the wait. setErrorPage allows it again, while setSuccessPage
    // leaves it blocked.
    wizard()->setOption(QWizard::NoBackButtonOnLastPage, true);
}

void DecryptFinalPage::setSuccessPage()
{
    clearGrid();
    setPixmap(QWizard::WatermarkPixmap, resourcePixmap(QStringLiteral(":/res/success.png")));
    setPixmap(QWizard::BackgroundPixmap, resourcePixmap(QStringLiteral(":/res/success.png")));
    textView->setHtml(outcomeHtml(tr("Il file è stato decifrato correttamente"),
                                  tr("E' possibile aprire il contenuto o salvarlo.")));
    grid->addWidget(textView, 0, 0, 6, 1);
    grid->addWidget(openButton, 0, 1);
    grid->addWidget(saveButton, 1, 1);
    textView->show();
    openButton->show();
    saveButton->show();
    openButton->setEnabled(true);
    saveButton->setEnabled(true);
    // Set before the signal, because QWizard answers completeChanged by calling isComplete again.
    complete = true;
    Q_EMIT completeChanged();
}

// initializePage passes 0 and an empty message for an error that came before this page. The body
// is escaped before its newlines become line breaks; in the other order the break tags would
// appear as text.
void DecryptFinalPage::setErrorPage(int result, int errorCode, const QString &errorMessage)
{
    complete = true;
    clearGrid();
    setPixmap(QWizard::WatermarkPixmap, resourcePixmap(QStringLiteral(":/res/warning.png")));
    setPixmap(QWizard::BackgroundPixmap, resourcePixmap(QStringLiteral(":/res/warning.png")));
    // The engine's text is shown as text, never read as markup.
    textView->setHtml(outcomeHtml(tr("Non è stato possibile completare l'operazione"),
                                  // The body's lines (a PIN error, then the tries left) stay lines.
                                  DecryptMessages::errorMessage(result, errorMessage, errorCode)
                                      .toHtmlEscaped()
                                      .replace(QLatin1Char('\n'), QLatin1String("<br>"))));
    grid->addWidget(textView, 0, 0);
    textView->show();
    wizard()->setOption(QWizard::NoBackButtonOnLastPage, false);
    Q_EMIT completeChanged();
}

void DecryptFinalPage::onKeyDecrypted(int result, int errorCode, QString errorMessage)
{
    if (result == 0)
        setSuccessPage();
    else
        setErrorPage(result, errorCode, errorMessage);
}

// Keeps using the same folder while it exists. mkdtemp overwrites the six X characters in place,
// for instance giving decrypt-a1B2c3, so the pattern is a writable byte array and is decoded only
// afterwards.
bool DecryptFinalPage::makePrivateFolder()
{
    if (!privateFolder.isEmpty() && QFileInfo(privateFolder).isDir())
        return true;
    // mkdtemp makes the folder the user's alone (0700), under a name nobody can foresee.
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/decrypt-XXXXXX"));
    if (!mkdtemp(pattern.data()))
        return false;
    privateFolder = QFile::decodeName(pattern);
    return true;
}

void DecryptFinalPage::showWaitBox(const QString &text)
{
    if (!DecryptMessages::showsWaitBox(QFileInfo(inputFile()).size()))
        return;
    waitBox = new QMessageBox(QMessageBox::Information, tr("Attenzione"), text,
                              QMessageBox::NoButton, this);
    // A box without buttons would get an Ok button of its own when shown.
    waitBox->addButton(QMessageBox::Ok)->hide();
    waitBox->setModal(true);
    // show, unlike exec, returns at once, so the event loop can go on to deliver the result and
    // onContentReceived can take the box down.
    waitBox->show();
}

void DecryptFinalPage::onOpenContent()
{
    saving = false;
    if (!makePrivateFolder()) {
        QMessageBox::critical(this, tr("Errore"), tr("Errore nella lettura del contenuto"));
        return;
    }
    // The path is stored before the request, so validatePage also cleans up a file left behind by
    // a failed one.
    temporaryFile =
        QDir(privateFolder).absoluteFilePath(DecryptMessages::temporaryName(inputFile()));
    requestedFile = temporaryFile;
    // The box and the disabled buttons come after the signal, so this relies on the answer
    // arriving later: onContentReceived run inside the emit would find no box to close, and the
    // buttons would then stay disabled.
    Q_EMIT requestContent(temporaryFile);
    showWaitBox(tr("Apertura del file in corso..."));
    openButton->setEnabled(false);
    saveButton->setEnabled(false);
}

void DecryptFinalPage::onSaveContent()
{
    const QFileInfo input(inputFile());
    CustomFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // "*" rather than "*.*": on Linux the latter hides files without a dot.
    dialog.setNameFilters({tr("All files (*)")});
    dialog.setDirectory(input.absolutePath());
    // Dropping only the last suffix proposes the inner name: report.pdf.p7m gives report.pdf.
    dialog.selectFile(input.completeBaseName());
    // Cancelling returns before saving or requestedFile is touched.
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return;
    saving = true;
    // The chosen path is kept out of temporaryFile, otherwise validatePage would delete the user's
    // saved file.
    requestedFile = dialog.selectedFiles().constFirst();
    Q_EMIT requestContent(requestedFile);
    showWaitBox(tr("Creazione del file in corso..."));
    openButton->setEnabled(false);
    saveButton->setEnabled(false);
}

void DecryptFinalPage::onContentReceived(int result)
{
    if (waitBox) {
        waitBox->hide();
        delete waitBox;
    }
    // Enabled again before the result is checked, so the user can try once more after a failure.
    openButton->setEnabled(true);
    saveButton->setEnabled(true);
    if (result != 0) {
        QMessageBox::critical(this, tr("Errore"),
                              DecryptMessages::contentFailure(result, requestedFile));
        return;
    }
    // saving tells which button started the request: a copy to open goes to the desktop's default
    // application, a saved file only gets a confirmation.
    if (!saving) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(temporaryFile));
        return;
    }
    QMessageBox::information(this, tr("Salvataggio contenuto"),
                             tr("Contenuto salvato correttamente"));
    saving = false;
}

// Returns true on every path, so the wizard always closes. While the copy can't be removed, for
// example because a viewer still holds it, the user may retry without limit; Cancel finishes with
// the file still in place.
bool DecryptFinalPage::validatePage()
{
    if (wizard())
        wizard()->hide();
    if (temporaryFile.isEmpty())
        return true;
    for (;;) {
        if (removeFileSafely(temporaryFile)) {
            // rmdir removes only an empty folder, so the file has to go first.
            QDir().rmdir(privateFolder);
            return true;
        }
        const auto answer = QMessageBox::warning(
            this, tr("Attenzione"),
            tr("Non è stato possibile eliminare in maniera sicura il file di contentuto creato "
               "%1. Chiudere tutte le applicazioni che potrebbero usarlo e ritentare.")
                .arg(temporaryFile),
            QMessageBox::Retry | QMessageBox::Cancel);
        if (answer != QMessageBox::Retry)
            return true;
    }
}
