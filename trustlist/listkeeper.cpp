#include "listkeeper.h"

#include "bootstrap.h"
#include "connectionsettings.h"
#include "firstframe.h"
#include "folders.h"
#include "listkeeperthread.h"
#include "messagetable.h"
#include "pythoninterfacelink.h"
#include "qtinterfacelink.h"
#include "raisewindow.h"
#include "resourcepixmap.h"
#include "ui_listkeeper.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTimer>
#include <QtMath>

#include <cstdio>
#include <unistd.h>

namespace {
const char *const DefaultServerUrl = "https://tsl.invalid/update";
constexpr int minimizedFrameWaitMs = 100;
} // namespace

Listkeeper::Listkeeper(QWidget *parent, bool shown)
    : QMainWindow(parent), form(new Ui_Listkeeper), shown(shown)
{
    form->setupUi(this);
    form->m_info->clear(); // the form's placeholder is no line to keep
    interfaceLink = new QtInterfaceLink(this);
    worker = ListkeeperThread::getInstance();
    // Room for a line of each step the engine reports, so none scrolls out of sight (the
    // view scrolls unless it is a pixel taller than its lines).
    QPlainTextEdit *log = form->m_log;
    log->setFixedHeight(log->fontMetrics().lineSpacing() * worker->stepCount()
                        + 2 * (log->frameWidth() + qCeil(log->document()->documentMargin())) + 1);
    exitProcess = [](int code) {
        std::fflush(nullptr);
        _exit(code);
    };
    connectSignals();
    setWindowFlags((windowFlags()
                    & ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint
                        | Qt::WindowMaximizeButtonHint))
                   | Qt::WindowStaysOnTopHint);
    setWindowTitle(tr("Aggiornamento dei certificatori accreditati"));
    setWindowIcon(resourceIcon(QStringLiteral(":/res/icon.ico")));
}

Listkeeper::~Listkeeper()
{
    // The engine must not run on while the process's statics go.
    ListkeeperThread::release();
    delete form;
}

void Listkeeper::connectSignals()
{
    connect(worker, &ListkeeperThread::applicationLoaded, this, &Listkeeper::onApplicationLoaded);
    connect(worker, &ListkeeperThread::tslCheckDone, this, &Listkeeper::onTslCheckDone);
    connect(worker, &ListkeeperThread::sendCurrentMessage, this, &Listkeeper::onMessageReceived);
}

bool Listkeeper::loadApplication()
{
    engineBusy = true;
    worker->loadApplication(
        resourcesDirPath(true).absoluteFilePath(QStringLiteral("configuration.conf")));
    return true;
}

void Listkeeper::onApplicationLoaded(const QList<QVariant> &result)
{
    engineBusy = false;
    if (closing) {
        exitProcess(0);
        return;
    }
    PythonInterfaceLink *link = PythonInterfaceLink::getInstance();
    connect(link, &PythonInterfaceLink::callRequested, interfaceLink,
            &QtInterfaceLink::onCallRequested, Qt::UniqueConnection);
    connect(interfaceLink, &QtInterfaceLink::callDone, link, &PythonInterfaceLink::onCallDone,
            Qt::UniqueConnection);
    if (result.isEmpty() || result.at(0).toInt() != 0) {
        QMessageBox::critical(this, tr("Error:"), tr("Impossibile inizializzare l'applicazione"),
                              QMessageBox::Ok);
        QCoreApplication::exit(0);
        return;
    }
    configuration = result.value(1).toMap();
    profile = Bootstrap::profileFolder(configuration, this);
    serverUrl =
        configuration.value(QStringLiteral("tsl_server_url"), QString::fromLatin1(DefaultServerUrl))
            .toString();
    QSettings settings(profile.absoluteFilePath(QStringLiteral("default.conf")),
                       QSettings::IniFormat);
    readProxyConf(&settings, &proxy);
    if (shown)
        showNormal();
    else
        showMinimized();
    form->m_step->setText(tr("Inizializzazione dell'applicazione"));
    form->m_info->setText(QString());
    engineBusy = true;
    // The check starts once the window's first frame is out, so that its work does not
    // compete with that frame; a minimized window that a window manager never paints
    // waits only a moment.
    const auto check = [this]() {
        worker->callService(serverUrl, resourcesDirPath(true).absolutePath(),
                            profile.absolutePath(), proxy, shown);
    };
    if (shown)
        afterFirstFrame(*this, check);
    else
        afterFirstFrame(*this, check, minimizedFrameWaitMs);
}

