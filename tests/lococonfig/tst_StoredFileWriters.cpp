#include "TestMain.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

// Every writer that replaces a user's file whole, driven into the faults that cost files: a
// disk that fills up while writing, a read-only folder, a folder or a file standing in the way
// and a name the system refuses. Each run goes through stored-file-writer, a child process: the
// full disk is a file-size limit of 3 bytes with SIGXFSZ ignored (every writer writes more), and
// the read-only folder is tried as the user "nobody" where the tests run as root, for whom no
// folder is read-only.
class TestStoredFileWriters : public QObject
{
    Q_OBJECT

    const QByteArray oldBytes = "old\n";

    // The fixture lives in the system's temporary folder, which "nobody" may enter; the test's
    // own folders are closed to other users.
    std::unique_ptr<QTemporaryDir> scratch;

    struct Run
    {
        int exitCode = -1;
        QString output;
    };

    Run RunWriter(const QString& writer, const QString& path, const QStringList& options)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(STORED_FILE_WRITER, QStringList{writer, path} + options);
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit)
            return {};
        return {child.exitCode(), QString::fromLocal8Bit(child.readAll())};
    }

    static QStringList Entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    static bool WriteBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    static bool OpenTo(const QString& path, QFileDevice::Permissions others)
    {
        return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ExeGroup | others);
    }

private slots:
    void init()
    {
        scratch = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/lokarion-writers-XXXXXX");
        QVERIFY(scratch->isValid());
        QVERIFY(OpenTo(scratch->path(), QFileDevice::ExeOther));
    }

    void cleanup()
    {
        // Read-only folders are made writable again so that the fixture can go.
        for (const QString& name : Entries(scratch->path()))
            QFile::setPermissions(scratch->filePath(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                               | QFileDevice::ExeOwner);
        scratch.reset();
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        const QList<QPair<QString, QString>> writers = {
            {"bytes", "error text: "},
            {"text", "error text: "},
            {"distance", "can not open file\n%1\n Error:"},
            {"config", "LocoData::WriteFile can not write file %1\n"},
            {"controllers", "can not open FILE:  \"%1\""},
        };
        for (const auto& writer : writers) {
            for (const char* fault : {"disk full", "read-only folder", "target is a folder", "parent is a file",
                                      "name too long"})
                QTest::addRow("%s, %s", qPrintable(writer.first), fault) << writer.first << fault << writer.second;
        }
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, writer);
        QFETCH(QString, fault);
        QFETCH(QString, message);
        const QString folder = scratch->filePath("folder");
        QVERIFY(QDir().mkdir(folder));
        QString path = folder + "/target";
        QString keptFile = path;
        QStringList options;
        if (fault == "disk full") {
            options << "--limit" << "3";
        } else if (fault == "read-only folder") {
            options << "--as-nobody";
        } else if (fault == "target is a folder") {
            QVERIFY(QDir().mkdir(path));
            keptFile = path + "/inside";
        } else if (fault == "parent is a file") {
            keptFile = folder + "/file";
            path = keptFile + "/target";
        } else if (fault == "name too long") {
            path = folder + "/" + QString(300, QLatin1Char('n'));
            keptFile = folder + "/other";
        }
        QVERIFY(WriteBytes(keptFile, oldBytes));
        const QStringList before = Entries(folder);
        if (fault == "read-only folder")
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                      | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                      | QFileDevice::ExeOther));

        const Run run = RunWriter(writer, path, options);

        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(message.arg(path)), qPrintable(run.output));
        QCOMPARE(Contents(keptFile), oldBytes);
        QCOMPARE(Entries(folder), before);
        if (fault == "target is a folder")
            QCOMPARE(Entries(path), QStringList{"inside"});
    }

    // The same runs without a fault replace the file: the faults above are what made them fail.
    void writeWithoutAFaultReplacesTheFile_data()
    {
        QTest::addColumn<QString>("writer");
        for (const char* writer : {"bytes", "text", "distance", "config", "controllers"})
            QTest::newRow(writer) << writer;
    }

    void writeWithoutAFaultReplacesTheFile()
    {
        QFETCH(QString, writer);
        const QString folder = scratch->filePath("folder");
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + "/target";
        QVERIFY(WriteBytes(path, oldBytes));
        // Open to everyone, so that "nobody" may write here when the tests run as root.
        QVERIFY(OpenTo(folder, QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                                | QFileDevice::WriteOther));

        const Run run = RunWriter(writer, path, {"--as-nobody"});

        QCOMPARE(run.exitCode, 0);
        const QByteArray written = Contents(path);
        QVERIFY(written != oldBytes);
        QVERIFY(written.size() > 3);
        if (writer == "distance")
            QCOMPARE(written, QByteArray("1235\n"));
        if (writer == "bytes" || writer == "text")
            QCOMPARE(written, QByteArray("new content, longer than the limit\n"));
        QCOMPARE(Entries(folder), QStringList{"target"});
    }
};

LOKARION_TEST_MAIN(TestStoredFileWriters)
#include "tst_StoredFileWriters.moc"
