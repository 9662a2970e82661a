#pragma once

#include <QString>

// A file's size and last modification time as the file system gives them, to notice that
// someone else changed the file. Read with a plain stat() where there is one: QFileInfo hands
// the time out as local time, and the C library reads the time-zone file again for each such
// conversion, which costs more than everything else a periodic look does.
struct FileStamp
{
    qint64 size = -1;  // -1: there is no file
    qint64 modified = 0;  // in the file system's own unit and epoch; only compared

    static FileStamp Of(const QString& path);
    bool Exists() const { return size >= 0; }
    bool operator==(const FileStamp& other) const { return size == other.size && modified == other.modified; }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
