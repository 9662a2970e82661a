#include "TSClientThread.h"

#include "AppSettings.h"
#include "RunOnlyEventDispatcher.h"
#include "TSInterfaceBase.h"
#include "TSInterfaceBridge.h"
#include "TSInterfaceDll.h"

#include <QMutexLocker>
#include <QTimer>

namespace {
const QString notConnectedText = QStringLiteral("NOT CONNECTED");
// Between a controller list that went unanswered and the next request for it: the wait that
// ran out was the real pause; this one only keeps an interface that gives up at once from
// asking in a tight loop.
constexpr int AskAgainAfterSilenceMs = 100;

bool IsWrite(int type) { return type == 12 || type == 14; }
}

TSClientThread::TSClientThread(AppSettings* settings, QObject* parent)
    : QThread(parent)
    , settings(settings)
{
    // Results cross to the GUI thread by queued signal, also when connected by signature.
    qRegisterMetaType<Job>("Job");
}

TSClientThread::~TSClientThread()
{
    {
        QMutexLocker locker(&lock);
        closing = true;
        queue.clear();
    }
    *stopFlag = true;
    // Whoever destroys the worker no longer wants its answers.
    disconnect(this, &TSClientThread::sigJobFinished, nullptr, nullptr);
    disconnect(this, &TSClientThread::sigDebugString, nullptr, nullptr);
    wait();
    // The interface belongs to the worker thread: one more run, which only releases it.
    if (tsInterface) {
        start();
        wait();
    }
}

void TSClientThread::start(Priority priority)
{
    // Qt drops a run's dispatcher when the run ends, so each run needs its own. A run still
    // going or ending keeps the one it has: QThread::start then does nothing, or waits for
    // the end and lets the next run make Qt's default one.
    if (!isRunning() && !eventDispatcher())
        setEventDispatcher(new RunOnlyEventDispatcher);
    QThread::start(priority);
}

void TSClientThread::AddJob(const Job& job)
{
    emit sigDebugString("(Thread) - new Job: " + job.text, 0);
    QMutexLocker locker(&lock);
    // Raised together with the queueing, so that the run lowers it only once no Disconnect
    // is left waiting (LowerStopFlag).
    if (job.type == 1)
        *stopFlag = true;
    queue.enqueue(job);
}

bool TSClientThread::AddPollJob(const Job& job)
{
    {
        QMutexLocker locker(&lock);
        for (Job& waiting : queue) {
            if (waiting.type == job.type) {
                waiting.text = job.text;
                return false;
            }
        }
    }
    AddJob(job);
    return true;
}

void TSClientThread::AskAgainIn(const Job& job, int ms)
{
    QTimer::singleShot(ms, this, [this, job] {
        // A connection that ended meanwhile asks no more: the next Start asks anew.
        if (IsClosing() || !IsConnected())
            return;
        AddPollJob(job);
        start();
    });
}

int TSClientThread::JobCount() const
{
    QMutexLocker locker(&lock);
    return queue.size();
}

Job TSClientThread::TakeNextJob()
{
    QMutexLocker locker(&lock);
    return TakeNextJobLocked();
}

Job TSClientThread::FindJob(int type) const
{
    QMutexLocker locker(&lock);
    return FindJobLocked(type);
}

bool TSClientThread::IsConnected() const
{
    QMutexLocker locker(&lock);
    return connected;
}

QString TSClientThread::LostReason() const
{
    QMutexLocker locker(&lock);
    return lostReason;
}

QString TSClientThread::ConnectFailure() const
{
    QMutexLocker locker(&lock);
    return connectFailure;
}

Job TSClientThread::TakeNextJobLocked()
{
    return queue.isEmpty() ? Job(-1, QStringLiteral("no job")) : queue.dequeue();
}

Job TSClientThread::FindJobLocked(int type) const
{
    for (const Job& job : queue) {
        if (job.type == type)
            return job;
    }
    return Job(-1, QString());
}

bool TSClientThread::TakeJobForRun(Job& job, QVector<Job>& droppedWrites)
{
    QMutexLocker locker(&lock);
    if (closing || queue.isEmpty())
        return false;
    job = TakeNextJobLocked();
    // Stop wins over everything still waiting; the dropped jobs get no answer, and a dropped
    // write is said as not written.
    const Job disconnectJob = FindJobLocked(1);
    if (disconnectJob.type == 1) {
        queue.prepend(job);
        for (const Job& waiting : queue) {
            if (IsWrite(waiting.type))
                droppedWrites.append(waiting);
        }
        job = disconnectJob;
        queue.clear();
    }
    return true;
}

