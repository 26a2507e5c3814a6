#pragma once

// What every page of the signing wizard shares: the way to its wizard, the router as
// its next id, and the watermark and background pictures.

#include <QWizardPage>

class QSignWizard;

class SignWizardPage : public QWizardPage {
    Q_OBJECT

public:
    explicit SignWizardPage(QWidget *parent = nullptr);

    // Every page but the result page lets the wizard decide what follows.
    int nextId() const override;

protected:
    // Null until the page is registered.
    QSignWizard *signWizard() const;
};
