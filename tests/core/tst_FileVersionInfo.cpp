/*
 * Tests reading the version record of an executable: the file version text and the translation
 * code found through the file's section table. Open returns false and leaves both values empty for
 * executables without a record, for damaged or truncated files, and for missing paths and folders.
 * A failed Open also clears the values of an earlier successful one. LocalFileName turns a bare
 * program name into a path beside the running test.
 */
#include "FileVersionInfo.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QFile>

class TestFileVersionInfo : public QObject
{
    Q_OBJECT

private:
    // Returns the path even when the file cannot be written, so that case shows up later as a
    // failed Open.
    static QString Scratch(const QString& name, const QByteArray& contents)
    {
        const QString path = TestSettingsFile::WorkFolder() + "/" + name;
        QDir().mkpath(TestSettingsFile::WorkFolder());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
        return path;
    }

    // Gives an empty array when the file cannot be read; the size check below then fails the whole
    // table.
    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void readsTheRecordOfAnExecutable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("version");
        QTest::newRow("stand-in") << VERSIONED_PROGRAM << "2,0,10,3";
        QTest::newRow("the program") << LOKARION_PROGRAM << "1,1,1,279";
    }
    void readsTheRecordOfAnExecutable()
    {
        QFETCH(QString, path);
        QFETCH(QString, version);
        FileVersionInfo info;
        QVERIFY(info.Open(path));
        QCOMPARE(info.FileVersion(), version);
        // Both executables carry the same translation code.
        QCOMPARE(info.Translation(), 0x040704B0u);
    }

    void filesWithoutARecord_data()
    {
        const QByteArray program = Contents(VERSIONED_PROGRAM);
        // Guards the byte edits below, which write into a copy at indexes up to 0x3f.
        QVERIFY(program.size() > 1000);
        QByteArray badTable = program;
        // The section table's offset (64-bit header) pointing far beyond the file.
        for (int i = 0x28; i < 0x30; ++i)
            badTable[i] = char(0x7f);
        QByteArray badNames = program;
        // The index of the section-name table (64-bit header) beyond the section count.
        badNames[0x3e] = char(0xfe);
        badNames[0x3f] = char(0xff);

        QTest::addColumn<QString>("path");
        // The test executable itself is a valid executable that has no version record.
        QTest::newRow("executable without record") << QCoreApplication::applicationFilePath();
        QTest::newRow("missing file") << TestSettingsFile::WorkFolder() + "/nothing";
        QTest::newRow("text file") << Scratch("text", "LOKVER01 is no executable\n");
        QTest::newRow("empty file") << Scratch("empty", QByteArray());
        // Only the first 200 bytes of a valid executable.
        QTest::newRow("truncated executable") << Scratch("truncated", program.left(200));
        QTest::newRow("section table beyond the file") << Scratch("badtable", badTable);
        QTest::newRow("name table out of range") << Scratch("badnames", badNames);
        QTest::newRow("a folder") << TestSettingsFile::WorkFolder();
    }
    void filesWithoutARecord()
    {
        QFETCH(QString, path);
        FileVersionInfo info;
        QVERIFY(!info.Open(path));
        QCOMPARE(info.FileVersion(), QString());
        QCOMPARE(info.Translation(), 0u);
    }

    void failedOpenReleasesTheEarlierVersion()
    {
        FileVersionInfo info;
        QVERIFY(info.Open(VERSIONED_PROGRAM));
        // The failed second Open must not leave the first file's version in place.
        QVERIFY(!info.Open(QCoreApplication::applicationFilePath()));
        QCOMPARE(info.FileVersion(), QString());
        QCOMPARE(info.Translation(), 0u);
    }

    void programNameIsLookedUpBesideTheRunningProgram()
    {
        const QString here = QCoreApplication::applicationDirPath();
        // A name ending in .exe maps to a lower-case name without the extension beside the running
        // test, any other bare name keeps its form, and an absolute path stays as it is.
        QCOMPARE(FileVersionInfo::LocalFileName("Lokarion.exe"), here + "/lokarion");
        QCOMPARE(FileVersionInfo::LocalFileName("other"), here + "/other");
        QCOMPARE(FileVersionInfo::LocalFileName("/x/Lokarion.exe"), QString("/x/Lokarion.exe"));
        // No program is beside this test, so the program's own version is not found.
        FileVersionInfo info;
        QVERIFY(!info.Open("Lokarion.exe"));
        QCOMPARE(info.FileVersion(), QString());
    }
};

LOKARION_TEST_MAIN(TestFileVersionInfo)
#include "tst_FileVersionInfo.moc"
