#include "FolderLock.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

FolderLock::FolderLock(const QString& folder)
{
#ifdef Q_OS_UNIX
    // Opened for reading only, which a folder without write access allows; not handed on to
    // programs this one starts, which would hold the lock after it ended.
    handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0) {
        state = State::Held;
        return;
    }
    state = errno == EWOULDBLOCK ? State::ByAnother : State::NotHere;
    ::close(handle);
    handle = -1;
#else
    Q_UNUSED(folder)
#endif
}

FolderLock::~FolderLock()
{
#ifdef Q_OS_UNIX
    if (handle >= 0)
        ::close(handle);
#endif
}
