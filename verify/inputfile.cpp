/*
 * Keeps one signature record and one certificate record per signer key and owns both through raw
 * pointers in a map. makeItems builds a fresh set from the engine's keys and document codes and
 * hands it to setItems, which swaps it in and frees the old set, so pointers obtained earlier from
 * signature() or certificate() are no longer valid after either call. Once the records are filled,
 * setVerificationStatus folds their statuses into that of the file.
 */
#include "inputfile.h"

#include "certificate.h"
#include "signature.h"

#include <algorithm>

namespace {

void release(const QMap<QString, ItemData *> &items)
{
    for (ItemData *item : items) {
        delete item->signature;
        delete item->certificate;
        delete item;
    }
}

} // namespace

InputFile::InputFile() : InputFile(-1, FileTypeUnknown)
{
}

InputFile::InputFile(int index, FileType type)
    : type(type), index(index), verificationTime(QDateTime::currentDateTimeUtc())
{
}

InputFile::~InputFile()
{
    release(items);
}

Signature *InputFile::signature(const QString &key) const
{
    const ItemData *item = items.value(key);
    return item ? item->signature : nullptr;
}

Certificate *InputFile::certificate(const QString &key) const
{
    const ItemData *item = items.value(key);
    return item ? item->certificate : nullptr;
}

void InputFile::setItems(const QMap<QString, ItemData *> &newItems)
{
    // The member takes the new map before the old records are deleted, so it holds no freed
    // pointers while release runs.
    const QMap<QString, ItemData *> old = items;
    items = newItems;
    release(old);
}

void InputFile::makeItems(const QStringList &keys, const QList<ErrorCodes> &codes,
                          const QDateTime &verifiedAt)
{
    QMap<QString, ItemData *> made;
    for (const QString &key : keys) {
        // A key given twice keeps its later records.
        if (ItemData *earlier = made.take(key))
            release({{key, earlier}});
        auto *item = new ItemData{new Signature(), new Certificate()};
        item->signature->signerKey = key;
        // Without a valid moment the signature keeps the creation time its constructor gave it,
        // and verificationTimeSet is left alone.
        if (verifiedAt.isValid()) {
            item->signature->verificationTime = verifiedAt;
            item->signature->verificationTimeSet = true;
        }
        item->signature->setIntegrityErrors(codes);
        item->signature->setProfile(type);
        made.insert(key, item);
    }
    setItems(made);
}

void InputFile::setVerificationStatus()
{
    for (const ItemData *item : std::as_const(items)) {
        const Signature *s = item->signature;
        const Certificate *c = item->certificate;
        QList<int> statuses{s->integrityStatus, s->legalVerificationStatus, c->validityStatus};
        // A revocation check passed by either list counts as passed, and so does one the
        // validity check skipped.
        if (c->crlStatus != StatusValid && c->ocspStatus != StatusValid && !c->revocationSkipped)
            statuses << c->crlStatus << c->ocspStatus;
        else
            statuses << StatusValid;
        // Undetermined counts as a warning; it is replaced before the maximum is taken, so its own
        // enum value plays no part in the comparison.
        for (int &value : statuses) {
            if (value == StatusUndetermined)
                value = StatusWarning;
        }
        raiseStatus(status, *std::max_element(statuses.cbegin(), statuses.cend()));
    }
}

bool InputFile::modifiedAfterLastSignature() const
{
    // Code 94: the signature covers an earlier revision only. Each later signature covers
    // more, so the last one lacks the end of the file exactly when every one does.
    const int notWholeDocument = 94;
    if (type != FileTypePades)
        return false;
    bool any = false;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        // Only keys without a dot after their first '|' count: "a|1" is checked, "a|1.2" is
        // skipped. If no key is left to check, the answer is false.
        if (it.key().section(QLatin1Char('|'), 1).contains(QLatin1Char('.')))
            continue;
        if (!it.value()->signature->errors.integrityErrors.contains(notWholeDocument))
            return false;
        any = true;
    }
    return any;
}
