#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class WaitDialog;
}

// A message and a progress bar, shown while work runs. The bar shows the accumulated
// increments as a percentage of the total; nothing counts until a total is known.
class WaitDialog : public QDialog {
    Q_OBJECT

public:
    WaitDialog(const QString &message, QWidget *parent);
    ~WaitDialog() override;

public Q_SLOTS:
    void setTotalProgress(qint64 total);
    void setProgress(qint64 progress);
    void reset();

private:
    std::unique_ptr<Ui::WaitDialog> ui;
    QString message;
    qint64 total = 0;
    qint64 accumulated = 0;
};
