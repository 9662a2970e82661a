#pragma once

#include "CredentialCall.h"
#include "CredentialStore.h"

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QStringList>

// A credential store in memory, for every test but the ones that use the real keyring. It
// answers at once. `SetFailWrites` makes writes and removals fail as when no keyring can be
// reached; `SetWritesWait` and `SetReadsWait` make it answer late, or never, as a keyring does
// that asks its user for a password first. It records every call, so that a test can tell which
// ones reached the store.
class InMemoryCredentialStore : public CredentialStore
{
public:
    CredentialCall* Read(const QString& key) override;
    CredentialCall* Write(const QString& key, const QString& value) override;
    CredentialCall* Remove(const QString& key) override;
    int WaitMs() const override;

    // Forgets the values and the calls, and answers at once again.
    void Clear();
    void SetFailWrites(bool fail);
    // From now on every write (or read) waits for AnswerWaitingWrite (AnswerWaitingRead), and
    // gives up after `answerLimitMs`.
    void SetWritesWait(int answerLimitMs);
    void SetReadsWait(int answerLimitMs);
    // The keyring's late answer to the waiting write; Done stores its value.
    void AnswerWaitingWrite(CredentialCall::Outcome outcome);
    // The late answer to the waiting read; Done gives the stored value (NotFound when there is none).
    void AnswerWaitingRead(CredentialCall::Outcome outcome);
    // The write or read still waiting for its answer, null when none.
    CredentialCall* WaitingWrite() const;
    CredentialCall* WaitingRead() const;
    // How long a caller that must have an answer waits for one (WaitMs).
    void SetWaitMs(int ms);
    // The stored values, for assertions.
    QHash<QString, QString> Values() const;
    // "read <key>", "write <key>" or "remove <key>" per call, in order; never the value.
    QStringList Calls() const;
    void ClearCalls();

    static InMemoryCredentialStore* Instance();

private:
    CredentialCall* Waiting(int answerLimitMs, QPointer<CredentialCall>* slot);

    mutable QMutex mutex;
    QHash<QString, QString> values;
    QStringList calls;
    bool failWrites = false;
    int writeLimitMs = 0; // 0: answered at once
    int readLimitMs = 0;
    int waitMs = 200;
    QPointer<CredentialCall> waitingWrite;
    QPointer<CredentialCall> waitingRead;
    // Every waiting call made, so that none of them answers into the next test.
    QList<QPointer<CredentialCall>> made;
    QString waitingKey;
    QString waitingValue;
};
