#pragma once

// The rules of the input page apart from its widgets: from the configuration, the inputs
// and the user's choices, what the page offers and what leaving it requires. The page
// shows the answer and asks the questions; nothing here touches a widget or a file.

#include "qsigntypes.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QCertificate;

// The configuration as the signing program reads it: a missing key gives the caller's
// fallback, a value that is not a base-10 number reads as 0.
struct SignConfiguration {
    const QHash<QString, QString> *values = nullptr;

    QString value(const QString &key, const QString &fallback) const;
    int number(const QString &key, const QString &fallback) const;
};

// What the page knows of a run, and what the user chose on it.
struct InputPageFacts {
    QStringList inputs;
    int mode = QSignTypes::SignModeSign;
    int preferredType = -1; // the type the command line or the profile prefers, -1 none
    bool loginRequired = true;
    bool padesChoice = false; // both PAdES forms are offered
    bool legalSha256 = true; // a legal signature with SHA-256
    QDate today;

    // Read when the page is left.
    QSignTypes::SignType format = QSignTypes::SignTypeCades;
    bool p7mAddSignature = false; // its box ticked, shown and enabled
    bool userDefinedOutput = false;
    bool secureSave = false;
    int keyLength = 0; // of the chosen certificate
    bool xadesLongTerm = false; // the group checked, shown and enabled
    bool xadesLt = false; // its level ticked, shown and enabled
    bool xadesLta = false;
    bool padesLongTerm = false;
    bool padesLt = false;
    bool padesLta = false;
};

// One entry of the signature-type list.
struct SignTypeEntry {
    QSignTypes::SignType type = QSignTypes::SignTypeCades;
    int padesForm = -1; // PAdES: 0 Basic, 1 BES; -1 for the other types
};

struct InputPageRules {
    // The inputs.
    int firstPdf = -1; // the first PDF input, moved to the front: the PDF pages read it
    bool hasXmlInput = false;

    // What the page offers.
    bool pinField = false;
    bool encryptOnClose = false;
    bool destroyOriginal = false;
    bool trustedList = false;
    bool p7mAddSignature = false;
    bool cadesDetached = false;
    bool cadesBes = false; // the envelope's entry names CAdES-BES
    QList<SignTypeEntry> types;
    int chosenType = 0; // index into `types`
    bool hashChoice = false; // the user picks the hash algorithm
    bool timestampShown = true;
    bool timestampForced = false; // ticked, and the user cannot untick it
    QList<QSignTypes::TimestampMode> timestampForms; // in the order they are listed
    int timestampDefault = 0; // index into `timestampForms`
    bool cadesAsics = false;
    bool xadesAsics = false;
    bool massiveVerification = false;
    bool documentList = false; // the documents listed on the page instead of a warning page
    bool base64 = true;
    bool padesInvisible = false;
    bool padesReasons = false; // the invisible form lists the configured reasons
    bool padesPlaced = true; // the box placed on a page: one input only
    bool padesDefault = true;
    bool padesLongTerm = false;
    bool xadesLongTerm = false;
    bool cadesLongTerm = false;
    bool longTermArchive = false; // the LTA levels beside the LT ones
    bool afirma = false;
    bool xmlAdvanced = false; // shown unless the @firma profile is ticked
    bool epes = false;

    // What leaving the page requires.
    bool refuseKey = false; // the defective key the customer care must see
    bool addToEnvelope = false; // the signature goes into the P7M input
    int mode = QSignTypes::SignModeSign; // the request's mode once the page is left
    bool refuseSameName = false; // an output named as the input is refused
    bool askOverwrite = true; // an existing output is replaced only when the user agrees
    enum Pin { PinTyped, PinKept, PinCleared } pin = PinTyped;
    bool configuredTimestampService = false; // the first configured service, unasked
    int xadesLevel = -1; // the XAdES level to set, -1 none
    int padesLevel = QSignTypes::LongTermNone;
};

// One entry of the certificate list.
struct CertificateEntry {
    QString text;
    QString icon;
    bool legal = false; // the tooltip tells a legal signature
};
CertificateEntry certificateEntry(const SignConfiguration &config, const QCertificate &certificate);

// The certificate with the identifier the profile keeps, else the first.
int lastUsedCertificate(const QList<QCertificate *> &certificates, const QString &uri);

// "xml", "esig" or "xsig", in any case.
bool isXmlSuffix(const QString &suffix);

InputPageRules inputPageRules(const SignConfiguration &config, const InputPageFacts &facts);
