/*
 * Posts the updater's requests to the Python engine and turns the reports that come back during a
 * call into signals for the window. A request gives the Python function, its arguments and the
 * signal that carries the reply list; the base class does the calling. While it works, the engine
 * calls the progress_controller functions, which look ids up in two tables of translated texts and
 * emit the result. Reports made through these handlers are answered with 1 to go on, or with 0
 * once requestStop() has set the flag, except for the total progress one, which is answered with a
 * fixed 0.
 */
#include "updaterthread.h"

#include "pyembed.h"
#include "pythoninterfacelink.h"

namespace {
// Null before the first use and again after release(). Pointers handed out by getInstance() must
// not be used after that.
UpdaterThread *UpdaterThreadInstance = nullptr;

// Joined to a signal's name it forms a signature such as "updateEnd(QList<QVariant>)". The
// compiler does not check this text, so renaming a signal means changing the string too.
const QString ResultSignal = QStringLiteral("(QList<QVariant>)");
} // namespace

UpdaterThread::UpdaterThread(QObject *parent) : PythonWorker(QStringLiteral("_updater_"), parent)
{
    // The keys are the ids passed by the engine; one that is not in the table is shown as it
    // stands.
    stepTitles.insert("init", tr("Inizializzazione"));
    stepTitles.insert("version_check", tr("Controllo versione"));
    stepTitles.insert("file_check", tr("Controllo file pre-esistenti"));
    stepTitles.insert("delete", tr("Cancellazione file non necessari"));
    stepTitles.insert("download", tr("Download aggiornamenti"));
    stepTitles.insert("end", tr("Finalizzazione"));

    // Placeholders are filled in the order of the engine's arguments, so a translation may move %1
    // and %2 about but must keep their meaning.
    messages.insert("writing_file", tr("Scrittura file %1 su %2 (%3%)"));
    messages.insert("writing_batch", tr("Scrittura file batch..."));
    messages.insert("writing_header", tr("Scrittura header..."));
    messages.insert("error", tr("Errore:"));
    messages.insert("downloaded_file", tr("File %1 scaricato"));
    messages.insert("downloaded_file_hash", tr("File %1 scaricato (hash:%2)"));
    messages.insert("request", tr("Richiesta da: %1"));
    messages.insert("remote_version", tr("Versione remota: %1"));
    messages.insert("next_version", tr("Versione successiva: %1"));
    messages.insert("configuration_file_not_found", tr("File di configurazione non presente"));
    messages.insert("invalid_configuration_file", tr("File di configurazione errato"));
    messages.insert("wrong_answer", tr("Errore nella risposta"));
    messages.insert("bad_response_format", tr("Formato della risposta errato"));
    messages.insert("bad_version_file", tr("File di versione errato"));
}

UpdaterThread *UpdaterThread::getInstance()
{
    if (!UpdaterThreadInstance)
        UpdaterThreadInstance = new UpdaterThread;
    return UpdaterThreadInstance;
}

void UpdaterThread::release()
{
    delete UpdaterThreadInstance;
    // Without this reset getInstance() would go on returning the deleted object.
    UpdaterThreadInstance = nullptr;
}

void UpdaterThread::readConfiguration(const QString &path)
{
    call(QStringLiteral("read_configuration"), {safePathString(path)},
         QStringLiteral("configurationLoaded") + ResultSignal, false, QThread::LowPriority);
}

void UpdaterThread::startUpdate(const QString &destination, const QString &updaterFolder,
                                const QString &programFolder, const QString &mountPoint,
                                const QString &temporary, int confirmed,
                                const QSignTypes::Proxy &proxy)
{
    // The arguments are matched by position, so their order must stay in step with the Python
    // function: five paths, the consent flag, then three proxy values.
    call(QStringLiteral("start_update"),
         {safePathString(destination), safePathString(updaterFolder), safePathString(programFolder),
          safePathString(mountPoint), safePathString(temporary), confirmed, proxy.address,
          proxy.username, proxy.password},
         QStringLiteral("updateEnd") + ResultSignal, false, QThread::LowPriority);
}

