#include "uilocale.h"

namespace {

QLocale &current()
{
    static QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}

} // namespace

QLocale uiLocale()
{
    return current();
}

void setUiLocale(const QString &name)
{
    QLocale locale(name);
    // An unknown name gives the C locale, whose English is not the interface's.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::Italian, QLocale::Italy);
    current() = locale;
    QLocale::setDefault(locale);
}