void Listkeeper::bringForward()
{
    showNormal();
    raiseWindow(*this);
}

void Listkeeper::onMessageReceived(int level, const QString &message)
{
    if (level > 0)
        bringForward();
    form->m_step->setText(tr("Aggiornamento in corso attendere"));
    setInfo(message);
}

// The line a new one replaces moves to the list above it: the engine's steps may follow
// each other faster than anyone reads, and each stays readable until the window closes.
void Listkeeper::setInfo(const QString &text)
{
    const QString previous = form->m_info->text();
    if (!previous.isEmpty())
        form->m_log->appendPlainText(previous);
    form->m_info->setText(text);
}

void Listkeeper::onTslCheckDone(const QList<QVariant> &result)
{
    engineBusy = false;
    if (closing) {
        exitProcess(0);
        return;
    }
    const int outcome = result.isEmpty() ? -1 : result.at(0).toInt();
    const bool updated = outcome == 0 || outcome == 1;
    // The engine reports no amount of work: a full bar is a done update, an empty one a
    // failed update.
    form->progressBar->setRange(0, 1);
    form->progressBar->setValue(updated ? 1 : 0);
    if (updated) {
        form->m_step->setText(tr("Aggiornamento completato"));
        setInfo(outcome == 0 ? tr("La lista dei Certificatori è già aggiornata")
                             : tr("Lista dei Certificatori aggiornata correttamente"));
    } else {
        form->m_step->setText(tr("Non è stato possibile aggiornare la lista dei Certificatori"));
        setInfo(getErrorMessage(outcome, result.value(2).toString(), result.value(1).toInt()));
        if (isMinimized())
            bringForward();
    }
    QTimer::singleShot(CloseDelayMs, Qt::PreciseTimer, this, &QWidget::close);
}

namespace {

const MessageTable &errorTable()
{
    using R = MessageRow;
    const char *connection =
        QT_TRANSLATE_NOOP("Listkeeper", "Si è verificato un errore nella connessione");
    const char *badServer =
        QT_TRANSLATE_NOOP("Listkeeper", "Il server non risponde correttamente %1");
    static const MessageTable table(
        {"Listkeeper"},
        {
            {20, R::AnySub,
             QT_TRANSLATE_NOOP("Listkeeper", "Errore durante la verifica della firma")},
            {25, 60,
             QT_TRANSLATE_NOOP("Listkeeper",
                               "Il servizio non appartiene alle identità affidabili.")},
            {25, 77,
             QT_TRANSLATE_NOOP("Listkeeper",
                               "Impossibile trovare l'elenco dei servizi affidabili.")},
            {25, 100,
             QT_TRANSLATE_NOOP("Listkeeper",
                               "Si è verificato un errore nella connessione a Internet")},
            {25, 5, connection},
            {25, 6, connection},
            {25, 7, connection},
            {25, R::AnySub, badServer, R::ArgSub | R::Message},
            {143, R::AnySub, QT_TRANSLATE_NOOP("Listkeeper", "Dati Errati")},
            {144, R::AnySub, badServer, R::ArgSub},
        },
        // Any other failure has no line of its own.
        {0, R::AnySub});
    return table;
}

} // namespace

QString Listkeeper::getErrorMessage(int code, QString detail, int sub)
{
    return errorTable().text(code, detail, sub);
}

void Listkeeper::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // Hidden at once; while the engine works the process ends when its call returns, so
    // the store is never cut off in the middle of its replacement.
    hide();
    closing = true;
    if (!engineBusy)
        exitProcess(0);
}

void Listkeeper::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        form->retranslateUi(this);
}
