#pragma once

// The "Cifra" tab: the default encryption algorithm and the folder for encrypted files.

#include "qsigntypes.h"

#include <QString>
#include <QWizardPage>

namespace Ui {
class EncryptOptionsForm;
}

class EncryptOptionsForm : public QWizardPage {
    Q_OBJECT

public:
    EncryptOptionsForm();
    ~EncryptOptionsForm() override;

    void enableAES128();
    void setComboBoxEncryptAlgo(QSignTypes::EncryptAlgorithm value);
    // The current entry's algorithm; while no entry matches the stored one, the stored
    // value itself, so saving keeps it.
    int getComboBoxEncryptAlgo() const;
    void setLineEditEncryptDefFolder(const QString &folder);
    QString getLineEditEncryptDefFolder() const;

Q_SIGNALS:
    void pushToolButtonEncryptBrowse();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::EncryptOptionsForm *ui;
    int unmatched = 0;
};
