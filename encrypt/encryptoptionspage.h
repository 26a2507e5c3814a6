#pragma once

// Page 1 of the encryption wizard: where the output goes, the algorithm, PEM form and
// whether the originals are destroyed. In a sign-and-encrypt run only the algorithm.

#include "qsigntypes.h"

#include <QWizardPage>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

class EncryptOptionsPage : public QWizardPage {
    Q_OBJECT

public:
    EncryptOptionsPage();

    void initializePage() override;
    bool isComplete() const override;
    int nextId() const override;
    bool validatePage() override;
    void updateOutfileName();

Q_SIGNALS:
    void setEncryptionPar(QString outFilename, QSignTypes::EncryptAlgorithm algo, bool saveAsPEM);

public Q_SLOTS:
    void onBrowseBtnClicked();
    void onDestroyDocumentCliked();

private:
    // The form, made on the first visit: nothing of it is on the first page.
    void buildForm();

    QVBoxLayout *pageLayout = nullptr;
    QHBoxLayout *outputRowLayout = nullptr;
    QLabel *outputLabel = nullptr;
    QLineEdit *outputField = nullptr;
    QToolButton *browseButton = nullptr;
    QCheckBox *destroyBox = nullptr;
    QComboBox *algorithmBox = nullptr;
    QCheckBox *pemBox = nullptr;
    bool outputChosen = false;
};