void TSClientThread::run()
{
    Job job;
    QVector<Job> droppedWrites;
    while (TakeJobForRun(job, droppedWrites)) {
        for (const Job& write : droppedWrites)
            emit sigWriteFailed(write, WriteLost);
        droppedWrites.clear();
        const Job request = job;
        const bool wasConnected = IsConnected();
        requestSent = false;
        requestUnanswered = false;
        requestOutOfStep = false;
        Dispatch(job);
        // A request whose wait ran out has no answer: no empty controller list, no loco
        // called "", no values.
        if (requestUnanswered && IsConnected()) {
            HandleUnanswered(request);
            continue;
        }
        AnswerIfNotConnected(job);
        emit sigJobFinished(job);
        if (IsWrite(job.type) && job.text == notConnectedText) {
            // A write queued behind the request that found the connection lost went nowhere
            // either: only one that never had a connection is "not connected".
            const bool neverConnected = !wasConnected && LostReason().isEmpty();
            emit sigWriteFailed(request, neverConnected ? WriteNotConnected
                                         : requestSent  ? WriteLostAfterSent
                                                        : WriteLost);
        }
        // The Stop is done: a later connect of this worker must not give up at once.
        if (job.type == 1)
            LowerStopFlag();
    }
    if (IsClosing())
        ReleaseInterface();
}

void TSClientThread::Dispatch(Job& job)
{
    switch (job.type) {
    case 0: DoConnect(job.text); break;
    case 1: DoDisconnect(); break;
    case 2: DoNoOperation(job.text); break;
    case 3: DoGetControllerList(job.text); break;
    case 4: DoGetControllerListValues(job.text); break;
    case 5: DoGetLocoName(job.text); break;
    case 7: DoGetControllerValues(job.text); break;
    case 13: DoIsLocoChanged(job.text); break;
    case 10: CallWhenConnected(&TSInterfaceBase::GetTrainData, job.text); break;
    case 12: CallWhenConnected(&TSInterfaceBase::SetControllerValue, job.text); break;
    case 14: CallWhenConnected(&TSInterfaceBase::WriteTrainDataIntern, job.text); break;
    case 6:
    case 8:
    case 9:
    case 11:
        // No action; only the connection is checked.
        if (!IsConnected())
            LogCode(TSInterfaceBase::NotConnected, 0);
        break;
    default:
        break;
    }
}

// The main window says once that the connection is down (with LostReason when it was lost);
// the answers of the jobs after it only say so in the debug lines. A Disconnect that has
// ended the connection has done its work and says nothing.
void TSClientThread::AnswerIfNotConnected(Job& job)
{
    if (IsConnected())
        return;
    job.text = notConnectedText;
    if (tsInterface) {
        // Still there while not connected: the connection ended without us.
        const QString reason = tsInterface->LostReason();
        {
            QMutexLocker locker(&lock);
            lostReason = reason;
        }
        ReleaseInterface();
    } else if (job.type > 1) {
        // A request queued behind the end: the connect's failure or the loss was said already.
        LogCode(TSInterfaceBase::NoInterface, 0);
    }
}

void TSClientThread::HandleUnanswered(const Job& request)
{
    emit sigUnanswered(request);
    if (request.type == 3) {
        // Without a list nothing is polled: nothing else would ask for it again. Asked from the
        // GUI thread, where the worker's timers live.
        QMetaObject::invokeMethod(
            this, [this, request] { AskAgainIn(request, AskAgainAfterSilenceMs); }, Qt::QueuedConnection);
    } else if (IsWrite(request.type)) {
        emit sigWriteFailed(request, requestOutOfStep ? WriteOutOfStep : WriteUnanswered);
    } else {
        // The poll asks for it again.
        emit sigDebugString("(Thread) - no answer to: " + request.text, 0);
    }
}

std::shared_ptr<TSInterfaceBase> TSClientThread::CreateInterface(int type) const
{
    switch (type) {
    case 0:
        return std::make_shared<TSInterfaceDll>(settings->GetPathTS2017());
    case 1:
        return std::make_shared<TSInterfaceBridge>();
    default:
        // 2 ("Zusi-Server") and anything else have no implementation.
        return nullptr;
    }
}

