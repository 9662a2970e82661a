/*
 * Appends each item as name=value& with the value percent-encoded.
 */
#include "FormBody.h"

FormBody& FormBody::Add(const QString& name, const QString& value)
{
    body += name.toLatin1();
    body += '=';
    body += value.toLocal8Bit().toPercentEncoding();
    body += '&';
    return *this;
}
