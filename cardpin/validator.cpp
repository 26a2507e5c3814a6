/*
 * Judges the whole text through digitsOnly() and answers Acceptable or Invalid, never
 * Intermediate.
 */
#include "validator.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QToolTip>

Validator::Validator(QLineEdit *field) : QValidator(field)
{
}

bool Validator::digitsOnly(const QString &text)
{
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    // Empty text skips the loop and passes, so the field can be cleared.
    return true;
}

QValidator::State Validator::validate(QString &input, int &) const
{
    if (digitsOnly(input))
        return Acceptable;
    // The parent is the field given at construction; without one, the refusal is silent.
    if (auto *field = qobject_cast<QWidget *>(parent()))
        QToolTip::showText(
            field->mapToGlobal(QPoint(0, 0)),
            QCoreApplication::translate("QValidator", "E' possibile inserire solo valori numerici"),
            field);
    return Invalid;
}
