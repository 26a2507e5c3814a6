#pragma once

// One file of a verification run, with one item per signer key of the engine's answer
// and the file's combined verdict.

#include "verifytypes.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMap>
#include <QString>

class Certificate;
class Signature;

// The records of one signer key; the file owns both.
struct ItemData {
    Signature *signature = nullptr;
    Certificate *certificate = nullptr;
};

class InputFile {
public:
    InputFile();
    InputFile(int index, FileType type);
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    QFileInfo fileInfo;
    FileType type = FileTypeUnknown;
    int index = -1;
    bool temporary = false;
    QMap<QString, ItemData *> items;
    VerificationStatus status = StatusValid;
    int handle = -1;
    int topLevelRows = 0;
    int timestampCount = 0;
    QDateTime verificationTime;

    Signature *signature(const QString &key) const;
    Certificate *certificate(const QString &key) const;
    // Folds the statuses of every item into `status`, which never goes down.
    void setVerificationStatus();
    // A PDF none of whose signatures covers the whole file: it was changed after its
    // last signature.
    bool modifiedAfterLastSignature() const;
    // Replaces the items (a new verification of the file), releasing the old ones.
    void setItems(const QMap<QString, ItemData *> &newItems);
    // New items, one a signer key, each with the document's codes and the moment the
    // engine verified at (none when invalid); they replace the old ones.
    void makeItems(const QStringList &keys, const QList<ErrorCodes> &codes,
                   const QDateTime &verifiedAt);
};
