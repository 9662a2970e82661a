#pragma once

#include <QString>
#include <QVariantMap>

// Writes "lokarion.ini" where AppSettings will look for it, before the code under test
// builds its settings store: the start-up version check and login are off and the work
// folder is a fresh folder of this test run. `extra` adds or overrides keys.
class TestSettingsFile
{
public:
    static QString Write(const QVariantMap& extra = {});
    // The ini file's path and the work folder that Write() sets.
    static QString IniPath();
    static QString WorkFolder();
    // Removes the ini file (a first start).
    static void Remove();
};
