#pragma once

// The dock: rows of launch buttons, as many as the screen's width holds, read from a
// links folder. The folder's name
// comes from "links.conf"; a RELOAD button rebuilds the dock from another folder.

#include "launchbutton.h"
#include "launchbuttonconfiguration.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class LinkFile;
class QGridLayout;
class QLabel;
class QProgressDialog;
class QScrollArea;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

    // Builds the dock from the links folder of that name (the configured one when
    // empty). A folder that is missing or holds no link keeps the current dock.
    bool init(const QString &linksFolderName = QString());

    // Every button of the dock, those still to be made included.
    QList<LaunchButton *> buttons();
    QString linksFolder() const { return currentFolder; }

    // "Trellin/links.conf" of the home folder when it exists, else the program folder's.
    static QString linksConfPath();
    // "load_linux/confpath", else "load/confpath", else "links".
    static QString configuredLinksFolderName();
    // A relative name is the program folder's.
    static QString linksFolderPath(const QString &name);
    // The button files of a links folder, in the order its "launcher.conf" gives (which
    // the second form has read already).
    static QStringList linkFiles(const QString &folder);
    static QStringList linkFiles(const QString &folder, const LinkFile &launcherConf);

public Q_SLOTS:
    void onReloadRequest(const QString &name);

Q_SIGNALS:
    // After a rebuild asked by a button; false when the dock was kept.
    void reloaded(bool rebuilt);

protected:
    bool event(QEvent *event) override;

private:
    void rebuild(const QString &name);
    void layOutButtons(const QList<LaunchButtonConfiguration> &configurations);
    LaunchButton *createButton(const LaunchButtonConfiguration &configuration);
    // Makes up to `count` of the buttons still to come and places them.
    void createPendingButtons(qsizetype count);
    void continuePendingButtons();
    // A launch that did not happen is said, with its reason.
    void onLaunchFailed(const QString &reason);

    QScrollArea *scroll;
    QGridLayout *grid;
    QLabel *heading;
    QLabel *emptyNote;
    QList<LaunchButton *> launchButtons;
    // The buttons beyond the first screen, made once it has been painted.
    QList<LaunchButtonConfiguration> pending;
    bool pendingScheduled = false;
    int columns = 1;
    QList<int> pendingHeights;
    ButtonIcons icons;
    QString currentFolder;
    QPointer<QProgressDialog> waitDialog;
};
