#pragma once

// Page 6: the certificate and the PIN of the run.

#include "qcertificate.h"
#include "qsigntypes.h"
#include "signwizardpage.h"

#include <QUrl>

class QComboBox;
class QLabel;
class QLineEdit;

class QPageSignInput : public SignWizardPage {
    Q_OBJECT

public:
    explicit QPageSignInput(QWidget *parent = nullptr);

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;

    // The label of the PIN field asks for the one-time password instead.
    void setOTPLabel();
    void onNoCertificateFound();

public Q_SLOTS:
    void setPin(QString pin);
    void onLinkClicked(QUrl url);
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

private:
    void build();
    void onCertificateChanged(int index);

    QLabel *filesLabel = nullptr;
    QComboBox *certificateCombo = nullptr;
    QLabel *pinLabel = nullptr;
    QLineEdit *pinEdit = nullptr;
    bool otpLabel = false;
};
