#pragma once

#include <QString>
#include <memory>

class FolderLock;
class LokarionMain;
class QFileInfo;
class QLockFile;

// The program's start: one instance per data folder, then the main window. Two instances would both
// poll the bridge and both write "lokarion.ini" and the running distances on close, one
// over the other, so a second start is refused before it reads or writes anything.
class LokarionStart
{
public:
    LokarionStart();
    ~LokarionStart();

    // Takes the instance lock and shows the main window. When another instance holds the
    // lock, tells the user in a box and returns false; nothing is created then. The data folder
    // itself is locked as well as the lock file in it, so that two starts on one data folder
    // never both run, whatever their runtime folders. A lock left by a run that crashed (its
    // process is gone) is taken over, also on a full disk; on a read-only disk the folder's
    // lock holds alone. Anything but a plain file in the lock file's place (a symbolic link, a
    // pipe, an empty folder) that no running instance holds is removed, never written through.
    // Where the data folder cannot be made, the lock goes to the runtime folder.
    bool Run();

    LokarionMain* Window() const { return window.get(); }

    // The lock file in the user's data folder, beside "lokarion.ini".
    static QString LockPath();
    // Where the lock goes when the data folder cannot be made.
    static QString RuntimeLockPath();

private:
    enum class Taken {
        Here,      // this start holds the lock
        ByAnother, // a run that goes on (or a start in progress) holds it
        NotHere,   // the folder cannot hold a lock now
    };
    // Locks the data folder and takes the lock file in it.
    Taken TakeDataFolderLocks();
    // Tries `path`; `lock` is the lock there.
    Taken TakeLock(const QString& path);
    // Removes what stands in the lock's place and is no lock; false where it cannot.
    static bool RemoveNonLock(const QFileInfo& entry);
    // Whether the lock at `path`, which `lock` could not take, may belong to a start that is
    // still writing it.
    static bool MayBeStarting(const QLockFile& lock, const QString& path);
    // Whether the process that wrote the lock at `path` still runs, for a lock that cannot be
    // removed (a read-only disk) or is reached through a link. Where that cannot be told, it is
    // taken to run.
    static bool OwnerRuns(const QString& path);

    // Declared first, so that they are released after the window is gone and its files written.
    std::unique_ptr<FolderLock> folderLock;
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<LokarionMain> window;
};
