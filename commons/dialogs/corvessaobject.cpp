#include "corvessaobject.h"

#include "folders.h"
#include "identitiesdialog.h"
#include "loadcertiticatethread.h"
#include "profile.h"
#include "translation.h"

#include <QSettings>
#include <QStringList>

namespace {
const QString signedRequestMarker = QStringLiteral("+p7m://");
}

int CorvessaObject::corvessaProtocol(QWidget *parent, QString address, QCertificate &certificate,
                                     QString &pin, QHash<QString, QString> &configuration,
                                     int &result, int &code, QString &message)
{
    const QString library = configuration.value(QStringLiteral("sign_pkcs11"));
    const QString mode =
        configuration.value(QStringLiteral("sign_pkcs11_path"), QStringLiteral("relative"));
    const QString pkcs11 = mode.compare(QLatin1String("relative"), Qt::CaseInsensitive) == 0
                               ? resourcesDirPath(false).absoluteFilePath(library)
                               : library;

    // The listing gets the program's own profile and language.
    g_certInfo.language = getLocale();
    g_certInfo.profilePath = expandPath(profileSetting(configuration));
    // The identity is chosen and checked as the signing program chooses and checks it: the
    // last used first, and the checks its configuration asks for.
    g_certInfo.lastUsedUri =
        QSettings(g_certInfo.profilePath.absoluteFilePath(QStringLiteral("default.conf")),
                  QSettings::IniFormat)
            .value(QStringLiteral("certificate/uri"))
            .toString();
    g_certInfo.checkLevels = CertificateCheckLevels::fromConfiguration(configuration);

    return corvessaProtocol(parent, address, certificate, pin, pkcs11, result, code, message);
}

int CorvessaObject::corvessaProtocol(QWidget *parent, QString address, QCertificate &certificate,
                                     QString &pin, QString pkcs11, int &result, int &code,
                                     QString &message)
{
    if (!address.contains(signedRequestMarker)) {
        certificate.handle = PyEmbed::Object();
        pin.clear();
        return 0;
    }

    IdentitiesDialog dialog(parent);
    dialog.updateInfo(pkcs11);
    switch (dialog.exec()) {
    case -1:
        result = g_certInfo.result;
        code = g_certInfo.code;
        message = g_certInfo.message;
        // Without a library nothing was listed, and the user has been told already.
        return pkcs11.isEmpty() ? -1 : 1;
    case 1:
        certificate = dialog.getCertificate();
        pin = dialog.getPIN();
        return 0;
    default:
        return -1;
    }
}

#include "moc_corvessaobject.cpp"
