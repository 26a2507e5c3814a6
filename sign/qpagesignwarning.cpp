#include "qpagesignwarning.h"

#include "qsignwizard.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

QPageSignWarning::QPageSignWarning(QWidget *parent) : SignWizardPage(parent)
{
    setObjectName(QStringLiteral("QPageSignWarning"));
    setTitle(tr("Attenzione"));
    setSubTitle(tr("Verificare i documenti prima di firmarli"));
}

void QPageSignWarning::initializePage()
{
    if (!text) {
        auto *layout = new QVBoxLayout(this);
        text = new QLabel(this);
        text->setObjectName(QStringLiteral("warningText"));
        text->setWordWrap(true);
        layout->addWidget(text);
        layout->addStretch();
        connect(text, &QLabel::linkActivated, this,
                [this](const QString &link) { onLinkClicked(QUrl(link)); });
    }
    QString files;
    for (const QString &file : signWizard()->inputFiles)
        files += QStringLiteral("<li>%1</li>").arg(QFileInfo(file).fileName().toHtmlEscaped());
    text->setText(tr("Si sta per apporre una firma digitale sui seguenti documenti:")
                  + QStringLiteral("<ul>%1</ul>").arg(files));
}

void QPageSignWarning::onLinkClicked(QUrl url)
{
    QDesktopServices::openUrl(url);
}

void QPageSignWarning::onViewDocClicked()
{
    if (QSignWizard *w = signWizard(); w && !w->inputFiles.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(w->inputFiles.first()));
}
