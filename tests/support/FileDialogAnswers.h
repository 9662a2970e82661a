#pragma once

#include "FileDialogs.h"

#include <QList>
#include <QQueue>
#include <QString>

// Answers the program's file questions while it exists, in place of the dialogs: each question
// takes the next answer queued (an empty text, as a cancel, when none is left) and is recorded.
class FileDialogAnswers
{
public:
    FileDialogAnswers();
    ~FileDialogAnswers();

    FileDialogAnswers(const FileDialogAnswers&) = delete;
    FileDialogAnswers& operator=(const FileDialogAnswers&) = delete;

    void Add(const QString& path) { answers.enqueue(path); }
    QList<FileDialogs::Question> Questions() const { return questions; }

private:
    QQueue<QString> answers;
    QList<FileDialogs::Question> questions;
};
