/*
 * Drives the dialog that changes, unlocks or activates a card's PIN and PUK, or just shows the
 * card's data, through Python functions of the engine module. The constructor builds the form,
 * obtains the engine, reads the configuration and then removes the tabs that the operation or the
 * configuration rules out, in that order. accept() derives the action from the current tab and
 * goes through runOperation() to callPythonFunction(), where a status other than Ok is turned into
 * a message. `flags` and `attempts` outlive a single call and shape the message for a wrong PIN.
 */
#include "dialog.h"
#include "bootstrap.h"
#include "debuglog.h"
#include "enginestatus.h"
#include "folders.h"
#include "pyembed.h"
#include "ui_dialog.h"

#include "commandlinefailure.h"
#include "enginehost.h"
#include "enginesession.h"
#include "infodialog.h"
#include "pinflags.h"
#include "qsigntypes.h"
#include "validator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>

#include <cstdio>

namespace {

constexpr int CKF_TOKEN_INITIALIZED = 0x400;

// An integer setting: its decimal value, 0 when it is no number.
int number(const QHash<QString, QString> &configuration, const QString &key,
           const QString &fallback)
{
    // The fallback stands in only for a missing key. A value that is present but not numeric gives
    // 0: "yes" for pinman_enable_validator turns the validator off, although its fallback is "1".
    return configuration.value(key, fallback).trimmed().toInt();
}

void printEngineError(const PyEmbed::CallResult &result)
{
    if (!result.error.isEmpty())
        std::fprintf(stderr, "%s\n", result.error.toLocal8Bit().constData());
}

} // namespace

// Expects the arguments without the program's name, since only an empty list selects OpDefault. A
// known option is enough: others beside it are ignored. On failure `operation` is left as it was.
bool Dialog::operationFromArguments(const QStringList &arguments, Operation &operation)
{
    if (arguments.isEmpty()) {
        operation = OpDefault;
        return true;
    }
    const auto has = [&arguments](const char *option, Qt::CaseSensitivity cs) {
        return arguments.contains(QLatin1String(option), cs);
    };
    const std::pair<const char *, Operation> exact[] = {
        {"-spin", OpUnlockPin},     {"-cpuk", OpChangePuk}, {"-pin", OpPinTabs},
        {"-acard", OpActivateCard}, {"-apin", OpAllTabs},   {"-info", OpCardInfo},
    };
    // Tested before the table, so it wins over the other options, and it is the one option
    // accepted in any letter case.
    if (has("-cpin", Qt::CaseInsensitive)) {
        operation = OpChangePin;
        return true;
    }
    // The order of the table decides, not that of the command line: "-pin -spin" gives
    // OpUnlockPin, because -spin is listed first.
    for (const auto &[option, op] : exact) {
        if (has(option, Qt::CaseSensitive)) {
            operation = op;
            return true;
        }
    }
    commandLineFailure(tr("opzione sconosciuta: %1").arg(arguments.join(QLatin1Char(' '))));
    return false;
}

