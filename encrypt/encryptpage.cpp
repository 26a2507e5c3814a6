/*
 * Lets the user gather the certificates to encrypt for, moving them from three source lists
 * (contacts, directory search, files) into one chosen list. List entries carry their QCertificate
 * in Qt::UserRole, and adding, duplicate checks, details and the final hand-over read it from
 * there. Requests leave as signals, and the answers come back through the "Received" slots, which
 * fill the lists and, for contacts and searches, enable the tabs again. The widgets of the second
 * and third tabs are made late, so code reaches them through sourceTabs(). On leaving,
 * validatePage copies the chosen certificates into the wizard's recipients.
 */
#include "encryptpage.h"

#include "certificatelistwidget.h"
#include "directoryaddress.h"
#include "encryptwizard.h"
#include "enginestatus.h"
#include "enginetime.h"
#include "firstframe.h"
#include "ldapfilter.h"
#include "ldapsearchwidget.h"
#include "qcertificatedlg.h"
#include "resourcepixmap.h"
#include "wrappingitemdelegate.h"

#include <QAction>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Compared without regard to case in onCard; a certificate with this tag gets the smart card
// suffix and no context menu in the contacts.
const QString cardTag = QStringLiteral("pkcs11");

bool holdsCertificate(const QListWidgetItem *item)
{
    // The exact type is compared as well, because canConvert alone also accepts values of other
    // types that have a conversion. A null item gives false.
    return item && item->data(Qt::UserRole).canConvert<QCertificate>()
           && item->data(Qt::UserRole).userType() == qMetaTypeId<QCertificate>();
}

QCertificate certificateOf(const QListWidgetItem *item)
{
    // An item that is null or holds something else yields a default-made certificate, so callers
    // that must tell the difference ask holdsCertificate first.
    return holdsCertificate(item) ? item->data(Qt::UserRole).value<QCertificate>() : QCertificate();
}

