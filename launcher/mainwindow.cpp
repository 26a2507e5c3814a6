#include "mainwindow.h"

#include "folders.h"
#include "launchbutton.h"
#include "launchbuttonconfiguration.h"
#include "linkfile.h"
#include "linksconf.h"
#include "runintempcommand.h"
#include "svgicon.h"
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
    // Set before the children exist, once: a sheet set later polishes every child again.
    // The scroll area's rule is in the window's own sheet, not one of the area's: a
    // second sheet between the window and the buttons is matched again for every button.
    setStyleSheet(customStyleSheet(QStringLiteral("Trellin"), QString::fromLatin1(fallbackStyle))
                  + QStringLiteral("\nQScrollArea, #buttonsArea { background: transparent; }\n"));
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
    setWindowTitle(QStringLiteral("Trellin"));
    heading->setText(windowTitle());
    setWindowIcon(imageIcon(defaultIcon));
}

QString MainWindow::linksConfPath()
{
    return dockLinksConfPath();
}

QString MainWindow::configuredLinksFolderName()
{
    LinkFile conf;
    conf.load(linksConfPath());
    return linksFolderName(conf.value(linksFolderKey()).toString(),
                           conf.value(systemLinksFolderKey()).toString());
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
    // No permission check per file: one that cannot be read fails its read and shows no
    // button all the same.
    const QStringList present = dir.entryList({QStringLiteral("*.link")}, QDir::Files, QDir::Name);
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
        else
            qCDebug(trellinLog).noquote()
                << "Link left out of the dock:" << file << "-" << configuration.error;
    }
    if (configurations.isEmpty()) {
        qCDebug(trellinLog).noquote() << "MainWindow::init: no links in" << folder;
        return false;
    }

    pending.clear();
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->setRowMinimumHeight(row, 0);
    qDeleteAll(launchButtons);
    launchButtons.clear();
    icons = ButtonIcons();
    currentFolder = folder;
    setWindowTitle(
        conf.value(QStringLiteral("launcher/title"), QStringLiteral("Trellin")).toString());
    heading->setText(conf.value(QStringLiteral("launcher/heading"), windowTitle()).toString());
    const QString icon = conf.value(QStringLiteral("launcher/icon")).toString();
    setWindowIcon(imageIcon(icon.isEmpty() ? defaultIcon
                            : icon.startsWith(QLatin1String(":/"))
                                ? icon
                                : QDir(folder).absoluteFilePath(icon)));
    emptyNote->hide();
    layOutButtons(configurations);
    return true;
}

QList<LaunchButton *> MainWindow::buttons()
{
    createPendingButtons(pending.size());
    return launchButtons;
}

LaunchButton *MainWindow::createButton(const LaunchButtonConfiguration &configuration)
{
    auto *button = new LaunchButton(configuration, scroll->widget(), &icons);
    connect(button, &LaunchButton::reload, this, &MainWindow::onReloadRequest);
    connect(button, &LaunchButton::failed, this, &MainWindow::onLaunchFailed);
    launchButtons.append(button);
    return button;
}

