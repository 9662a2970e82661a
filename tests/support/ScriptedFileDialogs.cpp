#include "ScriptedFileDialogs.h"

ScriptedFileDialogs::ScriptedFileDialogs()
    : previous(FileDialogs::Active())
{
    FileDialogs::SetActive(this);
}

ScriptedFileDialogs::~ScriptedFileDialogs()
{
    FileDialogs::SetActive(previous);
}

QString ScriptedFileDialogs::Next(const QString& question)
{
    questions << question;
    return answers.isEmpty() ? QString() : answers.dequeue();
}

QString ScriptedFileDialogs::OpenFileName(QWidget*, const QString& caption, const QString& folder,
                                          const QString& filter)
{
    return Next("open|" + caption + "|" + folder + "|" + filter);
}

QString ScriptedFileDialogs::SaveFileName(QWidget*, const QString& caption, const QString& folder,
                                          const QString& filter)
{
    return Next("save|" + caption + "|" + folder + "|" + filter);
}

QString ScriptedFileDialogs::ExistingFolder(QWidget*, const QString& caption, const QString& folder)
{
    return Next("folder|" + caption + "|" + folder);
}
