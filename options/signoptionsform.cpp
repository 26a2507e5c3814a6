/*
 * Moves the signing defaults between the store and the controls of a tab. Loading fills the
 * controls and then takes what entries() reads back from them as the baseline; saving calls
 * entries() again and writes just the differences. Switches, built anew from the configuration
 * passed in, decides which controls are shown, filled, reset and collected, so loading and saving
 * should be given the same configuration. The settings pointer from the last load is kept for the
 * restore button and the PAdES list, and must stay valid while the form is in use.
 */
#include "signoptionsform.h"
#include "pathfield.h"
#include "ui_signoptionsform.h"

#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>

namespace {

const QString keyMode = QStringLiteral("sign/mode");
const QString keyType = QStringLiteral("sign/defaulttype");
const QString keyAlgorithm = QStringLiteral("sign/algorithm");
const QString keyLegal = QStringLiteral("sign/legal");
const QString keyOutput = QStringLiteral("sign/defaultoutputpath");
const QString keyInput = QStringLiteral("sign/defaultinputpath");
const QString keyPkcs11 = QStringLiteral("sign/pkcs11");
const QString keyRevocation = QStringLiteral("sign/checkcertrev");
const QString keyChain = QStringLiteral("sign/checkcertchain");
const QString keyDestroy = QStringLiteral("sign/destroyoriginal");
const QString keyPades = QStringLiteral("sign/padestype");

struct Switches {
    bool remote, compliance, input, pkcs11Shown, pkcs11, revocation, chain, destroy;

    // Reads the configuration once into flags, so that constructor, load, save and reset share the
    // same conditions.
    explicit Switches(const QHash<QString, QString> &c)
    {
        remote = configurationSwitch(c, QStringLiteral("enable_remote_signature"), "0");
        // The compliance choice is on when both keys say "conf", in any case. A missing key counts
        // as "date", so one key alone is not enough.
        compliance = c.value(QStringLiteral("sign_legal"), QStringLiteral("date"))
                             .compare(QLatin1String("conf"), Qt::CaseInsensitive)
                         == 0
                     && c.value(QStringLiteral("sign_algorithm"), QStringLiteral("date"))
                                .compare(QLatin1String("conf"), Qt::CaseInsensitive)
                            == 0;
        input = configurationSwitch(c, QStringLiteral("options_show_input_folder"), "0");
        const bool custom = configurationSwitch(c, QStringLiteral("sign_pkcs11_custom"), "0");
        const int optionsCustom =
            c.value(QStringLiteral("options_pkcs11_custom"), QStringLiteral("1")).toInt();
        // Two flags, because the field can be visible without being used: with sign_pkcs11_custom
        // on, options_pkcs11_custom 0 hides it, 1 shows, loads and saves it, and another number
        // such as 2 shows it but neither loads nor saves it.
        pkcs11Shown = custom && optionsCustom != 0;
        pkcs11 = custom && optionsCustom == 1;
        revocation = configurationSwitch(
            c, QStringLiteral("options_show_certificate_revocation_check_option"), "0");
        chain = configurationSwitch(
            c, QStringLiteral("options_show_certificate_chain_check_option"), "0");
        destroy = configurationSwitch(
            c, QStringLiteral("options_show_delete_file_after_sign_check_option"), "0");
    }
};

// A folder as stored: removed when it is only spaces, else with a final separator.
QVariant folderValue(const QString &text)
{
    // remove() works in place, so the test runs on a copy and spaces inside a real path survive.
    if (QString(text).remove(QLatin1Char(' ')).isEmpty())
        return {};
    QString folder = text;
    // Either slash counts as a final separator: "/out" becomes "/out/", while a path ending in a
    // backslash stays as it is. The baseline passes through here too, so a folder stored without
    // the separator does not look changed.
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder.append(QLatin1Char('/'));
    return folder;
}

// The signing program's own configuration keys for the levels of its checks.
const QString revocationLevelKey = QStringLiteral("sign_check_certificate_crl_revocation");
const QString chainLevelKey = QStringLiteral("sign_check_certificate_chain");

QString configuredLevel(const QHash<QString, QString> &configuration, const QString &key)
{
    return configuration.value(key, QStringLiteral("0"));
}

} // namespace

