#pragma once

// The INI files of the dock: the ".link" files, "launcher.conf" and the check files that
// programs leave behind. They are read with the rules of Qt's INI settings (sections,
// quoting, escapes, comma lists, "@" forms), values as QSettings would hand them out, but
// in one read of the file: a dock of a thousand links must not pay QSettings' file-status,
// time and cache work for each of them.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class QByteArrayView;

class LinkFile {
public:
    // False when the file cannot be read, is no text (a NUL byte), or is one QSettings
    // reports as badly formed (a section line not closed by "]", a line that is neither
    // a section, a setting nor a comment); the values read so far stay.
    bool load(const QString &path);
    bool parse(QByteArrayView data);
    // Why the last load or parse failed, for the log; empty after a success.
    const QString &error() const { return problem; }

    bool contains(const QString &key) const;
    // The value of "group/key", or the fallback when the file has no such key.
    QVariant value(const QString &key, const QVariant &fallback = QVariant()) const;
    // Whether some key lies in that top group, as QSettings::childGroups tells.
    bool hasGroup(const QString &group) const;

private:
    QHash<QString, QVariant> values;
    QString problem;
};
