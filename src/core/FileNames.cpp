#include "FileNames.h"

#include <QCryptographicHash>
#include <QFile>

QString NormalizeFileName(QString name, bool replaceColon)
{
    if (replaceColon)
        name.replace(QLatin1Char(':'), QLatin1Char('_'));
    name.replace(QLatin1Char('['), QLatin1Char('_'));
    name.replace(QLatin1Char(']'), QLatin1Char('_'));
    // Only the German letters; other accented letters stay as they are.
    static const struct
    {
        QChar from;
        const char* to;
    } spellings[] = {
        {QChar(0x00F6), "oe"}, {QChar(0x00D6), "Oe"}, {QChar(0x00FC), "ue"}, {QChar(0x00DC), "Ue"},
        {QChar(0x00E4), "ae"}, {QChar(0x00C4), "Ae"}, {QChar(0x00DF), "ss"},
    };
    for (const auto& spelling : spellings)
        name.replace(spelling.from, QLatin1String(spelling.to));
    return name.toLower();
}

QString PlainFileNamePart(QString name)
{
    for (const QChar separator : {QLatin1Char(':'), QLatin1Char('/'), QLatin1Char('\\')})
        name.replace(separator, QLatin1Char('_'));
    return name;
}

namespace {
// Most file systems hold at most this many bytes in one name.
constexpr int maximumNameBytes = 255;
// Room left for "~", the hash and a suffix of usual length.
constexpr int prefixBytes = 200;
}

QString FileNameOfFittingLength(const QString& name, const QString& suffix)
{
    if (QFile::encodeName(name + suffix).size() <= maximumNameBytes)
        return name + suffix;
    // Cut at whole characters: never inside a surrogate pair.
    QString prefix;
    for (int i = 0; i < name.size(); ++i) {
        const int length = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString next = prefix + name.mid(i, length);
        if (QFile::encodeName(next).size() > prefixBytes)
            break;
        prefix = next;
        i += length - 1;
    }
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return prefix + QLatin1Char('~') + QString::fromLatin1(hash) + suffix;
}
