#pragma once

// Page 7: the signature policy of the run (identifier, address, hash algorithm, hash).

#include "qsigntypes.h"
#include "signwizardpage.h"

class QComboBox;
class QLineEdit;

class QPageEPESSettings : public SignWizardPage {
    Q_OBJECT

public:
    explicit QPageEPESSettings(QWidget *parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

Q_SIGNALS:
    void setSignaturePolicyValues(QSignTypes::SignaturePolicyValues *signaturePolicyValues);

private:
    QLineEdit *oidEdit = nullptr;
    QLineEdit *uriEdit = nullptr;
    QComboBox *hashCombo = nullptr;
    QLineEdit *hashEdit = nullptr;
};
