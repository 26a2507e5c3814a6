#pragma once

// What a settings group showed once it was read, key by key: "Salva" writes only what
// the user changed since, so a value the profile does not hold stays out of it and the
// programs keep using their configured default.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QSettings;

class SettingsBaseline {
public:
    // Key and value in the order they are written; an invalid value removes the key.
    using Entries = QList<QPair<QString, QVariant>>;

    // What the group shows now, right after reading it (or after a save).
    void take(const Entries &shown);
    // Whether a save of `value` under `key` changes what was shown; true for a key that
    // was not shown, and for every key before the first `take`.
    bool differs(const QString &key, const QVariant &value) const;
    // Writes the entries that differ from what was shown, then takes them as shown.
    void apply(QSettings *settings, const Entries &now);

private:
    QHash<QString, QVariant> shown;
    bool taken = false;
};
