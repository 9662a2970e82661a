#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

// One read, write or removal in a credential store, and how it ended. A desktop keyring may
// ask its user for a password first (to unlock it, or to make a new keyring) and answers only
// once that prompt is done, or never: the call then ends as NoAnswer after `answerLimitMs`.
// It says once how it ended; it may have ended before the store handed it out. It belongs to
// the application and goes once it has said so, so that none outlives it and nobody need
// delete one.
class CredentialCall : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Done,      // read, stored or removed
        NotFound,  // a read of a key the store does not hold
        // A read answered only after the keyring asked its user: a keyring whose unlock prompt
        // is turned down says "not found" as well, so nothing is known of the value.
        NothingAfterPrompt,
        Refused,     // the user turned the keyring's prompt down, or a locked keyring refused
        Unreachable, // no keyring answered at once: none runs, or none can be asked
        Failed,      // the keyring answered with another error
        NoAnswer,    // no answer within the limit
    };
    Q_ENUM(Outcome)

    explicit CredentialCall(int answerLimitMs);

    // The store's answer; `value` is what a read found. Only the first of the answers and the
    // limit counts.
    void Finish(Outcome outcome, const QString& value = QString());
    bool IsOpen() const { return open; }
    // How it ended; Done, NotFound and NothingAfterPrompt mean the store is reachable.
    Outcome Result() const { return outcome; }
    // What a read found (empty for anything but Done).
    QString Value() const { return value; }
    int AnswerLimitMs() const { return limit.interval(); }
    // How long the call has been open, or was open.
    qint64 ElapsedMs() const { return open ? clock.elapsed() : openMs; }
    // Waits for the answer at most `ms` while every event goes on; true when it came.
    bool Wait(int ms);

    // While open: whether the keyring's last word was that it gives no answer now (its service
    // went without answering, at once). Nobody is asked for a password then; the store asks the
    // keyring again after a pause.
    bool KeyringSilent() const { return silent; }
    // The store's word on it; keyringSilentChanged() says a change.
    void NoteKeyringSilent(bool isSilent);

    // While open: whether the keyring is known to ask its user for a password now (its prompt
    // is open). Nothing known is no prompt: a keyring that has not answered may hang as well.
    bool PromptOpen() const { return prompt; }
    // Whether a prompt was open at any time during the call: an answer after it may be the
    // user's, not the keyring's.
    bool PromptSeen() const { return promptSeen; }
    // The store's word on it; promptChanged() says a change.
    void NotePromptOpen(bool isOpen);

signals:
    void finished(CredentialCall::Outcome outcome);
    void keyringSilentChanged(bool silent);
    void promptChanged(bool open);

private:
    QTimer limit;
    QElapsedTimer clock;
    qint64 openMs = 0;
    bool open = true;
    bool silent = false;
    bool prompt = false;
    bool promptSeen = false;
    Outcome outcome = Outcome::NoAnswer;
    QString value;
};
