/*
 * Builds the options page of the wizard and writes the user's choices into the shared
 * EncryptWizard. The constructor sets only titles and pictures; initializePage makes the form once
 * and then adapts it to the configuration, the default folder and the kind of run. While the page
 * is open, the browse slot updates the wizard's outputLocation and the outputChosen flag, from
 * which updateOutfileName fills the path field. On leaving, validatePage reads the widgets back,
 * resets the wizard's list of outputs and emits setEncryptionPar with the first output's name.
 */
#include "encryptoptionspage.h"

#include "customfiledialog.h"
#include "encryptwizard.h"
#include "pathfield.h"
#include "resourcepixmap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives null when the wizard is of another class. The callers here use the result unchecked, so
// this page must only be shown inside an EncryptWizard.
EncryptWizard *encryptWizard(QWizard *wizard)
{
    return qobject_cast<EncryptWizard *>(wizard);
}

} // namespace

EncryptOptionsPage::EncryptOptionsPage()
{
    setTitle(tr("Cifra"));
    setSubTitle(tr("Scegli le opzioni di cifratura"));
    // The same picture is set twice because Qt's wizard styles use different ones: the classic and
    // modern styles draw the watermark, the Mac style the background.
    const QPixmap watermark = resourcePixmap(QStringLiteral(":/res/watermark.png"));
    setPixmap(QWizard::WatermarkPixmap, watermark);
    setPixmap(QWizard::BackgroundPixmap, watermark);
}

void EncryptOptionsPage::buildForm()
{
    // A non-null pageLayout also tells initializePage that the form exists, so this must run only
    // once.
    pageLayout = new QVBoxLayout(this);
    outputRowLayout = new QHBoxLayout;
    outputLabel = new QLabel(tr("Salva come:"), this);
    outputField = new QLineEdit(this);
    browseButton = new QToolButton(this);
    destroyBox = new QCheckBox(tr("Distruggi il documento originale"), this);
    algorithmBox = new QComboBox(this);
    pemBox = new QCheckBox(tr("Salva in formato PEM"), this);
    outputField->setObjectName(QStringLiteral("lineEdit_output"));
    showAsPath(outputField);
    browseButton->setObjectName(QStringLiteral("toolButton_browse"));
    destroyBox->setObjectName(QStringLiteral("checkBox_destroy"));
    algorithmBox->setObjectName(QStringLiteral("comboBox_algorithm"));
    pemBox->setObjectName(QStringLiteral("checkBox_pem"));
    browseButton->setText(QStringLiteral("..."));
    // The enum value travels with each entry as its data. initializePage selects by it and
    // validatePage reads it back, so neither depends on the order or the translated text of the
    // entries.
    algorithmBox->addItem(tr("DES-EDE3-CBC"), int(QSignTypes::DesEde3Cbc));
    algorithmBox->addItem(tr("AES-256-CBC"), int(QSignTypes::Aes256Cbc));

    pageLayout->addWidget(outputLabel);
    outputRowLayout->addWidget(outputField);
    outputRowLayout->addWidget(browseButton);
    pageLayout->addLayout(outputRowLayout);
    pageLayout->addWidget(new QLabel(tr("Algoritmo di cifratura:"), this));
    auto *algorithmRow = new QHBoxLayout;
    algorithmRow->addWidget(algorithmBox);
    algorithmRow->addStretch();
    pageLayout->addLayout(algorithmRow);
    pageLayout->addWidget(pemBox);
    pageLayout->addWidget(destroyBox);
    pageLayout->addStretch();

    connect(browseButton, &QToolButton::clicked, this, &EncryptOptionsPage::onBrowseBtnClicked);
    connect(destroyBox, &QCheckBox::clicked, this, &EncryptOptionsPage::onDestroyDocumentCliked);
}

// QWizard calls this whenever the page is reached with Next, so after going back and forth it runs
// again on the same widgets and must not add anything twice.
void EncryptOptionsPage::initializePage()
{
    if (!pageLayout)
        buildForm();
    EncryptWizard *w = encryptWizard(wizard());
    // Only a value that converts to the number 1 switches the option on; a missing key counts as
    // "0", and a word such as "true" converts to 0.
    const bool aes128 =
        w->configuration.value(QStringLiteral("encrypt_enable_aes_128"), QStringLiteral("0"))
            .toInt()
        == 1;
    // The findData test keeps a second visit from adding the entry again. It must come before the
    // selection below, or a wizard algorithm of AES-128 would not be found.
    if (aes128 && algorithmBox->findData(int(QSignTypes::Aes128Cbc)) < 0)
        algorithmBox->addItem(tr("AES-128-CBC"), int(QSignTypes::Aes128Cbc));
    // If the wizard's algorithm is not in the list, findData gives -1 and the box is left with no
    // selection, which validatePage then turns into algorithm 0.
    algorithmBox->setCurrentIndex(algorithmBox->findData(w->algorithm));

    const QString folder =
        w->settings ? w->settings->value(QStringLiteral("encrypt/default_folder")).toString()
                    : QString();
    // With one input the default folder gives a full file name: "a.txt" and folder "/out" become
    // "/out/a.txt." plus the encryption extension. With several inputs the location is the folder
    // itself.
    if (!folder.isEmpty() && !w->signAndEncrypt) {
        const QDir dir(folder);
        w->outputLocation =
            w->inputFiles.size() == 1
                ? dir.absoluteFilePath(QFileInfo(w->inputFiles.first()).fileName()
                                       + QLatin1Char('.') + QSignTypes::ExtEncryption)
                : folder;
        outputChosen = true;
    }

    // A sign-and-encrypt run hides the output widgets and leaves the algorithm, which is why the
    // algorithm row is not touched here.
    const bool shown = !w->signAndEncrypt;
    outputLabel->setVisible(shown);
    outputField->setVisible(shown);
    browseButton->setVisible(shown);
    destroyBox->setVisible(shown);
    pemBox->setVisible(shown);
    updateOutfileName();
}

