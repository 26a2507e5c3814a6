/*
 * Derives output names from input names and the signing options, and tests them against the file
 * system. For a run, outputFilename chooses the folder, stampExtension and outputName build the
 * name, and numberedFilename moves it off names already in use. Names are tested but not reserved,
 * so two calls give the same name until a file of that name exists. The folder strings passed by
 * reference are filled on first use and must be passed again for later files to share the folder.
 * proposedOutputName works apart from this path and only suggests a name for the input page.
 */
#include "outputnaming.h"

#include "qsigntypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool hasSuffix(const QString &path, const QString &suffix)
{
    return QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0;
}

// exists() follows links and is false for a link whose target is gone; the second test counts such
// a link as taken too, so that no output is written through it.
bool taken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString dotted(const QString &ext)
{
    return QLatin1Char('.') + ext;
}

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The extension of a CAdES output, with the stamp form's when a time stamp is asked.
QString stampExtension(bool timestampRequested, int tsType)
{
    // The attached M7M form replaces the CAdES extension, while TSD and TSR follow it: with p7m
    // and tsd the result is ".p7m.tsd". An unknown stamp type falls back to the plain CAdES
    // extension.
    const QString cades = QLatin1Char('.') + QSignTypes::ExtCades;
    if (!timestampRequested)
        return cades;
    switch (tsType) {
    case QSignTypes::TimestampM7m:
        return QLatin1Char('.') + QSignTypes::ExtAttachedM7m;
    case QSignTypes::TimestampTsd:
        return cades + QLatin1Char('.') + QSignTypes::ExtAttachedTsd;
    case QSignTypes::TimestampTsr:
        return cades + QLatin1Char('.') + QSignTypes::ExtDetachedTsr;
    default:
        return cades;
    }
}

QString outputName(const OutputNaming &naming, const QFileInfo &input, const QString &ext)
{
    // completeBaseName drops only the last suffix, so "a.b.pdf" becomes "a.b-signed.pdf". A PAdES
    // run on a file of another suffix falls through to the appended extension at the end.
    if (naming.format == QSignTypes::SignTypePades
        && hasSuffix(input.fileName(), QSignTypes::ExtPades))
        return input.completeBaseName() + QStringLiteral("-signed.") + QSignTypes::ExtPades;
    if (naming.format == QSignTypes::SignTypeXades)
        return hasSuffix(input.fileName(), QSignTypes::ExtXades)
                   ? input.completeBaseName() + QStringLiteral("-signed.") + QSignTypes::ExtXades
                   : input.fileName() + QLatin1Char('.') + QSignTypes::ExtXades;
    // With p7m as the CAdES extension and a TSR stamp, "a.doc.p7m" becomes "a.doc" plus
    // ".p7m.tsr"; without a stamp it stays "a.doc.p7m", and numberedFilename later steps aside if
    // the target folder already holds it.
    if (naming.p7mAddSignature > 0 && hasSuffix(input.fileName(), QSignTypes::ExtCades)) {
        // The envelope keeps its name; a separate stamp keeps its own extension, so the
        // stamp never takes the envelope's name.
        if (ext != QLatin1Char('.') + QSignTypes::ExtCades)
            return input.completeBaseName() + ext;
        return input.fileName();
    }
    return input.fileName() + ext;
}

} // namespace

// For root "/data/in", the input "/data/in/a/b/f.txt" is cut to "a/b/f.txt" and gives "a/b";
// "/data/in/f.txt" has no slash left and gives an empty string.
QString relativeFolder(const QString &root, const QString &input)
{
    // The canonical form resolves links, so root and input still match when one was reached
    // through a link. It is empty for a path that does not exist, hence the absolute form as a
    // substitute.
    QString rootPath = QFileInfo(root).canonicalFilePath();
    if (rootPath.isEmpty())
        rootPath = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    QString path = QFileInfo(input).canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(QFileInfo(input).absoluteFilePath());

    // Only a leading root counts, and only up to a separator: "/data/in" is no root of
    // "/data/inbox/f" nor of "/x/data/in/f".
    QString relative = path;
    // The root "/" already ends with a separator; a second one would make "//", which no path
    // starts with.
    const QString prefix =
        rootPath.endsWith(QLatin1Char('/')) ? rootPath : rootPath + QLatin1Char('/');
    if (path.startsWith(prefix))
        relative = path.mid(prefix.size());
    // An input outside the root is still absolute here. Its leading slash must go, because
    // QDir::filePath returns an absolute argument unchanged and the output folder would be
    // ignored.
    if (relative.startsWith(QLatin1Char('/')) || relative.startsWith(QLatin1Char('\\')))
        relative.remove(0, 1);
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : relative.left(slash);
    return folder == QLatin1String(".") ? QString() : folder;
}

