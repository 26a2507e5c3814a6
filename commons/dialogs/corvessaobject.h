#pragma once

// The signing identity of a signed time-stamp request: for a service address that
// holds "+p7m://" the user picks a certificate of the token and types its PIN.

#include "loadcertiticatethread.h"
#include "qcertificate.h"

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

class CorvessaObject : public QObject {
    Q_OBJECT

public:
    // 0: go on, with the chosen certificate and PIN (no handle and no PIN for an address
    // without the marker). -1: stop, the user cancelled or was told why. 1: the token's
    // certificates could not be listed; result, code and message say why.
    static int corvessaProtocol(QWidget *parent, QString address, QCertificate &certificate,
                                QString &pin, QHash<QString, QString> &configuration, int &result,
                                int &code, QString &message);
    static int corvessaProtocol(QWidget *parent, QString address, QCertificate &certificate,
                                QString &pin, QString pkcs11, int &result, int &code,
                                QString &message);
};
