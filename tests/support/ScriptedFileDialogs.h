#pragma once

#include "FileDialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// File dialogs for tests: installs itself as the active dialogs while it exists, records
// every question and answers each with the next selection handed in (none left: cancelled).
class ScriptedFileDialogs : public FileDialogs
{
public:
    struct Question
    {
        QString kind;  // "open files"
        QWidget* parent = nullptr;
        QString caption;
        QString folder;
        QString filter;
    };

    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;

    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    // The answer to the next question; an empty list is a cancelled dialog.
    void AddSelection(const QStringList& files) { selections.enqueue(files); }
    QList<Question> Questions() const { return questions; }

    QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) override;

private:
    QQueue<QStringList> selections;
    QList<Question> questions;
};
