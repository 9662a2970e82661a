#pragma once

#include "LogFunction.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

// The work folder and its subfolders: creating them, emptying "/tmp", and moving the folders
// of an older installation (or of the previous work folder) into the current one.
class WorkFolders
{
public:
    // Boxes are shown with `parent` (the main window); log lines go to `log`.
    WorkFolders(QWidget* parent, LogFunction log);

    // Creates the work folder (with any missing parents) and its subfolders, then deletes from
    // "/tmp" the files the program put there itself (OwnTempFiles); the user's own files stay.
    // A folder that cannot be created is shown in a warning box and ends the run there.
    // Returns whether every folder exists.
    bool Ensure(const QString& workFolder);

    // Moves every entry of `source` into `target`, logging each move. Nothing is lost on the
    // way: an entry whose name already exists in `target` stays where it is, and an entry that
    // the system cannot simply rename (another file system) is copied, compared with the
    // original and only then removed from `source`. Returns a line per entry that stayed
    // ("name: reason").
    QStringList MoveFolderFiles(const QString& source, const QString& target);

    // For each of the five data folders under `sourceBase` asks whether to move ("verschoben")
    // its files, hidden ones included, into the same folder under `targetBase`, and shows in a
    // warning box what stayed behind, or that the emptied old folder could not be removed;
    // then moves "locos.cfg" when the target has none (and logs that it stays when it has). A
    // folder that is the target itself is not offered.
    void Migrate(const QString& sourceBase, const QString& targetBase);

    // Shows the folder in the desktop's file manager; logs a line naming the folder when
    // there is none to show it. Returns whether it was handed over.
    bool Show(const QString& folder);

    // The work folder and its subfolders in the order they are created.
    static QStringList Paths(const QString& workFolder);

private:
    bool EnsureFolder(const QString& path, bool withParents);
    bool MoveEntry(const QString& from, const QString& to, QStringList& failures);
    void EmptyTempFolder(const QString& workFolder);
    void MoveAssignmentFile(const QString& sourceBase, const QString& targetBase);
    void Warn(const QString& text);

    QPointer<QWidget> parent;
    LogFunction log;
};
