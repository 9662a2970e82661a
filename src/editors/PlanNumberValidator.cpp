#include "PlanNumberValidator.h"

#include <QRegularExpression>

PlanNumberValidator::PlanNumberValidator(const PlanNumberFormat& format, QObject* parent)
    : QValidator(parent)
    , format(format)
{
}

QValidator::State PlanNumberValidator::validate(QString& input, int&) const
{
    // Shown as the file will hold it. A whole number keeps a typed comma: the entry is refused
    // as typed, not read as another number.
    if (format.decimals > 0)
        input.replace(QLatin1Char(','), QLatin1Char('.'));
    return Check(format, input);
}

QValidator::State PlanNumberValidator::Check(const PlanNumberFormat& format, const QString& text)
{
    if (text.isEmpty())
        return Acceptable;
    static const QRegularExpression shape(QStringLiteral("^(-?)([0-9]*)(?:([.,])([0-9]*))?$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return Invalid;
    const QString whole = match.captured(2);
    const QString fraction = match.captured(4);
    if (!match.captured(1).isEmpty() && !format.negative)
        return Invalid;
    if (whole.size() > format.integerDigits)
        return Invalid;
    if (!match.captured(3).isEmpty() && format.decimals == 0)
        return Intermediate;
    if (fraction.size() > format.decimals)
        return Invalid;
    if (format.largest > 0 && whole.toLongLong() > format.largest)
        return Invalid;
    if (whole.isEmpty() && fraction.isEmpty())
        return Intermediate;
    if (format.decimals > 0) {
        // The files write a number with 6 significant digits: a seventh would be lost.
        QString digits = whole + fraction;
        while (digits.startsWith('0'))
            digits.remove(0, 1);
        while (digits.endsWith('0'))
            digits.chop(1);
        if (digits.size() > SignificantDigits)
            return Invalid;
    }
    return Acceptable;
}