bool onCard(const QCertificate &certificate)
{
    for (const QString &tag : certificate.data.tags)
        if (tag.compare(cardTag, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QListWidgetItem *newEntry(const QCertificate &certificate, const QString &text)
{
    // The item is made without a list; the list it is added to takes ownership and deletes it on
    // clear().
    auto *item = new QListWidgetItem(resourceIcon(QStringLiteral(":/res/cert.png")), text);
    item->setData(Qt::UserRole, QVariant::fromValue(certificate));
    return item;
}

void margins(QVBoxLayout *layout)
{
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
}

// Null when the page is not in an EncryptWizard. contactText and nextId allow for that, while
// validatePage relies on a real one.
EncryptWizard *encryptWizard(QWizard *wizard)
{
    return qobject_cast<EncryptWizard *>(wizard);
}

} // namespace

EncryptPage::EncryptPage()
{
    searchLabels << tr("Cod. Fisc.") << tr("email") << tr("Nome") << tr("Cognome");
    // Runs parallel to searchLabels: the position of a label selects the attribute, so "email" at
    // index 1 searches "mail". Both lists must be changed together.
    searchAttributes << QStringLiteral("cn") << QStringLiteral("mail")
                     << QStringLiteral("givenName") << QStringLiteral("sn");

    mainLayout = new QHBoxLayout(this);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));

    contactsTab = new QWidget;
    contactsLayout = new QVBoxLayout(contactsTab);
    margins(contactsLayout);
    contactsStatus = new QLabel(tr("Caricamento contatti..."), contactsTab);
    contactsStatus->setObjectName(QStringLiteral("label_contacts"));
    contactsList = new CertificateListWidget(contactsTab);
    contactsList->setObjectName(QStringLiteral("listWidget_contacts"));
    contactsList->setViewMode(QListView::ListMode);
    contactsLayout->addWidget(contactsStatus);
    contactsLayout->addWidget(contactsList);
    // The tab order matters: sourceListSelected takes index 1 for the directory, 2 for the files
    // and the rest for the contacts.
    tabWidget->addTab(contactsTab, tr("Contatti"));

    directoryTab = new QWidget;
    directoryLayout = new QVBoxLayout(directoryTab);
    margins(directoryLayout);
    searchWidget = new LdapSearchWidget(directoryTab, searchLabels);
    directoryLayout->addWidget(searchWidget);
    tabWidget->addTab(directoryTab, tr("Elenco in linea"));
    fileTab = new QWidget;
    tabWidget->addTab(fileTab, tr("File"));
    // Switching tabs builds the late widgets if they are not there yet. The connection is made
    // after the tabs are added, since adding the first one already emits currentChanged and would
    // build them at once.
    connect(tabWidget, &QTabWidget::currentChanged, this, [this]() { sourceTabs(); });

    buttonColumn = new QVBoxLayout;
    const auto toolButton = [this](const QString &name, const QString &icon, const QString &tip) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setIcon(resourceIcon(icon));
        button->setToolTip(tip);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return button;
    };
    addButton = toolButton(QStringLiteral("toolButton_add"), QStringLiteral(":/res/add.png"),
                           tr("Aggiungi"));
    removeButton = toolButton(QStringLiteral("toolButton_remove"),
                              QStringLiteral(":/res/remove.png"), tr("Rimuovi"));
    addAllButton = toolButton(QStringLiteral("toolButton_add_all"),
                              QStringLiteral(":/res/add_all.png"), tr("Aggiungi tutti"));
    removeAllButton = toolButton(QStringLiteral("toolButton_remove_all"),
                                 QStringLiteral(":/res/remove_all.png"), tr("Rimuovi tutti"));
    buttonColumn->addStretch();
    for (QToolButton *button : {addButton, removeButton, addAllButton, removeAllButton})
        buttonColumn->addWidget(button);
    buttonColumn->addStretch();

    chosenGroup = new QGroupBox(tr("Cifra per..."), this);
    chosenGroup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    chosenLayout = new QVBoxLayout(chosenGroup);
    chosenList = new QListWidget(chosenGroup);
    chosenList->setObjectName(QStringLiteral("listWidget_chosen"));
    wrapItemsToWidth(chosenList);
    chosenLayout->addWidget(chosenList);

    mainLayout->addWidget(tabWidget, 10);
    mainLayout->addLayout(buttonColumn);
    mainLayout->addWidget(chosenGroup, 10);

    // The cast gives both pointers one type, which the braced list needs. The two lists made later
    // get the same settings in buildSourceTabs.
    for (QListWidget *list : {static_cast<QListWidget *>(contactsList), chosenList}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(list, &QListWidget::itemActivated, this, &EncryptPage::onCertDoubleClicked);
    }

    setTitle(tr("Cifra"));
    setSubTitle(tr("Scegli i contatti per cui cifrare"));
    const QPixmap watermark = resourcePixmap(QStringLiteral(":/res/watermark.png"));
    setPixmap(QWizard::WatermarkPixmap, watermark);
    setPixmap(QWizard::BackgroundPixmap, watermark);

    initMenu();

    // QWizard asks isComplete again only on completeChanged, so changes to the chosen list must
    // emit destinationItemsChanged for the Next button to follow.
    connect(this, &EncryptPage::destinationItemsChanged, this, &QWizardPage::completeChanged);
    connect(searchWidget, &LdapSearchWidget::searchRequested, this,
            &EncryptPage::onSearchButtonClicked);
    connect(addButton, &QToolButton::clicked, this, &EncryptPage::onBtnAddClicked);
    connect(removeButton, &QToolButton::clicked, this, &EncryptPage::onBtnRemoveClicked);
    connect(addAllButton, &QToolButton::clicked, this, &EncryptPage::onBtnAddAllClicked);
    connect(removeAllButton, &QToolButton::clicked, this, &EncryptPage::onBtnRemoveAllClicked);
    // The contacts have their own slot because their menu offers removal from the store instead of
    // adding to it.
    connect(contactsList, &CertificateListWidget::itemRightClicked, this,
            &EncryptPage::onItemRightPressedContacts);

    // Queued once more: the engine thread, also started after the first frame, goes first
    // and its interpreter starts while these are made.
    afterFirstFrame(*this, [this]() {
        QMetaObject::invokeMethod(
            this, [this]() { sourceTabs(); }, Qt::QueuedConnection);
    });
}