void EncryptOptionsPage::updateOutfileName()
{
    EncryptWizard *w = encryptWizard(wizard());
    if (w->signAndEncrypt)
        return;
    // A chosen location wins. Otherwise one input gets its own path plus the extension, so
    // "/d/a.txt" stays in "/d", and several inputs propose the folder of the first.
    if (outputChosen)
        outputField->setText(w->outputLocation);
    else if (w->inputFiles.size() == 1)
        outputField->setText(w->inputFiles.first() + QLatin1Char('.') + QSignTypes::ExtEncryption);
    else
        outputField->setText(QFileInfo(w->inputFiles.value(0)).absolutePath());
}

bool EncryptOptionsPage::isComplete() const
{
    return true;
}

int EncryptOptionsPage::nextId() const
{
    return EncryptWizard::WaitPage;
}

void EncryptOptionsPage::onBrowseBtnClicked()
{
    EncryptWizard *w = encryptWizard(wizard());
    const QFileInfo shown(outputField->text());
    CustomFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(shown.absolutePath());
    // One input is saved under a file name, several go into a folder, so the dialog asks for a
    // different thing in each case.
    if (w->inputFiles.size() == 1) {
        dialog.setNameFilter(tr("P7E (*.%1)").arg(QSignTypes::ExtEncryption));
        dialog.setDefaultSuffix(QSignTypes::ExtEncryption);
    } else {
        dialog.setFileMode(QFileDialog::Directory);
    }
    dialog.selectFile(shown.fileName());
    // The value 1 is QDialog::Accepted. After a cancel, outputLocation and outputChosen keep their
    // earlier values.
    if (dialog.exec() == 1 && !dialog.selectedFiles().isEmpty()) {
        w->outputLocation = dialog.selectedFiles().first();
        outputChosen = true;
    }
    updateOutfileName();
}

void EncryptOptionsPage::onDestroyDocumentCliked()
{
    // Runs on clicked, which Qt emits for the user's action and not for setChecked, so deleteInput
    // changes only when the user toggles the box.
    encryptWizard(wizard())->deleteInput = destroyBox->isChecked();
}

bool EncryptOptionsPage::validatePage()
{
    EncryptWizard *w = encryptWizard(wizard());
    // Only a single file outside a sign-and-encrypt run has its output named by the field; in the
    // other cases the wizard builds the name. The input list must not be empty there, since
    // first() is called on it.
    const bool single = w->inputFiles.size() == 1 && !w->signAndEncrypt;
    if (single && !outputChosen && QFileInfo::exists(outputField->text())) {
        QMessageBox box(QMessageBox::Warning, tr("Attenzione"),
                        tr("Il file esiste già vuoi sovrascriverlo?"),
                        QMessageBox::Yes | QMessageBox::No, this,
                        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        box.setWindowModality(Qt::WindowModal);
        // Closing the box counts as No, and returning false keeps the wizard on this page.
        if (box.exec() != QMessageBox::Yes)
            return false;
    }
    w->outputLocation = outputField->text();
    // Cleared first so that coming back and confirming again does not leave the previous run's
    // names in the list.
    w->outputFiles.clear();
    const QString first =
        single ? outputField->text() : w->buildOutputFileName(w->inputFiles.first());
    // A folder typed for the single output is made, as the named outputs' folders are.
    if (single)
        QDir().mkpath(QFileInfo(first).absolutePath());
    w->outputFiles.append(first);
    const QVariant chosen = algorithmBox->currentData();
    // With nothing selected currentData is an invalid variant, and 0 is stored instead.
    w->algorithm = chosen.isValid() ? chosen.toInt() : 0;
    w->currentIndex = 0;
    w->pemOutput = pemBox->isChecked();
    // Emitted after the wizard's fields are set, so a slot called directly already finds the new
    // algorithm, index and outputs there.
    Q_EMIT setEncryptionPar(first, QSignTypes::EncryptAlgorithm(w->algorithm), w->pemOutput);
    return true;
}
