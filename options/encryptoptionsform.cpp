/*
 * Keeps each algorithm's number as the data of its combo box row, so reading and writing the
 * choice does not depend on row order or label. A stored number without a row is held in unmatched
 * and returned until a row is selected. Browsing for the folder is left to whoever receives the
 * relayed signal.
 */
#include "encryptoptionsform.h"
#include "pathfield.h"
#include "ui_encryptoptionsform.h"

#include <QEvent>

EncryptOptionsForm::EncryptOptionsForm() : QWizardPage(nullptr), ui(new Ui::EncryptOptionsForm)
{
    ui->setupUi(this);
    showAsPath(ui->lineEdit_encrypt_def_folder);
    ui->comboBox_encrypt_algo->addItem(tr("DES-EDE3-CBC"), int(QSignTypes::DesEde3Cbc));
    ui->comboBox_encrypt_algo->addItem(tr("AES-256-CBC"), int(QSignTypes::Aes256Cbc));
    connect(ui->toolButton_encrypt_browse, &QPushButton::clicked, this,
            &EncryptOptionsForm::pushToolButtonEncryptBrowse);
}

EncryptOptionsForm::~EncryptOptionsForm()
{
    delete ui;
}

// Call this before setComboBoxEncryptAlgo: a stored AES-128 finds no row until this one is added.
void EncryptOptionsForm::enableAES128()
{
    ui->comboBox_encrypt_algo->addItem(tr("AES-128-CBC"), int(QSignTypes::Aes128Cbc));
}

void EncryptOptionsForm::setComboBoxEncryptAlgo(QSignTypes::EncryptAlgorithm value)
{
    // findData gives -1 for an unknown value, which clears the selection and makes the getter
    // return unmatched. Once the user picks a row, that row's number counts instead.
    const int row = ui->comboBox_encrypt_algo->findData(int(value));
    ui->comboBox_encrypt_algo->setCurrentIndex(row);
    unmatched = int(value);
}

int EncryptOptionsForm::getComboBoxEncryptAlgo() const
{
    if (ui->comboBox_encrypt_algo->currentIndex() < 0)
        return unmatched;
    return ui->comboBox_encrypt_algo->currentData().toInt();
}

void EncryptOptionsForm::setLineEditEncryptDefFolder(const QString &folder)
{
    ui->lineEdit_encrypt_def_folder->setText(folder);
}

QString EncryptOptionsForm::getLineEditEncryptDefFolder() const
{
    return ui->lineEdit_encrypt_def_folder->text();
}

void EncryptOptionsForm::changeEvent(QEvent *event)
{
    QWizardPage::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The algorithm entries keep the texts they were given.
        setWindowTitle(QCoreApplication::translate("EncryptOptionsForm", "Form"));
        ui->label->setText(
            QCoreApplication::translate("EncryptOptionsForm", "Algoritmo di cifratura di default"));
        ui->label_2->setText(QCoreApplication::translate(
            "EncryptOptionsForm", "Cartella per il salvataggio automatico di file cifrati"));
        ui->toolButton_encrypt_browse->setText(
            QCoreApplication::translate("EncryptOptionsForm", "Cerca..."));
    }
}
