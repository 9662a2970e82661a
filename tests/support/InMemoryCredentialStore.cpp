/*
 * An in-memory credential store for tests that answers each read, write and removal either at
 * once, with a call already finished, or, while a wait limit is set, with an open call that stays
 * open until the test answers it through AnswerWaitingWrite or AnswerWaitingRead. Each method that
 * touches the store's state holds the mutex for it. Waiting calls are tracked through QPointer, so
 * a deleted call reads as null. Clear deletes every waiting call made and restores the defaults.
 */
#include "InMemoryCredentialStore.h"

namespace {
// Long enough that an answered call never runs out first.
const int answeredLimitMs = 60 * 60 * 1000;

// The call is finished before the caller sees it, so the outcome is there at once; the hour-long
// limit only has to outlast any test.
CredentialCall* Answered(CredentialCall::Outcome outcome, const QString& value = QString())
{
    auto* call = new CredentialCall(answeredLimitMs);
    call->Finish(outcome, value);
    return call;
}
}

// Runs with the caller's lock held. The slot forgets any earlier waiting call, but `made` keeps it
// so that Clear still deletes it.
CredentialCall* InMemoryCredentialStore::Waiting(int answerLimitMs, QPointer<CredentialCall>* slot)
{
    auto* call = new CredentialCall(answerLimitMs);
    *slot = call;
    made << call;
    return call;
}

CredentialCall* InMemoryCredentialStore::Read(const QString& key)
{
    QMutexLocker lock(&mutex);
    calls << "read " + key;
    // Only a positive limit makes the read wait; otherwise a missing key answers NotFound.
    if (readLimitMs > 0) {
        waitingKey = key;
        return Waiting(readLimitMs, &waitingRead);
    }
    if (!values.contains(key))
        return Answered(CredentialCall::Outcome::NotFound);
    return Answered(CredentialCall::Outcome::Done, values.value(key));
}

CredentialCall* InMemoryCredentialStore::Write(const QString& key, const QString& value)
{
    QMutexLocker lock(&mutex);
    calls << "write " + key;
    // Checked before the wait, so a failing write answers Unreachable at once even while writes
    // are set to wait.
    if (failWrites)
        return Answered(CredentialCall::Outcome::Unreachable);
    if (writeLimitMs > 0) {
        // One key and value are held for the waiting read and write together; a later waiting call
        // overwrites them.
        waitingKey = key;
        waitingValue = value;
        return Waiting(writeLimitMs, &waitingWrite);
    }
    values.insert(key, value);
    return Answered(CredentialCall::Outcome::Done);
}

CredentialCall* InMemoryCredentialStore::Remove(const QString& key)
{
    QMutexLocker lock(&mutex);
    calls << "remove " + key;
    if (failWrites)
        return Answered(CredentialCall::Outcome::Unreachable);
    values.remove(key);
    return Answered(CredentialCall::Outcome::Done);
}

int InMemoryCredentialStore::WaitMs() const
{
    QMutexLocker lock(&mutex);
    return waitMs;
}

void InMemoryCredentialStore::AnswerWaitingWrite(CredentialCall::Outcome outcome)
{
    QPointer<CredentialCall> answered;
    {
        QMutexLocker lock(&mutex);
        answered = waitingWrite;
        // Only a call still open stores the value, so answering a call that gave up or was deleted
        // leaves `values` as it was.
        if (outcome == CredentialCall::Outcome::Done && answered && answered->IsOpen())
            values.insert(waitingKey, waitingValue);
    }
    // Outside the lock: whoever hears the answer may ask the store again.
    if (answered)
        answered->Finish(outcome);
}

void InMemoryCredentialStore::AnswerWaitingRead(CredentialCall::Outcome outcome)
{
    QPointer<CredentialCall> answered;
    QString value;
    {
        QMutexLocker lock(&mutex);
        answered = waitingRead;
        // The value is looked up at answer time, so a write made while the read waited is what the
        // read gets.
        if (outcome == CredentialCall::Outcome::Done && !values.contains(waitingKey))
            outcome = CredentialCall::Outcome::NotFound;
        value = values.value(waitingKey);
    }
    if (answered)
        answered->Finish(outcome, value);
}

CredentialCall* InMemoryCredentialStore::WaitingWrite() const
{
    QMutexLocker lock(&mutex);
    // A call that has finished or was deleted reads as null.
    return waitingWrite && waitingWrite->IsOpen() ? waitingWrite.data() : nullptr;
}

CredentialCall* InMemoryCredentialStore::WaitingRead() const
{
    QMutexLocker lock(&mutex);
    return waitingRead && waitingRead->IsOpen() ? waitingRead.data() : nullptr;
}

void InMemoryCredentialStore::SetWritesWait(int limitMs)
{
    QMutexLocker lock(&mutex);
    writeLimitMs = limitMs;
}

void InMemoryCredentialStore::SetReadsWait(int limitMs)
{
    QMutexLocker lock(&mutex);
    readLimitMs = limitMs;
}

void InMemoryCredentialStore::SetWaitMs(int ms)
{
    QMutexLocker lock(&mutex);
    waitMs = ms;
}

void InMemoryCredentialStore::Clear()
{
    QMutexLocker lock(&mutex);
    values.clear();
    calls.clear();
    failWrites = false;
    writeLimitMs = 0;
    readLimitMs = 0;
    waitMs = 200;
    // Deleting nulls the QPointers, waitingWrite and waitingRead included; entries already deleted
    // are null and deleting them does nothing.
    for (const QPointer<CredentialCall>& call : made)
        delete call.data();
    made.clear();
}

void InMemoryCredentialStore::SetFailWrites(bool fail)
{
    QMutexLocker lock(&mutex);
    failWrites = fail;
}

QHash<QString, QString> InMemoryCredentialStore::Values() const
{
    QMutexLocker lock(&mutex);
    return values;
}

QStringList InMemoryCredentialStore::Calls() const
{
    QMutexLocker lock(&mutex);
    return calls;
}

void InMemoryCredentialStore::ClearCalls()
{
    QMutexLocker lock(&mutex);
    calls.clear();
}

InMemoryCredentialStore* InMemoryCredentialStore::Instance()
{
    // Null when the active store is of another class, or when there is none.
    return dynamic_cast<InMemoryCredentialStore*>(CredentialStore::Active());
}
