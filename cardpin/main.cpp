// Tumbrel.exe: changes, unblocks and activates the card's PIN and PUK, and shows the card.

#include "dialog.h"
#include "folders.h"
#include "pyembed.h"
#include "raisewindow.h"
#include "startupprobe.h"
#include "terminationquit.h"
#include "translation.h"

#include <QApplication>
#include <QDebug>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PyEmbed::setCStringCodec(PyEmbed::CStringCodec::System);
    setPathExpansion(PathExpansion::KeepExePath);
    installTranslator(app, QStringLiteral("Tumbrel"));
    installStartupProbe(app);
    quitOnTerminationSignals(app);
    qDebug() << app.arguments();

    Dialog::Operation operation = Dialog::OpDefault;
    if (!Dialog::operationFromArguments(app.arguments().mid(1), operation))
        return 1;

    Dialog dialog(operation);
    dialog.show();
    raiseWindow(dialog);
    return app.exec();
}
