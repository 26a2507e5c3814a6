// The display half of the verification window: the result tree, its rows and their
// verdicts, the two detail panes, the context menu and the report.

#include "resourcepixmap.h"
#include "ui_verifywindow.h"
#include "verifywindow.h"

#include "engineanswers.h"

#include "certificate.h"
#include "customfiledialog.h"
#include "inputfile.h"
#include "qcertificatedlg.h"
#include "signature.h"
#include "translation.h"
#include "verifytexts.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>

#include <utility>

// Sets up the empty tree. With sorting off, rows stay in the order in which they are added, which
// the separators between files depend on.
void VerifyWindow::initTree()
{
    QTreeWidget *tree = ui->certificateTree;
    tree->setSortingEnabled(false);
    tree->setColumnCount(2);
    headerItem = new QTreeWidgetItem();
    headerItem->setText(0, tr("Firmatario"));
    headerItem->setText(1, tr("Esito della verifica"));
    // The tree takes ownership of the header item; the member is only a pointer to it.
    tree->setHeaderItem(headerItem);
    // A double click opens the certificate in onItemDoubleClick, so it must not also fold or
    // unfold the row.
    tree->setExpandsOnDoubleClick(false);
    tree->header()->setSectionsMovable(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    tree->header()->setSectionResizeMode(1, QHeaderView::Interactive);
    // Turns off the default menu handling; the menu is built in onItemClick on a right click.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Rows are all of one height; a batch of thousands is laid out without asking each.
    tree->setUniformRowHeights(true);
}

// The row must already carry its key in the user role of column 0, because the index entry is made
// from it here. From then on the tree owns the row.
void VerifyWindow::placeRow(QTreeWidgetItem *row, QTreeWidgetItem *parent)
{
    if (parent) {
        parent->addChild(row);
    } else {
        // The waiting separator goes in first, so that it ends up above the new top-level row.
        placePendingSeparator();
        ui->certificateTree->addTopLevelItem(row);
    }
    // The first row of a key is the one a search in tree order finds.
    const QString key = row->data(0, Qt::UserRole).toString();
    if (!rows.contains(key))
        rows.insert(key, row);
}

void VerifyWindow::placePendingSeparator()
{
    // The member is emptied before placeRow is called, since placeRow with a null parent comes
    // straight back here. The second call finds null and the recursion ends.
    if (QTreeWidgetItem *separator = std::exchange(pendingSeparator, nullptr))
        placeRow(separator, nullptr);
}

// With a null parent the whole tree is searched. Otherwise the row counts only if it lies below
// the parent at some depth; the parent itself is no match. The index gives the row at once, and
// only its ancestors are walked.
QTreeWidgetItem *VerifyWindow::rowOfKey(QTreeWidgetItem *parent, const QString &key) const
{
    QTreeWidgetItem *row = rows.value(key);
    if (!row || !parent)
        return row;
    for (QTreeWidgetItem *above = row->parent(); above; above = above->parent()) {
        if (above == parent)
            return row;
    }
    return nullptr;
}

QTreeWidgetItem *VerifyWindow::findFilenameNode(QTreeWidgetItem *parent, int index) const
{
    // A negative index stands for the current file. Index 3 looks for the key "3|d".
    const int wanted = index < 0 ? currentFileIndex : index;
    return rowOfKey(parent, QString::number(wanted) + QStringLiteral("|d"));
}

// Finds the folder of the nearest ancestor that is not temporary; the file's own folder is not
// considered. Without such an ancestor the result is QDir(), the current directory.
QDir VerifyWindow::findParentInputFilePath(InputFile *file) const
{
    for (const InputFile *at = file; at;) {
        // The parent sits at index - 1 in the list: a file with index 3 looks at position 2, and
        // if that one is temporary and has index 1, at position 0. Index 0 asks for position -1,
        // for which value() gives null, and the climb ends.
        const InputFile *parent = inputFiles.value(at->index - 1);
        if (!parent)
            break;
        if (!parent->temporary)
            return parent->fileInfo.absoluteDir();
        at = parent;
    }
    return QDir();
}

// Returns the verdict text and gives back two more results through its references: the brush for
// the text and the level that picks the icon. When the key belongs to no file, the signature is
// treated as not followed by changes.
QString VerifyWindow::setFirstLevelMessage(Signature *signature, Certificate *certificate,
                                           QBrush &brush, int &level)
{
    QColor colour;
    const InputFile *file = fileOfKey(signature->signerKey);
    const QString text = VerifyTexts::firstLevelMessage(*signature, *certificate, colour, level,
                                                        file && file->modifiedAfterLastSignature());
    brush = QBrush(colour);
    return text;
}

QString VerifyWindow::setSecondLevelMessage(Signature *signature, Certificate *certificate)
{
    return VerifyTexts::secondLevelMessage(*signature, certificate);
}

QString VerifyWindow::formatDetail(const QString &text, int level, const QString &detail)
{
    return VerifyTexts::formatDetail(text, level, detail);
}

// Redraws the panes only if the key is that of the current row, so verdicts arriving for other
// rows cost nothing here. The window being disabled is the sign that a run is going on.
void VerifyWindow::refreshItemDetails(const QString &key)
{
    if (key.isEmpty() || currentRowKey().compare(key, Qt::CaseInsensitive) != 0)
        return;
    // While a run goes on, the pane is drawn at most every few tenths of a second: a batch
    // refreshes it several times a file, and laying out its HTML costs more than the rest.
    if (!isEnabled()) {
        detailKey = key;
        // A running timer is left alone: restarting it at each call would put the drawing off for
        // as long as refreshes keep coming. Only the newest key is kept.
        if (!detailTimer.isActive())
            detailTimer.start();
        return;
    }
    // Drops a drawing still waiting from the run, which would repeat the one made now.
    detailTimer.stop();
    showItemDetails(key);
}

void VerifyWindow::showItemDetails(const QString &key)
{
    // Tested again although refreshItemDetails did so: a delayed drawing may come after the
    // selection has moved to another row.
    if (key.isEmpty() || currentRowKey().compare(key, Qt::CaseInsensitive) != 0)
        return;
    const InputFile *file = fileOfKey(key);
    const Signature *signature = file ? file->signature(key) : nullptr;
    const Certificate *certificate = file ? file->certificate(key) : nullptr;
    if (!signature || !certificate)
        return;
    ui->signatureDetail->setHtml(
        VerifyTexts::signatureDetail(*file, *signature, *certificate, utcSigningTime));
    ui->certificateDetail->setHtml(VerifyTexts::certificateDetail(*certificate, utcSigningTime));
}

// Brings a signer's row up to date and creates it on the first call for its key, so the steps of a
// run can call it repeatedly.
void VerifyWindow::refreshTreeItem(const QString &key)
{
    QTreeWidgetItem *row = rowOfKey(nullptr, key);
    if (!row) {
        QTreeWidgetItem *parent = nullptr;
        // The last dot separates a nested signer from the one above: "2|0.1" goes under "2|0". A
        // key without a dot goes under the current file's "d" row, so currentFileIndex must match
        // the key's file by then.
        const int dot = key.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0) {
            parent = rowOfKey(nullptr, key.left(dot));
            // Without its parent a nested signer gets no row, rather than appearing as a top-level
            // one.
            if (!parent)
                return;
        } else {
            parent = findFilenameNode(nullptr, -1);
        }
        row = new QTreeWidgetItem();
        // Set before placeRow, which indexes the row by this value.
        row->setData(0, Qt::UserRole, key);
        if (parent) {
            placeRow(row, parent);
            parent->setExpanded(true);
        } else {
            placeRow(row, nullptr);
            // Counted only when the file has no row of its own and its signers stand at the top
            // level.
            if (InputFile *file = fileOfKey(key))
                file->topLevelRows += 1;
        }
        // Only a new row becomes the current one; refreshing an existing row leaves the selection
        // where it is.
        ui->certificateTree->setCurrentItem(row);
    }
    const InputFile *file = fileOfKey(key);
    const Certificate *certificate = file ? file->certificate(key) : nullptr;
    row->setText(0, certificate && !certificate->displayName.isEmpty() ? certificate->displayName
                                                                       : tr("Non disponibile"));
    refreshTreeItemStatus(row);
}

