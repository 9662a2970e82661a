#include "DebugOutputCapture.h"
#include "RunningDistanceFile.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"

#include <QDir>
#include <QFile>

class TestRunningDistanceFile : public QObject
{
    Q_OBJECT

private:
    QString folder;

    QString Path(const QString& loco) const { return RunningDistanceFile::PathFor(folder, loco); }

private slots:
    void init()
    {
        folder = TestSettingsFile::WorkFolder();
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
            QVERIFY(!RunningDistanceFile::Read(Path("nobody"), &distance));
            QVERIFY2(capture.Lines().isEmpty(), qPrintable(capture.Text()));
        }
        QCOMPARE(distance, 321.0f);

        const QString unreadable = Path("unreadable");
        QVERIFY(QDir().mkpath(unreadable));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^can not open file\n.*/unreadable.dist\n Error:.+"));
        QVERIFY(!RunningDistanceFile::Read(unreadable, &distance));
        QCOMPARE(distance, 321.0f);
    }

    void nameWithSlashStaysInTheFolder()
    {
        QVERIFY(RunningDistanceFile::Write(Path("../escape"), 9.0f));
        QVERIFY(!QFile::exists(folder + "/escape.dist"));
        QCOMPARE(QDir(folder + "/runningdistance").entryList(QDir::Files | QDir::Hidden), QStringList{".._escape.dist"});
    }

    void failedWriteIsReported()
    {
        // A folder in place of the file cannot be replaced.
        const QString path = Path("blocked");
        QVERIFY(QDir().mkpath(path));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^can not open file\n.*/blocked.dist\n Error:.+"));
        QVERIFY(!RunningDistanceFile::Write(path, 5.0f));
        QVERIFY(QFileInfo(path).isDir());

        // A missing folder: nothing is written anywhere.
        QDir(folder + "/runningdistance").removeRecursively();
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^can not open file\n"));
        QVERIFY(!RunningDistanceFile::Write(Path("loco"), 5.0f));
        QVERIFY(!QFile::exists(Path("loco")));
    }
};

LOKARION_TEST_MAIN(TestRunningDistanceFile)
#include "tst_RunningDistanceFile.moc"
