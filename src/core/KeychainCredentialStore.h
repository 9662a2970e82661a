#pragma once

#include "CredentialStore.h"

// The platform keyring through QtKeychain (the Secret Service on Linux, the Windows
// credential manager on Windows), under the service name "Lokarion". Every call waits
// at most `timeoutMs` so that a keyring that never answers cannot freeze the program.
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(int timeoutMs = 5000);

    bool Read(const QString& key, QString* value) override;
    bool Write(const QString& key, const QString& value) override;
    bool Remove(const QString& key) override;

private:
    int timeoutMs;
};
