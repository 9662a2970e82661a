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

// One escape starting after the backslash at `i`, read as the settings class reads it; moves
// `i` past it and appends what it stands for (some escapes stand for nothing).
void Escape(const QByteArray& text, int& i, QString& out)
{
    const char c = text.at(i++);
    static const char named[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                    {'v', '\v'}, {'"', '"'},   {'?', '?'},   {'\'', '\''}, {'\\', '\\'}};
    for (const auto& escape : named) {
        if (c == escape[0]) {
            out += QLatin1Char(escape[1]);
            return;
        }
    }
    const bool hex = c == 'x' && i < text.size() && HexDigit(text.at(i)) >= 0;
    if (hex || (c >= '0' && c <= '7')) {
        // Any number of digits; the reader keeps the low 16 bits.
        const int base = hex ? 16 : 8;
        uint value = hex ? 0 : uint(c - '0');
        while (i < text.size()) {
            const int digit = HexDigit(text.at(i));
            if (digit < 0 || digit >= base)
                break;
            value = (value * uint(base) + uint(digit)) & 0xffffu;
            ++i;
        }
        out += QChar(ushort(value));
    }
    // Anything else, "\x" without a digit included, the reader drops: "@\x(" reads as "@(".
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
            // A line continuation: the value goes on in the next line, whose end may be any of
            // "\n", "\r", "\r\n" and "\n\r".
            const char end = iniText.at(i++);
            if (i < iniText.size() && (iniText.at(i) == '\n' || iniText.at(i) == '\r') && iniText.at(i) != end)
                ++i;
            continue;
        }
        Escape(iniText, i, text);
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
