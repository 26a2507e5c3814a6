#pragma once

// Editor of the time-stamp service list of one "tsaConf.ini": the names on the left,
// the selected service's fields on the right. Every save and delete rewrites the file.

#include "qsigntypes.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QSettings>

#include <memory>

class QPushButton;
class QStringListModel;
class Ui_ConfigureTimestampDlg;

class ConfigureTimestampDlg : public QDialog {
    Q_OBJECT

public:
    ConfigureTimestampDlg(QString path, QList<QSignTypes::TimestampRequest> services,
                          QWidget *parent = nullptr);
    ~ConfigureTimestampDlg() override;

    // View only: fields and the new, delete and save buttons disabled.
    void disableGUI();
    // Hides "Chiudi" and refuses every close from then on (the dialog is a tab).
    void disableClose();
    bool getLinesEditModify() const;
    void saveChanges();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void onBtnNewClicked();
    void onBtnDeleteClicked();
    void onBtnSaveClicked();
    void refreshItemModel(QModelIndex index);
    void changedSLOT();

private:
    // The save of "Salva"; false when the validation refused it.
    bool save();
    void fillTsaList();
    void refreshItem(int row);
    void saveOnFile();

    std::unique_ptr<Ui_ConfigureTimestampDlg> ui;
    QSettings settings;
    QPushButton *newButton;
    QPushButton *deleteButton;
    QPushButton *saveButton;
    QList<QSignTypes::TimestampRequest> services;
    QStringListModel *namesModel;
    bool closeDisabled = false;
    bool formChanged = false;
};
