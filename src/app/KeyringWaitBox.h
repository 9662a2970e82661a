#pragma once

#include "CredentialCall.h"

#include <QDateTime>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

class QPushButton;

// The box in which the close waits for the keyring's answer to a new user hash. It names the
// time the wait may still take and counts it down, and the program ends when that time is up,
// as the box said, whatever the keyring does meanwhile, or earlier when the keyring keeps the
// hash or the user does not wait. A hash the keyring did not keep is said in the box itself,
// for the rest of that time: nothing said then holds the program up.
class KeyringWaitBox : public QMessageBox
{
    Q_OBJECT

public:
    KeyringWaitBox(CredentialCall* write, QWidget* parent);

    // Runs the box until the wait ends.
    void Wait();

private:
    // The text for the time left, or the end of the wait once none is.
    void ShowRemaining();
    void OnAnswer(CredentialCall::Outcome outcome);

    QPointer<CredentialCall> write;
    int answerLimitMs;
    // On the program's clock: the end the write's own limit sets.
    QDateTime end;
    QTimer tick;
    QPushButton* button = nullptr;
    // The keyring's answer once it came: a hash it did not keep.
    bool answered = false;
    CredentialCall::Outcome outcome = CredentialCall::Outcome::NoAnswer;
};
