#pragma once

#include "CredentialCall.h"

#include <QDateTime>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

// The box in which the close waits for the keyring's answer to a new user hash. It names the
// time the wait may still take and counts it down, and the wait ends when that time is up, as
// the box said, or earlier with the keyring's answer, or when the user does not wait.
class KeyringWaitBox : public QMessageBox
{
    Q_OBJECT

public:
    KeyringWaitBox(CredentialCall* write, QWidget* parent);

    // Runs the box until the wait ends; true when the keyring answered, with `outcome`. A call
    // that ran out of time is no answer.
    bool Wait(CredentialCall::Outcome* outcome);

private:
    // The text for the time left, or the end of the wait once none is.
    void ShowRemaining();

    QPointer<CredentialCall> write;
    // On the program's clock: the end the write's own limit sets.
    QDateTime end;
    QTimer tick;
    bool answered = false;
    CredentialCall::Outcome outcome = CredentialCall::Outcome::NoAnswer;
};
