#include "PendingCredentialWrite.h"

PendingCredentialWrite::PendingCredentialWrite(int answerLimitMs, QObject* parent)
    : QObject(parent)
{
    // For queued connections and signal spies, which look the type up by name.
    qRegisterMetaType<Outcome>();
    limit.setSingleShot(true);
    limit.setInterval(answerLimitMs);
    connect(&limit, &QTimer::timeout, this, [this] { Finish(Outcome::NoAnswer); });
    limit.start();
}

void PendingCredentialWrite::Finish(Outcome outcome)
{
    if (!open)
        return;
    open = false;
    limit.stop();
    emit finished(outcome);
}
