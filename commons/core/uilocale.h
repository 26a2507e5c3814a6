#pragma once

// The locale of the interface language: dates and numbers a window shows read in the
// language of its texts, whatever locale the system has (Qt carries every locale's
// names itself). The system locale's month names would put English dates into Italian
// sentences on a machine without an Italian locale.

#include <QLocale>
#include <QString>

// The locale the translations were installed for; Italian until then.
QLocale uiLocale();
// Makes `name` (such as "it_IT" or "en") the interface locale and Qt's default locale,
// which widgets such as calendars and spin boxes follow.
void setUiLocale(const QString &name);
