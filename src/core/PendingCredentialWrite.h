#pragma once

#include <QObject>
#include <QTimer>

// A credential write that the store had not answered when its caller stopped waiting: a
// desktop keyring used for the first time asks its user for a new password and answers only
// once that prompt is done. It says once how the write ended: when the store answers, or, when
// it never does, after `answerLimitMs`.
class PendingCredentialWrite : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Stored,
        Refused,  // the user turned the keyring's prompt down
        Failed,   // the keyring answered with another error
        NoAnswer, // no answer within the limit
    };
    Q_ENUM(Outcome)

    explicit PendingCredentialWrite(int answerLimitMs, QObject* parent = nullptr);

    // The store's answer. Only the first of the answers and the time limit counts.
    void Finish(Outcome outcome);
    bool IsOpen() const { return open; }
    int AnswerLimitMs() const { return limit.interval(); }

signals:
    void finished(PendingCredentialWrite::Outcome outcome);

private:
    QTimer limit;
    bool open = true;
};
