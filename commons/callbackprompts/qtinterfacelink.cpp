/*
 * Runs the prompts the engine asks for and hands each answer back by signal. A request arrives as
 * a slot name with its arguments, is looked up in the meta-object, runs its modal dialog to the
 * end and leaves through callDone under the same name. Each prompt runs a nested event loop in
 * which the window can be destroyed, so the dialogs created under that window are heap objects
 * watched by QPointer, and this object is checked again before it emits.
 */
#include "qtinterfacelink.h"

#include "credentialdialog.h"
#include "customfiledialog.h"
#include "otpdialog.h"
#include "pythoninterfacelink.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPointer>

QtInterfaceLink::QtInterfaceLink(QWidget *parent) : QWidget(parent)
{
    // Never shown: explicitly hidden, it stays so when the window is shown.
    hide();
}

// Gives the top-level window, not the direct parent, so that a prompt is modal to the whole
// window; null when the link has no parent.
QWidget *QtInterfaceLink::promptParent() const
{
    return parentWidget() ? parentWidget()->window() : nullptr;
}

void QtInterfaceLink::onCallRequested(QString function, QVariantList args)
{
    QVariantList result;
    // "askOTP" becomes "askOTP(QVariantList)", the form the meta-object stores; indexOfSlot gives
    // -1 when no slot matches.
    const QByteArray signature =
        QMetaObject::normalizedSignature((function + QStringLiteral("(QVariantList)")).toLatin1());
    const int index = metaObject()->indexOfSlot(signature.constData());
    if (index >= 0 && metaObject()->method(index).returnType() == QMetaType::QVariantList) {
        // The window, and this link with it, may go while the prompt is open.
        QPointer<QtInterfaceLink> self(this);
        // A direct connection runs the slot inside this call, so `result` is filled when invoke
        // returns.
        metaObject()->method(index).invoke(this, Qt::DirectConnection,
                                           Q_RETURN_ARG(QVariantList, result),
                                           Q_ARG(QVariantList, args));
        if (!self)
            return;
    }
    Q_EMIT callDone(function, result);
}

QVariantList QtInterfaceLink::askOTP(QVariantList args)
{
    if (otpPromptForm() == OtpPromptForm::InputBox) {
        const QString text = QInputDialog::getText(promptParent(), tr("Inserisci l' OTP"),
                                                   tr("OTP:"), QLineEdit::Password, QString());
        // Cancelling gives an empty text, so this form answers with one element either way, where
        // the dialog below answers with a result code and the OTP.
        return QVariantList{text};
    }

    // On the heap: a prompt destroyed with its window during exec() must not be
    // destroyed a second time here.
    QPointer<OTPDialog> dialog = new OTPDialog(promptParent(), args.value(0).toBool());
    dialog->exec();
    if (!dialog)
        return QVariantList();
    const QVariantList answer{dialog->resultCode, dialog->getOTP()};
    delete dialog;
    return answer;
}

QVariantList QtInterfaceLink::askContentFilePath(QVariantList args)
{
    const QString expected = args.value(0).toString();
    // Has no parent, so the window's destruction cannot delete this stack object.
    CustomFileDialog fileDialog(nullptr);

    QPointer<QMessageBox> question =
        new QMessageBox(QMessageBox::Warning, tr("Selezione contenuto"),
                        tr("Il file corrispondente alla firma detached non è stato trovato.")
                            + QLatin1Char('\n') + tr("Si desidera selezionarlo manualmente?"),
                        QMessageBox::Yes | QMessageBox::No, promptParent());
    const int button = question->exec();
    if (!question)
        return QVariantList();
    delete question;

    QString answer;
    if (button == QMessageBox::Yes) {
        fileDialog.setDirectory(QFileInfo(expected).absolutePath());
        if (fileDialog.exec())
            answer = fileDialog.selectedFiles().value(0);
    }
    // Holds one empty string when the user says No or cancels the file dialog.
    return QVariantList{answer};
}

QVariantList QtInterfaceLink::askProxyCredentials(QVariantList args)
{
    const QString proxy = args.value(0).toString();
    QWidget *window = promptParent();
    QPointer<CredentialDialog> dialog = new CredentialDialog(window);
    if (window)
        dialog->setWindowIcon(window->windowIcon());
    dialog->setTitle(tr("Autenticazione proxy"));
    dialog->setDetails(
        tr("Il proxy %1 ha richiesto le credenziali per l'autenticazione").arg(proxy));
    const int accepted = dialog->exec();
    if (!dialog)
        return QVariantList();
    // A refused dialog gives an empty string, which stays distinct from the ":" of two empty
    // fields accepted.
    const QString answer =
        accepted ? dialog->username + QLatin1Char(':') + dialog->password : QString();
    delete dialog;
    return QVariantList{answer};
}

#include "moc_qtinterfacelink.cpp"
