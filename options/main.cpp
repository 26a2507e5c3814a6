// options.exe: the settings wizard over the engine, or a document window or popup that
// starts neither the interpreter nor the worker thread; the first argument decides.

#include "docviewer.h"
#include "fileopener.h"
#include "folders.h"
#include "optionscommandline.h"
#include "optionsthread.h"
#include "optionswizard.h"
#include "processes.h"
#include "pythoncertificate.h"

#include "pyembed.h"
#include "qsigntypes.h"
#include "raisewindow.h"
#include "startupprobe.h"
#include "translation.h"
#include "wizardprobe.h"

#include <QApplication>
#include <QResource>
#include <QScreen>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

int runWizard(QApplication &app, int mode)
{
    auto wizard = std::make_unique<OptionsWizard>();
    wizard->mode = mode;
    auto thread = std::make_unique<OptionsThread>(wizard.get());
    registerOptionsMetaTypes();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, thread.get(), &OptionsThread::stop);
    thread->start(QThread::InheritPriority);
    wizard->show();
    raiseWindow(*wizard);
    installWizardProbe(*wizard, "OPTIONS_WINDOW_PROBE");
    const int code = app.exec();
    if (thread->abandoned()) {
        // The engine is stuck in a call: end the process instead of waiting for it.
        std::fflush(nullptr);
        _exit(code);
    }
    thread.reset();
    wizard.reset();
    return code;
}

int runDocument(QApplication &app, const OptionsCommandLine &line)
{
    DocViewer viewer;
    viewer.setDocumentFilename(line.document);
    viewer.setWindowTitle(line.title);
    if (line.resize)
        viewer.resize(line.size);
    if (line.kind == OptionsCommandLine::Popup) {
        viewer.setWindowFlags(viewer.windowFlags() | Qt::FramelessWindowHint);
        viewer.setStyleSheet(QStringLiteral("border:0px;background:transparent;"));
        viewer.setAttribute(Qt::WA_TranslucentBackground);
        raiseWindow(viewer);
        viewer.move(0, 0);
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = viewer.geometry();
            frame.moveCenter(screen->geometry().center());
            viewer.move(frame.topLeft());
        }
        viewer.show();
        viewer.installEventFilter(&viewer);
    } else {
        viewer.show();
        viewer.raise();
        viewer.activateWindow();
    }
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(qDebugBlackHole);
    QApplication app(argc, argv);
    installStartupProbe(app);
    // Qt 6 reads translations as UTF-8; 8-bit text goes through the system codec.
    PyEmbed::setCStringCodec(PyEmbed::CStringCodec::System);
    setPathExpansion(PathExpansion::KeepExePath);
    FileOpener::setVerifyFolder(FileOpener::VerifyFolder::Inherited);
    QResource::registerResource(
        resourcesDirPath(true).absoluteFilePath(QStringLiteral("rcc/options.rcc")));
    installTranslator(app, QStringLiteral("options"));

    const OptionsCommandLine line = OptionsCommandLine::parse(QApplication::arguments());
    if (line.kind == OptionsCommandLine::Wizard)
        return runWizard(app, line.mode);
    return runDocument(app, line);
}
