/*
 * Turns a SignCommand into one compact JSON object and writes it to the path in SIGN_RUN_REPORT,
 * doing nothing when that variable is unset or empty.
 */
#include "signrunreport.h"

#include "signcommandline.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void writeSignRunReport(const SignCommand &run)
{
    const QString path = qEnvironmentVariable("SIGN_RUN_REPORT");
    if (path.isEmpty())
        return;
    const QJsonObject report{
        {QStringLiteral("inputFiles"), QJsonArray::fromStringList(run.inputFiles)},
        {QStringLiteral("rootDir"), run.rootDir},
        {QStringLiteral("outputDir"), run.outputDir},
        {QStringLiteral("eraseInput"), run.eraseInput},
        {QStringLiteral("mode"), run.mode},
        {QStringLiteral("target"), run.target},
        {QStringLiteral("signType"), run.signType}};
    QFile file(path);
    // A file that cannot be opened is skipped silently; Truncate drops the report of an earlier
    // run.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(report).toJson(QJsonDocument::Compact));
}
