#include "ScriptedFileDialogs.h"

ScriptedFileDialogs::ScriptedFileDialogs()
{
    FileDialogs::SetActive(this);
}

ScriptedFileDialogs::~ScriptedFileDialogs()
{
    FileDialogs::SetActive(nullptr);
}

QStringList ScriptedFileDialogs::GetOpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                                  const QString& filter)
{
    questions << Question{"open files", parent, caption, folder, filter};
    return selections.isEmpty() ? QStringList() : selections.dequeue();
}
