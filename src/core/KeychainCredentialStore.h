#pragma once

#include "CredentialStore.h"

#include <QPointer>

// The platform keyring through QtKeychain (the Secret Service on Linux, the Windows
// credential manager on Windows), under the service name "Lokarion". Every call waits at most
// `timeoutMs` so that a keyring that does not answer cannot freeze the program. A write it
// stopped waiting for goes on, though: a keyring used for the first time asks its user for a
// new password first, and its answer is reported when it comes, or as none after
// `answerLimitMs` (see WaitingWrite).
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(int timeoutMs = 5000, int answerLimitMs = 5 * 60 * 1000);

    bool Read(const QString& key, QString* value) override;
    bool Write(const QString& key, const QString& value) override;
    bool Remove(const QString& key) override;
    PendingCredentialWrite* WaitingWrite() override;

private:
    int timeoutMs;
    int answerLimitMs;
    QPointer<PendingCredentialWrite> waiting;
};
