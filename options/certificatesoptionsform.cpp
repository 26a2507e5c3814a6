/*
 * Fills four lists from the engine's store and turns the user's edits into pending changes. Each
 * row carries its certificate as a QVariant in Qt::UserRole: a PythonCertificate came with the
 * store, a QCertificate from a file or a directory search, and that exact type decides how the row
 * is compared, removed and shown. Requests leave as signals and answers come back through slots.
 * The members added and removed collect changes by store name until a new store answer clears
 * them. A directory search disables the form until its answer arrives.
 */
#include "certificatesoptionsform.h"
#include "enginestatus.h"
#include "resourcepixmap.h"
#include "ui_certificatesoptionsform.h"

#include "optionspage.h"

#include "certificatelistwidget.h"
#include "customfiledialog.h"
#include "directoryaddress.h"
#include "qcertificatedlg.h"
#include "tabfit.h"

#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QSettings>

namespace {

const QString certIcon = QStringLiteral(":/res/cert.png");

// Tags are compared without regard to case, so "TSA" and "tsa" count as the same tag.
bool hasTag(const QStringList &tags, const char *tag)
{
    return tags.contains(QString::fromLatin1(tag), Qt::CaseInsensitive);
}

// Puts a certificate list in the place of a list of the form.
QListWidget *replaceList(QListWidget *placeholder)
{
    auto *list = new CertificateListWidget(placeholder->parentWidget());
    list->setObjectName(placeholder->objectName());
    // replaceWidget returns the layout item of the old widget, which now belongs to the caller and
    // must be deleted here. It does not delete the widget itself, hence the separate delete below.
    if (QLayout *layout = placeholder->parentWidget()->layout())
        delete layout->replaceWidget(placeholder, list);
    delete placeholder;
    return list;
}

} // namespace

CertificatesOptionsForm::CertificatesOptionsForm(QWidget *parent, QSettings *settings)
    : QWidget(parent), ui(new Ui::CertificatesOptionsForm)
{
    ui->setupUi(this);
    fitTabs(ui->tabWidget_certificateStore, true);
    // The pointers in ui are overwritten because replaceList deletes the lists they named. This
    // has to come before the connections below, which would otherwise be made to the deleted
    // placeholders.
    for (QListWidget **list :
         {&ui->listWidget_trusted, &ui->listWidget_tsa, &ui->listWidget_otherCa,
          &ui->listWidget_contacts, &ui->listWidget_sourceFile, &ui->listWidget_sourceLdap})
        *list = replaceList(*list);

    ui->toolButton_add->setIcon(resourceIcon(QStringLiteral(":/res/add.png")));
    ui->toolButton_add_all->setIcon(resourceIcon(QStringLiteral(":/res/add_all.png")));
    ui->toolButton_remove->setIcon(resourceIcon(QStringLiteral(":/res/remove.png")));
    ui->toolButton_add->setToolTip(tr("Aggiungi alla raccolta"));
    ui->toolButton_add_all->setToolTip(tr("Aggiungi tutti alla raccolta"));
    ui->toolButton_remove->setToolTip(tr("Rimuovi dalla raccolta"));

    // Entries designed into the form take precedence. Without them the box gets one entry, the
    // configured address, or an empty text when settings is null or has no such key.
    if (ui->comboBox_ldapAddress->count() == 0)
        ui->comboBox_ldapAddress->addItem(
            settings ? settings->value(QStringLiteral("encrypt/ldapDefaultAddress"), QString())
                           .toString()
                     : QString());

    connect(ui->toolButton_add, &QToolButton::clicked, this,
            &CertificatesOptionsForm::onBtnAddClicked);
    connect(ui->toolButton_add_all, &QToolButton::clicked, this,
            &CertificatesOptionsForm::onBtnAddAllClicked);
    connect(ui->toolButton_remove, &QToolButton::clicked, this,
            &CertificatesOptionsForm::onBtnRemoveClicked);
    for (QListWidget *list :
         {ui->listWidget_trusted, ui->listWidget_tsa, ui->listWidget_otherCa,
          ui->listWidget_contacts, ui->listWidget_sourceFile, ui->listWidget_sourceLdap})
        connect(list, &QListWidget::itemActivated, this,
                &CertificatesOptionsForm::onCertDoubleClicked);
    connect(ui->tabWidget_certificateStore, &QTabWidget::currentChanged, this,
            &CertificatesOptionsForm::onCertifcateTabChanged);
    // The two source lists are left out: the remove button depends on the selection in the store
    // lists alone.
    for (QListWidget *list : {ui->listWidget_trusted, ui->listWidget_tsa, ui->listWidget_otherCa,
                              ui->listWidget_contacts})
        connect(list, &QListWidget::itemSelectionChanged, this,
                &CertificatesOptionsForm::onItemSelectionChanged);
    connect(ui->pushButton_importFromFile, &QPushButton::clicked, this,
            &CertificatesOptionsForm::onBtnImportFromFileClicked);
    connect(ui->pushButton_search, &QPushButton::clicked, this,
            &CertificatesOptionsForm::onSearchButtonClicked);

    // The answers come through the page; the form's own signals of these names carry
    // nothing here, so each answer arrives once.
    if (auto *page = qobject_cast<OptionsPage *>(parent)) {
        // With a parent that is not an OptionsPage the cast gives null, and file and directory
        // answers must then be delivered to the slots by other means.
        connect(page, &OptionsPage::sendFileCertificate, this,
                &CertificatesOptionsForm::onCertificateFileReceived);
        connect(page, &OptionsPage::sendLdapCertificates, this,
                &CertificatesOptionsForm::onLdapCertificatesReceived);
    }
}

