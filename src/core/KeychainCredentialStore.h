#pragma once

#include "CredentialCall.h"
#include "CredentialStore.h"

#include <functional>

namespace QKeychain {
class Job;
}

// The platform keyring through QtKeychain (the Secret Service or KDE's wallet on Linux, the
// Windows credential manager on Windows), under the service name "Lokarion". Nothing here waits:
// a keyring that asks its user for a password (to unlock it, or to make a new keyring) answers
// when the prompt is done, or its call ends as NoAnswer after `answerLimitMs`. KDE's wallet
// does not answer a call that waits longer than the bus waits for an answer: such a call is made
// again, and waits on for the same dialog. A keyring whose service gives no reply at once is
// asked again once per `quickMs`.
//
// What the keyring answers is read as the user meets it. A prompt turned down comes back as a
// refusal, or (gnome-keyring, when the user would not choose a password for a new keyring) as a
// keyring without the collection it was to make: both are a refusal here. Any other error is
// told by what the bus and the keyring say, however long it took (KeyringProbe): no keyring
// on the bus, the keyring's own error, or a keyring that hangs, which is asked again as long as
// the call waits. A locked keyring whose unlock prompt is turned down answers a read with
// "not found", as for a key it does not hold; after a prompt (KeyringPrompts), that says nothing
// of the value.
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(int waitMs = 5000, int answerLimitMs = 5 * 60 * 1000, int quickMs = 1000);

    CredentialCall* Read(const QString& key) override;
    CredentialCall* Write(const QString& key, const QString& value) override;
    CredentialCall* Remove(const QString& key) override;
    int WaitMs() const override { return waitMs; }

private:
    enum class Kind { Read, Write, Remove };
    // How the keyring's final answer to `job` ends its call, as far as its words tell: Failed
    // for an error that does not say what it was. `afterPrompt`: the keyring asked its user
    // during the call.
    static CredentialCall::Outcome OutcomeOf(const QKeychain::Job& job, Kind kind, bool afterPrompt);
    // Ends `call` with the keyring's final answer `job`; an error that says little is first
    // put to the bus and the keyring (KeyringProbe). `atOnce`: the answer came within `quickMs`.
    static void Answer(CredentialCall* call, QKeychain::Job* job, const std::function<QKeychain::Job*()>& makeJob,
                       Kind kind, int quickMs, bool atOnce);
    // `makeJob` makes the job anew for every time the keyring is asked.
    CredentialCall* Start(const std::function<QKeychain::Job*()>& makeJob, Kind kind);
    // Asks the keyring once more for `call`; the answer ends the call, unless the keyring is
    // still asking its user.
    static void Ask(CredentialCall* call, const std::function<QKeychain::Job*()>& makeJob, Kind kind, int quickMs);
    // After "no reply": asks again, at once after a long wait, after a pause of `quickMs` when
    // the keyring said so `atOnce`.
    static void AskAgain(CredentialCall* call, const std::function<QKeychain::Job*()>& makeJob, Kind kind, int quickMs,
                         bool atOnce);

    int waitMs;
    int answerLimitMs;
    int quickMs;
};
