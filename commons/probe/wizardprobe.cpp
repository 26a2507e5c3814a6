#include "wizardprobe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTextBrowser>
#include <QWizard>

#include <cstdio>
#include <unistd.h>

namespace {

// A button's text as a command line can name it: no '&', line breaks as blanks.
QString plain(QString text)
{
    return text.remove(QLatin1Char('&')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// What the page shows as text: its labels, then its text views.
QString pageText(QWidget *page)
{
    QStringList parts;
    for (QLabel *label : page->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            parts << label->text();
    for (QTextBrowser *view : page->findChildren<QTextBrowser *>())
        if (view->isVisible())
            parts << view->toPlainText();
    return parts.join(QLatin1Char('\n'));
}

// The entries of the page's shown combo boxes, by object name.
QJsonObject comboItems(QWidget *page)
{
    QJsonObject combos;
    for (QComboBox *combo : page->findChildren<QComboBox *>()) {
        if (!combo->isVisible() || combo->objectName().isEmpty())
            continue;
        QJsonArray items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        combos.insert(combo->objectName(), items);
    }
    return combos;
}

QJsonObject modalState(QWidget *modal)
{
    QJsonObject state{{QStringLiteral("title"), modal->windowTitle()}};
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        state.insert(QStringLiteral("text"), box->text());
    else if (auto *label = modal->findChild<QLabel *>())
        state.insert(QStringLiteral("text"), label->text());
    QJsonArray buttons;
    for (QAbstractButton *button : modal->findChildren<QAbstractButton *>())
        if (button->isVisible())
            buttons.append(plain(button->text()));
    state.insert(QStringLiteral("buttons"), buttons);
    return state;
}

bool press(QWidget *root, const QString &text)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->isEnabled() && plain(button->text()) == text) {
            button->click();
            return true;
        }
    }
    return false;
}

class WindowProbe : public QObject {
public:
    explicit WindowProbe(QWizard &wizard)
        : QObject(&wizard), wizard(&wizard), input(STDIN_FILENO, QSocketNotifier::Read, this)
    {
        connect(&input, &QSocketNotifier::activated, this, &WindowProbe::readCommands);
    }

private:
    void readCommands()
    {
        char chunk[512];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(chunk, int(got));
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            // Answers go out after the command has run; a press may open a nested loop.
            QMetaObject::invokeMethod(
                this, [this, line]() { run(line); }, Qt::QueuedConnection);
        }
    }

    void run(const QString &line)
    {
        if (!wizard)
            return;
        QJsonObject answer;
        QWidget *modal = QApplication::activeModalWidget();
        if (line == QLatin1String("state")) {
            answer = {{QStringLiteral("page"), wizard->currentId()},
                      {QStringLiteral("title"), wizard->windowTitle()},
                      {QStringLiteral("width"), wizard->width()},
                      {QStringLiteral("height"), wizard->height()},
                      {QStringLiteral("visible"), wizard->isVisible()}};
            if (QWizardPage *page = wizard->currentPage()) {
                answer.insert(QStringLiteral("text"), pageText(page));
                answer.insert(QStringLiteral("combos"), comboItems(page));
            }
            if (modal && modal != wizard)
                answer.insert(QStringLiteral("modal"), modalState(modal));
        } else if (line.startsWith(QLatin1String("press "))) {
            const QString text = line.mid(6);
            reply({{QStringLiteral("pressed"),
                    press(modal && modal != wizard ? modal : wizard.data(), text)}});
            return;
        } else if (line.startsWith(QLatin1String("type "))
                   || line.startsWith(QLatin1String("click "))
                   || line.startsWith(QLatin1String("select "))) {
            reply({{QStringLiteral("done"), operate(line)}});
            return;
        } else if (line.startsWith(QLatin1String("tab "))) {
            reply({{QStringLiteral("shown"), showTab(line.mid(4))}});
            return;
        } else if (line == QLatin1String("close")) {
            reply({{QStringLiteral("closed"), true}});
            wizard->close();
            return;
        }
        reply(answer);
    }

    // "type NAME TEXT" as the user types it, "click NAME", "select NAME INDEX".
    bool operate(const QString &line)
    {
        const QString command = line.section(QLatin1Char(' '), 0, 0);
        const QString name = line.section(QLatin1Char(' '), 1, 1);
        const QString value = line.section(QLatin1Char(' '), 2);
        QWidget *target = wizard->findChild<QWidget *>(name);
        if (!target || !target->isVisible() || !target->isEnabled())
            return false;
        if (auto *edit = qobject_cast<QLineEdit *>(target);
            edit && command == QLatin1String("type")) {
            edit->setText(value);
            Q_EMIT edit->textEdited(value);
            return true;
        }
        if (auto *button = qobject_cast<QAbstractButton *>(target);
            button && command == QLatin1String("click")) {
            button->click();
            return true;
        }
        if (auto *combo = qobject_cast<QComboBox *>(target);
            combo && command == QLatin1String("select")) {
            combo->setCurrentIndex(value.toInt());
            return true;
        }
        return false;
    }

    // Makes the tab of that title current, in any tab widget of the wizard.
    bool showTab(const QString &title)
    {
        for (QTabWidget *tabs : wizard->findChildren<QTabWidget *>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (plain(tabs->tabText(i)) == title) {
                    tabs->setCurrentIndex(i);
                    return true;
                }
            }
        }
        return false;
    }

    static void reply(const QJsonObject &answer)
    {
        const QByteArray text = QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n';
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        std::fflush(stdout);
    }

    QPointer<QWizard> wizard;
    QSocketNotifier input;
    QByteArray pending;
};

} // namespace

void installWizardProbe(QWizard &wizard, const char *variable)
{
    if (qEnvironmentVariableIsSet(variable))
        new WindowProbe(wizard);
}
