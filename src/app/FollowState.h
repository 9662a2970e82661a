#pragma once

#include "Job.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Whether the open displays follow the train, kept in one place: the main window feeds it
// what the connection does (connecting, connected, answers with data, no answer, lost,
// stopped) and whether the current loco's configuration is loaded; the veil over the
// displays, the status bar and the log lines about the connection are all read from here.
//
// A display that does not follow must say so: it never shows the last values as live. So
// every state but Following veils the displays that read the loco configuration, and every
// state but Following and NoConfiguration also veils those that show train data only. The
// configuration's displays also stay veiled until the configured values have been read since
// the last silence, connect or configuration load: before that they would show the values of
// before the silence, or of the file, as live.
class FollowState : public QObject
{
    Q_OBJECT
public:
    enum class State {
        Stopped,          // no connection yet, after Stop, or a connect that failed
        Connecting,       // Start pressed: the connection is being made, nothing answered yet
        Waiting,          // a request for data was answered, no train data yet
        Following,        // data come, and the current loco's configuration is loaded
        NoConfiguration,  // data come, but the current loco has no configuration
        NotAnswering,     // no request has had its answer for one wait (also while connecting)
        Lost,             // the connection ended without a Stop
    };

    // Why a written value (job 12) or the entered train data (job 14) may not have reached the
    // simulator: not sent (not connected, or the connection ended before the request left), or
    // sent and then no answer (the wait ran out, or the connection ended before it came).
    enum class WriteFailure { NotConnected, Lost, NoAnswer, LostAfterSent, OutOfStep };

    explicit FollowState(QObject* parent = nullptr);

    // What the lines call the connection made by the next Start: the interface type's name
    // and, for the bridge, "address:port" (empty for the library).
    void SetConnection(const QString& interfaceName, const QString& peer);

    // Start was pressed: the connect job is on its way.
    void Connecting();
    // The connect job's "CONNECTED". "connected" is said with the first answer to a request
    // for data (AnswerCame), not before: a handshake says little about a bridge's answers.
    void Connected();
    // A request for data was answered (any job but the connect and the disconnect).
    void AnswerCame();
    // No request of the bridge's has had its answer for one wait, for `why` (false), or it
    // answers a request for data again (true). May come before Connected(): the handshake's
    // waits are waits too.
    void Answering(bool answering, const QString& why);
    // An answer with train data came.
    void DataCame();
    // An answer with the configured controllers' values reached the loaded configuration.
    void ConfiguredValuesCame();
    // A configuration load for the current loco found one (true) or none. A configuration
    // that names no controller has no values to wait for (`hasValues` false).
    void ConfigurationLoaded(bool loaded, bool hasValues = true);
    // The connection ended: by Stop (also of a connect still being made), or lost for `reason`
    // (may be empty); a connect that failed ends nothing but is said, with its reason, unless
    // Stop ended it.
    void Stopped();
    void Lost(const QString& reason);
    void ConnectFailed(const QString& reason = QString());
    // A written value that may not have reached the simulator, said in the log: the job as it
    // was queued (type 12 "id:value", type 14 the entered train data) and why. `waitMs` is the
    // wait that ran out for NoAnswer.
    void WriteFailed(const Job& request, WriteFailure why, int waitMs = 0);

    State Current() const { return state; }
    // Start was pressed and no Stop, failure or loss has ended it: Stop is offered.
    bool Active() const { return state != State::Stopped && state != State::Lost; }
    // The connection stands: polls and writes go out.
    bool IsConnected() const;
    // The displays that show train data only follow; those that read the configuration too.
    bool TrainFollowed() const;
    bool ConfigurationFollowed() const { return state == State::Following && configKnown && valuesRead; }
    // Data come, but the loco driven has no configuration to read.
    bool ConfigurationMissing() const { return state == State::NoConfiguration; }
    // The connection stands and answers; the train's data are still to come.
    bool WaitingForData() const { return state == State::Waiting; }
    // The status bar's text: "Connecting to 127.0.0.1:47812" (the library: "Raildriver
    // connecting"), "Kestrelink connected",
    // "... not answering", "... not connected". "connected" only once the connection stands and
    // a request for data has been answered.
    QString StatusText(const QString& interfaceName) const;
    // Every status text an interface type's name can give with the bridge at `address`
    // ("host:port"), for sizing the label.
    static QStringList StatusTexts(const QString& interfaceName, const QString& address);

signals:
    // What the displays or the status bar show changed; the main window shows it.
    void sigChanged();
    void sigDebugString(QString text, int level);

private:
    // "Kestrelink connection to 127.0.0.1:47812", "Raildriver connection".
    QString ConnectionName() const;
    // Sets the state and the read flags; says sigChanged when what is shown changed.
    void Become(State next);
    void Update(State next, bool valuesRead);
    // Following or NoConfiguration, by the configuration; Following while the current loco's
    // configuration is not known yet (its displays wait for its values).
    State WithData() const;
    static QString WrittenWhat(const Job& request);

    State state = State::Stopped;
    // The connect job's "CONNECTED" came for the connection now made.
    bool linked = false;
    // A configuration load was tried for the loco of this connection, and found one.
    bool configKnown = false;
    bool configured = false;
    // The configured values were read since the last silence, connect or configuration load.
    bool valuesRead = false;
    QString interfaceName;
    QString peer;
};
