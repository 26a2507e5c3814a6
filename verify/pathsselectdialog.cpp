/*
 * Lets the user type or browse for two save paths. Each default is both shown in its field and
 * remembered, so that the browse button starts from it whatever has been typed since. The fields
 * are copied to the selected paths only when the button box is accepted.
 */
#include "pathsselectdialog.h"
#include "pathfield.h"
#include "ui_pathsselectdialog.h"

#include "customfiledialog.h"

#include <QFileInfo>

PathsSelectDialog::PathsSelectDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui_PathsSelectDialog)
{
    ui->setupUi(this);
    showAsPath(ui->lineEdit_path1);
    showAsPath(ui->lineEdit_path2);
}

PathsSelectDialog::~PathsSelectDialog()
{
    delete ui;
}

void PathsSelectDialog::setTitle(const QString &title)
{
    setWindowTitle(title);
}

void PathsSelectDialog::setLabelPath1Text(const QString &text)
{
    ui->label_path1->setText(text);
}

void PathsSelectDialog::setLabelPath2Text(const QString &text)
{
    ui->label_path2->setText(text);
}

void PathsSelectDialog::setDefaultPath1(const QString &path)
{
    defaultPath1 = path;
    ui->lineEdit_path1->setText(path);
}

void PathsSelectDialog::setDefaultPath2(const QString &path)
{
    defaultPath2 = path;
    ui->lineEdit_path2->setText(path);
}

void PathsSelectDialog::on_buttonBox_accepted()
{
    // A cancelled dialog never gets here, so the selected paths keep their former values, empty at
    // first.
    selectedPath1 = ui->lineEdit_path1->text();
    selectedPath2 = ui->lineEdit_path2->text();
}

void PathsSelectDialog::on_toolButton_browse1_clicked()
{
    browse(defaultPath1, ui->lineEdit_path1);
}

void PathsSelectDialog::on_toolButton_browse2_clicked()
{
    browse(defaultPath2, ui->lineEdit_path2);
}

void PathsSelectDialog::browse(const QString &defaultPath, QLineEdit *edit)
{
    CustomFileDialog dialog(nullptr);
    // Save mode lets the user name a file that does not exist yet.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!defaultPath.isEmpty()) {
        const QFileInfo info(defaultPath);
        // For "out/report.pdf" the suffix is "pdf", added to a typed name that has none, the
        // folder is the absolute path of "out", and "report.pdf" is preselected.
        dialog.setDefaultSuffix(info.suffix());
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    // Cancelling leaves the field as it was.
    if (dialog.exec())
        edit->setText(dialog.selectedFiles().value(0));
}

void PathsSelectDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
