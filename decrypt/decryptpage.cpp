/*
 * Shows the card recipient and the two algorithm names, asks for the PIN and passes it to the
 * wizard on Next. Names and certificate are read from DecryptWizard whenever the page is
 * initialised, so onRecipientDetailsReceived has to store them before it calls next(). The PIN is
 * not checked here; the final page reports what the engine made of it.
 */
#include "decryptpage.h"

#include "decryptwizard.h"

#include "qcertificatedlg.h"
#include "resourcepixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

DecryptPage::DecryptPage(QWidget *parent)
    : QWizardPage(parent),
      pinLabel(new QLabel(tr("Inserire il PIN:"), this)),
      pinEdit(new QLineEdit(this)),
      detailsButton(new QPushButton(tr("Dettagli certificato..."), this)),
      algorithmLabel(new QLabel(tr("Algoritmo di cifra:"))),
      verticalLayout(new QVBoxLayout(this)),
      buttonRow(new QHBoxLayout),
      pinRow(new QHBoxLayout)
{
    // verticalLayout is already the page's layout but stays empty until initializePage, so the two
    // rows and algorithmLabel have no owner yet.
    pinEdit->setEchoMode(QLineEdit::Password);
    pinEdit->setObjectName(QStringLiteral("pinEdit"));
    buttonRow->addWidget(detailsButton);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pinRow->addWidget(pinEdit);
    pinRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setTitle(tr("Decifra"));
    setSubTitle(QStringLiteral(" "));
    setPixmap(QWizard::WatermarkPixmap, resourcePixmap(QStringLiteral(":/res/watermark.png")));
    setPixmap(QWizard::BackgroundPixmap, resourcePixmap(QStringLiteral(":/res/watermark.png")));
    connect(pinEdit, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(detailsButton, &QPushButton::clicked, this, &DecryptPage::onCertDetailButtonClicked);
}

DecryptPage::~DecryptPage()
{
    // Made without a parent; the page's layout owns them once the page was shown.
    if (!laidOut) {
        delete algorithmLabel;
        // Deleting a layout frees its spacer but not the widgets it arranges; pinEdit and
        // detailsButton are children of the page and go with it.
        delete buttonRow;
        delete pinRow;
    }
}

void DecryptPage::initializePage()
{
    const auto *w = qobject_cast<DecryptWizard *>(wizard());
    pinLabel->setText(tr("Inserire il PIN per %1:").arg(w->recipientCertificate.name));
    // The page is initialised again after Back and Next, and adding the same items twice would
    // corrupt the layout; the flag also tells the destructor who owns them.
    if (!laidOut) {
        verticalLayout->addWidget(pinLabel);
        verticalLayout->addLayout(pinRow);
        verticalLayout->addLayout(buttonRow);
        verticalLayout->addWidget(algorithmLabel);
        laidOut = true;
    }
    // The two-argument arg() fills both places in one pass, so a "%" in the first name is not
    // taken for a marker. An unknown identifier leaves its side of the "+" blank.
    algorithmLabel->setText(
        tr("Algoritmo di cifra: %1 + %2").arg(w->contentAlgorithmName, w->keyAlgorithmName));
}

bool DecryptPage::isComplete() const
{
    // One character is enough; PIN length and validity are reported later through the engine's
    // status.
    return !pinEdit->text().isEmpty();
}

bool DecryptPage::validatePage()
{
    // The field keeps what was typed, as the PKCS#12 page does: after a failure "Indietro"
    // brings the user back to it to correct the PIN.
    qobject_cast<DecryptWizard *>(wizard())->setPin(pinEdit->text());
    return true;
}

int DecryptPage::nextId() const
{
    // The default would be the next higher id, P12Page (2), so the jump to FinalPage (3) has to be
    // stated.
    return DecryptWizard::FinalPage;
}

void DecryptPage::onCertDetailButtonClicked()
{
    QCertificateDlg dialog(this);
    dialog.populate(qobject_cast<DecryptWizard *>(wizard())->recipientCertificate.data);
    dialog.exec();
}
