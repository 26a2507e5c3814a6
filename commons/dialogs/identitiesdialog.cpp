/*
 * Lists the certificates of a library in a worker thread, offers them in a combo box and checks
 * the chosen one before accepting it. The global record g_certInfo takes the library and a pointer
 * to the list to the thread and brings the outcome back. updateInfo() must therefore come before
 * exec(), which lists first and shows the dialog only if that succeeded. Combo rows and the
 * certificates list share one order, so the current index serves both.
 */
#include "identitiesdialog.h"

#include "loadcertiticatethread.h"
#include "ui_identitiesdialog.h"
#include "waitdialog.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

IdentitiesDialog::IdentitiesDialog(QWidget *parent) : QDialog(parent), ui(new Ui::qdIdentities)
{
    ui->setupUi(this);
    QPushButton *ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    // OK starts disabled and follows the combo box; the selection made after the listing enables
    // it.
    ok->setEnabled(false);
    connect(ui->qcbIdentities, &QComboBox::currentIndexChanged, ok,
            [ok](int index) { ok->setEnabled(index >= 0); });
}

IdentitiesDialog::~IdentitiesDialog() = default;

void IdentitiesDialog::updateInfo(QString pkcs11)
{
    this->pkcs11 = pkcs11;
}

int IdentitiesDialog::exec()
{
    // The value -1 differs from both Rejected (0) and Accepted (1), so the caller can tell a
    // failed listing from a cancel.
    if (!updateCertificateList())
        return -1;
    return QDialog::exec();
}

void IdentitiesDialog::accept()
{
    if (ui->qcbIdentities->currentIndex() < 0)
        return;
    // A refused identity leaves the dialog open, so the user can pick another.
    if (!identityUsable(getCertificate()))
        return;
    QDialog::accept();
}

void IdentitiesDialog::waitFor(QThread *thread, const QString &text)
{
    auto *wait = new WaitDialog(text, this);
    wait->reset();
    wait->show();
    wait->setTotalProgress(100);
    thread->start(QThread::InheritPriority);
    // Each turn waits at most 10 ms for the thread and then handles pending events. The method
    // returns only once the thread has finished, so callers may then destroy it and read what it
    // wrote.
    while (!thread->isFinished()) {
        if (!thread->wait(10)) {
            wait->setProgress(1);
            QCoreApplication::processEvents();
        }
    }
    wait->hide();
    delete wait;
}

// Returns an index into certificates. With certificates A, B and engine order B, A, both within
// their validity, the answer is 1, unless the last used URI belongs to A. The last used one wins
// whatever its validity, and -1 for an empty list leaves nothing selected.
int IdentitiesDialog::preselected(const QStringList &engineOrder) const
{
    const auto indexOfLabel = [&](const QString &label) {
        for (int i = 0; i < certificates.size(); ++i)
            if (certificates.at(i).label == label)
                return i;
        return -1;
    };
    if (!g_certInfo.lastUsedUri.isEmpty())
        for (int i = 0; i < certificates.size(); ++i)
            if (getCertificateUri(certificates.at(i).label) == g_certInfo.lastUsedUri)
                return i;
    // The engine lists the valid identities first; the dialog's order puts others ahead.
    for (const QString &label : engineOrder) {
        const int index = indexOfLabel(label);
        if (index >= 0 && certificates.at(index).data.certValidity == 0)
            return index;
    }
    return certificates.isEmpty() ? -1 : 0;
}

bool IdentitiesDialog::identityUsable(const QCertificate &certificate)
{
    const CertificateCheckLevels levels = g_certInfo.checkLevels;
    // With no check level asked for, or no handle to check, the identity passes without starting a
    // thread.
    if (!levels.any() || certificate.handle.isNull())
        return true;
    QList<int> warning, blocking;
    const QString moduleName = g_certInfo.moduleName;
    const QString profile = g_certInfo.profilePath.absolutePath();
    // The lambda captures these locals by reference, which holds because waitFor() does not return
    // before the thread is done.
    std::unique_ptr<QThread> thread(QThread::create([&]() {
        checkCertificateLevels(moduleName, certificate, levels, profile, warning, blocking);
    }));
    waitFor(thread.get(), tr("Verifica del certificato in corso..."));
    // The first match decides the text: codes 8 and 15 together are reported as revoked, not as
    // expired.
    const auto problem = [](const QList<int> &codes) {
        if (codes.contains(15) || codes.contains(52))
            return tr("Il certificato selezionato risulta revocato.");
        if (codes.contains(8))
            return tr("Il certificato selezionato risulta scaduto o non ancora valido.");
        if (codes.contains(6) || codes.contains(7))
            return tr("Il certificato selezionato non è affidabile.");
        return tr("Il certificato selezionato non è valido.");
    };
    // Blocking codes come first and end in a refusal; warnings alone leave the decision to the
    // user.
    if (!blocking.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, tr("Attenzione"),
                        problem(blocking) + QLatin1Char('\n')
                            + tr("Sceglierne un altro per firmare la richiesta."),
                        QMessageBox::Ok, this);
        box.setWindowModality(Qt::WindowModal);
        box.exec();
        return false;
    }
    if (warning.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Attenzione"),
                    problem(warning) + QLatin1Char('\n')
                        + tr("Usarlo comunque per firmare la richiesta?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setWindowModality(Qt::WindowModal);
    return box.exec() == QMessageBox::Yes;
}

bool IdentitiesDialog::updateCertificateList()
{
    if (pkcs11.isEmpty()) {
        QMessageBox box(
            QMessageBox::Critical, tr("Attenzione"),
            tr("Non è possibile enumerare i certificati per richiesta di marca temporale firmata"),
            QMessageBox::Ok, this);
        box.setWindowModality(Qt::WindowModal);
        box.exec();
        return false;
    }

    g_certInfo.pkcs11 = pkcs11;
    // The thread's results land directly in this dialog's own list through this pointer.
    g_certInfo.certificates = &certificates;

    // The window keeps painting while the engine lists; nothing here touches the
    // record until the thread is done.
    auto *thread = new LoadCertiticateThread();
    waitFor(thread, tr("Caricamento dei certificati in corso..."));
    delete thread;
    // The list goes with this dialog; the record must not point at it afterwards.
    g_certInfo.certificates = nullptr;

    // The record keeps result, code and message, which corvessaProtocol() copies out when exec()
    // returns -1.
    if (g_certInfo.result != 0)
        return false;
    for (const QCertificate &certificate : std::as_const(certificates))
        ui->qcbIdentities->addItem(certificate.name);
    ui->qcbIdentities->setCurrentIndex(preselected(g_certInfo.engineOrder));
    return true;
}

QCertificate IdentitiesDialog::getCertificate()
{
    // With nothing selected the index is -1, and value() then gives a default-constructed
    // certificate.
    return certificates.value(ui->qcbIdentities->currentIndex());
}

QString IdentitiesDialog::getPIN()
{
    return ui->qlePin->text();
}

#include "moc_identitiesdialog.cpp"