void VerifyWindow::refreshTreeItemStatus(QTreeWidgetItem *item)
{
    const QString key = item->data(0, Qt::UserRole).toString();
    InputFile *file = fileOfKey(key);
    Signature *signature = file ? file->signature(key) : nullptr;
    Certificate *certificate = file ? file->certificate(key) : nullptr;
    // Until both records exist there is no verdict, and the status column, icon and tool tip stay
    // as they are.
    if (!signature || !certificate)
        return;
    QBrush brush;
    int level = 0;
    item->setText(1, setFirstLevelMessage(signature, certificate, brush, level));
    item->setForeground(1, brush);
    // Loaded once, at the first call. The order matters, as the level is the position: 0 ok, 1
    // warning, 2 error.
    static const QIcon icons[] = {resourceIcon(QStringLiteral(":/res/ok.png")),
                                  resourceIcon(QStringLiteral(":/res/warn.png")),
                                  resourceIcon(QStringLiteral(":/res/err.png"))};
    // The bound keeps the level inside the array: -1 would show the first icon, 3 the last.
    item->setIcon(0, icons[qBound(0, level, 2)]);
    item->setToolTip(1, setSecondLevelMessage(signature, certificate));
    // A row shown as not valid makes its file not valid, whatever the records fold to.
    if (level == 2)
        statusRefreshed = true;
}

