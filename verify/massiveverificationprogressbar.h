#pragma once

// Progress of a batch verification; its stop button takes effect after the current file.

#include <QDialog>
#include <QString>

class Ui_MassiveVerificationProgressBar;

class MassiveVerificationProgressBar : public QDialog {
    Q_OBJECT

public:
    MassiveVerificationProgressBar(QWidget *parent, int total);
    ~MassiveVerificationProgressBar() override;

    void setCurrentFile(const QString &name);
    void incrementProgressValue();
    void setProgressValue(int value);
    int progressValue() const;

    bool interrupted = false;

public Q_SLOTS:
    void on_pushButton_interrupt_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui_MassiveVerificationProgressBar *ui;
    int totalFiles;
    int finishedFiles = 0;
};
