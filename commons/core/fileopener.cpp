/*
 * Sends a link either to the verification program or to the desktop, according to the file's
 * suffix. route() only decides and starts nothing; openUrl() acts on its answer, while
 * openUrlVerify() skips the decision and always starts the verification program. Two process-wide
 * settings, the working folder and the desktop route, apply to every opener, so they should be set
 * before links are opened.
 */
#include "fileopener.h"

#include "folders.h"
#include "qsigntypes.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace {

FileOpener::VerifyFolder verifyFolder = FileOpener::VerifyFolder::ProgramFolder;
FileOpener::DesktopRoute desktopRoute = FileOpener::DesktopRoute::Services;

void startXdgOpen(const QUrl &url)
{
    QProcess opener;
    // A copy of this process's environment: the removals reach the opened program but leave the
    // caller's own variables alone.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("PYTHONHOME"));
    environment.remove(QStringLiteral("PYTHONPATH"));
    opener.setProcessEnvironment(environment);
    opener.setProgram(QStringLiteral("xdg-open"));
    // A local file goes as a plain path, anything else as the link's text.
    opener.setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    opener.setStandardInputFile(QProcess::nullDevice());
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    // Detached, so the opened program outlives both this local object and the caller.
    opener.startDetached();
}

void startVerify(const QString &nativePath, const QString &workingFolder)
{
    QProcess::startDetached(applicationPath(QStringLiteral("verify")), {nativePath}, workingFolder);
}

QString verifyWorkingFolder(bool canonical)
{
    // An empty working folder makes the started process inherit the caller's.
    if (verifyFolder == FileOpener::VerifyFolder::Inherited)
        return QString();
    const QDir folder = resourcesDirPath(false);
    // The canonical form resolves symbolic links and is empty when the folder does not exist; the
    // absolute form does neither.
    return canonical ? folder.canonicalPath() : folder.absolutePath();
}

} // namespace

void FileOpener::setVerifyFolder(VerifyFolder form)
{
    verifyFolder = form;
}

void FileOpener::setDesktopRoute(DesktopRoute route)
{
    desktopRoute = route;
}

FileOpener::Route FileOpener::route(const QUrl &url)
{
    static const QStringList verifySuffixes{
        QSignTypes::ExtCades,       QSignTypes::ExtAttachedM7m, QSignTypes::ExtAttachedRfc5544,
        QSignTypes::ExtAttachedTsd, QSignTypes::ExtDetachedTsr, QSignTypes::ExtDetachedTst};

    Route result;
    const QString local = url.toLocalFile();
    result.nativePath = QDir::toNativeSeparators(local);
    // A network share keeps its host: the desktop gets the path parsed as a link.
    if (local.startsWith(QLatin1String("\\\\")) || local.startsWith(QLatin1String("//")))
        result.desktopUrl = QUrl(result.nativePath);
    else
        result.desktopUrl = QUrl::fromLocalFile(local);
    // Only the part after the last dot counts, in either case: "a.pdf.P7M" is looked up as "P7M".
    result.verify = verifySuffixes.contains(QFileInfo(local).suffix(), Qt::CaseInsensitive);
    return result;
}

void FileOpener::openUrl(const QUrl &url)
{
    // The suffix is tested before the desktop route, so a signed file reaches the verification
    // program whichever route is set.
    const Route where = route(url);
    if (where.verify)
        startVerify(where.nativePath, verifyWorkingFolder(true));
    else if (desktopRoute == DesktopRoute::XdgOpen)
        startXdgOpen(where.desktopUrl);
    else
        QDesktopServices::openUrl(where.desktopUrl);
}

void FileOpener::openUrlVerify(const QUrl &url)
{
    startVerify(QDir::toNativeSeparators(url.toLocalFile()), verifyWorkingFolder(false));
}

void FileOpenerAbout::openUrl(const QUrl &url)
{
    // Made absolute here, so the path does not depend on the started program's current folder.
    const QString document = QFileInfo(url.toLocalFile()).absoluteFilePath();
    QProcess::startDetached(applicationPath(QStringLiteral("options")), {document, tr("Licenza")});
}
