#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The questions for a file or folder name that windows ask the user. The program uses the
// platform's file dialogs; tests install answers of their own, so that no window waits for
// a person. An empty answer means that the user cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // An existing file to open.
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    // A file to write, existing or not.
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    // An existing folder; only folders are shown.
    virtual QString ExistingFolder(QWidget* parent, const QString& caption, const QString& folder) = 0;
    // Existing files to open, several at once, in the order the dialog gives them; an empty
    // list when cancelled.
    virtual QStringList OpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                      const QString& filter) = 0;

    // The dialogs in use. Never null: the platform's dialogs unless another was installed.
    static FileDialogs* Active();
    // Installs `dialogs` (not owned) as the dialogs in use; nullptr goes back to the platform's.
    static void SetActive(FileDialogs* dialogs);
};
