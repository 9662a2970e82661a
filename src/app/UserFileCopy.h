#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// Brings configurations, brake tables, road maps, timetables and running distances from
// elsewhere into the work folder's subfolder for their kind, chosen by the suffix. Nothing
// the user already has is overwritten.
class UserFileCopy
{
public:
    // The dialog and the report box are shown with `parent` (the main window).
    explicit UserFileCopy(QWidget* parent);

    // Asks for files, copies them into `workFolder` and shows per file what became of it.
    void Run(const QString& workFolder);

    // Copies `files` in order and returns the report: one line per file, naming it and what
    // became of it: "<file> -> <target>: kopiert", "<file>: übersprungen, <target> gibt es
    // schon", "<file>: übersprungen, falsches Dateiformat" or "<file>: nicht kopiert, <why>".
    // A file that is skipped or fails does not stop the others.
    static QString CopyFiles(const QString& workFolder, const QStringList& files);

    // The subfolder (e.g. "/lococonfig/") for a suffix, compared case-sensitively; empty
    // for any suffix outside the table.
    static QString TargetFolder(const QString& suffix);

private:
    QPointer<QWidget> parent;
};
