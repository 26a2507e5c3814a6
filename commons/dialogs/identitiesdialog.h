#pragma once

// Lists the token's certificates for a signed time-stamp request and asks for the
// chosen one's PIN.

#include "qcertificate.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class QThread;

namespace Ui {
class qdIdentities;
}

class IdentitiesDialog : public QDialog {
    Q_OBJECT

public:
    explicit IdentitiesDialog(QWidget *parent);
    ~IdentitiesDialog() override;

    void updateInfo(QString pkcs11);
    bool updateCertificateList();
    QCertificate getCertificate();
    QString getPIN();

public Q_SLOTS:
    // -1 when the certificates could not be listed, else the modal run's result.
    int exec() override;
    // Nothing to hand out while no certificate is selected.
    void accept() override;

private:
    // Runs the thread while the window keeps painting, under a wait dialog.
    void waitFor(QThread *thread, const QString &text);
    // The identity the dialog offers first: the last used, else the engine's first that
    // is within its validity period.
    int preselected(const QStringList &engineOrder) const;
    // False when the check the configuration asks for stops the identity, or the user
    // does not want one it warns about.
    bool identityUsable(const QCertificate &certificate);

    std::unique_ptr<Ui::qdIdentities> ui;
    QList<QCertificate> certificates;
    QString pkcs11;
};
