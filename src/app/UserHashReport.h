#pragma once

#include "CredentialCall.h"

#include <QString>

class QWidget;

// What the user is told when the keyring did not keep a new user hash. A keyring used for the
// first time, or a locked one, asks its user for a password before it answers: that is no
// failure, so nothing is said while its prompt is open; once it answers, only a hash it did not
// keep is said, and a keyring that never answers is said as such after the write's limit. The
// settings dialog is gone by then: that box opens over the main window without stopping it.
// A program that ends while the keyring has still to answer would take a prompt with it, and
// the hash is not stored: the close waits for the answer, for a time it names, and says what
// the keyring answers meanwhile in the same box, which ends when it said.
class UserHashReport
{
public:
    // The text for a write that ended with `outcome` after `answerLimitMs` at most; empty for a
    // hash the keyring kept. `atClose`: said while the program ends, which ends this run's hash too.
    static QString AnsweredText(CredentialCall::Outcome outcome, int answerLimitMs, bool atClose = false);
    // The text while the close waits for the keyring, which answers within `remainingMs`;
    // `promptOpen`: the keyring is known to ask its user for its password.
    static QString WaitingText(int remainingMs, bool promptOpen);
    // The text once the keyring answered the close's wait with `outcome`, a hash not kept, while
    // the program ends within `remainingMs`.
    static QString AnsweredAtCloseText(CredentialCall::Outcome outcome, int answerLimitMs, int remainingMs);

    // Says how `write` ended: at once in a modal box over `now` when it has ended already,
    // else when it ends, in a box over `later` (which may be gone by then) that stops nothing.
    static void Say(CredentialCall* write, QWidget* now, QWidget* later);
    // Before the program ends while the keyring has still to answer `write`: a box over
    // `window` says that the program waits, counting down the time left, and offers not to
    // wait; the wait ends with a kept hash, or with the write's own limit, and the program then
    // ends. A hash the keyring answered it did not keep is said in the same box until that
    // limit, or until the user ends it. Nothing else is said: nothing waits after the box.
    static void WaitBeforeClose(CredentialCall* write, QWidget* window);
};