// The number goes before the first dot, so that the whole chain of extensions survives: with
// "/d/doc.pdf.p7m" taken, the next tries are "/d/doc(1).pdf.p7m" and "/d/doc(2).pdf.p7m".
QString numberedFilename(const QString &path)
{
    if (!taken(path))
        return path;
    const QFileInfo info(path);
    const QString folder = info.path() + QLatin1Char('/');
    const QString suffix = info.completeSuffix();
    for (int n = 1;; ++n) {
        QString candidate = folder + info.baseName() + QStringLiteral("(%1)").arg(n);
        if (!suffix.isEmpty())
            candidate += QLatin1Char('.') + suffix;
        if (!taken(candidate))
            return candidate;
    }
}

QString privateRunFolder(const QString &prefix)
{
    // mkdtemp overwrites the six X characters in this buffer, so it must be a writable copy in the
    // file system's encoding; after the call it holds the real name.
    QByteArray pattern =
        QFile::encodeName(QDir(QDir::tempPath()).filePath(prefix + QStringLiteral("-XXXXXX")));
    // mkdtemp makes a new folder with mode 0700: nobody else can have made or linked it.
    if (!mkdtemp(pattern.data()))
        return QString();
    struct stat info { };
    // lstat does not follow links, so the folder itself is checked: it must be a directory that
    // belongs to the effective user.
    if (lstat(pattern.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != geteuid())
        return QString();
    return QFile::decodeName(pattern);
}

QString outputFilename(const OutputNaming &naming, const QString &input, QString &stagingDir)
{
    QString target = naming.outputDir.isEmpty() ? QDir::currentPath() : naming.outputDir;
    if (!naming.rootDir.isEmpty()) {
        if (naming.encryptOnClose) {
            // The caller's string is filled once, so the later inputs of the run join the same
            // staging folder.
            if (stagingDir.isEmpty())
                stagingDir = privateRunFolder(QStringLiteral("_encin"));
            if (!stagingDir.isEmpty())
                target = stagingDir;
        }
        // The input's place below the root is repeated below the target: root "/in", input
        // "/in/x/f.txt" and output folder "/out" lead to "/out/x".
        const QString folder = relativeFolder(naming.rootDir, input);
        if (!folder.isEmpty())
            target = QDir(target).filePath(folder);
    }

    const QString name = outputName(naming, QFileInfo(input),
                                    stampExtension(naming.timestampRequested, naming.tsType));
    // Numbering comes after the subfolder is joined, since a name has to be free in its final
    // folder. A folder that does not exist yet has no taken names, so creating it can wait until
    // the next line.
    const QString result = numberedFilename(QDir::cleanPath(QDir(target).absoluteFilePath(name)));
    QDir().mkpath(QFileInfo(result).absolutePath());
    return result;
}

QString secureFilename(const QString &output, QString &folder)
{
    if (folder.isEmpty())
        folder = privateRunFolder(QStringLiteral("_signtmp"));
    // Outputs of different folders meet in this one: once "f.p7m" from one folder is there,
    // "f.p7m" from another becomes "f(1).p7m".
    return numberedFilename(QDir(folder).absoluteFilePath(QFileInfo(output).fileName()));
}

QString notSignedMark()
{
    return QStringLiteral("-notsigned-");
}

bool isNotSignedMark(const QString &output)
{
    return output.compare(notSignedMark(), Qt::CaseInsensitive) == 0;
}

QString asicOutput(const QString &output, int asics)
{
    if (asics != 1 && asics != 2)
        return output;
    QString path = output;
    // The complete suffix starts after the first dot, so "doc.pdf.p7m" is cut to "doc." with its
    // dot kept. A name without a suffix gets the dot added, and both cases end as "doc.asics" or
    // "doc.asice".
    const QString suffix = QFileInfo(path).completeSuffix();
    if (!suffix.isEmpty())
        path.chop(suffix.size());
    else
        path += QLatin1Char('.');
    return path + (asics == 1 ? QStringLiteral("asics") : QStringLiteral("asice"));
}

QString detachedStampName(const QString &signature, const QString &output)
{
    const QString suffix = QFileInfo(output).suffix();
    return suffix.isEmpty() ? signature : signature + QLatin1Char('.') + suffix;
}

// The suffixes have no leading dot and name only the last extension, unlike stampExtension. The
// stamp choices matter for CAdES alone, so the other two formats return first.
SavedKind savedKind(QSignTypes::SignType format, bool timestampRequested, int tsType)
{
    if (format == QSignTypes::SignTypePades)
        return {SavedKind::Pades, QSignTypes::ExtPades};
    if (format == QSignTypes::SignTypeXades)
        return {SavedKind::Xades, QSignTypes::ExtXades};
    if (!timestampRequested)
        return {SavedKind::Envelope, QSignTypes::ExtCades};
    switch (tsType) {
    case QSignTypes::TimestampTsr:
        return {SavedKind::Timestamp, QSignTypes::ExtDetachedTsr};
    case QSignTypes::TimestampM7m:
        return {SavedKind::Timestamp, QSignTypes::ExtAttachedM7m};
    case QSignTypes::TimestampTsd:
        return {SavedKind::Timestamp, QSignTypes::ExtAttachedTsd};
    default:
        return {SavedKind::Timestamp, QSignTypes::ExtCades};
    }
}

QString addedEnvelopeName(const QString &output)
{
    const QFileInfo info(output);
    return info.path() + QLatin1Char('/') + info.completeBaseName();
}

QString detachedSignatureName(const QString &output)
{
    const QString name = addedEnvelopeName(output);
    // Signature and stamp are tested as a pair, because the stamp's name is built from the
    // signature's and a number must apply to both.
    const auto free = [&](const QString &signature) {
        return !taken(signature) && !taken(detachedStampName(signature, output));
    };
    if (free(name))
        return name;
    const QFileInfo named(name);
    const QString suffix = named.completeSuffix();
    // For "/d/a.pdf.p7m.tsr" with "/d/a.pdf.p7m" taken, the first try is "/d/a(1).pdf.p7m",
    // accepted only if "/d/a(1).pdf.p7m.tsr" is free as well.
    for (int n = 1;; ++n) {
        QString candidate =
            named.path() + QLatin1Char('/') + named.baseName() + QStringLiteral("(%1)").arg(n);
        if (!suffix.isEmpty())
            candidate += QLatin1Char('.') + suffix;
        if (free(candidate))
            return candidate;
    }
}

QString temporaryOutput(const QString &output)
{
    return output + QStringLiteral(".tmp");
}

QString partialPdf(const QString &output)
{
    return output + QStringLiteral(".part");
}

QString asideCopy(const QString &signedFile)
{
    const QFileInfo info(signedFile);
    return QFileInfo(info.dir(), QStringLiteral("~tmp-") + info.fileName()).absoluteFilePath();
}

QString contentCopy(const QString &envelope)
{
    const QFileInfo info(envelope);
    // Dropping the last suffix leaves the content's own: "a.pdf.p7m" is extracted to "~tmp-a.pdf",
    // while asideCopy would give "~tmp-a.pdf.p7m".
    return QFileInfo(info.dir(), QStringLiteral("~tmp-") + info.completeBaseName())
        .absoluteFilePath();
}

QString proposedOutputName(const OutputProposal &proposal, const QString &current)
{
    // Several inputs need a folder, taken in this order: the user's choice, the configured folder,
    // the first input's folder, and for a folder run "out" beside the root.
    if (proposal.inputs.size() >= 2) {
        if (proposal.userDefined)
            return current;
        if (!proposal.configuredFolder.isEmpty())
            return proposal.configuredFolder;
        if (proposal.rootDir.isEmpty())
            return QFileInfo(proposal.inputs.first()).absolutePath();
        // cleanPath removes a trailing slash, without which "/data/in/" would count as its own
        // parent; so the result is "/data/out" and not "/data/in/out".
        const QDir parent(QFileInfo(QDir::cleanPath(proposal.rootDir)).absolutePath());
        return parent.absoluteFilePath(QStringLiteral("out"));
    }

    // value(0) yields an empty string for an empty list, where first() would require an element.
    const QFileInfo input(proposal.inputs.value(0));
    const QString folder = input.absolutePath();
    const QString base = folder + QLatin1Char('/') + input.completeBaseName();
    const QSignTypes::SignType format = proposal.format;
    const int mode = proposal.mode;

    const QString signatureExt = stampExtension(proposal.timestampRequested, proposal.tsType);

    QString b;
    QString x;
    if (format == QSignTypes::SignTypePades) {
        b = base + QStringLiteral("-signed");
        x = dotted(QSignTypes::ExtPades);
    } else if (format == QSignTypes::SignTypeXades) {
        // An added signature proposes the input's own name, since base and extension join to it
        // again; a new one gets "-signed" or a second extension, so the input is not proposed for
        // overwriting.
        if (QSignTypes::addsToSignature(mode))
            b = base;
        else if (sameText(input.suffix(), QSignTypes::ExtXades))
            b = base + QStringLiteral("-signed");
        else
            b = input.absoluteFilePath();
        x = dotted(QSignTypes::ExtXades);
    } else {
        // When adding, "a.pdf.p7m" is cut to "a.pdf" so that the extension is not doubled; a new
        // signature keeps the full name, "a.pdf" becoming "a.pdf.p7m".
        const bool adding = QSignTypes::addsToSignature(mode) || proposal.p7mAddSignature;
        b = adding ? base : input.absoluteFilePath();
        x = proposal.cadesDetached ? dotted(QSignTypes::ExtCadesDetached) : signatureExt;
    }
    if (!proposal.userDefined)
        return b + x;

    // The user's folder and base name stay; only the extension follows the choices.
    const QFileInfo named(current);
    const QString d = named.absolutePath();
    QString nb = named.completeBaseName();
    const QString ns = named.suffix();
    const auto dropLastSuffix = [](QString &name) {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            name.truncate(dot);
    };
    // If the name without its extension is an existing folder, the proposed file name goes inside
    // it, as the user meant a place and not a file.
    const auto insideFolder = [&]() {
        const QString candidate = d + QLatin1Char('/') + nb;
        return QFileInfo(candidate).isDir() ? candidate + QLatin1Char('/') + QFileInfo(b).fileName()
                                            : candidate;
    };
    QString newBase;
    if (sameText(ns, QSignTypes::ExtAttachedM7m)) {
        newBase = d + QLatin1Char('/') + nb;
    } else if (sameText(ns, QSignTypes::ExtAttachedTsd)
               || sameText(ns, QSignTypes::ExtDetachedTsr)) {
        // A stamp suffix may sit on the CAdES one: "x.pdf.p7m.tsd" leaves "x.pdf.p7m", and the
        // inner suffix must go too or the new extension would give "x.pdf.p7m.p7m".
        if (nb.endsWith(QSignTypes::ExtCades, Qt::CaseInsensitive))
            dropLastSuffix(nb);
        newBase = d + QLatin1Char('/') + nb;
    } else if (sameText(ns, QSignTypes::ExtCades) || sameText(ns, QSignTypes::ExtXades)
               || (format == QSignTypes::SignTypePades && sameText(ns, QSignTypes::ExtPades))) {
        newBase = insideFolder();
    } else {
        // An unknown suffix is taken as part of the user's name: "report.v2" stays whole and the
        // extension follows it.
        newBase = named.absoluteFilePath();
    }
    // After a switch to PAdES, "x.pdf.p7m" has left "x.pdf"; cutting it to "x" avoids "x.pdf.pdf".
    // This relies on the branches above having already shortened nb. A folder of that name is left
    // alone, as insideFolder deals with it.
    if (format == QSignTypes::SignTypePades
        && nb.endsWith(QSignTypes::ExtPades, Qt::CaseInsensitive)
        && !QFileInfo(d + QLatin1Char('/') + nb).isDir()) {
        dropLastSuffix(nb);
        newBase = d + QLatin1Char('/') + nb;
    }
    return newBase + x;
}
