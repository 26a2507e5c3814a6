#pragma once

// A program of a temporary installation driven from outside through its window probe
// (installWizardProbe): commands on its standard input, one JSON answer a line on its
// standard output. Every wait is for a state and gives up only at its time limit, which
// is generous: a loaded machine or the sanitized build makes every step slow.

#include "testsupport.h"

#include <QJsonObject>
#include <QProcess>

#include <functional>

namespace TestSupport {

class ProbedProgram {
public:
    // Starts NAME.exe of the installation with the probe VARIABLE set.
    ProbedProgram(Installation &installation, const QString &name, const QString &probeVariable,
                  const QStringList &arguments,
                  const QProcessEnvironment &extra = QProcessEnvironment());
    // A program still running is killed.
    ~ProbedProgram();

    // The probe's answer to one command (empty when the program gave none).
    QJsonObject ask(const QString &command);
    // The state once `done` holds for it, or the last state seen.
    QJsonObject waitFor(const std::function<bool(const QJsonObject &)> &done,
                        int timeoutMs = 120000);
    // The state once the wizard shows that page and no modal box.
    QJsonObject waitForPage(int page);
    QJsonObject waitForModal();
    // True once the process has ended on its own (no crash).
    bool ended(int timeoutMs = 120000);

    QProcess process;
};

} // namespace TestSupport
