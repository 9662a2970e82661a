#include "FileErrorText.h"

#include <QtGlobal>

#include <cerrno>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
enum class Cause { Full, TooLarge, Permission, NameTooLong, ReadOnly };

struct WordedError
{
    int code;
    Cause cause;
};

// The codes behind each cause, as the system reports them to Qt's file classes.
const WordedError wordedErrors[] = {
#ifdef Q_OS_WIN
    {ERROR_DISK_FULL, Cause::Full},
    {ERROR_HANDLE_DISK_FULL, Cause::Full},
    {ERROR_FILE_TOO_LARGE, Cause::TooLarge},
    {ERROR_ACCESS_DENIED, Cause::Permission},
    {ERROR_FILENAME_EXCED_RANGE, Cause::NameTooLong},
    {ERROR_WRITE_PROTECT, Cause::ReadOnly},
#else
    {ENOSPC, Cause::Full},
    {EDQUOT, Cause::Full},
    {EFBIG, Cause::TooLarge},
    {EACCES, Cause::Permission},
    {EPERM, Cause::Permission},
    {ENAMETOOLONG, Cause::NameTooLong},
    {EROFS, Cause::ReadOnly},
#endif
};

QString Words(Cause cause)
{
    switch (cause) {
    case Cause::Full: return QString::fromUtf8("Auf dem Datenträger ist nicht genug Platz frei");
    case Cause::TooLarge: return QString::fromUtf8("Die Datei ist zu groß für den Datenträger");
    case Cause::Permission: return QString::fromUtf8("Keine Berechtigung");
    case Cause::NameTooLong: return QString::fromUtf8("Der Name ist zu lang");
    case Cause::ReadOnly: return QString::fromUtf8("Der Datenträger ist schreibgeschützt");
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
    // also inside longer texts of its own ("Cannot open for output: Permission denied").
    if (!systemText.isEmpty())
        for (const WordedError& worded : wordedErrors)
            if (systemText.contains(qt_error_string(worded.code)))
                return Words(worded.cause);
    return systemText;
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
