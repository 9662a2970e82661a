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
