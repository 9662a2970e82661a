#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The file dialogs every window asks through. The program uses Qt's dialogs; tests install
// a double that hands in a selection and records the question.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // Files to open, several at once; an empty list when the dialog was cancelled.
    virtual QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                         const QString& filter) = 0;

    // The dialogs in use. Never null: Qt's own dialogs unless a test installed others.
    static FileDialogs* Active();
    // Installs `dialogs` (not owned); nullptr goes back to Qt's dialogs.
    static void SetActive(FileDialogs* dialogs);
};
