#include "mainwindow.h"

#include "folders.h"
#include "launchbutton.h"
#include "launchbuttonconfiguration.h"
#include "linkfile.h"
#include "runintempcommand.h"
#include "trellinlog.h"

#include "stylesheet.h"
#include "translation.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString launcherConf = QStringLiteral("launcher.conf");
const QString defaultIcon = QStringLiteral(":/trellin/trellin.svg");

// Used when the program's compiled style is not registered.
const char *fallbackStyle = R"(
#MainWindow { background: #17324d; }
QToolButton { color: #eef3f8; background: transparent; border: 1px solid transparent;
              border-radius: 10px; padding: 8px; min-width: 84px; }
QToolButton:hover { background: rgba(255, 255, 255, 30); border-color: rgba(255, 255, 255, 60); }
QLabel { color: #eef3f8; }
)";

} // namespace

MainWindow::MainWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 12);
    column->setSpacing(6);
    heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("dockTitle"));
    column->addWidget(heading);
    emptyNote = new QLabel(tr("Nessun collegamento configurato"), this);
    emptyNote->setObjectName(QStringLiteral("emptyNote"));
    column->addWidget(emptyNote);
    // The buttons wrap into rows as wide as the screen; rows beyond its height scroll.
    scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("buttonsScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("buttonsArea"));
    grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    scroll->setWidget(area);
    column->addWidget(scroll);
    setCustomStyleSheet(this, QStringLiteral("Trellin"), QString::fromLatin1(fallbackStyle));
    // In the window's own sheet, not one of the scroll area's: a second sheet between
    // the window and the buttons is matched again for every button.
    setStyleSheet(styleSheet()
                  + QStringLiteral("\nQScrollArea, #buttonsArea { background: transparent; }\n"));
    setWindowTitle(QStringLiteral("Trellin"));
    heading->setText(windowTitle());
    setWindowIcon(QIcon(defaultIcon));
    RunInTempCommand::removeStaleFolders();
}

QString MainWindow::linksConfPath()
{
    const QString personal = QDir::home().absoluteFilePath(QStringLiteral("Trellin/links.conf"));
    if (QFileInfo::exists(personal))
        return personal;
    return resourcesDirPath(false).absoluteFilePath(QStringLiteral("links.conf"));
}

QString MainWindow::configuredLinksFolderName()
{
    LinkFile conf;
    conf.load(linksConfPath());
    const QString general = conf.value(QStringLiteral("load/confpath")).toString();
    const QString own =
        conf.value(QStringLiteral("load_%1/confpath").arg(getSystemName())).toString();
    if (!own.isEmpty())
        return own;
    return general.isEmpty() ? QStringLiteral("links") : general;
}

QString MainWindow::linksFolderPath(const QString &name)
{
    return QFileInfo(resourcesDirPath(false), name).absoluteFilePath();
}

QStringList MainWindow::linkFiles(const QString &folder)
{
    LinkFile conf;
    conf.load(QDir(folder).absoluteFilePath(launcherConf));
    return linkFiles(folder, conf);
}

QStringList MainWindow::linkFiles(const QString &folder, const LinkFile &conf)
{
    const QDir dir(folder);
    const QStringList present =
        dir.entryList({QStringLiteral("*.link")}, QDir::Files | QDir::Readable, QDir::Name);
    const QStringList order = conf.value(QStringLiteral("launcher/buttons")).toStringList();
    QStringList files;
    // Without an order every link of the folder shows, by name.
    if (order.isEmpty()) {
        for (const QString &file : present)
            files.append(dir.absoluteFilePath(file));
        return files;
    }
    const QSet<QString> known(present.cbegin(), present.cend());
    QSet<QString> taken;
    for (const QString &name : order) {
        const QString file = name.endsWith(QLatin1String(".link")) ? name : name + ".link";
        if (known.contains(file) && !taken.contains(file)) {
            taken.insert(file);
            files.append(dir.absoluteFilePath(file));
        }
    }
    return files;
}

