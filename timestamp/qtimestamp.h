/*
 * Holds the state of time-stamping one input file: the configuration, the services, the output
 * path and the proxy. The signals go to the engine bridge and the public slots take its answers,
 * in the order load, start, end. inputFilename has to be set before the load answer arrives, since
 * the offered forms and the output path are derived from it.
 */
#pragma once

// The time-stamp program's window: the service, its credentials, the output and its
// form; it asks the engine bridge for one time stamp at a time and shows the outcome.

#include "pyobject.h"
#include "qsigntypes.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QString>

class QSettings;
class QtInterfaceLink;
class Ui_QTimestamp;
class WaitDialog;

class QTimestamp : public QMainWindow {
    Q_OBJECT

public:
    explicit QTimestamp(QWidget *parent = nullptr);
    ~QTimestamp() override;

    WaitDialog *waitDialog() const { return wait; }
    // Refreshes the output path, then shows the window.
    void show();

    void getTsaList();
    void fillTsaCombo();
    void updateField(int index);
    void readDefaultConfiguration();
    QString getOutputFilename() const;
    void updateOutputFilename();
    int currentMode() const;

    QString inputFilename;
    Ui_QTimestamp *ui;
    QtInterfaceLink *interfaceLink;
    QString tsaConfFilename = QStringLiteral("tsaConf.ini");
    QSettings *settings = nullptr;
    QSignTypes::Proxy proxy;
    QDir profilePath;
    // Entry n belongs to row n of the service combo box.
    QList<QSignTypes::TimestampRequest> services;
    QSignTypes::HashAlgorithm hashAlgorithm = QSignTypes::SHA256;
    // Empty as long as no output has been picked; the path is then derived from the input and the
    // form.
    QString chosenOutput;
    // Empty until onApplicationLoaded, so modifyDisabled() is false before it.
    QHash<QString, QString> configuration;

Q_SIGNALS:
    void loadApplication(QString configurationFilename, QString resourcesFilename);
    void setProxyConfiguration(QSignTypes::Proxy proxy);
    void requestTimestamp(QSignTypes::TimestampRequest tsReq, QSignTypes::TimestampMode tsMode,
                          int saveTsqOpt, QSignTypes::HashAlgorithm hashAlgo, QString outputFile,
                          PyEmbed::Object identity, QString pin);

public Q_SLOTS:
    void onThreadReady();
    void onApplicationLoaded(QHash<QString, QString> configuration, int retCode);
    void onStartRequest();
    void onEndRequest(int code, QString message, int messageCode);

protected:
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void onComboServiceChange(int index);
    void onConfButtonClick();
    void onRequestButtonClick();
    void onTypeChange(int index);
    void onBrowseBtnClicked();
    void onSaveTsqSelected();
    void showHelp();

private:
    void doRequest();
    void changeOutputExt(int index);
    bool modifyDisabled() const;
    void reloadServices();

    WaitDialog *wait = nullptr;
};
