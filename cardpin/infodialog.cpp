/*
 * Turns the card's entries and object ids into HTML and shows them in two text fields.
 * onInfoReceived replaces the content of both fields, building it with static helpers that need no
 * dialog instance. The private-objects button works the other way: it prompts for a PIN and emits
 * pinInserted, leaving the fields as they are until new data arrives.
 */
#include "infodialog.h"
#include "ui_infodialog.h"

#include "pindialog.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
// For the translation tools: the value shown for an empty entry, in both views.
[[maybe_unused]] const char *const notAvailable[] = {QT_TRANSLATE_NOOP("Dialog", "N/D"),
                                                     QT_TRANSLATE_NOOP("InfoDialog", "N/D")};
} // namespace

InfoDialog::InfoDialog(QWidget *parent) : QDialog(parent), ui(new Ui::InfoDialog)
{
    ui->setupUi(this);
}

InfoDialog::~InfoDialog() = default;

void InfoDialog::showObjects(bool show)
{
    if (!show)
        ui->groupBox_objects->hide();
}

QString InfoDialog::list2html(const QStringList &list, const QString &title)
{
    QString html;
    // The title goes in unescaped because it carries its own bold markup; only the id is treated
    // as plain text.
    for (const QString &id : list)
        html += QStringLiteral("- ") + title + QStringLiteral(" <b>") + id.toHtmlEscaped()
                + QStringLiteral("</b><br>");
    return html;
}

QString InfoDialog::infoLine(const QString &key, const QString &value, const QString &context)
{
    // The context selects the translation of "N/D", so a caller other than this view can pass its
    // own.
    const QString shownValue =
        value.isEmpty() ? QCoreApplication::translate(context.toLatin1().constData(), "N/D")
                        : value;
    // at(0) needs a non-empty key, hence the check. Only the first character changes: "modello"
    // becomes "Modello".
    const QString shownKey = key.isEmpty() ? key : key.at(0).toUpper() + key.mid(1);
    // The value takes the lowest marker, so a key holding "%1" cannot swallow it.
    return QStringLiteral("<b>%2</b>: %1<br>")
        .arg(shownValue.toHtmlEscaped(), shownKey.toHtmlEscaped());
}

QString InfoDialog::infosHtml(const QHash<QString, QString> &infos, const QString &context)
{
    QString body;
    for (auto it = infos.cbegin(); it != infos.cend(); ++it)
        body += infoLine(it.key(), it.value(), context);
    return body;
}

QString InfoDialog::objectsHtml(const QHash<QString, QStringList> &objects)
{
    const QString groups[] = {
        list2html(objects.value(QStringLiteral("certificates")),
                  tr("<b>Certificato</b> con identificativo")),
        list2html(objects.value(QStringLiteral("public_keys")),
                  tr("<b>Chiave pubblica</b> con identificativo")),
        list2html(objects.value(QStringLiteral("private_keys")),
                  tr("<b>Chiave privata</b> con identificativo")),
    };
    // Each line already ends in a line break, so the one added between groups shows as an empty
    // line. Leaving out empty groups keeps a missing kind from adding a gap.
    QStringList present;
    for (const QString &group : groups)
        if (!group.isEmpty())
            present.append(group);
    return present.isEmpty() ? tr("<b>Nessun oggetto presente</b>")
                             : present.join(QStringLiteral("<br>"));
}

void InfoDialog::onInfoReceived(const QHash<QString, QString> &infos,
                                const QHash<QString, QStringList> &objects)
{
    ui->textEdit_info->clear();
    ui->textEdit_info->setHtml(infosHtml(infos));
    ui->textEdit_object->clear();
    ui->textEdit_object->setHtml(objectsHtml(objects));
}

void InfoDialog::on_pushButton_viewPrivate_clicked()
{
    PinDialog dialog(nullptr);
    dialog.setWindowTitle(tr("Inserimento PIN"));
    dialog.setDialogMessage(tr("Inserire il PIN per visualizzare gli oggetti privati"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString pin = dialog.pin();
    // An empty PIN that was confirmed with OK is handled like a cancelled prompt: no signal is
    // sent.
    if (pin.isEmpty())
        return;
    Q_EMIT pinInserted(pin);
}

void InfoDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
