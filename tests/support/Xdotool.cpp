/*
 * Runs the xdotool command for tests. Run starts it and waits in a local event loop, and
 * FocusedWindow and ChoosePassword issue their steps as separate Run calls, in order.
 */
#include "Xdotool.h"

#include <QProcess>
#include <QEventLoop>
#include <QTimer>

QString Xdotool::Run(const QStringList& arguments)
{
    QProcess xdotool;
    QEventLoop loop;
    // The loop ends on whichever comes first of process exit, a process error or the timer, and
    // other events are handled while it waits.
    QObject::connect(&xdotool, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, &QEventLoop::quit);
    QObject::connect(&xdotool, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // A search for a window that never shows ends here.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    xdotool.start("xdotool", arguments);
    loop.exec();
    // Still running here means the timer ended the wait, so the process is killed and reaped
    // before its output is read.
    if (xdotool.state() != QProcess::NotRunning) {
        xdotool.kill();
        xdotool.waitForFinished();
    }
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}

void Xdotool::ChoosePassword(const QString& password)
{
    // "type" takes every argument after it as text: one call per step.
    Run({"type", password});
    Run({"key", "Tab"});
    Run({"type", password});
    Run({"key", "Return"});
}

QString Xdotool::FocusedWindow(const QString& windowClass)
{
    // --sync makes the search wait until a match exists; only the first window id of its output is
    // kept.
    const QString window = Run({"search", "--sync", "--onlyvisible", "--class", windowClass}).section('\n', 0, 0);
    if (!window.isEmpty())
        Run({"windowfocus", "--sync", window});
    return window;
}
