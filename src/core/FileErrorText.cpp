#include "FileErrorText.h"

#include <QtGlobal>

#include <cerrno>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
enum class Kind { Full, TooLarge, Permission, NameTooLong, ReadOnly, FolderInPlace };

struct WordedError
{
    int code;
    Kind cause;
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
#else
    {ENOSPC, Kind::Full},
    {EDQUOT, Kind::Full},
    {EFBIG, Kind::TooLarge},
    {EACCES, Kind::Permission},
    {EPERM, Kind::Permission},
    {ENAMETOOLONG, Kind::NameTooLong},
    {EROFS, Kind::ReadOnly},
    {EISDIR, Kind::FolderInPlace},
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
    }
    return QString();
}
}

QString FileErrorText::Cause(int systemError)
{
    for (const WordedError& worded : wordedErrors)
        if (worded.code == systemError)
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
    return systemText;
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
