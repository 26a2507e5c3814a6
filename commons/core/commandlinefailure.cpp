/*
 * Joins the program's name and the cause into one line, writes it to standard error and hands the
 * code back.
 */
#include "commandlinefailure.h"

#include <QCoreApplication>

#include <cstdio>

int commandLineFailure(const QString &cause, int code)
{
    // A refusal may come before the application object exists, when there is no name to ask.
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationName()
                                                         : QStringLiteral("firma");
    const QByteArray line = (program + QStringLiteral(": ") + cause).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    return code;
}
