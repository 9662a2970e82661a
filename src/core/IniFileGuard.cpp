#include "IniFileGuard.h"

#include "AtomicFileWrite.h"
#include "FileErrorText.h"
#include "IniValueScanner.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QTextCodec>
#include <QVariant>

namespace {

const char utf8Mark[] = "\xEF\xBB\xBF";
// The end-of-file mark DOS-era editors put after the text.
const char endMark = '\x1A';

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray WithoutEndMark(QByteArray bytes)
{
    while (bytes.endsWith(endMark))
        bytes.chop(1);
    return bytes;
}

bool IsAscii(const QByteArray& bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QString FromWindows1252(const QByteArray& bytes)
{
    // 0x80-0x9F; the five bytes the code page leaves free keep their Latin-1 meaning, as Windows
    // itself reads them. Every other byte is its Latin-1 character.
    static const ushort high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text(bytes.size(), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        text[i] = QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : ushort(b));
    }
    return text;
}

// A name (section or key) beyond ASCII in the settings class's escapes, one per UTF-16 unit: it
// reads name bytes as Latin-1 and nothing else.
QByteArray EscapedName(const QByteArray& utf8)
{
    QByteArray escaped;
    for (const QChar c : IniFileGuard::DecodeLine(utf8)) {
        const ushort unit = c.unicode();
        if (unit < 0x80)
            escaped += char(unit);
        else if (unit <= 0xFF)
            escaped += '%' + QByteArray::number(unit, 16).toUpper().rightJustified(2, '0');
        else
            escaped += "%U" + QByteArray::number(unit, 16).toUpper().rightJustified(4, '0');
    }
    return escaped;
}

QByteArray WithEscapedNames(const QByteArray& utf8)
{
    if (IsAscii(utf8))
        return utf8;
    QByteArray result;
    int copied = 0;
    for (const auto& range : IniValueScanner::NameRanges(utf8)) {
        const QByteArray name = utf8.mid(range.first, range.second - range.first);
        if (IsAscii(name))
            continue;
        result += utf8.mid(copied, range.first - copied) + EscapedName(name);
        copied = range.second;
    }
    return copied == 0 ? utf8 : result + utf8.mid(copied);
}

// The rule's codec as the settings class uses it: it decodes a value in stretches (between
// escapes, quotes and commas) and encodes it one UTF-16 unit at a time.
class IniTextCodec : public QTextCodec
{
public:
    QByteArray name() const override { return "Lokarion ini text"; }
    int mibEnum() const override { return -7010; }  // no registered encoding

protected:
    QString convertToUnicode(const char* in, int length, ConverterState*) const override
    {
        return IniFileGuard::DecodeLine(QByteArray::fromRawData(in, length));
    }

    QByteArray convertFromUnicode(const QChar* in, int length, ConverterState*) const override
    {
        QByteArray bytes;
        for (int i = 0; i < length; ++i) {
            const QChar c = in[i];
            if (c.isHighSurrogate() && i + 1 < length && in[i + 1].isLowSurrogate()) {
                bytes += QString(in + i, 2).toUtf8();
                ++i;
            } else if (c.isSurrogate() || c.unicode() == 0xFEFF) {
                // "\;" is an escape that stands for nothing: it ends the hex digits, so that a
                // digit written next is not read as one of them.
                bytes += "\\x" + QByteArray::number(c.unicode(), 16) + "\\;";
            } else {
                bytes += QString(c).toUtf8();
            }
        }
        return bytes;
    }
};

QTextCodec* Codec()
{
    // Qt keeps every codec made for the rest of the run.
    static QTextCodec* const codec = new IniTextCodec;
    return codec;
}

// Syncs `settings` with its file. The settings class reads a file that changed since it last read
// it before it writes, and drops every value the file no longer holds: values lost that way (a
// sync tool emptied the file, an editor crashed while saving it, another program deleted it) are
// set again and written at once. True when any were.
bool SyncKeepingValues(QSettings& settings)
{
    // Keys as the settings class lists them: a line of a hand-edited file may give a key that
    // it lists but would not find by its name.
    QHash<QString, QVariant> known;
    for (const QString& key : settings.allKeys())
        known.insert(key, settings.value(key));
    settings.sync();
    for (const QString& key : settings.allKeys())
        known.remove(key);
    for (auto it = known.cbegin(); it != known.cend(); ++it)
        settings.setValue(it.key(), it.value());
    if (known.isEmpty())
        return false;
    settings.sync();
    return true;
}

// The settings class writes its changes from the event loop on its own, shortly after they are
// made. Such a write must not go over a file that turned into one it may not parse since it was
// read (it would read it first, as junk, and write the junk back): it is held back then, and
// the next IniFileGuard::Sync writes, after moving the file aside. Otherwise it is made here, the
// file in the form the settings class reads right, and with what the file lost put back.
class AutoWriteGate : public QObject
{
public:
    using QObject::QObject;

