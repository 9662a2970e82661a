#include "InMemoryCredentialStore.h"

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
    if (failWrites)
        return false;
    values.insert(key, value);
    return true;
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