void VerifyWindow::onItemSelectionChange(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    Q_UNUSED(previous);
    if (!current)
        return;
    const QString key = current->data(0, Qt::UserRole).toString();
    // The selection also moves currentFileIndex: "4|0.1" makes file 4 current, and
    // findFilenameNode with a negative index then looks for that file's row.
    currentFileIndex = key.section(QLatin1Char('|'), 0, 0).toInt();
    const QStringList parts = key.split(QLatin1Char('|'));
    // Rows of kind "d" and "b" stand for no signer, so there is no certificate to show and no tool
    // bar action to offer.
    if (parts.value(1) == QLatin1String("d") || parts.value(1) == QLatin1String("b")) {
        ui->mainToolBar->setEnabled(false);
        ui->certificateDetail->clear();
        ui->certificateDetail->setEnabled(false);
        // A file row without a failure of its own has nothing to show: the pane must not
        // go on showing another row's detail.
        ui->signatureDetail->setEnabled(true);
        // The text to show is carried in the key itself, after the second bar. Taking everything
        // from there on keeps bars within the text: "4|b|x|y" shows "x|y".
        if (parts.size() > 2)
            ui->signatureDetail->setHtml(key.section(QLatin1Char('|'), 2));
        else
            ui->signatureDetail->clear();
        return;
    }
    ui->signatureDetail->setEnabled(true);
    ui->certificateDetail->setEnabled(true);
    refreshItemDetails(key);
    refreshToolbar();
}

// Runs the selection handler for a row that is already current, as selecting it again would signal
// no change.
void VerifyWindow::showCurrentRow()
{
    if (QTreeWidgetItem *current = ui->certificateTree->currentItem())
        onItemSelectionChange(current, nullptr);
}

void VerifyWindow::onItemClick(QTreeWidgetItem *item, Qt::MouseButton button)
{
    // The menu needs the viewer and a right click; below, rows of files other than PAdES are
    // turned away too.
    if (!item || button != Qt::RightButton || !viewerEnabled)
        return;
    const QString key = item->data(0, Qt::UserRole).toString();
    InputFile *file = fileOfKey(key);
    Signature *signature = file ? file->signature(key) : nullptr;
    Certificate *certificate = file ? file->certificate(key) : nullptr;
    if (!signature || !certificate || file->type != FileTypePades)
        return;
    // The actions are members and the menu does not own them, so they outlive it and keep the
    // enabled state that beginAction and endAction give them.
    QMenu menu(this);
    if (signature->isTimestamp()) {
        menu.addAction(openRevisionAction);
    } else {
        menu.addAction(viewSignatureAction);
        // Long-term data can only be added for a certificate known good and not revoked.
        if (certificate->validityStatus == StatusValid && !certificate->isRevokedByCrl()
            && !certificate->isRevokedByOcsp())
            menu.addAction(addLTVInfoAction);
        menu.addAction(openRevisionAction);
    }
    menu.exec(QCursor::pos());
}

void VerifyWindow::onItemDoubleClick(QTreeWidgetItem *item, Qt::MouseButton button)
{
    Q_UNUSED(button);
    if (!item)
        return;
    const QString key = item->data(0, Qt::UserRole).toString();
    InputFile *file = fileOfKey(key);
    Certificate *certificate = file ? file->certificate(key) : nullptr;
    // Without the encoded certificate there is nothing for the dialog to display.
    if (!certificate || certificate->data.der.isEmpty())
        return;
    QCertificateDlg dialog(this);
    dialog.populate(certificate->data);
    dialog.exec();
}

