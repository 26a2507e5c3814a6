#pragma once

// Page 9: the time-stamp service of the run, from "tsaConf.ini", with the user name and
// password of the chosen service, which the user may override for this run.

#include "qsigntypes.h"
#include "signwizardpage.h"

#include <QDir>
#include <QList>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

class QPageTimestamp : public SignWizardPage {
    Q_OBJECT

public:
    QPageTimestamp();

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    void getTsaList();
    void fillTsaCombo();
    void updateField(int index);

    QComboBox *serviceCombo() const { return combo; }
    QLineEdit *userField() const { return user; }
    QLineEdit *passwordField() const { return password; }
    QPushButton *configureButton() const { return configure; }

Q_SIGNALS:
    void setTimestampPar(QSignTypes::TimestampRequest tsRequest, QSignTypes::TimestampMode tsType,
                         QSignTypes::HashAlgorithm tsAlgo);

private Q_SLOTS:
    void onComboChange(int index);
    void onConfButtonClick();

private:
    void build();
    bool modifyDisabled() const;

    QDir folder;
    QGridLayout *grid = nullptr;
    const QString fileName;
    QList<QSignTypes::TimestampRequest> services;
    QComboBox *combo = nullptr;
    QLineEdit *user = nullptr;
    QLineEdit *password = nullptr;
    QPushButton *configure = nullptr;
};
