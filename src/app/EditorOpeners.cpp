/*
 * Opens the main window's dialogs: the assignment and settings dialogs run modally as locals and
 * end with their exec, while the overview is made with new and handed back already shown; the
 * export path is the work folder, the loco name's plain file name part and ".txt".
 */
#include "EditorOpeners.h"

#include "AppSettings.h"
#include "DlgLocoAssign.h"
#include "DlgOverviewControllerlist.h"
#include "DlgSettings.h"
#include "FileNames.h"

#include <QLineEdit>

EditorOpeners::EditorOpeners(AppSettings* settings, QWidget* mainWindow)
    : settings(settings)
    , mainWindow(mainWindow)
{
}

QStringList EditorOpeners::RunLocoAssign(QLineEdit* locoNameField)
{
    DlgLocoAssign dialog(settings, mainWindow, {});
    // The dialog first takes the name the field shows now, then follows each edit of it until exec
    // returns.
    dialog.loconameChanged(locoNameField->text());
    QObject::connect(locoNameField, SIGNAL(textChanged(QString)), &dialog, SLOT(loconameChanged(QString)));
    dialog.exec();
    return dialog.RefusedNames();
}

DlgOverviewControllerlist* EditorOpeners::OpenOverview()
{
    auto* overview = new DlgOverviewControllerlist(settings, mainWindow, {});
    overview->show();
    return overview;
}

void EditorOpeners::RunSettings()
{
    DlgSettings dialog(settings, mainWindow);
    dialog.exec();
}

QString EditorOpeners::ControllerListPath(const QString& workFolder, const QString& locoName)
{
    return workFolder + "/" + PlainFileNamePart(locoName) + ".txt";
}
