#include "FileErrorText.h"

#include <QtGlobal>

#include <cerrno>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
enum class Kind {
    Full,
    TooLarge,
    Permission,
    NameTooLong,
    ReadOnly,
    FolderInPlace,
    Missing,
    NotAFolder,
    InUse,
    TooManyOpen,
    Exists,
    DeviceFault
};

struct WordedError
{
    int code;
    Kind cause;
    // The system leaves "not found" behind after every look at a path that does not exist (a
    // file class that checks a target first), so that code alone names no cause: only the text
    // of the failed call does.
    bool textOnly = false;
};

// The codes behind each cause, as the system reports them to Qt's file classes.
const WordedError wordedErrors[] = {
#ifdef Q_OS_WIN
    {ERROR_DISK_FULL, Kind::Full},
    {ERROR_HANDLE_DISK_FULL, Kind::Full},
    {ERROR_FILE_TOO_LARGE, Kind::TooLarge},
    {ERROR_ACCESS_DENIED, Kind::Permission},
    {ERROR_FILENAME_EXCED_RANGE, Kind::NameTooLong},
    {ERROR_WRITE_PROTECT, Kind::ReadOnly},
    {ERROR_FILE_NOT_FOUND, Kind::Missing, true},
    {ERROR_PATH_NOT_FOUND, Kind::Missing, true},
    {ERROR_SHARING_VIOLATION, Kind::InUse},
    {ERROR_LOCK_VIOLATION, Kind::InUse},
    {ERROR_TOO_MANY_OPEN_FILES, Kind::TooManyOpen},
    {ERROR_FILE_EXISTS, Kind::Exists},
    {ERROR_ALREADY_EXISTS, Kind::Exists},
    {ERROR_CRC, Kind::DeviceFault},
#else
    {ENOSPC, Kind::Full},
    {EDQUOT, Kind::Full},
    {EFBIG, Kind::TooLarge},
    {EACCES, Kind::Permission},
    {EPERM, Kind::Permission},
    {ENAMETOOLONG, Kind::NameTooLong},
    {EROFS, Kind::ReadOnly},
    {EISDIR, Kind::FolderInPlace},
    {ENOENT, Kind::Missing, true},
    {ENOTDIR, Kind::NotAFolder},
    {EBUSY, Kind::InUse},
    {ETXTBSY, Kind::InUse},
    {EMFILE, Kind::TooManyOpen},
    {ENFILE, Kind::TooManyOpen},
    {EEXIST, Kind::Exists},
    {EIO, Kind::DeviceFault},
#endif
};

QString Words(Kind cause)
{
    switch (cause) {
    case Kind::Full: return QString::fromUtf8("Auf dem Datenträger ist nicht genug Platz frei");
    case Kind::TooLarge: return QString::fromUtf8("Die Datei ist zu groß für den Datenträger");
    case Kind::Permission: return QString::fromUtf8("Keine Berechtigung");
    case Kind::NameTooLong: return QString::fromUtf8("Der Name ist zu lang");
    case Kind::ReadOnly: return QString::fromUtf8("Der Datenträger ist schreibgeschützt");
    case Kind::FolderInPlace: return QString::fromUtf8("An der Stelle der Datei steht ein Ordner");
    case Kind::Missing: return QString::fromUtf8("Die Datei oder ihr Ordner ist nicht vorhanden");
    case Kind::NotAFolder: return QString::fromUtf8("Ein Teil des Pfades ist kein Ordner");
    case Kind::InUse: return QString::fromUtf8("Die Datei ist in Gebrauch");
    case Kind::TooManyOpen: return QString::fromUtf8("Es sind zu viele Dateien geöffnet");
    case Kind::Exists: return QString::fromUtf8("Die Datei ist schon vorhanden");
    case Kind::DeviceFault: return QString::fromUtf8("Der Datenträger meldet einen Lese- oder Schreibfehler");
    }
    return QString();
}
}

QString FileErrorText::Cause(int systemError)
{
    for (const WordedError& worded : wordedErrors)
        if (worded.code == systemError && !worded.textOnly)
            return Words(worded.cause);
    return QString();
}

QString FileErrorText::Reason(const QString& systemText, int systemError)
{
    const QString cause = Cause(systemError);
    if (!cause.isEmpty())
        return cause;
    // Qt words a system error with the system's own text (in the language the system speaks),
    // also inside longer texts of its own ("Cannot open for output: Permission denied"), and
    // some in words of its own that say the same ("file to open is a directory").
    if (!systemText.isEmpty())
        for (const WordedError& worded : wordedErrors)
            if (systemText.contains(qt_error_string(worded.code), Qt::CaseInsensitive))
                return Words(worded.cause);
    if (systemText.isEmpty())
        return systemText;
    // A cause not worded here, in the system's own words (the language it speaks).
    return QString::fromUtf8("Das System meldet: %1").arg(systemText);
}

bool FileErrorText::Lasting(const QString& reason)
{
    for (const Kind cause : {Kind::Permission, Kind::NameTooLong, Kind::ReadOnly, Kind::FolderInPlace})
        if (reason == Words(cause))
            return true;
    return false;
}

QString FileErrorText::FolderInPlace()
{
    return Words(Kind::FolderInPlace);
}

QString FileErrorText::NoPermission()
{
    return Words(Kind::Permission);
}

int FileErrorText::LastSystemError()
{
#ifdef Q_OS_WIN
    return int(GetLastError());
#else
    return errno;
#endif
}

void FileErrorText::ClearSystemError()
{
#ifdef Q_OS_WIN
    SetLastError(0);
#else
    errno = 0;
#endif
}
