#pragma once

#include <QString>

class CredentialCall;

// A protected store for secrets (the web-service user hash). The program uses one
// process-wide store: the platform's keyring by default; tests install an in-memory one.
// Every call returns at once: its CredentialCall says how it ended, perhaps already, perhaps
// only when the keyring's user has answered its prompt. Never null.
class CredentialStore
{
public:
    virtual ~CredentialStore() = default;

    // Reads `key`: Done with the value, or NotFound when the store holds none.
    virtual CredentialCall* Read(const QString& key) = 0;
    // Stores `value` under `key`.
    virtual CredentialCall* Write(const QString& key, const QString& value) = 0;
    // Removes `key`; Done also when there was nothing to remove.
    virtual CredentialCall* Remove(const QString& key) = 0;
    // How long a caller that cannot go on without an answer waits for one, in ms: a keyring
    // that answers at all answers far sooner, unless it asks its user first.
    virtual int WaitMs() const = 0;

    // The store in use. Never null: the keyring store is made on first use.
    static CredentialStore* Active();
    // Installs `store` (not owned) as the store in use; nullptr goes back to the keyring.
    static void SetActive(CredentialStore* store);
};
