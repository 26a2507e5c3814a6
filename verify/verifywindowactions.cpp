// The file actions of the verification window: the signed content, PDF revisions,
// long-term validation data, the split of a time-stamped file.

#include "ui_verifywindow.h"
#include "verifywindow.h"

#include "customfiledialog.h"
#include "inputfile.h"
#include "pathsselectdialog.h"
#include "signature.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>

namespace {

bool hasSuffix(const QString &suffix, std::initializer_list<const char *> suffixes)
{
    for (const char *candidate : suffixes) {
        if (suffix.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// `name` without its trailing ".p7m" suffixes; `all` false drops one at most.
QString withoutP7m(QString name, bool all)
{
    while (QFileInfo(name).suffix().compare(QLatin1String("p7m"), Qt::CaseInsensitive) == 0) {
        name.chop(4);
        if (!all)
            break;
    }
    return name;
}

QString engineKey(const QString &key)
{
    return key.section(QLatin1Char('.'), 0, 0);
}

} // namespace

void VerifyWindow::onSaveContent()
{
    const QString key = currentRowKey();
    InputFile *file = fileOfKey(key);
    if (!file)
        return;
    CustomFileDialog dialog(nullptr);
    QString path = file->fileInfo.absoluteFilePath();
    if (hasSuffix(file->fileInfo.suffix(), {"p7m", "m7m", "rfc5544", "tsd", "xml", "xsig", "esig"}))
        path = file->fileInfo.absolutePath() + QLatin1Char('/') + file->fileInfo.completeBaseName();
    int level = 1;
    const bool inner =
        configurationValue(QStringLiteral("verify_inner_signatures"), QStringLiteral("0")).toInt()
        == 1;
    if (inner && !contentVerification && hasSuffix(file->fileInfo.suffix(), {"p7m"})
        && hasSuffix(QFileInfo(path).suffix(), {"p7m"})) {
        path = withoutP7m(path, true);
        level = 2;
    } else if (file->temporary) {
        QString name = file->fileInfo.completeBaseName();
        if (!hasSuffix(file->fileInfo.suffix(), {"p7m"}) && QFileInfo(name).suffix().isEmpty())
            name = file->fileInfo.fileName();
        path = findParentInputFilePath(file).absoluteFilePath(name);
    }
    const QFileInfo proposed(path);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    if (!proposed.suffix().isEmpty())
        dialog.setNameFilter(QStringLiteral("*.") + proposed.suffix());
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return;
    savePending = true;
    workerThread->saveContent(file->handle, engineKey(key), dialog.selectedFiles().first(), level);
}

void VerifyWindow::onOpenContent()
{
    const QString key = currentRowKey();
    InputFile *file = fileOfKey(key);
    const Signature *signature = file ? file->signature(key) : nullptr;
    if (!file)
        return;
    const QDir folder(privateFolder());
    if (file->type == FileTypePades) {
        if (signature && signature->profile == 0) {
            extractedContentPath =
                folder.filePath(QStringLiteral("~tmp-") + file->fileInfo.completeBaseName()
                                + QStringLiteral(".pdf"));
            workerThread->saveContent(file->handle, QString(), extractedContentPath, 0);
        } else if (!openPdfWithViewer) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(file->fileInfo.absoluteFilePath()));
        } else {
            startViewer(file->fileInfo.absoluteFilePath(), -1, QString());
        }
        return;
    }
    savePending = false;
    const bool inner =
        configurationValue(QStringLiteral("verify_inner_signatures"), QStringLiteral("0")).toInt()
        == 1;
    const int level = inner && !contentVerification ? 2 : 0;
    QString base = file->fileInfo.completeBaseName();
    const QString suffix = QFileInfo(base).suffix();
    static const QRegularExpression bracketed(QStringLiteral("[(\\[{].*[)\\]}]"));
    if (!suffix.isEmpty()) {
        const int at = base.lastIndexOf(suffix);
        base.replace(at, suffix.size(), QString(suffix).remove(bracketed));
    }
    QString passedKey;
    switch (file->type) {
    case FileTypeCades:
        if (inner && !contentVerification)
            base = withoutP7m(base, true);
        break;
    case FileTypeM7m:
    case FileTypeTsd:
    case FileTypeTsr:
        base = withoutP7m(base, inner);
        break;
    case FileTypeXades:
    case FileTypeAsics:
        if (QFileInfo(base).suffix().isEmpty())
            base += QLatin1Char('.') + file->fileInfo.suffix();
        passedKey = engineKey(key);
        break;
    default:
        return;
    }
    extractedContentPath = folder.absoluteFilePath(QStringLiteral("~tmp-") + base);
    workerThread->saveContent(file->handle, passedKey, extractedContentPath, level);
}

void VerifyWindow::openExtractedContent(const QString &path)
{
    if (openContentInViewer) {
        startViewer(path, -1, QString());
        openContentInViewer = false;
        return;
    }
    if (openPdfWithViewer && path.endsWith(QLatin1String(".pdf"))) {
        startViewer(path, -1, QString());
        return;
    }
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
    if (!file || file->type != FileTypePades)
        return;
    QString path = file->fileInfo.absolutePath() + QStringLiteral("/~")
                   + file->fileInfo.completeBaseName() + QStringLiteral("-REV-%1.pdf").arg(key);
    path.replace(QLatin1Char('|'), QLatin1Char('_'));
    // A file of that name that the window did not write is never reused.
    for (int n = 1; QFileInfo::exists(path) && !revisionFiles.contains(path); ++n)
        path = QFileInfo(path).absolutePath() + QLatin1Char('/')
               + QFileInfo(path).completeBaseName() + QStringLiteral("-%1.pdf").arg(n);
    const QString name = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('.')
                         + key + QStringLiteral(".viewer");
    viewerSocket->abort();
    viewerSocket->connectToServer(name, QIODevice::ReadWrite);
    if (viewerSocket->waitForConnected(200)) {
        viewerSocket->write("t");
        viewerSocket->flush();
        QCoreApplication::processEvents();
        return;
    }
    revisionSocketName = name;
    pendingRevision = path;
    workerThread->savePdfRevision(file->handle, key, path);
}

void VerifyWindow::onSavePdfRevisionDone(const QList<QVariant> &result)
{
    if (result.value(0, -1).toInt() != 0) {
        QMessageBox::critical(this, tr("Errore"),
                              tr("Si è verificato un errore nella costruzione della revisione"));
        return;
    }
    // Only a file the engine wrote is deleted with the window.
    if (!pendingRevision.isEmpty() && !revisionFiles.contains(pendingRevision))
        revisionFiles.append(pendingRevision);
    pendingRevision.clear();
    startViewer(result.value(1).toString(), -1, revisionSocketName);
}

void VerifyWindow::onAddLTVInfo()
{
    const QString key = currentRowKey();
    InputFile *file = fileOfKey(key);
    if (!file || file->type != FileTypePades)
        return;
    CustomFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(file->fileInfo.absolutePath());
    dialog.selectFile(file->fileInfo.completeBaseName() + QStringLiteral("-ltv.pdf"));
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return;
    savePending = true;
    ui->mainToolBar->setEnabled(false);
    workerThread->addLTVInfo(file->handle, key, dialog.selectedFiles().first());
}

void VerifyWindow::onAddLTVInfoDone(const QList<QVariant> &result)
{
    ui->mainToolBar->setEnabled(true);
    savePending = false;
    if (result.value(0, -1).toInt() != 0)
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
    if (!file || (file->type != FileTypeM7m && file->type != FileTypeTsd))
        return;
    const QString content = file->fileInfo.completeBaseName();
    QString name = content;
    if (!hasSuffix(QFileInfo(content).suffix(), {"p7m"}) && file->items.size() > 1)
        name = content + QStringLiteral(".p7m");
    const QString path1 = file->fileInfo.absolutePath() + QLatin1Char('/') + name;
    const QString path2 = path1 + QStringLiteral(".tsr");
    PathsSelectDialog dialog(this);
    dialog.setTitle(tr("Separa marca temporale"));
    dialog.setLabelPath1Text(tr("Seleziona il file di contenuto"));
    dialog.setLabelPath2Text(tr("Seleziona il file di marca"));
    dialog.setDefaultPath1(path1);
    dialog.setDefaultPath2(path2);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ui->mainToolBar->setEnabled(false);
    workerThread->divideTimestamp(file->handle, dialog.path1(), dialog.path2());
}

void VerifyWindow::onDivideTimestampDone(const QList<QVariant> &result)
{
    ui->mainToolBar->setEnabled(true);
    if (result.value(0, -1).toInt() != 0)
        QMessageBox::critical(this, tr("Errore"),
                              tr("Si è verificato un errore nel salvataggio dei file"));
    else
        QMessageBox::information(this, tr("Informazione"),
                                 tr("I file sono stati salvati correttamente"));
}