bool configurationSwitch(const QHash<QString, QString> &configuration, const QString &key,
                         const QString &fallback)
{
    // toInt gives 0 for text that is no number, so a value such as "true" leaves the switch off.
    return configuration.value(key, fallback).toInt() == 1;
}

SignOptionsForm::SignOptionsForm(QWidget *parent, QHash<QString, QString> configuration)
    : QWidget(parent), configuration(nullptr), ui(new Ui::SignOptionsForm)
{
    ui->setupUi(this);
    for (QLineEdit *path : {ui->lineEdit_multiple_sign_input, ui->lineEdit_multiple_sign_output,
                            ui->lineEdit_sign_pkcs11})
        showAsPath(path);
    // The data of each entry is the stored type, which is not its row: PDF is type 1 in row 2.
    // signComboSelectionChanged relies on that row, so a new entry placed before it must be
    // matched there.
    ui->comboBox_sign_type->addItem(tr("In funzione dell'input"), -1);
    ui->comboBox_sign_type->addItem(tr("Firma P7M / Cades"), 0);
    ui->comboBox_sign_type->addItem(tr("Firma PDF"), 1);
    ui->comboBox_sign_type->addItem(tr("Firma XML"), 2);
    // The data here is a code of this form, not a stored value; load and entries() translate it to
    // and from the pair of algorithm and legal keys.
    ui->comboBox_sign_compliant->addItem(tr("Deliberazione CNIPA 4/2005"), 0);
    ui->comboBox_sign_compliant->addItem(tr("Deliberazione CNIPA 45/2009"), 1);
    ui->comboBox_sign_compliant->addItem(tr("Automatica"), -1);
    connect(ui->pushButton_multiple_sign_input, &QPushButton::clicked, this,
            &SignOptionsForm::pushButtonSignMultipleInput);
    connect(ui->pushButton_multiple_sign_output, &QPushButton::clicked, this,
            &SignOptionsForm::pushButtonSignMultipleOutput);
    connect(ui->toolButton_browse_pkcs11, &QPushButton::clicked, this,
            &SignOptionsForm::pushToolButtonBrowsePkcs11);

    // This is the constructor's parameter. The member of the same name is still null and is set
    // further down.
    const Switches on(configuration);
    if (!on.compliance) {
        ui->label_sign_compliant->hide();
        ui->comboBox_sign_compliant->hide();
    }
    if (!on.input) {
        ui->label3->hide();
        ui->lineEdit_multiple_sign_input->hide();
        ui->pushButton_multiple_sign_input->hide();
    }
    if (!on.pkcs11Shown) {
        ui->label_sign_pkcs11->hide();
        ui->lineEdit_sign_pkcs11->hide();
        ui->toolButton_browse_pkcs11->hide();
    }
    // An own copy for the restore button, which has no caller to pass a configuration in. The
    // destructor deletes it.
    this->configuration = new QHash<QString, QString>(configuration);
    connect(ui->pushButton_restore, &QPushButton::clicked, this,
            &SignOptionsForm::restoreButtonClicked);
    // Connected after the entries were added, so filling the list does not run the slot; the PAdES
    // list is therefore hidden by hand below.
    connect(ui->comboBox_sign_type, &QComboBox::currentIndexChanged, this,
            &SignOptionsForm::signComboSelectionChanged);
    ui->comboBox_sign_advanced->hide();
}

SignOptionsForm::~SignOptionsForm()
{
    delete ui;
    delete configuration;
}

void SignOptionsForm::signComboSelectionChanged(int row)
{
    // Starts from an empty, hidden list on each change, so going back to PDF does not add the
    // entries twice.
    ui->comboBox_sign_advanced->hide();
    ui->comboBox_sign_advanced->clear();
    if (row != 2)
        return;
    ui->comboBox_sign_advanced->show();
    ui->comboBox_sign_advanced->addItem(tr("Firma Invisibile"), 0);
    ui->comboBox_sign_advanced->addItem(tr("Firma Grafica"), 2);
    // The choice comes from the store, not from the last selection: leaving PDF and returning
    // brings back the stored value. 2 selects the second entry; any other value, or no settings
    // yet, stays on the first.
    const int stored = settings ? settings->value(keyPades, QStringLiteral("-1")).toInt() : -1;
    if (stored == 2)
        ui->comboBox_sign_advanced->setCurrentIndex(1);
}

