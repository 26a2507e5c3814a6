/*
 * Decides key by key whether a save sets, removes or skips a value, by comparing it with the
 * snapshot last taken.
 */
#include "settingsbaseline.h"

#include <QSettings>

void SettingsBaseline::take(const Entries &entries)
{
    shown.clear();
    for (const auto &[key, value] : entries)
        shown.insert(key, value);
    taken = true;
}

bool SettingsBaseline::differs(const QString &key, const QVariant &value) const
{
    if (!taken)
        return true;
    const auto found = shown.constFind(key);
    // Two invalid values count as equal, so a key shown without a value and still without one is
    // not removed again.
    return found == shown.constEnd() || found->isValid() != value.isValid()
           || (value.isValid() && *found != value);
}

void SettingsBaseline::apply(QSettings *settings, const Entries &now)
{
    for (const auto &[key, value] : now) {
        if (!differs(key, value))
            continue;
        if (value.isValid())
            settings->setValue(key, value);
        else
            settings->remove(key);
    }
    take(now);
}
