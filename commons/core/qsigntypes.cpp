/*
 * Defines the constants that the header declares extern and chooses the default hash algorithm.
 * The one-argument overload only supplies the current date; the choice itself depends on the two
 * arguments alone, so it can be worked out for a given day.
 */
#include "qsigntypes.h"

namespace QSignTypes {

const QString ExtCades = QStringLiteral("p7m");
const QString ExtCadesDetached = QStringLiteral("p7s");
const QString ExtPades = QStringLiteral("pdf");
const QString ExtXades = QStringLiteral("xml");
const QString ExtXsig = QStringLiteral("xsig");
const QString ExtEsig = QStringLiteral("esig");
const QString ExtAttachedM7m = QStringLiteral("m7m");
const QString ExtAttachedRfc5544 = QStringLiteral("rfc5544");
const QString ExtAttachedTsd = QStringLiteral("tsd");
const QString ExtDetachedTsr = QStringLiteral("tsr");
const QString ExtDetachedTst = QStringLiteral("tst");
const QString ExtASiCS = QStringLiteral("asics");
const QString ExtEncryption = QStringLiteral("p7e");

const QString padesSubfilter[2] = {QStringLiteral("adbe.pkcs7.detached"),
                                   QStringLiteral("ETSI.CAdES.detached")};

const QString Pkcs11 = QStringLiteral("libVessolk.so");

const QDate legalDate(2010, 9, 1);

} // namespace QSignTypes

int getAlgorithm(int configured, const QDate &today)
{
    // 0 is a real choice here (SHA256), not a mark for "unset"; a value such as -1 or 3 falls
    // through to the date.
    if (configured >= 0 && configured <= 2)
        return configured;
    return today < QSignTypes::legalDate ? QSignTypes::SHA1 : QSignTypes::SHA256;
}

int getAlgorithm(int configured)
{
    return getAlgorithm(configured, QDate::currentDate());
}
