#include "LoginReply.h"

#include <QStringList>

namespace {
const QString wrongFormat = QStringLiteral("Wrong Format");
const QString loginFailed = QStringLiteral("Login failed...");

LoginReply Failed(const QString& text)
{
    LoginReply reply;
    reply.failText = text;
    return reply;
}
}

LoginReply LoginReply::Parse(const QString& text)
{
    int userId = 0;
    bool loginConfirmed = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char('='));
        if (parts.size() > 2)
            return Failed(wrongFormat);
        // A bare key without "=" counts as the key with an empty value.
        const QString key = parts.at(0);
        const QString value = parts.value(1);
        if (key == QLatin1String("Login")) {
            if (value != QLatin1String("success"))
                return Failed(loginFailed);
            loginConfirmed = true;
        } else if (key == QLatin1String("UserID")) {
            bool ok = false;
            userId = value.toInt(&ok, 10);
            if (!ok)
                userId = 0;
        }
    }
    // An empty answer, or one that never says "Login=success" (an error page, a proxy's
    // notice), is no login.
    if (!loginConfirmed)
        return Failed(loginFailed);
    LoginReply reply;
    reply.success = true;
    reply.userId = userId;
    return reply;
}
