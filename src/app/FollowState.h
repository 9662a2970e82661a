#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Whether the open displays follow the train, kept in one place: the main window feeds it
// what the connection does (connected, answers with data, no answer, lost, stopped) and
// whether the current loco's configuration is loaded; the veil over the displays, the status
// bar and the log lines about the connection are all read from here.
//
// A display that does not follow must say so: it never shows the last values as live. So
// every state but Following veils the displays that read the loco configuration, and every
// state but Following and NoConfiguration also veils those that show train data only.
class FollowState : public QObject
{
    Q_OBJECT
public:
    enum class State {
        Stopped,          // no connection yet, after Stop, or a connect that failed
        Waiting,          // connected, no answer with data yet
        Following,        // data come, and the current loco's configuration is loaded
        NoConfiguration,  // data come, but the current loco has no configuration
        NotAnswering,     // connected, but a request's wait ran out without its answer
        Lost,             // the connection ended without a Stop
    };

    explicit FollowState(QObject* parent = nullptr);

    // What the lines call the connection made by the next Start: the interface type's name
    // and, for the bridge, "address:port" (empty for the library).
    void SetConnection(const QString& interfaceName, const QString& peer);

    void Connected();
    // The bridge let a request's wait of `waitMs` run out (false), or answers again (true).
    void Answering(bool answering, int waitMs);
    // An answer with train data or controller values came.
    void DataCame();
    // A configuration load for the current loco found one (true) or none.
    void ConfigurationLoaded(bool loaded);
    // The connection ended: by Stop, or lost for `reason` (may be empty); a connect that
    // failed ends nothing but is said.
    void Stopped();
    void Lost(const QString& reason);
    void ConnectFailed();

    State Current() const { return state; }
    bool IsConnected() const;
    // The displays that show train data only follow; those that read the configuration too.
    bool TrainFollowed() const;
    bool ConfigurationFollowed() const { return state == State::Following; }
    // The status bar's text: "Kestrelink connected", "... not answering", "... not connected".
    QString StatusText(const QString& interfaceName) const;
    // Every status text an interface type's name can give, for sizing the label.
    static QStringList StatusTexts(const QString& interfaceName);

signals:
    // The state changed; the main window shows it.
    void sigChanged();
    void sigDebugString(QString text, int level);

private:
    // "Kestrelink connection to 127.0.0.1:47812", "Raildriver connection".
    QString ConnectionName() const;
    void Become(State next);
    // Following or NoConfiguration, by the configuration.
    State WithData() const;

    State state = State::Stopped;
    bool configured = false;
    QString interfaceName;
    QString peer;
};
