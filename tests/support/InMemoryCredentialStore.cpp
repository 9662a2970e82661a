#include "InMemoryCredentialStore.h"

bool InMemoryCredentialStore::Read(const QString& key, QString* value)
{
    QMutexLocker lock(&mutex);
    if (!values.contains(key))
        return false;
    *value = values.value(key);
    return true;
}

bool InMemoryCredentialStore::Write(const QString& key, const QString& value)
{
    QMutexLocker lock(&mutex);
    if (failWrites)
        return false;
    values.insert(key, value);
    return true;
}

void InMemoryCredentialStore::Clear()
{
    QMutexLocker lock(&mutex);
    values.clear();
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

InMemoryCredentialStore* InMemoryCredentialStore::Instance()
{
    return dynamic_cast<InMemoryCredentialStore*>(CredentialStore::Active());
}
