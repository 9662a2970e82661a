#include "RunOnlyEventDispatcher.h"

#include <QCoreApplication>

RunOnlyEventDispatcher::RunOnlyEventDispatcher(QObject* parent)
    : QAbstractEventDispatcher(parent)
{
}

bool RunOnlyEventDispatcher::processEvents(QEventLoop::ProcessEventsFlags /*flags*/)
{
    emit awake();
    QCoreApplication::sendPostedEvents();
    return false;
}

bool RunOnlyEventDispatcher::hasPendingEvents() { return false; }

// A socket's notifiers are switched on and off around every blocking wait; nothing would
// ever poll them here.
void RunOnlyEventDispatcher::registerSocketNotifier(QSocketNotifier* /*notifier*/) {}
void RunOnlyEventDispatcher::unregisterSocketNotifier(QSocketNotifier* /*notifier*/) {}

// Timers (a socket's connect timeout, for one) would only fire in an event loop; the
// blocking waits bring their own time-outs.
void RunOnlyEventDispatcher::registerTimer(int /*timerId*/, int /*interval*/, Qt::TimerType /*timerType*/,
                                           QObject* /*object*/)
{
}

bool RunOnlyEventDispatcher::unregisterTimer(int /*timerId*/) { return false; }
bool RunOnlyEventDispatcher::unregisterTimers(QObject* /*object*/) { return false; }

QList<QAbstractEventDispatcher::TimerInfo> RunOnlyEventDispatcher::registeredTimers(QObject* /*object*/) const
{
    return {};
}

int RunOnlyEventDispatcher::remainingTime(int /*timerId*/) { return -1; }

void RunOnlyEventDispatcher::wakeUp() {}
void RunOnlyEventDispatcher::interrupt() {}
void RunOnlyEventDispatcher::flush() {}
