#pragma once

// Handlers of "file" links (QDesktopServices::setUrlHandler("file", opener, "openUrl")):
// signed and time-stamped files open in the suite's verification program, other files
// with the desktop; FileOpenerAbout shows documents in the settings program.

#include <QObject>
#include <QString>
#include <QUrl>

class FileOpener : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether `verify` starts in the program folder or in the caller's current folder.
    // Each program sets its form once at start-up; the program folder is the default.
    enum class VerifyFolder { ProgramFolder, Inherited };
    static void setVerifyFolder(VerifyFolder form);
    // How other files reach the desktop: through Qt's desktop services (the default), or
    // with "xdg-open" started detached without the engine's Python variables.
    enum class DesktopRoute { Services, XdgOpen };
    static void setDesktopRoute(DesktopRoute route);

    // Where a link goes: to `verify` with a native path, or to the desktop as a link.
    struct Route {
        bool verify = false;
        QString nativePath;
        QUrl desktopUrl;
    };
    static Route route(const QUrl &url);

public Q_SLOTS:
    void openUrl(const QUrl &url);
    void openUrlVerify(const QUrl &url);
};

class FileOpenerAbout : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

public Q_SLOTS:
    void openUrl(const QUrl &url);
};
