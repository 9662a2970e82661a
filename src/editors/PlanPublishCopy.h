#pragma once

#include "FilePublisher.h"

#include <QString>
#include <functional>

class AppSettings;
class QWidget;

// What both plan editors do before they publish: the plan is written afresh as a copy into the
// work folder's "tmp" under the current file's name (so the copy carries the raised version and
// today's date while the user's own file stays as saved), read back once, and its text taken.
// The copy is noted as the program's own (OwnTempFiles); a user's file of that name in "tmp" is
// never written over.
class PlanPublishCopy
{
public:
    // Fills `items` (file name, content; `readBack` adds name and version from the copy's bytes). A plan
    // never saved gets the warning "Bitte erst die Datei speichern"; a copy that cannot be
    // written the warning "Datei wurde nicht zum Server gesendet!"; a copy that cannot be read
    // again ends it silently. False in all three cases.
    static bool Make(QWidget* window, const AppSettings& settings, const QString& currentFile,
                     const std::function<bool(const QString& path)>& writeCopy,
                     const std::function<void(const QByteArray& bytes, const QString& path, PublishItems& items)>& readBack,
                     PublishItems& items);
};