bool MainWindow::init(const QString &linksFolderName)
{
    const QString name = linksFolderName.isEmpty() ? configuredLinksFolderName() : linksFolderName;
    const QString folder = linksFolderPath(name);
    LinkFile conf;
    conf.load(QDir(folder).absoluteFilePath(launcherConf));
    QList<LaunchButtonConfiguration> configurations;
    for (const QString &file : linkFiles(folder, conf)) {
        const LaunchButtonConfiguration configuration = LaunchButtonConfiguration::read(file);
        if (configuration.isValid())
            configurations.append(configuration);
    }
    if (configurations.isEmpty()) {
        qCDebug(trellinLog).noquote() << "MainWindow::init: no links in" << folder;
        return false;
    }

    qDeleteAll(launchButtons);
    launchButtons.clear();
    currentFolder = folder;
    setWindowTitle(
        conf.value(QStringLiteral("launcher/title"), QStringLiteral("Trellin")).toString());
    heading->setText(conf.value(QStringLiteral("launcher/heading"), windowTitle()).toString());
    const QString icon = conf.value(QStringLiteral("launcher/icon")).toString();
    setWindowIcon(QIcon(icon.isEmpty() ? defaultIcon
                        : icon.startsWith(QLatin1String(":/"))
                            ? icon
                            : QDir(folder).absoluteFilePath(icon)));
    ButtonIcons icons;
    launchButtons.reserve(configurations.size());
    for (const LaunchButtonConfiguration &configuration : configurations) {
        auto *button = new LaunchButton(configuration, scroll->widget(), &icons);
        connect(button, &LaunchButton::reload, this, &MainWindow::onReloadRequest);
        connect(button, &LaunchButton::failed, this, &MainWindow::onLaunchFailed);
        launchButtons.append(button);
    }
    emptyNote->hide();
    layOutButtons();
    return true;
}

void MainWindow::layOutButtons()
{
    QSize tile;
    for (const LaunchButton *button : std::as_const(launchButtons))
        tile = tile.expandedTo(button->sizeHint());
    const QRect screenArea = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QMargins margins = layout()->contentsMargins();
    const int spacing = grid->spacing();
    const int scrollBar = scroll->verticalScrollBar()->sizeHint().width();
    const int width = screenArea.width() - margins.left() - margins.right() - scrollBar;
    const int columns = std::max(1, (width + spacing) / std::max(1, tile.width() + spacing));
    for (int i = 0; i < launchButtons.size(); ++i)
        grid->addWidget(launchButtons.at(i), i / columns, i % columns);
    const int shown = std::min<int>(columns, launchButtons.size());
    const int rows = (int(launchButtons.size()) + columns - 1) / columns;
    const int fullHeight = rows * tile.height() + (rows - 1) * spacing;
    const int room = screenArea.height() - margins.top() - margins.bottom()
                     - heading->sizeHint().height() - layout()->spacing()
                     - frameGeometry().height() + geometry().height();
    const bool scrolls = fullHeight > room;
    scroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroll->setFixedSize(shown * tile.width() + (shown - 1) * spacing + (scrolls ? scrollBar : 0),
                         scrolls ? std::max(tile.height(), room) : fullHeight);
    adjustSize();
}

void MainWindow::onLaunchFailed(const QString &reason)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), reason, QMessageBox::Ok, this);
    box.exec();
}

void MainWindow::onReloadRequest(const QString &name)
{
    qCDebug(trellinLog).noquote() << QStringLiteral("MainWindow::onReloadRequest(") + name + QLatin1Char(')');
    delete waitDialog;
    waitDialog = new QProgressDialog(this);
    waitDialog->setWindowModality(Qt::WindowModal);
    waitDialog->setCancelButton(nullptr);
    waitDialog->setLabelText(tr("Elaborazione in corso ... "));
    waitDialog->setWindowTitle(tr("Attendere"));
    waitDialog->setRange(0, 6);
    waitDialog->setValue(0);
    waitDialog->setWindowIcon(windowIcon());
    waitDialog->show();
    // Let the dialog paint before the dock goes away under it.
    QTimer::singleShot(0, this, [this, name]() { rebuild(name); });
}

void MainWindow::rebuild(const QString &name)
{
    hide();
    const bool rebuilt = init(name);
    show();
    if (waitDialog)
        waitDialog->deleteLater();
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    Q_EMIT reloaded(rebuilt);
}
