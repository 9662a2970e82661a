#include "KeyringWaitBox.h"

#include "Clock.h"
#include "UserHashReport.h"

#include <QPushButton>

KeyringWaitBox::KeyringWaitBox(CredentialCall* write, QWidget* parent)
    : QMessageBox(QMessageBox::Information, "Lokarion", QString(), QMessageBox::NoButton, parent)
    , write(write)
    , answerLimitMs(write->AnswerLimitMs())
    , end(Clock::Now().addMSecs(qMax<qint64>(0, write->AnswerLimitMs() - write->ElapsedMs())))
{
    setObjectName("keyringWaitBox");
    button = addButton(QString::fromUtf8("Nicht warten"), QMessageBox::RejectRole);
    ShowRemaining();
    // Once a second: the text rounds the time left up, so what it names is never too short.
    // What the keyring does may change meanwhile.
    tick.setInterval(1000);
    connect(&tick, &QTimer::timeout, this, &KeyringWaitBox::ShowRemaining);
    connect(write, &CredentialCall::promptChanged, this, &KeyringWaitBox::ShowRemaining);
    connect(write, &CredentialCall::finished, this, &KeyringWaitBox::OnAnswer);
}

void KeyringWaitBox::Wait()
{
    tick.start();
    exec();
    tick.stop();
}

void KeyringWaitBox::OnAnswer(CredentialCall::Outcome result)
{
    // A kept hash ends the wait, and running out of time ends it as the box said.
    if (result == CredentialCall::Outcome::Done || result == CredentialCall::Outcome::NoAnswer) {
        tick.stop();
        done(0);
        return;
    }
    answered = true;
    outcome = result;
    setIcon(QMessageBox::Warning);
    button->setText(QString::fromUtf8("Beenden"));
    ShowRemaining();
}

void KeyringWaitBox::ShowRemaining()
{
    const qint64 remaining = Clock::Now().msecsTo(end);
    if (remaining <= 0 || (!answered && !write)) {
        tick.stop();
        done(0);
        return;
    }
    if (answered)
        setText(UserHashReport::AnsweredAtCloseText(outcome, answerLimitMs, int(remaining)));
    else
        setText(UserHashReport::WaitingText(int(remaining), write->PromptOpen()));
}
