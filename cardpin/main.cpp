// Tumbrel.exe: changes, unblocks and activates the card's PIN and PUK, and shows the card.

#include "bootstrap.h"
#include "debuglog.h"
#include "dialog.h"
#include "folders.h"
#include "processes.h"
#include "qsigntypes.h"
#include "raisewindow.h"

#include <QApplication>
#include <QDebug>

// The dialog is built after the QApplication and therefore destroyed before it, as widgets
// require.
int main(int argc, char *argv[])
{
    Bootstrap bootstrap(QStringLiteral("Tumbrel"), Bootstrap::HoldsSecrets);
    QApplication app(argc, argv);
    bootstrap.start(app);
    setPathExpansion(PathExpansion::KeepExePath);
    qCDebug(cardpinLog) << app.arguments();

    Dialog::Operation operation = Dialog::OpDefault;
    // mid(1) drops the program's own name. No arguments keep OpDefault; arguments without a known
    // option end the program with 1 before a dialog exists.
    if (!Dialog::operationFromArguments(app.arguments().mid(1), operation))
        return 1;

    Dialog dialog(operation);
    dialog.show();
    raiseWindow(dialog);
    return bootstrap.exec();
}
