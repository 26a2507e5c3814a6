/*
 * Drives programs on an X display through the command-line tools xdotool and xprop. Windows are
 * known by the id strings xdotool prints: a test gets one from windowsOf() or waitForWindow() and
 * hands it to keys(), type() or click(). The two keyboard functions first go through focus(),
 * which waits until the window itself is marked active; click() does not.
 */
#include "xdriver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace TestSupport::X {

namespace {

QString exactly(const QString &title)
{
    // xdotool takes the name as a regular expression. Escaping keeps the brackets of "Save (1)"
    // literal, and the anchors keep "Sign" from finding "Sign PDF".
    return QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
}

} // namespace

QProcessEnvironment environment(QProcessEnvironment base, const QString &runtimeDir)
{
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    base.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    base.insert(QStringLiteral("SUITE_STARTUP_PROBE"), QStringLiteral("1"));
    return base;
}

bool waitForFirstPaint(QProcess &program, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray seen;
    while (program.state() != QProcess::NotRunning) {
        program.waitForReadyRead(100);
        // Gathered over all reads, because the marker may arrive split between two of them.
        seen += program.readAllStandardError();
        if (seen.contains("startup-probe: first-paint-ns"))
            return true;
        if (deadline.hasExpired())
            return false;
    }
    return false;
}

QByteArray xdotool(const QStringList &arguments)
{
    QProcess tool;
    // A tool that cannot be started gives empty output, which windows() turns into an empty list,
    // just like a search without a match.
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(60000);
    return tool.readAllStandardOutput().trimmed();
}

QStringList windows(const QStringList &search)
{
    return QString::fromLatin1(xdotool(QStringList{QStringLiteral("search")} + search))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList windowsOf(qint64 pid, const QString &title)
{
    // With a pid of 0 or less the title alone decides, whichever program owns the window.
    QStringList search{QStringLiteral("--onlyvisible"), QStringLiteral("--name"), exactly(title)};
    // xdotool takes a window that matches any one condition unless told all.
    if (pid > 0)
        search = QStringList{QStringLiteral("--all"), QStringLiteral("--pid"), QString::number(pid)}
                 + search;
    return windows(search);
}

QString waitForWindow(qint64 pid, const QString &title, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const QStringList found = windowsOf(pid, title);
        if (!found.isEmpty())
            return found.first();
        // Tested after the search, so even a timeout of 0 looks once.
        if (deadline.hasExpired())
            return QString();
        QTest::qWait(100);
    }
}

bool waitForNoWindow(qint64 pid, const QString &title, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!windowsOf(pid, title).isEmpty()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

namespace {

bool active(const QString &window)
{
    QProcess tool;
    tool.start(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("-notype"),
                                         QStringLiteral("_SUITE_ACTIVE")});
    tool.waitForFinished(60000);
    // Output such as "_SUITE_ACTIVE = 1" passes; a window without the property, or one already
    // gone, counts as not active.
    return tool.readAllStandardOutput().trimmed().endsWith("= 1");
}

bool focus(const QString &window)
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    // The X server has given the focus; Qt activates the window from its own event queue
    // later, and keys before that go to the window that was active. The program's mark
    // tells when it has.
    const QDeadlineTimer deadline(60000);
    while (!active(window)) {
        if (deadline.hasExpired()) {
            qWarning("window %s never became active", qPrintable(window));
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

} // namespace

bool keys(const QString &window, const QStringList &sequence)
{
    if (!focus(window))
        return false;
    // The keys are sent without naming a window and go to the one holding the focus, which is why
    // a failed focus() sends nothing. Modifiers held down are released meanwhile, so they do not
    // mix in.
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + sequence);
    return true;
}

bool type(const QString &window, const QString &text)
{
    if (!focus(window))
        return false;
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
    return true;
}

void click(const QString &window, int x, int y)
{
    // The position counts from the window's top left corner. The click then goes to whatever lies
    // under the pointer, so the window must not be covered there.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
             window, QString::number(x), QString::number(y)});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

qint64 processOf(const QString &program)
{
    // Links are resolved on both sides, as /proc/PID/exe leads to the real file and the given path
    // may not.
    const QString target = QFileInfo(program).canonicalFilePath();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // Entries of /proc that are not numbers are no processes. When the program runs more than
        // once, the first match is returned.
        if (number
            && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == target)
            return pid;
    }
    return 0;
}

} // namespace TestSupport::X
