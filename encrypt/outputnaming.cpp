/*
 * Derives an output path in three steps: pick the target folder, append the encryption extension
 * to the input's name, then number the name until nothing has it. It also creates the result's
 * folder, so build touches the disk, but it does not create the output, and two calls in a row can
 * return the same path.
 */
#include "outputnaming.h"

#include "qsigntypes.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool taken(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, so the link itself is tested as
    // well.
    return info.exists() || info.isSymLink();
}

} // namespace

QString OutputNaming::build(const QString &input) const
{
    const QString extension = QLatin1Char('.') + QSignTypes::ExtEncryption;
    const QString beside = input + extension;
    QString target = signAndEncrypt && !destinationRoot.isEmpty() ? destinationRoot : location;

    if (!sourceRoot.isEmpty()) {
        // Only a leading root counts, and only up to a separator: /data is not the root
        // of /data2/f, and a root that appears again deeper in the path stays there.
        const QString root = QFileInfo(sourceRoot).canonicalFilePath();
        const QString path = QFileInfo(input).canonicalFilePath();
        if (!root.isEmpty() && path.startsWith(root + QLatin1Char('/'))) {
            // With root /data, input /data/a/b/f.pdf leaves a/b/f.pdf, whose folder a/b is put
            // under the target.
            const QString folder = QFileInfo(path.mid(root.size() + 1)).path();
            if (!folder.isEmpty() && folder != QLatin1String("."))
                target = QDir(target).filePath(folder);
        }
    }

    QString candidate = QDir(target).filePath(QFileInfo(input).fileName() + extension);
    if (signAndEncrypt && destinationRoot.isEmpty())
        candidate = beside;

    QString result = QFileInfo(candidate).absoluteFilePath();
    if (taken(result)) {
        const QFileInfo named(candidate);
        const QString folder = named.absolutePath();
        for (int n = 1;; ++n) {
            // baseName stops at the first dot: a.b.pdf plus an extension x becomes a(1).b.pdf.x.
            const QString name = folder + QLatin1Char('/') + named.baseName()
                                 + QStringLiteral("(%1).").arg(n) + named.completeSuffix();
            if (!taken(name)) {
                result = name;
                break;
            }
        }
    }
    QDir().mkpath(QFileInfo(result).absolutePath());
    return result;
}
