#pragma once

#include "PendingCredentialWrite.h"

#include <QString>

class QWidget;

// What the user is told when the keyring did not keep a new user hash. A keyring that cannot be
// reached is said at once. A keyring used for the first time asks its user for a new password
// before it answers: that is no failure, so nothing is said while its prompt is open; once it
// answers, only a hash it did not keep is said, and a keyring that never answers is said as
// such after the store's limit. The settings dialog is gone by then: that box opens over the
// main window without stopping it.
class UserHashReport
{
public:
    // The text for a keyring that cannot be reached.
    static QString NotReachedText();
    // The text for the answer to a write that waited `answerLimitMs` at most; empty for a hash
    // the keyring kept.
    static QString AnsweredText(PendingCredentialWrite::Outcome outcome, int answerLimitMs);

    // Says at once, in a modal box over `window`, that no keyring could be reached.
    static void SayNotReached(QWidget* window);
    // Says how `write` ended, when it ends, in a box over `window` (which may be gone by then).
    static void SayWhenAnswered(PendingCredentialWrite* write, QWidget* window);
};
