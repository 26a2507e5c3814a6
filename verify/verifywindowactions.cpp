// The file actions of the verification window: the signed content, PDF revisions,
// long-term validation data, the split of a time-stamped file.

#include "ui_verifywindow.h"
#include "verifywindow.h"

#include "engineanswers.h"

#include "contentnames.h"
#include "customfiledialog.h"
#include "inputfile.h"
#include "localconnection.h"
#include "pathsselectdialog.h"
#include "signature.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>

namespace {

// Cuts a row key at its first dot: "1|0.2" becomes "1|0", and a key without a dot comes back
// whole. A nested signer's row therefore asks the engine for the content of the top-level signer
// above it.
QString engineKey(const QString &key)
{
    return key.section(QLatin1Char('.'), 0, 0);
}

} // namespace

// Asks for a target and hands the rest to the worker, whose answer arrives later in
// onSaveContentDone. Returns without a word when the current row has no file or another action is
// still running.
void VerifyWindow::onSaveContent()
{
    const QString key = currentRowKey();
    InputFile *file = fileOfKey(key);
    if (!file || actionPending)
        return;
    // Only a temporary file needs the climb to a parent: its folder is that of the nearest
    // ancestor that is not temporary.
    const SavedContent saved =
        ContentNames::savedContent(*file, innerSignatures(), contentVerification,
                                   file->temporary ? findParentInputFilePath(file) : QDir());
    const QFileInfo proposed(saved.path);
    CustomFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    // A name without a suffix gets no filter, since the pattern would be a bare "*.".
    // "letter.pdf.p7m" gives "*.p7m", the last suffix only.
    if (!proposed.suffix().isEmpty())
        dialog.setNameFilter(QStringLiteral("*.") + proposed.suffix());
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return;
    // Set only once a target is chosen, so a cancelled dialog leaves both the flag and the tool
    // bar as they were.
    savePending = true;
    beginAction();
    workerThread->saveContent(file->handle, engineKey(key), dialog.selectedFiles().first(),
                              saved.level);
}

// Opens what the current row's file contains. A PAdES file is opened as it is unless its signature
// has profile 0; other types are first extracted by the engine into the private folder.
void VerifyWindow::onOpenContent()
{
    const QString key = currentRowKey();
    InputFile *file = fileOfKey(key);
    // Null on a row that stands for no signer. That is no reason to stop: such a row can still
    // open its file's content.
    const Signature *signature = file ? file->signature(key) : nullptr;
    if (!file || actionPending)
        return;
    bool withKey = false;
    const QString name =
        ContentNames::openedContentName(*file, innerSignatures(), contentVerification, &withKey);
    if (file->type == FileTypePades) {
        if (signature && signature->profile == 0) {
            extractedContentPath = QDir(privateFolder()).filePath(name);
            beginAction();
            workerThread->saveContent(file->handle, QString(), extractedContentPath, 0);
        } else if (!openPdfWithViewer) {
            // No beginAction here or in the viewer branch: the file is already on disk, no engine
            // request is made, and so no answer would come to unlock the tool bar.
            QDesktopServices::openUrl(QUrl::fromLocalFile(file->fileInfo.absoluteFilePath()));
        } else {
            startViewer(file->fileInfo.absoluteFilePath(), -1, QString());
        }
        return;
    }
    savePending = false;
    if (name.isEmpty())
        return;
    // Level 2 is asked only when inner signatures are verified and this window is not itself
    // verifying extracted content; in the other cases it is 0.
    const int level = innerSignatures() && !contentVerification ? 2 : 0;
    extractedContentPath = QDir(privateFolder()).absoluteFilePath(name);
    beginAction();
    // openedContentName sets withKey along with the name; when it stays false, the engine gets an
    // empty key instead of a signer's.
    workerThread->saveContent(file->handle, withKey ? engineKey(key) : QString(),
                              extractedContentPath, level);
}

// The setting counts as on only when it reads as the number 1. Text that is no number, such as
// "true", converts to 0 and means off.
bool VerifyWindow::innerSignatures() const
{
    return configurationValue(QStringLiteral("verify_inner_signatures"), QStringLiteral("0"))
               .toInt()
           == 1;
}

// Call it right before handing a request to the worker; the matching Done handler releases the
// lock through endAction. The three menu actions must already have been created, as they are used
// without a null test.
void VerifyWindow::beginAction()
{
    // One action at a time: a second request would replace the first in the worker.
    actionPending = true;
    ui->mainToolBar->setEnabled(false);
    for (QAction *action : {viewSignatureAction, openRevisionAction, addLTVInfoAction})
        action->setEnabled(false);
}

// Does nothing when no action is pending. The tool bar is not simply enabled again: refreshToolbar
// settles its state.
void VerifyWindow::endAction()
{
    if (!actionPending)
        return;
    actionPending = false;
    for (QAction *action : {viewSignatureAction, openRevisionAction, addLTVInfoAction})
        action->setEnabled(true);
    refreshToolbar();
}

