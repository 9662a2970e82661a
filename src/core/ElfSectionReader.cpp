/*
 * Locates a named ELF section without trusting any header field. The identification bytes give the
 * class and byte order, and Number and the other readers depend on both. The ELF header then gives
 * where the section table is, how big it is and which entry holds the name table, and that table
 * is loaded with bounded reads. Section() resolves each entry's name through the name table and
 * reads the leading bytes it was asked for. Every Section() call parses the headers again from the
 * start.
 */
#include "ElfSectionReader.h"

#include <climits>

namespace {
// Type of a section that takes no room in the file, so its offset and size point at no bytes of
// it.
const quint32 sectionTypeNoBits = 8;
// Section indices from here up are reserved and name no real section.
const quint16 firstReservedIndex = 0xff00;
// The section-name table of a real executable is a few hundred bytes.
const quint64 maxNameTableSize = 1 << 20;
const quint64 maxSectionTableSize = 16 << 20;
}

ElfSectionReader::ElfSectionReader(QIODevice* device)
    : device(device)
{
}

// Builds the value most significant byte first: for little endian it walks from the last byte
// back, so bytes 34 12 at width 2 give 0x1234.
quint64 ElfSectionReader::Number(const QByteArray& data, int offset, int width) const
{
    quint64 value = 0;
    for (int i = 0; i < width; ++i) {
        const int at = littleEndian ? offset + width - 1 - i : offset + i;
        value = (value << 8) | quint8(data.at(at));
    }
    return value;
}

QByteArray ElfSectionReader::ReadAt(quint64 offset, quint64 size)
{
    const quint64 fileSize = quint64(device->size());
    // Compares size with the room left after offset rather than summing them, which could wrap;
    // the INT_MAX bound keeps the read within what a QByteArray holds.
    if (offset > fileSize || size > fileSize - offset || size > quint64(INT_MAX))
        return QByteArray();
    if (!device->seek(qint64(offset)))
        return QByteArray();
    const QByteArray data = device->read(qint64(size));
    // A short read gives empty, never a partial block.
    return quint64(data.size()) == size ? data : QByteArray();
}

bool ElfSectionReader::ReadIdentification()
{
    const QByteArray ident = ReadAt(0, 16);
    if (ident.size() != 16 || !ident.startsWith("\x7f" "ELF"))
        return false;
    // Byte 4 is the class (1 for 32-bit, 2 for 64-bit) and byte 5 the encoding (1 for little, 2
    // for big endian).
    const char fileClass = ident.at(4);
    const char encoding = ident.at(5);
    if ((fileClass != 1 && fileClass != 2) || (encoding != 1 && encoding != 2))
        return false;
    is64 = fileClass == 2;
    littleEndian = encoding == 1;
    return true;
}

bool ElfSectionReader::ReadSectionTable()
{
    const QByteArray header = ReadAt(0, is64 ? 64 : 52);
    if (header.isEmpty())
        return false;
    // The table offset sits at 0x28 in 64-bit headers and 0x20 in 32-bit ones; entry size, count
    // and name-table index follow as three 2-byte fields.
    const quint64 tableOffset = is64 ? Number(header, 0x28, 8) : Number(header, 0x20, 4);
    const int fieldsAt = is64 ? 0x3a : 0x2e;
    sectionEntrySize = int(Number(header, fieldsAt, 2));
    sectionCount = int(Number(header, fieldsAt + 2, 2));
    nameTableIndex = int(Number(header, fieldsAt + 4, 2));
    // Files with more sections than the header can count keep the real numbers elsewhere;
    // executables of ours never need that.
    if (sectionEntrySize < (is64 ? 64 : 40) || sectionCount == 0 || nameTableIndex >= sectionCount
        || nameTableIndex >= firstReservedIndex)
        return false;
    const quint64 tableSize = quint64(sectionEntrySize) * quint64(sectionCount);
    if (tableSize > maxSectionTableSize)
        return false;
    sectionTable = ReadAt(tableOffset, tableSize);
    return !sectionTable.isEmpty();
}

ElfSectionReader::SectionHeader ElfSectionReader::HeaderAt(int index) const
{
    // index is below sectionCount, so every field read stays inside the table that
    // ReadSectionTable loaded.
    const int at = index * sectionEntrySize;
    SectionHeader header;
    header.name = quint32(Number(sectionTable, at, 4));
    header.type = quint32(Number(sectionTable, at + 4, 4));
    header.offset = is64 ? Number(sectionTable, at + 0x18, 8) : Number(sectionTable, at + 0x10, 4);
    header.size = is64 ? Number(sectionTable, at + 0x20, 8) : Number(sectionTable, at + 0x14, 4);
    return header;
}

QByteArray ElfSectionReader::Section(const QByteArray& name, int size)
{
    if (!device->isReadable() || device->isSequential())
        return QByteArray();
    if (!ReadIdentification() || !ReadSectionTable())
        return QByteArray();
    const SectionHeader nameHeader = HeaderAt(nameTableIndex);
    if (nameHeader.size > maxNameTableSize)
        return QByteArray();
    const QByteArray names = ReadAt(nameHeader.offset, nameHeader.size);
    for (int i = 0; i < sectionCount; ++i) {
        const SectionHeader header = HeaderAt(i);
        if (header.name >= quint64(names.size()) || header.type == sectionTypeNoBits)
            continue;
        const int end = names.indexOf('\0', int(header.name));
        if (end < 0 || names.mid(int(header.name), end - int(header.name)) != name)
            continue;
        // The first section of that name decides: when it is too small the result is empty and no
        // later match is tried.
        if (header.size < quint64(size))
            return QByteArray();
        return ReadAt(header.offset, quint64(size));
    }
    return QByteArray();
}
