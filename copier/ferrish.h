#pragma once

// The copier's dialog: a text line and a bar over the copy thread's progress, "Annulla"
// to stop after the current line and "Fine" to close once the work is over.

#include "copythread.h"

#include <QDialog>

class Ui_Ferrish;

class Ferrish : public QDialog {
    Q_OBJECT

public:
    Ferrish(QString scriptPath, QWidget *parent = nullptr);
    ~Ferrish() override;

    CopyThread *copyThread() { return &thread; }

Q_SIGNALS:
    void stopThread();

public Q_SLOTS:
    void onCancelButtonClicked();
    void onFinishButtonClicked();
    void setProgress(int progress, QString message);
    void messageBox(QString title, QString message, int type);
    void onEnd();
    // Escape: the same as closing.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool stopsInsteadOfClosing();

    Ui_Ferrish *form;
    CopyThread thread;
    QString scriptPath;
    bool ended = false;
    bool shownOnce = false;
};
