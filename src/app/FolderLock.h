#pragma once

#include <QString>

// An exclusive lock on a folder itself, held while this object lives. Whatever stands in the
// folder, nobody can put anything in the lock's place; taking it writes nothing, so it holds on
// a full or read-only disk too; and the system drops it with the process that held it, however
// that process ended. Every process that opens the same folder sees it, whatever its own
// environment; a lock on a folder shared with another machine may be seen on this one only.
class FolderLock
{
public:
    enum class State {
        Held,      // this object holds the lock
        ByAnother, // another running process holds it
        NotHere,   // the folder cannot be locked (it does not exist, or its file system locks nothing)
    };

    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State Result() const { return state; }

private:
    int handle = -1;
    State state = State::NotHere;
};
