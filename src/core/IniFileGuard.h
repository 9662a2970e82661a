#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSettings;

// The one way in and out of every ini file the program keeps ("lokarion.ini", "locos.cfg"):
// which files the Qt settings class may parse, in which text encoding, what becomes of one it
// may not, and whether a write reached the disk.
//
// Encoding: the files are read and written as UTF-8, so that a text with umlauts typed into
// the file by hand (with or without a byte-order mark) reads as typed, and the program's own
// writes stay readable by the next start. Escapes the program wrote before ("J\xfcrgen") read
// as they always did. A file that is text but no valid UTF-8 (a hand edit saved as Latin-1 or
// Windows-1252) is read as Latin-1, as it always was; the program's next write of it holds
// only ASCII escapes, and from then on it is UTF-8 like any other.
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

    // A settings object over `path` in the ini format with the encoding rule above. Call it
    // only for a file that JudgeFile passed.
    static std::unique_ptr<QSettings> Open(const QString& path);
    // Sets the encoding of `settings` by the rule above for its file as it is now: for a file
    // changed from outside, before the settings object reads it again.
    static void ChooseEncoding(QSettings& settings);

    // Writes what `settings` holds to its file and tells whether every change is on disk.
    // The settings class keeps an error status for an object's whole life: a line of a
    // hand-edited file it could not parse, or a write that failed once, would make every later
    // write look failed. Then a fresh object on the same file takes the old one's place: made
    // while the old one lives, it shares the unsaved changes, retries them, and reports only that.
    static bool Sync(std::unique_ptr<QSettings>& settings);

    // Why a file in the folder of `path` cannot be written now, in words for the user: a full
    // disk, a folder that takes no files, or what the system says. Found by writing a probe of
    // the file's size beside it, which is removed again.
    static QString WriteFailureReason(const QString& path);

private:
    static bool IsText(const QByteArray& bytes);
    static bool IsUtf8(const QByteArray& bytes);
};
