#include "FileNames.h"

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