void SignOptionsForm::setPkcs11Enabled(bool enabled)
{
    ui->lineEdit_sign_pkcs11->setEnabled(enabled);
    ui->toolButton_browse_pkcs11->setEnabled(enabled);
}

void SignOptionsForm::on_radioButton_smSelection_toggled(bool checked)
{
    setPkcs11Enabled(checked);
}

void SignOptionsForm::on_radioButton_smHardware_toggled(bool checked)
{
    setPkcs11Enabled(checked);
}

void SignOptionsForm::on_radioButton_smRemote_toggled(bool checked)
{
    // Inverted: the library field is locked while remote signing is chosen and freed when another
    // mode takes the mark.
    setPkcs11Enabled(!checked);
}

// For a value without an entry, such as 7, findData gives -1 and the combo shows nothing.
// entries() then falls back on unmatchedType, so the 7 is not replaced by a type the user never
// chose.
void SignOptionsForm::selectType(int value)
{
    unmatchedType = value;
    ui->comboBox_sign_type->setCurrentIndex(ui->comboBox_sign_type->findData(value));
}

void SignOptionsForm::setSignOptionConfiguration(QSettings *settings,
                                                 QHash<QString, QString> configuration)
{
    // Set before selectType, because a change of the type runs signComboSelectionChanged, which
    // reads the stored PAdES type through this pointer.
    this->settings = settings;
    const Switches on(configuration);
    selectType(settings->value(keyType, -1).toInt());
    if (on.remote) {
        // 1 is hardware and 2 is remote; 0 and any other number end at the free selection.
        const int mode = settings->value(keyMode, 0).toInt();
        (mode == 1   ? ui->radioButton_smHardware
         : mode == 2 ? ui->radioButton_smRemote
                     : ui->radioButton_smSelection)
            ->setChecked(true);
    }
    if (on.compliance) {
        // Algorithm 0 with legal "true" gives code 1, and -1 with "date" gives -1, which is also
        // the result when the profile holds neither key. Other pairs, such as 1 with "false", give
        // 0. Legal is read as text because it is saved either as a boolean or as "date".
        const int algorithm = settings->value(keyAlgorithm, -1).toInt();
        const QString legal = settings->value(keyLegal, QStringLiteral("date")).toString();
        int value = 0;
        if (algorithm == 0 && legal.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            value = 1;
        else if (algorithm == -1 && legal.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0)
            value = -1;
        ui->comboBox_sign_compliant->setCurrentIndex(ui->comboBox_sign_compliant->findData(value));
    }
    ui->lineEdit_multiple_sign_output->setText(settings->value(keyOutput).toString());
    if (on.input)
        ui->lineEdit_multiple_sign_input->setText(settings->value(keyInput).toString());
    if (on.pkcs11)
        ui->lineEdit_sign_pkcs11->setText(settings->value(keyPkcs11).toString());
    // Without a value of the profile the signing program checks at the configured level.
    if (on.revocation)
        ui->checkBox_checkCertificateRevocation->setChecked(
            settings->value(keyRevocation, configuredLevel(configuration, revocationLevelKey))
                .toInt()
            != 0);
    if (on.chain)
        ui->checkBox_checkCertificateChain->setChecked(
            settings->value(keyChain, configuredLevel(configuration, chainLevelKey)).toInt() != 0);
    if (on.destroy)
        ui->checkBox_checkDeletefileAfterSign->setChecked(
            settings->value(keyDestroy, false).toBool());
    // Taken last and from the controls, not from the store. If the profile has no revocation value
    // and the configured level is 1, the box is ticked and the baseline holds 2; an untouched save
    // again yields 2, so nothing is written and the configured level stays in force.
    shown.take(entries(configuration));
}

SettingsBaseline::Entries
SignOptionsForm::entries(const QHash<QString, QString> &configuration) const
{
    const Switches on(configuration);
    SettingsBaseline::Entries written;
    // No current entry means the loaded type was unknown to the combo, so the remembered number is
    // used.
    const int type = ui->comboBox_sign_type->currentIndex() < 0
                         ? unmatchedType
                         : ui->comboBox_sign_type->currentData().toInt();
    if (on.remote)
        written.append({keyMode, ui->radioButton_smHardware->isChecked() ? 1
                                 : ui->radioButton_smRemote->isChecked() ? 2
                                                                         : 0});
    written.append({keyType, type});
    if (on.compliance) {
        // The reverse of the translation at load: -1 gives -1 with "date", 1 gives 0 with true,
        // and 0 gives 1 with false. Both places must change together.
        const int value = ui->comboBox_sign_compliant->currentData().toInt();
        if (value == -1)
            written << qMakePair(keyAlgorithm, QVariant(-1))
                    << qMakePair(keyLegal, QVariant(QStringLiteral("date")));
        else if (value == 1)
            written << qMakePair(keyAlgorithm, QVariant(0)) << qMakePair(keyLegal, QVariant(true));
        else
            written << qMakePair(keyAlgorithm, QVariant(1)) << qMakePair(keyLegal, QVariant(false));
    } else {
        // Both keys are entered as invalid. A baseline taken with the same configuration holds
        // them as invalid too, so the stored pair is left alone; they are removed if the baseline
        // held a value or was never taken.
        written << qMakePair(keyAlgorithm, QVariant()) << qMakePair(keyLegal, QVariant());
    }
    written.append({keyOutput, folderValue(ui->lineEdit_multiple_sign_output->text())});
    if (on.input)
        written.append({keyInput, folderValue(ui->lineEdit_multiple_sign_input->text())});
    if (on.pkcs11) {
        // Kept as typed, since this is a file and gets no final separator. An empty field removes
        // the key.
        const QString path = ui->lineEdit_sign_pkcs11->text();
        written.append({keyPkcs11, path.isEmpty() ? QVariant() : QVariant(path)});
    }
    // A tick is saved as 2, though any level but 0 shows as ticked. A stored 1 gives 2 in the
    // baseline and again at saving, so it stays 1 until the user changes the box.
    if (on.revocation)
        written.append(
            {keyRevocation, ui->checkBox_checkCertificateRevocation->isChecked() ? 2 : 0});
    if (on.chain)
        written.append({keyChain, ui->checkBox_checkCertificateChain->isChecked() ? 2 : 0});
    if (on.destroy)
        written.append({keyDestroy, ui->checkBox_checkDeletefileAfterSign->isChecked()});
    // The combo's own shown state, not its visibility on screen: saving from another tab
    // keeps the PDF type too.
    if (type == 1 && !ui->comboBox_sign_advanced->isHidden())
        written.append({keyPades, ui->comboBox_sign_advanced->currentData().toInt()});
    // For types other than PDF the PAdES key is left out instead of entered as invalid, so its
    // stored value is not removed. If the user then picks PDF, the key was not in the baseline and
    // is written.
    return written;
}

void SignOptionsForm::saveSignOptionConfiguration(QSettings *settings,
                                                  QHash<QString, QString> configuration)
{
    // Collected before the warning below, whose exec runs a nested event loop, so what is saved is
    // the state at the time of the call.
    const SettingsBaseline::Entries now = entries(configuration);
    const Switches on(configuration);
    const QString path = ui->lineEdit_sign_pkcs11->text();
    // Warns just for a path that was changed, so a stored library that is absent on this machine
    // does not bring up the box at each save. The warning does not stop the save.
    if (on.pkcs11 && !path.isEmpty() && shown.differs(keyPkcs11, path)
        && !QFileInfo::exists(path)) {
        // The box is a child of the form and could be destroyed with it while exec runs; the
        // QPointer would then be null and the delete does nothing.
        QPointer<QMessageBox> box = new QMessageBox(
            QMessageBox::Warning, tr("Attenzione"),
            tr("Il PKCS11 selezionato non è presente sul sistema"), QMessageBox::Ok, this);
        box->exec();
        delete box;
    }
    shown.apply(settings, now);
}

// Changes the controls only. Nothing reaches the store until a save follows.
void SignOptionsForm::resetSignOptionConfiguration(QHash<QString, QString> configuration)
{
    const Switches on(configuration);
    // Type -1 is the first entry. When that changes the row, the slot also empties and hides the
    // PAdES list, so the next save does not touch the stored PAdES type.
    selectType(-1);
    if (on.compliance)
        ui->comboBox_sign_compliant->setCurrentIndex(ui->comboBox_sign_compliant->findData(-1));
    ui->lineEdit_multiple_sign_output->clear();
    if (on.input)
        ui->lineEdit_multiple_sign_input->clear();
    if (on.pkcs11)
        ui->lineEdit_sign_pkcs11->clear();
    // The box returns to the level set in the configuration, not simply to unticked: any level but
    // 0 ticks it.
    if (on.revocation)
        ui->checkBox_checkCertificateRevocation->setChecked(
            configuredLevel(configuration, revocationLevelKey).toInt() != 0);
    if (on.chain)
        ui->checkBox_checkCertificateChain->setChecked(
            configuredLevel(configuration, chainLevelKey).toInt() != 0);
    if (on.destroy)
        ui->checkBox_checkDeletefileAfterSign->setChecked(false);
    if (on.remote)
        ui->radioButton_smSelection->setChecked(true);
}

void SignOptionsForm::restoreButtonClicked()
{
    // The whole form is locked while the question is open and unlocked at the end for either
    // answer.
    setEnabled(false);
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Warning, tr("Attenzione"),
                        tr("Vuoi ripristinare la configurazione di default?"),
                        QMessageBox::Yes | QMessageBox::No, this);
    box->setDefaultButton(static_cast<QPushButton *>(nullptr));
    const int answer = box->exec();
    delete box;
    if (answer == QMessageBox::Yes) {
        // The controls must be reset first, since the save reads them. It still compares with the
        // baseline, so defaults that were already shown are not written. An answer other than Yes
        // changes neither.
        resetSignOptionConfiguration(*configuration);
        // Before the first fill there is no store to write into.
        if (settings)
            saveSignOptionConfiguration(settings, *configuration);
    }
    setEnabled(true);
}

