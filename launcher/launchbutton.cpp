/*
 * Turns clicks, keys, drops and direct calls into command chains and shows the button's check
 * state. These triggers all end in startProcess(), which fills the first command from the
 * configuration, then runs and deletes the steps one after another. The steps' reload, done and
 * failed signals are passed on as the button's own. A button whose click kind is CHECKBUTTON looks
 * at its check file again after a chain. ButtonIcons caches images by path so that several buttons
 * can share them.
 */
#include "launchbutton.h"

#include "commandfactory.h"
#include "expandstring.h"
#include "linkfile.h"
#include "svgicon.h"
#include "trellinlog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace {

constexpr int iconSide = 48;

// The normal image with a green tick in its lower right corner.
QIcon checkedVersion(const QIcon &icon)
{
    // Asks for twice the shown size. An image that gives no pixmap is replaced by a transparent
    // one, so the tick still shows.
    QPixmap pixmap = icon.pixmap(iconSide * 2, iconSide * 2);
    if (pixmap.isNull()) {
        pixmap = QPixmap(iconSide * 2, iconSide * 2);
        pixmap.fill(Qt::transparent);
    }
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The badge scales with the pixmap delivered, which can be smaller than asked for: at a width
    // of 96, side is 43.2 and the badge starts at 51.8.
    const qreal side = pixmap.width() * 0.45;
    const QRectF badge(pixmap.width() - side - 1, pixmap.height() - side - 1, side, side);
    painter.setPen(QPen(Qt::white, side * 0.08));
    painter.setBrush(QColor(0x2e, 0x9d, 0x4f));
    painter.drawEllipse(badge);
    QPainterPath tick;
    tick.moveTo(badge.left() + side * 0.26, badge.top() + side * 0.52);
    tick.lineTo(badge.left() + side * 0.44, badge.top() + side * 0.70);
    tick.lineTo(badge.left() + side * 0.76, badge.top() + side * 0.34);
    painter.setPen(QPen(Qt::white, side * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

QIcon ButtonIcons::normal(const QString &path)
{
    // Whatever imageIcon() returned is kept, so a file changed later on disk is not loaded again
    // by this object.
    auto found = normals.constFind(path);
    if (found == normals.constEnd())
        found = normals.insert(path, imageIcon(path));
    return *found;
}

QIcon ButtonIcons::checked(const QString &path)
{
    auto found = ticked.constFind(path);
    if (found == ticked.constEnd())
        found = ticked.insert(path, checkedVersion(normal(path)));
    return *found;
}

QStringList droppedItems(const QMimeData *data)
{
    QStringList items;
    if (!data)
        return items;
    // Addresses win over text, since a drag can offer both for the same items.
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls())
            items.append(url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                                           : url.toString());
    } else if (data->hasText()) {
        for (const QString &line : data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString item = line.trimmed();
            if (!item.isEmpty())
                items.append(item);
        }
    }
    return items;
}

LaunchButton::LaunchButton(const LaunchButtonConfiguration &configuration, QWidget *parent,
                           ButtonIcons *icons)
    : QToolButton(parent), config(configuration)
{
    setObjectName(config.name);
    setText(config.title);
    setToolTip(config.tooltip.isEmpty() ? config.title : config.tooltip);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(iconSide, iconSide));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(config.hasDrop);
    // Lives only as long as the constructor runs, and icons is not stored either: the button keeps
    // QIcon copies, which share their data and outlive the cache.
    ButtonIcons own;
    if (!icons)
        icons = &own;
    normalIcon = icons->normal(config.icon);
    // Only a button with a check file ever shows its check image.
    if (!config.checkFile.isEmpty())
        checkedIcon = config.checkIcon.isEmpty() ? icons->checked(config.icon)
                                                 : icons->normal(config.checkIcon);
    setIcon(normalIcon);
    connect(this, &QToolButton::clicked, this, &LaunchButton::onStartProcess);
    // Comes after both icons are set, because it picks one of them.
    updateCheckButton();
}

void LaunchButton::onStartProcess()
{
    startProcess(config.click.type, config.click.path, config.click.arguments, QString());
}

