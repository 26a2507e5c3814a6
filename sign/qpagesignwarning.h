#pragma once

// Page 8: what is about to be signed, with the legal warning, before the run starts.

#include "signwizardpage.h"

#include <QUrl>

class QLabel;

class QPageSignWarning : public SignWizardPage {
    Q_OBJECT

public:
    explicit QPageSignWarning(QWidget *parent = nullptr);

    void initializePage() override;

public Q_SLOTS:
    void onLinkClicked(QUrl url);
    void onViewDocClicked();

private:
    QLabel *text = nullptr;
};
