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
    if (!updateCertificateList())
        return -1;
    return QDialog::exec();
}

void IdentitiesDialog::accept()
{
    if (ui->qcbIdentities->currentIndex() < 0)
        return;
    QDialog::accept();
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

    auto *wait = new WaitDialog(tr("Caricamento dei certificati in corso..."), this);
    wait->reset();
    wait->show();
    wait->setTotalProgress(100);

    g_certInfo.pkcs11 = pkcs11;
    g_certInfo.certificates = &certificates;

    // The window keeps painting while the engine lists; nothing here touches the
    // record until the thread is done.
    auto *thread = new LoadCertiticateThread();
    thread->start(QThread::InheritPriority);
    while (!thread->isFinished()) {
        if (!thread->wait(10)) {
            wait->setProgress(1);
            QCoreApplication::processEvents();
        }
    }
    wait->hide();
    delete thread;
    delete wait;
    // The list goes with this dialog; the record must not point at it afterwards.
    g_certInfo.certificates = nullptr;

    if (g_certInfo.result != 0)
        return false;
    for (const QCertificate &certificate : std::as_const(certificates))
        ui->qcbIdentities->addItem(certificate.name);
    return true;
}

QCertificate IdentitiesDialog::getCertificate()
{
    return certificates.value(ui->qcbIdentities->currentIndex());
}

QString IdentitiesDialog::getPIN()
{
    return ui->qlePin->text();
}

#include "moc_identitiesdialog.cpp"
