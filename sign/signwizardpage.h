#pragma once

// What every page of the signing wizard shares: the way to its wizard, the router as
// its next id, and the watermark and background pictures.

#include <QWizardPage>

class QLabel;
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

    // A page with a PIN field: the hidden line that says the companion application cannot
    // send the PIN, and showing it while the wizard has no PIN socket.
    QLabel *makeCompanionNotice();
    void updateCompanionNotice(QLabel *notice, bool pinAsked) const;
};
