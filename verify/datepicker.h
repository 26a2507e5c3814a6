#pragma once

// Picks the date, and when offered the time, at which a file is verified again.

#include <QDateTime>
#include <QDialog>

class Ui_DatePicker;

class DatePicker : public QDialog {
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent);
    ~DatePicker() override;

    void showVerifyAtTime();
    bool isVerifyAtTimeChecked() const;

    QDateTime selectedDateTime; // local time; null until the first Ok

public Q_SLOTS:
    void onVerifyAtTimeChecked();
    void onOkButtonPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Ui_DatePicker *ui;
};
