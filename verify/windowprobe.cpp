/*
 * Lets a probe read the verification window and act on it while it runs. Fields are small
 * functions that read the widgets when asked, so an answer is the state of that moment and not of
 * the installation. Commands work on the same widgets, actions and signals the user does, and the
 * helpers turn the tree and the tool bar into JSON. Commands that can set off a longer action
 * reply before they start it, so the answer does not wait for its end.
 */
#include "windowprobe.h"

#include "datepicker.h"
#include "probedriver.h"
#include "ui_verifywindow.h"
#include "verifywindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// Calls itself for the children, so the JSON nests as deep as the tree does; a row without
// children gets an empty array. The key is the one stored under Qt::UserRole in column 0, and the
// colour is that of the verdict's text in column 1, written as "#rrggbb".
QJsonObject rowState(const QTreeWidgetItem *item)
{
    QJsonArray children;
    for (int i = 0; i < item->childCount(); ++i)
        children.append(rowState(item->child(i)));
    return {{QStringLiteral("key"), item->data(0, Qt::UserRole).toString()},
            {QStringLiteral("signer"), item->text(0)},
            {QStringLiteral("verdict"), item->text(1)},
            {QStringLiteral("colour"), item->foreground(1).color().name()},
            {QStringLiteral("children"), children}};
}

QJsonArray treeState(const QTreeWidget *tree)
{
    QJsonArray rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        rows.append(rowState(tree->topLevelItem(i)));
    return rows;
}

QJsonArray toolsState(const QToolBar *bar)
{
    QJsonArray tools;
    // A button without a tool tip is left out, since the tip is what names it in the answer.
    // isVisible() also depends on the parents, so a hidden window reports its buttons as not
    // visible.
    for (QToolButton *button : bar->findChildren<QToolButton *>()) {
        if (button->toolTip().isEmpty())
            continue;
        tools.append(
            QJsonObject{{QStringLiteral("tip"), button->toolTip()},
                        {QStringLiteral("visible"), button->isVisible()},
                        {QStringLiteral("enabled"), button->isEnabled() && bar->isEnabled()},
                        {QStringLiteral("icon"), !button->icon().isNull()}});
    }
    return tools;
}

// Walks the whole tree, nested rows included, and stops at the first row with that key. Making it
// current sends the tree's usual signals, as a user's selection would; without a match the current
// row stays as it was.
bool selectKey(QTreeWidget *tree, const QString &key)
{
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == key) {
            tree->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

// Works only while a DatePicker is the active modal dialog: qobject_cast gives null for another
// dialog or for none. In the stamp the last six digits are the time, so "093000" sets 09:30:00.
bool pickDate(const QString &stamp)
{
    auto *picker = qobject_cast<DatePicker *>(QApplication::activeModalWidget());
    const QDateTime when = QDateTime::fromString(stamp, QStringLiteral("yyyyMMddhhmmss"));
    // Both tests come before a widget is touched, so a bad stamp leaves the dialog open and
    // unchanged.
    if (!picker || !when.isValid())
        return false;
    picker->findChild<QCalendarWidget *>()->setSelectedDate(when.date());
    picker->findChild<QTimeEdit *>()->setTime(when.time());
    // Ok is clicked last, when both the date and the time are set.
    picker->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    return true;
}

} // namespace

