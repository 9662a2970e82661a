#pragma once

#include "Job.h"

#include <QMutex>
#include <QQueue>
#include <QString>
#include <QThread>
#include <QVector>
#include <atomic>
#include <memory>

class AppSettings;
class TSInterfaceBase;

// The one thread that talks to the simulator, so that blocking library calls and TCP waits
// never stall the GUI. The GUI thread queues jobs and starts the thread; run() takes them
// one by one until the queue is empty and returns. Results go back as queued signals.
//
// The interface object is created, used and released in the worker thread only. The queue
// and the connected flag are shared with the GUI thread and sit behind one lock; interface
// calls run outside it.
//
// It also keeps what is asked again when the simulator's side falls silent, so that a bridge
// silent from the first request on is followed by itself once it answers: a request that went
// without its answer (the interface's LastRequestUnanswered: its wait ran out, or no frame
// that came was known to be its answer) is no answer. Its job comes back through
// sigUnanswered, not sigJobFinished; a controller list is asked for again, a written value is
// reported through sigWriteFailed, and so is a write that a Stop drops from the queue. Poll jobs
// queue once per kind (AddPollJob), so the queue stays short however long a silence lasts.
class TSClientThread : public QThread
{
    Q_OBJECT
public:
    explicit TSClientThread(AppSettings* settings, QObject* parent = nullptr);
    // Drops the queued jobs and their answers, waits until run() has returned (a connect
    // may still be blocking), then gives up the interface in the worker thread.
    ~TSClientThread() override;

    // QThread::start, giving the run a dispatcher that costs next to nothing to set up
    // (see RunOnlyEventDispatcher). Called from the GUI thread only, like every start.
    void start(Priority priority = InheritPriority);

    // Why a written value (job 12) or the entered train data (job 14) may not have reached the
    // simulator: the worker was not connected, the connection ended (or was stopped) before
    // the request left, the request's wait ran out after it left, the connection ended (or was
    // stopped) after it left and before its answer came, or the peer sent frames after it left
    // and none was known to be its answer.
    enum WriteFailure { WriteNotConnected, WriteLost, WriteUnanswered, WriteLostAfterSent, WriteOutOfStep };

    // Logs the job's text and queues it; does not start the thread. A Disconnect job also
    // raises the stop flag, so that a request waiting for a silent peer gives up at once; it is
    // lowered once that Disconnect has run.
    void AddJob(const Job& job);
    // A job that the poll asks for again and again: queued only when none of its type waits;
    // otherwise the waiting one takes the new text (a configuration loaded meanwhile asks for
    // its own controllers). True when it was queued. Does not start the thread.
    bool AddPollJob(const Job& job);
    // Queues `job` and starts the thread after `ms` milliseconds, unless the connection has
    // ended by then (a short controller list is asked for again after a pause).
    void AskAgainIn(const Job& job, int ms);
    int JobCount() const;
    // The first queued job, removed; Job(-1, "no job") when the queue is empty.
    Job TakeNextJob();
    // A copy of the first queued job of that type; Job(-1, "") when there is none.
    Job FindJob(int type) const;
    bool IsConnected() const;
    // Why the last connection ended without a Disconnect job, as the interface tells it
    // ("The remote host closed the connection"); set before that job's answer is sent, empty
    // when the interface cannot tell or the connection has not been lost.
    QString LostReason() const;
    // What the last connect job tried and why it failed ("127.0.0.1:47813: Connection
    // refused"), for the one line that says it; empty when it did not fail or cannot tell.
    QString ConnectFailure() const;

signals:
    void sigJobFinished(Job job);
    void sigDebugString(QString text, int level);
    // The simulator's side stopped answering or answers again (the bridge only); it comes
    // before the answer of the job that found it out.
    void sigAnswering(bool answering, QString why);
    // A job whose wait ran out without an answer, with the text it was queued with.
    void sigUnanswered(Job request);
    // A written value or entered train data that did not reach the simulator (WriteFailure),
    // with the text it was queued with; after the job's own answer, if it had one.
    void sigWriteFailed(Job request, int failure);

public slots:
    // Receivers of the interface's signals; they run in the GUI thread.
    void OnDebugString(QString text, int level);
    void OnDisconnected();
    void OnAnswering(bool answering, QString why);

protected:
    void run() override;

private:
    using Operation = int (TSInterfaceBase::*)(QString&);

    Job TakeNextJobLocked();
    Job FindJobLocked(int type) const;
    // The next job to handle, with a queued Disconnect taking the place of all others (the
    // writes among those go to `droppedWrites`); false when the queue is empty or the worker
    // is being destroyed.
    bool TakeJobForRun(Job& job, QVector<Job>& droppedWrites);
    void Dispatch(Job& job);
    void AnswerIfNotConnected(Job& job);
    // Worker thread: after a job whose request went unanswered.
    void HandleUnanswered(const Job& request);
    // Worker thread: says a write that ended as "NOT CONNECTED".
    void ReportWriteNotConnected(const Job& request, bool wasConnected);

    void DoConnect(QString& text);
    void DoDisconnect();
    void DoNoOperation(QString& text);
    void DoGetControllerList(QString& text);
    void DoGetControllerListValues(QString& text);
    void DoGetControllerValues(QString& text);
    void DoGetLocoName(QString& text);
    void DoIsLocoChanged(QString& text);
    // Jobs 2, 3, 4, 5, 7 and 13: skips the call when there is no connection (a debug line).
    void CallChecked(Operation operation, QString& text, int notConnectedLevel);
    // Jobs 10, 12 and 14.
    void CallWhenConnected(Operation operation, QString& text);
    void Call(Operation operation, QString& text);

    std::shared_ptr<TSInterfaceBase> CreateInterface(int type) const;
    // A connect that failed is only dropped; an interface in use is disconnected first.
    void ReleaseInterface(bool disconnectFirst = true);
    void SetConnected(bool value);
    // Worker thread: a failed connect, in the debug lines and for ConnectFailure.
    void SetConnectFailure(const QString& text);
    // After a Disconnect job: unless another waits or the worker is going.
    void LowerStopFlag();
    bool IsClosing() const;
    void LogCode(int code, int level);

    std::shared_ptr<TSInterfaceBase> tsInterface;
    AppSettings* settings;
    QQueue<Job> queue;
    bool connected = false;
    bool closing = false;
    QString lostReason;
    QString connectFailure;
    mutable QMutex lock;
    // Raised by a Disconnect job or the worker's end; the interface's waits watch it.
    std::shared_ptr<std::atomic<bool>> stopFlag = std::make_shared<std::atomic<bool>>(false);
    // What the interface said of the job's request: its frame left, its wait ran out, frames
    // came and none was known to be its answer. Worker thread only; false for a job that
    // called no interface.
    bool requestSent = false;
    bool requestUnanswered = false;
    bool requestOutOfStep = false;
};
