#pragma once

#include <QString>

// The web service's answer to a login check: lines of "key=value", of which "Login" and
// "UserID" count. The login holds only when a line "Login=success" is there; the settings
// dialog's login test reads its answer the same way.
struct LoginReply
{
    bool success = false;
    // "Wrong Format" or "Login failed..." when the login does not hold.
    QString failText;
    // The value of the last "UserID" line (0 when none, or not a whole number).
    int userId = 0;

    static LoginReply Parse(const QString& text);
};
