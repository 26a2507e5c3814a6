/*
 * Resolves a document name to a file, reads it when the window is shown, fills in its tags and
 * displays the result as HTML. setDocumentFilename must come before the window is shown, since
 * showEvent leaves the browser as it is without a name. Clicked links go through QDesktopServices,
 * where this window's fileOpener handles the "file" scheme while the window exists.
 */
#include "docviewer.h"
#include "folders.h"
#include "resourcepixmap.h"
#include "ui_docviewer.h"

#include "filecheck.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QShowEvent>

namespace {

// Far above any licence or notice the programs show.
constexpr qint64 documentLimit = 16 * 1024 * 1024;

} // namespace

DocViewer::DocViewer(QWidget *parent) : QDialog(parent), ui(new Ui::DocViewer)
{
    ui->setupUi(this);
    // The handler is registered for the whole process and points to a member of this window, so
    // the destructor has to withdraw it.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &fileOpener, "openUrl");
    setWindowIcon(resourceIcon(QStringLiteral(":/icon.ico")));
    connect(ui->textEdit, &QTextBrowser::anchorClicked, this, &DocViewer::onLinkClicked);
}

DocViewer::~DocViewer()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    delete ui;
}

void DocViewer::setDocumentFilename(const QString &name)
{
    const QDir programFolder = resourcesDirPath(false);
    // The first folder wins when both have the file. The second is not checked, so a missing
    // document shows up as a read error in showEvent.
    if (QFileInfo::exists(programFolder.filePath(name)))
        documentFilename = QFileInfo(programFolder.filePath(name)).absoluteFilePath();
    else
        documentFilename = QFileInfo(resourcesDirPath(true).filePath(name)).absoluteFilePath();
}

QString DocViewer::versionValue(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QString();
    // At most 128 bytes are read. "Suite 1.2.3" gives "1.2.3"; two spaces in a row make the second
    // field empty.
    const QString line = QString::fromLocal8Bit(file.readLine(128));
    const QStringList fields = line.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    return fields.size() >= 2 ? fields.at(1).trimmed() : QString();
}

QString DocViewer::fillTags(const QString &source, const QDir &programFolder)
{
    QString text = source;
    const QString versionMark = QStringLiteral("$version");
    const int start = text.indexOf(versionMark);
    if (start >= 0) {
        const int end = text.indexOf(QLatin1Char('$'), start + versionMark.size());
        // For "$version[1.0]=ver.txt$" the tag is the whole text, fallback becomes "1.0", and name
        // shrinks to "$version=ver.txt$", which leaves "ver.txt" as the file. Without a closing
        // "$" the tag runs to the end of the document.
        const QString tag = end < 0 ? text.mid(start) : text.mid(start, end - start + 1);
        QString fallback;
        QString name = tag;
        const int open = tag.indexOf(QLatin1Char('['));
        if (open >= 0) {
            const int close = tag.indexOf(QLatin1Char(']'), open);
            fallback = tag.mid(open + 1, close < 0 ? -1 : close - open - 1);
            // The default text may stand before or after the "=": the file name is the
            // rest of the tag without it.
            name.remove(open, close < 0 ? tag.size() - open : close - open + 1);
        }
        QString value;
        const int equals = name.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            QString file = name.mid(equals + 1);
            if (file.endsWith(QLatin1Char('$')))
                file.chop(1);
            if (!file.isEmpty())
                value = versionValue(file);
        }
        // The file's value comes first, then the tag's default text, then the fixed notice.
        if (value.isEmpty())
            value = fallback;
        if (value.isEmpty())
            value = tr("Non disponibile");
        text.replace(tag, value);
    }
    const QString licence =
        QUrl::fromLocalFile(programFolder.absoluteFilePath(QStringLiteral("license.html")))
            .toString();
    text.replace(QStringLiteral("$license$"), licence);
    return text;
}

void DocViewer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Escaped, so the fallback shows as text instead of reading as an HTML tag.
    const QString fallback = tr("<non disponibile>").toHtmlEscaped();
    if (documentFilename.isEmpty())
        return;
    // A document is a page of text: a device, a pipe or a huge file is refused with its
    // cause under the fallback, before it is read.
    QByteArray data;
    QString why;
    if (!FileCheck::readWhole(documentFilename, documentLimit, data, &why)) {
        ui->textEdit->setHtml(fallback + QStringLiteral("<p>%1</p>").arg(why.toHtmlEscaped()));
        return;
    }
    // Text after the first zero byte is dropped.
    const int nul = data.indexOf('\0');
    if (nul >= 0)
        data.truncate(nul);
    ui->textEdit->setHtml(fillTags(QString::fromLocal8Bit(data), resourcesDirPath(false)));
}

void DocViewer::onLinkClicked(QUrl link)
{
    // "EXIT" is a plain close command; other links are opened first.
    if (link != QUrl(QStringLiteral("EXIT")))
        QDesktopServices::openUrl(link);
    close();
}

// Acts on objects this filter is installed on: when one is deactivated, this window closes, and
// the event still goes on.
bool DocViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate)
        close();
    return QDialog::eventFilter(watched, event);
}

void DocViewer::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(QCoreApplication::translate("DocViewer", "Dialog"));
}
