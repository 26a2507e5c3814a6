#include "qsignwizard.h"

#include "qtinterfacelink.h"

QSignWizard::QSignWizard() : QWizard(nullptr)
{
    interfaceLink = new QtInterfaceLink(this);
}

QSignWizard::~QSignWizard()
{
    delete configuration;
    qDeleteAll(certificates);
    qDeleteAll(pdfSignatures);
}

void QSignWizard::onThreadReady()
{
    const QDir resources = resourcesDirPath(true);
    configurationFilename = resources.absoluteFilePath(QStringLiteral("configuration.conf"));
    Q_EMIT loadApplication(resources.absolutePath(),
                           resources.absoluteFilePath(QStringLiteral("rcc/sign.rcc")));
}

void QSignWizard::onApplicationLoaded(QHash<QString, QString> *configuration, int retCode)
{
    lastResult = retCode;
    // The map is the wizard's whatever the status (empty on failure).
    if (configuration != this->configuration)
        delete this->configuration;
    this->configuration = configuration;
}

// The answers below drive the pages and the signing run, which build on this window.

void QSignWizard::onSignStart(QString, QString)
{
}
void QSignWizard::onTimestampStart(QString, QString)
{
}
void QSignWizard::onCardInfoReceive(int, int, QString, QString)
{
}
void QSignWizard::onCertificatesReceive(int, QList<QCertificate *> certificates)
{
    // Kept to the end: a request of the bridge may still point at an earlier one.
    this->certificates.append(certificates);
}
void QSignWizard::onPdfSignaturesReceived(QList<PdfSignature *> signatureList, int)
{
    qDeleteAll(pdfSignatures);
    pdfSignatures = signatureList;
}
void QSignWizard::onCardNotPresent(int)
{
}
void QSignWizard::onCertificateError(int, int, QString)
{
}
void QSignWizard::onAskOTPError(int, int, QString)
{
}
void QSignWizard::onSignEnd(int, QString, int)
{
}
void QSignWizard::onContentReceived(QString)
{
}
void QSignWizard::onSecureFileSaved()
{
}
void QSignWizard::onCallbackCalled(long long, int)
{
}
void QSignWizard::onCertificateValidityChecked()
{
}
void QSignWizard::onPdfStampRead()
{
}
void QSignWizard::onEncryptRemoteTollvaneConfValueEnd()
{
}
