#pragma once

// The details dialog of one certificate: holder and issuer, validity and status,
// qualified statements, every field, the certification path, and the export as DER.

#include "qcertificatedata.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QEvent;
class QTreeWidgetItem;
class Ui_QCertificateDlg;

// Registers the dialog's images, which live in the static common library. The dialog
// does it itself when it is first built; a program that shows the images elsewhere
// calls it at start-up.
void initCertificateResources();

class QCertificateDlg : public QDialog {
    Q_OBJECT

public:
    explicit QCertificateDlg(QWidget *parent);
    ~QCertificateDlg() override;

    // Fills the dialog once, before it is shown; every certificate needs a new dialog.
    void populate(QCertificateData data);

    // The texts populate builds, apart from the widgets.

    // The file name proposed for the export: the subject without the characters file
    // systems refuse.
    static QString exportFileName(const QString &subject);
    // "Valido dal: ... al: ..." with both dates as dd/MM/yyyy.
    static QString validityText(const QCertificateData &data);
    // The holder's summary of the qualified form, every certificate text escaped.
    static QString summaryHtml(const QCertificateData &data);
    // The statements of the qualified form; the two eIDAS ones only in Europe.
    static QStringList statements(const QCertificateData &data, bool inEurope);

protected:
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    void on_pushButton_pressed();
    void on_tree_path_itemClicked(QTreeWidgetItem *item, int column);
    void on_tableWidget_itemSelectionChanged();
    void on_comboBox_currentIndexChanged(int index);
    void on_button_ok_clicked();
    void on_savebutton_clicked();

private:
    void initMaps();
    int insertFields(QHash<QString, QCertificateField> fields, QList<QPair<QString, QString>> order,
                     QString iconPath, int row);
    void fillTexts();
    void fillQualified(const QCertificateData &data, bool inEurope);
    void fillGeneral(const QCertificateData &data);
    void fillTable(const QCertificateData &data);
    void fillPath(const QCertificateData &data);
    void fillStatus(const QCertificateData &data);

    QString pathPosition;
    QCertificateData certificateData;
    QList<QPair<QString, QString>> versionOneOrder;
    QList<QPair<QString, QString>> extensionOrder;
    QList<QPair<QString, QString>> criticalExtensionOrder;
    QList<QPair<QString, QString>> propertyOrder;
    Ui_QCertificateDlg *ui = nullptr;
    bool populated = false;
};
