/*
 * Runs the engine calls of the trusted-list updater and turns its progress reports into lines for
 * the window. The single instance posts a call by name together with the signature of the signal
 * that brings back the result. While a call runs, the engine reports through
 * progress_controller.send_message; the id is looked up in the message table, its markers are
 * filled and the line leaves as sendCurrentMessage.
 */
#include "listkeeperthread.h"

#include "pyembed.h"
#include "pythoninterfacelink.h"

namespace {
ListkeeperThread *ListkeeperThreadInstance = nullptr;
}

ListkeeperThread::ListkeeperThread(QObject *parent)
    : PythonWorker(QStringLiteral("_listkeeper_"), parent)
{
    // The texts are translated once, here, so a translator installed after the first getInstance()
    // no longer changes them.
    messages.insert("send_request", tr("Caricamento dati in corso"));
    messages.insert("request_recived", tr("Dati ricevuti"));
    messages.insert("update_store_in_progress", tr("Controllo dati"));
    messages.insert("copying_files", tr("Caricamento lista dei certificatori"));
    messages.insert("writing_remote_version", tr("Scrittura dati remoti"));
    messages.insert("remove_old_store", tr("Rimozione precedente lista dei certificatori"));
    messages.insert("loading_new_store", tr("Caricamento nuova lista dei certificatori "));
}

ListkeeperThread *ListkeeperThread::getInstance()
{
    if (!ListkeeperThreadInstance)
        ListkeeperThreadInstance = new ListkeeperThread;
    return ListkeeperThreadInstance;
}

void ListkeeperThread::release()
{
    delete ListkeeperThreadInstance;
    // Without this reset the next getInstance() would return the deleted object; with it, a second
    // release() does nothing.
    ListkeeperThreadInstance = nullptr;
}

void ListkeeperThread::loadApplication(const QString &path)
{
    // The signal is named by text, so a renamed signal or a changed parameter type has to be
    // changed here as well.
    call(QStringLiteral("load_application"), {safePathString(path)},
         QStringLiteral("applicationLoaded(QList<QVariant>)"), false, QThread::LowPriority);
}

void ListkeeperThread::callService(const QString &serverUrl, const QString &resourcesPath,
                                   const QString &profilePath, QSignTypes::Proxy proxy, bool shown)
{
    call(QStringLiteral("check_tsl_and_download"),
         {serverUrl, safePathString(resourcesPath), safePathString(profilePath),
          QVariant::fromValue(PyEmbed::Boolean{true}), proxy.address, proxy.username,
          proxy.password, QVariant::fromValue(PyEmbed::Boolean{shown})},
         QStringLiteral("tslCheckDone(QList<QVariant>)"), false, QThread::LowPriority);
}

QString ListkeeperThread::messageText(const QString &id, const QStringList &args) const
{
    QString text = messages.value(id, id);
    // Each arg() fills the lowest marker still left: "%2-%1" with "uno" and "due" becomes
    // "%2-uno", then "due-uno".
    for (const QString &arg : args)
        text = text.arg(arg);
    return text;
}

void ListkeeperThread::sendMessage(int level, QString id, const QStringList &args)
{
    Q_EMIT sendCurrentMessage(level, messageText(id, args));
}

void ListkeeperThread::py_initialize_embedded()
{
    PyEmbed::addModule(QStringLiteral("progress_controller"),
                       {{QStringLiteral("send_message"), [this](const QVariantList &arguments) {
                             // A malformed call fails in the engine and shows nothing.
                             const QStringList args =
                                 reportArguments(arguments, 2, "send_message(level, id[, args])");
                             sendMessage(arguments.at(0).toInt(), arguments.at(1).toString(), args);
                             return QVariant(1);
                         }}});
    link = PythonInterfaceLink::getInstance();
}
