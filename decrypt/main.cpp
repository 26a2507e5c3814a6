// decrypt.exe FILE: decrypts one envelope with a card or a PKCS#12 file, then opens or
// saves its content. Exit code 1 without a file or when it does not exist.

#include "decryptthread.h"
#include "decryptwizard.h"

#include "bootstrap.h"
#include "fileopener.h"
#include "folders.h"
#include "processes.h"
#include "qsigntypes.h"
#include "raisewindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    Bootstrap bootstrap(QStringLiteral("decrypt"), Bootstrap::Resources | Bootstrap::HoldsSecrets);
    QApplication app(argc, argv);
    bootstrap.start(app);
    setPathExpansion(PathExpansion::KeepExePath);
    FileOpener::setVerifyFolder(FileOpener::VerifyFolder::Inherited);
    // Contents the desktop opens go to xdg-open, without the engine's environment.
    FileOpener::setDesktopRoute(FileOpener::DesktopRoute::XdgOpen);

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2)
        return 1;
    const QString refusal = DecryptWizard::inputRefusal(arguments.at(1));
    if (!refusal.isEmpty()) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("DecryptWizard", "Errore"),
                              refusal);
        return 1;
    }

    DecryptWizard wizard;
    wizard.inputFilePath = arguments.at(1);
    DecryptThread thread(&wizard, wizard.inputFilePath);
    // The result page hides the wizard before it finishes, so no last window closes: the
    // end of the wizard is the end of the program.
    QObject::connect(&wizard, &QWizard::finished, &app, &QCoreApplication::quit);
    wizard.show();
    thread.launch();
    raiseWindow(wizard);
    return bootstrap.exec();
}
