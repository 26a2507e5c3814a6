/*
 * Collects a PKCS#12 path and its password and hands both to the wizard, which keeps them and
 * sends them on to the engine. The fields are refilled from the wizard on entry, Next is enabled
 * while both hold text, and the path is tested for existence on leaving. The password is not tried
 * here: a wrong one comes back as a decryption outcome on the final page. The page has to live
 * inside a DecryptWizard, because it uses the result of that cast directly.
 */
#include "decryptp12page.h"

#include "decryptwizard.h"

#include "customfiledialog.h"
#include "pathfield.h"
#include "resourcepixmap.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

// pathLabel starts without a parent; adding it to the page's layout gives it one, so the page
// deletes it like the others.
DecryptP12Page::DecryptP12Page(QWidget *parent)
    : QWizardPage(parent),
      pathLabel(new QLabel(tr("Percorso del file PKCS#12:"))),
      pathEdit(new QLineEdit(this)),
      browseButton(new QPushButton(tr("Sfoglia..."), this)),
      passwordLabel(new QLabel(tr("Inserire la password:"), this)),
      passwordEdit(new QLineEdit(this))
{
    pathEdit->setObjectName(QStringLiteral("p12PathEdit"));
    showAsPath(pathEdit);
    passwordEdit->setObjectName(QStringLiteral("p12PasswordEdit"));
    browseButton->setObjectName(QStringLiteral("p12BrowseButton"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    auto *layout = new QVBoxLayout(this);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(pathEdit);
    pathRow->addWidget(browseButton);
    auto *passwordRow = new QHBoxLayout;
    passwordRow->addWidget(passwordEdit);
    passwordRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(pathLabel);
    layout->addLayout(pathRow);
    layout->addWidget(passwordLabel);
    layout->addLayout(passwordRow);
    setTitle(tr("Decifra"));
    setSubTitle(tr("Utilizza un PKCS#12 per la decifra"));
    setPixmap(QWizard::WatermarkPixmap, resourcePixmap(QStringLiteral(":/res/watermark.png")));
    setPixmap(QWizard::BackgroundPixmap, resourcePixmap(QStringLiteral(":/res/watermark.png")));
    // QWizard asks isComplete again only on completeChanged; without these two connections the
    // Next button would not follow the typing.
    connect(passwordEdit, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(pathEdit, &QLineEdit::textChanged, this, &QWizardPage::completeChanged);
    connect(browseButton, &QPushButton::clicked, this, &DecryptP12Page::onP12BrowseButtonClicked);
}

DecryptP12Page::~DecryptP12Page() = default;

void DecryptP12Page::initializePage()
{
    const auto *w = qobject_cast<DecryptWizard *>(wizard());
    // The wizard's copies are empty until setP12Params has run; later they bring back what was
    // last accepted.
    pathEdit->setText(w->p12Path);
    passwordEdit->setText(w->p12Password);
}

bool DecryptP12Page::isComplete() const
{
    return !passwordEdit->text().isEmpty() && !pathEdit->text().isEmpty();
}

bool DecryptP12Page::validatePage()
{
    // Returning false keeps the wizard on this page with both fields as typed.
    if (!QFileInfo::exists(pathEdit->text())) {
        QMessageBox::warning(wizard(), tr("Attenzione"),
                             tr("Il path del PKCS#12 inserito non esiste"));
        return false;
    }
    // validatePage runs before the next page is initialised, so the parameters are sent ahead of a
    // decryption that page requests.
    qobject_cast<DecryptWizard *>(wizard())->setP12Params(pathEdit->text(), passwordEdit->text());
    return true;
}

int DecryptP12Page::nextId() const
{
    return DecryptWizard::FinalPage;
}

void DecryptP12Page::onP12BrowseButtonClicked()
{
    CustomFileDialog dialog(nullptr);
    // "*" rather than "*.*": on Linux the latter hides files without a dot.
    dialog.setNameFilters(
        {tr("PKCS#12 files (*.p12)"), tr("PFX files (*.pfx)"), tr("All files (*)")});
    dialog.exec();
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty())
        pathEdit->setText(chosen.constFirst());
}
