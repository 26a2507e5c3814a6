#pragma once

// The directory search form: address, credentials, "any" or "all" of the filter rows.

#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class LdapSearchWidget;
}
class QComboBox;

class LdapSearchWidget : public QWidget {
    Q_OBJECT

public:
    LdapSearchWidget(QWidget *parent, QStringList filterLabels);
    ~LdapSearchWidget() override;

    // Makes the address box editable, which is most of the form's making and changes none
    // of its sizes: done by the first show or use unless called before.
    void finishAddressBox();
    // Only while the address box is empty: the first reload seeds it, later ones do not.
    void setDefaultAddress(const QString &address);
    QString address() const;
    QString username() const;
    QString password() const;
    // True for "Almeno una condizione".
    bool searchOption() const;
    QList<QPair<int, QString>> searchFilters() const;
    void addItem(int row);

Q_SIGNALS:
    void searchRequested();

public Q_SLOTS:
    void onAddButtonPressed();
    void onRemoveButtonPressed();

protected:
    void changeEvent(QEvent *event) override;
    // The first filter row is made when the form is first shown: it sits on a tab that
    // the window does not open on, and the list's size does not depend on its rows.
    void showEvent(QShowEvent *event) override;

private:
    int rowOf(QObject *rowWidget) const;
    QComboBox *addressBox() const;

    std::unique_ptr<Ui::LdapSearchWidget> ui;
    QStringList filterLabels;
};
