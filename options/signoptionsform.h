#pragma once

// The "Firma" tab: the signing defaults of the group "sign" of "default.conf" (type and
// PAdES type, compliance rule, folders for multiple signing, signing mode, PKCS#11
// library, and three checks), shown as far as the configuration allows.

#include "settingsbaseline.h"

#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QWidget>

class QSettings;

namespace Ui {
class SignOptionsForm;
}

class SignOptionsForm : public QWidget {
    Q_OBJECT

public:
    SignOptionsForm(QWidget *parent, QHash<QString, QString> configuration);
    ~SignOptionsForm() override;

    void setSignOptionConfiguration(QSettings *settings, QHash<QString, QString> configuration);
    void saveSignOptionConfiguration(QSettings *settings, QHash<QString, QString> configuration);
    void resetSignOptionConfiguration(QHash<QString, QString> configuration);

    void setLineEditSignPkcs11(const QString &path);
    void setLineEditSignMultipleInput(const QString &path);
    void setLineEditSignMultipleOutput(const QString &path);
    QFileInfo getLineEditSignMultipleInput() const;
    QFileInfo getLineEditSignMultipleOutput() const;

    void hideDeleteFileAfterSignCheckOption();
    void hideCertificateRevocationCheckOption();
    void hideCertificateChainCheckOption();
    void hideRemoteSignatureConfigurationOption();

Q_SIGNALS:
    void pushButtonSignMultipleInput();
    void pushButtonSignMultipleOutput();
    void pushToolButtonBrowsePkcs11();

protected Q_SLOTS:
    void signComboSelectionChanged(int row);

private Q_SLOTS:
    void restoreButtonClicked();
    void on_radioButton_smSelection_toggled(bool checked);
    void on_radioButton_smHardware_toggled(bool checked);
    void on_radioButton_smRemote_toggled(bool checked);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setPkcs11Enabled(bool enabled);
    void selectType(int value);

    // What a save would write, as the user's controls stand.
    SettingsBaseline::Entries entries(const QHash<QString, QString> &configuration) const;

    QSettings *settings = nullptr;
    QHash<QString, QString> *configuration;
    SettingsBaseline shown;
    Ui::SignOptionsForm *ui;
    // The stored type while no entry carries it, so saving keeps it.
    int unmatchedType = -1;
};

// A configuration switch: on exactly when the value (or the default) reads as 1.
bool configurationSwitch(const QHash<QString, QString> &configuration, const QString &key,
                         const QString &fallback);
