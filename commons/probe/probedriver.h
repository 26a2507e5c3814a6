#pragma once

// The command loop of a window probe, the test driver of a running program. With the
// program's probe variable set, it reads commands from standard input, one a line, and
// answers each with one JSON line on standard output. Every probe answers
//   state [FIELD...]  the window's state: the named fields only, or all of them; a field
//                     with nothing to show (no modal box) is left out
//   close             closes the window as its close button does; {"closed": true}
//   onscreen          whether the screen shows the window as it draws itself now:
//                     {"onScreen": BOOL}; a window whose last change was never painted
//                     differs
// and the program adds its own commands and state fields. An unknown command is answered
// with {"error": LINE}.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class ProbeDriver : public QObject {
public:
    // Runs a command with the rest of its line; the answer is written once it returns.
    using Command = std::function<QJsonObject(const QString &argument)>;
    // Computes one state field when asked; an undefined value leaves it out.
    using Field = std::function<QJsonValue()>;

    // A driver of the window when the variable is set, else null (nothing is read).
    static ProbeDriver *install(QWidget &window, const char *variable);

    void addCommand(const QString &name, Command command);
    void addField(const QString &name, Field field);
    // The "modal" field (the modal box's "title", "text" and shown "buttons") and the
    // "press TEXT" command: the shown, enabled button of that text (without '&', line
    // breaks as blanks) or tool tip on the modal box, else on the window; it answers
    // {"pressed": bool} once the press has had its effects, or as soon as it opens a
    // dialog of its own.
    void addModalControls();

    // Writes one answer line; for a command that must answer before it acts (a press that
    // opens a dialog of its own), which then returns an empty object.
    static void reply(const QJsonObject &answer);

    // The texts of the buttons under root a click would take now: shown and enabled.
    static QJsonArray enabledButtons(QWidget *root);
    // A button's text as a command line can name it: no '&', line breaks as blanks.
    static QString plain(QString text);
    // The shown modal widget other than the window, or null.
    QWidget *modal() const;
    QWidget *window() const { return target; }

private:
    explicit ProbeDriver(QWidget &window);

    void readInput();
    void execute(const QString &line);
    QJsonObject state(const QString &names) const;
    bool showsAsDrawn() const;

    QPointer<QWidget> target;
    QSocketNotifier input;
    QByteArray pending;
    QList<std::pair<QString, Command>> commands;
    QList<std::pair<QString, Field>> fields;
};