void TSClientThread::DoConnect(QString& text)
{
    {
        QMutexLocker locker(&lock);
        lostReason.clear();
        connectFailure.clear();
    }
    if (!tsInterface) {
        const int type = settings ? settings->GetInterfaceType() : -1;
        tsInterface = CreateInterface(type);
        if (!tsInterface) {
            SetConnectFailure(QStringLiteral("interface type %1: no such interface").arg(type));
            return;
        }
        tsInterface->SetStopFlag(stopFlag);
        connect(tsInterface.get(), &TSInterfaceBase::sigDebugString, this, &TSClientThread::OnDebugString);
        connect(tsInterface.get(), &TSInterfaceBase::sigDisconnected, this, &TSClientThread::OnDisconnected);
        connect(tsInterface.get(), &TSInterfaceBase::sigAnswering, this, &TSClientThread::OnAnswering);
        // Known in the worker thread at once, for the answer of the very request that found it:
        // a write cut off on its way is said as such, not answered with an empty text.
        connect(
            tsInterface.get(), &TSInterfaceBase::sigDisconnected, this, [this] { SetConnected(false); },
            Qt::DirectConnection);
    }
    const int code = tsInterface->Connect(text);
    if (code != TSInterfaceBase::Done) {
        // What was tried and why, where the interface can tell; the main window says it in
        // its one line about the failed connect.
        const QString failure = tsInterface->FailureText();
        SetConnectFailure(failure.isEmpty() ? TSInterfaceBase::ErrorText(code) : failure);
        ReleaseInterface(false);
        return;
    }
    SetConnected(true);
}

void TSClientThread::DoDisconnect()
{
    // Nothing left to end: the connection was lost, its connect failed, or the Stop itself cut
    // off the request under way. That was said when it happened; the Stop is no failure.
    ReleaseInterface();
}

void TSClientThread::DoNoOperation(QString& text) { CallChecked(nullptr, text, 3); }
void TSClientThread::DoGetControllerList(QString& text) { CallChecked(&TSInterfaceBase::GetControllerList, text, 0); }

void TSClientThread::DoGetControllerListValues(QString& text)
{
    CallChecked(&TSInterfaceBase::GetControllerListValues, text, 0);
}

void TSClientThread::DoGetControllerValues(QString& text)
{
    CallChecked(&TSInterfaceBase::GetControllerValues, text, 0);
}

void TSClientThread::DoGetLocoName(QString& text) { CallChecked(&TSInterfaceBase::GetLocoName, text, 0); }
void TSClientThread::DoIsLocoChanged(QString& text) { CallChecked(&TSInterfaceBase::IsLocoChanged, text, 0); }

void TSClientThread::CallChecked(Operation operation, QString& text, int notConnectedLevel)
{
    if (!IsConnected()) {
        LogCode(TSInterfaceBase::NotConnected, notConnectedLevel);
        return;
    }
    if (!tsInterface) {
        LogCode(TSInterfaceBase::NoInterface, 3);
        return;
    }
    if (operation)
        Call(operation, text);
}

void TSClientThread::CallWhenConnected(Operation operation, QString& text)
{
    if (!IsConnected()) {
        LogCode(TSInterfaceBase::NotConnected, 0);
        return;
    }
    if (tsInterface)
        Call(operation, text);
}

void TSClientThread::Call(Operation operation, QString& text)
{
    // Whatever text the operation left is the result. Only "not connected" counts: the
    // text of such a call is the request itself and must not pass for an answer.
    tsInterface->ForgetLastRequest();
    const int code = (tsInterface.get()->*operation)(text);
    requestSent = tsInterface->LastRequestSent();
    requestUnanswered = tsInterface->LastRequestUnanswered();
    requestOutOfStep = tsInterface->LastRequestOutOfStep();
    if (code == TSInterfaceBase::NotConnected)
        SetConnected(false);
}

void TSClientThread::ReleaseInterface(bool disconnectFirst)
{
    if (!tsInterface)
        return;
    // The end is ours: a late "disconnected" of this interface must not touch a later one.
    disconnect(tsInterface.get(), &TSInterfaceBase::sigDisconnected, this, nullptr);
    if (disconnectFirst)
        tsInterface->Disconnect();
    tsInterface.reset();
    SetConnected(false);
}

void TSClientThread::SetConnectFailure(const QString& text)
{
    emit sigDebugString("(Client) - " + text, 0);
    QMutexLocker locker(&lock);
    connectFailure = text;
}

void TSClientThread::SetConnected(bool value)
{
    QMutexLocker locker(&lock);
    connected = value;
}

void TSClientThread::LowerStopFlag()
{
    QMutexLocker locker(&lock);
    if (!closing && FindJobLocked(1).type != 1)
        *stopFlag = false;
}

bool TSClientThread::IsClosing() const
{
    QMutexLocker locker(&lock);
    return closing;
}

void TSClientThread::LogCode(int code, int level)
{
    emit sigDebugString("(Client) - " + TSInterfaceBase::ErrorText(code), level);
}

void TSClientThread::OnDebugString(QString text, int level)
{
    emit sigDebugString(text, level);
}

void TSClientThread::OnDisconnected()
{
    SetConnected(false);
}

void TSClientThread::OnAnswering(bool answering, QString why)
{
    emit sigAnswering(answering, why);
}
