/*
 * Reads an executable's file version into a byte block and a translation word, from the Windows
 * version resource or from a version record in an ELF section elsewhere. Both Open() versions call
 * Release() first, so a failed Open leaves nothing loaded, and FileVersion() then formats the four
 * numbers from the block.
 */
#include "FileVersionInfo.h"

#include "VersionRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include "ElfSectionReader.h"
#endif

namespace {
// The name the program has on Windows, which callers use on every platform.
const QString windowsProgramName = QStringLiteral("Lokarion.exe");
const QString localProgramName = QStringLiteral("lokarion");
}

QString FileVersionInfo::LocalFileName(const QString& name)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return name;
    // Without an application object the program's folder is not known, so a bare name is looked up
    // in the current folder instead.
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
#ifdef Q_OS_WIN
    return folder + "/" + name;
#else
    // Elsewhere the program's Windows name, in any letter case, is read from the local program
    // name beside the running program.
    const bool isProgram = name.compare(windowsProgramName, Qt::CaseInsensitive) == 0;
    return folder + "/" + (isProgram ? localProgramName : name);
#endif
}

QString FileVersionInfo::ProgramVersionText()
{
    FileVersionInfo info;
    info.Open(windowsProgramName);
    return "v" + info.FileVersion().replace(QLatin1Char(','), QLatin1Char('.'));
}

void FileVersionInfo::Release()
{
    block.clear();
    translation = 0;
}

#ifdef Q_OS_WIN

bool FileVersionInfo::Open(const QString& name)
{
    Release();
    const std::wstring path = QDir::toNativeSeparators(LocalFileName(name)).toStdWString();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    if (size == 0)
        return false;
    QByteArray buffer(int(size), '\0');
    if (!GetFileVersionInfoW(path.c_str(), 0, size, buffer.data()))
        return false;
    void* table = nullptr;
    UINT tableLength = 0;
    // The translation table must hold at least one entry of two 16-bit words: the language id,
    // then the code page.
    if (!VerQueryValueW(buffer.constData(), L"\\VarFileInfo\\Translation", &table, &tableLength)
        || tableLength < 4)
        return false;
    const auto* entry = static_cast<const WORD*>(table);
    block = buffer;
    // Language id in the high 16 bits and code page in the low 16 bits, as Translation() hands
    // them out.
    translation = (quint32(entry[0]) << 16) | entry[1];
    return true;
}

QString FileVersionInfo::FileVersion() const
{
    if (block.isEmpty())
        return QString();
    void* root = nullptr;
    UINT rootLength = 0;
    if (!VerQueryValueW(block.constData(), L"\\", &root, &rootLength) || rootLength < sizeof(VS_FIXEDFILEINFO))
        return QString();
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(root);
    return QString("%1,%2,%3,%4")
        .arg(HIWORD(fixed->dwFileVersionMS))
        .arg(LOWORD(fixed->dwFileVersionMS))
        .arg(HIWORD(fixed->dwFileVersionLS))
        .arg(LOWORD(fixed->dwFileVersionLS));
}

#else

bool FileVersionInfo::Open(const QString& name)
{
    Release();
    QFile file(LocalFileName(name));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ElfSectionReader reader(&file);
    const QByteArray raw = reader.Section(LOKARION_VERSION_SECTION, sizeof(LokarionVersionRecord));
    // A section of any other size, or one without the record's magic prefix, is not taken as a
    // version record.
    if (raw.size() != int(sizeof(LokarionVersionRecord)) || !raw.startsWith(LOKARION_VERSION_MAGIC))
        return false;
    // Kept in this program's byte order, whatever the file's is.
    LokarionVersionRecord record;
    memcpy(record.magic, raw.constData(), sizeof(record.magic));
    for (int i = 0; i < 4; ++i)
        record.fileVersion[i] = quint16(reader.Number(raw, int(offsetof(LokarionVersionRecord, fileVersion)) + 2 * i, 2));
    record.translation = quint32(reader.Number(raw, int(offsetof(LokarionVersionRecord, translation)), 4));
    block = QByteArray(reinterpret_cast<const char*>(&record), sizeof(record));
    translation = record.translation;
    return true;
}

QString FileVersionInfo::FileVersion() const
{
    // Only a block of exactly one record's size, as Open() stores it, is read back.
    if (block.size() != int(sizeof(LokarionVersionRecord)))
        return QString();
    LokarionVersionRecord record;
    memcpy(&record, block.constData(), sizeof(record));
    return QString("%1,%2,%3,%4")
        .arg(record.fileVersion[0])
        .arg(record.fileVersion[1])
        .arg(record.fileVersion[2])
        .arg(record.fileVersion[3]);
}

#endif
