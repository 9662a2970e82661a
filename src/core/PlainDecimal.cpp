#include "PlainDecimal.h"

namespace {
constexpr int MaxDigits = 15;
// Every power of ten up to 1e15 is exact as a double.
constexpr double PowersOfTen[MaxDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
}

// "-"? digits ("." digits)? with at most 15 digits and no leading zero before another digit.
// Such digits make an exact double, and so does the power of ten, so the one division is the
// correctly rounded double Qt's conversion reads too, and both narrow it to float the same
// way. Anything else (exponents, '+', spaces, more digits) is left to Qt.
float ReadPlainDecimal(const QStringRef& text)
{
    const QChar* chars = text.unicode();
    const int size = text.size();
    const bool negative = size > 0 && chars[0] == QLatin1Char('-');
    qint64 digits = 0;
    int digitCount = 0;
    int point = -1;
    for (int i = negative ? 1 : 0; i < size; ++i) {
        const ushort c = chars[i].unicode();
        if (c >= '0' && c <= '9' && digitCount < MaxDigits) {
            digits = digits * 10 + (c - '0');
            ++digitCount;
        } else if (c == '.' && point < 0) {
            point = i;
        } else {
            return text.toFloat();
        }
    }
    const int first = negative ? 1 : 0;
    const int integerDigits = point < 0 ? size - first : point - first;
    const int fractionDigits = point < 0 ? 0 : size - point - 1;
    if (integerDigits == 0 || (point >= 0 && fractionDigits == 0)
        || (integerDigits > 1 && chars[first] == QLatin1Char('0')))
        return text.toFloat();
    const double value = double(digits) / PowersOfTen[fractionDigits];
    return float(negative ? -value : value);
}
