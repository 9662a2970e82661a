/*
 * Points the XDG data and config homes at subfolders of a temporary folder that lives as long as
 * the object, and polls a condition inside a local event loop until it holds or time runs out.
 */
#include "BenchHome.h"

#include <QEventLoop>
#include <QTimer>

BenchHome::BenchHome()
{
    qputenv("XDG_DATA_HOME", (folder.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toLocal8Bit());
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs, int pollMs)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(pollMs);
    loop.exec();
    // Asked once more after the loop, so a condition that became true just as the timeout fired
    // still counts as met.
    return done();
}
