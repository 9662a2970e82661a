#pragma once

#include <QString>
#include <QStringList>

// The files the program itself puts into the work folder's "tmp" (the copies the plan editors
// make before publishing). A work folder may be a folder of the user's (the home folder) whose
// "tmp" holds the user's own files, so the program keeps a list of its own ones beside them,
// in the hidden file ".lokarion-own-files", and emptying "tmp" removes those and nothing else.
class OwnTempFiles
{
public:
    // The path in `tempFolder` to write a file called `fileName` into, noted as the program's
    // own before anything is written: `fileName` itself when it is free or already the
    // program's, else "lokarion-<n>-<fileName>", so that a user's file of that name is never
    // written over. Empty when the list cannot be written (nothing may be put there then), with
    // the reason in `error`.
    static QString Claim(const QString& tempFolder, const QString& fileName, QString* error = nullptr);

    // Removes the noted files that are still there and forgets them; names that could not be
    // removed stay on the list for the next time. Returns the names removed.
    static QStringList RemoveAll(const QString& tempFolder);

    static const char* const listName;

private:
    static QStringList Noted(const QString& tempFolder);
    static bool WriteList(const QString& tempFolder, const QStringList& names, QString* error);
    // A name that stands for a file right in the folder and nothing else.
    static bool PlainName(const QString& name);
};