// The one way to the late widgets: whoever comes first, the queued call, a tab change or an engine
// answer, has them built. The reference stays valid because sources is set only while it is null.
const EncryptPage::SourceTabs &EncryptPage::sourceTabs()
{
    if (!sources)
        buildSourceTabs();
    return *sources;
}

// Must run once only; a second run would add another set of widgets to the same tabs. sourceTabs
// guards this by testing sources.
void EncryptPage::buildSourceTabs()
{
    searchWidget->finishAddressBox();
    auto *resultsList = new CertificateListWidget(directoryTab);
    resultsList->setObjectName(QStringLiteral("listWidget_ldap"));
    auto *searchStatus = new QLabel(directoryTab);
    searchStatus->setObjectName(QStringLiteral("label_ldap"));
    directoryLayout->addWidget(resultsList);
    directoryLayout->addWidget(searchStatus);

    auto *fileLayout = new QVBoxLayout(fileTab);
    margins(fileLayout);
    auto *fileList = new CertificateListWidget(fileTab);
    fileList->setObjectName(QStringLiteral("listWidget_file"));
    auto *importRowLayout = new QHBoxLayout;
    auto *importButton = new QPushButton(tr("Importa da file..."), fileTab);
    importButton->setObjectName(QStringLiteral("pushButton_import"));
    importRowLayout->addStretch();
    importRowLayout->addWidget(importButton);
    fileLayout->addWidget(fileList);
    fileLayout->addLayout(importRowLayout);

    for (CertificateListWidget *list : {resultsList, fileList}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(list, &QListWidget::itemActivated, this, &EncryptPage::onCertDoubleClicked);
        connect(list, &CertificateListWidget::itemRightClicked, this,
                &EncryptPage::onItemRightPressed);
    }
    connect(importButton, &QPushButton::clicked, this, &EncryptPage::onBtnImportFromFileClicked);
    // The values are given by position, so their order must match the fields of SourceTabs.
    sources.reset(new SourceTabs{resultsList, searchStatus, fileList});

    // Made last, the new fields would come last when Tab is pressed: the tabs' fields go
    // back to the order they stand in, between the contacts and the arrows.
    QWidget *previous = contactsList;
    for (QWidget *tab : {directoryTab, fileTab})
        for (QWidget *field : tab->findChildren<QWidget *>()) {
            // Tab passes by a field whose focus goes to another (the address box's editor);
            // the address box's list is a window of its own.
            if (field->focusPolicy() == Qt::NoFocus || field->focusProxy()
                || field->window() != window())
                continue;
            // Each call puts the field right after the previous one, and previous then moves on.
            // Fields A and B thus give contacts, A, B, followed by what came after the contacts
            // before.
            QWidget::setTabOrder(previous, field);
            previous = field;
        }
}

void EncryptPage::initMenu()
{
    contextMenu = new QMenu(this);
    // The actions belong to the page and not to the menu. QMenu::clear() deletes actions the menu
    // owns, and the menu is cleared and refilled at each right click.
    actionOpen = new QAction(tr("Apri"), this);
    actionAddToStore = new QAction(tr("Aggiungi ai contatti"), this);
    actionRemoveFromStore = new QAction(tr("Rimuovi dai contatti"), this);
    connect(actionOpen, &QAction::triggered, this, &EncryptPage::onActionOpen);
    connect(actionAddToStore, &QAction::triggered, this, &EncryptPage::onActionAddToStore);
    connect(actionRemoveFromStore, &QAction::triggered, this,
            &EncryptPage::onActionRemoveFromStore);
}

void EncryptPage::initializePage()
{
    if (wizard())
        wizard()->resize(800, 600);
    tabWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    tabWidget->setTabPosition(QTabWidget::North);
    tabWidget->setTabShape(QTabWidget::Rounded);
    tabWidget->setElideMode(Qt::ElideNone);
    tabWidget->setUsesScrollButtons(true);
    tabWidget->setDocumentMode(false);
    tabWidget->setTabsClosable(false);
    tabWidget->setMovable(false);
    // The sources stay disabled until onEncryptCertificatesReceived enables them, so nothing can
    // be picked from a list that is about to be refilled.
    tabWidget->setEnabled(false);
}