void installWindowProbe(VerifyWindow &window)
{
    ProbeDriver *probe = ProbeDriver::install(window, "VERIFY_WINDOW_PROBE");
    if (!probe)
        return;
    QPointer<VerifyWindow> shown(&window);
    Ui_VerifyWindow *ui = window.form();
    probe->addField(QStringLiteral("title"), [shown]() { return shown->windowTitle(); });
    probe->addField(QStringLiteral("status"), [ui]() { return ui->statusLabel->text(); });
    probe->addField(QStringLiteral("enabled"), [shown]() { return shown->isEnabled(); });
    probe->addField(QStringLiteral("visible"), [shown]() { return shown->isVisible(); });
    // Without a current row the answer is an empty string.
    probe->addField(QStringLiteral("current"), [ui]() {
        const QTreeWidgetItem *current = ui->certificateTree->currentItem();
        return current ? current->data(0, Qt::UserRole).toString() : QString();
    });
    probe->addField(QStringLiteral("tree"), [ui]() { return treeState(ui->certificateTree); });
    probe->addField(QStringLiteral("detail"),
                    [ui]() { return ui->signatureDetail->toPlainText(); });
    probe->addField(QStringLiteral("detailHtml"), [ui]() { return ui->signatureDetail->toHtml(); });
    probe->addField(QStringLiteral("certificate"),
                    [ui]() { return ui->certificateDetail->toPlainText(); });
    probe->addField(QStringLiteral("detailEnabled"),
                    [ui]() { return ui->signatureDetail->isEnabled(); });
    probe->addField(QStringLiteral("certificateEnabled"),
                    [ui]() { return ui->certificateDetail->isEnabled(); });
    // True only when both group boxes show.
    probe->addField(QStringLiteral("panes"),
                    [ui]() { return ui->groupBox->isVisible() && ui->groupBox_2->isVisible(); });
    probe->addField(QStringLiteral("tools"), [ui]() { return toolsState(ui->mainToolBar); });
    probe->addField(QStringLiteral("workFolder"), [shown]() { return shown->privateFolder(); });
    // The window's own background, beside the tree, where no widget paints.
    probe->addField(QStringLiteral("background"), [shown, ui]() {
        // mapTo() turns a point of the tree into one of the window: with the tree at (10, 40),
        // (-3, 3) becomes (7, 43), three pixels left of its edge.
        const QPoint spot = ui->certificateTree->mapTo(shown.data(), QPoint(-3, 3));
        return shown->grab(QRect(spot, QSize(1, 1))).toImage().pixelColor(0, 0).name();
    });
    probe->addModalControls();

    probe->addCommand(QStringLiteral("select"), [ui](const QString &key) {
        return QJsonObject{{QStringLiteral("selected"), selectKey(ui->certificateTree, key)}};
    });
    // As a click on the pane's link: through the pane's signal.
    probe->addCommand(QStringLiteral("anchor"), [ui](const QString &link) {
        // Slots connected directly run inside the emit, and one that opens a dialog would hold the
        // answer back until it closes. So the reply goes first, and the object returned afterwards
        // is empty.
        ProbeDriver::reply({{QStringLiteral("done"), true}});
        Q_EMIT ui->signatureDetail->anchorClicked(QUrl(link));
        return QJsonObject();
    });
    probe->addCommand(QStringLiteral("details"), [ui](const QString &) {
        // The box is clicked only while it shows. A click toggles it, so sending the command twice
        // brings back the first state.
        const bool offered = ui->showDetails_checkBox->isVisible();
        if (offered)
            ui->showDetails_checkBox->click();
        return QJsonObject{{QStringLiteral("clicked"), offered}};
    });
    probe->addCommand(QStringLiteral("trigger"), [shown](const QString &text) {
        QAction *found = nullptr;
        // The text must match exactly, with any '&' in it, and a disabled action does not count.
        // When several match, the last one is triggered.
        for (QAction *action : shown->findChildren<QAction *>()) {
            if (action->text() == text && action->isEnabled())
                found = action;
        }
        // The reply goes before the trigger, as for "anchor": the action's slots may not return
        // soon.
        ProbeDriver::reply({{QStringLiteral("triggered"), found != nullptr}});
        if (found)
            found->trigger();
        return QJsonObject();
    });
    probe->addCommand(QStringLiteral("pickdate"), [](const QString &stamp) {
        return QJsonObject{{QStringLiteral("picked"), pickDate(stamp)}};
    });
}
