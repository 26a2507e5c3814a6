#pragma once

// The engine-thread end of the callback bridge. The built-in module "interface" lets
// the engine ask the user, in the middle of a call, for a one-time password, proxy
// credentials or a missing content file. Each request leaves as a queued signal for
// the GUI thread (QtInterfaceLink), and the engine thread dispatches its own events
// until the answer is back.

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

// How the one-time password is asked: the dialog with the SMS button, answering a
// (code, password) pair, or a plain password box answering the password alone. Each
// program uses one form; both ends read this setting.
enum class OtpPromptForm { Dialog, InputBox };
void setOtpPromptForm(OtpPromptForm form);
OtpPromptForm otpPromptForm();

class PythonInterfaceLink : public QObject {
    Q_OBJECT

public:
    // The one instance, created on first use on the calling thread (the engine's),
    // which then owns it. Creating it registers "interface" in the running interpreter.
    static PythonInterfaceLink *getInstance();

Q_SIGNALS:
    void callRequested(QString function, QVariantList args);

public Q_SLOTS:
    // Sends one request and waits, without time-out, for its answer.
    QVariantList call(QString function, QVariantList args);
    void onCallDone(QString function, QVariantList result);

    QVariantList askOTP(bool smsSended);
    QString askOTP();
    QString askContentFilePath(QString originalFile);
    QString askProxyCredentials(QString proxy);

private:
    PythonInterfaceLink();
    void registerModule();

    static PythonInterfaceLink *PythonInterfaceLinkInstance;

    bool pending = false;
    QList<QVariant> answer;
    QString pendingName;
};