Dialog::Dialog(Operation operation, QWidget *parent)
    : QDialog(parent), ui(new Ui::Dialog), operation(operation)
{
    // Set before the rest of the constructor, because getConfiguration() can already report a
    // failure through critical(), which calls it.
    showMessage = [this](const QString &title, const QString &text, bool isCritical) {
        if (isCritical)
            QMessageBox::critical(this, title, text, QMessageBox::Ok);
        else
            QMessageBox::information(this, title, text, QMessageBox::Ok);
    };
    endProgram = []() { QCoreApplication::quit(); };

    // The interpreter starts while the form is built; setupEngine() waits for it.
    host = std::make_unique<EngineHost>(QStringLiteral("pin_management"));
    ui->setupUi(this);
    ui->textEdit_info->hide();
    info = new InfoDialog(this);

    // Centred, then raised by 50 pixels: a 600x400 dialog on a 1920x1080 screen goes to (660,
    // 290).
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - width()) / 2, (area.height() - height()) / 2 - 50);
    }
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    // Needs `info` to exist, as two of the connections involve it.
    setupConnections();
    setupEngine();
    setWidgetFocus();
    // Has to run before the tabs are sorted out below, because it sets the four disable switches
    // they depend on.
    getConfiguration();

    const bool switches[] = {disableChangePin, disableUnlockPin, disableChangePuk,
                             disableActivateCard};
    // Must keep the order of `switches`, since both are read with the same index. removeTab() does
    // not delete the page, so the fields of a removed tab can still be reached through ui.
    QWidget *const tabs[] = {ui->changePinTab, ui->unlockPinTab, ui->changePukTab,
                             ui->activateCardTab};
    // Highest first, so that the lower indexes stay valid.
    for (int index = 3; index >= 0; --index)
        if (switches[index] || !offers(tabs[index]))
            ui->tabWidget->removeTab(ui->tabWidget->indexOf(tabs[index]));

    // Comes after the removal of the tabs: for OpCardInfo offers() refuses all four, and losing
    // the current tab runs validateCurrentTab(), which disables Ok. Enabled any earlier, the
    // button would be switched off again and accept() could not end the program.
    if (operation == OpCardInfo) {
        ui->tabWidget->hide();
        ui->textEdit_info->show();
        ui->buttonBox->button(QDialogButtonBox::Cancel)->hide();
        ui->pushButton_info->hide();
        ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(true);
    }
}

// `engine` points to the session obtained from the host, so it is cleared before the host is
// destroyed and cannot be left dangling.
Dialog::~Dialog()
{
    // The engine goes before the widgets, on the host's thread, which owns the
    // interpreter.
    engine = nullptr;
    host.reset();
}

// Tells which tabs the operation allows; a configuration switch can still remove one that is
// allowed here. OpDefault leaves out activation, which takes OpActivateCard or OpAllTabs.
bool Dialog::offers(QWidget *tab) const
{
    switch (operation) {
    case OpChangePin:
        return tab == ui->changePinTab;
    case OpUnlockPin:
        return tab == ui->unlockPinTab;
    case OpChangePuk:
        return tab == ui->changePukTab;
    case OpPinTabs:
        return tab == ui->changePinTab || tab == ui->unlockPinTab;
    case OpDefault:
        return tab != ui->activateCardTab;
    case OpActivateCard:
        return tab == ui->activateCardTab;
    case OpAllTabs:
        return true;
    case OpCardInfo:
        return false;
    }
    return false;
}

void Dialog::setupConnections()
{
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &Dialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &Dialog::reject);
    // textChanged also fires when the program changes the text, so the clearing in runOperation()
    // disables Ok again without further code.
    for (QLineEdit *field : allFields())
        connect(field, &QLineEdit::textChanged, this, &Dialog::validateCurrentTab);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, [this]() {
        validateCurrentTab();
        setWidgetFocus();
    });
    connect(ui->pushButton_info, &QPushButton::clicked, this, &Dialog::displayCardInfo);
    connect(info, &InfoDialog::pinInserted, this, &Dialog::infoDialogPinInserted);
    connect(this, &Dialog::infoChanged, info, &InfoDialog::onInfoReceived);
}

void Dialog::setupEngine()
{
    // The commons embedding starts the interpreter on the host's thread with the
    // program's file as its name; a failed start leaves no module, which the first use
    // reports.
    engine = &host->session();
    if (!engine->ownsInterpreter())
        qCDebug(cardpinLog) << "Tumbrel: the engine interpreter did not start";
}

// The order is a contract: [0] is the code that authorizes the operation, [1] the new code, [2]
// its confirmation. runOperation() sends the first two and validateCurrentTab() compares the last
// two. For unlocking and activation, [0] is the PUK while [1] is a PIN. An unknown or null tab
// gives three null pointers.
std::array<QLineEdit *, 3> Dialog::fieldsOf(QWidget *tab) const
{
    if (tab == ui->changePinTab)
        return {ui->currentPin, ui->newPin, ui->confirmNewPin};
    if (tab == ui->unlockPinTab)
        return {ui->puk, ui->unlockedPin, ui->confirmUnlockedPin};
    if (tab == ui->changePukTab)
        return {ui->currentPuk, ui->newPuk, ui->confirmNewPuk};
    if (tab == ui->activateCardTab)
        return {ui->activatePuk, ui->activatePin, ui->activateConfirm};
    return {nullptr, nullptr, nullptr};
}

