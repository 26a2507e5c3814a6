#pragma once

// Tumbrel's one dialog: change the PIN, unblock it with the PUK, change the PUK,
// activate a card, and show the card's information. It calls the engine module
// "pin_management" directly in the GUI thread, under a wait cursor for the card
// operations: the user waits for the card anyway, and no other work runs meanwhile.

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class EngineHost;
class EngineSession;
class InfoDialog;
class QLineEdit;
class QSettings;

namespace Ui {
class Dialog;
}

class Dialog : public QDialog {
    Q_OBJECT

public:
    enum Operation {
        OpChangePin = 0,
        OpUnlockPin = 1,
        OpChangePuk = 2,
        OpPinTabs = 3,
        OpDefault = 4,
        OpActivateCard = 5,
        OpCardInfo = 6,
        OpAllTabs = 7,
    };

    // The operation an argument list asks for; false when arguments are given and none
    // of them is an option.
    static bool operationFromArguments(const QStringList &arguments, Operation &operation);

    explicit Dialog(Operation operation, QWidget *parent = nullptr);
    ~Dialog() override;

    Operation currentOperation() const;
    QString p11Module() const { return p11ModulePath; }
    int tokenFlags() const { return flags; }
    qint16 pinAttempts() const { return attempts; }
    InfoDialog *infoDialog() const { return info; }

    // How messages reach the user and how the program ends; tests replace them.
    std::function<void(const QString &title, const QString &text, bool critical)> showMessage;
    std::function<void()> endProgram;

    // The message for an engine status in the current operation (a wrong current PIN
    // asks the card for its flags).
    QString statusMessage(long status);
    static QString hexStatus(long status);

public Q_SLOTS:
    void accept() override;
    bool changePin();
    bool changePuk();
    bool unlockPin();
    bool getTokenInfoFlags();
    bool activateCard();
    bool validateCurrentTab();
    bool setWidgetFocus();
    int getCardInfos(QHash<QString, QString> &infos, QHash<QString, QStringList> &objects,
                     QString pin = QString());
    void displayCardInfo();
    void infoDialogPinInserted(QString pin);

Q_SIGNALS:
    void infoChanged(QHash<QString, QString> infos, QHash<QString, QStringList> objects);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupConnections();
    void setupEngine();
    int getConfiguration();
    void ShowError(long status);
    bool callPythonFunction(const char *name, QStringList &arguments);
    QString manageTokenInfo(const QString &name);

    bool runOperation(const char *function, QWidget *tab);
    std::array<QLineEdit *, 3> fieldsOf(QWidget *tab) const;
    QList<QLineEdit *> allFields() const;
    bool offers(QWidget *tab) const;
    QString newCodeName() const;
    QString newCodeValue() const;
    void critical(const QString &text);

    std::unique_ptr<Ui::Dialog> ui;
    InfoDialog *info = nullptr;
    std::unique_ptr<EngineHost> host;
    EngineSession *engine = nullptr; // the host's, once started
    Operation operation;
    QString p11ModulePath;
    bool infoShown = false;
    int flags = -1;
    qint16 attempts = -1;
    bool verifyTokenInitialized = false;
    bool disableChangePin = false;
    bool disableUnlockPin = false;
    bool disableChangePuk = false;
    bool disableActivateCard = false;
    bool loginRequired = false;
    QString launchProcess;
    QSettings *defaultConf = nullptr;
    // Set while the flag request of a wrong-PIN message runs: its own failure must not
    // compose that message again.
    bool composingPinMessage = false;
};
