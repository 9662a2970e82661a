#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class AppSettings;
class DlgOverviewControllerlist;
class QLineEdit;

// What the main window's menu items open besides the displays: the assignment dialog, the
// controller overview and the settings dialog, and the work folder in the file browser.
class EditorOpeners
{
public:
    // `settings` and `mainWindow` (the parent of every dialog) are not owned.
    EditorOpeners(AppSettings* settings, QWidget* mainWindow);

    // Runs the assignment dialog modally; its loco name starts as `locoNameField` shows it
    // and follows the field while the dialog is open. Returns the configuration names its
    // Save refused (see DlgLocoAssign::RefusedNames).
    QStringList RunLocoAssign(QLineEdit* locoNameField);
    // A new controller overview, shown, a child of the main window.
    DlgOverviewControllerlist* OpenOverview();
    // Runs the settings dialog modally; OK stores its controls, Cancel nothing.
    void RunSettings();

    // Where the controller list of `locoName` is exported: a plain file name in the work
    // folder. ":", "/" and "\" of the name become "_", so that a name from the simulator
    // never leads out of the folder.
    static QString ControllerListPath(const QString& workFolder, const QString& locoName);

private:
    AppSettings* settings;
    QPointer<QWidget> mainWindow;
};
