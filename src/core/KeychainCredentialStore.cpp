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

// KDE's wallet answers a call only once its user has answered the wallet's dialog, but the bus
// gives up on the answer long before (after 25 s on a desktop) while the dialog stays open. The
// same call made again waits on for that dialog, and no second dialog opens.
bool StillAsking(const QKeychain::Job& job)
{
    return job.error() == QKeychain::OtherError
           && job.errorString().contains(QLatin1String("org.freedesktop.DBus.Error.NoReply"));
}
}

KeychainCredentialStore::KeychainCredentialStore(int waitMs, int answerLimitMs, int quickMs)
    : waitMs(waitMs)
    , answerLimitMs(answerLimitMs)
    , quickMs(quickMs)
{
}

CredentialCall::Outcome KeychainCredentialStore::OutcomeOf(const QKeychain::Job& job, Kind kind, bool atOnce)
{
    using Result = CredentialCall::Outcome;
    switch (job.error()) {
    case QKeychain::NoError:
        return Result::Done;
    case QKeychain::EntryNotFound:
        if (kind == Kind::Remove)
            return Result::Done;
        return atOnce ? Result::NotFound : Result::NothingAfterPrompt;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return Result::Refused;
    default:
        break;
    }
    if (NoCollectionMade(job))
        return Result::Refused;
    return atOnce ? Result::Unreachable : Result::Failed;
}

CredentialCall* KeychainCredentialStore::Start(const std::function<QKeychain::Job*()>& makeJob, Kind kind)
{
    auto* call = new CredentialCall(answerLimitMs);
    Ask(call, makeJob, kind, quickMs);
    return call;
}

void KeychainCredentialStore::Ask(CredentialCall* call, const std::function<QKeychain::Job*()>& makeJob, Kind kind,
                                  int quickMs)
{
    QKeychain::Job* job = makeJob();
    // Listening before the job starts, so that no answer comes unheard. The job deletes itself
    // once it has finished, also after the call stopped listening.
    QObject::connect(job, &QKeychain::Job::finished, call, [call, makeJob, kind, quickMs](QKeychain::Job* done) {
        if (StillAsking(*done)) {
            // Asked again until the user answers, or until the call's own limit ends it.
            if (call->IsOpen())
                Ask(call, makeJob, kind, quickMs);
            return;
        }
        const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done);
        call->Finish(OutcomeOf(*done, kind, call->ElapsedMs() < quickMs), read ? read->textData() : QString());
    });
    job->start();
}

CredentialCall* KeychainCredentialStore::Read(const QString& key)
{
    return Start(
        [key] {
            auto* job = new QKeychain::ReadPasswordJob(serviceName);
            job->setKey(key);
            return job;
        },
        Kind::Read);
}

CredentialCall* KeychainCredentialStore::Write(const QString& key, const QString& value)
{
    return Start(
        [key, value] {
            auto* job = new QKeychain::WritePasswordJob(serviceName);
            job->setKey(key);
            job->setTextData(value);
            return job;
        },
        Kind::Write);
}

CredentialCall* KeychainCredentialStore::Remove(const QString& key)
{
    return Start(
        [key] {
            auto* job = new QKeychain::DeletePasswordJob(serviceName);
            job->setKey(key);
            return job;
        },
        Kind::Remove);
}
