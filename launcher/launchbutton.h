#pragma once

// A button of the dock. A click, the Return key or a drop runs the button's command
// chain; the command-line mode runs its program directly.

#include "command.h"
#include "launchbuttonconfiguration.h"

#include <QHash>
#include <QIcon>
#include <QToolButton>

// The images of a dock's buttons: each file is loaded once, and its ticked version drawn
// once, however many buttons show it.
class ButtonIcons {
public:
    QIcon normal(const QString &path);
    QIcon checked(const QString &path);

private:
    QHash<QString, QIcon> normals;
    QHash<QString, QIcon> ticked;
};

class LaunchButton : public QToolButton {
    Q_OBJECT

public:
    // Without a shared set of images the button loads its own.
    explicit LaunchButton(const LaunchButtonConfiguration &configuration, QWidget *parent = nullptr,
                          ButtonIcons *icons = nullptr);

    const LaunchButtonConfiguration &configuration() const { return config; }

    // The chain runner: creates the first command of the kind, fills it and runs the
    // chain to its end.
    void startProcess(CommandType type, const QString &cmdline, const QStringList &arguments,
                      const QString &pidpath);
    // RUN with the click's program, whatever the button's kind.
    void runProcess(const QStringList &arguments, const QString &pidpath);
    void updateCheckButton();
    bool isChecked() const { return checkState; }

Q_SIGNALS:
    void reload(const QString &name);
    void done();
    // A command of the chain could not do its work; the reason is for the user.
    void failed(const QString &reason);

public Q_SLOTS:
    void onStartProcess();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    LaunchButtonConfiguration config;
    QIcon normalIcon;
    QIcon checkedIcon;
    bool checkState = false;
};

// The texts a drop carries: local files as paths, other addresses as written, else
// the lines of plain text.
QStringList droppedItems(const class QMimeData *data);
