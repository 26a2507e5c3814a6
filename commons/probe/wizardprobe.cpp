/*
 * Lets a probe driver read and operate a wizard. installWizardProbe() registers state fields that
 * look at the wizard and its current page when asked, and commands that act on widgets found by
 * object name or on tabs found by title. The helpers above it gather the values or carry out the
 * action, and the driver writes what they return as JSON. When the driver is not installed,
 * nothing is registered.
 */
#include "wizardprobe.h"

#include "probedriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTextBrowser>
#include <QWizard>

namespace {

// What the page shows as text: its labels, then its text views.
QString pageText(QWidget *page)
{
    // Label texts are taken as set, including any rich-text markup, while text views give plain
    // text. A visible but empty view still adds an empty line.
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
        // Without an object name there is no key to file the entries under. Of two shown boxes
        // with the same name, the later one replaces the earlier.
        if (!combo->isVisible() || combo->objectName().isEmpty())
            continue;
        QJsonArray items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        combos.insert(combo->objectName(), items);
    }
    return combos;
}

// The wizard's own buttons a click would take now: shown and enabled.
QJsonArray wizardButtons(QWizard &wizard)
{
    QJsonArray texts;
    // The answer keeps this order whatever the layout. Help and custom buttons are not in the list
    // and so are not reported.
    for (QWizard::WizardButton which :
         {QWizard::BackButton, QWizard::NextButton, QWizard::CommitButton, QWizard::FinishButton,
          QWizard::CancelButton}) {
        QAbstractButton *button = wizard.button(which);
        if (button && button->isVisible() && button->isEnabled())
            texts.append(ProbeDriver::plain(button->text()));
    }
    return texts;
}

// "type NAME TEXT" as the user types it, "click NAME", "select NAME INDEX".
bool operate(QWizard &wizard, const QString &command, const QString &argument)
{
    // "type city New York" arrives here as "city New York": the name is "city" and the value keeps
    // its inner blank.
    const QString name = argument.section(QLatin1Char(' '), 0, 0);
    const QString value = argument.section(QLatin1Char(' '), 1);
    QWidget *target = wizard.findChild<QWidget *>(name);
    // A hidden or disabled widget is refused, as a user could not reach it either.
    if (!target || !target->isVisible() || !target->isEnabled())
        return false;
    if (auto *edit = qobject_cast<QLineEdit *>(target); edit && command == QLatin1String("type")) {
        edit->setText(value);
        // setText() emits textChanged but not textEdited, so code that listens for user edits
        // needs this signal. It comes once for the whole text, not once per key.
        Q_EMIT edit->textEdited(value);
        return true;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(target);
        button && command == QLatin1String("click")) {
        // Returns only when the click's effects are over. If the click runs a dialog, "done" is
        // written after that dialog closes; "press" answers as soon as it opens.
        button->click();
        return true;
    }
    if (auto *combo = qobject_cast<QComboBox *>(target);
        combo && command == QLatin1String("select")) {
        // The index counts from 0, so 2 selects the third entry. A value that is not a number
        // converts to 0 and selects the first.
        combo->setCurrentIndex(value.toInt());
        return true;
    }
    // Reached when the widget is of a kind the command does not fit, such as "type" on a button.
    return false;
}

// Makes the tab of that title current, in any tab widget of the wizard.
bool showTab(QWizard &wizard, const QString &title)
{
    for (QTabWidget *tabs : wizard.findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            // The first match is taken, also in a tab widget that is not shown now.
            if (ProbeDriver::plain(tabs->tabText(i)) == title) {
                tabs->setCurrentIndex(i);
                return true;
            }
        }
    }
    return false;
}

} // namespace

void installWizardProbe(QWizard &wizard, const char *variable)
{
    ProbeDriver *probe = ProbeDriver::install(wizard, variable);
    if (!probe)
        return;
    // The callbacks capture this pointer by value, since they run long after this function has
    // returned. They are kept in the driver, a child of the wizard.
    QPointer<QWizard> shown(&wizard);
    probe->addField(QStringLiteral("page"), [shown]() { return shown->currentId(); });
    probe->addField(QStringLiteral("title"), [shown]() { return shown->windowTitle(); });
    probe->addField(QStringLiteral("width"), [shown]() { return shown->width(); });
    probe->addField(QStringLiteral("height"), [shown]() { return shown->height(); });
    probe->addField(QStringLiteral("visible"), [shown]() { return shown->isVisible(); });
    probe->addField(QStringLiteral("buttons"), [shown]() { return wizardButtons(*shown); });
    probe->addField(QStringLiteral("pageButtons"), [shown]() -> QJsonValue {
        QWizardPage *page = shown->currentPage();
        // Without a current page the value is undefined, which leaves the field out; an empty list
        // means a page with no button to click.
        return page ? QJsonValue(ProbeDriver::enabledButtons(page))
                    : QJsonValue(QJsonValue::Undefined);
    });
    probe->addField(QStringLiteral("text"), [shown]() -> QJsonValue {
        QWizardPage *page = shown->currentPage();
        return page ? QJsonValue(pageText(page)) : QJsonValue(QJsonValue::Undefined);
    });
    probe->addField(QStringLiteral("combos"), [shown]() -> QJsonValue {
        QWizardPage *page = shown->currentPage();
        return page ? QJsonValue(comboItems(page)) : QJsonValue(QJsonValue::Undefined);
    });
    probe->addModalControls();
    for (const QString &command :
         {QStringLiteral("type"), QStringLiteral("click"), QStringLiteral("select")}) {
        // The command name is captured by value because the loop variable is gone when the
        // callback runs. One function serves all three names and picks the action by it.
        probe->addCommand(command, [shown, command](const QString &argument) {
            return QJsonObject{{QStringLiteral("done"), operate(*shown, command, argument)}};
        });
    }
    // The whole rest of the line is the title, so titles with blanks need no quoting.
    probe->addCommand(QStringLiteral("tab"), [shown](const QString &title) {
        return QJsonObject{{QStringLiteral("shown"), showTab(*shown, title)}};
    });
}
