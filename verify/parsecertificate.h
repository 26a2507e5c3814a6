#pragma once

// Reader of the verification engine's certificate dictionaries, as the engine worker
// delivers them (already converted to Qt values).

#include "qcertificatedata.h"

#include <QVariantMap>

// The national identity fields are read only for a certificate the dictionary marks as
// legally valid; the chain, when asked for, is one level deep.
QCertificateData parseCertificate(const QVariantMap &dict, bool withChain);
