// Folioscope.exe: the PDF viewer that shows where the signatures of a document sit.

#include "bootstrap.h"
#include "folders.h"
#include "folioscope.h"
#include "pluginfreestyle.h"
#include "processes.h"
#include "raisewindow.h"
#include "viewerlogic.h"

#include <QApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    Bootstrap bootstrap(QStringLiteral("folioscope"), Bootstrap::Resources);
    QApplication app(argc, argv);
    bootstrap.start(app);
    // The menu bar's and tool bars' arrows would load every image plugin first.
    usePluginFreeStyle(app);

    Folioscope window;
    const FolioscopeCommandLine line = FolioscopeCommandLine::parse(app.arguments().mid(1));
    window.setPdfFilename(line.file);
    window.setVerifyEnabled(!line.noVerify);
    if (line.socket)
        window.enableSocket(line.socketName);
    window.setSignatureIndex(line.signatureIndex);

    window.show();
    raiseWindow(window);
    const int code = bootstrap.exec();
    // The engine thread is never stopped: end here rather than destroy what it may still use.
    std::fflush(nullptr);
    _exit(code);
}