    // Values put back by a write since the last IniFileGuard::Sync asked.
    bool valuesPutBack = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        auto* settings = qobject_cast<QSettings*>(watched);
        if (!settings)
            return false;
        if (IniFileGuard::JudgeFile(settings->fileName()) != IniFileGuard::Problem::None)
            return true;
        IniFileGuard::PrepareRead(*settings);
        // Its own sync leaves the settings class ready for the next write from the event loop.
        if (SyncKeepingValues(*settings))
            valuesPutBack = true;
        return true;
    }
};

// Notes values put back outside a Sync, for the next Sync's report.
void NoteValuesPutBack(QSettings& settings)
{
    if (auto* gate = settings.findChild<AutoWriteGate*>())
        gate->valuesPutBack = true;
}

// Whether values were put back since the last call, for the settings object's next report.
bool TakeValuesPutBack(QSettings& settings, bool putBackNow)
{
    auto* gate = settings.findChild<AutoWriteGate*>();
    if (!gate)
        return putBackNow;
    const bool any = gate->valuesPutBack || putBackNow;
    gate->valuesPutBack = false;
    return any;
}

} // namespace

// Text has no NUL and no control characters but the blanks an editor leaves (tab, line and
// page breaks); UTF-16 starts with its own mark, and ASCII in it is full of NULs.
bool IniFileGuard::IsText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != '\v')
            return false;
    }
    return true;
}

