#pragma once

#include "CredentialStore.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

// A credential store in memory, for every test but the one that uses the real keyring.
// `failWrites` makes it refuse to store, as a locked or missing keyring does. It records
// every call, so that a test can tell which ones reached the store.
class InMemoryCredentialStore : public CredentialStore
{
public:
    bool Read(const QString& key, QString* value) override;
    bool Write(const QString& key, const QString& value) override;
    bool Remove(const QString& key) override;

    // Forgets the values and the calls, and stores again.
    void Clear();
    void SetFailWrites(bool fail);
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
};
