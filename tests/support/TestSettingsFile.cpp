/*
 * Builds a fresh ini file in the application's local data folder with fixed defaults, plus keys
 * from the caller.
 */
#include "TestSettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

QString TestSettingsFile::IniPath()
{
    // The name is set first because the writable location includes the application's name.
    QCoreApplication::setApplicationName("Lokarion");
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/lokarion.ini";
}

QString TestSettingsFile::WorkFolder()
{
    return QFileInfo(IniPath()).absolutePath() + "/work";
}

QString TestSettingsFile::Write(const QVariantMap& extra)
{
    Remove();
    QDir().mkpath(WorkFolder());
    QSettings ini(IniPath(), QSettings::IniFormat);
    ini.setValue("main/checkversion", false);
    ini.setValue("user/senddata", false);
    ini.setValue("paths/workfolder", WorkFolder());
    // Applied after the defaults, so an extra key with the same name overrides a default.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        ini.setValue(it.key(), it.value());
    // Flushed before the path is returned, so code that reads the file next finds every key.
    ini.sync();
    return IniPath();
}

void TestSettingsFile::Remove()
{
    QFile::remove(IniPath());
}
