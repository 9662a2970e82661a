/*
 * Tests how RunningDistanceFile maps a loco name to a ".dist" file in the work folder's
 * "runningdistance" subfolder, how Write stores the distance as a rounded whole number on one
 * line, and how Read takes it back from the first line. init empties that subfolder before every
 * test and data row, so counts of files and expected contents never see leftovers. Failed opens
 * print a "can not open file" debug message, which the tests announce with QTest::ignoreMessage.
 * DebugOutputCapture shows that a missing file prints nothing.
 */
#include "DebugOutputCapture.h"
#include "FileSizeLimit.h"
#include "RunningDistanceFile.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class TestRunningDistanceFile : public QObject
{
    Q_OBJECT

private:
    // Set by init from TestSettingsFile before each test; Path and the expected paths are built
    // under it.
    QString folder;

    QString Path(const QString& loco) const { return RunningDistanceFile::PathFor(folder, loco); }

private slots:
    void init()
    {
        folder = TestSettingsFile::WorkFolder();
        // Without this wipe, files from earlier rows would break the exact file counts and lists
        // checked in longNames and nameWithSlashStaysInTheFolder.
        QDir(folder + "/runningdistance").removeRecursively();
        QVERIFY(QDir().mkpath(folder + "/runningdistance"));
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("loco");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("colon") << "DB BR 101:Expert" << "DB BR 101_Expert.dist";
        QTest::newRow("unchanged") << "Class 66 GBRf" << "Class 66 GBRf.dist";
        QTest::newRow("slash") << "DB/BR 101" << "DB_BR 101.dist";
        QTest::newRow("backslash") << "DB\\BR 101" << "DB_BR 101.dist";
        // Slashes become underscores but dots stay, so the name yields one file inside the folder
        // instead of a path leading up out of it.
        QTest::newRow("climbing out") << "../../lokarion.ini" << ".._.._lokarion.ini.dist";
    }
    void fileNames()
    {
        QFETCH(QString, loco);
        QFETCH(QString, fileName);
        QCOMPARE(Path(loco), folder + "/runningdistance/" + fileName);
    }

    void roundTrip_data()
    {
        QTest::addColumn<float>("distance");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<float>("readBack");
        // The rows pin the rounding: 1234.5 gives 1235, yet -2.5 gives -2, so halves go up towards
        // positive numbers, not away from zero.
        QTest::newRow("half rounds up") << 1234.5f << QByteArray("1235\n") << 1235.0f;
        QTest::newRow("below half") << 1234.4f << QByteArray("1234\n") << 1234.0f;
        QTest::newRow("zero") << 0.0f << QByteArray("0\n") << 0.0f;
        QTest::newRow("negative half rounds up") << -2.5f << QByteArray("-2\n") << -2.0f;
        QTest::newRow("large") << 1500000.0f << QByteArray("1500000\n") << 1500000.0f;
    }
    void roundTrip()
    {
        QFETCH(float, distance);
        QFETCH(QByteArray, contents);
        QFETCH(float, readBack);
        const QString path = Path("DB BR 101:Expert");
        QVERIFY(RunningDistanceFile::Write(path, distance));
        QCOMPARE(TestFiles::Contents(path), contents);
        // Starts at -1 so that a Read which leaves the value untouched cannot pass as a match.
        float read = -1;
        QVERIFY(RunningDistanceFile::Read(path, &read));
        QCOMPARE(read, readBack);
    }

    void firstLine_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<float>("distance");
        QTest::newRow("crlf") << QByteArray("1234\r\n") << 1234.0f;
        QTest::newRow("blanks and more lines") << QByteArray("  77 \nrest\n99\n") << 77.0f;
        QTest::newRow("no line end") << QByteArray("5") << 5.0f;
        QTest::newRow("negative") << QByteArray("-12\n") << -12.0f;
        // In these rows Read still returns true but gives 0. This happens for a decimal, text, an
        // empty file, a number only on the second line, a value too large, and a 100000-character
        // line of digits.
        QTest::newRow("decimal") << QByteArray("12.5\n") << 0.0f;
        QTest::newRow("empty") << QByteArray() << 0.0f;
        QTest::newRow("text") << QByteArray("km 12\n") << 0.0f;
        QTest::newRow("number on second line") << QByteArray("\n12\n") << 0.0f;
        QTest::newRow("too large") << QByteArray("99999999999\n") << 0.0f;
        QTest::newRow("long junk line") << QByteArray(100000, '7') << 0.0f;
    }
    void firstLine()
    {
        QFETCH(QByteArray, contents);
        QFETCH(float, distance);
        const QString path = Path("loco");
        QVERIFY(TestFiles::Write(path, contents));
        float read = -1;
        QVERIFY(RunningDistanceFile::Read(path, &read));
        QCOMPARE(read, distance);
    }

    // A loco's first connection finds no file: the distance stays, and that is no error.
    // A file that is there but cannot be read is reported.
    void missingFileKeepsTheDistance()
    {
        float distance = 321.0f;
        {
            DebugOutputCapture capture;
            // A missing file makes Read return false without any debug output, and the distance
            // keeps its earlier value.
            QVERIFY(!RunningDistanceFile::Read(Path("nobody"), &distance));
            QVERIFY2(capture.Lines().isEmpty(), qPrintable(capture.Text()));
        }
        QCOMPARE(distance, 321.0f);

        const QString unreadable = Path("unreadable");
        // Path already ends in ".dist", so this makes a folder where the file should be, and
        // opening it for reading fails.
        QVERIFY(QDir().mkpath(unreadable));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^can not open file\n.*/unreadable.dist\n Error:.+"));
        QVERIFY(!RunningDistanceFile::Read(unreadable, &distance));
        QCOMPARE(distance, 321.0f);
    }

    void nameWithSlashStaysInTheFolder()
    {
        QVERIFY(RunningDistanceFile::Write(Path("../escape"), 9.0f));
        QVERIFY(!QFile::exists(folder + "/escape.dist"));
        // QDir::Hidden is needed because the mapped name starts with a dot.
        QCOMPARE(QDir(folder + "/runningdistance").entryList(QDir::Files | QDir::Hidden), QStringList{".._escape.dist"});
    }

    void failedWriteIsReported()
    {
        // A folder in place of the file cannot be replaced.
        const QString path = Path("blocked");
        QVERIFY(QDir().mkpath(path));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^can not open file\n.*/blocked.dist\n Error:.+"));
        QString reason;
        QVERIFY(!RunningDistanceFile::Write(path, 5.0f, &reason));
        QVERIFY(!reason.isEmpty());
        // The failed write must leave the blocking folder as it was.
        QVERIFY(QFileInfo(path).isDir());

        // A full disk: the reason is the system's, in German, and the old file stays.
        QVERIFY(RunningDistanceFile::Write(Path("voll"), 5.0f));
        const QString tooLarge = QString::fromUtf8("Die Datei ist zu groß für den Datenträger");
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^can not open file\n.*/voll.dist\n Error:" + tooLarge));
        {
            // Only inside this scope does the write of 123456 fail, giving the system's
            // file-too-large reason.
            FileSizeLimit full(1);
            QVERIFY(!RunningDistanceFile::Write(Path("voll"), 123456.0f, &reason));
        }
        QCOMPARE(reason, tooLarge);
        // The failed write leaves the earlier contents "5\n" in place.
        QCOMPARE(TestFiles::Contents(Path("voll")), QByteArray("5\n"));

        // A work folder that is gone: nothing is written anywhere, and the reason is why the
        // file's folder cannot be made, not that it is missing.
        const QString gone = folder + "/gone";
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^can not open file\n"));
        // The work folder itself does not exist, so Write cannot make the subfolder; the reason
        // names that subfolder with native separators.
        QVERIFY(!RunningDistanceFile::Write(RunningDistanceFile::PathFor(gone, "loco"), 5.0f, &reason));
        QCOMPARE(reason, QString::fromUtf8("Ordner %1 nicht angelegt: Die Datei oder ihr Ordner ist nicht vorhanden")
                             .arg(QDir::toNativeSeparators(gone + "/runningdistance")));
        // Write must not create the missing work folder.
        QVERIFY(!QFileInfo::exists(gone));

        // A "runningdistance" folder that went missing while the program ran is made again.
        QDir(folder + "/runningdistance").removeRecursively();
        // Write makes the deleted "runningdistance" folder again before writing.
        QVERIFY(RunningDistanceFile::Write(Path("loco"), 5.0f));
        QCOMPARE(TestFiles::Contents(Path("loco")), QByteArray("5\n"));
    }

    // A loco name too long for a file name keeps its distance under a shortened name: the
    // same one every time, another one for another name, and one the file system takes.
    void longNames_data()
    {
        QTest::addColumn<QString>("loco");
        QTest::addColumn<QString>("other");
        // Each pair differs only near the end, so the shortened name has to depend on the whole
        // name and not on a prefix. 200 ü take 400 UTF-8 bytes, and 70 locomotive emoji take 280.
        QTest::newRow("338 bytes") << QString(338, 'x') << QString(337, 'x') + "y";
        QTest::newRow("umlauts") << QString(200, QChar(0x00FC)) << QString(199, QChar(0x00FC)) + "u";
        QTest::newRow("emoji") << QString::fromUtf8("🚂").repeated(70)
                               << QString::fromUtf8("🚂") + QString(300, 'z');
        QTest::newRow("separators") << "DB:" + QString(300, '/') << "DB:" + QString(299, '/') + "x";
    }

    void longNames()
    {
        QFETCH(QString, loco);
        QFETCH(QString, other);
        const QString name = QFileInfo(Path(loco)).fileName();
        // 255 bytes is the checked limit for the encoded file name, counted in bytes rather than
        // characters.
        QVERIFY2(QFile::encodeName(name).size() <= 255, qPrintable(name));
        QVERIFY(name.endsWith(".dist"));
        QCOMPARE(QFileInfo(Path(loco)).fileName(), name);
        // If a multi-byte character were cut, decoding the encoded bytes would not give back the
        // same name.
        QCOMPARE(QString::fromUtf8(QFile::encodeName(name)), name);   // no character cut in two
        QVERIFY(QFileInfo(Path(other)).fileName() != name);

        QVERIFY(RunningDistanceFile::Write(Path(loco), 4711.0f));
        QVERIFY(RunningDistanceFile::Write(Path(other), 12.0f));
        float distance = 0;
        QVERIFY(RunningDistanceFile::Read(Path(loco), &distance));
        QCOMPARE(distance, 4711.0f);
        // Exactly two files show that the two shortened names did not collide.
        QCOMPARE(QDir(folder + "/runningdistance").entryList(QDir::Files).size(), 2);
    }

    // Names that fit stay as they are, so the files written before are still found.
    void namesThatFitStayUnchanged()
    {
        const QString longest = QString(250, 'x');
        // 250 characters plus ".dist" make 255 bytes and stay unchanged. One more character makes
        // Path shorten the name, which then contains '~'.
        QCOMPARE(Path(longest), folder + "/runningdistance/" + longest + ".dist");
        QVERIFY(RunningDistanceFile::Write(Path(longest), 3.0f));
        QVERIFY(Path(longest + "x").contains('~'));
    }
};

LOKARION_TEST_MAIN(TestRunningDistanceFile)
#include "tst_RunningDistanceFile.moc"
