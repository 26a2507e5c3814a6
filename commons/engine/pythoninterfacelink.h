#pragma once

// The engine-thread end of the callback bridge. The built-in module "interface" lets
// the engine ask the user, in the middle of a call, for a one-time password, proxy
// credentials or a missing content file. Each request leaves as a queued signal for
// the GUI thread (QtInterfaceLink) and the engine thread waits for the answer without
// serving anything else: requests queued for the engine thread meanwhile run after the
// engine call, in their order.
//
// One link per interpreter: created on the interpreter's thread by the first
// getInstance() there, it registers "interface" in that interpreter and is deleted
// when the interpreter shuts down.

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <mutex>

// How the one-time password is asked: the dialog with the SMS button, answering a
// (code, password) pair, or a plain password box answering the password alone. Each
// program uses one form; both ends read this setting.
enum class OtpPromptForm { Dialog, InputBox };
void setOtpPromptForm(OtpPromptForm form);
OtpPromptForm otpPromptForm();

class PythonInterfaceLink : public QObject {
    Q_OBJECT

public:
    // The link of the running interpreter, created on first use on the calling thread,
    // which should be the interpreter's own. Null when no interpreter runs.
    static PythonInterfaceLink *getInstance();

    // While set, every prompt, waiting or to come, is answered as cancelled. A host
    // that stops its engine thread sets it before it waits for the thread and clears
    // it afterwards.
    static void setPromptsCancelled(bool cancelled);

    ~PythonInterfaceLink() override;

Q_SIGNALS:
    void callRequested(QString function, QVariantList args);

public Q_SLOTS:
    // Sends one request and waits, without time-out, for its answer; cancelled (an
    // empty list) when nobody is connected to answer, when the window end goes while it
    // waits, or when prompts are cancelled.
    QVariantList call(QString function, QVariantList args);
    // Takes an answer, on any thread.
    void onCallDone(QString function, QVariantList result);

    QVariantList askOTP(bool smsSended);
    QString askOTP();
    QString askContentFilePath(QString originalFile);
    QString askProxyCredentials(QString proxy);

private:
    PythonInterfaceLink();
    void registerModule();
    // Answers what waits, and all that comes, as cancelled.
    void close();
    bool cancelled() const;

    std::atomic<bool> closed{false};

    // Written by the answering side and read by the waiting one: all under `mutex`.
    std::mutex mutex;
    std::condition_variable answered;
    bool pending = false;
    QList<QVariant> answer;
    QString pendingName;
};
