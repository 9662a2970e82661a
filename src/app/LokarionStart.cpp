#include "LokarionStart.h"

#include "FolderLock.h"
#include "LokarionMain.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {
const int unnamedLockAgeMs = 5000;
}

LokarionStart::LokarionStart() = default;

LokarionStart::~LokarionStart()
{
    window.reset();
    lock.reset();
}

QString LokarionStart::LockPath()
{
    // The name AppSettings gives the program, so that both find the same data folder.
    QCoreApplication::setApplicationName(QStringLiteral("Lokarion"));
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/lokarion.lock";
}

QString LokarionStart::RuntimeLockPath()
{
    QCoreApplication::setApplicationName(QStringLiteral("Lokarion"));
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/lokarion.lock";
}

bool LokarionStart::Run()
{
    Taken taken = TakeDataFolderLocks();
    // A data folder that cannot be made holds no lock; the runtime folder, which every session
    // has, keeps one instance all the same.
    if (taken == Taken::NotHere)
        taken = TakeLock(RuntimeLockPath());
    if (taken == Taken::ByAnother) {
        lock.reset();
        folderLock.reset();
        QMessageBox::information(nullptr, QStringLiteral("Lokarion"), QStringLiteral("Lokarion läuft bereits"));
        return false;
    }
    if (taken == Taken::NotHere) {
        // Neither folder holds a lock: the program still runs (the main window tells the user
        // what cannot be kept).
        qWarning().noquote() << "The instance lock could not be taken:" << LockPath() << RuntimeLockPath();
    }
    window = std::make_unique<LokarionMain>();
    window->show();
    return true;
}

LokarionStart::Taken LokarionStart::TakeDataFolderLocks()
{
    // Two runs on one data folder write the same files, whatever their runtime folders (started
    // from su, cron or a remote shell): the data folder itself is locked first, which nothing
    // standing in the lock file's place can get round. The lock file beside "lokarion.ini"
    // names the run to a start on another machine that shares the folder.
    const QString folder = QFileInfo(LockPath()).absolutePath();
    QDir().mkpath(folder);
    folderLock = std::make_unique<FolderLock>(folder);
    if (folderLock->Result() == FolderLock::State::ByAnother)
        return Taken::ByAnother;
    const Taken file = TakeLock(LockPath());
    // No lock file can be had (a read-only disk under a dead run's lock, a folder in its place
    // that is not empty): the folder's lock keeps every other start on this machine out.
    if (file == Taken::NotHere && folderLock->Result() == FolderLock::State::Held)
        return Taken::Here;
    return file;
}

LokarionStart::Taken LokarionStart::TakeLock(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    lock = std::make_unique<QLockFile>(path);
    // Only a lock whose process is gone is stale, however long the running instance has held it.
    lock->setStaleLockTime(0);
    // A lock is a plain file, never made through a symbolic link: anything else in its place (a
    // link whose target went with a cleaned temporary folder or another machine's disk, a folder,
    // a pipe) is no lock unless a running instance holds what it leads to. Otherwise it is
    // removed, as a dead run's lock is, so that the lock every start looks for stands there.
    const QFileInfo entry(path);
    if (entry.isSymLink() || (entry.exists() && !entry.isFile())) {
        if (OwnerRuns(path))
            return Taken::ByAnother;
        if (!RemoveNonLock(entry))
            return Taken::NotHere;
    }
    if (lock->tryLock(0))
        return Taken::Here;
    if (lock->error() != QLockFile::LockFailedError)
        return Taken::NotHere;
    if (MayBeStarting(*lock, path))
        return Taken::ByAnother;
    // QLockFile takes a stale lock over only where it can write a helper file beside it, which a
    // full disk refuses. Removing the lock needs no room, and cannot remove the lock of a run that
    // goes on: its process holds the file's native lock.
    if (lock->removeStaleLockFile()) {
        if (lock->tryLock(0))
            return Taken::Here;
        return lock->error() == QLockFile::LockFailedError ? Taken::ByAnother : Taken::NotHere;
    }
    // Not removed: a run that goes on, or a disk that takes no change.
    return OwnerRuns(path) ? Taken::ByAnother : Taken::NotHere;
}

bool LokarionStart::RemoveNonLock(const QFileInfo& entry)
{
    // Removing a link removes the link, never what it leads to; a folder goes only while empty.
    if (entry.isDir() && !entry.isSymLink())
        return QDir().rmdir(entry.filePath());
    return QFile::remove(entry.filePath());
}

bool LokarionStart::MayBeStarting(const QLockFile& lock, const QString& path)
{
    // A lock that names no process is a start in progress, or was left by a run that ended
    // between creating and filling it: once it is a few seconds old, it is the latter.
    qint64 owner = 0;
    QString host;
    QString program;
    return !lock.getLockInfo(&owner, &host, &program)
           && QFileInfo(path).lastModified().msecsTo(QDateTime::currentDateTime()) < unnamedLockAgeMs;
}

bool LokarionStart::OwnerRuns(const QString& path)
{
#ifdef Q_OS_UNIX
    // The running owner holds the file's native lock (flock), which reading needs no write for.
    // Not blocking on what may stand in the lock's place (a pipe opened for reading would wait
    // for a writer).
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
#else
    Q_UNUSED(path)
    return true;
#endif
}
