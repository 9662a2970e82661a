/*
 * Hashes the name and hash joined as UTF-8 with MD5 into 32 lower-case hex digits.
 */
#include "PublishDigest.h"

#include <QCryptographicHash>

QString PublishDigest(const QString& userName, const QString& userHash)
{
    const QByteArray bytes = (userName + userHash).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
