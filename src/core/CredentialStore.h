#pragma once

#include <QString>

class PendingCredentialWrite;

// A protected store for secrets (the web-service user hash). The program uses one
// process-wide store: the platform's keyring by default; tests install an in-memory one.
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;

    // Reads `key`; returns false when the store has no value or cannot be reached.
    virtual bool Read(const QString& key, QString* value) = 0;
    // Stores `value` under `key`; returns false when the store refused, could not be reached, or
    // has not answered yet (WaitingWrite then says how the write ends).
    virtual bool Write(const QString& key, const QString& value) = 0;
    // The last write while the store has still to answer it (a keyring asking its user for a
    // password), null otherwise: a write stored or refused at once leaves none.
    virtual PendingCredentialWrite* WaitingWrite() { return nullptr; }
    // Removes `key`; true also when there was nothing to remove.
    virtual bool Remove(const QString& key) = 0;

    // The store in use. Never null: the keyring store is made on first use.
    static CredentialStore* Active();
    // Installs `store` (not owned) as the store in use; nullptr goes back to the keyring.
    static void SetActive(CredentialStore* store);
};
