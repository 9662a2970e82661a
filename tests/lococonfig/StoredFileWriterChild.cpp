// stored-file-writer: runs one of the program's file writers in a process of its own, so that a
// test can give it a small file-size limit (a disk that fills up while writing) or an
// unprivileged user (a read-only folder, where the tests run as root) without touching itself.
//
//   stored-file-writer <bytes|text|distance|config|controllers> <path> [--limit BYTES] [--as-nobody]
//
// Exit code 0 when the writer reported success, 1 when it reported failure, 2 when the set-up
// failed. The writers' debug output goes to stderr, where the test reads it.

#include "AtomicFileWrite.h"
#include "ControllerList.h"
#include "LocoData.h"
#include "RunningDistanceFile.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
const QByteArray newContent = "new content, longer than the limit\n";

// The function's own error text, which the callers put into their messages; printed only
// when there is one.
void ShowError(const QString& error)
{
    if (!error.isEmpty())
        std::fprintf(stderr, "error text: %s\n", qPrintable(error));
}

bool Write(const QString& writer, const QString& path)
{
    QString error;
    if (writer == "bytes") {
        const bool written = WriteFileAtomically(path, newContent, &error);
        ShowError(error);
        return written;
    }
    if (writer == "text") {
        const bool written =
            WriteFileAtomically(path, [](QTextStream& out) { out << QString::fromLatin1(newContent); }, &error);
        ShowError(error);
        return written;
    }
    if (writer == "distance")
        return RunningDistanceFile::Write(path, 1234.5f);
    if (writer == "config") {
        LocoData data;
        data.Loconame = "DB BR 101";
        data.Display = 1;
        return data.WriteFile(path);
    }
    ControllerList list;
    list.ParseList("0::Regulator::0::1::1::Reverser::-1::1::", true);
    return list.SaveToFile(path);
}

// The user "nobody"; only root can become it, and only root needs to.
bool BecomeNobody()
{
    if (geteuid() != 0)
        return true;
    const gid_t noGroup = 65534;
    const uid_t nobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(noGroup) != 0 || setuid(nobody) != 0)
        return false;
    prctl(PR_SET_DUMPABLE, 1);
    return true;
}
}

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QStringList writers = {"bytes", "text", "distance", "config", "controllers"};
    if (args.size() < 2 || !writers.contains(args[0])) {
        std::fprintf(stderr, "usage: stored-file-writer <%s> <path> [--limit BYTES] [--as-nobody]\n",
                     qPrintable(writers.join('|')));
        return 2;
    }
    const int limitAt = args.indexOf("--limit");
    if (limitAt >= 0 && limitAt + 1 < args.size()) {
        // Writing past the limit then fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t bytes = args[limitAt + 1].toULong();
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
    }
    if (args.contains("--as-nobody") && !BecomeNobody())
        return 2;
    const int code = Write(args[0], args[1]) ? 0 : 1;
    std::fflush(nullptr);
    // No leak check at exit: after a change of user it could not inspect this process.
    _exit(code);
}