CertificatesOptionsForm::~CertificatesOptionsForm()
{
    delete ui;
}

// Returns the live hash, not a copy, so a caller can change the pending additions through it. The
// next store answer empties it.
QHash<QString, QList<QCertificate>> &CertificatesOptionsForm::getAddedCertificates()
{
    return added;
}

QHash<QString, QList<PythonCertificate>> &CertificatesOptionsForm::getRemovedCertificates()
{
    return removed;
}

// The names do not follow the widgets: listWidget_otherCa maps to "trusted", while
// listWidget_trusted gives the empty name. Callers take an empty name to mean that the list
// accepts no changes.
QString CertificatesOptionsForm::storeName(QListWidget *list) const
{
    if (list == ui->listWidget_tsa)
        return QStringLiteral("tsa");
    if (list == ui->listWidget_otherCa)
        return QStringLiteral("trusted");
    if (list == ui->listWidget_contacts)
        return QStringLiteral("other_people");
    return QString();
}

// The case numbers are tab positions, so reordering the tabs in the form requires changing them
// here. Index 0, and -1 when there is no current tab, fall to the view-only list.
QListWidget *CertificatesOptionsForm::destListSelected() const
{
    switch (ui->tabWidget_certificateStore->currentIndex()) {
    case 1:
        return ui->listWidget_tsa;
    case 2:
        return ui->listWidget_otherCa;
    case 3:
        return ui->listWidget_contacts;
    default:
        return ui->listWidget_trusted;
    }
}

QListWidget *CertificatesOptionsForm::sourceListSelected() const
{
    return ui->tabWidget_certificateSource->currentIndex() == 0 ? ui->listWidget_sourceFile
                                                                : ui->listWidget_sourceLdap;
}

// The item has no list yet: the caller must add it to one, which then owns it.
QListWidgetItem *CertificatesOptionsForm::makeItem(const QVariant &value, const QString &text) const
{
    auto *item = new QListWidgetItem(resourceIcon(certIcon), text);
    item->setData(Qt::UserRole, value);
    return item;
}

// Rebuilds the four lists from one engine answer. Lists and pending changes are cleared before the
// result is checked, so a failed load leaves nothing from the previous store, and the form is
// enabled in either case.
void CertificatesOptionsForm::onCertificateStoreReceived(int result, QList<PythonCertificate> store)
{
    const QList<QListWidget *> lists{ui->listWidget_contacts, ui->listWidget_otherCa,
                                     ui->listWidget_trusted, ui->listWidget_tsa};
    for (QListWidget *list : lists)
        list->clear();
    added.clear();
    removed.clear();
    setEnabled(true);
    if (result != 0)
        return;
    for (const PythonCertificate &entry : std::as_const(store)) {
        const QStringList &tags = entry.tags;
        // An entry needs both tags to reach one of the three authority lists. One tagged "trusted"
        // without "chain" is shown nowhere, unless it also has "other_people".
        const bool trusted = hasTag(tags, "trusted") && hasTag(tags, "chain");
        QListWidget *target = nullptr;
        // The order of the tests decides. "other_people" wins over everything else; then, for
        // example, trusted + chain + read_only goes to listWidget_trusted, the same with tsa added
        // goes to listWidget_tsa, and trusted + chain alone goes to listWidget_otherCa.
        if (hasTag(tags, "other_people"))
            target = ui->listWidget_contacts;
        else if (trusted && hasTag(tags, "read_only") && !hasTag(tags, "tsa"))
            target = ui->listWidget_trusted;
        else if (trusted && hasTag(tags, "tsa"))
            target = ui->listWidget_tsa;
        else if (trusted && !hasTag(tags, "read_only"))
            target = ui->listWidget_otherCa;
        if (target)
            target->addItem(makeItem(QVariant::fromValue(entry), entry.name));
    }
    for (QListWidget *list : lists)
        list->sortItems(Qt::AscendingOrder);
    onItemSelectionChanged();
}

