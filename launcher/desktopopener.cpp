#include "desktopopener.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QList>
#include <QUrl>

#include <optional>

namespace {

struct Variable {
    const char *name;
    std::optional<QByteArray> value;
};

// The six variables RUN changes, as they were at start-up.
QList<Variable> &snapshot()
{
    static QList<Variable> variables = [] {
        QList<Variable> list;
        for (const char *name :
             {"LD_LIBRARY_PATH", "PYTHONPATH", "PYTHONHOME", "INTPLAT", "RESOURCEDIR", "RWROOT"}) {
            Variable variable{name, std::nullopt};
            if (qEnvironmentVariableIsSet(name))
                variable.value = qgetenv(name);
            list.append(variable);
        }
        return list;
    }();
    return variables;
}

void apply(const QList<Variable> &variables)
{
    for (const Variable &variable : variables) {
        if (variable.value)
            qputenv(variable.name, *variable.value);
        else
            qunsetenv(variable.name);
    }
}

QList<Variable> current()
{
    QList<Variable> list = snapshot();
    for (Variable &variable : list) {
        variable.value.reset();
        if (qEnvironmentVariableIsSet(variable.name))
            variable.value = qgetenv(variable.name);
    }
    return list;
}

} // namespace

void rememberStartEnvironment()
{
    snapshot();
}

void openWithDesktop(const QUrl &address)
{
    // The opener is started from within openUrl(), with the environment of that moment.
    const QList<Variable> now = current();
    apply(snapshot());
    QDesktopServices::openUrl(address);
    apply(now);
}
