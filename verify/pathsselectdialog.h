/*
 * The caller sets the labels and defaults, runs the dialog, and reads path1() and path2() after it
 * was accepted.
 */
#pragma once

// Asks for two output paths, each with a browse button that starts at its default.

#include <QDialog>
#include <QString>

class QLineEdit;
class Ui_PathsSelectDialog;

class PathsSelectDialog : public QDialog {
    Q_OBJECT

public:
    explicit PathsSelectDialog(QWidget *parent);
    ~PathsSelectDialog() override;

    void setTitle(const QString &title);
    void setLabelPath1Text(const QString &text);
    void setLabelPath2Text(const QString &text);
    void setDefaultPath1(const QString &path);
    void setDefaultPath2(const QString &path);
    QString path1() const { return selectedPath1; }
    QString path2() const { return selectedPath2; }

public Q_SLOTS:
    // The on_<object>_<signal> names let setupUi connect these slots by name; renaming a slot or
    // its widget breaks the link without a compile error.
    void on_buttonBox_accepted();
    void on_toolButton_browse1_clicked();
    void on_toolButton_browse2_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    static void browse(const QString &defaultPath, QLineEdit *edit);

    // Owned by the dialog and deleted in its destructor.
    Ui_PathsSelectDialog *ui;
    QString defaultPath1;
    QString defaultPath2;
    QString selectedPath1;
    QString selectedPath2;
};