QList<QLineEdit *> Dialog::allFields() const
{
    QList<QLineEdit *> fields;
    for (QWidget *tab : {ui->changePinTab, ui->unlockPinTab, ui->changePukTab, ui->activateCardTab})
        for (QLineEdit *field : fieldsOf(tab))
            fields.append(field);
    return fields;
}

// An operation with a single tab is its own answer; the three that show several tabs are resolved
// by the tab in front. With no tab left the operation itself comes back, and accept() then does
// nothing.
Dialog::Operation Dialog::currentOperation() const
{
    if (operation != OpPinTabs && operation != OpDefault && operation != OpAllTabs)
        return operation;
    QWidget *tab = ui->tabWidget->currentWidget();
    if (tab == ui->changePinTab)
        return OpChangePin;
    if (tab == ui->unlockPinTab)
        return OpUnlockPin;
    if (tab == ui->changePukTab)
        return OpChangePuk;
    if (tab == ui->activateCardTab)
        return OpActivateCard;
    return operation;
}

bool Dialog::validateCurrentTab()
{
    // With no current tab the pointers are null; testing fields[0] first stops the condition
    // before any of them is used.
    const auto fields = fieldsOf(ui->tabWidget->currentWidget());
    const bool valid = fields[0] && !fields[0]->text().isEmpty() && !fields[1]->text().isEmpty()
                       && !fields[2]->text().isEmpty() && fields[2]->text() == fields[1]->text();
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(valid);
    return valid;
}

