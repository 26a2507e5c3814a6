/*
 * Finds the configured interface language, stores a new one, and loads the translators for it.
 * Reading and writing both go through redirectedPath, so they agree on which file holds the
 * language. installTranslator starts from getLocale, may settle on a fallback language, and hands
 * the result to setUiLocale so that texts, dates and numbers match.
 */
#include "translation.h"

#include "folders.h"
#include "uilocale.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {

const QString langKey = QStringLiteral("lang/lang");
const QString langPathKey = QStringLiteral("lang/langpath");

QString langIniPath()
{
    return resourcesDirPath(true).absoluteFilePath(QStringLiteral("lang.ini"));
}

// The other file that holds the language, or empty when "lang.ini" holds it itself.
QString redirectedPath(const QSettings &langIni)
{
    // A relative entry is resolved against the resources folder; an absolute one is kept as it is.
    const QString other = langIni.value(langPathKey).toString();
    return other.isEmpty() ? QString() : resourcesDirPath(true).absoluteFilePath(other);
}

// Loads NAME_SUFFIX from the shared resources folder. Giving the folder apart keeps
// the loader's shortening at "_" and "." inside the file name.
bool loadFrom(QTranslator *translator, const QString &name)
{
    return translator->load(name, resourcesDirPath(true).absolutePath());
}

} // namespace

QString getLocale()
{
    // Each source is the default of the next: the system locale, then "lang.ini", then the
    // redirected file. A redirected file without the key therefore leaves the value of "lang.ini"
    // standing. "auto" is resolved only at the end, so it works from either file.
    QString locale = QLocale::system().name();
    const QSettings langIni(langIniPath(), QSettings::IniFormat);
    const QString other = redirectedPath(langIni);
    locale = langIni.value(langKey, locale).toString();
    if (!other.isEmpty())
        locale = QSettings(other, QSettings::IniFormat).value(langKey, locale).toString();
    if (locale.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
        locale = QLocale::system().name();
    return locale;
}

bool setCustomLocale(const QString &locale, QString *file)
{
    QSettings langIni(langIniPath(), QSettings::IniFormat);
    const QString other = redirectedPath(langIni);
    QSettings redirected(other.isEmpty() ? langIniPath() : other, QSettings::IniFormat);
    QSettings &target = other.isEmpty() ? langIni : redirected;
    target.setValue(langKey, locale);
    // setValue only changes memory; without the sync the status below would not yet tell whether
    // the write succeeded.
    target.sync();
    if (target.status() == QSettings::NoError)
        return true;
    if (file)
        *file = target.fileName();
    return false;
}

void installTranslator(QCoreApplication &app, const QString &name)
{
    QString locale = getLocale();
    QString language = locale.section(QLatin1Char('_'), 0, 0);

    auto *own = new QTranslator(&app);
    auto *qt = new QTranslator(&app);
    auto *custom = new QTranslator(&app);

    const QString prefix = name + QLatin1Char('_');
    // For the name "app" and the locale "de_AT" the tries are app_de_AT, app_de, app_en and
    // app_it. When a fallback is taken, locale and language change with it, so the Qt and custom
    // files loaded below are looked up in the fallback language too and the window does not mix
    // languages.
    if (!loadFrom(own, prefix + locale) && !loadFrom(own, prefix + language)) {
        if (loadFrom(own, prefix + QLatin1String("en"))) {
            locale = language = QStringLiteral("en");
        } else {
            loadFrom(own, prefix + QLatin1String("it"));
            locale = language = QStringLiteral("it");
        }
    }
    if (!loadFrom(qt, QLatin1String("qt_") + locale))
        loadFrom(qt, QLatin1String("qt_") + language);
    if (!loadFrom(custom, QLatin1String("custom_") + locale))
        loadFrom(custom, QLatin1String("custom_") + language);

    // Qt searches the translator installed last first, so a text in the custom file overrides the
    // same text in the other two.
    app.installTranslator(own);
    app.installTranslator(qt);
    app.installTranslator(custom);
    // Dates and numbers follow the language the texts came out in.
    setUiLocale(locale);
}
