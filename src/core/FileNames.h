#pragma once

#include <QString>

// Turns a loco, configuration or route name into the file name under which configurations,
// plans and published files are stored: ":" to "_" (when asked), "[" and "]" to "_", German
// umlauts and sharp s spelt out, then everything lower case. Other characters stay, so the
// result is not a safe path by itself.
QString NormalizeFileName(QString name, bool replaceColon);

// `name` (a loco name from the simulator, as a rule) as part of a file name: ":", "/" and "\"
// become "_", so it names no other folder and no drive.
QString PlainFileNamePart(QString name);

// `name` + `suffix` as a file name that file systems take: unchanged while its bytes on disk fit
// the usual limit of 255; a longer one keeps a prefix of the name and adds "~" and a hash of the
// whole name, so it stays the same for the same name and differs between names.
QString FileNameOfFittingLength(const QString& name, const QString& suffix);
