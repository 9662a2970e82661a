#include "InMemoryCredentialStore.h"

#include <QCoreApplication>

bool InMemoryCredentialStore::Read(const QString& key, QString* value)
{
    QMutexLocker lock(&mutex);
    calls << "read " + key;
    if (!values.contains(key))
        return false;
    *value = values.value(key);
    return true;
}

bool InMemoryCredentialStore::Write(const QString& key, const QString& value)
{
    QMutexLocker lock(&mutex);
    calls << "write " + key;
    waiting = nullptr;
    if (failWrites)
        return false;
    if (answerLimitMs > 0) {
        waiting = new PendingCredentialWrite(answerLimitMs, QCoreApplication::instance());
        made << waiting;
        waitingKey = key;
        waitingValue = value;
        return false;
    }
    values.insert(key, value);
    return true;
}

PendingCredentialWrite* InMemoryCredentialStore::WaitingWrite()
{
    QMutexLocker lock(&mutex);
    return waiting && waiting->IsOpen() ? waiting.data() : nullptr;
}

void InMemoryCredentialStore::SetWritesWait(int limitMs)
{
    QMutexLocker lock(&mutex);
    answerLimitMs = limitMs;
}

void InMemoryCredentialStore::AnswerWaitingWrite(PendingCredentialWrite::Outcome outcome)
{
    QPointer<PendingCredentialWrite> answered;
    {
        QMutexLocker lock(&mutex);
        answered = waiting;
        if (outcome == PendingCredentialWrite::Outcome::Stored && answered && answered->IsOpen())
            values.insert(waitingKey, waitingValue);
    }
    // Outside the lock: whoever hears the answer may ask the store again.
    if (answered)
        answered->Finish(outcome);
}

bool InMemoryCredentialStore::Remove(const QString& key)
{
    QMutexLocker lock(&mutex);
    calls << "remove " + key;
    if (failWrites)
        return false;
    values.remove(key);
    return true;
}

void InMemoryCredentialStore::Clear()
{
    QMutexLocker lock(&mutex);
    values.clear();
    calls.clear();
    failWrites = false;
    answerLimitMs = 0;
    for (const QPointer<PendingCredentialWrite>& write : made)
        delete write.data();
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
    return dynamic_cast<InMemoryCredentialStore*>(CredentialStore::Active());
}
