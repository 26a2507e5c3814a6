// Shows a page of a signing run in the wizard, with no engine behind it, for a look at
// the screen; quits after the number of seconds given (default 10). Run with RESOURCEDIR
// at the installation's Commons, and the program's resource collection when the tool's
// folder has none above it:
//
//   showrunpages 5|5s|8|8w|14 [SECONDS] [build/suite/Commons/rcc/sign.rcc]
//   5: the progress page in the middle of the second of three files, with a time stamp;
//   5s: the same once the user stopped the run;
//   8: the warning page, declaration form, three files (one opened);
//   8w: the warning page, problem form; 14: the result page of a run with a failed file.

#include "folders.h"
#include "qpagesignwait.h"
#include "qpagesignwarning.h"
#include "qsignwizard.h"

#include <QApplication>
#include <QFile>
#include <QResource>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("14");
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10;
    QResource::registerResource(
        argc > 3 ? QString::fromLocal8Bit(argv[3])
                 : resourcesDirPath(true).absoluteFilePath(QStringLiteral("rcc/sign.rcc")));
    QTemporaryDir dir;
    QStringList inputs;
    for (const char *name : {"contratto.pdf", "allegato tecnico.doc", "preventivo.xlsx"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(300000, 'x'));
        inputs << file.fileName();
    }

    QCertificate certificate;
    certificate.name = QStringLiteral("Rossi Mario");
    certificate.data.isLegalValid = true;

    QSignWizard wizard;
    wizard.inputFiles = inputs;
    wizard.restart();
    wizard.onApplicationLoaded(
        new QHash<QString, QString>{{QStringLiteral("sign_end_report"), QStringLiteral("1")}}, 0);
    wizard.certificates = {&certificate};
    wizard.certificateIndex = 0;
    wizard.outputDir = dir.filePath(QStringLiteral("firmati"));
    wizard.timestampRequested = true;
    wizard.tsType = QSignTypes::TimestampTsr;

    if (which.startsWith(QLatin1String("5"))) {
        wizard.setStartId(QSignWizard::PageSignWait);
        wizard.show();
        wizard.restart();
        wizard.currentFileIndex = 1;
        wizard.onSignStart(inputs.at(1), QString());
        wizard.onCallbackCalled(1000, 1);
        wizard.onCallbackCalled(700, 0);
        if (which == QLatin1String("5s")) {
            wizard.stopRequested = true;
            static_cast<QPageSignWait *>(wizard.wizardPage(QSignWizard::PageSignWait))
                ->showStopping();
        }
    } else if (which.startsWith(QLatin1String("8"))) {
        if (which == QLatin1String("8w")) {
            certificate.data.warningCodes = {8, 51};
            wizard.inputFiles = {inputs.first()};
        }
        wizard.setStartId(QSignWizard::PageSignWarning);
        wizard.show();
        wizard.restart();
        if (which == QLatin1String("8"))
            static_cast<QPageSignWarning *>(wizard.wizardPage(QSignWizard::PageSignWarning))
                ->onLinkClicked(QUrl(QStringLiteral("openfile?index=0")));
    } else {
        for (const QString &input : inputs)
            wizard.outputFiles << wizard.buildOutputFilename(input);
        const QList<SignError> results{
            {}, {95, QStringLiteral("documento PDF illeggibile: EOF marker not found"), 0}, {}};
        for (int i = 0; i < results.size(); ++i)
            wizard.outcomes.append(wizard.fileOutcome(i, results.at(i)));
        wizard.setStartId(QSignWizard::PageFinal);
        wizard.show();
        wizard.restart();
    }
    wizard.resize(900, 680);
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
