// Shows one of the pages around a run in the signing wizard, with no engine behind it, for
// a look at the screen; quits after the number of seconds given (default 10). Run with
// RESOURCEDIR at the installation's Commons.
//
//   showperiphery 3|4|7|13 [SECONDS]     (13 asks for an OTP; 13 pin for a card's PIN)

#include "folders.h"
#include "qsignwizard.h"

#include <QApplication>
#include <QResource>
#include <QSettings>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int id = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 13;
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10;
    QResource::registerResource(
        resourcesDirPath(true).absoluteFilePath(QStringLiteral("rcc/sign.rcc")));

    QSignWizard wizard;
    wizard.inputFiles = {QStringLiteral("/tmp/contratto.pdf")};
    wizard.restart();
    wizard.onApplicationLoaded(new QHash<QString, QString>, 0);
    auto *certificate = new QCertificate;
    certificate->name = QStringLiteral("ROSSI MARIO");
    certificate->data.subject = QStringLiteral("CN=ROSSI MARIO, SN=ROSSI, G=MARIO, C=IT");
    certificate->data.nonRepudiation = true;
    certificate->data.notAfter =
        QDateTime::currentDateTime().addDays(20).toString(QStringLiteral("yyyyMMddhhmmss"));
    auto *expired = new QCertificate(*certificate);
    expired->name = QStringLiteral("BIANCHI ANNA");
    expired->data.notAfter =
        QDateTime::currentDateTime().addDays(-3).toString(QStringLiteral("yyyyMMddhhmmss"));
    wizard.certificates = {certificate};
    wizard.expiringCertificates = {certificate, expired};
    wizard.remoteSignatureRequested = !(argc > 3 && qstrcmp(argv[3], "pin") == 0);
    QSignTypes::RemoteSignatureConf account;
    account.name = QStringLiteral("Ufficio");
    account.username = QStringLiteral("mrossi");
    account.password = QStringLiteral("segreta");
    account.pin = QStringLiteral("12345678");
    account.lastUsed = true;
    wizard.remoteAccounts = {account};
    wizard.profileSettings->setValue(QStringLiteral("sign/SigPolicyOID"),
                                     QStringLiteral("1.3.6.1.4.1.99999.1"));
    wizard.profileSettings->setValue(QStringLiteral("sign/SigPolicyURI"),
                                     QStringLiteral("https://policy.example.it/p1"));
    wizard.profileSettings->setValue(QStringLiteral("sign/SigPolicyHash"), QStringLiteral("0xabc"));

    wizard.setStartId(id);
    wizard.resize(800, 630);
    wizard.show();
    wizard.restart();
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    const int code = app.exec();
    delete certificate;
    delete expired;
    return code;
}
