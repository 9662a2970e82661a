#include "FileErrorText.h"
#include "FileSizeLimit.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>

// The reasons the program words itself, from an error code, from the system's text of one, and
// from real failed writes; any other reason is said as the system's words.
class TestFileErrorText : public QObject
{
    Q_OBJECT

private slots:
    void reasons_data()
    {
        QTest::addColumn<QString>("systemText");
        QTest::addColumn<int>("systemError");
        QTest::addColumn<QString>("reason");
        const QString full = QString::fromUtf8("Auf dem Datenträger ist nicht genug Platz frei");
        const QString permission = QString::fromUtf8("Keine Berechtigung");
        const QString folder = QString::fromUtf8("An der Stelle der Datei steht ein Ordner");
        QTest::newRow("disk full") << "" << ENOSPC << full;
        QTest::newRow("quota used up") << "" << EDQUOT << full;
        QTest::newRow("file too large") << "" << EFBIG << QString::fromUtf8("Die Datei ist zu groß für den Datenträger");
        QTest::newRow("access denied") << "" << EACCES << permission;
        QTest::newRow("not permitted") << "" << EPERM << permission;
        QTest::newRow("name too long") << "" << ENAMETOOLONG << QString::fromUtf8("Der Name ist zu lang");
        QTest::newRow("read-only") << "" << EROFS << QString::fromUtf8("Der Datenträger ist schreibgeschützt");
        QTest::newRow("folder in place") << "" << EISDIR << folder;
        // A text that names no cause takes the code's.
        QTest::newRow("failed copy, full disk") << "Failure to write block" << ENOSPC << full;
        QTest::newRow("code before text") << qt_error_string(EACCES) << ENOSPC << full;
        // The system's text of a cause, alone or inside a longer text of Qt's.
        QTest::newRow("system text") << qt_error_string(ENOSPC) << 0 << full;
        QTest::newRow("inside a text") << "Cannot open for output: " + qt_error_string(EACCES) << 0 << permission;
        QTest::newRow("read-only, text") << qt_error_string(EROFS) << 0 << QString::fromUtf8("Der Datenträger ist schreibgeschützt");
        // Qt's own words for a cause, in another case.
        QTest::newRow("folder, Qt's words") << "file to open is a directory" << 0 << folder;
        QTest::newRow("disk fault") << "" << EIO << QString::fromUtf8("Der Datenträger meldet einen Lese- oder Schreibfehler");
        QTest::newRow("path through a file") << "" << ENOTDIR << QString::fromUtf8("Ein Teil des Pfades ist kein Ordner");
        // "Not found" is left behind by every look at a missing path: only a text says it.
        const QString missing = QString::fromUtf8("Die Datei oder ihr Ordner ist nicht vorhanden");
        QTest::newRow("not found, text") << qt_error_string(ENOENT) << ENOENT << missing;
        QTest::newRow("a stale not-found code") << "Destination file exists" << ENOENT
                                                << QString::fromUtf8("Die Datei ist schon vorhanden");
        // Anything else is said as the system's words, in a German sentence.
        QTest::newRow("other code") << qt_error_string(ELOOP) << ELOOP << "Das System meldet: " + qt_error_string(ELOOP);
        QTest::newRow("no cause anywhere") << "Failure to write block" << ENOENT
                                           << QString("Das System meldet: Failure to write block");
        QTest::newRow("nothing") << "" << 0 << "";
    }
    void reasons()
    {
        QFETCH(QString, systemText);
        QFETCH(int, systemError);
        QFETCH(QString, reason);
        QCOMPARE(FileErrorText::Reason(systemText, systemError), reason);
    }

    // What Qt's file classes and the system say of real failures reads the same way.
    void realFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("sizeLimit"); // 0: none
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << "/dev/full" << 0 << QString::fromUtf8("Auf dem Datenträger ist nicht genug Platz frei");
        QTest::newRow("file size limit") << "limited.txt" << 8
                                         << QString::fromUtf8("Die Datei ist zu groß für den Datenträger");
        QTest::newRow("name too long") << QString(300, QLatin1Char('n')) << 0 << QString::fromUtf8("Der Name ist zu lang");
        QTest::newRow("folder in the file's place") << "." << 0
                                                   << QString::fromUtf8("An der Stelle der Datei steht ein Ordner");
    }
    void realFailures()
    {
        QFETCH(QString, path);
        QFETCH(int, sizeLimit);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString target = path.startsWith('/') ? path : folder.filePath(path);
        QFile file(target);
        FileErrorText::ClearSystemError();
        bool failed = !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        if (!failed) {
            std::unique_ptr<FileSizeLimit> limit(sizeLimit > 0 ? new FileSizeLimit(rlim_t(sizeLimit)) : nullptr);
            failed = file.write(QByteArray(4096, 'x')) != 4096;
        }
        QVERIFY(failed);
        // A write cut short says "Unknown error": the system's code names the cause.
        const int systemError = FileErrorText::LastSystemError();
        QCOMPARE(FileErrorText::Reason(file.errorString(), systemError), reason);
        if (!file.errorString().contains("Unknown error"))
            QCOMPARE(FileErrorText::Reason(file.errorString()), reason);
    }

    // A cause that stays until the user changes something is told from one that may pass.
    void lasting_data()
    {
        QTest::addColumn<int>("systemError");
        QTest::addColumn<bool>("lasting");
        QTest::newRow("no permission") << EACCES << true;
        QTest::newRow("read-only disk") << EROFS << true;
        QTest::newRow("folder in place") << EISDIR << true;
        QTest::newRow("name too long") << ENAMETOOLONG << true;
        QTest::newRow("full disk") << ENOSPC << false;
        QTest::newRow("file too large") << EFBIG << false;
        QTest::newRow("disk fault") << EIO << false;
    }
    void lasting()
    {
        QFETCH(int, systemError);
        QFETCH(bool, lasting);
        QCOMPARE(FileErrorText::Lasting(FileErrorText::Reason(qt_error_string(systemError), systemError)), lasting);
    }
};

LOKARION_TEST_MAIN(TestFileErrorText)
#include "tst_FileErrorText.moc"