void UpdaterThread::writeUpdaterVersionNumber(const QString &profile)
{
    call(QStringLiteral("write_current_updater_version"), {safePathString(profile)},
         QStringLiteral("writeUpdaterVersionNumberEnd") + ResultSignal, false,
         QThread::LowPriority);
}

void UpdaterThread::checkBusyFiles(const QString &script, const QString &executable,
                                   const QStringList &names)
{
    // The names travel as one list argument, not as one argument each.
    call(QStringLiteral("windows_check_busy_files"),
         {safePathString(script), executable, QVariant(names)},
         QStringLiteral("checkBusyFilesEnd") + ResultSignal, false, QThread::LowPriority);
}

void UpdaterThread::beginStep(QString id)
{
    // An unknown id serves as its own title, so a new engine step still shows something.
    currentTitle = stepTitles.value(id, id);
    Q_EMIT sendTitle(tr("Fase %1: %2").arg(QString::number(counter + 1), currentTitle));
    // Counts the steps finished before this one: with a total of 4, the second step is titled
    // "Fase 2" and reports 1 * 100 / 4 = 25. The last one reports 75, and the window sets 100 when
    // the update ends.
    Q_EMIT sendGlobalProgress(counter * 100 / total);
    ++counter;
}

void UpdaterThread::totalSteps(int steps)
{
    // No total is defined below one step: the progress is then counted against one.
    total = steps < 1 ? 1 : steps;
}

QString UpdaterThread::messageText(const QString &id, const QStringList &args) const
{
    QString text = messages.value(id, id);
    // Each pass fills the lowest placeholder left: "downloaded_file_hash" with "a.bin" and "9f"
    // gives "File a.bin scaricato (hash:9f)". With too few arguments the remaining placeholders
    // stay in the text.
    for (const QString &arg : args)
        text = text.arg(arg);
    return text;
}

void UpdaterThread::sendMessage(QString id, const QStringList &args)
{
    Q_EMIT sendCurrentMessage(messageText(id, args));
}

void UpdaterThread::sendLog(QString id, const QStringList &args)
{
    Q_EMIT sendCurrentLog(messageText(id, args));
}

void UpdaterThread::sendProgress(int progress)
{
    Q_EMIT sendCurrentProgress(progress);
}

void UpdaterThread::requestStop()
{
    // Nothing is interrupted here; the engine finds out from the answer to its next report.
    stop = true;
}

void UpdaterThread::py_initialize_embedded()
{
    // The report is carried out in any case; the answer tells the engine whether to go on.
    auto answer = [this]() { return QVariant(stop ? 0 : 1); };
    // The handlers hold a pointer to this object, so the module must not be called once release()
    // has deleted it.
    PyEmbed::addModule(
        QStringLiteral("progress_controller"),
        {{QStringLiteral("begin_step"),
          [this, answer](const QVariantList &arguments) {
              // Checked before the first argument is read, because at() requires an index within
              // the list.
              requireArguments(arguments, 1, "begin_step(id)");
              beginStep(arguments.at(0).toString());
              return answer();
          }},
         {QStringLiteral("total_steps"),
          [this, answer](const QVariantList &arguments) {
              requireArguments(arguments, 1, "total_steps(n)");
              totalSteps(arguments.at(0).toInt());
              return answer();
          }},
         {QStringLiteral("send_message"),
          [this, answer](const QVariantList &arguments) {
              const QStringList args = reportArguments(arguments, 1, "send_message(id[, args])");
              sendMessage(arguments.at(0).toString(), args);
              return answer();
          }},
         {QStringLiteral("send_log"),
          [this, answer](const QVariantList &arguments) {
              const QStringList args = reportArguments(arguments, 1, "send_log(id[, args])");
              sendLog(arguments.at(0).toString(), args);
              return answer();
          }},
         {QStringLiteral("send_total_progress"), [](const QVariantList &) { return QVariant(0); }},
         {QStringLiteral("send_progress"), [this, answer](const QVariantList &arguments) {
              requireArguments(arguments, 1, "send_progress(n)");
              sendProgress(arguments.at(0).toInt());
              return answer();
          }}});
    // The window asks for the link when the configuration reply arrives, not in its constructor,
    // where this hook has not run yet.
    link = PythonInterfaceLink::getInstance();
}
