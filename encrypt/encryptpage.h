#pragma once

// Page 0 of the encryption wizard: the recipients, chosen from the card and the personal
// contacts, a directory search and certificate files, gathered under "Cifra per...".

#include "qcertificate.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QWizardPage>

#include <memory>

class CertificateListWidget;
class LdapSearchWidget;
class QAction;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QSpacerItem;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

class EncryptPage : public QWizardPage {
    Q_OBJECT

public:
    EncryptPage();

    void initializePage() override;
    bool isComplete() const override;
    int nextId() const override;
    bool validatePage() override;
    // Why a certificate cannot be a recipient at `now` (expired, not yet valid), or empty.
    static QString unusableReason(const QCertificateData &data,
                                  const QDateTime &now = QDateTime::currentDateTimeUtc());

    QListWidget *sourceListSelected();
    bool destinationContains(QListWidgetItem *item) const;
    QString filter2searchString(QPair<int, QString> filter, bool only) const;

    // The display text of a contacts entry: name, label part and card note as configured.
    QString contactText(const QCertificate &certificate, bool withCardSuffix) const;

Q_SIGNALS:
    void getCertificateFromFile(QString filename);
    void getCertificateFromLdap(QString address, QString searchString, QString username,
                                QString password);
    void addCertificateToOtherPeople(QCertificate cert);
    void removeCertificateFromOtherPeople(QCertificate cert);
    void doCacheContactsList(QList<QCertificate> certificates);
    void destinationItemsChanged();

public Q_SLOTS:
    void onEncryptCertificatesReceived(int result, QList<QCertificate> certs, QStringList labels,
                                       QList<QCertificate> cachedCerts, QStringList cachedLabels);
    void onCertificateFileReceived(QCertificate certificate);
    void onLdapCertificatesReceived(int result, QList<QCertificate> certs);
    void onCacheContactsList();
    void onSearchButtonClicked();
    void onBtnAddClicked();
    void onBtnRemoveClicked();
    void onBtnAddAllClicked();
    void onBtnRemoveAllClicked();
    void onBtnImportFromFileClicked();
    void onCertDoubleClicked(QListWidgetItem *item);
    void onItemRightPressed(QListWidgetItem *item, QPoint pos);
    void onItemRightPressedContacts(QListWidgetItem *item, QPoint pos);
    void onActionOpen();
    void onActionAddToStore();
    void onActionRemoveFromStore();
    void showCertificateFromItem(QListWidgetItem *item);

private:
    // What of the "Elenco in linea" and "File" tabs no size of the page depends on: their
    // lists are as wide as the search form's, which stays with the page. It is made on the
    // event loop's first turn after the first frame, or sooner by the first use: nothing
    // reaches it but through sourceTabs().
    struct SourceTabs {
        CertificateListWidget *resultsList;
        QLabel *searchStatus;
        CertificateListWidget *fileList;
    };
    const SourceTabs &sourceTabs();
    void buildSourceTabs();

    void initMenu();
    void addFrom(const QList<QListWidgetItem *> &items);

    // The context item, when it still stands in one of the page's lists.
    QListWidgetItem *liveContextItem();
    // Before a list is emptied: a menu still open on one of its items then does nothing.
    void forgetContextIn(const QListWidget *list);
    void storeChange(bool add);

    QStringList searchLabels;
    QStringList searchAttributes;
    QHBoxLayout *mainLayout;
    QTabWidget *tabWidget;
    QWidget *contactsTab;
    QVBoxLayout *contactsLayout;
    QLabel *contactsStatus;
    CertificateListWidget *contactsList;
    QWidget *directoryTab;
    QVBoxLayout *directoryLayout;
    LdapSearchWidget *searchWidget;
    QWidget *fileTab;
    std::unique_ptr<SourceTabs> sources;
    QGroupBox *chosenGroup;
    QVBoxLayout *chosenLayout;
    QListWidget *chosenList;
    QVBoxLayout *buttonColumn;
    QToolButton *addButton;
    QToolButton *removeButton;
    QToolButton *addAllButton;
    QToolButton *removeAllButton;
    QMenu *contextMenu;
    QAction *actionOpen;
    QAction *actionAddToStore;
    QAction *actionRemoveFromStore;
    QListWidgetItem *contextItem = nullptr;
};
