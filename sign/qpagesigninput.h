#pragma once

// Page 6: everything about one signing run (certificate, PIN, output, signature type,
// hash, time stamp, long-term validation data and the side options). Leaving it forward
// hands the complete request to the engine bridge.

#include "qcertificate.h"
#include "qsigntypes.h"
#include "signinputrules.h"
#include "signwizardpage.h"

#include <QStringList>
#include <QUrl>

#include <memory>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace Ui {
class QPageSignInput;
}

class QPageSignInput : public SignWizardPage {
    Q_OBJECT

public:
    explicit QPageSignInput(QWidget *parent = nullptr);
    ~QPageSignInput() override;

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    // The label of the PIN field asks for the one-time password instead.
    void setOTPLabel();

    // Expands the placeholders of a visible signature's text for the saved defaults:
    // the subject attributes and the custom fields of the profile.
    static QString expandDefaultText(QString text, const QStringList &rdn, bool showKeys,
                                     const QStringList &custom);

    // Paths the user opened from the document list.
    QStringList examinedFiles;

public Q_SLOTS:
    // Signature type and option rules.
    void onTypeChange();
    void onXadesTypeChanged();
    void onP7mAddSignatureChanged();
    void onPadesNormalChanged(bool checked);
    void onPadesPrintSelectChanged(bool checked);
    void onPadesPrintDefaultChanged(bool checked);
    void setPadesChange(bool checked, QRadioButton *button);
    void onTimestampSelect();
    void onTimestampSelectionChanged(int index);
    void enableTimestampType();
    void onCadesLTVChanged(bool on);
    void onCadesLTVChange();
    void onPadesLTVChanged(bool on);
    void onXadesLTVChanged(bool on);
    void enableCadesLTV();
    void enableXadesXL();
    void enablePadesLTV();

    // Remembered last signature.
    void loadSignatureConfiguration();
    void saveLastSignature();

    // Output name.
    void updateOutputFilename();
    void onFilenameChanged(QString text);

    // Documents, certificate and PIN.
    void onLinkClicked(QUrl url);
    void buildOpenedFileList();
    void onMassiveVerificationBtnClicked();
    void onBrowseBtnClicked();
    void onSecureSaveSelected();
    void onViewCertClicked();
    void onCertificateSelectionChanged(int index);
    void onNoCertificateFound();
    void onPinAppButton();
    void setPin(QString pin);
    void onViewDocClicked();

Q_SIGNALS:
    void setSignPar(QString pin, QCertificate *certificate, QSignTypes::SignRequest signRequest,
                    QString outputFilename);
    void checkCertificateValidity(QCertificate *certificate, int shallCheckCertificateChain,
                                  int shallCheckCertificateKeyUsages,
                                  int shallCheckCertificateCrlRevocation,
                                  int shallCheckCertificateOcspRevocation);
    void setPadesPar(QSignTypes::PdfOption pdfOptions);
    void setXadesPar(QSignTypes::XmlOption xadesOptions);
    void getPdfStampFromSmartcard(QCertificate *certificate);
    void setTimestampPar(QSignTypes::TimestampRequest tsRequest, QSignTypes::TimestampMode tsType,
                         QSignTypes::HashAlgorithm tsAlgo);
    void noCertificateFound();
    void askOTP();

private Q_SLOTS:
    void on_checkBox_cadesDetached_toggled(bool checked);
    void on_checkBox_xadesDetached_toggled(bool checked);

private:
    static bool tickedAndShown(const QAbstractButton *box);
    static bool tickedShownEnabled(const QAbstractButton *box);
    void ensureForm();
    void fillCertificates();
    void fillTimestampForms(const InputPageRules &rules);
    QSignTypes::SignType signTypeAt(int index) const;
    InputPageFacts pageFacts() const;
    void applyBase64Rule(int index);
    void switchLtvLevels(bool on, QRadioButton *lt, QRadioButton *lta);
    void enableLtvGroup(const char *key, QGroupBox *group, QLabel *label, const QString &message);
    QCertificate *selectedCertificate() const;
    QString proposedOutput(const QString &current) const;
    void assemblePadesOptions();
    void assembleXadesOptions(QSignTypes::XmlOption &copy);
    bool useConfiguredTimestampService();

    std::unique_ptr<Ui::QPageSignInput> ui;
    // Shown beside the PIN while the wizard has no socket for the companion application.
    QLabel *companionNotice = nullptr;
    bool userDefinedOutputName = false;
    bool hasXmlInput = false;
    bool noCertificateDialogOpen = false;
    bool otpLabel = false;
};