// The browse button only emits a signal; a path chosen elsewhere comes back through this setter
// and counts as a change at the next save.
void SignOptionsForm::setLineEditSignPkcs11(const QString &path)
{
    ui->lineEdit_sign_pkcs11->setText(path);
}

void SignOptionsForm::setLineEditSignMultipleInput(const QString &path)
{
    ui->lineEdit_multiple_sign_input->setText(path);
}

void SignOptionsForm::setLineEditSignMultipleOutput(const QString &path)
{
    ui->lineEdit_multiple_sign_output->setText(path);
}

// Built from the raw text, without the separator that folderValue adds at saving. An empty field
// gives a QFileInfo that names no file.
QFileInfo SignOptionsForm::getLineEditSignMultipleInput() const
{
    return QFileInfo(ui->lineEdit_multiple_sign_input->text());
}

QFileInfo SignOptionsForm::getLineEditSignMultipleOutput() const
{
    return QFileInfo(ui->lineEdit_multiple_sign_output->text());
}

// Hides the controls and no more: whether the value is loaded and saved still depends on the
// configuration switch. The same holds for the other hide methods below.
void SignOptionsForm::hideDeleteFileAfterSignCheckOption()
{
    ui->line_delete_file->hide();
    ui->checkBox_checkDeletefileAfterSign->hide();
}

void SignOptionsForm::hideCertificateRevocationCheckOption()
{
    ui->checkBox_checkCertificateRevocation->hide();
}

void SignOptionsForm::hideCertificateChainCheckOption()
{
    ui->line->hide();
    ui->checkBox_checkCertificateChain->hide();
}

void SignOptionsForm::hideRemoteSignatureConfigurationOption()
{
    ui->line_remoteSignature->hide();
    ui->label_remoteSignature->hide();
    ui->radioButton_smSelection->hide();
    ui->radioButton_smHardware->hide();
    ui->radioButton_smRemote->hide();
}

void SignOptionsForm::changeEvent(QEvent *event)
{
    // The base class handles the event first; a language change then sets the texts of the
    // designed form again.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
