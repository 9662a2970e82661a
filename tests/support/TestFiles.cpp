/*
 * Static helpers that write, read back and build file contents for tests.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

bool TestFiles::Write(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // False when the file cannot be opened or fewer bytes are written than were given.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

QByteArray TestFiles::Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray TestFiles::Utf16(const QString& text, bool withMark)
{
    QByteArray bytes = withMark ? QByteArray("\xFF\xFE") : QByteArray();
    for (const QChar c : text) {
        // Low byte first, then high byte: 'A' (0x0041) becomes 0x41 0x00.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray TestFiles::Noise(int size)
{
    // A fixed seed makes every run produce the same bytes.
    QRandomGenerator generator(4711);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}
