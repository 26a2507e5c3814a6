#pragma once

// One filter row of the directory search: an attribute, a text, "+" and "-".

#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class LdapSearchItem;
}

class LdapSearchItem : public QWidget {
    Q_OBJECT

public:
    explicit LdapSearchItem(QWidget *parent);
    ~LdapSearchItem() override;

    void setFilters(const QStringList &labels);
    int searchFilterIndex() const;
    QString searchText() const;

Q_SIGNALS:
    void addButtonPressed();
    void removeButtonPressed();

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::LdapSearchItem> ui;
};