void MainWindow::layOutButtons(const QList<LaunchButtonConfiguration> &configurations)
{
    const QRect screenArea =
        (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QMargins margins = layout()->contentsMargins();
    const int spacing = grid->spacing();
    const int scrollBar = scroll->verticalScrollBar()->sizeHint().width();
    const int width = screenArea.width() - margins.left() - margins.right() - scrollBar;
    const int room = screenArea.height() - margins.top() - margins.bottom()
                     - heading->sizeHint().height() - layout()->spacing() - frameGeometry().height()
                     + geometry().height();
    const auto columnsFor = [&](const QSize &tile) {
        return std::max(1, (width + spacing) / std::max(1, tile.width() + spacing));
    };
    // A widget costs its style's work for each button: the buttons the first screen can
    // show are made now, the others once it has been painted. A larger tile shows fewer.
    const qsizetype count = configurations.size();
    QSize tile;
    qsizetype firstScreen = 1;
    while (launchButtons.size() < std::min(firstScreen, count)) {
        tile = tile.expandedTo(createButton(configurations.at(launchButtons.size()))->sizeHint());
        firstScreen =
            qsizetype(columnsFor(tile)) * (room / std::max(1, tile.height() + spacing) + 1);
    }
    if (launchButtons.size() < count) {
        // The dock's style gives every button the same box around its title, so the first
        // button measures the titles of those still to come.
        LaunchButton *probe = launchButtons.first();
        for (qsizetype i = launchButtons.size(); i < count; ++i) {
            probe->setText(configurations.at(i).title);
            const QSize size = probe->sizeHint();
            tile = tile.expandedTo(size);
            pendingHeights.append(size.height());
        }
        probe->setText(configurations.first().title);
        pending = configurations.mid(launchButtons.size());
    }
    columns = columnsFor(tile);
    if (!pending.isEmpty()) {
        // Rows lower than the tallest one may let more rows into view than guessed.
        int top = 0, needed = 0;
        for (int row = 0; needed < count && top < room; ++row, top += spacing) {
            int height = 0;
            for (int i = row * columns; i < std::min<int>((row + 1) * columns, count); ++i)
                height = std::max(height, i < launchButtons.size()
                                              ? launchButtons.at(i)->sizeHint().height()
                                              : pendingHeights.at(i - launchButtons.size()));
            top += height;
            needed = std::min<int>((row + 1) * columns, count);
        }
        while (launchButtons.size() < needed) {
            createButton(pending.takeFirst());
            pendingHeights.removeFirst();
        }
    }
    for (int i = 0; i < launchButtons.size(); ++i)
        grid->addWidget(launchButtons.at(i), i / columns, i % columns);
    const int shown = std::min<int>(columns, count);
    const int rows = (int(count) + columns - 1) / columns;
    // Rows still to come keep the room their buttons will take, so the first frame
    // scrolls as the whole dock does. A row without items gets no spacing of its own.
    const int made = int(launchButtons.size());
    for (int i = 0; i < pendingHeights.size(); ++i) {
        const int index = made + i, row = index / columns;
        const bool empty = row * columns >= made;
        grid->setRowMinimumHeight(row, std::max(grid->rowMinimumHeight(row),
                                                pendingHeights.at(i) + (empty ? spacing : 0)));
    }
    pendingHeights.clear();
    const int fullHeight = rows * tile.height() + (rows - 1) * spacing;
    const bool scrolls = fullHeight > room;
    scroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroll->setFixedSize(shown * tile.width() + (shown - 1) * spacing + (scrolls ? scrollBar : 0),
                         scrolls ? std::max(tile.height(), room) : fullHeight);
    adjustSize();
}

void MainWindow::createPendingButtons(qsizetype count)
{
    if (pending.isEmpty())
        return;
    const bool visible = scroll->widget()->isVisible();
    const int firstRow = int(launchButtons.size()) / columns;
    const QList<LaunchButtonConfiguration> now = pending.mid(0, count);
    pending.remove(0, now.size());
    for (const LaunchButtonConfiguration &configuration : now) {
        LaunchButton *button = createButton(configuration);
        const int index = int(launchButtons.size()) - 1;
        grid->addWidget(button, index / columns, index % columns);
        if (visible)
            button->show();
    }
    // Rows whose buttons are all there take their own size again.
    const int size = int(launchButtons.size());
    const int doneRows = pending.isEmpty() ? (size + columns - 1) / columns : size / columns;
    for (int row = firstRow; row < doneRows; ++row)
        grid->setRowMinimumHeight(row, 0);
    if (pending.isEmpty()) {
        // Asked for at once: placed at once too.
        grid->activate();
    }
}

void MainWindow::continuePendingButtons()
{
    pendingScheduled = false;
    // Up to the end of a row, so no row is seen half made.
    const qsizetype made = launchButtons.size();
    createPendingButtons((made + 64 + columns - 1) / columns * columns - made);
    // In steps, so the dock answers input and can quit while the rest are made.
    if (!pending.isEmpty()) {
        pendingScheduled = true;
        QTimer::singleShot(0, this, &MainWindow::continuePendingButtons);
    }
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Paint && !pending.isEmpty() && !pendingScheduled) {
        pendingScheduled = true;
        QTimer::singleShot(0, this, &MainWindow::continuePendingButtons);
    }
    return QWidget::event(event);
}

void MainWindow::onLaunchFailed(const QString &reason)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(), reason, QMessageBox::Ok, this);
    box.exec();
}

void MainWindow::onReloadRequest(const QString &name)
{
    qCDebug(trellinLog).noquote() << QStringLiteral("MainWindow::onReloadRequest(") + name
                                         + QLatin1Char(')');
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