// Gives both certificate types a common form for comparison: subject and serial number for a
// QCertificate, name and id for a PythonCertificate. A missing serial number becomes an empty
// text, and a variant of another type gives two empty texts.
QPair<QString, QString> CertificatesOptionsForm::identity(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QCertificate>()) {
        const QCertificate certificate = value.value<QCertificate>();
        const auto field =
            certificate.data.versionOneFields.constFind(QStringLiteral("serialNumber"));
        return {certificate.data.subject,
                field == certificate.data.versionOneFields.cend() ? QString() : field->label};
    }
    if (value.metaType() == QMetaType::fromType<PythonCertificate>()) {
        const PythonCertificate entry = value.value<PythonCertificate>();
        return {entry.name, entry.id};
    }
    return {QString(), QString()};
}

// Both texts must match, ignoring case: ("CN=A", "0F") equals ("cn=a", "0f") but not ("CN=A",
// "10"). The rows may hold either certificate type, since identity reduces both to the same pair.
bool CertificatesOptionsForm::certificateListContains(QListWidget *list,
                                                      QListWidgetItem *candidate) const
{
    const auto wanted = identity(candidate->data(Qt::UserRole));
    for (int row = 0; row < list->count(); ++row) {
        const auto other = identity(list->item(row)->data(Qt::UserRole));
        if (other.first.compare(wanted.first, Qt::CaseInsensitive) == 0
            && other.second.compare(wanted.second, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Puts the newest addition first, whereas removeCertificate appends. A list without a store name
// records nothing.
void CertificatesOptionsForm::addCertificate(QListWidget *list, const QCertificate &certificate)
{
    const QString name = storeName(list);
    if (!name.isEmpty())
        added[name].prepend(certificate);
}

void CertificatesOptionsForm::removeCertificate(QListWidget *list, const PythonCertificate &entry)
{
    const QString name = storeName(list);
    if (!name.isEmpty())
        removed[name].append(entry);
}

// Copies one source row to the current store list and notes the addition. A null row, the
// view-only list and a certificate already present are ignored, so onBtnAddAllClicked can pass
// every row without checks of its own.
void CertificatesOptionsForm::addCandidate(QListWidgetItem *source)
{
    QListWidget *destination = destListSelected();
    if (!source || storeName(destination).isEmpty() || certificateListContains(destination, source))
        return;
    const QVariant value = source->data(Qt::UserRole);
    // An item can belong to one list at a time, so the destination gets a new one and the source
    // row stays available for another store.
    auto *item = new QListWidgetItem(source->icon(), source->text());
    item->setData(Qt::UserRole, value);
    destination->addItem(item);
    if (value.metaType() == QMetaType::fromType<QCertificate>())
        addCertificate(destination, value.value<QCertificate>());
}

void CertificatesOptionsForm::onBtnAddClicked()
{
    const QList<QListWidgetItem *> selected = sourceListSelected()->selectedItems();
    if (!selected.isEmpty())
        addCandidate(selected.constFirst());
}

void CertificatesOptionsForm::onBtnAddAllClicked()
{
    QListWidget *source = sourceListSelected();
    for (int row = 0; row < source->count(); ++row)
        addCandidate(source->item(row));
}

// Removes the selected row and keeps the pending changes in step. A stored certificate is noted
// for removal; one added since the last load merely has its pending addition withdrawn, as the
// engine's store does not hold it yet.
void CertificatesOptionsForm::onBtnRemoveClicked()
{
    QListWidget *list = destListSelected();
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem *item = selected.constFirst();
    const QVariant value = item->data(Qt::UserRole);
    if (value.metaType() == QMetaType::fromType<PythonCertificate>()) {
        removeCertificate(list, value.value<PythonCertificate>());
    } else if (value.metaType() == QMetaType::fromType<QCertificate>()) {
        const QString name = storeName(list);
        auto pending = added.find(name);
        if (pending != added.end()) {
            pending->removeOne(value.value<QCertificate>());
            // Drops the store name with its last addition, so that added has no entry with an
            // empty list left by a removal.
            if (pending->isEmpty())
                added.erase(pending);
        }
    }
    // Deleting a QListWidgetItem also takes it out of its list. The value was copied beforehand,
    // so nothing above depends on the item any longer.
    delete item;
    onItemSelectionChanged();
}

// The view-only list takes no additions. The remove button is worked out again because each store
// list keeps its own selection.
void CertificatesOptionsForm::onCertifcateTabChanged(int)
{
    const bool editable = destListSelected() != ui->listWidget_trusted;
    ui->toolButton_add->setEnabled(editable);
    ui->toolButton_add_all->setEnabled(editable);
    onItemSelectionChanged();
}

// One selected read-only store entry is enough to disable removal. Rows added by the user hold a
// QCertificate and stay removable; with no selection the button is enabled, but onBtnRemoveClicked
// then returns at once.
void CertificatesOptionsForm::onItemSelectionChanged()
{
    bool removable = true;
    const QList<QListWidgetItem *> selected = destListSelected()->selectedItems();
    for (const QListWidgetItem *item : selected) {
        const QVariant value = item->data(Qt::UserRole);
        if (value.metaType() == QMetaType::fromType<PythonCertificate>()
            && hasTag(value.value<PythonCertificate>().tags, "read_only"))
            removable = false;
    }
    ui->toolButton_remove->setEnabled(removable);
}

void CertificatesOptionsForm::onBtnImportFromFileClicked()
{
    CustomFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(tr("Certificati (*.cer *.crt)"));
    if (dialog.exec() != 1)
        return;
    const QStringList files = dialog.selectedFiles();
    // One request per file. Each answer adds a row in onCertificateFileReceived, and earlier
    // imports stay in the list.
    for (const QString &path : files)
        Q_EMIT getCertificateFromFile(path);
}

void CertificatesOptionsForm::onCertificateFileReceived(QCertificate certificate)
{
    ui->listWidget_sourceFile->addItem(
        makeItem(QVariant::fromValue(certificate), certificate.name));
}

void CertificatesOptionsForm::onSearchButtonClicked()
{
    const QString address = ui->comboBox_ldapAddress->currentText();
    // The address is checked before anything is cleared, so a rejected one leaves the previous
    // results in place and the form usable.
    if (!isDirectoryAddress(address)) {
        QMessageBox box(QMessageBox::Warning, tr("Attenzione"),
                        tr("L'indirizzo inserito non è valido"), QMessageBox::Ok, this);
        box.setWindowModality(Qt::WindowModal);
        box.exec();
        return;
    }
    ui->listWidget_sourceLdap->clear();
    // Blocks further input while the search runs. onLdapCertificatesReceived enables the form
    // again, so every request needs an answer, even a failed one.
    setEnabled(false);
    ui->label_ldap_loading->setText(tr("Ricerca in corso..."));
    Q_EMIT getCertificateFromLdap(address, ui->lineEdit_search->text());
}

void CertificatesOptionsForm::onLdapCertificatesReceived(int result,
                                                         QList<QCertificate> certificates)
{
    // Comes before the result is examined, because the two early returns below must also leave the
    // form enabled.
    setEnabled(true);
    // Finding nothing has its own status and message, so it is tested before the general failure.
    if (result == EngineStatus::NoCertificate) {
        ui->label_ldap_loading->setText(tr("Non sono stati trovati risultati."));
        return;
    }
    if (result != 0) {
        ui->label_ldap_loading->setText(tr("Si è verificato un errore nella ricerca."));
        return;
    }
    for (const QCertificate &certificate : std::as_const(certificates))
        ui->listWidget_sourceLdap->addItem(
            makeItem(QVariant::fromValue(certificate), certificate.name));
    ui->label_ldap_loading->setText(tr("Clicca 'Cerca' per effettuare una ricerca."));
}

void CertificatesOptionsForm::onCertDoubleClicked(QListWidgetItem *item)
{
    showCertificateFromItem(item);
}

// A QCertificate already has the data the dialog needs. A store entry does not, so its data is
// requested by signal and onCertificateDataReceived shows the answer.
void CertificatesOptionsForm::showCertificateFromItem(QListWidgetItem *item)
{
    if (!item)
        return;
    const QVariant value = item->data(Qt::UserRole);
    if (value.metaType() == QMetaType::fromType<QCertificate>())
        showCertificate(value.value<QCertificate>());
    else if (value.metaType() == QMetaType::fromType<PythonCertificate>())
        Q_EMIT getCertificateData(value.value<PythonCertificate>());
}

void CertificatesOptionsForm::onCertificateDataReceived(QCertificate certificate)
{
    showCertificate(certificate);
}

// The dialog is modal and lives on the stack: exec returns when the user closes it.
void CertificatesOptionsForm::showCertificate(const QCertificate &certificate)
{
    QCertificateDlg dialog(this);
    dialog.populate(certificate.data);
    dialog.exec();
}

void CertificatesOptionsForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The search status stays empty after a language change until the next search writes it.
        ui->label_ldap_loading->clear();
    }
}
