#pragma once

// Message boxes a test meets: each one that opens is noted and answered.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

struct Box {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// Records every message box that opens and answers it: with the next of the given
// answers, else with its only or first button.
class Boxes : public QObject {
public:
    explicit Boxes(QList<QMessageBox::StandardButton> answers = {}) : answers(answers)
    {
        connect(&timer, &QTimer::timeout, this, &Boxes::poll);
        timer.start(10);
    }
    QList<Box> seen;
    QStringList texts() const
    {
        QStringList all;
        for (const Box &box : seen)
            all << box.text;
        return all;
    }

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == last)
            return;
        last = box;
        seen.append({box->icon(), box->windowTitle(), box->text()});
        QAbstractButton *button = nullptr;
        if (!answers.isEmpty())
            button = box->button(answers.takeFirst());
        if (!button)
            button = box->buttons().value(0);
        if (button)
            QTimer::singleShot(0, button, &QAbstractButton::click);
    }
    QList<QMessageBox::StandardButton> answers;
    QTimer timer;
    QPointer<QMessageBox> last;
};
