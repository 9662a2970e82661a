#pragma once

#include "PlanVersion.h"

#include <QValidator>

// What a number column of a plan table, or a number field of a plan's header, holds.
struct PlanNumberFormat
{
    bool negative = false;  // a leading "-" is allowed
    int integerDigits = 1;  // digits before the point
    int decimals = 0;       // digits after it; 0: a whole number without point
    qint64 largest = 0;     // the largest value taken; 0: whatever the digits hold
};

// The number columns and fields of both plan editors. Positions and slopes keep the files' 6
// significant digits (up to 7 decimals for small values); a distance may count down below 0
// and "-99.9" marks an empty line; speeds, masses, lengths and versions are whole numbers. A
// version holds what the files hold, up to the largest one a save can still count on from.
namespace PlanNumbers {
constexpr PlanNumberFormat Latitude{true, 2, 7};
constexpr PlanNumberFormat Longitude{true, 3, 7};
constexpr PlanNumberFormat Elevation{true, 4, 7};
constexpr PlanNumberFormat Slope{true, 3, 7};
constexpr PlanNumberFormat Distance{true, 5, 7};
constexpr PlanNumberFormat Speed{false, 3, 0};
constexpr PlanNumberFormat TrainWeight{false, 6, 0};
constexpr PlanNumberFormat TrainLength{false, 6, 0};
constexpr PlanNumberFormat Vmax{false, 3, 0};
constexpr PlanNumberFormat Version{false, 10, 0, PlanVersion::Largest};
}

// Lets through, while typing, only what the plan files read back unchanged: digits with an
// optional sign and a decimal point, no exponent, no "nan" or "inf"; and for decimals at most
// the 6 significant digits that the files keep of a number. A decimal comma is taken for the
// point and shown as one, as the files write it, whatever the user's locale: "12,5" is 12.5,
// never 125. A half-typed "-" or ".", and a decimal part typed into a whole number ("12,5"
// for a speed), are Intermediate: they stay as typed, the table's guard does not commit them
// (the cell keeps its value and says why), and a header field holding one is not saved. The
// empty text is Acceptable: an empty cell stands for 0, as it always has.
class PlanNumberValidator : public QValidator
{
    Q_OBJECT
public:
    static constexpr int SignificantDigits = 6;

    explicit PlanNumberValidator(const PlanNumberFormat& format, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // The same check without a field: for tests and callers that hold a text.
    static State Check(const PlanNumberFormat& format, const QString& text);

private:
    PlanNumberFormat format;
};
