#include "PlanFiles.h"

#include "AtomicFileWrite.h"

#include <QFile>
#include <QMessageBox>
#include <cfloat>
#include <cmath>
#include <cstring>

// The readers work on the file's bytes and decode only what they keep: keys, ";" and line ends
// are ASCII and never part of a longer UTF-8 sequence, so a line or field decoded by itself reads
// exactly as it would inside the whole decoded file. A header-only read thus costs little more
// than finding the line ends, and an entry line is split only as far as its format's fields.

namespace {
const QString errorTitle = QStringLiteral("Lokarion Error");

struct Span
{
    const char* data = nullptr;
    int size = 0;

    QString Text() const;
};

// QString::fromUtf8 takes a leading U+FEFF for a byte-order mark and drops it. Inside a line it
// is a character of the field (only the file's own mark, skipped by the line readers, is not):
// kept, so that a field reads as it would inside the whole decoded file.
QString Span::Text() const
{
    static const char bom[] = "\xEF\xBB\xBF";
    QString text;
    int skipped = 0;
    while (size - skipped >= 3 && std::memcmp(data + skipped, bom, 3) == 0) {
        text += QChar(0xFEFF);
        skipped += 3;
    }
    if (skipped == 0)
        return QString::fromUtf8(data, size);
    return text + QString::fromUtf8(data + skipped, size - skipped);
}

// Lines end at LF; the CR of a CR LF pair is dropped; a last line without a line end counts.
class LineReader
{
public:
    explicit LineReader(const QByteArray& bytes)
        : next(bytes.constData()), end(bytes.constData() + bytes.size())
    {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            next += 3;
    }

    bool Next(Span& line)
    {
        if (next >= end)
            return false;
        const char* lineEnd = static_cast<const char*>(std::memchr(next, '\n', size_t(end - next)));
        const char* after = lineEnd ? lineEnd + 1 : end;
        if (!lineEnd)
            lineEnd = end;
        else if (lineEnd > next && lineEnd[-1] == '\r')
            --lineEnd;
        line.data = next;
        line.size = int(lineEnd - next);
        next = after;
        return true;
    }

private:
    const char* next;
    const char* end;
};

// Lines that may be header lines, in file order, found without walking every line: a key is at
// the start of its line and ends in the line's first "=", so only lines with a "=" close to their
// start are looked at. The entry lines in between are passed over at the speed of memchr.
class KeyLineReader
{
public:
    explicit KeyLineReader(const QByteArray& bytes)
        : next(bytes.constData()), end(bytes.constData() + bytes.size())
    {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            next += 3;
    }

