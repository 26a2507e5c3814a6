/*
 * Lets the user choose a timestamp service read from an INI file and passes it, with the
 * credentials from the fields, to the wizard. The service list and the combo rows run in parallel,
 * so a row number is also the index into the list. Both entering the page and closing the
 * configuration dialog therefore follow one order: read the file, fill the combo, select the first
 * row, show its credentials.
 */
#include "qpagetimestamp.h"

#include "folders.h"
#include "qsignwizard.h"

#include "configuretimestampdlg.h"
#include "tsautils.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

QPageTimestamp::QPageTimestamp() : fileName(TSACONF_FILENAME)
{
    setObjectName(QStringLiteral("QPageTimestamp"));
    setTitle(tr("Timestamp"));
    setSubTitle(tr("Richiesta timestamp"));
}

// The widgets come with the first visit, so the start-up does not pay for them.
void QPageTimestamp::build()
{
    combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("serviceCombo"));
    user = new QLineEdit(this);
    user->setObjectName(QStringLiteral("userField"));
    password = new QLineEdit(this);
    password->setObjectName(QStringLiteral("passwordField"));
    password->setEchoMode(QLineEdit::Password);
    configure = new QPushButton(tr("Configura"), this);
    configure->setObjectName(QStringLiteral("configureButton"));
    connect(configure, &QPushButton::clicked, this, &QPageTimestamp::onConfButtonClick);
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QPageTimestamp::onComboChange);
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QWizardPage::completeChanged);

    grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Servizio di Timestamp:"), this), 0, 0);
    grid->addWidget(combo, 1, 0);
    grid->addWidget(configure, 1, 1);
    grid->addWidget(new QLabel(tr("Username:"), this), 2, 0);
    grid->addWidget(user, 3, 0);
    grid->addWidget(new QLabel(tr("Password:"), this), 4, 0);
    grid->addWidget(password, 5, 0);
    // Row 6 is empty and takes the spare height, which keeps the fields together at the top.
    grid->setRowStretch(6, 1);
}

// Decides both which folder the services come from and whether they can be edited; without a
// wizard, editing counts as allowed.
bool QPageTimestamp::modifyDisabled() const
{
    const QSignWizard *w = signWizard();
    return w && w->configurationInt(QStringLiteral("timestamp_disable_modify"), "0") != 0;
}

// Also sets the folder that onConfButtonClick uses to build the dialog's path. The list is emptied
// before the file is looked for, so a missing file means no services rather than stale ones.
void QPageTimestamp::getTsaList()
{
    const QSignWizard *w = signWizard();
    folder = modifyDisabled()
                 ? QDir(resourcesDirPath(true).absoluteFilePath(QStringLiteral("default")))
                 : w->profilePath;
    services.clear();
    if (!folder.exists(fileName))
        return;
    QSettings settings(folder.absoluteFilePath(fileName), QSettings::IniFormat);
    // Each top-level group of the file is one service.
    for (const QString &group : settings.childGroups())
        services.append(readTimestampConfiguration(settings, group));
}

void QPageTimestamp::fillTsaCombo()
{
    // Clearing and filling move the current index, which would run onComboChange halfway through.
    // As the signals are blocked, the caller has to update the fields itself.
    const QSignalBlocker blocker(combo);
    combo->clear();
    // A service without a name still gets a row, otherwise the later rows would no longer match
    // their index.
    for (const QSignTypes::TimestampRequest &service : std::as_const(services))
        combo->addItem(service.name.isEmpty() ? tr("servizio") : service.name);
}

void QPageTimestamp::updateField(int index)
{
    // An index of -1, or 0 with an empty list, clears the fields instead of reading outside the
    // list.
    if (index >= 0 && index < services.size()) {
        user->setText(services.at(index).username);
        password->setText(services.at(index).password);
    } else {
        user->clear();
        password->clear();
    }
}

void QPageTimestamp::onComboChange(int index)
{
    updateField(index);
}

void QPageTimestamp::initializePage()
{
    if (!combo)
        build();
    getTsaList();
    fillTsaCombo();
    combo->setCurrentIndex(services.isEmpty() ? -1 : 0);
    // Filling the combo already selected row 0, so setting it again emits no signal; without this
    // call the fields would keep their old content.
    updateField(0);
    const bool editable = !modifyDisabled();
    user->setEnabled(editable);
    password->setEnabled(editable);
    Q_EMIT completeChanged();
}

void QPageTimestamp::onConfButtonClick()
{
    const QString path = folder.absoluteFilePath(fileName);
    auto *dialog = new ConfigureTimestampDlg(path, services, this);
    if (modifyDisabled())
        dialog->disableGUI();
    dialog->exec();
    delete dialog;
    // The dialog works on the file's path, so the services are read again once it closes. The
    // selection returns to the first one and typed credentials are replaced by its stored ones.
    services.clear();
    combo->clear();
    getTsaList();
    fillTsaCombo();
    combo->setCurrentIndex(services.isEmpty() ? -1 : 0);
    updateField(0);
    Q_EMIT completeChanged();
}

bool QPageTimestamp::isComplete() const
{
    return !services.isEmpty();
}

bool QPageTimestamp::validatePage()
{
    QSignWizard *w = signWizard();
    const int index = combo->currentIndex();
    // Never past the end of the list: without a service there is nothing to ask.
    if (index < 0 || index >= services.size()) {
        QMessageBox box(QMessageBox::Warning, tr("Attenzione"),
                        tr("Nessun servizio di timestamp configurato"), QMessageBox::Ok, w);
        box.exec();
        return false;
    }
    if (w->signRequest.format == QSignTypes::SignTypeCades
        && w->configurationInt(QStringLiteral("sign_pin_page"), "0") != 2)
        setCommitPage(true);
    // Works on a copy, so typed credentials apply to this request and leave the list as it was. An
    // empty field keeps the stored value: stored "u1" stays "u1" unless, say, "u2" is typed.
    QSignTypes::TimestampRequest service = services.at(index);
    if (!user->text().isEmpty())
        service.username = user->text();
    if (!password->text().isEmpty())
        service.password = password->text();
    // Stored before the signal, so a directly connected slot that reads the wizard already finds
    // the new request.
    w->tsRequest = service;
    Q_EMIT setTimestampPar(service, w->tsType, w->tsAlgo);
    return true;
}
