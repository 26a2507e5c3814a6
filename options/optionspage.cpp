#include "optionspage.h"

#include <QPixmap>
#include <QWizard>

OptionsPage::OptionsPage(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Modifica opzioni per il Sorvela"));
    setSubTitle(tr(" "));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":/res/watermark.png")));
    setPixmap(QWizard::BackgroundPixmap, QPixmap(QStringLiteral(":/res/watermark.png")));
}

void OptionsPage::initializePage()
{
    // "Ripristina" belongs to single tabs, never to the page.
    if (QWizard *w = wizard()) {
        w->setOption(QWizard::HaveCustomButton1, true);
        w->setOption(QWizard::HaveCustomButton1, false);
    }
}

void OptionsPage::onCertificateStoreReceived(int, QList<PythonCertificate>)
{
}
void OptionsPage::onEncryptedConfReceived(QString, QString)
{
}
void OptionsPage::onDecryptConfReceived(QString, QString)
{
}
void OptionsPage::onProxyAutoConfReceived(int, QString)
{
}
void OptionsPage::onCustomButtonClicked(int)
{
}
