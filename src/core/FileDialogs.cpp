#include "FileDialogs.h"

#include <QFileDialog>

namespace {
class QtFileDialogs : public FileDialogs
{
public:
    QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) override
    {
        return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
    }
};

QtFileDialogs qtDialogs;
FileDialogs* active = nullptr;
}

FileDialogs* FileDialogs::Active()
{
    return active ? active : &qtDialogs;
}

void FileDialogs::SetActive(FileDialogs* dialogs)
{
    active = dialogs;
}
