#pragma once

// Copies of the running test binary inside a temporary installation: the code under
// test then finds that installation's program and resources folders. A test's main()
// answers "--probe ..." by running one operation and printing what it found.

#include "testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

namespace SelfProbe {

inline QString place(const TestSupport::Installation &installation,
                     const QString &name = QStringLiteral("probe.exe"))
{
    const QString target = installation.programDir() + QLatin1Char('/') + name;
    QFile::remove(target);
    QFile::copy(QCoreApplication::applicationFilePath(), target);
    return target;
}

struct Result {
    int exitCode = -1;
    QString output;
};

inline Result run(const QString &program, const QStringList &arguments,
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                  const QString &workingFolder = QString())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, QStringList{QStringLiteral("--probe")} + arguments);
    Result result;
    if (process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    return result;
}

// A shell script that appends its working folder and arguments, one a line, to `log`.
inline bool writeRecorder(const QString &path, const QString &log)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
               + log.toUtf8() + ".part'\nmv '" + log.toUtf8() + ".part' '" + log.toUtf8() + "'\n");
    file.close();
    return file.setPermissions(file.permissions() | QFile::ExeOwner);
}

inline QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

} // namespace SelfProbe
