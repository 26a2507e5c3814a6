#pragma once

// The names the file actions propose or write: saved and opened contents, PDF revisions,
// the parts of a split time-stamped file, and the countersignature target for `sign`.

#include <QDir>
#include <QString>
#include <QStringList>

class InputFile;

struct SavedContent {
    QString path; // proposed in the save dialog
    int level = 1; // content level passed to the engine
};

namespace ContentNames {

// `container`: the folder of the nearest file that is not temporary (for an inner file).
SavedContent savedContent(const InputFile &file, bool innerSignatures, bool contentVerification,
                          const QDir &container);
// The name "~tmp-..." of an opened content (folder not included), and whether the
// engine is given the signature's key. Empty for a type that has no content to open.
QString openedContentName(const InputFile &file, bool innerSignatures, bool contentVerification,
                          bool *withKey);
// "~NAME-REV-KEY.pdf" beside the file, "|" turned into "_".
QString revisionPath(const InputFile &file, const QString &key);
// The content file and the time stamp of a split.
QStringList dividedPaths(const InputFile &file);
// The target `sign` countersigns: the key's positions, the last lowered by one for every
// time stamp before it on its level (`sign` counts signatures only).
QString countersignTarget(const QString &key, const QStringList &earlierTimestampSiblings);

} // namespace ContentNames
