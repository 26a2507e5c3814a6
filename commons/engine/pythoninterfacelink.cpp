#include "pythoninterfacelink.h"

#include "pyembed.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaMethod>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>

namespace {

std::atomic<int> promptForm{int(OtpPromptForm::Dialog)};

// How often a waiting request takes an answer queued to its thread, and looks whether
// anyone is still there to answer it. Answers given on another thread wake it at once.
constexpr int answerPollMs = 20;

qint64 integerArgument(const QVariantList &args)
{
    if (args.isEmpty())
        return 0;
    const QVariant value = args.first();
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return value.toLongLong();
    default:
        return 0;
    }
}

// The first argument when it is a text, read as a C string.
QString textArgument(const QVariantList &args)
{
    if (args.isEmpty() || args.first().typeId() != QMetaType::QString)
        return QString();
    return PyEmbed::cString(args.first().toString());
}

// The functions of "interface" reach the link of their own interpreter.
QVariant interface_ask_proxy_credentials(PythonInterfaceLink *link, const QVariantList &args)
{
    const QString proxy = textArgument(args);
    return PyEmbed::cString(link->askProxyCredentials(proxy));
}

QVariant interface_ask_content_file(PythonInterfaceLink *link, const QVariantList &args)
{
    const QString path = textArgument(args);
    return PyEmbed::cString(link->askContentFilePath(path));
}

QVariant interface_ask_otp(PythonInterfaceLink *link, const QVariantList &args)
{
    if (otpPromptForm() == OtpPromptForm::InputBox)
        return PyEmbed::cString(link->askOTP());

    const QVariantList answer = link->askOTP(integerArgument(args) > 0);
    bool isNumber = false;
    const int code = answer.value(0).toInt(&isNumber);
    // A QVariantList result reaches the engine as a tuple.
    return QVariantList{qlonglong(isNumber ? code : 0),
                        PyEmbed::cString(answer.value(1).toString())};
}

// The link of the running interpreter, and whether prompts are cancelled.
std::mutex instanceMutex;
PythonInterfaceLink *instance = nullptr;
std::atomic<bool> promptsCancelled{false};

} // namespace

void setOtpPromptForm(OtpPromptForm form)
{
    promptForm = int(form);
}

OtpPromptForm otpPromptForm()
{
    return OtpPromptForm(promptForm.load());
}

PythonInterfaceLink *PythonInterfaceLink::getInstance()
{
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (!instance && PyEmbed::isInitialized()) {
        instance = new PythonInterfaceLink();
        instance->registerModule();
        PythonInterfaceLink *link = instance;
        // The link goes with its interpreter, on the interpreter's thread: its prompts
        // are cancelled first, and it is deleted once no thread waits in it.
        PyEmbed::atShutdown([link]() { link->close(); }, [link]() { delete link; });
    }
    return instance;
}

void PythonInterfaceLink::setPromptsCancelled(bool cancelled)
{
    promptsCancelled = cancelled;
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (instance) {
        // Taking the link's mutex orders the flag before the waiter's next look at it.
        std::lock_guard<std::mutex> waiting(instance->mutex);
        instance->answered.notify_all();
    }
}

PythonInterfaceLink::PythonInterfaceLink() : QObject(nullptr)
{
}

PythonInterfaceLink::~PythonInterfaceLink()
{
    close();
}

void PythonInterfaceLink::close()
{
    {
        std::lock_guard<std::mutex> lock(instanceMutex);
        if (instance == this)
            instance = nullptr;
    }
    closed = true;
    std::lock_guard<std::mutex> lock(mutex);
    answered.notify_all();
}

bool PythonInterfaceLink::cancelled() const
{
    return closed.load() || promptsCancelled.load();
}

void PythonInterfaceLink::registerModule()
{
    using namespace std::placeholders;
    PyEmbed::addModule(
        QStringLiteral("interface"),
        {{QStringLiteral("ask_proxy_credentials"),
          std::bind(interface_ask_proxy_credentials, this, _1)},
         {QStringLiteral("ask_content_file"), std::bind(interface_ask_content_file, this, _1)},
         {QStringLiteral("ask_otp"), std::bind(interface_ask_otp, this, _1)}});
}

QVariantList PythonInterfaceLink::call(QString function, QVariantList args)
{
    const QMetaMethod request = QMetaMethod::fromSignal(&PythonInterfaceLink::callRequested);
    // Nobody to answer (the window is gone, or was never connected), or the program is
    // quitting: the request counts as cancelled rather than keeping the engine thread
    // waiting for ever.
    if (!isSignalConnected(request) || cancelled())
        return QVariantList();

    {
        std::lock_guard<std::mutex> lock(mutex);
        pending = true;
        pendingName = function;
        answer.clear();
    }
    Q_EMIT callRequested(function, args);

    QVariantList result;
    {
        // The engine is inside its call while the user answers; other threads may use
        // the interpreter meanwhile.
        PyEmbed::Unlock unlock;
        std::unique_lock<std::mutex> lock(mutex);
        while (pending) {
            if (cancelled() || !isSignalConnected(request)) {
                pending = false;
                answer.clear();
                break;
            }
            // An answer queued to this thread is taken here and nothing else is: the
            // engine is not re-entrant, so other requests wait for the call to end.
            if (thread() == QThread::currentThread()) {
                lock.unlock();
                QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
                lock.lock();
                if (!pending)
                    break;
            }
            answered.wait_for(lock, std::chrono::milliseconds(answerPollMs));
        }
        result = answer;
        // A late answer to this request finds no name to match and is dropped.
        pendingName.clear();
    }
    return result;
}

void PythonInterfaceLink::onCallDone(QString function, QVariantList result)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!pending || function != pendingName)
        return;
    answer = result;
    pending = false;
    answered.notify_all();
}

QVariantList PythonInterfaceLink::askOTP(bool smsSended)
{
    return call(QStringLiteral("askOTP"), QVariantList{QVariant(smsSended)});
}

QString PythonInterfaceLink::askOTP()
{
    return call(QStringLiteral("askOTP"), QVariantList()).value(0).toString();
}

QString PythonInterfaceLink::askContentFilePath(QString originalFile)
{
    return call(QStringLiteral("askContentFilePath"), QVariantList{QVariant(originalFile)})
        .value(0)
        .toString();
}

QString PythonInterfaceLink::askProxyCredentials(QString proxy)
{
    return call(QStringLiteral("askProxyCredentials"), QVariantList{QVariant(proxy)})
        .value(0)
        .toString();
}
