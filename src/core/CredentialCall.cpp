#include "CredentialCall.h"

#include <QCoreApplication>
#include <QEventLoop>

CredentialCall::CredentialCall(int answerLimitMs)
    : QObject(QCoreApplication::instance())
{
    // For queued connections and signal spies, which look the type up by name.
    qRegisterMetaType<Outcome>();
    clock.start();
    limit.setSingleShot(true);
    limit.setInterval(answerLimitMs);
    connect(&limit, &QTimer::timeout, this, [this] { Finish(Outcome::NoAnswer); });
    limit.start();
}

void CredentialCall::Finish(Outcome result, const QString& found)
{
    if (!open)
        return;
    open = false;
    openMs = clock.elapsed();
    limit.stop();
    outcome = result;
    value = result == Outcome::Done ? found : QString();
    emit finished(outcome);
    deleteLater();
}

bool CredentialCall::Wait(int ms)
{
    if (!open)
        return true;
    // The call goes soon after its answer, perhaps before the loop ends: the answer is noted here.
    bool answered = false;
    QEventLoop loop;
    connect(this, &CredentialCall::finished, &loop, [&] {
        answered = true;
        loop.quit();
    });
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return answered;
}

void CredentialCall::NoteKeyringSilent(bool isSilent)
{
    if (!open || silent == isSilent)
        return;
    silent = isSilent;
    emit keyringSilentChanged(silent);
}

void CredentialCall::NotePromptOpen(bool isOpen)
{
    if (!open || prompt == isOpen)
        return;
    prompt = isOpen;
    promptSeen = promptSeen || isOpen;
    emit promptChanged(prompt);
}
