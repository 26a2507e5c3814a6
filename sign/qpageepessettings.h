#pragma once

// Page 7: the explicit signature policy of the run (identifier, address, hash algorithm
// and hash value), checked while typed and remembered in the profile.

#include "qsigntypes.h"
#include "signwizardpage.h"

#include <memory>

namespace Ui {
class QPageEPESSettings;
}

class QPageEPESSettings : public SignWizardPage {
    Q_OBJECT

public:
    explicit QPageEPESSettings(QWidget *parent = nullptr);
    ~QPageEPESSettings() override;

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    static bool isValidOid(const QString &text);
    static bool isValidUri(const QString &text);
    static bool isValidHash(const QString &text);

Q_SIGNALS:
    void setSignaturePolicyValues(QSignTypes::SignaturePolicyValues *signaturePolicyValues);

private Q_SLOTS:
    void checkOID();
    void checkURI();
    void checkHashValue();
    void setOIDWarning();
    void setURIWarning();
    void setHashValueWarning();

private:
    void build();

    std::unique_ptr<Ui::QPageEPESSettings> ui;
    bool oidValid = false;
    bool uriValid = false;
    bool hashValid = false;
};
