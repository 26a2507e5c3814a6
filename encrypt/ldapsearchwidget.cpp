/*
 * Runs a form whose filter rows are widgets attached to the entries of a list. A row reports its
 * add and remove buttons by signal, and the slots here find its position by searching the list for
 * the sender, so a row need not know its index. A click on search is passed on as searchRequested,
 * after which the owner can read the fields and searchFilters. Showing the form makes the address
 * box editable and adds a first row to an empty list.
 */
#include "ldapsearchwidget.h"

#include "ldapsearchitem.h"
#include "ui_ldapsearchwidget.h"

#include <QEvent>

LdapSearchWidget::LdapSearchWidget(QWidget *parent, QStringList filterLabels)
    : QWidget(parent), ui(new Ui::LdapSearchWidget), filterLabels(filterLabels)
{
    ui->setupUi(this);
    // The parameter hides the member here, so this-> is needed: without it the default label would
    // go into the parameter and the rows would get an empty list.
    if (this->filterLabels.isEmpty())
        this->filterLabels << tr("Common name");
    connect(ui->pushButton_search, &QPushButton::clicked, this, &LdapSearchWidget::searchRequested);
}

LdapSearchWidget::~LdapSearchWidget() = default;

void LdapSearchWidget::finishAddressBox()
{
    if (!ui->comboBox_address->isEditable())
        ui->comboBox_address->setEditable(true);
}

QComboBox *LdapSearchWidget::addressBox() const
{
    // Lets the const getters work before the first show; the cast is there because making the box
    // editable changes the form.
    const_cast<LdapSearchWidget *>(this)->finishAddressBox();
    return ui->comboBox_address;
}

void LdapSearchWidget::setDefaultAddress(const QString &address)
{
    if (addressBox()->count() == 0)
        addressBox()->insertItem(0, address);
}

QString LdapSearchWidget::address() const
{
    return addressBox()->currentText();
}

QString LdapSearchWidget::username() const
{
    return ui->lineEdit_username->text();
}

QString LdapSearchWidget::password() const
{
    return ui->lineEdit_password->text();
}

bool LdapSearchWidget::searchOption() const
{
    return ui->radioButton_or->isChecked();
}

QList<QPair<int, QString>> LdapSearchWidget::searchFilters() const
{
    QList<QPair<int, QString>> filters;
    for (int i = 0; i < ui->listWidget_search->count(); ++i) {
        const auto *row = qobject_cast<LdapSearchItem *>(
            ui->listWidget_search->itemWidget(ui->listWidget_search->item(i)));
        if (row)
            filters.append({row->searchFilterIndex(), row->searchText()});
    }
    return filters;
}

void LdapSearchWidget::addItem(int row)
{
    auto *entry = new QListWidgetItem;
    // The entry goes into the list first, because setItemWidget needs an entry that already
    // belongs to it.
    ui->listWidget_search->insertItem(row, entry);
    auto *item = new LdapSearchItem(this);
    item->setFilters(filterLabels);
    item->resize(ui->listWidget_search->sizeHint().width(), item->height());
    entry->setSizeHint(item->size());
    ui->listWidget_search->setItemWidget(entry, item);
    connect(item, &LdapSearchItem::addButtonPressed, this, &LdapSearchWidget::onAddButtonPressed);
    connect(item, &LdapSearchItem::removeButtonPressed, this,
            &LdapSearchWidget::onRemoveButtonPressed);
}

int LdapSearchWidget::rowOf(QObject *rowWidget) const
{
    for (int i = 0; i < ui->listWidget_search->count(); ++i)
        if (ui->listWidget_search->itemWidget(ui->listWidget_search->item(i)) == rowWidget)
            return i;
    return -1;
}

void LdapSearchWidget::onAddButtonPressed()
{
    const int row = rowOf(sender());
    if (row >= 0)
        addItem(row + 1);
}

void LdapSearchWidget::onRemoveButtonPressed()
{
    // The last row stays, since further rows are added from a row's own button.
    if (ui->listWidget_search->count() < 2)
        return;
    const int row = rowOf(sender());
    if (row < 0)
        return;
    QListWidgetItem *entry = ui->listWidget_search->item(row);
    QWidget *widget = ui->listWidget_search->itemWidget(entry);
    // takeItem hands the entry to the caller, so it is deleted here; the widget was looked up
    // first because the lookup goes through the entry.
    delete ui->listWidget_search->takeItem(row);
    // Later, not now: the row's own button is still delivering its click.
    if (widget)
        widget->deleteLater();
}

void LdapSearchWidget::showEvent(QShowEvent *event)
{
    finishAddressBox();
    if (ui->listWidget_search->count() == 0)
        addItem(0);
    QWidget::showEvent(event);
}

void LdapSearchWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
