/*
 * Turns lines from standard input into actions on a window and JSON lines on standard output.
 * readInput() gathers bytes into lines and queues each one; execute() tries the built-in commands
 * first, then the added ones, and writes the answer unless the command has done so itself. State
 * fields are callbacks, computed only when a state command asks for them. The driver is a child of
 * the window and is deleted with it.
 */
#include "probedriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <utility>

#include <cstdio>
#include <unistd.h>

namespace {

QJsonObject modalState(QWidget *modal)
{
    QJsonObject state{{QStringLiteral("title"), modal->windowTitle()}};
    // A message box gives its own text; another dialog gives that of the first label found, and
    // without a label "text" is left out.
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        state.insert(QStringLiteral("text"), box->text());
    else if (auto *label = modal->findChild<QLabel *>())
        state.insert(QStringLiteral("text"), label->text());
    QJsonArray buttons;
    // Disabled buttons are listed too, so a name here is not yet one that "press" accepts.
    for (QAbstractButton *button : modal->findChildren<QAbstractButton *>())
        if (button->isVisible())
            buttons.append(ProbeDriver::plain(button->text()));
    state.insert(QStringLiteral("buttons"), buttons);
    return state;
}

QAbstractButton *buttonOn(QWidget *root, const QString &text)
{
    // The first match wins when several buttons share a text. The tool tip is compared as it
    // stands, which lets a button with only an icon be named.
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->isEnabled()
            && (ProbeDriver::plain(button->text()) == text || button->toolTip() == text))
            return button;
    }
    return nullptr;
}

} // namespace

ProbeDriver *ProbeDriver::install(QWidget &window, const char *variable)
{
    // Only the presence of the variable counts: set to an empty value, it still installs the
    // driver.
    if (!qEnvironmentVariableIsSet(variable))
        return nullptr;
    return new ProbeDriver(window);
}

ProbeDriver::ProbeDriver(QWidget &window)
    : QObject(&window), target(&window), input(STDIN_FILENO, QSocketNotifier::Read, this)
{
    connect(&input, &QSocketNotifier::activated, this, &ProbeDriver::readInput);
}

void ProbeDriver::addCommand(const QString &name, Command command)
{
    // The first entry of a name is the one run, and the built-in names are tested before this
    // list, so a repeated name has no effect.
    commands.append({name, std::move(command)});
}

void ProbeDriver::addField(const QString &name, Field field)
{
    // With a repeated name the later field wins, as its value replaces the earlier one in the
    // answer.
    fields.append({name, std::move(field)});
}

void ProbeDriver::addModalControls()
{
    addField(QStringLiteral("modal"), [this]() -> QJsonValue {
        QWidget *shown = modal();
        return shown ? QJsonValue(modalState(shown)) : QJsonValue(QJsonValue::Undefined);
    });
    addCommand(QStringLiteral("press"), [this](const QString &text) {
        QWidget *shown = modal();
        // With a modal widget up only its buttons are searched, so a button of the window behind
        // it answers {"pressed": false}.
        QAbstractButton *button = target ? buttonOn(shown ? shown : target.data(), text) : nullptr;
        if (!button)
            return QJsonObject{{QStringLiteral("pressed"), false}};
        // The answer follows the press's effects, or comes from the event loop the press
        // opens (a dialog of its own), so that the driver can go on there.
        auto pending = std::make_shared<bool>(true);
        // Both copies of this function share one flag, so exactly one writes. For a plain press
        // the call after click() answers and the timer later finds the flag cleared. If click()
        // opens a nested event loop, the timer answers from there and the later call does nothing.
        const auto answer = [pending]() {
            if (std::exchange(*pending, false))
                reply({{QStringLiteral("pressed"), true}});
        };
        QTimer::singleShot(0, this, answer);
        button->click();
        answer();
        // The empty object keeps execute() from writing a second answer.
        return QJsonObject();
    });
}

QJsonArray ProbeDriver::enabledButtons(QWidget *root)
{
    QJsonArray texts;
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>())
        if (button->isVisible() && button->isEnabled() && !button->text().isEmpty())
            texts.append(plain(button->text()));
    return texts;
}

QString ProbeDriver::plain(QString text)
{
    // "&Save\nall" becomes "Save all". Doubled ampersands go as well: "R&&D" becomes "RD".
    return text.remove(QLatin1Char('&')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QWidget *ProbeDriver::modal() const
{
    QWidget *shown = QApplication::activeModalWidget();
    // The window may itself be modal; it is left out so that it is not reported as a box on top of
    // itself.
    return shown && shown != target ? shown : nullptr;
}

bool ProbeDriver::showsAsDrawn() const
{
    QScreen *screen = target->screen();
    if (!screen || !target->isVisible())
        return false;
    // Both pictures are brought to one pixel format, and the drawn one to the size of the
    // screen's, because images of different size or format do not compare by content. A failed
    // grab gives a null image and counts as a difference.
    const QImage shown =
        screen->grabWindow(target->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = target->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return !shown.isNull() && shown == drawn.scaled(shown.size());
}

void ProbeDriver::readInput()
{
    char chunk[512];
    const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
    // At end of input the descriptor stays readable, so the notifier would fire without pause if
    // left on. A last line without a line break is not run.
    if (got <= 0) {
        input.setEnabled(false);
        return;
    }
    pending.append(chunk, int(got));
    // A read may end inside a line: "sta" followed by "te\nclose\n" gives "state" and "close".
    // Decoding waits for the whole line, so a character split between two reads survives.
    for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
        const QString line = QString::fromUtf8(pending.left(end)).trimmed();
        pending.remove(0, end + 1);
        // Each command runs from the event loop: a press may open a nested one.
        QMetaObject::invokeMethod(
            this, [this, line]() { execute(line); }, Qt::QueuedConnection);
    }
}

QJsonObject ProbeDriver::state(const QString &names) const
{
    // A poller that names what it waits for is not made to pay for the whole window.
    const QStringList wanted = names.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QJsonObject answer;
    for (const auto &[name, field] : fields) {
        if (!wanted.isEmpty() && !wanted.contains(name))
            continue;
        const QJsonValue value = field();
        if (!value.isUndefined())
            answer.insert(name, value);
    }
    return answer;
}

void ProbeDriver::execute(const QString &line)
{
    if (!target)
        return;
    // "press Save all" splits into "press" and "Save all": only the first blank separates.
    const QString command = line.section(QLatin1Char(' '), 0, 0);
    const QString argument = line.section(QLatin1Char(' '), 1);
    if (command == QLatin1String("state")) {
        reply(state(argument));
        return;
    }
    if (command == QLatin1String("onscreen")) {
        reply({{QStringLiteral("onScreen"), showsAsDrawn()}});
        return;
    }
    if (command == QLatin1String("close")) {
        // Answered first, since closing may open a question or end the program.
        reply({{QStringLiteral("closed"), true}});
        target->close();
        return;
    }
    for (const auto &[name, run] : commands) {
        if (name == command) {
            const QJsonObject answer = run(argument);
            if (!answer.isEmpty())
                reply(answer);
            return;
        }
    }
    reply({{QStringLiteral("error"), line}});
}

void ProbeDriver::reply(const QJsonObject &answer)
{
    const QByteArray text = QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n';
    // Compact JSON escapes line breaks inside texts, so each answer is one line. The flush matters
    // because output to a pipe is buffered and the reader would go on waiting.
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
}
