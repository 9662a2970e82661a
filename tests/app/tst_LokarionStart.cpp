#include "FileSizeLimit.h"
#include "InMemoryCredentialStore.h"
#include "LokarionMain.h"
#include "LokarionStart.h"
#include "ModalBoxAnswerer.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WidgetMainUsDisplay.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// Every entry below the user's data folder with its size, time and contents: what a start
// that must not touch any file is compared by.
QStringList DataFolderState()
{
    const QString root = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QStringList state;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QByteArray digest;
        if (info.isFile()) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        }
        state << QString("%1 %2 %3 %4")
                     .arg(info.filePath())
                     .arg(info.size())
                     .arg(info.lastModified().toMSecsSinceEpoch())
                     .arg(QString::fromLatin1(digest));
    }
    state.sort();
    return state;
}

QList<WidgetMainUsDisplay*> VisibleUsDisplays()
{
    QList<WidgetMainUsDisplay*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* us = qobject_cast<WidgetMainUsDisplay*>(widget))
            if (us->isVisible())
                found << us;
    return found;
}

// The id of a process that has ended.
qint64 GoneProcessId()
{
    QProcess ended;
    ended.start("true", QStringList());
    if (!ended.waitForStarted())
        return 0;
    const qint64 id = ended.processId();
    ended.waitForFinished();
    return id;
}

int MainWindowCount()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<LokarionMain*>(widget) != nullptr;
    return count;
}
}

