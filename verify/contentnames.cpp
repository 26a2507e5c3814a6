/*
 * Derives names from a file's own name, its type and the signature options; nothing is opened or
 * written here. Most methods start from the name without its last suffix, then decide how many
 * ".p7m" envelopes to take off as well. Suffixes are compared without regard to case.
 */
#include "contentnames.h"

#include "inputfile.h"

#include <QFileInfo>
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

QString suffixOf(const QString &name)
{
    return QFileInfo(name).suffix();
}

// `name` without its trailing ".p7m" suffixes; `all` false drops one at most.
QString withoutP7m(QString name, bool all)
{
    // The 4 characters are ".p7m" with its dot. "a.pdf.p7m.P7M" becomes "a.pdf", or "a.pdf.p7m"
    // when `all` is false.
    while (hasSuffix(suffixOf(name), {"p7m"})) {
        name.chop(4);
        if (!all)
            break;
    }
    return name;
}

} // namespace

SavedContent ContentNames::savedContent(const InputFile &file, bool innerSignatures,
                                        bool contentVerification, const QDir &container)
{
    const QFileInfo &info = file.fileInfo;
    SavedContent saved;
    saved.path = info.absoluteFilePath();
    // For these envelope types the content's name is the file's name without the last suffix:
    // "a.pdf.p7m" proposes "a.pdf". Other types keep their full name.
    if (hasSuffix(info.suffix(), {"p7m", "m7m", "rfc5544", "tsd", "xml", "xsig", "esig"}))
        saved.path = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
    // A double envelope opened down to the inner content: "a.pdf.p7m.p7m" gives "a.pdf" and level
    // 2.
    if (innerSignatures && !contentVerification && hasSuffix(info.suffix(), {"p7m"})
        && hasSuffix(suffixOf(saved.path), {"p7m"})) {
        saved.path = withoutP7m(saved.path, true);
        saved.level = 2;
    } else if (file.temporary) {
        QString name = info.completeBaseName();
        // Without this, a name with a single suffix would lose its type: "a.pdf" would be proposed
        // as "a". "a.pdf.p7m" still becomes "a.pdf".
        if (!hasSuffix(info.suffix(), {"p7m"}) && suffixOf(name).isEmpty())
            name = info.fileName();
        saved.path = container.absoluteFilePath(name);
    }
    return saved;
}

QString ContentNames::openedContentName(const InputFile &file, bool innerSignatures,
                                        bool contentVerification, bool *withKey)
{
    *withKey = false;
    QString base = file.fileInfo.completeBaseName();
    if (file.type == FileTypePades)
        return QStringLiteral("~tmp-") + base + QStringLiteral(".pdf");
    const bool inner = innerSignatures;
    // "report.pdf(2)" names a "pdf": the copy number in brackets goes.
    static const QRegularExpression bracketed(QStringLiteral("[(\\[{].*[)\\]}]"));
    const QString suffix = suffixOf(base);
    if (!suffix.isEmpty()) {
        // The last occurrence is the suffix itself; the same letters earlier in the name stay.
        // This must precede the switch: in "a.pdf.p7m(2)" the ".p7m" is recognised only once "(2)"
        // is gone.
        const int at = base.lastIndexOf(suffix);
        base.replace(at, suffix.size(), QString(suffix).remove(bracketed));
    }
    switch (file.type) {
    case FileTypeCades:
        if (inner && !contentVerification)
            base = withoutP7m(base, true);
        break;
    case FileTypeM7m:
    case FileTypeTsd:
    case FileTypeTsr:
        // One ".p7m" goes in any case, all of them when inner signatures are wanted.
        base = withoutP7m(base, inner);
        break;
    case FileTypeXades:
    case FileTypeAsics:
        // "a.xml" has lost its only suffix by now, so it is put back: "~tmp-a.xml".
        if (suffixOf(base).isEmpty())
            base += QLatin1Char('.') + file.fileInfo.suffix();
        *withKey = true;
        break;
    default:
        return QString();
    }
    return QStringLiteral("~tmp-") + base;
}

QString ContentNames::revisionPath(const InputFile &file, const QString &key)
{
    // arg() applies to the last literal only, so a "%1" in the file's name is left alone.
    // "report.pdf" with key "0|2" gives "~report-REV-0_2.pdf".
    QString path = file.fileInfo.absolutePath() + QStringLiteral("/~")
                   + file.fileInfo.completeBaseName() + QStringLiteral("-REV-%1.pdf").arg(key);
    return path.replace(QLatin1Char('|'), QLatin1Char('_'));
}

QStringList ContentNames::dividedPaths(const InputFile &file)
{
    // "a.pdf.tsd" with one item gives "a.pdf" and "a.pdf.tsr"; with two items, "a.pdf.p7m" and
    // "a.pdf.p7m.tsr".
    const QString content = file.fileInfo.completeBaseName();
    QString name = content;
    // A content that carries signatures of its own besides the time stamp is an envelope.
    if (!hasSuffix(suffixOf(content), {"p7m"}) && file.items.size() > 1)
        name = content + QStringLiteral(".p7m");
    const QString first = file.fileInfo.absolutePath() + QLatin1Char('/') + name;
    return {first, first + QStringLiteral(".tsr")};
}

QString ContentNames::countersignTarget(const QString &key,
                                        const QStringList &earlierTimestampSiblings)
{
    // The positions follow the first "|". Key "0|2.4" with two earlier time stamps gives "2.2":
    // only the last position is lowered.
    QStringList positions = key.section(QLatin1Char('|'), 1).split(QLatin1Char('.'));
    if (!positions.isEmpty() && !earlierTimestampSiblings.isEmpty())
        positions.last() =
            QString::number(positions.last().toInt() - int(earlierTimestampSiblings.size()));
    return positions.join(QLatin1Char('.'));
}
