#pragma once

// The card information view: the card's information, one line per entry, and the ids
// of the objects on the card. It never calls the engine: the PIN manager's dialog hands
// it the data and takes the PIN it asks for.

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class InfoDialog;
}

class InfoDialog : public QDialog {
    Q_OBJECT

public:
    explicit InfoDialog(QWidget *parent);
    ~InfoDialog() override;

    // False hides the objects group, and its button with it; true changes nothing.
    void showObjects(bool show);
    // One line per id: "- " title " <b>" id "</b><br>"; the id is escaped as HTML.
    static QString list2html(const QStringList &list, const QString &title);
    // "<b>Key</b>: value<br>" per entry, the key's first character upper case, an empty
    // value "N/D"; keys and values are escaped as HTML.
    static QString infoLine(const QString &key, const QString &value,
                            const QString &context = QStringLiteral("InfoDialog"));
    // Every entry's line, in the hash's order.
    static QString infosHtml(const QHash<QString, QString> &infos,
                             const QString &context = QStringLiteral("InfoDialog"));
    // The certificate, public-key and private-key lines, groups apart by an empty line.
    static QString objectsHtml(const QHash<QString, QStringList> &objects);

public Q_SLOTS:
    void onInfoReceived(const QHash<QString, QString> &infos,
                        const QHash<QString, QStringList> &objects);

Q_SIGNALS:
    void pinInserted(QString pin);

protected:
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void on_pushButton_viewPrivate_clicked();

private:
    std::unique_ptr<Ui::InfoDialog> ui;
};
