#include "LocoAssignmentFile.h"
#include "LocoData.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QSettings>
#include <QTemporaryDir>

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// A small configuration file of our own: one controller line names the slot.
void WriteConfig(const QString& workFolder, const QString& name, const QString& slotKey, int id)
{
    WriteBytes(workFolder + "/lococonfig/" + name,
               QString("Version=%1\n%2=%3:Ctrl:0:0:1:0:0:0:0\n").arg(name, slotKey).arg(id).toUtf8());
}

} // namespace

class TestLocoAssignments : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString NewWorkFolder()
    {
        static int count = 0;
        const QString folder = dir.filePath(QString("work%1").arg(++count));
        QDir().mkpath(folder + "/lococonfig");
        return folder;
    }

private slots:
    void writeAndReadBack()
    {
        const QString path = dir.filePath("roundtrip/locos.cfg");
        QDir().mkpath(QFileInfo(path).path());
        const QVector<LocoAssignment> list = {
            // Any text a simulator reports: beyond the Basic Multilingual Plane, a leading U+FEFF,
            // a digit after an emoji, a ":" in a controller name.
            {"ICE", QString::fromUtf8("Züge 🚆.cfg"),
             {"A", "DTG:ICE 3:Steuerwagen", QString::fromUtf8("Anna 🚂1"), QString::fromUtf8("𠀋"),
              QChar(0xFEFF) + QString("Lok")}},
            {"BR101", "D:/old/br101.cfg", {"A", "B", "Lok mit Ümlaut", "a=b;c\\d"}},
            {"Leer", "leer.cfg", {}},
        };
        QVERIFY(LocoData::WriteLocoAssignments(path, list));

        QVector<LocoAssignment> read = {{"already", "there.cfg", {"X"}}};
        // Read from a copy, as the next start reads the disk: for a file it wrote, the settings
        // class would answer from memory.
        QVERIFY(QFile::copy(path, path + ".next"));
        QVERIFY(LocoData::ReadLocoAssignments(path + ".next", read));
        // Appended, not replaced; groups come sorted by name.
        QCOMPARE(read.size(), 4);
        QCOMPARE(read[0].configName, QString("already"));
        QCOMPARE(read[1].configName, QString("BR101"));
        QCOMPARE(read[1].fileName, QString("D:/old/br101.cfg"));
        QCOMPARE(read[1].locos, list[1].locos);
        QCOMPARE(read[2].configName, QString("ICE"));
        QCOMPARE(read[2].fileName, list[0].fileName);
        QCOMPARE(read[2].locos, list[0].locos);
        QCOMPARE(read[3].configName, QString("Leer"));
        QVERIFY(read[3].locos.isEmpty());

        // The settings class's own layout: 1-based array elements and a size.
        QSettings raw(path, QSettings::IniFormat);
        QCOMPARE(raw.value("BR101/filename").toString(), QString("D:/old/br101.cfg"));
        QCOMPARE(raw.value("BR101/locos/size").toInt(), 4);
        QCOMPARE(raw.value("BR101/locos/2/loco").toString(), QString("B"));
        QCOMPARE(raw.value("Leer/locos/size").toInt(), 0);
    }

    void rewriteReplacesEverything()
    {
        const QString path = dir.filePath("rewrite.cfg");
        QVERIFY(LocoData::WriteLocoAssignments(path, {{"Old", "old.cfg", {"A", "B", "C"}}}));
        QVERIFY(LocoData::WriteLocoAssignments(path, {{"Same", "first.cfg", {"A", "B", "C"}},
                                                      {"Same", "second.cfg", {"Z"}}}));
        QVector<LocoAssignment> read;
        QVERIFY(LocoData::ReadLocoAssignments(path, read));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].fileName, QString("second.cfg"));
        QCOMPARE(read[0].locos, QVector<QString>{"Z"});

        QVERIFY(LocoData::WriteLocoAssignments(path, {}));
        read.clear();
        QVERIFY(LocoData::ReadLocoAssignments(path, read));
        QVERIFY(read.isEmpty());
        QVERIFY(QSettings(path, QSettings::IniFormat).childGroups().isEmpty());
    }

    void writeFailureIsReported()
    {
        const QString blocker = dir.filePath("blocker");
        WriteBytes(blocker, "x");
        QVERIFY(!LocoData::WriteLocoAssignments(blocker + "/locos.cfg", {{"A", "a.cfg", {"L"}}}));

        // A folder standing where the file should be: nothing is replaced.
        const QString folder = dir.filePath("folder/locos.cfg");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!LocoData::WriteLocoAssignments(folder, {{"A", "a.cfg", {"L"}}}));
        QVERIFY(QFileInfo(folder).isDir());
    }

    // A folder the user may not write into: reported, and the old file stays as it was.
    void readOnlyFolder_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("loco");
        QTest::newRow("assignments") << QByteArray("[Old]\nfilename=old.cfg\nlocos\\size=1\nlocos\\1\\loco=A\n")
                                     << "Old" << "A";
        QTest::newRow("damaged") << QByteArray("[\xff]\n=\n[G]\nlocos\\size=1\nlocos\\1\\loco=L\n[[x\nfilename")
                                 << "G" << "L";
    }

    void readOnlyFolder()
    {
        QFETCH(QByteArray, old);
        QFETCH(QString, group);
        QFETCH(QString, loco);
        const QString folder = dir.filePath(QString("readonly-%1").arg(QTest::currentDataTag()));
        const QString path = folder + "/locos.cfg";
        WriteBytes(path, old);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const bool userCanWriteAnyway = QFile(folder + "/probe").open(QIODevice::WriteOnly);
        const bool written = LocoData::WriteLocoAssignments(path, {{"New", "new.cfg", {"B"}}});
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (userCanWriteAnyway)
            QSKIP("this user writes into read-only folders");
        QVERIFY(!written);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        // Later reads in this run see what is on disk, not the unsaved list.
        QVector<LocoAssignment> after;
        QVERIFY(LocoData::ReadLocoAssignments(path, after));
        QStringList groups;
        for (const LocoAssignment& entry : after) {
            groups << entry.configName;
            if (entry.configName == group)
                QCOMPARE(entry.locos, QVector<QString>{loco});
        }
        QVERIFY(groups.contains(group));
        QVERIFY(!groups.contains("New"));
    }

    // A damaged file that nothing in this run has read yet is replaced all the same.
    void writeOverJunk()
    {
        const QString path = dir.filePath("unread-junk/locos.cfg");
        WriteBytes(path, QByteArray("[\xff\x00]\n=\n[G]\nlocos\\size=999999999\nlocos\\1\\loco=L\n[[x\nfilename", 55));
        QVERIFY(LocoData::WriteLocoAssignments(path, {{"New", "new.cfg", {"N"}}}));
        QVector<LocoAssignment> read;
        QVERIFY(LocoData::ReadLocoAssignments(path, read));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].locos, QVector<QString>{"N"});
    }

    // The quoting rule the README gives for names written by hand: in double quotes a name
    // keeps its ";" and ","; unquoted, ";" starts a comment.
    void handWrittenNamesWithSeparators()
    {
        const QString path = dir.filePath("quoted/locos.cfg");
        WriteBytes(path, "[BR101]\nfilename=BR101.cfg\nlocos\\size=3\nlocos\\1\\loco=DB BR 101:Expert\n"
                         "locos\\2\\loco=\"BR 101; Verkehrsrot, DB\"\nlocos\\3\\loco=BR 101; Verkehrsrot\n");
        QVector<LocoAssignment> read;
        QVERIFY(LocoData::ReadLocoAssignments(path, read));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].locos, (QVector<QString>{"DB BR 101:Expert", "BR 101; Verkehrsrot, DB", "BR 101"}));
    }

    // A configuration name is a group of the file: a write either stores it so that it reads
    // back as itself, or writes nothing and says so. The old file stays in the second case.
    void configurationNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("usable");
        QTest::newRow("empty (a file named .cfg)") << "" << false;
        QTest::newRow("a slash") << "old/br101" << false;
        QTest::newRow("a leading slash") << "/br101" << false;
        QTest::newRow("the top level, lower case") << "general" << false;
        QTest::newRow("the top level, upper case") << "GENERAL" << false;
        QTest::newRow("the top level, as named") << "General" << true;
        QTest::newRow("a backslash") << "old\\br101" << true;
        QTest::newRow("blanks around") << " br 101 " << true;
        QTest::newRow("ini syntax") << "[x]=;#\"" << true;
        QTest::newRow("an umlaut") << QString::fromUtf8("Triebzug Ä") << true;
        QTest::newRow("an emoji") << QString::fromUtf8("Zug 🚂") << true;
        QTest::newRow("a CJK extension") << QString::fromUtf8("𠀋") << true;
        QTest::newRow("a leading U+FEFF") << QChar(0xFEFF) + QString("Taurus") << true;
        QTest::newRow("dots") << ".." << true;
    }
    void configurationNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, usable);
        QCOMPARE(LocoAssignmentFile::UsableName(name), usable);
        const QString path = dir.filePath(QString("names-%1/locos.cfg").arg(QTest::currentDataTag()));
        QVERIFY(LocoData::WriteLocoAssignments(path, {{"Old", "old.cfg", {"A"}}}));
        const QByteArray before = TestFiles::Contents(path);

        const bool written = LocoData::WriteLocoAssignments(path, {{"Kept", "kept.cfg", {"K"}}, {name, ".cfg", {"L"}}});
        QCOMPARE(written, usable);
        // A copy under a new name is read from the disk, not from the settings class's memory.
        QVERIFY(QFile::copy(path, path + ".copy"));
        QVector<LocoAssignment> read;
        QVERIFY(LocoData::ReadLocoAssignments(path + ".copy", read));
        QStringList names;
        for (const LocoAssignment& entry : read)
            names << entry.configName + "|" + entry.fileName + "|" + QStringList(entry.locos.toList()).join(',');
        names.sort();
        if (usable) {
            QStringList expected = {"Kept|kept.cfg|K", name + "|.cfg|L"};
            expected.sort();
            QCOMPARE(names, expected);
        } else {
            QCOMPARE(TestFiles::Contents(path), before);
            QCOMPARE(names, QStringList({"Old|old.cfg|A"}));
        }
    }

    // A key such as "/" puts a value at the top level with an empty group name: it is no
    // entry, and saving what was read gives a file that reads back the same.
    void emptyGroupIsNoEntry()
    {
        const QString path = dir.filePath("emptygroup/locos.cfg");
        WriteBytes(path, "/=\n[G]\nfilename=g.cfg\nlocos\\size=1\nlocos\\1\\loco=L\n");
        QVector<LocoAssignment> read;
        QVERIFY(LocoData::ReadLocoAssignments(path, read));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].configName, QString("G"));
        QVERIFY(LocoData::WriteLocoAssignments(path, read));
        QVERIFY(QFile::copy(path, path + ".copy"));
        QVector<LocoAssignment> again;
        QVERIFY(LocoData::ReadLocoAssignments(path + ".copy", again));
        QCOMPARE(again.size(), 1);
        QCOMPARE(again[0].configName, QString("G"));
        QCOMPARE(again[0].locos, QVector<QString>{"L"});
    }

    void missingOrJunkFile()
    {
        QVector<LocoAssignment> read;
        QVERIFY(LocoData::ReadLocoAssignments(dir.filePath("nothing/locos.cfg"), read));
        QVERIFY(read.isEmpty());

        const QString junk = dir.filePath("junk/locos.cfg");
        QByteArray bytes("[\xff\t]\n=\n[G]\nlocos\\size=999999999\nlocos\\1\\loco=L\n[[x\nfilename", 55);
        WriteBytes(junk, bytes);
        QVERIFY(LocoData::ReadLocoAssignments(junk, read));
        // A size that no elements back is not believed.
        const auto g = std::find_if(read.cbegin(), read.cend(),
                                    [](const LocoAssignment& entry) { return entry.configName == "G"; });
        QVERIFY(g != read.cend());
        QCOMPARE(g->locos, QVector<QString>{"L"});

        // Only the elements that stand in the file are read; the size still limits the list.
        const QString gaps = dir.filePath("gaps/locos.cfg");
        WriteBytes(gaps, "[G]\nlocos\\size=3\nlocos\\3\\loco=C\nlocos\\1\\loco=A\nlocos\\7\\loco=X\n"
                         "locos\\02\\loco=Y\n");
        read.clear();
        QVERIFY(LocoData::ReadLocoAssignments(gaps, read));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].locos, (QVector<QString>{"A", "C"}));

        // A claimed size and a huge element number: the one real entry, at once (this read
        // used to walk and fill a hundred million elements).
        const QString huge = dir.filePath("huge/locos.cfg");
        WriteBytes(huge, "[G]\nfilename=g.cfg\nlocos\\size=2147483647\nlocos\\99999999\\loco=x\n");
        read.clear();
        QVERIFY(LocoData::ReadLocoAssignments(huge, read));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].locos, QVector<QString>{"x"});

        // A damaged file is simply replaced by the next write.
        QVERIFY(LocoData::WriteLocoAssignments(junk, {{"New", "new.cfg", {"N"}}}));
        read.clear();
        QVERIFY(LocoData::ReadLocoAssignments(junk, read));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].locos, QVector<QString>{"N"});
    }

    // A file the settings class must not parse: a value it would deserialise (here a list that
    // claims 2^31 - 1 entries, which would ask for more memory than there is), or no text at
    // all. It gives no assignments, is moved aside whole at the first read, and that is said.
    void unreadableFileIsMovedAsideAndSaid_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("what");
        QTest::newRow("serialised value")
            << QByteArray("[BR 101]\nfilename=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\nlocos\\1\\loco=A\n"
                          "locos\\size=1\n")
            << "could not be read safely";
        QByteArray random(300, '\0');
        quint32 state = 3104;
        for (char& c : random) {
            state = state * 1103515245u + 12345u;
            c = char(state >> 23);
        }
        QTest::newRow("random bytes") << random << "is no readable text";
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE[\0B\0R\0]\0\n\0", 12) << "is no readable text";
    }
    void unreadableFileIsMovedAsideAndSaid()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, what);
        QStringList reported;
        LocoAssignmentFile::SetDamageReport([&reported](const QString& line) { reported << line; });
        const QString folder = NewWorkFolder();
        const QString path = folder + "/locos.cfg";
        WriteBytes(path, bytes);
        WriteConfig(folder, "br101.cfg", "Hauptschalter", 4);
        LocoData data;
        QString fileName;
        QVERIFY(!data.LoadConfigForLoco(folder, "A", fileName));
        QCOMPARE(reported, QStringList{QString("(Main) - %1 %2 and was moved to %3").arg(path, what, path + ".damaged")});
        QCOMPARE(TestFiles::Contents(path + ".damaged"), bytes);
        QVERIFY(!QFile::exists(path));

        // Said once: the next read finds no file, and the next write makes a new one.
        QVector<LocoAssignment> read;
        QVERIFY(LocoData::ReadLocoAssignments(path, read));
        QVERIFY(read.isEmpty());
        QVERIFY(LocoData::WriteLocoAssignments(path, {{"BR 101", "br101.cfg", {"A"}}}));
        QVERIFY(data.LoadConfigForLoco(folder, "A", fileName));
        QCOMPARE(reported.size(), 1);
        QCOMPARE(TestFiles::Contents(path + ".damaged"), bytes);
        LocoAssignmentFile::SetDamageReport(nullptr);
    }

    // Names typed into the file by hand read as typed, line by line in its own encoding (UTF-8,
    // or Windows-1252 where a line is no UTF-8), section names included; those the program wrote
    // as escapes read as before. Saved and read by the next start, they stay so.
    void handTypedNames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("loco");
        const QString lok = QString::fromUtf8("Lök");
        QTest::newRow("UTF-8") << QByteArray("[G]\nfilename=Gro\xC3\x9F.cfg\nlocos\\size=1\nlocos\\1\\loco=L\xC3\xB6k\n") << "G"
                               << lok;
        QTest::newRow("UTF-8 with mark")
            << QByteArray("\xEF\xBB\xBF[G]\nfilename=Gro\xC3\x9F.cfg\nlocos\\size=1\nlocos\\1\\loco=L\xC3\xB6k\n") << "G" << lok;
        QTest::newRow("escapes") << QByteArray("[G]\nfilename=Gro\\xdf.cfg\nlocos\\size=1\nlocos\\1\\loco=L\\xf6k\n") << "G"
                                 << lok;
        QTest::newRow("Latin-1") << QByteArray("[G]\nfilename=Gro\xDF.cfg\nlocos\\size=1\nlocos\\1\\loco=L\xF6k\n") << "G"
                                 << lok;
        QTest::newRow("one Latin-1 line in UTF-8")
            << QByteArray("[G]\r\nfilename=Gro\xC3\x9F.cfg\r\nlocos\\size=1\r\nlocos\\1\\loco=L\xF6k\r\n") << "G" << lok;
        QTest::newRow("Windows-1252")
            << QByteArray("[G]\nfilename=Gro\xDF.cfg\nlocos\\size=1\nlocos\\1\\loco=Kestrel:\x8Akoda \x96 109E:Lok\n") << "G"
            << QString::fromUtf8("Kestrel:Škoda – 109E:Lok");
        QTest::newRow("section name with an umlaut")
            << QByteArray("[Taurus \xC3\x96" "bb]\nfilename=Gro\xC3\x9F.cfg\nlocos\\size=1\nlocos\\1\\loco=L\xC3\xB6k\n")
            << QString::fromUtf8("Taurus Öbb") << lok;
        QTest::newRow("section name in Windows-1252")
            << QByteArray("[Taurus \xD6" "bb]\nfilename=Gro\xDF.cfg\nlocos\\size=1\nlocos\\1\\loco=L\xF6k\n")
            << QString::fromUtf8("Taurus Öbb") << lok;
        QTest::newRow("trailing Ctrl-Z")
            << QByteArray("[G]\nfilename=Gro\xC3\x9F.cfg\nlocos\\size=1\nlocos\\1\\loco=L\xC3\xB6k\n\x1A") << "G" << lok;
        QTest::newRow("emoji, CJK extension, leading U+FEFF")
            << QByteArray("[Zug \xF0\x9F\x9A\x82]\nfilename=Gro\xC3\x9F.cfg\nlocos\\size=1\n"
                          "locos\\1\\loco=\xEF\xBB\xBF" "Anna \xF0\x9F\x9A\x82 \xF0\xA0\x80\x8B\n")
            << QString::fromUtf8("Zug 🚂") << QChar(0xFEFF) + QString::fromUtf8("Anna 🚂 𠀋");
    }
    void handTypedNames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, group);
        QFETCH(QString, loco);
        const QString path = NewWorkFolder() + "/locos.cfg";
        WriteBytes(path, bytes);
        const LocoAssignment expected{group, QString::fromUtf8("Groß.cfg"), {loco}};
        QVector<LocoAssignment> read;
        QVERIFY(LocoData::ReadLocoAssignments(path, read));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].configName, expected.configName);
        QCOMPARE(read[0].fileName, expected.fileName);
        QCOMPARE(read[0].locos, expected.locos);
        // Saved and read by the next start: the same.
        QVERIFY(LocoData::WriteLocoAssignments(path, read));
        const QString copy = path + ".copy";
        QVERIFY(QFile::copy(path, copy));
        read.clear();
        QVERIFY(LocoData::ReadLocoAssignments(copy, read));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].configName, expected.configName);
        QCOMPARE(read[0].fileName, expected.fileName);
        QCOMPARE(read[0].locos, expected.locos);
    }

    void loadForLoco_data()
    {
        QTest::addColumn<QString>("loco");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("configName");
        QTest::addColumn<int>("hauptschalter");
        // ICE (ice.cfg: A) and BR101 (br101.cfg: A, B): BR101 sorts first and wins.
        QTest::newRow("in two groups") << "A" << true << "br101.cfg" << "br101" << 101;
        QTest::newRow("in one group") << "B" << true << "br101.cfg" << "br101" << 101;
        QTest::newRow("other case") << "a" << false << "unchanged" << "before" << 7;
        QTest::newRow("trailing blank") << "A " << false << "unchanged" << "before" << 7;
        QTest::newRow("unknown") << "C" << false << "unchanged" << "before" << 7;
        QTest::newRow("empty") << "" << false << "unchanged" << "before" << 7;
        QTest::newRow("stored with folders") << "D" << true << "D:/old/x.cfg" << "x" << 42;
        QTest::newRow("stored with backslashes") << "E" << true << "D:\\old\\x.cfg" << "x" << 42;
        QTest::newRow("two dots") << "F" << true << "a.b.cfg" << "a.b" << 9;
    }

    void loadForLoco()
    {
        QFETCH(QString, loco);
        QFETCH(bool, found);
        QFETCH(QString, fileName);
        QFETCH(QString, configName);
        QFETCH(int, hauptschalter);
        const QString work = NewWorkFolder();
        WriteConfig(work, "ice.cfg", "Hauptschalter", 1);
        WriteConfig(work, "br101.cfg", "Hauptschalter", 101);
        WriteConfig(work, "x.cfg", "Hauptschalter", 42);
        WriteConfig(work, "a.b.cfg", "Hauptschalter", 9);
        QVERIFY(LocoData::WriteLocoAssignments(work + "/locos.cfg",
                                               {{"ICE", "ice.cfg", {"A"}},
                                                {"BR101", "br101.cfg", {"A", "B"}},
                                                {"Old", "D:/old/x.cfg", {"D"}},
                                                {"OldWin", "D:\\old\\x.cfg", {"E"}},
                                                {"Dots", "a.b.cfg", {"F"}}}));
        LocoData data;
        data.configName = "before";
        data.Hauptschalter.CtrlID = 7;
        data.configuredSlots.append(&data.Hauptschalter);
        QString outName = "unchanged";
        QCOMPARE(data.LoadConfigForLoco(work, loco, outName), found);
        QCOMPARE(outName, fileName);
        QCOMPARE(data.configName, configName);
        QCOMPARE(data.Hauptschalter.CtrlID, hauptschalter);
        // A failed search leaves the loaded configuration as it was, list included.
        QCOMPARE(data.configuredSlots.size(), 1);
        QVERIFY(!data.configLoaded);
    }

    void loadWithoutAssignmentFile()
    {
        const QString work = NewWorkFolder();
        WriteConfig(work, "a.cfg", "Spannung", 3);
        LocoData data;
        QString name;
        QVERIFY(!data.LoadConfigForLoco(work, "A", name));
        QVERIFY(name.isEmpty());
        QCOMPARE(data.Spannung.CtrlID, -1);
    }

    // The chosen file is missing: no fallback to a later entry, the configured list is
    // empty and the rest of the record stays.
    void loadOfMissingFile()
    {
        const QString work = NewWorkFolder();
        WriteConfig(work, "zzz.cfg", "Spannung", 3);
        QVERIFY(LocoData::WriteLocoAssignments(work + "/locos.cfg",
                                               {{"AAA", "gone.cfg", {"L"}}, {"ZZZ", "zzz.cfg", {"L"}}}));
        LocoData data;
        data.configName = "before";
        data.Version = "5";
        data.Spannung.CtrlID = 8;
        data.configuredSlots.append(&data.Spannung);
        QString name = "unchanged";
        QVERIFY(!data.LoadConfigForLoco(work, "L", name));
        QVERIFY(data.configuredSlots.isEmpty());
        QCOMPARE(name, QString("unchanged"));
        QCOMPARE(data.configName, QString("before"));
        QCOMPARE(data.Version, QString("5"));
        QCOMPARE(data.Spannung.CtrlID, 8);
    }

    // A stored name never leads out of the configuration folder.
    void loadStaysInConfigFolder_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("parent") << "..";
        QTest::newRow("parent with slash") << "lococonfig/..";
        QTest::newRow("current") << ".";
        QTest::newRow("folder only") << "sub/";
        QTest::newRow("empty") << "";
        QTest::newRow("climb") << "../outside.cfg";
    }

    void loadStaysInConfigFolder()
    {
        QFETCH(QString, stored);
        const QString work = NewWorkFolder();
        WriteBytes(work + "/outside.cfg", "Display=5\n");
        WriteBytes(work + "/locos.cfg.bak", "Display=6\n");
        QVERIFY(LocoData::WriteLocoAssignments(work + "/locos.cfg", {{"X", stored, {"L"}}}));
        LocoData data;
        QString name;
        QVERIFY(!data.LoadConfigForLoco(work, "L", name));
        QCOMPARE(data.Display, -1);
        QVERIFY(data.configuredSlots.isEmpty());
    }

    void loadedRecordFollowsValues()
    {
        const QString work = NewWorkFolder();
        WriteBytes(work + "/lococonfig/full.cfg",
                   "ConfigTyp=3\nLZBDistance=14:Dist:0:0:10000:0:0:0:0\nSpannung=2:V:0:0:20:0:0:0:0\n");
        QVERIFY(LocoData::WriteLocoAssignments(work + "/locos.cfg", {{"Full", "full.cfg", {"L"}}}));
        LocoData data;
        QString name;
        QVERIFY(data.LoadConfigForLoco(work, "L", name));
        QCOMPARE(data.GetControllerIdList(), QString("14:2"));
        VControllerBase distance("Dist", 14, 0, 10000);
        distance.CtrlValue = 812.6f;
        data.UpdateControllerValues({distance});
        QCOMPARE(data.GetLzbTargetDistance(), 812);
        QCOMPARE(data.LZBDistance.secondId, 1000);
        QCOMPARE(data.Spannung.secondId, 1001);
    }
};

LOKARION_TEST_MAIN(TestLocoAssignments)
#include "tst_LocoAssignments.moc"
