// options.exe: the settings wizard over the engine, or a document window or popup that
// starts neither the interpreter nor the worker thread; the first argument decides.

#include "docviewer.h"
#include "optionscommandline.h"
#include "optionsthread.h"
#include "optionswizard.h"
#include "pythoncertificate.h"

#include "bootstrap.h"
#include "folders.h"
#include "processes.h"
#include "qsigntypes.h"
#include "raisewindow.h"
#include "wizardprobe.h"

#include <QApplication>
#include <QScreen>

#include <memory>

namespace {

// The thread is given a raw pointer to the wizard, so it is created after the wizard and destroyed
// before it; the two resets at the end spell out that order.
int runWizard(Bootstrap &bootstrap, int mode)
{
    auto wizard = std::make_unique<OptionsWizard>();
    wizard->mode = mode;
    auto thread = std::make_unique<OptionsThread>(wizard.get());
    wizard->show();
    thread->launch();
    raiseWindow(*wizard);
    installWizardProbe(*wizard, "OPTIONS_WINDOW_PROBE");
    const int code = bootstrap.exec();
    thread.reset();
    wizard.reset();
    return code;
}

// The viewer is a local, alive as long as the event loop runs. Without both sizes on the command
// line it keeps the size it has by itself.
int runDocument(Bootstrap &bootstrap, const OptionsCommandLine &line)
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
        // The geometry is read after the optional resize, so the centre fits the final size: a
        // 400x300 popup on a 1920x1080 screen at the origin moves to 760,390.
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = viewer.geometry();
            frame.moveCenter(screen->geometry().center());
            viewer.move(frame.topLeft());
        }
        viewer.show();
        // Installed after show(), so events delivered before this point do not pass through the
        // viewer's own filter. The plain document window does not get it.
        viewer.installEventFilter(&viewer);
    } else {
        viewer.show();
        viewer.raise();
        viewer.activateWindow();
    }
    return bootstrap.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // Built before QApplication and started on it; the path and verify settings follow before
    // either kind of window exists.
    Bootstrap bootstrap(QStringLiteral("options"),
                        Bootstrap::DiscardDebug | Bootstrap::Resources | Bootstrap::HoldsSecrets);
    QApplication app(argc, argv);
    bootstrap.start(app);
    setPathExpansion(PathExpansion::KeepExePath);
    FileOpener::setVerifyFolder(FileOpener::VerifyFolder::Inherited);

    const OptionsCommandLine line = OptionsCommandLine::parse(QApplication::arguments());
    if (line.kind == OptionsCommandLine::Wizard)
        return runWizard(bootstrap, line.mode);
    return runDocument(bootstrap, line);
}
