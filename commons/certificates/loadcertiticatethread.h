#pragma once

// The engine's certificate listing for a signed time-stamp request, run on a thread of
// its own while the identity dialog waits.

#include "certificatecodes.h"
#include "qcertificate.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

// The certificate's URI in an engine label: the text after its first "?", up to a second.
QString getCertificateUri(const QString &label);

// What the identity dialog and the listing thread exchange. One record for the whole
// process: only one identity choice runs at a time.
struct certInfo {
    QString moduleName; // the engine module of the program that asks
    QList<QCertificate> *certificates = nullptr;
    QString pkcs11;
    QString pin;
    QString language;
    QString defaultUri; // a certificate with this URI is listed first
    QDir profilePath;
    // The URI of the identity last used (the profile's "certificate/uri"), chosen first in
    // the dialog; else the engine's first valid one is.
    QString lastUsedUri;
    // What the identity is checked for before it is used, as the configuration asks.
    CertificateCheckLevels checkLevels;
    // The labels of the last listing in the engine's order.
    QStringList engineOrder;
    qint32 result = 0;
    qint32 code = 0;
    QString message;
};

extern certInfo g_certInfo;

class LoadCertiticateThread : public QThread {
    Q_OBJECT

public:
    LoadCertiticateThread();

    // Lists the token's certificates through the engine, holding the interpreter lock
    // meanwhile; returns `result`: the engine's status, 2 without the module or
    // function, -1 when the call raised or answered in another shape.
    static int getCertificates(const QString &moduleName, int &result, int &code, QString &message,
                               QList<QCertificate> *certificates, int filter, QString pkcs11,
                               QString pin, QString language, QString defaultUri, QDir profilePath,
                               QStringList *engineOrder = nullptr);

protected:
    void run() override;

private:
    certInfo *info;
};
