/*
 * Decides from a locale name whether its country code occurs in a fixed list.
 */
#include "region.h"

#include <QLocale>
#include <QStringList>

bool runningInEurope(const QString &localeName)
{
    static const QString europe = QStringLiteral(
        "AD,AL,AM,AT,AX,AZ,BA,BE,BG,BY,CH,CY,CZ,DE,DK,EE,ES,FI,FO,FR,GB,GE,GG,GI,GR,HR,HU,IE,"
        "IM,IS,IT,JE,KZ,LI,LT,LU,LV,MC,MD,ME,MK,MT,NL,NO,PL,PT,RO,RS,RU,SE,SI,SJ,SK,SM,TR,UA,VA");
    QString country = QStringLiteral("IT");
    const QStringList parts = localeName.split(QLatin1Char('_'));
    // "de_DE" splits into "de" and "DE", so DE is looked up; "C" has no second part and keeps IT.
    if (parts.size() > 1)
        country = parts.at(1);
    return europe.contains(country, Qt::CaseInsensitive);
}

bool runningInEurope()
{
    return runningInEurope(QLocale::system().name());
}