void VerifyWindow::openExtractedContent(const QString &path)
{
    if (openContentInViewer) {
        startViewer(path, -1, QString());
        // The wish for the viewer holds for one content only; the next one follows the general
        // settings again.
        openContentInViewer = false;
        return;
    }
    if (openPdfWithViewer && path.endsWith(QLatin1String(".pdf"))) {
        startViewer(path, -1, QString());
        return;
    }
    // The path is passed as an argument of its own with no shell between, so spaces need no
    // quoting. Qt's own opener is the fallback when the program is absent or does not start.
    const QFileInfo opener(QStringLiteral("/usr/bin/xdg-open"));
    if (opener.isFile() && QProcess::startDetached(opener.filePath(), {path}))
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void VerifyWindow::onOpenRevision()
{
    const QString key = currentRowKey();
    InputFile *file = fileOfKey(key);
    savePending = false;
    if (!file || file->type != FileTypePades || actionPending)
        return;
    QString path = ContentNames::revisionPath(*file, key);
    // A file of that name that the window did not write is never reused.
    const QFileInfo first(path);
    // Each try is built from the first name: if "a.pdf" is taken, "a-1.pdf" and then "a-2.pdf" are
    // tried, not "a-1-2.pdf". A path listed in revisionFiles ends the search although it exists,
    // because this window wrote it.
    for (int n = 1; QFileInfo::exists(path) && !revisionFiles.contains(path); ++n)
        path = first.absolutePath() + QLatin1Char('/') + first.completeBaseName()
               + QStringLiteral("-%1.pdf").arg(n);
    // Process id and row key make the name: process 4321 and key "1|0" give "4321.1|0.viewer".
    // Asking again for the same row thus finds the viewer started for it.
    const QString name = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('.')
                         + key + QStringLiteral(".viewer");
    // A viewer that already runs for this row is only sent a message; the engine is not asked to
    // build the revision again.
    if (connectViewer(name)) {
        viewerSocket->write("t");
        viewerSocket->flush();
        QCoreApplication::processEvents();
        return;
    }
    // Name and path must outlast this call: onSavePdfRevisionDone needs them when the answer
    // comes.
    revisionSocketName = name;
    pendingRevision = path;
    beginAction();
    workerThread->savePdfRevision(file->handle, key, path);
}

void VerifyWindow::onSavePdfRevisionDone(const QList<QVariant> &result)
{
    endAction();
    if (EngineAnswers::status(result) != 0) {
        QMessageBox::critical(this, tr("Errore"),
                              tr("Si è verificato un errore nella costruzione della revisione"));
        return;
    }
    // Only a file the engine wrote is deleted with the window.
    if (!pendingRevision.isEmpty() && !revisionFiles.contains(pendingRevision))
        revisionFiles.append(pendingRevision);
    pendingRevision.clear();
    // The path to show is taken from the engine's answer. The socket name is the one
    // onOpenRevision looks for next time.
    startViewer(result.value(1).toString(), -1, revisionSocketName);
}

void VerifyWindow::onAddLTVInfo()
{
    const QString key = currentRowKey();
    InputFile *file = fileOfKey(key);
    if (!file || file->type != FileTypePades || actionPending)
        return;
    CustomFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(file->fileInfo.absolutePath());
    // "contract.pdf" proposes "contract-ltv.pdf" in the same folder, so the default choice does
    // not overwrite the signed file.
    dialog.selectFile(file->fileInfo.completeBaseName() + QStringLiteral("-ltv.pdf"));
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return;
    savePending = true;
    beginAction();
    workerThread->addLTVInfo(file->handle, key, dialog.selectedFiles().first());
}

void VerifyWindow::onAddLTVInfoDone(const QList<QVariant> &result)
{
    endAction();
    // Cleared on success and failure alike, because content and report saves share this flag.
    savePending = false;
    if (EngineAnswers::status(result) != 0)
        QMessageBox::critical(this, tr("Errore"),
                              tr("Si è verificato un errore nel salvataggio del file"));
    else
        QMessageBox::information(this, tr("Informazione"),
                                 tr("Il file è stato salvato correttamente"));
}

void VerifyWindow::onDivideTimestamp()
{
    const QString key = currentRowKey();
    InputFile *file = fileOfKey(key);
    if (!file || (file->type != FileTypeM7m && file->type != FileTypeTsd) || actionPending)
        return;
    // The content path comes first, the time stamp's second. A shorter list yields empty defaults,
    // as value() does not fail on a missing position.
    const QStringList paths = ContentNames::dividedPaths(*file);
    PathsSelectDialog dialog(this);
    dialog.setTitle(tr("Separa marca temporale"));
    dialog.setLabelPath1Text(tr("Seleziona il file di contenuto"));
    dialog.setLabelPath2Text(tr("Seleziona il file di marca"));
    dialog.setDefaultPath1(paths.value(0));
    dialog.setDefaultPath2(paths.value(1));
    if (dialog.exec() != QDialog::Accepted)
        return;
    beginAction();
    workerThread->divideTimestamp(file->handle, dialog.path1(), dialog.path2());
}

void VerifyWindow::onDivideTimestampDone(const QList<QVariant> &result)
{
    // Released before the message box, which blocks until it is closed, and whatever the outcome.
    endAction();
    if (EngineAnswers::status(result) != 0)
        QMessageBox::critical(this, tr("Errore"),
                              tr("Si è verificato un errore nel salvataggio dei file"));
    else
        QMessageBox::information(this, tr("Informazione"),
                                 tr("I file sono stati salvati correttamente"));
}
