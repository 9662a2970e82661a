#pragma once

#include <QByteArray>
#include <QString>

// Files that tests lay out before the code under test runs, and read back afterwards.
class TestFiles
{
public:
    // Writes `contents` to `path`, making its folder first; false when that failed.
    static bool Write(const QString& path, const QByteArray& contents = "x");
    // The whole file, or "<missing>" when it cannot be read, so that no expected
    // contents match a file that is not there.
    static QByteArray Contents(const QString& path);

    // `text` as an editor that saves in UTF-16 (little endian) writes it, with or without its
    // byte-order mark.
    static QByteArray Utf16(const QString& text, bool withMark = true);
    // `size` bytes of noise, the same at every run.
    static QByteArray Noise(int size);
};
