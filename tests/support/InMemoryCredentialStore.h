#pragma once

#include "CredentialStore.h"
#include "PendingCredentialWrite.h"

#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QStringList>

// A credential store in memory, for every test but the one that uses the real keyring.
// `failWrites` makes it refuse to store, as a missing keyring does; `SetWritesWait` makes it
// answer a write late, or never, as a keyring does that asks its user for a new password
// first. It records every call, so that a test can tell which ones reached the store.
class InMemoryCredentialStore : public CredentialStore
{
public:
    bool Read(const QString& key, QString* value) override;
    bool Write(const QString& key, const QString& value) override;
    bool Remove(const QString& key) override;
    PendingCredentialWrite* WaitingWrite() override;

    // Forgets the values and the calls, and stores again.
    void Clear();
    void SetFailWrites(bool fail);
    // From now on every write waits for AnswerWaitingWrite, and gives up after `answerLimitMs`.
    void SetWritesWait(int answerLimitMs);
    // The keyring's late answer to the waiting write; Stored stores its value.
    void AnswerWaitingWrite(PendingCredentialWrite::Outcome outcome);
    // The stored values, for assertions.
    QHash<QString, QString> Values() const;
    // "read <key>", "write <key>" or "remove <key>" per call, in order; never the value.
    QStringList Calls() const;
    void ClearCalls();

    static InMemoryCredentialStore* Instance();

private:
    mutable QMutex mutex;
    QHash<QString, QString> values;
    QStringList calls;
    bool failWrites = false;
    int answerLimitMs = 0; // 0: writes are answered at once
    QPointer<PendingCredentialWrite> waiting;
    // Every waiting write made, so that none of them answers into the next test.
    QList<QPointer<PendingCredentialWrite>> made;
    QString waitingKey;
    QString waitingValue;
};
