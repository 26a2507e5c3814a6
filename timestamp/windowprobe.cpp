/*
 * Publishes the window's title, state, lists and output path as named probe fields. Each field is
 * a lambda that reads the widgets when it is asked, so the answers follow the window's current
 * content. When the driver declines to install, no field is registered.
 */
#include "windowprobe.h"

#include "probedriver.h"
#include "qtimestamp.h"
#include "ui_qtimestamp.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>

namespace {

QJsonArray entries(const QComboBox *combo)
{
    QJsonArray items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

} // namespace

void installWindowProbe(QTimestamp &window)
{
    ProbeDriver *probe = ProbeDriver::install(window, "TIMESTAMP_WINDOW_PROBE");
    if (!probe)
        return;
    QPointer<QTimestamp> shown(&window);
    // The lambdas keep this plain pointer, so fields reading it may be asked only while the
    // window's form exists.
    Ui_QTimestamp *ui = window.ui;
    probe->addField(QStringLiteral("title"), [shown]() { return shown->windowTitle(); });
    probe->addField(QStringLiteral("visible"), [shown]() { return shown->isVisible(); });
    probe->addField(QStringLiteral("buttons"),
                    [shown]() { return ProbeDriver::enabledButtons(shown.data()); });
    probe->addField(QStringLiteral("services"), [ui]() { return entries(ui->tsaComboBox); });
    probe->addField(QStringLiteral("formats"), [ui]() { return entries(ui->formatComboBox); });
    probe->addField(QStringLiteral("format"), [ui]() { return ui->formatComboBox->currentText(); });
    probe->addField(QStringLiteral("output"), [ui]() { return ui->browseLineEdit->text(); });
    probe->addModalControls();
}
