#pragma once

// The suite's shared value types: file extensions, the signature and time-stamp
// enums, and the records of requests and settings that travel between the windows and
// the engine threads.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

namespace QSignTypes {

extern const QString ExtCades;
extern const QString ExtCadesDetached;
extern const QString ExtPades;
extern const QString ExtXades;
extern const QString ExtXsig;
extern const QString ExtEsig;
extern const QString ExtAttachedM7m;
extern const QString ExtAttachedRfc5544;
extern const QString ExtAttachedTsd;
extern const QString ExtDetachedTsr;
extern const QString ExtDetachedTst;
extern const QString ExtASiCS;
extern const QString ExtEncryption;

// PAdES sub-filters, indexed by PdfOption::subFilter.
extern const QString padesSubfilter[2];

// Default file name of the PKCS#11 module.
extern const QString Pkcs11;

// Before this day the default hash algorithm is SHA-1, from it on SHA-256.
extern const QDate legalDate;

enum HashAlgorithm { SHA256 = 0, SHA1 = 1, HashAlgorithmThird = 2 };

enum TimestampMode {
    TimestampTsr = 0,
    TimestampM7m = 1,
    TimestampTsd = 2,
    TimestampEmbedded = 3,
    TimestampTst = 4,
    TimestampPdf = 5
};

enum EncryptAlgorithm { DesEde3Cbc = 0, Aes256Cbc = 1, Aes128Cbc = 2 };

enum PdfSignaturePosition { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
// PdfOption::position without a corner: the box is given absolutely.
inline constexpr int PdfPositionAbsolute = -1;

// Canonicalisation values depend on the configured base value c ("xml_default_c14n"):
// without comments c, with comments c + 1. The remaining transforms are fixed.
enum XadesTransformation {
    XadesTransformBase64 = 6,
    XadesTransformXslt = 8,
    XadesTransformXPathFilter2 = 9
};

enum XadesSignatureMode {
    XadesSignatureModeEnveloping = 0,
    XadesSignatureModeEnveloped = 1,
    XadesSignatureModeInternalDetached = 2,
    XadesSignatureModeNotXml = 3,
    XadesSignatureModeExtDetached = 4
};

// XmlOption::level.
enum XadesLevel {
    XadesLevelBasic = 0,
    XadesLevelTimestamp = 1,
    XadesLevelLt = 5,
    XadesLevelLta = 6
};

// The signature formats of SignRequest::format: scoped, so that a format is never taken
// for a number. SignOption and PdfCertLevel are only registered as meta types by the
// signing program.
enum class SignType { Cades = 0, Pades = 1, Xades = 2 };
inline constexpr SignType SignTypeCades = SignType::Cades;
inline constexpr SignType SignTypePades = SignType::Pades;
inline constexpr SignType SignTypeXades = SignType::Xades;

// SignRequest::mode.
enum SignMode { SignModeSign = 0, SignModeAddSignature = 1, SignModeCountersign = 2 };

// The request acts on a signature of a signed input: it adds one or countersigns.
inline bool addsToSignature(int mode)
{
    return mode == SignModeAddSignature || mode == SignModeCountersign;
}

// The long-term forms of SignRequest::cadesLevel and PdfOption::padesLevel.
enum LongTermLevel { LongTermNone = 0, LongTermLt = 1, LongTermLta = 2 };

enum SignOption { SignOptionNone = 0 };
enum PdfCertLevel { PdfCertLevelNone = 0 };

struct TimestampRequest {
    QString name;
    QString address;
    QString username;
    QString password;
    QString oid;
};

struct RemoteSignatureConf {
    QString name;
    QString address;
    QString port;
    QString username;
    QString password;
    QString pin;
    bool lastUsed = false;
};

struct RemoteSignatureTollvaneConf {
    QString username;
    QString password;
};

struct Proxy {
    QString address;
    QString username;
    QString password;
};

struct SignaturePolicyValues {
    QString oid;
    QString uri;
    int hashAlgorithm = 0;
    QString hash;
};

struct SignRequest {
    int mode = SignModeSign; // a SignMode
    SignType format = SignTypeCades;
    int hashAlgorithm = SHA256;
    bool legal = true;
    int base64 = 0;
    int detached = 0;
    int asics = 0;
    QString target;
    int cadesLevel = LongTermNone; // a LongTermLevel
};

struct PdfOption {
    QString reason;
    QString locality;
    int page = 0;
    QRectF rect = QRectF(0.0, 0.0, 0.0, 0.0);
    int position = PdfPositionAbsolute; // a PdfSignaturePosition
    float borderX = 0;
    float borderY = 0;
    QByteArray stamp;
    QSize stampSize = QSize(-1, -1);
    int subFilter = 0;
    QString subjectFormat;
    bool passLegalFlag = true;
    int existingField = -1;
    int padesForm = 1; // 0 Basic, 1 BES
    QString fieldText;
    int padesLevel = LongTermNone; // a LongTermLevel
};

struct XmlOption {
    int mode = XadesSignatureModeEnveloping; // a XadesSignatureMode
    int level = XadesLevelBasic; // a XadesLevel
    int canonicalization = 0;
    QList<QPair<XadesTransformation, QString>> transforms;
    QString xpath;
    bool addKeyInfoRef = true;
    bool afirma = false; // the "XAdES @firma" profile was chosen
};

} // namespace QSignTypes

Q_DECLARE_METATYPE(QSignTypes::TimestampRequest)
Q_DECLARE_METATYPE(QSignTypes::RemoteSignatureConf)
Q_DECLARE_METATYPE(QSignTypes::RemoteSignatureTollvaneConf)
Q_DECLARE_METATYPE(QSignTypes::Proxy)
Q_DECLARE_METATYPE(QSignTypes::SignaturePolicyValues)
Q_DECLARE_METATYPE(QSignTypes::SignRequest)
Q_DECLARE_METATYPE(QSignTypes::PdfOption)
Q_DECLARE_METATYPE(QSignTypes::XmlOption)
Q_DECLARE_METATYPE(QSignTypes::HashAlgorithm)
Q_DECLARE_METATYPE(QSignTypes::TimestampMode)
Q_DECLARE_METATYPE(QSignTypes::EncryptAlgorithm)
Q_DECLARE_METATYPE(QSignTypes::SignType)
Q_DECLARE_METATYPE(QSignTypes::SignOption)
Q_DECLARE_METATYPE(QSignTypes::PdfCertLevel)

// The default hash algorithm: 0, 1 and 2 stay, anything else follows the legal date.
int getAlgorithm(int configured);
int getAlgorithm(int configured, const QDate &today);
