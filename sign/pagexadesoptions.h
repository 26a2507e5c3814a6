#pragma once

// Page 12: the advanced XAdES options of the run.

#include "qsigntypes.h"
#include "signwizardpage.h"

class QComboBox;

class PageXadesOptions : public SignWizardPage {
    Q_OBJECT

public:
    explicit PageXadesOptions(QWidget *parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

Q_SIGNALS:
    void setXadesPar(QSignTypes::XmlOption xadesOptions);

private:
    QComboBox *levelCombo = nullptr;
};
