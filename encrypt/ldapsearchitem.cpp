/*
 * Shows one search row and reports its state. The row neither adds nor removes anything itself:
 * its two buttons are passed on as signals for the owner to act on.
 */
#include "ldapsearchitem.h"

#include "ui_ldapsearchitem.h"

#include <QEvent>

LdapSearchItem::LdapSearchItem(QWidget *parent) : QWidget(parent), ui(new Ui::LdapSearchItem)
{
    ui->setupUi(this);
    connect(ui->toolButton_add, &QToolButton::clicked, this, &LdapSearchItem::addButtonPressed);
    connect(ui->toolButton_remove, &QToolButton::clicked, this,
            &LdapSearchItem::removeButtonPressed);
}

// Defined here, where the form class is complete, because the unique_ptr must be able to delete
// it.
LdapSearchItem::~LdapSearchItem() = default;

void LdapSearchItem::setFilters(const QStringList &labels)
{
    ui->comboBox_type->clear();
    for (int i = 0; i < labels.size(); ++i)
        ui->comboBox_type->addItem(labels.at(i), i);
    // With no labels the box stays empty and searchFilterIndex() returns -1.
    ui->comboBox_type->setCurrentIndex(0);
}

int LdapSearchItem::searchFilterIndex() const
{
    return ui->comboBox_type->currentIndex();
}

QString LdapSearchItem::searchText() const
{
    return ui->lineEdit_search->text();
}

void LdapSearchItem::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
