/*
 * Collects the settings of one question through plain setters, then exec() turns them into a
 * QFileDialog, runs it and keeps the answer for selectedFiles(). The accept mode and file mode
 * setters write the same mode and caption, so their order matters. Before the run a proxy model
 * goes over the dialog's file model to rewrite its size and date texts, and fitColumns() then
 * widens the columns for them. The name filter in use when the user accepts is remembered and
 * offered again at the next run of the same object.
 */
#include "customfiledialog.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

namespace {

// The toolkit's dialog writes sizes and dates in the system's locale; these follow the
// interface's, as every other date and number of the programs does.
class InterfaceLocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // QFileSystemModel holds the size in column 1 and the last change in column 3. Only their
    // display text is replaced; the other columns and roles pass through untouched.
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        // The file model understands only its own indexes, so the proxy's index is mapped back
        // before the date or size is asked for.
        const QModelIndex file = mapToSource(index);
        if (index.column() == 3)
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
    }
};

// The toolkit sizes the columns for English samples ("128.88 GB"); every column after the
// name is widened to its header, a long size and date of the interface's locale, and what
// the folder shown holds.
void fitColumns(QFileDialog &dialog)
{
    // The view is found by the object name the toolkit gives it. When there is none, the columns
    // stay as they are.
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view || !view->model())
        return;
    QHeaderView *header = view->header();
    const QFontMetrics metrics(view->font());
    const int margin = 2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view)
                       + metrics.horizontalAdvance(QLatin1Char('M'));
    // Indexed by column number: the empty entries 0 and 2 are the name, which is not resized, and
    // a column measured by its header and contents alone.
    const QString samples[] = {QString(), QLocale().formattedDataSize(Q_INT64_C(999990000000)),
                               QString(),
                               QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 59, 59)),
                                                  QLocale::ShortFormat)};
    QDialog *window = &dialog;
    // Captures by value, because the timers below call it after this function has returned.
    const auto fit = [window, view, header, metrics, margin, samples] {
        for (int column = 1; column < 4 && column < header->count(); ++column) {
            // The widest of three needs wins: with a header of 60, contents of 85 and a sample of
            // 90 plus a margin of 14, the column gets 104. One that is already wider is left
            // alone. The cast is needed because QTreeView makes sizeHintForColumn() protected
            // while the base class has it public.
            const int wanted =
                qMax(qMax(header->sectionSizeHint(column),
                          static_cast<QAbstractItemView *>(view)->sizeHintForColumn(column)),
                     metrics.horizontalAdvance(samples[column]) + margin);
            if (header->sectionSize(column) < wanted)
                header->resizeSection(column, wanted);
        }
        // A shown dialog grows, within its screen, until every column is in sight.
        const int missing = header->length() - view->viewport()->width();
        // With 50 pixels missing, a window 700 wide grows to 752, or to the available screen width
        // if that is smaller.
        if (window->isVisible() && missing > 0) {
            const QScreen *screen = window->screen();
            const int most = screen ? screen->availableGeometry().width() : window->width();
            window->resize(qMin(window->width() + missing + 2, most), window->height());
        }
    };
    fit();
    // This second pass runs once the event loop turns, when the dialog is visible and can be
    // enlarged as well.
    QTimer::singleShot(0, view, fit);
    // Rows arrive from the toolkit's file gatherer after the dialog shows.
    auto *again = new QTimer(view);
    // Each signal restarts the same single-shot timer, so a burst of inserted rows ends in one
    // pass instead of one for each signal. The view is the timer's parent, so both go together.
    again->setSingleShot(true);
    QObject::connect(again, &QTimer::timeout, view, fit);
    const auto later = [again] { again->start(0); };
    QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, again, later);
    QObject::connect(view->model(), &QAbstractItemModel::layoutChanged, again, later);
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, again, later);
}

} // namespace

CustomFileDialog::CustomFileDialog(QWidget *parent)
    : QObject(parent), parentWidget(parent), caption(tr("Apri"))
{
}

