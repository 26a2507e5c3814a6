/*
 * Supplies the property keys, the hand-over from one chain step to a RUN step, and the encoding of
 * a path as one plain ASCII argument.
 */
#include "command.h"

#include "commandfactory.h"

#include <QDir>

const QString ICommand::PROPERTY_CMDLINE = QStringLiteral("cmdline");
const QString ICommand::PROPERTY_ARGUMENTS = QStringLiteral("arguments");
const QString ICommand::PROPERTY_WORKINGDIR = QStringLiteral("workingdir");
const QString ICommand::PROPERTY_PROFILE = QStringLiteral("profile");
const QString ICommand::PROPERTY_PROFILEKEY = QStringLiteral("profile-key");
const QString ICommand::PROPERTY_PIDPATH = QStringLiteral("pidpath");
const QString ICommand::PROPERTY_PREVCOMMAND = QStringLiteral("prevcommandtype");
const QString ICommand::PROPERTY_RUNANDWAIT = QStringLiteral("runandwait");
const QString ICommand::PROPERTY_TEMPPATH = QStringLiteral("temppath");

ICommand::~ICommand() = default;

ICommand *ICommand::handOver() const
{
    ICommand *next = CommandFactory::get()->createCommand(RUN);
    // setProperties() replaces the whole map of the new command, so a caller's extra values must
    // be set after handOver().
    if (next)
        next->setProperties(map);
    return next;
}

QString base64Argument(const QString &path)
{
    // On Linux "/a" becomes "BASE64L2E=".
    return QStringLiteral("BASE64")
           + QString::fromLatin1(QDir::toNativeSeparators(path).toUtf8().toBase64());
}
