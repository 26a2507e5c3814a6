/*
 * Starts xdg-open as a detached process with an adjusted copy of the launcher's environment. A
 * one-time snapshot of six variables is laid over the current environment for the child alone; the
 * launcher's own variables stay as they are.
 */
#include "desktopopener.h"

#include "trellinlog.h"

#include <QDebug>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUrl>

namespace {

const char *launchVariables[] = {"LD_LIBRARY_PATH", "PYTHONPATH",  "PYTHONHOME",
                                 "INTPLAT",         "RESOURCEDIR", "RWROOT"};

struct Variable {
    QString name;
    // Keeps an unset variable apart from an empty one: the first is removed for the child, the
    // second is passed on empty.
    bool set;
    QString value;
};

// The six variables RUN changes, as they were at start-up.
const QList<Variable> &snapshot()
{
    // Filled by the first call, so that call must come before anything changes these variables in
    // the launcher.
    static const QList<Variable> variables = [] {
        QList<Variable> list;
        for (const char *name : launchVariables)
            list.append({QString::fromLatin1(name), qEnvironmentVariableIsSet(name),
                         qEnvironmentVariable(name)});
        return list;
    }();
    return variables;
}

} // namespace

void rememberStartEnvironment()
{
    snapshot();
}

void openWithDesktop(const QUrl &address)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &variable : snapshot()) {
        if (variable.set)
            environment.insert(variable.name, variable.value);
        else
            environment.remove(variable.name);
    }
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    // Full encoding keeps the address plain ASCII: a space goes out as "%20".
    opener.setArguments({address.toString(QUrl::FullyEncoded)});
    opener.setProcessEnvironment(environment);
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    // As with the desktop services, a failure to open is not reported.
    if (!opener.startDetached())
        qCDebug(trellinLog).noquote()
            << "openWithDesktop: cannot start xdg-open for" << address.toString();
}
