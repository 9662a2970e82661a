#pragma once

#include <QAbstractEventDispatcher>

// The event dispatcher of the worker's runs. A run never runs an event loop: its socket is
// served by blocking waits and its results leave by queued signals. Qt would otherwise give
// each run the platform's dispatcher (GLib's on Linux), whose set-up and tear-down cost more
// CPU than the poll tick's own work, once per run. This one registers nothing and polls
// nothing; asked to process events, it delivers the thread's posted events and returns.
class RunOnlyEventDispatcher : public QAbstractEventDispatcher
{
    Q_OBJECT
public:
    explicit RunOnlyEventDispatcher(QObject* parent = nullptr);

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;
    bool hasPendingEvents() override;

    void registerSocketNotifier(QSocketNotifier* notifier) override;
    void unregisterSocketNotifier(QSocketNotifier* notifier) override;

    void registerTimer(int timerId, int interval, Qt::TimerType timerType, QObject* object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject* object) override;
    QList<TimerInfo> registeredTimers(QObject* object) const override;
    int remainingTime(int timerId) override;

    void wakeUp() override;
    void interrupt() override;
    void flush() override;
};
