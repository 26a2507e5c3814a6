#pragma once

// Digits only: a field it guards keeps its previous text when anything else is typed,
// and a tooltip at the field says why.

#include <QValidator>

class QLineEdit;

class Validator : public QValidator {
public:
    explicit Validator(QLineEdit *field);

    State validate(QString &input, int &pos) const override;
    static bool digitsOnly(const QString &text);
};
