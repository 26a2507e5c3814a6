// Folioscope.exe: the PDF viewer that shows where the signatures of a document sit.

#include "folders.h"
#include "folioscope.h"
#include "raisewindow.h"
#include "startupprobe.h"
#include "translation.h"
#include "viewerlogic.h"

#include <QApplication>
#include <QResource>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QResource::registerResource(
        resourcesDirPath(true).filePath(QStringLiteral("rcc/folioscope.rcc")));
    installTranslator(app, QStringLiteral("folioscope"));
    installStartupProbe(app);

    Folioscope window;
    const FolioscopeCommandLine line = FolioscopeCommandLine::parse(app.arguments().mid(1));
    window.setPdfFilename(line.file);
    window.setVerifyEnabled(!line.noVerify);
    if (line.socket)
        window.enableSocket(line.socketName);
    window.setSignatureIndex(line.signatureIndex);

    window.show();
    raiseWindow(window);
    const int code = app.exec();
    // The engine thread is never stopped: end here rather than destroy what it may still use.
    std::fflush(nullptr);
    _exit(code);
}