// The program's start as main() runs it: one instance per user, and the end with the main
// window.
class TestLokarionStart : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        InMemoryCredentialStore::Instance()->Clear();
        TestSettingsFile::Write();
    }
    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QFile::remove(LokarionStart::LockPath());
        QDir(LokarionStart::LockPath()).removeRecursively();
    }

    // A second start while the first runs: a box says so, no second main window is made
    // and no file of the data folder is written, created or removed.
    void secondStartIsRefused()
    {
        LokarionStart first;
        QVERIFY(first.Run());
        QVERIFY(first.Window()->isVisible());
        QVERIFY(QFile::exists(LokarionStart::LockPath()));
        // The first start's own deferred writes (its settings store syncs from the event loop)
        // are done before the data folder is looked at.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QStringList before = DataFolderState();

        ModalBoxAnswerer answerer;
        LokarionStart second;
        QVERIFY(!second.Run());
        QCOMPARE(answerer.Answered(), QStringList{QString::fromUtf8("Lokarion|Lokarion läuft bereits")});
        QVERIFY(!second.Window());
        QCOMPARE(MainWindowCount(), 1);
        QCOMPARE(DataFolderState(), before);
    }

    // A data folder that cannot hold the lock: the lock goes to the runtime folder, and a
    // second start is refused all the same.
    void lockInTheRuntimeFolderWhenTheDataFolderRefusesIt()
    {
        QTemporaryDir home;
        QFile blocker(home.filePath("share"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.filePath("share").toLocal8Bit());
        QFile::remove(LokarionStart::RuntimeLockPath());
        ModalBoxAnswerer answerer;
        {
            LokarionStart first;
            QVERIFY(first.Run());
            QVERIFY(QFile::exists(LokarionStart::RuntimeLockPath()));
            answerer.Clear();
            LokarionStart second;
            QVERIFY(!second.Run());
            QCOMPARE(answerer.Answered(), QStringList{QString::fromUtf8("Lokarion|Lokarion läuft bereits")});
            QCOMPARE(MainWindowCount(), 1);
        }
        qputenv("XDG_DATA_HOME", oldDataHome);
        QVERIFY(!QFile::exists(LokarionStart::RuntimeLockPath()));
    }

    // The lock of a run that was killed (its process gone) does not keep the next start out;
    // once the first start has ended, the next one runs too.
    void staleLockDoesNotBlock()
    {
        QProcess crashed;
        crashed.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        crashed.start(LOKARION_PROGRAM, QStringList());
        QVERIFY(crashed.waitForStarted());
        // Killed once the lock names it (process id, name and host, one line each).
        const QByteArray pidLine = QByteArray::number(crashed.processId()) + '\n';
        const auto lockWritten = [&] {
            QFile lockFile(LokarionStart::LockPath());
            if (!lockFile.open(QIODevice::ReadOnly))
                return false;
            const QByteArray content = lockFile.readAll();
            return content.startsWith(pidLine) && content.count('\n') >= 3;
        };
        QTRY_VERIFY_WITH_TIMEOUT(lockWritten(), 60000);
        crashed.kill();
        QVERIFY(crashed.waitForFinished());
        QCOMPARE(crashed.exitStatus(), QProcess::CrashExit);
        QVERIFY(QFile::exists(LokarionStart::LockPath()));

        ModalBoxAnswerer answerer;
        {
            LokarionStart start;
            QVERIFY(start.Run());
            QVERIFY(start.Window());
        }
        QVERIFY(!QFile::exists(LokarionStart::LockPath()));
        LokarionStart again;
        QVERIFY(again.Run());
        QVERIFY(answerer.Answered().isEmpty());
    }

    // A lock that no run holds. One that names no process (its run ended between creating and
    // filling it) is taken over once it is old; a fresh one may be a start in progress and is
    // respected. The lock of a run that was killed is taken over also on a full disk, where
    // no helper file can be written beside it. A symbolic link in the lock's place keeps no
    // start out while its target is gone; one whose target a running instance holds does. Nor
    // does a folder, however fresh: no start in progress makes one. Whatever stood there, the
    // start that runs keeps out a second one on the same data folder with another runtime
    // folder (one started from su, cron or a remote shell), and wrote nothing through a link.
    void leftLock_data()
    {
        QTest::addColumn<QString>("standing");
        QTest::addColumn<bool>("named");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<bool>("runs");
        QTest::newRow("unnamed, old") << "file" << false << 60 << false << true;
        QTest::newRow("unnamed, fresh") << "file" << false << 0 << false << false;
        QTest::newRow("killed run's, full disk") << "file" << true << 0 << true << true;
        QTest::newRow("dangling link") << "dangling link" << false << 0 << false << true;
        QTest::newRow("link to a held lock") << "held link" << false << 0 << false << false;
        QTest::newRow("a fresh folder") << "folder" << false << 0 << false << true;
        QTest::newRow("a folder with a file in it") << "full folder" << false << 0 << false << true;
    }

    void leftLock()
    {
        QFETCH(QString, standing);
        QFETCH(bool, named);
        QFETCH(int, ageSeconds);
        QFETCH(bool, diskFull);
        QFETCH(bool, runs);
        QTemporaryDir elsewhere;
        // Held as a running instance holds its lock.
        QLockFile held(elsewhere.filePath("held.lock"));
        if (standing == "dangling link") {
            QVERIFY(QFile::link(elsewhere.filePath("gone.lock"), LokarionStart::LockPath()));
        } else if (standing == "folder" || standing == "full folder") {
            QVERIFY(QDir().mkpath(LokarionStart::LockPath()));
            if (standing == "full folder")
                QVERIFY(QFile(LokarionStart::LockPath() + "/kept").open(QIODevice::WriteOnly));
        } else if (standing == "held link") {
            QVERIFY(held.tryLock(0));
            QVERIFY(QFile::link(elsewhere.filePath("held.lock"), LokarionStart::LockPath()));
        } else {
            QFile lockFile(LokarionStart::LockPath());
            QVERIFY(lockFile.open(QIODevice::WriteOnly));
            if (named)
                lockFile.write(
                    QString("%1\nlokarion\n%2\n").arg(GoneProcessId()).arg(QSysInfo::machineHostName()).toUtf8());
            lockFile.close();
            const QDateTime stamp = QDateTime::currentDateTime().addSecs(-ageSeconds);
            QVERIFY(lockFile.open(QIODevice::ReadWrite));
            QVERIFY(lockFile.setFileTime(stamp, QFileDevice::FileModificationTime));
            lockFile.close();
        }

        ModalBoxAnswerer answerer;
        auto full = diskFull ? std::make_unique<FileSizeLimit>(0) : nullptr;
        LokarionStart start;
        const bool ran = start.Run();
        full.reset();
        QCOMPARE(ran, runs);
        QCOMPARE(answerer.Answered().contains(QString::fromUtf8("Lokarion|Lokarion läuft bereits")), !runs);
        QVERIFY(!QFileInfo::exists(elsewhere.filePath("gone.lock")));
        if (!ran)
            return;
        QTemporaryDir otherRuntime;
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", otherRuntime.path().toLocal8Bit());
        answerer.Clear();
        LokarionStart second;
        const bool secondRan = second.Run();
        qputenv("XDG_RUNTIME_DIR", runtime);
        QVERIFY(!secondRan);
        QCOMPARE(answerer.Answered(), QStringList{QString::fromUtf8("Lokarion|Lokarion läuft bereits")});
    }

    // Closing the main window ends the program: "Test Dev" displays close with it, so
    // nothing keeps the event loop running.
    void closingTheMainWindowEndsTheProgram()
    {
        LokarionStart start;
        QVERIFY(start.Run());
        QAction* testDev = start.Window()->findChild<QAction*>("actionTest_Dev");
        QVERIFY(testDev);
        testDev->trigger();
        testDev->trigger();
        QCOMPARE(VisibleUsDisplays().size(), 2);

        QPointer<LokarionMain> window = start.Window();
        QTimer::singleShot(0, window, [window] { window->close(); });
        // A program that does not end is failed here rather than left hanging.
        bool stillRunning = false;
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, this, [&] {
            stillRunning = true;
            QCoreApplication::exit(1);
        });
        giveUp.start(120000);
        const int result = QApplication::exec();
        giveUp.stop();
        QVERIFY(!stillRunning);
        QCOMPARE(result, 0);
        QVERIFY(!window->isVisible());
        QVERIFY(VisibleUsDisplays().isEmpty());
    }
};

LOKARION_TEST_MAIN(TestLokarionStart)
#include "tst_LokarionStart.moc"
