#pragma once

// The "Generale" tab: language, smart-card mode, launcher mode, the updater switch, the
// cache, default-configuration and update buttons, and the status lines of the trusted
// list and of the installed software, read from the profile.

#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace Ui {
class GeneralOptionsForm;
}

class GeneralOptionsForm : public QWidget {
    Q_OBJECT

public:
    explicit GeneralOptionsForm(QWidget *parent = nullptr);
    ~GeneralOptionsForm() override;

    void enableOptionAdvanced(bool show);
    void enableOptionSmartcardMode(bool show);
    void enableOptionCRLCache(bool show);
    void enableOptionDefaultConfiguration(bool show);
    void enableOptionLanguage(bool show);
    void enableOptionStartUpdate(bool show);
    void enableOptionStartTSLUpdate(bool show);
    void hideDisableUpdaterOption();
    void hideTSLStatus();
    void hideUpdateStatus();

    void setAdvancedChecked(bool checked);
    bool advancedChecked() const;
    void setDisableUpdaterChecked(bool checked);
    bool disableUpdaterChecked() const;
    void setSmartcardModeComboBox(bool withoutQtb);
    bool smartcardModeSelected() const;
    void setLanguages(const QStringList &names);
    void setLanguage(const QString &name);
    QString language() const;

    void setTSLStatus(const QDir &profile);
    void setUpdateStatus(const QDir &profile);

    static QString fileChecksum(const QString &path, QCryptographicHash::Algorithm algorithm);

Q_SIGNALS:
    void deleteCRLCacheClicked();
    void restoreDefaultConfigurationClicked();
    void startUpdateClicked();
    void startTSLUpdateClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::GeneralOptionsForm *ui;
    QMap<QString, QString> languageNames;
};
