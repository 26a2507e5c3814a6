/*
 * Declares the page that asks for the PIN; its texts come from DecryptWizard on entry, and the PIN
 * goes back there on Next.
 */
#pragma once

// Page 1: the recipient found on the card and the PIN of its key.

#include <QWizardPage>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

class DecryptPage : public QWizardPage {
    Q_OBJECT

public:
    explicit DecryptPage(QWidget *parent = nullptr);
    ~DecryptPage() override;

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override;

    QLabel *pinLabel;
    QLineEdit *pinEdit;
    QPushButton *detailsButton;
    QLabel *algorithmLabel;

private Q_SLOTS:
    void onCertDetailButtonClicked();

private:
    QVBoxLayout *verticalLayout;
    QHBoxLayout *buttonRow;
    QHBoxLayout *pinRow;
    // Set once verticalLayout owns algorithmLabel and both rows; until then the destructor deletes
    // them.
    bool laidOut = false;
};
