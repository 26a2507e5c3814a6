#pragma once

// Page 2: a PKCS#12 file and its password, when the user chose that road.

#include <QWizardPage>

class QLabel;
class QLineEdit;
class QPushButton;

class DecryptP12Page : public QWizardPage {
    Q_OBJECT

public:
    explicit DecryptP12Page(QWidget *parent = nullptr);
    ~DecryptP12Page() override;

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override;

    QLabel *pathLabel;
    QLineEdit *pathEdit;
    QPushButton *browseButton;
    QLabel *passwordLabel;
    QLineEdit *passwordEdit;

private Q_SLOTS:
    void onP12BrowseButtonClicked();
};
