/*
 * Replaces the active file dialogs at construction and puts the previous ones back at destruction.
 * Each question is recorded with its parent window and then answered from one of two queues:
 * single texts for open, save and folder questions, and lists for several files.
 */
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

QString ScriptedFileDialogs::Next(QWidget* parent, const QString& question)
{
    questions << question;
    parents << parent;
    // An empty queue gives an empty text, which reads as a cancelled dialog.
    return answers.isEmpty() ? QString() : answers.dequeue();
}

QString ScriptedFileDialogs::OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                          const QString& filter)
{
    return Next(parent, "open|" + caption + "|" + folder + "|" + filter);
}

QString ScriptedFileDialogs::SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                          const QString& filter)
{
    return Next(parent, "save|" + caption + "|" + folder + "|" + filter);
}

QString ScriptedFileDialogs::ExistingFolder(QWidget* parent, const QString& caption, const QString& folder)
{
    return Next(parent, "folder|" + caption + "|" + folder);
}

QStringList ScriptedFileDialogs::OpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                               const QString& filter)
{
    // Recorded the same way as in Next, but it draws from its own list queue, so queued single
    // answers stay for the next single question.
    questions << "open files|" + caption + "|" + folder + "|" + filter;
    parents << parent;
    return fileAnswers.isEmpty() ? QStringList() : fileAnswers.dequeue();
}
