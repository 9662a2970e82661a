#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSettings;

// The one way in and out of every ini file the program keeps ("lokarion.ini", "locos.cfg"):
// which files the Qt settings class may parse, how their bytes become texts and texts bytes,
// what becomes of a file it may not parse, and whether a write reached the disk.
//
// Encoding, one rule for reading and writing.
// Reading goes line by line, since a hand edit may add a line in another encoding to a file the
// program wrote (an "echo >>" under a Latin-1 locale): a line that is UTF-8 reads as UTF-8, any
// other as Windows-1252 (Latin-1 but for 0x80-0x9F, where it holds "€", "„", "–" and the like).
// A byte-order mark, CR LF line ends and a trailing Ctrl-Z (which DOS-era editors add) are no
// part of any value; section and key names read as typed. The settings class itself decodes a
// whole file with one codec and takes names as Latin-1 bytes, so before it reads a file the guard
// rewrites it in the form it reads that way: all UTF-8, names beyond ASCII in the class's own
// escapes ("%D6", "%U20AC"). The file then says what it said before; the program's own files are
// in that form already and are left alone.
// Writing is UTF-8. The settings class hands its codec one UTF-16 unit at a time, and half a
// surrogate pair (a character beyond the Basic Multilingual Plane: an emoji, a CJK extension)
// has no UTF-8 form, so such a unit, and a U+FEFF (which UTF-8 readers drop at the start of a
// text), is written in the class's own hex escape ("\xd83d"), which it reads back under any
// codec, as it still reads the escapes earlier versions wrote ("J\xfcrgen").
//
// The guard holds at every write, not only when a file is opened: a file that turned into one the
// settings class must not parse while the program ran (an editor saved it as UTF-16) is moved
// aside before the write (Sync), and the settings class's own writes from the event loop wait
// for that write instead of writing over it. A file that lost values while the program ran (a
// sync tool emptied it, an editor crashed while saving it) is written again with every value the
// program knows, at every write, the settings class's own included.
class IniFileGuard
{
public:
    enum class Problem {
        None,
        // A value the settings class would deserialise (see IniValueScanner): damaged or forged.
        SerialisedValue,
        // No text the program can read: UTF-16, a binary file, random bytes.
        NotText,
    };

    // What stands against letting the settings class parse `bytes`.
    static Problem Judge(const QByteArray& bytes);
    // The same for the file at `path`; a missing or unopenable file is no problem (it reads
    // as empty).
    static Problem JudgeFile(const QString& path);

    // A free name beside `path` for a file that could not be read: "<path>.damaged", or
    // "<path>.damaged-YYYYMMDD-HHMMSS" when that one is taken.
    static QString DamagedName(const QString& path);
    // Moves the file at `path` to DamagedName(path), unparsed and whole; returns where it went,
    // or an empty text when it could not be moved.
    static QString MoveAside(const QString& path);

    // The text of one line of a file, or of a stretch of one, by the rule above.
    static QString DecodeLine(const QByteArray& line);
    // `bytes` in the form the settings class reads by the rule above (see there). A file that
    // Judge passes still passes in this form.
    static QByteArray ReadableForm(const QByteArray& bytes);

    // A settings object over `path` in the ini format with the encoding rule above. Call it
    // only for a file that JudgeFile passed.
    static std::unique_ptr<QSettings> Open(const QString& path);
    // Readies the file of `settings` for the settings object to read it again: for a file changed
    // from outside (which JudgeFile passed), before the object's next sync.
    static void PrepareRead(QSettings& settings);

    // What a write met besides writing.
    struct SyncReport
    {
        // A file found to be one the settings class must not parse any more, moved aside.
        Problem problem = Problem::None;
        // Where it went; empty when it could not be moved (nothing was written then).
        QString to;
        // The file had lost values the settings object knew (emptied, cut short or deleted by
        // another program), found at this write or at one since the last Sync: it was written
        // again, whole.
        bool valuesPutBack = false;
    };

    // Writes what `settings` holds to its file and tells whether every change is on disk.
    // A file that no longer passes JudgeFile is first moved aside, and the new file holds every
    // value the object knows, not only the ones changed. The settings class reads a file changed
    // since it last read it before it writes, and drops whatever the file no longer holds: what
    // the file lost that way is set again and written. `report` (when given) tells of both.
    // The settings class keeps an error status for an object's whole life: a line of a
    // hand-edited file it could not parse, or a write that failed once, would make every later
    // write look failed. Then a fresh object on the same file takes the old one's place: made
    // while the old one lives, it shares the unsaved changes, retries them, and reports only that.
    static bool Sync(std::unique_ptr<QSettings>& settings, SyncReport* report = nullptr);
    // Writes pending changes and reads what the file holds now, for a file changed from outside
    // that JudgeFile passed. What the file lost is put back as at Sync, and told by the next Sync.
    static void Reread(QSettings& settings);

    // Why the file at `path` cannot be written now, in words for the user: a folder in its
    // place, a file or folder that may not be written, a full disk, or what the system says.
    // A cause that a new try meets again is said to be one. Found by writing a probe of the
    // file's size beside it, which is removed again.
    static QString WriteFailureReason(const QString& path);

private:
    static bool IsText(const QByteArray& bytes);
    static bool IsUtf8(const QByteArray& bytes);
    // Rewrites the file at `path` in ReadableForm when it is not in it and may be written.
    static void BringIntoReadableForm(const QString& path);
    // Sets the codec of the rule above on `settings`; again before each read, since the
    // settings class replaces it by its own UTF-8 codec when it reads a byte-order mark.
    static void SetCodec(QSettings& settings);
};
