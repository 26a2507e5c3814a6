#include "qpagefinal.h"

#include "qsignwizard.h"

#include <QHBoxLayout>
#include <QLabel>

QPageFinal::QPageFinal()
{
    setObjectName(QStringLiteral("QPageFinal"));
    setTitle(tr("Risultato"));
    setFinalPage(true);
}

void QPageFinal::initializePage()
{
    if (!message) {
        auto *layout = new QHBoxLayout(this);
        icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("icon"));
        message = new QLabel(this);
        message->setObjectName(QStringLiteral("message"));
        message->setWordWrap(true);
        layout->addWidget(icon, 0, Qt::AlignTop);
        layout->addWidget(message, 1, Qt::AlignTop);
    }
    const QSignWizard *w = signWizard();
    bool failed = w->lastResult != 0;
    for (const SignError &error : w->signErrors)
        failed = failed || error.code != 0;
    QString text;
    if (!failed && !w->signErrors.isEmpty()) {
        text = tr("Firma completata con successo.");
    } else if (w->lastResult != 0) {
        text = tr("Operazione non riuscita (codice %1, %2).").arg(w->lastResult).arg(w->lastCode);
        if (!w->lastMessage.isEmpty())
            text += QStringLiteral("<br>") + w->lastMessage.toHtmlEscaped();
    } else {
        text = tr("Nessun file è stato firmato.");
    }
    message->setText(text);
    icon->setPixmap(
        QPixmap(failed ? QStringLiteral(":/res/error.png") : QStringLiteral(":/res/succes.png")));
}

int QPageFinal::nextId() const
{
    return -1;
}
