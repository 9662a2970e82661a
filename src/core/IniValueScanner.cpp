#include "IniValueScanner.h"

#include <QString>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One escape starting after the backslash at `i`; moves `i` past it.
QChar Escape(const QByteArray& text, int& i)
{
    const char c = text.at(i++);
    if (c == 'x' || (c >= '0' && c <= '7')) {
        // Any number of digits; the reader keeps the low 16 bits.
        const int base = c == 'x' ? 16 : 8;
        uint value = c == 'x' ? 0 : uint(c - '0');
        while (i < text.size()) {
            const int digit = HexDigit(text.at(i));
            if (digit < 0 || digit >= base)
                break;
            value = (value * uint(base) + uint(digit)) & 0xffffu;
            ++i;
        }
        return QChar(ushort(value));
    }
    // Any other escape: the reader drops "\@", the cautious view keeps its character.
    return QChar::fromLatin1(c);
}

bool IsValueStart(const QString& text, int at)
{
    if (at == 0)
        return true;
    const QChar before = text.at(at - 1);
    return before == QLatin1Char('=') || before == QLatin1Char(',') || before.isSpace();
}

} // namespace

QString IniValueScanner::Unescaped(const QByteArray& iniText)
{
    QString text;
    text.reserve(iniText.size());
    int i = 0;
    while (i < iniText.size()) {
        const char c = iniText.at(i++);
        if (c == '"')
            continue;
        if (c != '\\' || i == iniText.size()) {
            text += QChar::fromLatin1(c);
            continue;
        }
        if (iniText.at(i) == '\n' || iniText.at(i) == '\r') {
            // A line continuation: the value goes on in the next line.
            if (iniText.at(i) == '\r' && i + 1 < iniText.size() && iniText.at(i + 1) == '\n')
                ++i;
            ++i;
            continue;
        }
        text += Escape(iniText, i);
    }
    return text;
}

bool IniValueScanner::HoldsSerialisedValue(const QByteArray& iniText)
{
    // Cheap way out for the usual file: without an "@" or an escape there is nothing to look at.
    if (!iniText.contains('@') && !iniText.contains('\\'))
        return false;
    const QString text = Unescaped(iniText);
    for (const QLatin1String marker : {QLatin1String("@Variant("), QLatin1String("@DateTime(")}) {
        for (int at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1)) {
            if (IsValueStart(text, at))
                return true;
        }
    }
    return false;
}
