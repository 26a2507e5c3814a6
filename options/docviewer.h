#pragma once

// The window of the document modes: one read-only browser showing an HTML document of
// the installation, its version and licence tags filled in. Any link closes it.

#include "fileopener.h"

#include <QDialog>
#include <QDir>
#include <QString>
#include <QUrl>

namespace Ui {
class DocViewer;
}

class DocViewer : public QDialog {
    Q_OBJECT

public:
    explicit DocViewer(QWidget *parent = nullptr);
    ~DocViewer() override;

    void setDocumentFilename(const QString &name);
    QString document() const { return documentFilename; }

    // The document text with its first version tag and every licence tag replaced;
    // relative value files are read from the current folder.
    static QString fillTags(const QString &text, const QDir &programFolder);
    // The value of a version tag's file: the trimmed second field of its first line
    // split at single spaces; empty when there is none.
    static QString versionValue(const QString &path);

    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void onLinkClicked(QUrl link);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Ui::DocViewer *ui;
    QString documentFilename;
    FileOpenerAbout fileOpener;
};
