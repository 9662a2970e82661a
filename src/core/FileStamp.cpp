/*
 * Fills a FileStamp from one stat() call on Linux and from QFileInfo elsewhere; a missing or
 * unreadable file keeps size -1.
 */
#include "FileStamp.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

FileStamp FileStamp::Of(const QString& path)
{
    FileStamp stamp;
#if defined(Q_OS_LINUX)
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return stamp;
    stamp.size = status.st_size;
    // Nanoseconds since the epoch: whole seconds times one billion plus the nanosecond part.
    stamp.modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return stamp;
    stamp.size = info.size();
    stamp.modified = info.lastModified().toMSecsSinceEpoch();
#endif
    return stamp;
}
