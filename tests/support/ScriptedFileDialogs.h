#pragma once

#include "FileDialogs.h"

#include <QQueue>
#include <QStringList>

// File and folder questions answered from a script while it is installed (it installs itself
// and puts the previous dialogs back when destroyed). Each question takes the next queued
// answer; with none left it is answered as cancelled. Every question is recorded as
// "kind|caption|folder|filter" (kind "open", "save", "open files" or "folder"; a folder
// question has no filter part), together with the window that asked.
class ScriptedFileDialogs : public FileDialogs
{
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;

    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    // The answer to the next question; an empty text answers it as cancelled.
    void Answer(const QString& answer) { answers.enqueue(answer); }
    // The answer to the next question for several files; an empty list answers it as cancelled.
    void AnswerFiles(const QStringList& files) { fileAnswers.enqueue(files); }
    QStringList Questions() const { return questions; }
    // The parent window of each question, in the order of Questions().
    QList<QWidget*> Parents() const { return parents; }

    QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString ExistingFolder(QWidget* parent, const QString& caption, const QString& folder) override;
    QStringList OpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                              const QString& filter) override;

private:
    QString Next(QWidget* parent, const QString& question);

    FileDialogs* previous = nullptr;
    QQueue<QString> answers;
    QQueue<QStringList> fileAnswers;
    QStringList questions;
    QList<QWidget*> parents;
};