bool EncryptPage::isComplete() const
{
    // One chosen entry is enough to go on.
    return chosenList->count() > 0;
}

int EncryptPage::nextId() const
{
    // With a general error already recorded in the wizard, the options are skipped and the result
    // page comes next.
    const EncryptWizard *w = encryptWizard(wizard());
    return w && w->generalError != 0 ? EncryptWizard::FinalPage : EncryptWizard::OptionsPage;
}

bool EncryptPage::validatePage()
{
    EncryptWizard *w = encryptWizard(wizard());
    // Cleared first, so going back and confirming again does not list a recipient twice.
    w->recipients.clear();
    for (int i = 0; i < chosenList->count(); ++i)
        if (holdsCertificate(chosenList->item(i)))
            w->recipients.append(certificateOf(chosenList->item(i)));
    return true;
}

QString EncryptPage::contactText(const QCertificate &certificate, bool withCardSuffix) const
{
    const EncryptWizard *w = encryptWizard(wizard());
    QString text = certificate.name;
    const bool showLabel =
        w
        && w->configuration
                   .value(QStringLiteral("encrypt_show_certificate_ckalabel"), QStringLiteral("0"))
                   .toInt()
               == 1;
    if (showLabel) {
        // Takes the label up to the first underscore: name "N" with label "abc_12" becomes "N
        // (abc)". A label without an underscore is used whole, and one that starts with it adds
        // nothing.
        const QString part = certificate.secondLabel.section(QLatin1Char('_'), 0, 0);
        if (!part.isEmpty())
            text += QStringLiteral(" (") + part + QLatin1Char(')');
    }
    // The suffix needs the caller's consent, the wizard's setting and the card tag together. It
    // comes last, as in "N (abc) (da smartcard)".
    if (withCardSuffix && w && w->showCertificateSource && onCard(certificate))
        text += tr(" (da smartcard)");
    return text;
}

// Lists from the engine ---------------------------------------------------

void EncryptPage::onEncryptCertificatesReceived(int result, QList<QCertificate> certs, QStringList,
                                                QList<QCertificate> cachedCerts, QStringList)
{
    // The answer to a contact request, whether it succeeded or not. It takes down the loading box,
    // restores cached choices if the wizard keeps them, and rebuilds the contacts list from
    // scratch.
    EncryptWizard *w = encryptWizard(wizard());
    if (w && w->loadingBox)
        w->loadingBox->hide();
    if (w && w->settings)
        searchWidget->setDefaultAddress(
            w->settings->value(QStringLiteral("encrypt/ldapDefaultAddress")).toString());
    if (w && w->cacheContacts) {
        chosenList->clear();
        // The cached certificates replace what was chosen, without the smart card suffix.
        for (const QCertificate &certificate : std::as_const(cachedCerts))
            chosenList->addItem(newEntry(certificate, contactText(certificate, false)));
        if (chosenList->count() > 0)
            Q_EMIT completeChanged();
    }
    // Must come before clear(), which deletes the items: contextItem would otherwise point to a
    // deleted one, and a new item at the same address would be taken for it.
    forgetContextIn(contactsList);
    contactsList->clear();
    // Finding nothing is also a nonzero status, so it is tested before the general failure to get
    // its own message. The label stays visible in both cases and is hidden once the list is
    // filled.
    if (result == EngineStatus::NoCertificate) {
        contactsStatus->setText(tr("Non sono stati trovati contatti"));
        contactsStatus->show();
    } else if (result != 0) {
        contactsStatus->setText(tr("Non è stato possibile caricare i contatti"));
        contactsStatus->show();
    } else {
        for (const QCertificate &certificate : std::as_const(certs))
            contactsList->addItem(newEntry(certificate, contactText(certificate, true)));
        contactsStatus->hide();
    }
    // Items are ordered by their displayed text, so the label and card suffixes take part in the
    // sorting.
    contactsList->sortItems(Qt::AscendingOrder);
    // Enabled after a failure too, so that the directory and file tabs can still be used without
    // contacts.
    tabWidget->setEnabled(true);
}

