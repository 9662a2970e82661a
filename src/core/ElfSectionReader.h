#pragma once

#include <QByteArray>
#include <QIODevice>

// Reads one named section of an ELF file (32 or 64 bits, either byte order) without loading
// or running anything: the headers are checked against the file's size and every read is
// bounded, so a damaged or foreign file only gives "no section".
class ElfSectionReader
{
public:
    // `device` is open for reading and outlives the reader.
    explicit ElfSectionReader(QIODevice* device);

    // The first `size` bytes of the section `name`; empty when the file is not an ELF file,
    // has no such section, or the section holds fewer bytes.
    QByteArray Section(const QByteArray& name, int size);

    // A number of `width` bytes (2, 4 or 8) at `offset` of `data`, in the file's byte order.
    quint64 Number(const QByteArray& data, int offset, int width) const;

private:
    struct SectionHeader
    {
        quint32 name = 0;
        quint32 type = 0;
        quint64 offset = 0;
        quint64 size = 0;
    };

    bool ReadIdentification();
    bool ReadSectionTable();
    SectionHeader HeaderAt(int index) const;
    QByteArray ReadAt(quint64 offset, quint64 size);

    QIODevice* device;
    bool is64 = false;
    bool littleEndian = true;
    QByteArray sectionTable;
    int sectionCount = 0;
    int sectionEntrySize = 0;
    int nameTableIndex = 0;
};
