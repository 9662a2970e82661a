#include "KeyringWaitBox.h"

#include "Clock.h"
#include "UserHashReport.h"

KeyringWaitBox::KeyringWaitBox(CredentialCall* write, QWidget* parent)
    : QMessageBox(QMessageBox::Information, "Lokarion", QString(), QMessageBox::NoButton, parent)
    , write(write)
    , end(Clock::Now().addMSecs(qMax<qint64>(0, write->AnswerLimitMs() - write->ElapsedMs())))
{
    setObjectName("keyringWaitBox");
    addButton(QString::fromUtf8("Nicht warten"), QMessageBox::RejectRole);
    ShowRemaining();
    // Once a second: the text rounds the time left up, so what it names is never too short.
    // What the keyring does may change meanwhile.
    tick.setInterval(1000);
    connect(&tick, &QTimer::timeout, this, &KeyringWaitBox::ShowRemaining);
    connect(write, &CredentialCall::keyringSilentChanged, this, &KeyringWaitBox::ShowRemaining);
    connect(write, &CredentialCall::finished, this, [this](CredentialCall::Outcome result) {
        tick.stop();
        // Running out of time ends the wait as the box said; it is no answer to tell of.
        answered = result != CredentialCall::Outcome::NoAnswer;
        outcome = result;
        done(0);
    });
}

bool KeyringWaitBox::Wait(CredentialCall::Outcome* result)
{
    tick.start();
    exec();
    tick.stop();
    *result = outcome;
    return answered;
}

void KeyringWaitBox::ShowRemaining()
{
    const qint64 remaining = Clock::Now().msecsTo(end);
    if (remaining <= 0 || !write) {
        tick.stop();
        done(0);
        return;
    }
    setText(UserHashReport::WaitingText(int(remaining), write->KeyringSilent()));
}
