#pragma once

#include <QByteArray>
#include <QString>

// The body of a form POST ("application/x-www-form-urlencoded") as the web service reads
// it: every item written as name, "=", value and "&" in the order added, so the body ends
// with "&". Values are turned into the system's local 8-bit encoding and percent-encoded,
// so "&", "=", "+", "%" and every byte outside printable ASCII arrive as part of the value.
class FormBody
{
public:
    // `name` is plain ASCII and is written as it stands.
    FormBody& Add(const QString& name, const QString& value);
    QByteArray Bytes() const { return body; }

    static const char* ContentType() { return "application/x-www-form-urlencoded"; }

private:
    QByteArray body;
};
