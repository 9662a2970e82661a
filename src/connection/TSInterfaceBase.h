#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

// The simulator as the worker thread sees it. Every operation works on one text that is the
// job's argument on the way in and its result on the way out, and returns a result code.
// Objects live in the worker thread and block there.
class TSInterfaceBase : public QObject
{
    Q_OBJECT
public:
    enum ResultCode {
        Done = 0,
        NotConnected = 1,
        LibraryNotLoaded = 2,
        NoInterface = 3,       // the worker's own log lines only, never returned here
        FunctionMissing = 4,
        NotImplemented = 5,
        MalformedArgument = 6,
    };

    TSInterfaceBase();
    ~TSInterfaceBase() override;

    virtual int Connect(QString& text) = 0;
    virtual int Disconnect() = 0;
    virtual int GetTrainData(QString& text) = 0;
    virtual int GetControllerList(QString& text) = 0;
    virtual int GetControllerListJson(QString& text) = 0;
    virtual int GetControllerListSemicolon(QString& text) = 0;
    // The operations below answer NotImplemented and leave the text as it was unless an
    // interface provides them.
    virtual int GetControllerListValues(QString& text);
    virtual int GetControllerValues(QString& text);
    virtual int GetControllerValue(QString& text);
    virtual int SetControllerValue(QString& text);
    virtual int WriteTrainDataIntern(QString& text);
    virtual int SendCommand(QString& text);
    virtual int IsLocoChanged(QString& text);
    virtual int GetLocoName(QString& text) = 0;

    // A short text for a result code, appended to the worker's log lines.
    static QString ErrorText(int code);

    // What the last failed Connect tried and why it failed ("127.0.0.1:47813: Connection
    // refused"); empty when the code's own text says it all.
    QString FailureText() const { return failure; }
    // Why a connection ended that the interface did not end itself ("The remote host closed
    // the connection"); empty while connected, after Disconnect and where it cannot tell.
    QString LostReason() const { return lostReason; }
    // Whether the frame of the last request left for the peer (a library call counts as sent
    // once it was made): a write whose request left may have been carried out even when its
    // answer never came.
    bool LastRequestSent() const { return lastRequestSent; }
    // Whether the last request's wait ran out without its answer while the connection stayed,
    // whether or not the peer is said not to answer (a peer that sent other answers meanwhile
    // is not silent): its text is no answer.
    bool LastRequestUnanswered() const { return lastRequestUnanswered; }
    // Of such a request: the peer sent frames meanwhile, none known to be its answer (a peer
    // out of step, not a silent one).
    bool LastRequestOutOfStep() const { return lastRequestOutOfStep; }
    // Before each operation, so that the two above tell of that one and not of an earlier
    // request (an operation that sends none leaves them false).
    void ForgetLastRequest()
    {
        lastRequestSent = false;
        lastRequestUnanswered = false;
        lastRequestOutOfStep = false;
    }

    // The flag that a Stop or the worker's end raises from the GUI thread: every wait of the
    // interface ends soon after it is raised, and the operation gives up (NotConnected).
    void SetStopFlag(std::shared_ptr<std::atomic<bool>> flag) { stopFlag = std::move(flag); }
    bool StopRequested() const { return stopFlag && stopFlag->load(); }

signals:
    void sigDebugString(QString text, int level);
    // The connection ended (closed by the peer, by a failed read or by Disconnect).
    void sigDisconnected();
    // The peer stopped answering (no request of ours has had its answer for one wait, `why`
    // says what came instead) or answers again (an answer to a data request); sent on each
    // change only. Interfaces that always answer never send it.
    void sigAnswering(bool answering, QString why);

protected:
    QString failure;
    QString lostReason;
    bool lastRequestSent = false;
    bool lastRequestUnanswered = false;
    bool lastRequestOutOfStep = false;
    std::shared_ptr<std::atomic<bool>> stopFlag;
};
