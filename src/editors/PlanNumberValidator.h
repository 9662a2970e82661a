#pragma once

#include <QValidator>

// What a number column of a plan table, or a number field of a plan's header, holds.
struct PlanNumberFormat
{
    bool negative = false;  // a leading "-" is allowed
    int integerDigits = 1;  // digits before the point
    int decimals = 0;       // digits after it; 0: a whole number without point
};

// The number columns and fields of both plan editors. Positions and slopes keep the files' 6
// significant digits (up to 7 decimals for small values); a distance may count down below 0
// and "-99.9" marks an empty line; speeds, masses, lengths and versions are whole numbers.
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
constexpr PlanNumberFormat Version{false, 6, 0};
}

// Lets through, while typing, only what the plan files read back unchanged: digits with an
// optional sign and a "." as the files write it (the C locale, whatever the user's locale),
// no exponent, no "nan" or "inf", no ","; and for decimals at most the 6 significant digits
// that the files keep of a number. A half-typed "-" or "." is Intermediate: the table's
// guard does not commit it, the cell keeps its value. The empty text is Acceptable: an empty
// cell stands for 0, as it always has.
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