void CustomFileDialog::setAcceptMode(QFileDialog::AcceptMode acceptMode)
{
    if (acceptMode == QFileDialog::AcceptOpen) {
        caption = tr("Apri");
        mode = Mode::OpenFile;
    } else if (acceptMode == QFileDialog::AcceptSave) {
        caption = tr("Salva come");
        mode = Mode::SaveFile;
    }
}

// Other file modes, such as ExistingFile, match no branch and leave the mode and caption as they
// were.
void CustomFileDialog::setFileMode(QFileDialog::FileMode fileMode)
{
    // Qt 6 folds the folder-only mode into Directory.
    if (fileMode == QFileDialog::ExistingFiles) {
        caption = tr("Apri");
        mode = Mode::OpenFiles;
    } else if (fileMode == QFileDialog::Directory) {
        caption = tr("Seleziona una cartella");
        mode = Mode::ChooseFolder;
    }
}

void CustomFileDialog::setNameFilters(const QStringList &filters)
{
    nameFilters = filters;
}

void CustomFileDialog::setNameFilter(const QString &filter)
{
    nameFilters.append(filter);
}

void CustomFileDialog::setDirectory(const QString &directory)
{
    startFolder = directory;
}

void CustomFileDialog::setDirectory(const QDir &directory)
{
    startFolder = directory.absolutePath();
}

void CustomFileDialog::selectFile(const QString &filename)
{
    proposedFile = filename;
}

void CustomFileDialog::setDefaultSuffix(const QString &suffix)
{
    defaultSuffix = suffix;
}

QStringList CustomFileDialog::selectedFiles() const
{
    return selected;
}

int CustomFileDialog::exec()
{
    // Two semicolons are the separator QFileDialog expects between name filters.
    const QString filter = nameFilters.join(QStringLiteral(";;"));
    QString folder = startFolder.isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                         : startFolder;
    // The toolkit's dialog takes a folder that does not exist for a file name and
    // proposes it ("Desktop" on a desktop without that folder).
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // QDir::filePath() joins a relative name to the folder and returns an absolute one unchanged.
    const QString startPath = proposedFile.isEmpty() ? folder : QDir(folder).filePath(proposedFile);

    // Built as the toolkit's own static functions build it, to reach its columns.
    QFileDialog dialog(parentWidget, caption,
                       mode == Mode::ChooseFolder ? QDir(folder).absolutePath() : startPath,
                       mode == Mode::ChooseFolder ? QString() : filter);
    switch (mode) {
    case Mode::ChooseFolder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    case Mode::SaveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case Mode::OpenFiles:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case Mode::OpenFile:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    }
    if (mode != Mode::ChooseFolder && !selectedFilter.isEmpty())
        dialog.selectNameFilter(selectedFilter);
    // Must come before fitColumns(), which connects to the model the view holds at that moment;
    // with the proxy set later, those connections would stay on the replaced model.
    dialog.setProxyModel(new InterfaceLocaleColumns(&dialog));
    fitColumns(dialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    if (chosen && mode != Mode::ChooseFolder)
        selectedFilter = dialog.selectedNameFilter();
    // Empty after a cancel, which both endings below turn into an empty selection and 0.
    const QStringList files = chosen ? dialog.selectedFiles() : QStringList();

    if (mode == Mode::OpenFiles) {
        if (files.isEmpty()) {
            selected.clear();
            return 0;
        }
        selected = files;
        return 1;
    }

    QString answer = files.value(0);
    // With the suffix "p7m", "contract.pdf" becomes "contract.pdf.p7m", while "contract.p7m" stays
    // as typed. An empty answer gets no suffix, so it still counts as a cancel.
    if (mode == Mode::SaveFile && !answer.isEmpty() && !defaultSuffix.isEmpty()
        && !answer.endsWith(QLatin1Char('.') + defaultSuffix))
        answer += QLatin1Char('.') + defaultSuffix;
    if (answer.isEmpty()) {
        selected.clear();
        return 0;
    }
    selected.append(answer);
    return 1;
}

#include "moc_customfiledialog.cpp"
