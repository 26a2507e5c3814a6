#pragma once

// A plain form without controls, kept with the program's forms.

#include <QWidget>

namespace Ui {
class PdfSignOptionsForm;
}

class PdfSignOptionsForm : public QWidget {
    Q_OBJECT

public:
    explicit PdfSignOptionsForm(QWidget *parent = nullptr);
    ~PdfSignOptionsForm() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::PdfSignOptionsForm *ui;
};
