#pragma once

#include <QByteArray>
#include <QString>

// The parts of the simulator's route files that the route browser reads, as functions over
// bytes and names so that they can be checked without files or packages.

// The display name of a "RouteProperties.xml": the text of the last "English" or "German"
// element, wherever it stands, that is longer than 2 characters (empty when there is none).
// False with `error` set when the bytes are not well-formed XML.
bool ReadRouteDisplayName(const QByteArray& bytes, QString& displayName, QString& error);

// The same for a "ScenarioProperties.xml", where only the "English" and "German" elements
// inside "DisplayName" count.
bool ReadScenarioDisplayName(const QByteArray& bytes, QString& displayName, QString& error);

// Where a package entry goes below `targetFolder`: the folder, "/" and the entry name with
// "\" read as "/" (a folder entry keeps its trailing "/"). Empty for a name that would lead
// outside the folder: empty, absolute (a leading separator or a drive letter) or with a ".."
// part; also for a name that is only the folder itself (".", "./"). Both separators count on
// every platform, since packages are made on Windows.
QString PackageEntryTarget(const QString& targetFolder, const QString& entryName);

// Whether a package entry name is a scenario's properties file, "Scenarios/<folder>/
// ScenarioProperties.xml"; `folder` receives the folder name.
bool IsPackedScenarioProperties(const QString& entryName, QString& folder);
