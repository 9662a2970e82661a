/*
 * Converts between a plan record's numbers and dates and the texts its form and cells show, and
 * turns a plan name into a file-name proposal for "Save as".
 */
#include "PlanFormText.h"

#include "FileNames.h"

#include <QDate>
#include <QDateEdit>
#include <cfloat>
#include <cmath>

QString PlanFormText::Number(double value)
{
    return QString::number(value, 'g', 6);
}

QString PlanFormText::Fixed7(float value)
{
    // NaN and infinities skip the search, since no candidate would ever compare equal to NaN.
    if (!std::isfinite(value))
        return QString::number(double(value), 'f', 7);
    // The fewest significant digits that read back as the same float: at most 9 are needed.
    double shortest = double(value);
    // For 50.1f, 1 digit reads back as 50 and 2 digits as 50, which differ from the float, while 3
    // digits give 50.1, which matches; so the result is "50.1000000".
    for (int digits = 1; digits <= 9; ++digits) {
        const double candidate = QString::number(double(value), 'g', digits).toDouble();
        if (float(candidate) == value) {
            shortest = candidate;
            break;
        }
    }
    return QString::number(shortest, 'f', 7);
}

float PlanFormText::ReadFloat(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // A text that does not parse, infinity, NaN or a magnitude past FLT_MAX (whose conversion to
    // float would be undefined) reads as 0.
    if (!ok || !std::isfinite(value) || std::fabs(value) > FLT_MAX)
        return 0;
    return float(value);
}

void PlanFormText::SetDate(QDateEdit* edit, const QString& text)
{
    const QDate date = QDate::fromString(text, DateFormat);
    if (date.isValid())
        edit->setDate(date);
}

QString PlanFormText::FileProposal(const QString& name)
{
    // Both separators are then replaced, so a name such as "a/b" or "a\b" becomes "a_b" and stays
    // one file name.
    QString proposal = NormalizeFileName(name, false).toLower();
    return proposal.replace('/', '_').replace('\\', '_');
}
