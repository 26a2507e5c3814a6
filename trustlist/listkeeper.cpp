#include "listkeeper.h"

#include "connectionsettings.h"
#include "folders.h"
#include "listkeeperthread.h"
#include "profile.h"
#include "pythoninterfacelink.h"
#include "qtinterfacelink.h"
#include "raisewindow.h"
#include "ui_listkeeper.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QtMath>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {
const char *const DefaultServerUrl = "https://tsl.invalid/update";
}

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
    setWindowIcon(QIcon(QStringLiteral(":/res/icon.ico")));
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
    profile = getProfilePath(
        configuration.value(QStringLiteral("profile_path"), QStringLiteral("$RESOURCEDIR/profile"))
            .toString());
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
    worker->callService(serverUrl, resourcesDirPath(true).absolutePath(), profile.absolutePath(),
                        proxy, shown);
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

QString Listkeeper::getErrorMessage(int code, QString detail, int sub)
{
    switch (code) {
    case 20:
        return tr("Errore durante la verifica della firma");
    case 25:
        switch (sub) {
        case 60:
            return tr("Il servizio non appartiene alle identità affidabili.");
        case 77:
            return tr("Impossibile trovare l'elenco dei servizi affidabili.");
        case 100:
            return tr("Si è verificato un errore nella connessione a Internet");
        case 5:
        case 6:
        case 7:
            return tr("Si è verificato un errore nella connessione");
        default: {
            QString text = tr("Il server non risponde correttamente %1").arg(sub);
            if (!detail.isEmpty())
                text += QLatin1Char('\n') + detail;
            return text;
        }
        }
    case 143:
        return tr("Dati Errati");
    case 144:
        return tr("Il server non risponde correttamente %1").arg(sub);
    default:
        return QString();
    }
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
