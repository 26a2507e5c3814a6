#pragma once

// The "Gestione raccolta dei certificati" tab: the engine's certificate store as four
// lists sorted by their tags, two sources (certificate files and a directory search),
// and the additions and removals the user makes, kept pending until the page saves.

#include "pythoncertificate.h"
#include "qcertificate.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QSettings;

namespace Ui {
class CertificatesOptionsForm;
}

class CertificatesOptionsForm : public QWidget {
    Q_OBJECT

public:
    // The parent is the options page, whose answer signals the form takes.
    CertificatesOptionsForm(QWidget *parent, QSettings *settings);
    ~CertificatesOptionsForm() override;

    QHash<QString, QList<QCertificate>> &getAddedCertificates();
    QHash<QString, QList<PythonCertificate>> &getRemovedCertificates();

    // The store name of a list's pending changes; empty for the view-only list.
    QString storeName(QListWidget *list) const;

    // The two texts two certificates are told apart by: a subject or store name, and a
    // serial number or store identifier.
    static QPair<QString, QString> identity(const QVariant &value);

public Q_SLOTS:
    void onCertificateStoreReceived(int result, QList<PythonCertificate> store);
    void onCertificateFileReceived(QCertificate certificate);
    void onLdapCertificatesReceived(int result, QList<QCertificate> certificates);
    void onCertificateDataReceived(QCertificate certificate);

Q_SIGNALS:
    void getCertificateFromFile(QString path);
    void getCertificateFromLdap(QString address, QString searchString);
    void getCertificateData(PythonCertificate certificate);
    void sendFileCertificate(QCertificate certificate);
    void sendLdapCertificates(int result, QList<QCertificate> certificates);

protected:
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void onBtnAddClicked();
    void onBtnAddAllClicked();
    void onBtnRemoveClicked();
    void onCertDoubleClicked(QListWidgetItem *item);
    void onCertifcateTabChanged(int index);
    void onItemSelectionChanged();
    void onBtnImportFromFileClicked();
    void onSearchButtonClicked();

private:
    QListWidget *destListSelected() const;
    QListWidget *sourceListSelected() const;
    void addCandidate(QListWidgetItem *source);
    void addCertificate(QListWidget *list, const QCertificate &certificate);
    void removeCertificate(QListWidget *list, const PythonCertificate &entry);
    bool certificateListContains(QListWidget *list, QListWidgetItem *candidate) const;
    void showCertificateFromItem(QListWidgetItem *item);
    void showCertificate(const QCertificate &certificate);
    QListWidgetItem *makeItem(const QVariant &value, const QString &text) const;

    Ui::CertificatesOptionsForm *ui;
    QHash<QString, QList<QCertificate>> added;
    QHash<QString, QList<PythonCertificate>> removed;
};
