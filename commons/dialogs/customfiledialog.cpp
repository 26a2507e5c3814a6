#include "customfiledialog.h"

#include <QFileInfo>
#include <QStandardPaths>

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
    const QString filter = nameFilters.join(QStringLiteral(";;"));
    QString folder = startFolder.isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                         : startFolder;
    // The toolkit's dialog takes a folder that does not exist for a file name and
    // proposes it ("Desktop" on a desktop without that folder).
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString startPath = proposedFile.isEmpty() ? folder : QDir(folder).filePath(proposedFile);

    if (mode == Mode::OpenFiles) {
        const QStringList files = QFileDialog::getOpenFileNames(parentWidget, caption, startPath,
                                                                filter, &selectedFilter);
        if (files.isEmpty()) {
            selected.clear();
            return 0;
        }
        selected = files;
        return 1;
    }

    QString answer;
    switch (mode) {
    case Mode::ChooseFolder:
        answer = QFileDialog::getExistingDirectory(
            parentWidget, caption, QDir(folder).absolutePath(), QFileDialog::ShowDirsOnly);
        break;
    case Mode::SaveFile:
        answer =
            QFileDialog::getSaveFileName(parentWidget, caption, startPath, filter, &selectedFilter);
        if (!answer.isEmpty() && !defaultSuffix.isEmpty()
            && !answer.endsWith(QLatin1Char('.') + defaultSuffix))
            answer += QLatin1Char('.') + defaultSuffix;
        break;
    case Mode::OpenFile:
    case Mode::OpenFiles:
        answer =
            QFileDialog::getOpenFileName(parentWidget, caption, startPath, filter, &selectedFilter);
        break;
    }
    if (answer.isEmpty()) {
        selected.clear();
        return 0;
    }
    selected.append(answer);
    return 1;
}

#include "moc_customfiledialog.cpp"
