#pragma once

#include "CredentialStore.h"

#include <QHash>
#include <QMutex>

// A credential store in memory, for every test but the one that uses the real keyring.
// `failWrites` makes it refuse to store, as a locked or missing keyring does.
class InMemoryCredentialStore : public CredentialStore
{
public:
    bool Read(const QString& key, QString* value) override;
    bool Write(const QString& key, const QString& value) override;

    void Clear();
    void SetFailWrites(bool fail);
    // The stored values, for assertions.
    QHash<QString, QString> Values() const;

    static InMemoryCredentialStore* Instance();

private:
    mutable QMutex mutex;
    QHash<QString, QString> values;
    bool failWrites = false;
};
