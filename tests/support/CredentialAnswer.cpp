#include "CredentialAnswer.h"

#include "CredentialCall.h"

#include <QMetaEnum>

// Waits for a credential call to end and reports its outcome name and value, or "open" if it is
// still running.
QString CredentialAnswer(CredentialCall* call, int waitMs)
{
    QString said = "open";
    // Taken when the call ends: it goes soon after.
    const auto take = [&said, call] {
        said = QString(QMetaEnum::fromType<CredentialCall::Outcome>().valueToKey(int(call->Result()))) + " "
               + call->Value();
    };
    if (!call->IsOpen()) {
        take();
        return said;
    }
    const QMetaObject::Connection heard = QObject::connect(call, &CredentialCall::finished, call, take);
    // On a timeout, the connection is cut so that a later finished signal cannot write into `said`
    // after it has gone out of scope.
    if (!call->Wait(waitMs))
        QObject::disconnect(heard);
    return said;
}
