#include "FileSizeLimit.h"
#include "IniFileGuard.h"
#include "OwnTempFiles.h"
#include "TestFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

// The guard in front of every ini file and the list of the program's own files in "tmp".
class TestIniFileGuard : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    int run = 0;

    // A new name per case: the settings class keeps what it parsed per file name.
    QString NewPath() { return dir.filePath(QString("file-%1.ini").arg(++run)); }

    static QByteArray Utf16(const QString& text)
    {
        QByteArray bytes("\xFF\xFE");
        for (const QChar c : text) {
            bytes.append(char(c.unicode() & 0xff));
            bytes.append(char(c.unicode() >> 8));
        }
        return bytes;
    }

    static QByteArray RandomBytes(quint32 seed, int size)
    {
        QRandomGenerator random(seed);
        QByteArray bytes(size, '\0');
        for (char& c : bytes)
            c = char(random.bounded(256));
        return bytes;
    }

private slots:
    // What the settings class may parse, and how its text is read: every row is written,
    // judged, and, where it passes, read through the guard's settings object, written back with a
    // text of every kind, and read again by the next start.
    void judgeAndRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        const int none = int(IniFileGuard::Problem::None);
        const int noText = int(IniFileGuard::Problem::NotText);
        const int serialised = int(IniFileGuard::Problem::SerialisedValue);
        const QString key = "main/name";
        const QString juergen = QString::fromUtf8("Jürgen €");
        QTest::newRow("empty") << QByteArray() << none << key << QString();
        QTest::newRow("UTF-8") << QByteArray("[main]\nname=J\xC3\xBCrgen \xE2\x82\xAC\n") << none << key << juergen;
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF[main]\nname=J\xC3\xBCrgen \xE2\x82\xAC\r\n") << none
                                         << key << juergen;
        QTest::newRow("escapes as written") << QByteArray("[main]\nname=J\\xfcrgen \\x20ac\n") << none << key << juergen;
        // A hand edit saved as Latin-1 reads as it always did.
        QTest::newRow("Latin-1") << QByteArray("[main]\nname=J\xFCrgen\n") << none << key << QString::fromUtf8("Jürgen");
        // Each line in its own encoding: a line added in Latin-1 leaves the UTF-8 lines UTF-8.
        QTest::newRow("one Latin-1 line in UTF-8") << QByteArray("[main]\nnote=Gr\xF6\xDF" "e\nname=J\xC3\xBCrgen\n")
                                                   << none << key << QString::fromUtf8("Jürgen");
        QTest::newRow("the Latin-1 line of it") << QByteArray("[main]\nnote=Gr\xF6\xDF" "e\nname=J\xC3\xBCrgen\n")
                                                   << none << "main/note" << QString::fromUtf8("Größe");
        QTest::newRow("mark, then a Latin-1 line") << QByteArray("\xEF\xBB\xBF[main]\nname=J\xFCrgen\n") << none << key
                                                   << QString::fromUtf8("Jürgen");
        QTest::newRow("Windows-1252") << QByteArray("[main]\nname=J\xFCrgen \x96 \x84Lokf\xFChrer\x93 5 \x80\n") << none
                                      << key << QString::fromUtf8("Jürgen – „Lokführer“ 5 €");
        QTest::newRow("trailing Ctrl-Z") << QByteArray("[main]\r\nname=J\xC3\xBCrgen \xE2\x82\xAC\r\n\x1A") << none << key
                                         << juergen;
        QTest::newRow("Ctrl-Z inside") << QByteArray("[main]\nname=J\x1A\nother=x\n") << noText << key << QString();
        // Characters beyond the Basic Multilingual Plane and a leading U+FEFF, typed by hand.
        QTest::newRow("emoji, CJK extension, leading U+FEFF")
            << QByteArray("[main]\nname=\xEF\xBB\xBF" "Anna \xF0\x9F\x9A\x82 \xF0\xA0\x80\x8B\n") << none << key
            << QChar(0xFEFF) + QString::fromUtf8("Anna 🚂 𠀋");
        QTest::newRow("section name in UTF-8") << QByteArray("[Taurus \xC3\x96" "bb]\nfilename=t.cfg\n") << none
                                               << QString::fromUtf8("Taurus Öbb/filename") << "t.cfg";
        QTest::newRow("section name in Windows-1252") << QByteArray("[\x8Akoda \xD6" "bb]\nfilename=t.cfg\n") << none
                                                      << QString::fromUtf8("Škoda Öbb/filename") << "t.cfg";
        QTest::newRow("key and section beyond the plane")
            << QByteArray("[Z\xC3\xBCge \xF0\x9F\x9A\x86]\nGr\xC3\xB6\xC3\x9F" "e \xF0\xA0\x80\x8B=\"a=b\" ; Kommentar \xC3\xA4\n")
            << none << QString::fromUtf8("Züge 🚆/Größe 𠀋") << "a=b";
        // A value that runs on over a line break in quotes holds no key on its second line.
        QTest::newRow("quoted line break") << QByteArray("[main]\nname=\"a\n\xC3\xB6=b\"\n") << none << key
                                           << QString::fromUtf8("a\nö=b");
        QTest::newRow("tabs and page breaks") << QByteArray("[main]\f\nname=\tx\n") << none << key << QString("x");
        QTest::newRow("UTF-16") << Utf16("[main]\nname=Jürgen\n") << noText << key << QString();
        QTest::newRow("UTF-16 big endian mark") << QByteArray("\xFE\xFF\x4E\x2D") << noText << key << QString();
        QTest::newRow("NUL") << QByteArray("[main]\nname=x\0y\n", 17) << noText << key << QString();
        QTest::newRow("random bytes") << RandomBytes(50, 512) << noText << key << QString();
        QTest::newRow("serialised value") << QByteArray("[main]\nname=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n")
                                          << serialised << key << QString();
    }
    void judgeAndRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, problem);
        QFETCH(QString, key);
        QFETCH(QString, name);
        const QString path = NewPath();
        QVERIFY(TestFiles::Write(path, bytes));
        QCOMPARE(int(IniFileGuard::Judge(bytes)), problem);
        QCOMPARE(int(IniFileGuard::JudgeFile(path)), problem);
        if (problem != int(IniFileGuard::Problem::None))
            return;
        // Every character there is, beside digits that must not be read as part of an escape.
        const QString other = QChar(0xFEFF) + QString::fromUtf8("Größe 🚂a 𠀋1 ") + QChar(0xD800) + "b" + QChar(0xFEFF);
        {
            std::unique_ptr<QSettings> settings = IniFileGuard::Open(path);
            QCOMPARE(settings->value(key).toString(), name);
            // Written back and read again by the next start: still the same text.
            settings->setValue("main/other", other);
            QVERIFY(IniFileGuard::Sync(settings));
        }
        const QString copy = NewPath();
        QVERIFY(QFile::copy(path, copy));
        QCOMPARE(int(IniFileGuard::JudgeFile(copy)), int(IniFileGuard::Problem::None));
        const std::unique_ptr<QSettings> again = IniFileGuard::Open(copy);
        QCOMPARE(again->value(key).toString(), name);
        QCOMPARE(again->value("main/other").toString(), other);
        // Earlier versions read the files with the plain UTF-8 codec: they read this one whole too.
        const QString earlier = NewPath();
        QVERIFY(QFile::copy(path, earlier));
        QSettings plain(earlier, QSettings::IniFormat);
        plain.setIniCodec("UTF-8");
        QCOMPARE(plain.value("main/other").toString(), other);
        // A file once in the readable form stays as it is.
        QCOMPARE(IniFileGuard::ReadableForm(TestFiles::Contents(copy)), TestFiles::Contents(copy));
    }

    void missingFileIsNoProblem()
    {
        QCOMPARE(int(IniFileGuard::JudgeFile(dir.filePath("none.ini"))), int(IniFileGuard::Problem::None));
    }

    void movedAsideWhole()
    {
        const QString path = NewPath();
        const QByteArray bytes = RandomBytes(7, 100);
        QVERIFY(TestFiles::Write(path, bytes));
        QCOMPARE(IniFileGuard::MoveAside(path), path + ".damaged");
        QVERIFY(!QFile::exists(path));
        QCOMPARE(TestFiles::Contents(path + ".damaged"), bytes);
        // The name is taken: the next one carries the time.
        QVERIFY(TestFiles::Write(path, bytes));
        const QString second = IniFileGuard::MoveAside(path);
        QVERIFY(second.startsWith(path + ".damaged-"));
        QCOMPARE(TestFiles::Contents(second), bytes);
        // Nothing to move.
        QVERIFY(IniFileGuard::MoveAside(dir.filePath("none.ini")).isEmpty());
    }

    // A write that cannot reach the disk fails, says why, and is done by the next sync.
    void failedWriteIsToldWithItsReason()
    {
        const QString path = NewPath();
        QVERIFY(TestFiles::Write(path, "[main]\nname=a\n"));
        std::unique_ptr<QSettings> settings = IniFileGuard::Open(path);
        settings->setValue("main/name", QString(200, 'b'));
        {
            FileSizeLimit limit(16);
            QVERIFY(!IniFileGuard::Sync(settings));
            QCOMPARE(IniFileGuard::WriteFailureReason(path), QString::fromUtf8("Die Datei ist zu groß für den Datenträger."));
        }
        QCOMPARE(TestFiles::Contents(path), QByteArray("[main]\nname=a\n"));
        QVERIFY(IniFileGuard::Sync(settings));
        QVERIFY(TestFiles::Contents(path).contains(QByteArray(200, 'b')));
        // The probe leaves nothing behind.
        QCOMPARE(QDir(dir.path()).entryList({"lokarion-probe-*"}, QDir::Files | QDir::Hidden), QStringList());

        const QString locked = dir.filePath("locked");
        QVERIFY(QDir().mkpath(locked));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        if (QFileInfo(locked + "/.").isWritable())
            QSKIP("The test runs with rights that every folder lets write");
        QVERIFY(IniFileGuard::WriteFailureReason(locked + "/x.ini")
                    .startsWith(QString::fromUtf8("Im Ordner %1 können keine Dateien angelegt werden (").arg(locked)));
    }

    // The program's own files in "tmp" go; the user's stay, whatever their names.
    void onlyOwnTempFilesAreRemoved()
    {
        const QString temp = dir.filePath("work/tmp");
        QVERIFY(TestFiles::Write(temp + "/notes.txt", "user"));
        QVERIFY(TestFiles::Write(temp + "/plan.sfp", "user's plan"));
        QVERIFY(TestFiles::Write(temp + "/sub/inner.txt", "user"));
        const QString own = OwnTempFiles::Claim(temp, "route.sfp");
        QCOMPARE(own, temp + "/route.sfp");
        QVERIFY(TestFiles::Write(own, "copy"));
        // Claimed again (a second publish): the same file, noted once.
        QCOMPARE(OwnTempFiles::Claim(temp, "route.sfp"), own);
        // A user's file of the same name is never written over.
        const QString beside = OwnTempFiles::Claim(temp, "plan.sfp");
        QCOMPARE(beside, temp + "/lokarion-1-plan.sfp");
        QVERIFY(TestFiles::Write(beside, "copy"));
        // Names that are no plain file name are refused.
        QVERIFY(OwnTempFiles::Claim(temp, "../notes.txt").isEmpty());
        QVERIFY(OwnTempFiles::Claim(temp, "a\nnotes.txt").isEmpty());

        QCOMPARE(OwnTempFiles::RemoveAll(temp), QStringList({"route.sfp", "lokarion-1-plan.sfp"}));
        QCOMPARE(QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList({"notes.txt", "plan.sfp", "sub"}));
        QCOMPARE(TestFiles::Contents(temp + "/plan.sfp"), QByteArray("user's plan"));
        QVERIFY(OwnTempFiles::RemoveAll(temp).isEmpty());
    }

    // A list edited by hand cannot lead the removal out of "tmp" or to a folder.
    void editedListStaysInItsFolder()
    {
        const QString temp = dir.filePath("edited/tmp");
        QVERIFY(TestFiles::Write(dir.filePath("edited/locos.cfg"), "keep"));
        QVERIFY(TestFiles::Write(temp + "/sub/inner.txt", "keep"));
        QVERIFY(TestFiles::Write(temp + "/own.tfp", "copy"));
        QVERIFY(TestFiles::Write(temp + "/" + OwnTempFiles::listName,
                                 "../locos.cfg\n" + dir.filePath("edited/locos.cfg").toUtf8() + "\nsub\n.\n..\nown.tfp\n"));
        QCOMPARE(OwnTempFiles::RemoveAll(temp), QStringList{"own.tfp"});
        QCOMPARE(TestFiles::Contents(dir.filePath("edited/locos.cfg")), QByteArray("keep"));
        QCOMPARE(TestFiles::Contents(temp + "/sub/inner.txt"), QByteArray("keep"));
        QVERIFY(!QFile::exists(temp + "/" + OwnTempFiles::listName));
    }
};

LOKARION_TEST_MAIN(TestIniFileGuard)
#include "tst_IniFileGuard.moc"
