#pragma once

#include <QString>

// Why a file operation failed, as the program's German messages say it. The causes are worded
// here, once, so that the log pane and a box say them alike: a full disk, a file too large for
// its disk, no permission, a name too long, a read-only disk, a folder where the file is to be,
// a file or folder not there, a path through a file, a file in use, too many open files, a file
// already there, a fault of the disk. Any other reason is said as the system's own words.
class FileErrorText
{
public:
    // The worded cause of a system error code (errno; GetLastError() on Windows); empty for a
    // cause not worded here.
    static QString Cause(int systemError);

    // The reason to put into a German message. `systemText` is what the failed call said
    // (QFileDevice::errorString(), which carries the system's own text of the error);
    // `systemError` is the system's error code as the call left it, where the caller could take
    // it (0 when not). Some texts name no cause (a failed QFile::copy says "Failure to write
    // block"): the code does. The worded cause of either comes first; else `systemText` as what
    // the system says (empty when it is empty).
    static QString Reason(const QString& systemText, int systemError = 0);

    // Whether `reason` (as Reason() gave it) is a cause that stays until the user changes
    // something (no permission, a read-only disk, a folder in the file's place, a name too
    // long): a new try meets it again.
    static bool Lasting(const QString& reason);
    // The worded causes a caller finds by looking, without a failed call.
    static QString FolderInPlace();
    static QString NoPermission();

    // The system's error code of the last failed call, and a way to clear it before a call
    // whose failure leaves no code in the object that made it.
    static int LastSystemError();
    static void ClearSystemError();
};
