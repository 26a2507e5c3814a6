#pragma once

// Page 1: a busy indicator while the certificates are read from the card or the remote
// service. The wizard moves past it when they, or an error, arrive.

#include "signwizardpage.h"

#include <memory>

namespace Ui {
class QPageCertificateWait;
}

class QPageCertificateWait : public SignWizardPage {
    Q_OBJECT

public:
    explicit QPageCertificateWait(QWidget *parent = nullptr);
    ~QPageCertificateWait() override;

    void initializePage() override;
    bool isComplete() const override;

private:
    Ui::QPageCertificateWait *form();

    std::unique_ptr<Ui::QPageCertificateWait> ui;
};