void LaunchButton::runProcess(const QStringList &arguments, const QString &pidpath)
{
    startProcess(RUN, config.click.path, arguments, pidpath);
}

void LaunchButton::startProcess(CommandType type, const QString &cmdline,
                                const QStringList &arguments, const QString &pidpath)
{
    ICommand *command = CommandFactory::get()->createCommand(type);
    if (!command) {
        qCDebug(trellinLog).noquote()
            << QStringLiteral("Unknown command ") + QString::number(int(type));
        Q_EMIT failed(QCoreApplication::translate("Trellin", "Tipo di comando sconosciuto: %1")
                          .arg(int(type)));
    } else {
        // Command line and profile are expanded at each launch, so "$NAME" takes the value of that
        // moment; the arguments go in as they are.
        command->setValue(ICommand::PROPERTY_CMDLINE, expandString(cmdline));
        command->setValue(ICommand::PROPERTY_ARGUMENTS, arguments);
        command->setValue(ICommand::PROPERTY_WORKINGDIR, config.workingDir);
        command->setValue(ICommand::PROPERTY_PROFILE, expandString(config.profile));
        command->setValue(ICommand::PROPERTY_PROFILEKEY, config.profileKey);
        command->setValue(ICommand::PROPERTY_PIDPATH, pidpath);
    }
    while (command) {
        // Queued, so the emit inside execute() does not call the slot directly while the command
        // and this loop are still in use. The posted call belongs to the receiver and survives the
        // delete below. A failure is passed on at once.
        connect(command, &ICommand::reload, this, &LaunchButton::reload, Qt::QueuedConnection);
        connect(command, &ICommand::done, this, &LaunchButton::done, Qt::QueuedConnection);
        connect(command, &ICommand::failed, this, &LaunchButton::failed);
        connect(command, &ICommand::update, this, qOverload<>(&QWidget::update));
        ICommand *next = command->execute();
        delete command;
        command = next;
    }
    // Tests the click's kind, not type, so a drop or runProcess() on such a button refreshes the
    // image too.
    if (config.click.type == CHECKBUTTON)
        updateCheckButton();
}

void LaunchButton::updateCheckButton()
{
    if (config.checkFile.isEmpty())
        return;
    checkState = QFileInfo::exists(config.checkFile);
    // With a key, the file's existence is not enough: "1" or " 1 " ticks the button, while "0",
    // "true" or an empty value does not.
    if (checkState && !config.checkKey.isEmpty()) {
        bool number = false;
        LinkFile state;
        state.load(config.checkFile);
        const int value = state.value(config.checkKey).toString().trimmed().toInt(&number);
        checkState = number && value == 1;
    }
    setIcon(checkState ? checkedIcon : normalIcon);
    setProperty("checkState", checkState);
}

void LaunchButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        // Calls the slot directly, so clicked is not emitted for these keys.
        onStartProcess();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void LaunchButton::dragEnterEvent(QDragEnterEvent *event)
{
    if (config.hasDrop && !droppedItems(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        // Shown pressed while a usable drag hovers; dragLeaveEvent() and dropEvent() both release
        // it, since a drag ends in one or the other.
        setDown(true);
    }
}

void LaunchButton::dragMoveEvent(QDragMoveEvent *event)
{
    if (config.hasDrop)
        event->acceptProposedAction();
}

void LaunchButton::dragLeaveEvent(QDragLeaveEvent *event)
{
    setDown(false);
    QToolButton::dragLeaveEvent(event);
}

void LaunchButton::dropEvent(QDropEvent *event)
{
    setDown(false);
    const QStringList items = droppedItems(event->mimeData());
    if (!config.hasDrop || items.isEmpty())
        return;
    event->acceptProposedAction();
    // A copy, so the items of one drop do not pile up in the configuration for the next.
    QStringList arguments = config.drop.arguments;
    CommandType type = config.drop.type;
    // No creator is registered for this kind: here it means RUN with each item encoded by
    // base64Argument(), which keeps spaces and non-ASCII letters out of the added arguments.
    if (type == WINRUNBASE64) {
        type = RUN;
        for (const QString &item : items)
            arguments.append(base64Argument(item));
    } else {
        arguments.append(items);
    }
    startProcess(type, config.drop.path, arguments, QString());
}
