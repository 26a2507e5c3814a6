#pragma once

// Page 8, before signing: with a certificate of legal value and no warnings, the
// declaration that the documents were examined (Next waits for its tick); otherwise the
// certificate's problems, with Next enabled at once.

#include "signwizardpage.h"

#include <QStringList>
#include <QUrl>

#include <memory>

class QCertificate;
namespace Ui {
class QPageSignWarning;
}

class QPageSignWarning : public SignWizardPage {
    Q_OBJECT
    Q_PROPERTY(bool legallyValid MEMBER legallyValid)

public:
    explicit QPageSignWarning(QWidget *parent = nullptr);
    ~QPageSignWarning() override;

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    void buildOpenedFileList();
    // The form, built on the first visit; null before.
    Ui::QPageSignWarning *form() const { return ui.get(); }

public Q_SLOTS:
    void onLinkClicked(QUrl url);
    void onViewDocClicked();

private:
    void build();

    std::unique_ptr<Ui::QPageSignWarning> ui;
    QCertificate *certificate = nullptr;
    QStringList openedFiles;
    bool legallyValid = false;
};