bool IniFileGuard::IsUtf8(const QByteArray& bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

IniFileGuard::Problem IniFileGuard::Judge(const QByteArray& bytes)
{
    if (!IsText(WithoutEndMark(bytes)))
        return Problem::NotText;
    if (IniValueScanner::HoldsSerialisedValue(bytes))
        return Problem::SerialisedValue;
    return Problem::None;
}

IniFileGuard::Problem IniFileGuard::JudgeFile(const QString& path)
{
    return Judge(FileBytes(path));
}

QString IniFileGuard::DamagedName(const QString& path)
{
    const QString name = path + ".damaged";
    if (!QFileInfo::exists(name))
        return name;
    return name + "-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
}

QString IniFileGuard::MoveAside(const QString& path)
{
    const QString aside = DamagedName(path);
    return QFile::rename(path, aside) ? aside : QString();
}

QString IniFileGuard::DecodeLine(const QByteArray& line)
{
    // A U+FEFF at the start is a character of the text here, not a mark to drop.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(line.constData(), line.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    return FromWindows1252(line);
}

QByteArray IniFileGuard::ReadableForm(const QByteArray& bytes)
{
    if (IsAscii(bytes) && !bytes.endsWith(endMark))
        return bytes;
    const QByteArray text = WithoutEndMark(bytes);
    QByteArray utf8;
    utf8.reserve(text.size() + text.size() / 8);
    int start = 0;
    while (start < text.size()) {
        int end = start;
        while (end < text.size() && text.at(end) != '\n' && text.at(end) != '\r')
            ++end;
        QByteArray line = text.mid(start, end - start);
        // The mark of a file, or of one pasted into it, is no part of a line.
        while (line.startsWith(utf8Mark))
            line.remove(0, 3);
        utf8 += IsUtf8(line) ? line : DecodeLine(line).toUtf8();
        if (end < text.size())
            utf8 += text.at(end);
        start = end + 1;
    }
    return WithEscapedNames(utf8);
}

void IniFileGuard::BringIntoReadableForm(const QString& path)
{
    const QByteArray bytes = FileBytes(path);
    const QByteArray form = ReadableForm(bytes);
    if (form == bytes || !QFileInfo(path).isWritable() || Judge(form) != Problem::None)
        return;
    // When it cannot be written now, the codec still reads each stretch of a value by the rule;
    // only names beyond ASCII read as Latin-1 then.
    WriteFileAtomically(path, form);
}

void IniFileGuard::SetCodec(QSettings& settings)
{
    // The values are parsed on first use after a read, so the codec set here is the one they
    // are read with.
    settings.setIniCodec(Codec());
}

std::unique_ptr<QSettings> IniFileGuard::Open(const QString& path)
{
    BringIntoReadableForm(path);
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    SetCodec(*settings);
    settings->installEventFilter(new AutoWriteGate(settings.get()));
    return settings;
}

void IniFileGuard::PrepareRead(QSettings& settings)
{
    BringIntoReadableForm(settings.fileName());
    SetCodec(settings);
}

void IniFileGuard::Reread(QSettings& settings)
{
    PrepareRead(settings);
    if (SyncKeepingValues(settings))
        NoteValuesPutBack(settings);
}

bool IniFileGuard::Sync(std::unique_ptr<QSettings>& settings, SyncReport* report)
{
    SyncReport found;
    const QString path = settings->fileName();
    found.problem = JudgeFile(path);
    bool putBack = false;
    if (found.problem != Problem::None) {
        // The file turned into one the settings class must not parse since it was read; it would
        // read it before writing and keep the junk. It is kept aside whole, and the new file
        // holds every value known here, as the file held them when it was last read.
        found.to = MoveAside(path);
        if (found.to.isEmpty()) {
            if (report)
                *report = found;
            return false;
        }
        for (const QString& key : settings->allKeys())
            settings->setValue(key, settings->value(key));
        SetCodec(*settings);
        settings->sync();
    } else {
        BringIntoReadableForm(path);
        SetCodec(*settings);
        putBack = SyncKeepingValues(*settings);
    }
    found.valuesPutBack = TakeValuesPutBack(*settings, putBack);
    if (report)
        *report = found;
    if (settings->status() == QSettings::NoError)
        return true;
    auto fresh = Open(path);
    settings = std::move(fresh);
    return settings->status() == QSettings::NoError;
}

namespace {
// A worded cause as a sentence of its own; one that a new try meets again is said to be one.
QString Sentence(const QString& reason)
{
    return FileErrorText::Lasting(reason) ? reason + QString::fromUtf8("; ein neuer Versuch ändert daran nichts.")
                                          : reason + ".";
}

// The cause as a sentence of its own.
QString SystemSays(const QString& systemText)
{
    return Sentence(FileErrorText::Reason(systemText));
}
}

QString IniFileGuard::WriteFailureReason(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    // The settings class replaces the file by a new one, which no folder of that name gives way to.
    if (info.isDir())
        return Sentence(FileErrorText::FolderInPlace());
    QTemporaryFile probe(info.absolutePath() + "/lokarion-probe-XXXXXX");
    if (!probe.open()) {
        const QString reason = FileErrorText::Reason(probe.errorString());
        return QString::fromUtf8("Im Ordner %1 können keine Dateien angelegt werden (%2)%3")
            .arg(folder, reason,
                 FileErrorText::Lasting(reason) ? QString::fromUtf8("; ein neuer Versuch ändert daran nichts.")
                                                : QString("."));
    }
    probe.close();
    // Unbuffered, so that the system's own word for a failed write is kept.
    QFile file(probe.fileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SystemSays(file.errorString());
    // Room for the file as it is and a page more: the settings class writes a whole new copy.
    const qint64 needed = info.size() + 4096;
    const QByteArray block(int(qMin<qint64>(needed, 1 << 20)), ' ');
    // A write that the disk takes only in part comes back short; the one after it says why.
    qint64 written = 0;
    while (written < block.size()) {
        const qint64 now = file.write(block.constData() + written, block.size() - written);
        if (now <= 0)
            break;
        written += now;
    }
    if (written == block.size()) {
        // The settings class does not replace a file it may not write, though the folder takes new ones.
        if (info.exists() && !info.isWritable())
            return Sentence(FileErrorText::NoPermission());
        return QString::fromUtf8("Der Grund ist nicht bekannt; ein neuer Versuch gelingt vielleicht.");
    }
    const QString said = file.errorString();
    file.close();
    const QStorageInfo storage(info.absolutePath());
    if (storage.isValid() && storage.bytesAvailable() < needed)
        return QString::fromUtf8("Auf dem Datenträger ist nicht genug Platz frei.");
    return SystemSays(said);
}
