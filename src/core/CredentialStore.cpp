/*
 * Holds the process-wide store behind a mutex; Active() falls back to a static keychain store made
 * on first call, also after SetActive(nullptr).
 */
#include "CredentialStore.h"

#include "KeychainCredentialStore.h"

#include <QMutex>

namespace {
QMutex activeMutex;
CredentialStore* activeStore = nullptr;
}

CredentialStore* CredentialStore::Active()
{
    QMutexLocker lock(&activeMutex);
    if (!activeStore) {
        static KeychainCredentialStore keychain;
        activeStore = &keychain;
    }
    return activeStore;
}

void CredentialStore::SetActive(CredentialStore* store)
{
    QMutexLocker lock(&activeMutex);
    activeStore = store;
}