void EncryptPage::onCertificateFileReceived(QCertificate certificate)
{
    // Going through sourceTabs() makes the list if the answer arrives before the tab was built.
    // Validity is not checked here but when the entry is added to the chosen ones.
    sourceTabs().fileList->addItem(newEntry(certificate, certificate.name));
}

void EncryptPage::onCacheContactsList()
{
    // Sends the chosen certificates in list order; the signal is emitted for an empty list as
    // well.
    QList<QCertificate> certificates;
    for (int i = 0; i < chosenList->count(); ++i)
        if (holdsCertificate(chosenList->item(i)))
            certificates.append(certificateOf(chosenList->item(i)));
    Q_EMIT doCacheContactsList(certificates);
}

// Choosing ----------------------------------------------------------------

QListWidget *EncryptPage::sourceListSelected()
{
    switch (tabWidget->currentIndex()) {
    case 1:
        return sourceTabs().resultsList;
    case 2:
        return sourceTabs().fileList;
    // Covers the contacts tab and also -1, which Qt returns when no tab is current, so the result
    // is not null.
    default:
        return contactsList;
    }
}

bool EncryptPage::destinationContains(QListWidgetItem *item) const
{
    if (!holdsCertificate(item))
        return false;
    // Compares certificates and not item pointers, because chosen entries are copies. The same
    // certificate found in two sources is thus recognised wherever QCertificate's == says they are
    // equal.
    const QCertificate candidate = certificateOf(item);
    for (int i = 0; i < chosenList->count(); ++i)
        if (holdsCertificate(chosenList->item(i))
            && certificateOf(chosenList->item(i)) == candidate)
            return true;
    return false;
}

