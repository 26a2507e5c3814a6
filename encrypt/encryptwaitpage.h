#pragma once

// Page 2 of the encryption wizard: adds the default certificates to the recipients,
// sends the first file and shows a busy bar while the files are encrypted.

#include "qcertificate.h"

#include <QList>
#include <QWizardPage>

class QLabel;
class QProgressBar;
class QVBoxLayout;

class EncryptWaitPage : public QWizardPage {
    Q_OBJECT

public:
    EncryptWaitPage();

    void initializePage() override;
    bool isComplete() const override;
    int nextId() const override;

Q_SIGNALS:
    void requestEncrypt(QList<QCertificate> recipients);

private:
    // Made on the first visit, as the later pages' forms are.
    QVBoxLayout *layout = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *label = nullptr;
};