bool Dialog::setWidgetFocus()
{
    switch (currentOperation()) {
    case OpChangePin:
        ui->currentPin->setFocus(Qt::OtherFocusReason);
        break;
    case OpUnlockPin:
        ui->puk->setFocus(Qt::OtherFocusReason);
        break;
    case OpChangePuk:
        ui->currentPuk->setFocus(Qt::OtherFocusReason);
        break;
    case OpActivateCard:
        ui->activatePuk->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
    return true;
}

void Dialog::critical(const QString &text)
{
    showMessage(tr("Errore"), text, true);
}

// Returns 0 on success and 1 on failure. A failure leaves early, so the settings assigned further
// down, among them p11ModulePath and the disable switches, keep the values they had.
int Dialog::getConfiguration()
{
    const QString path =
        resourcesDirPath(true).absoluteFilePath(QStringLiteral("configuration.conf"));
    if (!engine || engine->module().isNull()) {
        critical(tr("Errore durante l'inizializzazione del motore interno."));
        return 1;
    }
    const PyEmbed::CallResult result =
        PyEmbed::call(engine->module(), QStringLiteral("read_configuration"), {path});
    if (result.outcome == PyEmbed::CallResult::NoFunction) {
        critical(tr("Errore durante la lettura della configurazione."));
        return 1;
    }
    // Reported on stderr only, without a message box, unlike the other failures here.
    if (!result.returned()) {
        printEngineError(result);
        return 1;
    }
    if (!result.tuple || result.status() != 0) {
        critical(tr("Errore durante la lettura della configurazione."));
        return 1;
    }

    // Keys are lowered so that the lookups below match any spelling in the file. If two keys
    // differ only in case, the later one in the map's order replaces the earlier.
    QHash<QString, QString> configuration;
    const QVariantMap map = result.map(1);
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        configuration.insert(it.key().toLower(), it.value().toString());

    // The module is chosen in steps: the configured name or the built-in default, placed under the
    // resources folder unless sign_pkcs11_path says otherwise, and finally the profile's own
    // sign/pkcs11 if sign_pkcs11_custom is 1 and that entry is not empty.
    const QString moduleName =
        configuration.value(QStringLiteral("sign_pkcs11"), QSignTypes::Pkcs11);
    if (configuration.value(QStringLiteral("sign_pkcs11_path"), QStringLiteral("relative"))
            .compare(QLatin1String("relative"), Qt::CaseInsensitive)
        == 0)
        p11ModulePath = resourcesDirPath(false).filePath(moduleName);
    else
        p11ModulePath = moduleName;

    const QDir profile = Bootstrap::profileFolder(configuration, this);
    defaultConf = new QSettings(profile.absoluteFilePath(QStringLiteral("default.conf")),
                                QSettings::IniFormat, this);
    if (number(configuration, QStringLiteral("sign_pkcs11_custom"), QStringLiteral("0")) == 1) {
        const QString custom = defaultConf->value(QStringLiteral("sign/pkcs11")).toString();
        if (!custom.isEmpty())
            p11ModulePath = custom;
    }

    ui->pushButton_info->setVisible(
        number(configuration, QStringLiteral("pinman_enable_card_info"), QStringLiteral("0")) != 0);
    // Undoes the setVisible() above: in card info mode the button stays hidden whatever the
    // configuration says.
    if (operation == OpCardInfo)
        ui->pushButton_info->hide();
    // Only the value 1 turns the objects on, whereas the switches compared with 0 accept any other
    // number: a 2 here hides them.
    info->showObjects(
        number(configuration, QStringLiteral("pinman_enable_info_objects"), QStringLiteral("1"))
        == 1);
    if (number(configuration, QStringLiteral("pinman_enable_validator"), QStringLiteral("1")) != 0)
        for (QLineEdit *field : allFields())
            field->setValidator(new Validator(field));

    // -1, also the fallback, means that no count is kept; manageTokenInfo() then gives no number
    // of remaining tries.
    attempts =
        qint16(number(configuration, QStringLiteral("pinman_pin_attempts"), QStringLiteral("-1")));
    verifyTokenInitialized =
        number(configuration, QStringLiteral("pinman_verify_token_initialized"),
               QStringLiteral("0"))
        != 0;
    disableChangePin =
        number(configuration, QStringLiteral("pinman_disable_changepin"), QStringLiteral("0")) != 0;
    disableUnlockPin =
        number(configuration, QStringLiteral("pinman_disable_unlockpin"), QStringLiteral("0")) != 0;
    disableChangePuk =
        number(configuration, QStringLiteral("pinman_disable_changepuk"), QStringLiteral("0")) != 0;
    disableActivateCard =
        number(configuration, QStringLiteral("pinman_disable_activatecard"), QStringLiteral("0"))
        != 0;
    loginRequired =
        number(configuration, QStringLiteral("pinman_check_login_required"), QStringLiteral("0"))
        != 0;
    launchProcess = configuration.value(QStringLiteral("pinman_launch_process"));
    return 0;
}

// Expects the Python function to return a tuple that starts with an integer status. Returns true
// only when that status is Ok; every other outcome has been shown to the user by then, so callers
// just stop.
bool Dialog::callPythonFunction(const char *name, QStringList &arguments)
{
    if (!engine || engine->module().isNull()) {
        critical(tr("Errore durante l'inizializzazione del motore interno."));
        return false;
    }
    QVariantList tuple;
    for (const QString &argument : arguments)
        tuple.append(argument);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PyEmbed::CallResult result =
        PyEmbed::call(engine->module(), QString::fromLatin1(name), tuple);
    // Restored before the result is examined, so that the message boxes below do not open under
    // the wait cursor.
    QApplication::restoreOverrideCursor();
    if (result.outcome == PyEmbed::CallResult::NoFunction) {
        critical(tr("Non riesco a trovare la funzione '%1'. Versione del motore non coerente.")
                     .arg(QString::fromLatin1(name)));
        return false;
    }
    const QVariant first = result.item(0);
    if (!result.returned() || first.typeId() != QMetaType::LongLong) {
        printEngineError(result);
        critical(tr("Si è verificato un errore interno."));
        return false;
    }
    const long status = long(first.toLongLong());
    if (status != EngineStatus::Ok) {
        ShowError(status);
        return false;
    }
    // Only this function's second item is kept. Other calls leave `flags` alone, so it holds the
    // state of the last successful request.
    if (qstrcmp(name, "get_token_info_flags") == 0)
        flags = int(result.integer(1));
    return true;
}

bool Dialog::runOperation(const char *function, QWidget *tab)
{
    const auto fields = fieldsOf(tab);
    QStringList arguments{fields[0]->text(), fields[1]->text(), p11ModulePath};
    const bool done = callPythonFunction(function, arguments);
    // Cleared after success and failure alike, so the codes must be typed again. It has to follow
    // the call: for status 5 or 6 statusMessage() still reads the new code from its field while
    // the call reports its error.
    for (QLineEdit *field : fields)
        field->setText(QString());
    return done;
}

bool Dialog::changePin()
{
    return runOperation("change_pin_ex", ui->changePinTab);
}

bool Dialog::unlockPin()
{
    return runOperation("unlock_pin_ex", ui->unlockPinTab);
}

bool Dialog::changePuk()
{
    return runOperation("change_puk_ex", ui->changePukTab);
}

bool Dialog::activateCard()
{
    return runOperation("activate_card_ex", ui->activateCardTab);
}

// On success the answer is in `flags`; the return value only says whether it was read.
bool Dialog::getTokenInfoFlags()
{
    QStringList arguments{p11ModulePath};
    return callPythonFunction("get_token_info_flags", arguments);
}

void Dialog::accept()
{
    if (operation == OpCardInfo) {
        endProgram();
        return;
    }
    const Operation current = currentOperation();
    // Activation skips this check and so goes ahead on a card without the initialized flag.
    if (verifyTokenInitialized && current != OpActivateCard) {
        if (!getTokenInfoFlags())
            return;
        // A single bit is tested: flags of 0x40D pass, as 0x40D & 0x400 is 0x400, while 0x00D
        // gives 0 and stops here.
        if (!(flags & CKF_TOKEN_INITIALIZED)) {
            critical(tr("Carta non inizializzata"));
            return;
        }
    }
    bool done = false;
    switch (current) {
    case OpChangePin:
        done = changePin();
        break;
    case OpUnlockPin:
        done = unlockPin();
        break;
    case OpChangePuk:
        done = changePuk();
        break;
    case OpActivateCard:
        done = activateCard();
        break;
    default:
        return;
    }
    // The failure has already been reported, so the dialog simply stays open for another try.
    if (!done)
        return;
    showMessage(tr("Operazione eseguita"),
                tr("L'operazione richiesta è stata eseguita con successo"), false);
    // OpPinTabs and OpAllTabs stay open for a further operation. The others close after the first
    // success, OpDefault included, although it can show several tabs.
    if (operation != OpPinTabs && operation != OpAllTabs)
        QDialog::accept();
}

// Names the code being set, not the one that authorizes it: unlocking and activating are
// authorized by the PUK but set a PIN.
QString Dialog::newCodeName() const
{
    switch (currentOperation()) {
    case OpChangePin:
    case OpUnlockPin:
    case OpActivateCard:
        return QStringLiteral("PIN");
    default:
        return QStringLiteral("PUK");
    }
}

// Must follow the same cases as newCodeName(), so that the name and the value in a message belong
// to the same field.
QString Dialog::newCodeValue() const
{
    switch (currentOperation()) {
    case OpChangePin:
        return ui->newPin->text();
    case OpUnlockPin:
        return ui->unlockedPin->text();
    case OpActivateCard:
        return ui->activatePin->text();
    default:
        return ui->newPuk->text();
    }
}

// Pads to eight digits but does not cut: 0xA5 gives "000000a5", while -2 is widened to 64 bits
// first and gives sixteen digits, "fffffffffffffffe".
QString Dialog::hexStatus(long status)
{
    return QString::number(quint64(qint64(status)), 16).rightJustified(8, QLatin1Char('0'));
}

// More than a lookup: the text depends on the current operation, and a wrong PIN during
// OpChangePin asks the card for its flags through manageTokenInfo(), which can show a message of
// its own.
QString Dialog::statusMessage(long status)
{
    const Operation current = currentOperation();
    const QString newName = newCodeName() == QLatin1String("PIN") ? tr("PIN") : tr("PUK");
    // Changing the PIN is the one operation authorized by the PIN; for the others, the current
    // code is the PUK.
    const QString currentName = current == OpChangePin ? tr("PIN") : tr("PUK");
    switch (status) {
    case -1:
        return tr("Non è stato rilevato alcun lettore.");
    case 2:
        return tr("La carta è già attiva.");
    case 5:
    case 6:
        // The hint about an unsupported code is given only if the new code has something other
        // than digits. With "12345" and status 5 the switch is left and the general message shows
        // code 00000005.
        if (!Validator::digitsOnly(newCodeValue()))
            return tr("Si è verificato un errore durante la comunicazione con la carta.\nIl %1 "
                      "scelto potrebbe non essere supportato dalla carta")
                .arg(newCodeName());
        break;
    case 0xA0:
        if (current == OpChangePin)
            return manageTokenInfo(QStringLiteral("PIN"));
        if (current == OpUnlockPin)
            return tr("Il Codice PUK è errato.\nAttenzione: troppi tentativi errati potrebbero "
                      "bloccare il PUK!");
        return tr("Il PUK attuale è errato.\nAttenzione: troppi tentativi errati potrebbero "
                  "bloccare il PUK!");
    case 0xA1:
        return tr("Il nuovo %1 contiene caratteri non validi.\nProvare con un valore differente.")
            .arg(newName);
    case 0xA2:
        return tr("La lunghezza del nuovo %1 non è valida.\nProvare con un valore più lungo o più "
                  "breve.")
            .arg(newName);
    case 0xA3:
        return tr("Il %1 è scaduto.").arg(currentName);
    case 0xA4:
        return current == OpChangePin ? tr("Il PIN è bloccato.") : tr("Il PUK è bloccato.");
    case 0xE0:
        return tr("Errore di comunicazione: carta non rilevata.");
    case 0xE1:
        return tr("La carta inserita non è riconosciuta.");
    default:
        break;
    }
    return tr("Si è verificato un errore durante la comunicazione con la carta (codice %1)")
        .arg(hexStatus(status));
}

// The message box is modal, so the focus moves to the tab's first field once the user has closed
// it.
void Dialog::ShowError(long status)
{
    critical(statusMessage(status));
    setWidgetFocus();
}

// Refines the wrong-PIN warning with what the card's flags say about the remaining tries, and
// falls back to the plain warning when they cannot be read or tell nothing.
QString Dialog::manageTokenInfo(const QString &name)
{
    const QString warning = tr("Il %1 attuale è errato.\nAttenzione: troppi tentativi errati "
                               "potrebbero bloccare il %1!")
                                .arg(name);
    // A failing flag request reports its own error; should that be a wrong PIN again,
    // this text stands for it instead of asking the card once more.
    if (composingPinMessage)
        return warning;
    // Raised only around the request, which can come back here through ShowError() and
    // statusMessage(). Left raised, it would reduce every later wrong PIN to the plain warning.
    composingPinMessage = true;
    const bool read = getTokenInfoFlags();
    composingPinMessage = false;
    if (!read)
        return warning;
    const bool counted = attempts != -1;
    // The card's state overrides the count: with attempts at 3, a first CountLow gives 2 and the
    // text announces two tries, FinalTry then sets 1 and Locked sets 0, whatever the count was
    // before.
    switch (PinFlags::pinState(flags)) {
    case PinFlags::State::Locked:
        if (counted)
            attempts = 0;
        return tr("Esauriti i tentativi possibili. %1 bloccato!").arg(name);
    case PinFlags::State::FinalTry:
        if (counted)
            attempts = 1;
        return tr("Il %1 attuale è errato.\nRimane un solo tentativo disponibile prima del suo "
                  "blocco!")
            .arg(name);
    case PinFlags::State::CountLow:
        // Going down from 0 lands on -1, which from then on also reads as "not counted", so later
        // calls leave it there.
        if (counted)
            --attempts;
        // A count that ran below zero is no count: never "-1 tries left".
        if (attempts < 0)
            return tr("%1 attuale errato, primo tentativo fallito. Attenzione: troppi tentativi "
                      "errati potrebbero bloccare il PIN!")
                .arg(name);
        return tr("Il %1 attuale è errato.\nRimangono %2 tentativi disponibili prima del suo "
                  "blocco!")
            .arg(name)
            .arg(attempts);
    case PinFlags::State::Unknown:
        break;
    }
    return warning;
}

// Expects a tuple of status, a map of values and a map of lists. Returns 0 with both hashes
// filled, the engine's status, or -1 when the call itself failed; the hashes are untouched unless
// it returns 0. Failures have been shown to the user by then.
int Dialog::getCardInfos(QHash<QString, QString> &infos, QHash<QString, QStringList> &objects,
                         QString pin)
{
    if (!engine || engine->module().isNull()) {
        critical(tr("Errore durante l'inizializzazione del motore interno."));
        return -1;
    }
    const PyEmbed::CallResult result =
        PyEmbed::call(engine->module(), QStringLiteral("get_card_infos"), {p11ModulePath, pin});
    const QVariant first = result.item(0);
    if (!result.returned() || first.typeId() != QMetaType::LongLong) {
        printEngineError(result);
        critical(tr("Errore durante la lettura delle informazioni della carta."));
        return -1;
    }
    const long status = long(first.toLongLong());
    if (status != EngineStatus::Ok) {
        ShowError(status);
        return int(status);
    }
    const QVariantMap infoMap = result.map(1);
    for (auto it = infoMap.cbegin(); it != infoMap.cend(); ++it)
        infos.insert(it.key(), it.value().toString());
    const QVariantMap objectMap = result.map(2);
    for (auto it = objectMap.cbegin(); it != objectMap.cend(); ++it) {
        QStringList ids;
        for (const QVariant &id : it.value().toList())
            ids.append(id.toString());
        objects.insert(it.key(), ids);
    }
    return 0;
}

void Dialog::displayCardInfo()
{
    QHash<QString, QString> infos;
    QHash<QString, QStringList> objects;
    if (getCardInfos(infos, objects) != 0) {
        // Without the card's data there is nothing to show, and the whole program ends; a failure
        // in infoDialogPinInserted() leaves the open dialog as it is.
        endProgram();
        return;
    }
    // Sent before exec(), which returns only when the dialog is closed: the data has to be in
    // place by then.
    Q_EMIT infoChanged(infos, objects);
    info->exec();
}

void Dialog::infoDialogPinInserted(QString pin)
{
    QHash<QString, QString> infos;
    QHash<QString, QStringList> objects;
    if (getCardInfos(infos, objects, pin) == 0)
        Q_EMIT infoChanged(infos, objects);
}

void Dialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The card is read only in card info mode and on the first show; showing the dialog again
    // keeps the text already there.
    if (operation != OpCardInfo || infoShown)
        return;
    QHash<QString, QString> infos;
    QHash<QString, QStringList> objects;
    const int status = getCardInfos(infos, objects);
    const QString body = InfoDialog::infosHtml(infos, QStringLiteral("Dialog"));
    if (status == EngineStatus::Ok && !body.isEmpty())
        ui->textEdit_info->setHtml(QStringLiteral("<h2>") + tr("Informazioni carta:")
                                   + QStringLiteral("</h2><hr><br><br>") + body);
    // Set whatever the outcome, so a failed reading is not repeated at the next show.
    infoShown = true;
}

// Renews the texts that come from the form; messages built with tr() take the current language
// each time they are made.
void Dialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