    bool Next(Span& line)
    {
        while (next < end) {
            // `next` is always the start of a line, so this is the first "=" of its line.
            const char* equals = static_cast<const char*>(std::memchr(next, '=', size_t(end - next)));
            if (!equals) {
                next = end;
                return false;
            }
            const char* start = equals;
            while (start > next && start[-1] != '\n' && equals - start <= longestKey)
                --start;
            const bool atLineStart = start == next || start[-1] == '\n';
            const char* lineEnd = static_cast<const char*>(std::memchr(equals, '\n', size_t(end - equals)));
            next = lineEnd ? lineEnd + 1 : end;
            if (!atLineStart)
                continue;
            if (!lineEnd)
                lineEnd = end;
            else if (lineEnd[-1] == '\r')
                --lineEnd;
            line.data = start;
            line.size = int(lineEnd - start);
            return true;
        }
        return false;
    }

private:
    // "LastUpdateDate" is the longest key of either format.
    static constexpr int longestKey = 14;
    const char* next;
    const char* end;
};

// Splits `line` at ";" into at most `wanted` fields and returns how many it found. The last
// wanted field ends at the next ";": what follows is never looked at, however long.
int SplitFields(const Span& line, Span* fields, int wanted)
{
    const char* start = line.data;
    const char* const end = line.data + line.size;
    for (int i = 0; i < wanted; ++i) {
        const char* separator = static_cast<const char*>(std::memchr(start, ';', size_t(end - start)));
        fields[i].data = start;
        fields[i].size = int((separator ? separator : end) - start);
        if (!separator)
            return i + 1;
        start = separator + 1;
    }
    return wanted;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// `text` without ASCII blanks at either end, and whether all that remains is plain ASCII
// that the fast paths below may take.
Span TrimAscii(Span text)
{
    while (text.size > 0 && IsBlank(text.data[0])) {
        ++text.data;
        --text.size;
    }
    while (text.size > 0 && IsBlank(text.data[text.size - 1]))
        --text.size;
    return text;
}

// A whole number as QString::toInt reads it (blanks around allowed); anything else, or a value
// beyond int, reads as 0. Short "-"? digits forms are read here, the rest by Qt.
int ReadWholeNumber(const Span& field)
{
    const Span text = TrimAscii(field);
    const bool negative = text.size > 0 && text.data[0] == '-';
    const int first = negative ? 1 : 0;
    const int digits = text.size - first;
    if (digits >= 1 && digits <= 9) {
        int value = 0;
        int i = first;
        for (; i < text.size && text.data[i] >= '0' && text.data[i] <= '9'; ++i)
            value = value * 10 + (text.data[i] - '0');
        if (i == text.size)
            return negative ? -value : value;
    }
    bool ok = false;
    // Numbers keep today's reading: a leading mark does not make a number 0.
    const int value = QString::fromUtf8(field.data, field.size).toInt(&ok, 10);
    return ok ? value : 0;
}

constexpr int maxPlainDigits = 15;
// Every power of ten up to 1e15 is exact as a double.
constexpr double powersOfTen[maxPlainDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A float in either notation with "." (blanks around allowed). Not a number, "nan", "inf" or a
// value beyond float all read as 0: such values would reach distances and drawing positions.
// "-"? digits "." digits with at most 15 digits is read here: the digits and the power of ten
// are exact doubles, so the one division gives the correctly rounded double that Qt's reader
// gives too, and both narrow it to float alike. Every other form goes to Qt.
float ReadFloat(const Span& field)
{
    const Span text = TrimAscii(field);
    const bool negative = text.size > 0 && text.data[0] == '-';
    const int first = negative ? 1 : 0;
    qint64 digits = 0;
    int digitCount = 0;
    int point = -1;
    bool plain = text.size > first;
    for (int i = first; plain && i < text.size; ++i) {
        const char c = text.data[i];
        if (c >= '0' && c <= '9' && digitCount < maxPlainDigits) {
            digits = digits * 10 + (c - '0');
            ++digitCount;
        } else if (c == '.' && point < 0) {
            point = i;
        } else {
            plain = false;
        }
    }
    if (plain) {
        const int integerDigits = point < 0 ? text.size - first : point - first;
        const int fractionDigits = point < 0 ? 0 : text.size - point - 1;
        plain = integerDigits > 0 && (point < 0 || fractionDigits > 0)
                && !(integerDigits > 1 && text.data[first] == '0');
        if (plain) {
            const double value = double(digits) / powersOfTen[fractionDigits];
            return float(negative ? -value : value);
        }
    }
    bool ok = false;
    const double value = QString::fromUtf8(field.data, field.size).toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        return 0;
    return float(value);
}

// Whether `c` begins any key of either format; entry lines begin with a number and are passed
// over by this one look-up.
bool BeginsAKey(char c)
{
    switch (c) {
    case 'C': case 'D': case 'E': case 'F': case 'L': case 'N':
    case 'S': case 'T': case 'U': case 'V':
        return true;
    default:
        return false;
    }
}

bool StartsWith(const Span& line, const char* key, int keySize)
{
    return line.size >= keySize && std::memcmp(line.data, key, size_t(keySize)) == 0;
}

Span ValueAfter(const Span& line, int keySize)
{
    return {line.data + keySize, line.size - keySize};
}

// --- road maps -------------------------------------------------------------------------------

enum class RoadMapKey { Name, Nickname, CreateDate, LastUpdateDate, ExpiryDate, Version, UID, FileType, Unit };

struct RoadMapKeyName
{
    const char* text;
    int size;
    RoadMapKey key;
};

#define PLAN_KEY(name, key) {name, int(sizeof(name) - 1), key}
const RoadMapKeyName roadMapKeys[] = {
    PLAN_KEY("Name=", RoadMapKey::Name),
    PLAN_KEY("Nickname=", RoadMapKey::Nickname),
    PLAN_KEY("CreateDate=", RoadMapKey::CreateDate),
    PLAN_KEY("LastUpdateDate=", RoadMapKey::LastUpdateDate),
    PLAN_KEY("ExpiryDate=", RoadMapKey::ExpiryDate),
    PLAN_KEY("Version=", RoadMapKey::Version),
    PLAN_KEY("UID=", RoadMapKey::UID),
    PLAN_KEY("FileType=", RoadMapKey::FileType),
    PLAN_KEY("Unit=", RoadMapKey::Unit),
};

bool ApplyRoadMapHeader(const Span& line, RoadMap& map)
{
    if (line.size == 0 || !BeginsAKey(line.data[0]))
        return false;
    for (const RoadMapKeyName& key : roadMapKeys) {
        if (!StartsWith(line, key.text, key.size))
            continue;
        const Span value = ValueAfter(line, key.size);
        switch (key.key) {
        case RoadMapKey::Name: map.Name = value.Text(); break;
        case RoadMapKey::Nickname: map.Nickname = value.Text(); break;
        case RoadMapKey::CreateDate: map.CreateDate = value.Text(); break;
        case RoadMapKey::LastUpdateDate: map.LastUpdateDate = value.Text(); break;
        case RoadMapKey::ExpiryDate: map.ExpiryDate = value.Text(); break;
        case RoadMapKey::Version: map.Version = value.Text(); break;
        case RoadMapKey::UID: map.UID = value.Text(); break;
        case RoadMapKey::FileType: map.FileType = ReadWholeNumber(value); break;
        case RoadMapKey::Unit: map.Unit = ReadWholeNumber(value); break;
        }
        return true;
    }
    return false;
}

constexpr int roadMapFields = 10;
constexpr int roadMapMinimumFields = 6;

void ApplyRoadMapEntry(const Span& line, RoadMap& map)
{
    Span fields[roadMapFields];
    const int count = SplitFields(line, fields, roadMapFields);
    if (count < roadMapMinimumFields)
        return;
    RoadMapEntry entry;
    entry.Index = ReadWholeNumber(fields[0]);
    entry.Lat = ReadFloat(fields[1]);
    entry.Lon = ReadFloat(fields[2]);
    entry.Distance = ReadFloat(fields[3]);
    entry.Speed = ReadWholeNumber(fields[4]);
    entry.Station = fields[5].Text();
    if (count >= 7)
        entry.Symbol = fields[6].Text();
    if (count >= 9) {
        entry.Elevation = ReadFloat(fields[7]);
        entry.Slope = ReadFloat(fields[8]);
    }
    if (count >= 10)
        entry.Gradient = fields[9].Text();
    map.Entries.append(std::move(entry));
}

// --- timetables -----------------------------------------------------------------------------

enum class TimeTableKey {
    Name, Nickname, Description, CreateDate, LastUpdateDate, ExpiryDate, ScheduleID, Scenario,
    TrainNumber, TrainWeight, TrainLength, Version, UID, Vmax, FileType, Unit
};

struct TimeTableKeyName
{
    const char* text;
    int size;
    TimeTableKey key;
};

const TimeTableKeyName timeTableKeys[] = {
    PLAN_KEY("Name=", TimeTableKey::Name),
    PLAN_KEY("Nickname=", TimeTableKey::Nickname),
    PLAN_KEY("Description=", TimeTableKey::Description),
    PLAN_KEY("CreateDate=", TimeTableKey::CreateDate),
    PLAN_KEY("LastUpdateDate=", TimeTableKey::LastUpdateDate),
    PLAN_KEY("ExpiryDate=", TimeTableKey::ExpiryDate),
    PLAN_KEY("ScheduleID=", TimeTableKey::ScheduleID),
    PLAN_KEY("Scenario=", TimeTableKey::Scenario),
    PLAN_KEY("TrainNumber=", TimeTableKey::TrainNumber),
    PLAN_KEY("TrainWeight=", TimeTableKey::TrainWeight),
    PLAN_KEY("TrainLength=", TimeTableKey::TrainLength),
    PLAN_KEY("Version=", TimeTableKey::Version),
    PLAN_KEY("UID=", TimeTableKey::UID),
    PLAN_KEY("Vmax=", TimeTableKey::Vmax),
    PLAN_KEY("FileType=", TimeTableKey::FileType),
    PLAN_KEY("Unit=", TimeTableKey::Unit),
};
#undef PLAN_KEY

enum class HeaderLine { None, Field, FileType };

HeaderLine ApplyTimeTableHeader(const Span& line, TrainTimeTable& table)
{
    if (line.size == 0 || !BeginsAKey(line.data[0]))
        return HeaderLine::None;
    for (const TimeTableKeyName& key : timeTableKeys) {
        if (!StartsWith(line, key.text, key.size))
            continue;
        const Span value = ValueAfter(line, key.size);
        switch (key.key) {
        case TimeTableKey::Name: table.Name = value.Text(); break;
        case TimeTableKey::Nickname: table.Nickname = value.Text(); break;
        case TimeTableKey::Description: table.Description = BrToNewline(value.Text()); break;
        case TimeTableKey::CreateDate: table.CreateDate = value.Text(); break;
        case TimeTableKey::LastUpdateDate: table.LastUpdateDate = value.Text(); break;
        case TimeTableKey::ExpiryDate: table.ExpiryDate = value.Text(); break;
        case TimeTableKey::ScheduleID: table.ScheduleID = value.Text(); break;
        case TimeTableKey::Scenario: table.Scenario = value.Text(); break;
        case TimeTableKey::TrainNumber: table.TrainNumber = value.Text(); break;
        case TimeTableKey::TrainWeight: table.TrainWeight = ReadWholeNumber(value); break;
        case TimeTableKey::TrainLength: table.TrainLength = ReadWholeNumber(value); break;
        case TimeTableKey::Version: table.Version = value.Text(); break;
        case TimeTableKey::UID: table.UID = value.Text(); break;
        case TimeTableKey::Vmax: table.Vmax = ReadWholeNumber(value); break;
        case TimeTableKey::FileType:
            table.FileType = ReadWholeNumber(value);
            return HeaderLine::FileType;
        case TimeTableKey::Unit: table.Unit = ReadWholeNumber(value); break;
        }
        return HeaderLine::Field;
    }
    return HeaderLine::None;
}

constexpr int timeTableFields = 12;
constexpr int timeTableMinimumFields = 10;

void ApplyTimeTableEntry(const Span& line, TrainTimeTable& table)
{
    Span fields[timeTableFields];
    const int count = SplitFields(line, fields, timeTableFields);
    if (count < timeTableMinimumFields)
        return;
    TimeTableEntry entry;
    entry.Index = ReadWholeNumber(fields[0]);
    entry.Lat = ReadFloat(fields[1]);
    entry.Lon = ReadFloat(fields[2]);
    entry.Distance = ReadFloat(fields[3]);
    entry.Speed = ReadWholeNumber(fields[4]);
    entry.Station = fields[5].Text();
    entry.Arrival = fields[6].Text();
    entry.Departure = fields[7].Text();
    entry.Type = ReadWholeNumber(fields[8]);
    entry.Remark = fields[9].Text();
    if (count >= 11)
        entry.Symbol = fields[10].Text();
    if (count >= 12)
        entry.Gradient = fields[11].Text();
    table.Entries.append(std::move(entry));
}

// --- writing --------------------------------------------------------------------------------

QString Number(float value)
{
    return QString::number(double(value), 'g', 6);
}

class PlanText
{
public:
    void Header(QLatin1String key, const QString& value) { text += key + value + lineEnd; }
    void Header(QLatin1String key, int value) { Header(key, QString::number(value)); }

    template <typename... Fields>
    void Entry(const Fields&... fields)
    {
        bool first = true;
        (Field(fields, first), ...);
        text += lineEnd;
    }

    QByteArray Bytes() const { return text.toUtf8(); }

private:
    void Separate(bool& first)
    {
        if (!first)
            text += QLatin1Char(';');
        first = false;
    }
    void Field(const QString& value, bool& first)
    {
        Separate(first);
        text += value;
    }
    void Field(int value, bool& first)
    {
        Separate(first);
        text += QString::number(value);
    }
    void Field(float value, bool& first)
    {
        Separate(first);
        text += Number(value);
    }

    // Written so on every platform: plans are exchanged between installations.
    const QLatin1String lineEnd{"\r\n"};
    QString text;
};

bool WriteFile(const QString& path, const QByteArray& bytes, const QString& addToMessage)
{
    QString error;
    if (WriteFileAtomically(path, bytes, &error))
        return true;
    QMessageBox::critical(nullptr, errorTitle, QStringLiteral("Can not save file\n") + error + addToMessage,
                          QMessageBox::Ok);
    return false;
}
}

bool ReadPlanFileBytes(const QString& path, QByteArray& bytes, QString* errorText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    bytes = file.readAll();
    return true;
}

bool HoldsPlanHeader(const QByteArray& bytes)
{
    KeyLineReader lines(bytes);
    Span line;
    TrainTimeTable table;
    RoadMap map;
    while (lines.Next(line))
        if (ApplyTimeTableHeader(line, table) != HeaderLine::None || ApplyRoadMapHeader(line, map))
            return true;
    return false;
}

QString BrToNewline(const QString& text)
{
    QString result = text;
    return result.replace(QLatin1String("<br>"), QLatin1String("\n"), Qt::CaseSensitive);
}

QString NewlineToBr(const QString& text)
{
    QString result = text;
    return result.replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

void ReadRoadMapBytes(const QByteArray& bytes, const QString& path, RoadMap& map)
{
    map = RoadMap();
    map.FilePath = path;
    LineReader lines(bytes);
    Span line;
    while (lines.Next(line)) {
        if (!ApplyRoadMapHeader(line, map))
            ApplyRoadMapEntry(line, map);
    }
}

bool ReadTimeTableBytes(const QByteArray& bytes, const QString& path, TrainTimeTable& table, bool headerOnly)
{
    table = TrainTimeTable();
    table.FilePath = path;
    if (headerOnly) {
        KeyLineReader lines(bytes);
        Span line;
        while (lines.Next(line)) {
            if (ApplyTimeTableHeader(line, table) == HeaderLine::FileType && table.FileType != 0 && table.FileType != 2)
                return false;
        }
        return true;
    }
    LineReader lines(bytes);
    Span line;
    while (lines.Next(line)) {
        switch (ApplyTimeTableHeader(line, table)) {
        case HeaderLine::FileType:
            if (table.FileType != 0 && table.FileType != 2)
                return false;
            break;
        case HeaderLine::Field:
            break;
        case HeaderLine::None:
            ApplyTimeTableEntry(line, table);
            break;
        }
    }
    return true;
}

void ReadTimeTableHeaderBytes(const QByteArray& bytes, TrainTimeTable& table)
{
    KeyLineReader lines(bytes);
    Span line;
    while (lines.Next(line))
        ApplyTimeTableHeader(line, table);
}

QByteArray RoadMapBytes(const RoadMap& map)
{
    PlanText text;
    text.Header(QLatin1String("Name="), map.Name);
    text.Header(QLatin1String("Nickname="), map.Nickname);
    text.Header(QLatin1String("CreateDate="), map.CreateDate);
    text.Header(QLatin1String("LastUpdateDate="), map.LastUpdateDate);
    text.Header(QLatin1String("ExpiryDate="), map.ExpiryDate);
    text.Header(QLatin1String("Version="), map.Version);
    text.Header(QLatin1String("UID="), map.UID);
    text.Header(QLatin1String("FileType="), map.FileType);
    text.Header(QLatin1String("Unit="), map.Unit);
    int speedInEffect = 0;
    for (int i = 0; i < map.Entries.size(); ++i) {
        const RoadMapEntry& e = map.Entries[i];
        if (e.Speed != 0)
            speedInEffect = e.Speed;
        text.Entry(i, e.Lat, e.Lon, e.Distance, speedInEffect, e.Station, e.Symbol, e.Elevation, e.Slope,
                   e.Gradient);
    }
    return text.Bytes();
}

QByteArray TimeTableBytes(const TrainTimeTable& table)
{
    PlanText text;
    text.Header(QLatin1String("Name="), table.Name);
    text.Header(QLatin1String("Nickname="), table.Nickname);
    text.Header(QLatin1String("ScheduleID="), table.ScheduleID);
    text.Header(QLatin1String("TrainNumber="), table.TrainNumber);
    text.Header(QLatin1String("TrainWeight="), table.TrainWeight);
    text.Header(QLatin1String("TrainLength="), table.TrainLength);
    text.Header(QLatin1String("Description="), NewlineToBr(table.Description));
    text.Header(QLatin1String("CreateDate="), table.CreateDate);
    text.Header(QLatin1String("LastUpdateDate="), table.LastUpdateDate);
    text.Header(QLatin1String("ExpiryDate="), table.ExpiryDate);
    text.Header(QLatin1String("Scenario="), table.Scenario);
    text.Header(QLatin1String("Version="), table.Version);
    text.Header(QLatin1String("UID="), table.UID);
    text.Header(QLatin1String("Vmax="), table.Vmax);
    text.Header(QLatin1String("FileType="), table.FileType);
    text.Header(QLatin1String("Unit="), table.Unit);
    int speedInEffect = 0;
    for (int i = 0; i < table.Entries.size(); ++i) {
        const TimeTableEntry& e = table.Entries[i];
        if (e.Speed != 0)
            speedInEffect = e.Speed;
        text.Entry(i, e.Lat, e.Lon, e.Distance, speedInEffect, e.Station, e.Arrival, e.Departure, e.Type,
                   e.Remark, e.Symbol, e.Gradient);
    }
    return text.Bytes();
}

bool ReadRoadMap(const QString& path, RoadMap& map)
{
    QByteArray bytes;
    if (!ReadPlanFileBytes(path, bytes))
        return false;
    ReadRoadMapBytes(bytes, path, map);
    return true;
}

bool ReadTimeTable(const QString& path, TrainTimeTable& table, bool headerOnly)
{
    QByteArray bytes;
    if (!ReadPlanFileBytes(path, bytes))
        return false;
    return ReadTimeTableBytes(bytes, path, table, headerOnly);
}

bool ReadTimeTableHeader(const QString& path, TrainTimeTable& table)
{
    table.FilePath = path;
    QByteArray bytes;
    if (!ReadPlanFileBytes(path, bytes))
        return false;
    ReadTimeTableHeaderBytes(bytes, table);
    return true;
}

bool WriteRoadMap(const QString& path, const RoadMap& map)
{
    return WriteFile(path, RoadMapBytes(map), QString());
}

bool WriteTimeTable(const QString& path, const TrainTimeTable& table)
{
    return WriteFile(path, TimeTableBytes(table), QLatin1Char('\n') + path);
}
