#pragma once

// The file dialog of every program: it collects the settings of one question and asks
// through the toolkit's standard dialogs (one file, several files, save, folder).
// Configure, exec(), then read selectedFiles().

#include <QDir>
#include <QFileDialog>
#include <QObject>
#include <QString>
#include <QStringList>

class CustomFileDialog : public QObject {
    Q_OBJECT

public:
    explicit CustomFileDialog(QWidget *parent);

    // The last of these two called decides what is asked, and with which caption.
    void setAcceptMode(QFileDialog::AcceptMode mode);
    void setFileMode(QFileDialog::FileMode mode);

    void setNameFilters(const QStringList &filters);
    // Adds one filter to those already set.
    void setNameFilter(const QString &filter);
    // Without a start folder the dialog opens on the desktop.
    void setDirectory(const QString &directory);
    void setDirectory(const QDir &directory);
    // Relative to the start folder, or absolute.
    void selectFile(const QString &filename);
    // Without its dot; added to a saved name that does not end with it.
    void setDefaultSuffix(const QString &suffix);

    QStringList selectedFiles() const;

public Q_SLOTS:
    // 1 when the user chose something, else 0 with an empty selection.
    int exec();

private:
    enum class Mode { OpenFile, SaveFile, ChooseFolder, OpenFiles };

    QWidget *parentWidget;
    QString caption;
    QStringList nameFilters;
    QString defaultSuffix;
    QString proposedFile;
    QString startFolder;
    Mode mode = Mode::OpenFile;
    QStringList selected;
    QString selectedFilter;
};
