#pragma once

// The wizard's first page: a busy indicator while the engine reads the configuration.
// The user cannot leave it; the wizard moves on once the configuration has arrived.

#include <QWizardPage>

class QLabel;
class QProgressBar;
class QVBoxLayout;

class OptionLoadingPage : public QWizardPage {
    Q_OBJECT

public:
    explicit OptionLoadingPage(QWidget *parent = nullptr);

    void initializePage() override;
    bool isComplete() const override;
    int nextId() const override;

private:
    QLabel *label;
    QProgressBar *progressBar;
    QVBoxLayout *layout;
};