void VerifyWindow::on_showDetails_checkBox_toggled(bool checked)
{
    ui->groupBox->setVisible(checked);
    ui->groupBox_2->setVisible(checked);
    // The height is derived from the present one: 300 becomes 600 when checked and 300 again when
    // unchecked. This works because toggled is signalled only on a real change, so the two cases
    // alternate.
    if (checked)
        setFixedSize(width(), height() * 2);
    else
        setFixedSize(width(), height() / 2);
}

// Links in the detail pane are commands told apart by how they begin, not pages to load; a link
// with another beginning is ignored.
void VerifyWindow::on_signatureDetail_anchorClicked(const QUrl &url)
{
    const QString link = url.toString();
    if (link.startsWith(QLatin1String("verifyondate"))) {
        onVerifyAtDate();
    } else if (link.startsWith(QLatin1String("verifyagain"))) {
        verifyAgain();
    } else if (link.startsWith(QLatin1String("openpds"))) {
        // Addresses come from the certificate: only web pages are opened.
        const QUrl address(link.section(QLatin1Char('|'), 1), QUrl::StrictMode);
        if (VerifyTexts::isOpenableAddress(address))
            QDesktopServices::openUrl(address);
    } else if (link.startsWith(QLatin1String("showonsignature"))) {
        // Works on the current row, which is the one whose detail holds the link.
        onOpenRevision();
    }
}

// Report -----------------------------------------------------------------

void VerifyWindow::generateReport(const QString &output)
{
    const InputFile *file = fileOfKey(currentRowKey());
    if (!file)
        return;
    // Begun only once a file is found: without a request no answer would arrive to end the action.
    beginAction();
    workerThread->generateReport(file->handle, VerifyTexts::reportRows(*file, utcSigningTime),
                                 output, getLocale());
}

void VerifyWindow::onPrintReport()
{
    if (actionPending)
        return;
    // Tells onGenerateReportDone that this report is to be printed; onSaveReport sets the flag
    // instead.
    savePending = false;
    QTemporaryFile report(QDir(privateFolder()).filePath(QStringLiteral("report-XXXXXX.pdf")));
    // The object is destroyed when this method returns, before the engine's answer is handled.
    // With automatic removal the file would go with it.
    report.setAutoRemove(false);
    if (!report.open())
        return;
    // The name is known only after open() has replaced the X's with a unique part.
    printedReportFile = report.fileName();
    report.close();
    generateReport(printedReportFile);
}

void VerifyWindow::onSaveReport()
{
    if (actionPending)
        return;
    CustomFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setNameFilter(QStringLiteral("*.pdf"));
    // Without a file behind the current row the dialog opens with no folder or name proposed.
    if (const InputFile *file = fileOfKey(currentRowKey())) {
        dialog.setDirectory(file->fileInfo.absolutePath());
        dialog.selectFile(file->fileInfo.completeBaseName() + QStringLiteral("-report.pdf"));
    }
    if (!dialog.exec() || dialog.selectedFiles().isEmpty())
        return;
    savePending = true;
    generateReport(dialog.selectedFiles().first());
}

void VerifyWindow::onGenerateReportDone(const QList<QVariant> &result)
{
    endAction();
    // Copied and then cleared before the early return and the message boxes, so that no outcome
    // leaves the flag set for the next action.
    const bool saved = savePending;
    savePending = false;
    if (EngineAnswers::status(result) != 0) {
        QMessageBox::critical(this, tr("Errore"),
                              tr("Si è verificato un errore nella generazione del report"));
        return;
    }
    if (saved) {
        QMessageBox::information(this, tr("Informazione"), tr("Il report è stato salvato"));
        return;
    }
    // For printing, the finished file is loaded first; reportPdfLoaded goes on from there.
    reportLoader.load(printedReportFile);
}

// Second half of printing: nothing is sent to the printer unless the report was loaded and the
// dialog accepted. A page beyond the loader's limits gets a message of its own.
void VerifyWindow::reportPdfLoaded(bool success)
{
    if (!success) {
        QMessageBox::critical(this, tr("Errore"),
                              reportLoader.overLimits()
                                  ? tr("Impossibile stampare il report: pagina non visualizzabile")
                                  : tr("Impossibile stampare il report"));
        return;
    }
    // Made at the first print, kept for the next: it loads the print system's plugin.
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    // The dialog writes the choices into the printer object, and as that object is kept, they
    // carry over to the next print.
    QPrintDialog dialog(printer.get(), this);
    if (dialog.exec() == QDialog::Accepted)
        reportLoader.print(*printer);
}
