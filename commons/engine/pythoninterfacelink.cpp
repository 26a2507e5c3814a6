#include "pythoninterfacelink.h"

#include "pyembed.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaMethod>
#include <QMutex>
#include <QTimer>

#include <atomic>

namespace {

std::atomic<int> promptForm{int(OtpPromptForm::Dialog)};

// How often a waiting request looks whether anyone is still there to answer it.
constexpr int answererCheckMs = 250;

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

QVariant interface_ask_proxy_credentials(const QVariantList &args)
{
    const QString proxy = textArgument(args);
    return PyEmbed::cString(PythonInterfaceLink::getInstance()->askProxyCredentials(proxy));
}

QVariant interface_ask_content_file(const QVariantList &args)
{
    const QString path = textArgument(args);
    return PyEmbed::cString(PythonInterfaceLink::getInstance()->askContentFilePath(path));
}

QVariant interface_ask_otp(const QVariantList &args)
{
    PythonInterfaceLink *link = PythonInterfaceLink::getInstance();
    if (otpPromptForm() == OtpPromptForm::InputBox)
        return PyEmbed::cString(link->askOTP());

    const QVariantList answer = link->askOTP(integerArgument(args) > 0);
    bool isNumber = false;
    const int code = answer.value(0).toInt(&isNumber);
    // A QVariantList result reaches the engine as a tuple.
    return QVariantList{qlonglong(isNumber ? code : 0),
                        PyEmbed::cString(answer.value(1).toString())};
}

} // namespace

void setOtpPromptForm(OtpPromptForm form)
{
    promptForm = int(form);
}

OtpPromptForm otpPromptForm()
{
    return OtpPromptForm(promptForm.load());
}

PythonInterfaceLink *PythonInterfaceLink::PythonInterfaceLinkInstance = nullptr;

PythonInterfaceLink *PythonInterfaceLink::getInstance()
{
    static QMutex creation;
    QMutexLocker lock(&creation);
    if (!PythonInterfaceLinkInstance)
        PythonInterfaceLinkInstance = new PythonInterfaceLink();
    return PythonInterfaceLinkInstance;
}

PythonInterfaceLink::PythonInterfaceLink() : QObject(nullptr)
{
    if (PyEmbed::isInitialized())
        registerModule();
}

void PythonInterfaceLink::registerModule()
{
    PyEmbed::addModule(QStringLiteral("interface"),
                       {{QStringLiteral("ask_proxy_credentials"), interface_ask_proxy_credentials},
                        {QStringLiteral("ask_content_file"), interface_ask_content_file},
                        {QStringLiteral("ask_otp"), interface_ask_otp}});
}

QVariantList PythonInterfaceLink::call(QString function, QVariantList args)
{
    const QMetaMethod request = QMetaMethod::fromSignal(&PythonInterfaceLink::callRequested);
    // Nobody to answer (the window is gone, or was never connected): the request
    // counts as cancelled rather than keeping the engine thread waiting for ever.
    if (!isSignalConnected(request))
        return QVariantList();

    pending = true;
    pendingName = function;
    answer.clear();
    Q_EMIT callRequested(function, args);

    {
        // The engine is inside its call while the user answers; other threads may use
        // the interpreter meanwhile.
        PyEmbed::Unlock unlock;
        QTimer answererCheck;
        answererCheck.start(answererCheckMs);
        while (pending) {
            if (!isSignalConnected(request)) {
                pending = false;
                answer.clear();
                break;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
    }
    // A late answer to this request finds no name to match and is dropped.
    pendingName.clear();
    return answer;
}

void PythonInterfaceLink::onCallDone(QString function, QVariantList result)
{
    if (!pending || function != pendingName)
        return;
    answer = result;
    pending = false;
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
