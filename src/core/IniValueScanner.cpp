#include "IniValueScanner.h"

#include <QString>

namespace {

const int markerLength = 10;  // the longer of "@Variant(" and "@DateTime("

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsSpecial(char c)
{
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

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

// One logical line of the file, found as the reader finds it: leading blanks skipped, a ";"
// at the start makes the rest of the physical line a comment, a ";" elsewhere outside quotes
// ends the line, a quote runs on over line breaks, a backslash takes the next character (and
// a CR LF or LF CR pair) with it. `equals` is the first "=" outside quotes, or -1.
bool ReadLine(const QByteArray& data, int& pos, int& lineStart, int& lineLength, int& equals)
{
    const int size = data.size();
    bool inQuotes = false;
    equals = -1;
    lineStart = pos;
    while (lineStart < size && IsSpace(data.at(lineStart)))
        ++lineStart;
    int i = lineStart;
    while (i < size) {
        char c = data.at(i);
        while (!IsSpecial(c)) {
            if (++i == size)
                goto done;
            c = data.at(i);
        }
        ++i;
        if (c == '=') {
            if (!inQuotes && equals == -1)
                equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == lineStart + 1) {
                ++lineStart;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char escaped = data.at(i++);
                if (i < size) {
                    const char next = data.at(i);
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (i == lineStart + 1) {  // ";" starting the line: a comment
            while (i < size && data.at(i) != '\n' && data.at(i) != '\r')
                ++i;
            while (i < size && IsSpace(data.at(i)))
                ++i;
            lineStart = i;
        } else if (!inQuotes) {  // ";" after the value
            --i;
            goto done;
        }
    }
done:
    pos = i;
    lineLength = i - lineStart;
    return lineLength > 0;
}

// The start of one value or list element as the reader builds it; only its first characters matter.
class ElementStart
{
public:
    void Append(QChar c)
    {
        if (text.size() < markerLength)
            text += c;
    }
    bool HoldsMarker() const
    {
        return text.startsWith(QLatin1String("@Variant(")) || text.startsWith(QLatin1String("@DateTime("));
    }
    void Clear() { text.clear(); }

private:
    QString text;
};

// The escape after the backslash before `i`, as the reader reads it; moves `i` past it.
// Some escapes stand for nothing: an unknown letter, "\x" without a digit, a line continuation.
void Escape(const QByteArray& text, int& i, int to, ElementStart& element)
{
    const char c = text.at(i++);
    static const char named[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                    {'v', '\v'}, {'"', '"'},   {'?', '?'},   {'\'', '\''}, {'\\', '\\'}};
    for (const auto& escape : named) {
        if (c == escape[0]) {
            element.Append(QLatin1Char(escape[1]));
            return;
        }
    }
    const bool hex = c == 'x' && i < to && HexDigit(text.at(i)) >= 0;
    if (hex || (c >= '0' && c <= '7')) {
        // Any number of digits; the reader keeps the low 16 bits.
        const int base = hex ? 16 : 8;
        uint value = hex ? 0 : uint(c - '0');
        while (i < to) {
            const int digit = HexDigit(text.at(i));
            if (digit < 0 || digit >= base)
                break;
            value = (value * uint(base) + uint(digit)) & 0xffffu;
            ++i;
        }
        element.Append(QChar(ushort(value)));
    } else if ((c == '\n' || c == '\r') && i < to) {
        const char next = text.at(i);
        if ((next == '\n' || next == '\r') && next != c)
            ++i;
    }
}

void SkipBlanks(const QByteArray& text, int& i, int to)
{
    while (i < to && (text.at(i) == ' ' || text.at(i) == '\t'))
        ++i;
}

} // namespace

bool IniValueScanner::ValueHoldsSerialised(const QByteArray& text, int from, int to)
{
    ElementStart element;
    bool inQuotes = false;
    int i = from;
    SkipBlanks(text, i, to);
    while (i < to) {
        const char c = text.at(i);
        if (c == '\\') {
            if (++i >= to)
                break;
            Escape(text, i, to, element);
        } else if (c == '"') {
            ++i;
            inQuotes = !inQuotes;
            if (!inQuotes)
                SkipBlanks(text, i, to);
        } else if (c == ',' && !inQuotes) {
            // The value is a list: each element is read on its own.
            if (element.HoldsMarker())
                return true;
            element.Clear();
            ++i;
            SkipBlanks(text, i, to);
        } else {
            int end = i + 1;
            while (end < to && text.at(end) != '\\' && text.at(end) != '"' && text.at(end) != ',')
                ++end;
            // The settings class's own UTF-8 codec (which it takes up for a file that starts with
            // a byte-order mark) drops such a mark at the start of each stretch it decodes; the
            // guard's codec keeps it. Taken as dropped, so that no marker behind one is missed.
            if (end - i >= 3 && text.mid(i, 3) == "\xEF\xBB\xBF")
                i += 3;
            for (; i < end; ++i)
                element.Append(QChar::fromLatin1(text.at(i)));
        }
    }
    return element.HoldsMarker();
}

bool IniValueScanner::HoldsSerialisedValue(const QByteArray& iniText)
{
    // Cheap way out for the usual file: without an "@" or an escape there is nothing to look at.
    if (!iniText.contains('@') && !iniText.contains('\\'))
        return false;
    int pos = iniText.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    int lineStart = 0;
    int lineLength = 0;
    int equals = -1;
    while (ReadLine(iniText, pos, lineStart, lineLength, equals)) {
        // Section names and lines without "=" hold no value.
        if (iniText.at(lineStart) == '[' || equals < 0)
            continue;
        if (ValueHoldsSerialised(iniText, equals + 1, lineStart + lineLength))
            return true;
    }
    return false;
}

QVector<QPair<int, int>> IniValueScanner::NameRanges(const QByteArray& iniText)
{
    QVector<QPair<int, int>> ranges;
    int pos = 0;
    int lineStart = 0;
    int lineLength = 0;
    int equals = -1;
    while (ReadLine(iniText, pos, lineStart, lineLength, equals)) {
        const int lineEnd = lineStart + lineLength;
        if (iniText.at(lineStart) == '[') {
            // A header without its "]" names a section all the same: the rest of the line.
            const int close = iniText.indexOf(']', lineStart);
            ranges.append({lineStart + 1, close < 0 || close >= lineEnd ? lineEnd : close});
        } else if (equals >= 0) {
            ranges.append({lineStart, equals});
        }
    }
    return ranges;
}
