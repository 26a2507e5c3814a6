#include "windowprobe.h"

#include "datepicker.h"
#include "ui_verifywindow.h"
#include "verifywindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimeEdit>
#include <QToolButton>

#include <cstdio>
#include <unistd.h>

namespace {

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

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

class WindowProbe : public QObject {
public:
    explicit WindowProbe(VerifyWindow &window)
        : QObject(&window), window(&window), input(STDIN_FILENO, QSocketNotifier::Read, this)
    {
        connect(&input, &QSocketNotifier::activated, this, &WindowProbe::readInput);
    }

private:
    void readInput()
    {
        char chunk[512];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(chunk, int(got));
        for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            // Each command runs from the event loop: a press may open a nested one.
            QMetaObject::invokeMethod(
                this, [this, line]() { execute(line); }, Qt::QueuedConnection);
        }
    }

    QJsonObject state() const
    {
        Ui_VerifyWindow *ui = window->form();
        QJsonArray rows;
        for (int i = 0; i < ui->certificateTree->topLevelItemCount(); ++i)
            rows.append(rowState(ui->certificateTree->topLevelItem(i)));
        QJsonArray tools;
        for (QToolButton *button : ui->mainToolBar->findChildren<QToolButton *>()) {
            if (button->toolTip().isEmpty())
                continue;
            tools.append(QJsonObject{
                {QStringLiteral("tip"), button->toolTip()},
                {QStringLiteral("visible"), button->isVisible()},
                {QStringLiteral("enabled"), button->isEnabled() && ui->mainToolBar->isEnabled()}});
        }
        const QTreeWidgetItem *current = ui->certificateTree->currentItem();
        QJsonObject answer{{QStringLiteral("title"), window->windowTitle()},
                           {QStringLiteral("status"), ui->statusLabel->text()},
                           {QStringLiteral("enabled"), window->isEnabled()},
                           {QStringLiteral("visible"), window->isVisible()},
                           {QStringLiteral("current"),
                            current ? current->data(0, Qt::UserRole).toString() : QString()},
                           {QStringLiteral("tree"), rows},
                           {QStringLiteral("detail"), ui->signatureDetail->toPlainText()},
                           {QStringLiteral("detailHtml"), ui->signatureDetail->toHtml()},
                           {QStringLiteral("certificate"), ui->certificateDetail->toPlainText()},
                           {QStringLiteral("tools"), tools},
                           {QStringLiteral("workFolder"), window->privateFolder()}};
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window) {
            QJsonObject shown{{QStringLiteral("title"), modal->windowTitle()}};
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                shown.insert(QStringLiteral("text"), box->text());
            answer.insert(QStringLiteral("modal"), shown);
        }
        return answer;
    }

    static QAbstractButton *buttonOn(QWidget *root, const QString &text)
    {
        for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->isEnabled()
                && (plain(button->text()) == text || button->toolTip() == text))
                return button;
        }
        return nullptr;
    }

    bool selectKey(const QString &key) const
    {
        QTreeWidget *tree = window->form()->certificateTree;
        QTreeWidgetItemIterator it(tree);
        for (; *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == key) {
                tree->setCurrentItem(*it);
                return true;
            }
        }
        return false;
    }

    static bool pickDate(const QString &stamp)
    {
        auto *picker = qobject_cast<DatePicker *>(QApplication::activeModalWidget());
        const QDateTime when = QDateTime::fromString(stamp, QStringLiteral("yyyyMMddhhmmss"));
        if (!picker || !when.isValid())
            return false;
        picker->findChild<QCalendarWidget *>()->setSelectedDate(when.date());
        picker->findChild<QTimeEdit *>()->setTime(when.time());
        picker->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return true;
    }

    void execute(const QString &line)
    {
        if (!window)
            return;
        const QString command = line.section(QLatin1Char(' '), 0, 0);
        const QString argument = line.section(QLatin1Char(' '), 1);
        QWidget *modal = QApplication::activeModalWidget();
        if (command == QLatin1String("state")) {
            reply(state());
        } else if (command == QLatin1String("select")) {
            reply({{QStringLiteral("selected"), selectKey(argument)}});
        } else if (command == QLatin1String("anchor")) {
            reply({{QStringLiteral("done"), true}});
            window->on_signatureDetail_anchorClicked(QUrl(argument));
        } else if (command == QLatin1String("press")) {
            QWidget *root = modal && modal != window ? modal : window.data();
            QAbstractButton *button = buttonOn(root, argument);
            // The answer goes first: the press may open a dialog of its own.
            reply({{QStringLiteral("pressed"), button != nullptr}});
            if (button)
                button->click();
        } else if (command == QLatin1String("trigger")) {
            QAction *found = nullptr;
            for (QAction *action : window->findChildren<QAction *>()) {
                if (action->text() == argument && action->isEnabled())
                    found = action;
            }
            reply({{QStringLiteral("triggered"), found != nullptr}});
            if (found)
                found->trigger();
        } else if (command == QLatin1String("pickdate")) {
            reply({{QStringLiteral("picked"), pickDate(argument)}});
        } else if (command == QLatin1String("close")) {
            reply({{QStringLiteral("closed"), true}});
            window->close();
        } else {
            reply({{QStringLiteral("error"), line}});
        }
    }

    static void reply(const QJsonObject &answer)
    {
        const QByteArray text = QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n';
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        std::fflush(stdout);
    }

    QPointer<VerifyWindow> window;
    QSocketNotifier input;
    QByteArray pending;
};

} // namespace

void installWindowProbe(VerifyWindow &window)
{
    if (qEnvironmentVariableIsSet("VERIFY_WINDOW_PROBE"))
        new WindowProbe(window);
}
