#pragma once

// Page 0: the cards are being read. It never completes by itself: the wizard moves on
// once the bridge has answered the card check.

#include <QWizardPage>

class QLabel;
class QProgressBar;
class QVBoxLayout;

class DecryptCardLoadPage : public QWizardPage {
    Q_OBJECT

public:
    explicit DecryptCardLoadPage(QWidget *parent = nullptr);

    void initializePage() override;
    bool isComplete() const override;
    int nextId() const override;

private:
    QVBoxLayout *layout;
    QProgressBar *progressBar;
    QLabel *label;
};
