/*
 * Reads display names from the simulator's route and scenario property XML, and checks package
 * entry names before extraction. Both readers make one streaming pass in which each start element
 * named English or German hands its text to TakeCandidate. After the loop, Finish turns a reader
 * error into false with its message. PackageEntryTarget maps an entry name to a path below the
 * target folder, or to empty, and IsPackedScenarioProperties picks out a scenario's properties
 * file.
 */
#include "RouteFiles.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

namespace {
bool IsNameElement(const QXmlStreamReader& reader)
{
    return reader.name() == QLatin1String("English") || reader.name() == QLatin1String("German");
}

// A candidate replaces the name only when it has more than 2 characters; the last one wins.
void TakeCandidate(QXmlStreamReader& reader, QString& displayName)
{
    // readElementText reads on to the element's end tag. An English or German element that holds
    // child elements makes it fail, and the whole read then returns false.
    const QString text = reader.readElementText();
    if (text.length() > 2)
        displayName = text;
}

bool Finish(const QXmlStreamReader& reader, QString& error)
{
    if (reader.hasError()) {
        error = reader.errorString();
        return false;
    }
    return true;
}
}

bool ReadRouteDisplayName(const QByteArray& bytes, QString& displayName, QString& error)
{
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && IsNameElement(reader))
            TakeCandidate(reader, displayName);
    }
    return Finish(reader, error);
}

bool ReadScenarioDisplayName(const QByteArray& bytes, QString& displayName, QString& error)
{
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != QLatin1String("DisplayName"))
            continue;
        // The inner scan runs to the DisplayName end tag, so English or German elements elsewhere
        // are passed over. The outer loop then looks for further DisplayName elements.
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isEndElement() && reader.name() == QLatin1String("DisplayName"))
                break;
            if (reader.isStartElement() && IsNameElement(reader))
                TakeCandidate(reader, displayName);
        }
    }
    return Finish(reader, error);
}

QString PackageEntryTarget(const QString& targetFolder, const QString& entryName)
{
    QString name = entryName;
    // Backslashes become slashes before any check, so "..\x" is caught as a ".." part and "C:\x"
    // as a drive letter.
    name.replace('\\', '/');
    if (name.isEmpty() || name.startsWith('/'))
        return QString();
    static const QRegularExpression driveLetter("^[A-Za-z]:");
    if (driveLetter.match(name).hasMatch())
        return QString();
    // For example, "a/./b/" splits into "a", ".", "b" and an empty part. It names something, so it
    // maps to the folder plus "/a/./b/".
    const QStringList parts = name.split('/');
    if (parts.contains(QStringLiteral("..")))
        return QString();
    // Only "." and empty parts: the folder itself, no entry below it.
    bool namesSomething = false;
    for (const QString& part : parts)
        namesSomething = namesSomething || (!part.isEmpty() && part != QLatin1String("."));
    if (!namesSomething)
        return QString();
    return targetFolder + "/" + name;
}

bool IsPackedScenarioProperties(const QString& entryName, QString& folder)
{
    // The name is split on "/" only, so a name written with backslashes does not match. `folder`
    // is set only when the result is true.
    const QStringList parts = entryName.split('/');
    if (parts.size() != 3 || parts.at(0) != QLatin1String("Scenarios")
        || parts.at(2) != QLatin1String("ScenarioProperties.xml") || parts.at(1).isEmpty()
        || parts.at(1) == QLatin1String(".") || parts.at(1) == QLatin1String(".."))
        return false;
    folder = parts.at(1);
    return true;
}
