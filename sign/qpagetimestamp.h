#pragma once

// Page 9: the time-stamp service of the run.

#include "qsigntypes.h"
#include "signwizardpage.h"

class QComboBox;

class QPageTimestamp : public SignWizardPage {
    Q_OBJECT

public:
    QPageTimestamp();

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

Q_SIGNALS:
    void setTimestampPar(QSignTypes::TimestampRequest tsRequest, QSignTypes::TimestampMode tsType,
                         QSignTypes::HashAlgorithm tsAlgo);

private:
    QComboBox *serviceCombo = nullptr;
    QList<QSignTypes::TimestampRequest> services;
};
