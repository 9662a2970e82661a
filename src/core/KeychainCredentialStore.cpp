#include "KeychainCredentialStore.h"

#include "CredentialCall.h"
#include "KeyringProbe.h"
#include "KeyringPrompts.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>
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

// QtKeychain's words for a call that did not reach KDE's wallet; its other errors come from a
// wallet that answered, or from the Secret Service.
bool WalletNotReached(const QKeychain::Job& job)
{
    return job.errorString().startsWith(QLatin1String("Could not open wallet:"));
}

// KDE's wallet answers a call only once its user has answered the wallet's dialog, but the bus
// gives up on the answer long before (after 25 s on a desktop) while the dialog stays open. The
// same call made again waits on for that dialog, and no second dialog opens.
bool StillAsking(const QKeychain::Job& job)
{
    return job.error() == QKeychain::OtherError
           && job.errorString().contains(QLatin1String("org.freedesktop.DBus.Error.NoReply"));
}

// The calls of this process that wait for the keyring, each with the job that asks for it now.
// The keyring library runs one job at a time; the others wait in its queue. GUI thread only,
// as the calls are.
QHash<CredentialCall*, QPointer<QKeychain::Job>>& Waiting()
{
    static QHash<CredentialCall*, QPointer<QKeychain::Job>> waiting;
    return waiting;
}

// The user turned the keyring's dialog down. Every call that waited for it was waiting for that
// dialog: KDE's wallet answers only the job that is asking now, and the next job in the queue
// would open the dialog again. Those calls are refused as well, and their jobs never ask.
void TurnDownWaitingCalls()
{
    const auto waiting = Waiting();
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
        // A keyring that gave no reply at once showed no dialog to this call.
        if (it.key()->KeyringSilent())
            continue;
        delete it.value().data();
        it.key()->Finish(CredentialCall::Outcome::Refused);
    }
}
}

KeychainCredentialStore::KeychainCredentialStore(int waitMs, int answerLimitMs, int quickMs)
    : waitMs(waitMs)
    , answerLimitMs(answerLimitMs)
    , quickMs(quickMs)
{
}

CredentialCall::Outcome KeychainCredentialStore::OutcomeOf(const QKeychain::Job& job, Kind kind, bool afterPrompt)
{
    using Result = CredentialCall::Outcome;
    switch (job.error()) {
    case QKeychain::NoError:
        return Result::Done;
    case QKeychain::EntryNotFound:
        if (kind == Kind::Remove)
            return Result::Done;
        return afterPrompt ? Result::NothingAfterPrompt : Result::NotFound;
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return Result::Refused;
    case QKeychain::NoBackendAvailable:
        return Result::Unreachable;
    default:
        break;
    }
    if (NoCollectionMade(job))
        return Result::Refused;
    // Any other error: the bus and the keyring are asked what it was (Answer).
    return Result::Failed;
}

void KeychainCredentialStore::Answer(CredentialCall* call, QKeychain::Job* job,
                                     const std::function<QKeychain::Job*()>& makeJob, Kind kind, int quickMs,
                                     bool atOnce)
{
    const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job);
    // A prompt that ended just before this answer counts.
    KeyringPrompts::Instance()->Update();
    const CredentialCall::Outcome outcome = OutcomeOf(*job, kind, call->PromptSeen());
    if (outcome != CredentialCall::Outcome::Failed) {
        call->Finish(outcome, read ? read->textData() : QString());
        if (outcome == CredentialCall::Outcome::Refused && !atOnce)
            TurnDownWaitingCalls();
        return;
    }
    // The error's words do not say whether a keyring runs, or answers: the bus and the keyring
    // are asked, however long that takes. A keyring that hangs is asked again, as long as the
    // call waits; its error is said only when it answers.
    KeyringProbe::Ask(WalletNotReached(*job), call, [call, makeJob, kind, quickMs](KeyringProbe::Word word) {
        switch (word) {
        case KeyringProbe::Word::NoKeyring:
            call->Finish(CredentialCall::Outcome::Unreachable);
            break;
        case KeyringProbe::Word::Answers:
            call->Finish(CredentialCall::Outcome::Failed);
            break;
        case KeyringProbe::Word::Silent:
            AskAgain(call, makeJob, kind, quickMs, false);
            break;
        }
    });
}

CredentialCall* KeychainCredentialStore::Start(const std::function<QKeychain::Job*()>& makeJob, Kind kind)
{
    // Watching for the keyring's prompts before its library goes to the bus.
    KeyringPrompts* prompts = KeyringPrompts::Instance();
    auto* call = new CredentialCall(answerLimitMs);
    // A prompt open for another call is open for this one too: the keyring library asks for
    // one call at a time.
    call->NotePromptOpen(prompts->Open());
    QObject::connect(prompts, &KeyringPrompts::openChanged, call, &CredentialCall::NotePromptOpen);
    // Finished, or gone with the application: no longer waiting.
    QObject::connect(call, &CredentialCall::finished, [call] { Waiting().remove(call); });
    QObject::connect(call, &QObject::destroyed, [call] { Waiting().remove(call); });
    Ask(call, makeJob, kind, quickMs);
    return call;
}

void KeychainCredentialStore::Ask(CredentialCall* call, const std::function<QKeychain::Job*()>& makeJob, Kind kind,
                                  int quickMs)
{
    QKeychain::Job* job = makeJob();
    Waiting().insert(call, job);
    QElapsedTimer asked;
    asked.start();
    // Listening before the job starts, so that no answer comes unheard. The job deletes itself
    // once it has finished, also after the call stopped listening.
    QObject::connect(job, &QKeychain::Job::finished, call, [call, makeJob, kind, quickMs, asked](QKeychain::Job* done) {
        if (StillAsking(*done)) {
            AskAgain(call, makeJob, kind, quickMs, asked.elapsed() < quickMs);
            return;
        }
        Answer(call, done, makeJob, kind, quickMs, call->ElapsedMs() < quickMs);
    });
    // A keyring that went silent and takes longer than that over this ask is back, and waits for
    // its user (a prompt) like any other.
    const QPointer<CredentialCall> waiting(call);
    QTimer::singleShot(quickMs, job, [waiting] {
        if (waiting)
            waiting->NoteKeyringSilent(false);
    });
    job->start();
}

void KeychainCredentialStore::AskAgain(CredentialCall* call, const std::function<QKeychain::Job*()>& makeJob,
                                       Kind kind, int quickMs, bool atOnce)
{
    // Asked again until the user answers, or until the call's own limit ends it.
    if (!call->IsOpen())
        return;
    // After the bus gave up on a dialog that stays open, at once: the same dialog is waited for.
    // "No reply" at once comes from a keyring service that went without answering, and shows no
    // dialog: it may be back in a moment, and is asked again after a pause, so that waiting for
    // one that never comes back costs next to nothing.
    call->NoteKeyringSilent(atOnce);
    QTimer::singleShot(atOnce ? quickMs : 0, call, [call, makeJob, kind, quickMs] {
        if (call->IsOpen())
            Ask(call, makeJob, kind, quickMs);
    });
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
