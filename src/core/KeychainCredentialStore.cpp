#include "KeychainCredentialStore.h"

#include "CredentialCall.h"

#include <qt5keychain/keychain.h>

namespace {
const char* const serviceName = "Lokarion";

// gnome-keyring makes a new keyring only once its user has chosen a password for it; when the
// prompt is turned down, the item is to go into a collection that does not exist.
bool NoCollectionMade(const QKeychain::Job& job)
{
    return job.error() == QKeychain::OtherError
           && job.errorString().contains(QLatin1String("/org/freedesktop/secrets/collection/"));
}
}

KeychainCredentialStore::KeychainCredentialStore(int waitMs, int answerLimitMs, int quickMs)
    : waitMs(waitMs)
    , answerLimitMs(answerLimitMs)
    , quickMs(quickMs)
{
}

CredentialCall* KeychainCredentialStore::Start(QKeychain::Job* job, Kind kind)
{
    auto* call = new CredentialCall(answerLimitMs);
    const int quick = quickMs;
    // Listening before the job starts, so that no answer comes unheard. The job deletes itself
    // once it has finished, also after the call stopped listening.
    QObject::connect(job, &QKeychain::Job::finished, call, [call, kind, quick](QKeychain::Job* done) {
        using Outcome = CredentialCall::Outcome;
        const bool atOnce = call->ElapsedMs() < quick;
        switch (done->error()) {
        case QKeychain::NoError: {
            const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done);
            call->Finish(Outcome::Done, read ? read->textData() : QString());
            return;
        }
        case QKeychain::EntryNotFound:
            if (kind == Kind::Remove)
                call->Finish(Outcome::Done);
            else
                call->Finish(atOnce ? Outcome::NotFound : Outcome::NothingAfterPrompt);
            return;
        case QKeychain::AccessDeniedByUser:
        case QKeychain::AccessDenied:
            call->Finish(Outcome::Refused);
            return;
        default:
            break;
        }
        if (NoCollectionMade(*done))
            call->Finish(Outcome::Refused);
        else
            call->Finish(atOnce ? Outcome::Unreachable : Outcome::Failed);
    });
    job->start();
    return call;
}

CredentialCall* KeychainCredentialStore::Read(const QString& key)
{
    auto* job = new QKeychain::ReadPasswordJob(serviceName);
    job->setKey(key);
    return Start(job, Kind::Read);
}

CredentialCall* KeychainCredentialStore::Write(const QString& key, const QString& value)
{
    auto* job = new QKeychain::WritePasswordJob(serviceName);
    job->setKey(key);
    job->setTextData(value);
    return Start(job, Kind::Write);
}

CredentialCall* KeychainCredentialStore::Remove(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(serviceName);
    job->setKey(key);
    return Start(job, Kind::Remove);
}
