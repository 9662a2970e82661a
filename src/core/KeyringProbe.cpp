#include "KeyringProbe.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
namespace {
QDBusMessage Question(bool wallet)
{
    // Questions that the keyring's own event loop answers, so that one that hangs leaves them
    // unanswered; none of them asks its user or changes anything.
    if (wallet)
        return QDBusMessage::createMethodCall("org.kde.kwalletd5", "/modules/kwalletd5", "org.kde.KWallet",
                                              "isEnabled");
    QDBusMessage get = QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                      "org.freedesktop.DBus.Properties", "Get");
    get << QString("org.freedesktop.Secret.Service") << QString("Collections");
    return get;
}

KeyringProbe::Word WordOf(const QDBusError& error)
{
    if (!error.isValid())
        return KeyringProbe::Word::Answers;
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoServer:
    case QDBusError::Disconnected:
        return KeyringProbe::Word::NoKeyring;
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return KeyringProbe::Word::Silent;
    default:
        break;
    }
    // A name without owner, or a service that the bus could not start, is no keyring either.
    if (error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")
        || error.name().startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn.")))
        return KeyringProbe::Word::NoKeyring;
    return KeyringProbe::Word::Answers;
}
}
#endif

void KeyringProbe::Ask(bool wallet, QObject* context, const std::function<void(Word)>& said)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The bus's own limit for an answer: a busy machine slows an answer, it does not lose it.
    const QDBusPendingCall call = QDBusConnection::sessionBus().asyncCall(Question(wallet));
    auto* watcher = new QDBusPendingCallWatcher(call, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [said](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        said(WordOf(done->error()));
    });
#else
    // The platform's own credential store is no service on a bus: its error is its own.
    Q_UNUSED(wallet);
    QTimer::singleShot(0, context, [said] { said(Word::Answers); });
#endif
}