QString EncryptPage::unusableReason(const QCertificateData &data, const QDateTime &now)
{
    // A recipient's key must be usable today: an expired certificate, from a file or a
    // directory, would make an envelope nobody should open with it.
    const QDateTime notAfter = engineTime(data.notAfter);
    // The comparison is strict: with now at 12:00, an end at 11:59 is refused and one at 12:00
    // still passes. A date that could not be read is not valid and does not refuse the
    // certificate. An empty result means usable.
    if (notAfter.isValid() && notAfter < now)
        return tr("scaduto il %1")
            .arg(notAfter.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")));
    // Reached only if the certificate has not expired, so at most one reason is given. Local time
    // is used just for the text; the comparison is between moments in time.
    const QDateTime notBefore = engineTime(data.notBefore);
    if (notBefore.isValid() && notBefore > now)
        return tr("valido dal %1")
            .arg(notBefore.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")));
    return QString();
}

// Adds copies of the given entries to the chosen list. Of three items, one already chosen, one
// expired and one good, the first is passed over silently, the second is named in the warning and
// the third is added.
void EncryptPage::addFrom(const QList<QListWidgetItem *> &items)
{
    QString message = tr("I seguenti certificati non possono essere usati per la cifratura e non "
                         "sono stati aggiunti:\n\n");
    bool refused = false;
    for (QListWidgetItem *source : items) {
        // Tested against the growing list, so a certificate that occurs twice in the same batch is
        // also added only once.
        if (destinationContains(source))
            continue;
        const QCertificate certificate = certificateOf(source);
        const QString unusable = unusableReason(certificate.data);
        // In X.509 the non-repudiation usage is for verifying signatures, not for encrypting, so
        // such a certificate is refused whatever its dates. It is then listed by name alone, and a
        // date problem adds its reason in brackets.
        if (certificate.data.nonRepudiation || !unusable.isEmpty()) {
            message += certificate.name
                       + (unusable.isEmpty() ? QString()
                                             : QStringLiteral(" (") + unusable + QLatin1Char(')'))
                       + QLatin1Char('\n');
            refused = true;
            continue;
        }
        // A QListWidgetItem can belong to only one list, so a new one takes over the data, icon
        // and text, and the source keeps its own.
        auto *entry = new QListWidgetItem;
        entry->setData(Qt::UserRole, source->data(Qt::UserRole));
        entry->setData(Qt::DecorationRole, source->data(Qt::DecorationRole));
        entry->setData(Qt::DisplayRole, source->data(Qt::DisplayRole));
        chosenList->addItem(entry);
    }
    // One box for the whole batch, shown after the loop: exec() runs an event loop in which an
    // engine answer could refill a source list and delete the items the loop works on.
    if (refused) {
        QMessageBox box(QMessageBox::Warning, tr("Attenzione"), message, QMessageBox::Ok, this,
                        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        box.exec();
    }
    Q_EMIT destinationItemsChanged();
}

void EncryptPage::onBtnAddClicked()
{
    // The source lists allow a single selection, so this adds at most one entry; without a
    // selection the chosen list stays as it is.
    addFrom(sourceListSelected()->selectedItems());
}

void EncryptPage::onBtnAddAllClicked()
{
    QListWidget *source = sourceListSelected();
    QList<QListWidgetItem *> items;
    // The pointers stay good during addFrom's loop because it adds to the chosen list and leaves
    // the source untouched.
    for (int i = 0; i < source->count(); ++i)
        items << source->item(i);
    addFrom(items);
}

void EncryptPage::onBtnRemoveClicked()
{
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems() returns a separate
    // list, so the deletions do not disturb the iteration.
    qDeleteAll(chosenList->selectedItems());
    Q_EMIT destinationItemsChanged();
}

void EncryptPage::onBtnRemoveAllClicked()
{
    chosenList->clear();
    Q_EMIT destinationItemsChanged();
}

void EncryptPage::onBtnImportFromFileClicked()
{
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(tr("Certificati (*.cer *.crt)"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList files = dialog.selectedFiles();
    // Only the paths are sent out here; a certificate that was read comes back through
    // onCertificateFileReceived, one call for each.
    for (const QString &file : files)
        Q_EMIT getCertificateFromFile(file);
}

// Directory search --------------------------------------------------------

QString EncryptPage::filter2searchString(QPair<int, QString> filter, bool only) const
{
    // The first part of the pair is a position in searchAttributes. Position 1 gives "mail", and
    // one outside the list, such as 7, falls back to the first attribute, "cn".
    return LdapFilter::rowString(searchAttributes.value(filter.first, searchAttributes.value(0)),
                                 filter.second, only);
}

void EncryptPage::onSearchButtonClicked()
{
    const QString address = searchWidget->address();
    // Checked before anything is cleared, so a mistyped address leaves the earlier results on
    // screen.
    if (!isDirectoryAddress(address)) {
        QMessageBox box(QMessageBox::Warning, tr("Attenzione"),
                        tr("L'indirizzo inserito non è valido"), QMessageBox::Ok, this);
        box.setWindowModality(Qt::WindowModal);
        box.exec();
        return;
    }
    const SourceTabs &tabs = sourceTabs();
    // As for the contacts, the remembered item must be dropped before the list deletes it.
    forgetContextIn(tabs.resultsList);
    tabs.resultsList->clear();
    // Blocks a second search until onLdapCertificatesReceived enables the tabs. It precedes the
    // signal because an answer given within the emit would otherwise be undone by disabling
    // afterwards.
    tabWidget->setEnabled(false);
    const QString search = LdapFilter::searchString(searchWidget->searchFilters(), searchAttributes,
                                                    searchWidget->searchOption());
    tabs.searchStatus->setText(tr("Ricerca in corso..."));
    Q_EMIT getCertificateFromLdap(address, search, searchWidget->username(),
                                  searchWidget->password());
}

void EncryptPage::onLdapCertificatesReceived(int result, QList<QCertificate> certs)
{
    const SourceTabs &tabs = sourceTabs();
    // Done for whatever result, or a failed search would leave the tabs blocked.
    tabWidget->setEnabled(true);
    if (result == EngineStatus::NoCertificate) {
        tabs.searchStatus->setText(tr("Non sono stati trovati risultati."));
    } else if (result != 0) {
        tabs.searchStatus->setText(tr("Si è verificato un errore nella ricerca."));
    } else {
        // The results are appended, relying on onSearchButtonClicked having emptied the list when
        // the search began.
        for (const QCertificate &certificate : std::as_const(certs))
            tabs.resultsList->addItem(newEntry(certificate, certificate.name));
        tabs.searchStatus->setText(tr("Clicca 'Cerca' per effettuare una ricerca."));
    }
}

// Details and context menus -----------------------------------------------

void EncryptPage::onCertDoubleClicked(QListWidgetItem *item)
{
    showCertificateFromItem(item);
}

void EncryptPage::showCertificateFromItem(QListWidgetItem *item)
{
    if (!holdsCertificate(item))
        return;
    // The item is read before exec() and not used after it, since the lists may be refilled while
    // the dialog is open.
    QCertificateDlg dialog(this);
    dialog.populate(certificateOf(item).data);
    dialog.exec();
}

void EncryptPage::onItemRightPressed(QListWidgetItem *item, QPoint pos)
{
    // popup() returns at once, so the item is remembered for the action that may be triggered
    // later. A click on empty space may store null, and the actions then do nothing.
    contextItem = item;
    contextMenu->clear();
    contextMenu->addAction(actionOpen);
    contextMenu->addAction(actionAddToStore);
    contextMenu->setDefaultAction(actionOpen);
    contextMenu->popup(pos, actionOpen);
}

void EncryptPage::onItemRightPressedContacts(QListWidgetItem *item, QPoint pos)
{
    // Certificates on a card get no menu here, as the contacts menu offers removal from the store.
    // contextItem then keeps its earlier value.
    if (!item || onCard(certificateOf(item)))
        return;
    contextItem = item;
    contextMenu->clear();
    contextMenu->addAction(actionOpen);
    contextMenu->addAction(actionRemoveFromStore);
    contextMenu->setDefaultAction(actionOpen);
    contextMenu->popup(pos, actionOpen);
}

// To be called before a list is cleared. It compares pointers while the items still exist; a
// contextItem from another list is left alone.
void EncryptPage::forgetContextIn(const QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i) == contextItem)
            contextItem = nullptr;
}

QListWidgetItem *EncryptPage::liveContextItem()
{
    // The lists may have been refilled while the menu was open: only an item that still
    // stands in one of them is acted on.
    if (!contextItem)
        return nullptr;
    const SourceTabs &tabs = sourceTabs();
    // Only addresses are compared, so a pointer to a deleted item is not followed. The chosen list
    // is left out because it opens no context menu.
    for (const QListWidget *list : {static_cast<const QListWidget *>(contactsList),
                                    static_cast<const QListWidget *>(tabs.resultsList),
                                    static_cast<const QListWidget *>(tabs.fileList)})
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i) == contextItem)
                return contextItem;
    return nullptr;
}

void EncryptPage::onActionOpen()
{
    if (QListWidgetItem *item = liveContextItem())
        showCertificateFromItem(item);
}

// Shared by both store actions. A null item, as when the list was refilled under the open menu,
// fails holdsCertificate and nothing is sent.
void EncryptPage::storeChange(bool add)
{
    QListWidgetItem *item = liveContextItem();
    if (!holdsCertificate(item))
        return;
    contactsStatus->setText(tr("Caricamento contatti..."));
    // Disabled before the signal, so an answer arriving within the emit can enable the tabs for
    // good. Until onEncryptCertificatesReceived or a search result does so, they stay blocked.
    tabWidget->setEnabled(false);
    if (add)
        Q_EMIT addCertificateToOtherPeople(certificateOf(item));
    else
        Q_EMIT removeCertificateFromOtherPeople(certificateOf(item));
}

void EncryptPage::onActionAddToStore()
{
    storeChange(true);
}

void EncryptPage::onActionRemoveFromStore()
{
    storeChange(false);
}
