/*
 * Forwards each file question to the matching static QFileDialog function. It keeps one installed
 * FileDialogs pointer, and Active() falls back from it to a static platform instance.
 */
#include "FileDialogs.h"

#include <QFileDialog>

namespace {
class PlatformFileDialogs : public FileDialogs
{
public:
    QString OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
    }
    QString ExistingFolder(QWidget* parent, const QString& caption, const QString& folder) override
    {
        // ShowDirsOnly keeps files out of the listing, so only folders can be picked.
        return QFileDialog::getExistingDirectory(parent, caption, folder, QFileDialog::ShowDirsOnly);
    }
    QStringList OpenFileNames(QWidget* parent, const QString& caption, const QString& folder,
                              const QString& filter) override
    {
        return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
    }
};

// Dialogs run in the GUI thread only, so no lock is needed.
FileDialogs* activeDialogs = nullptr;
}

// With none installed the static platform dialogs are returned but not stored, so activeDialogs
// stays null and a later SetActive(nullptr) restores the platform ones.
FileDialogs* FileDialogs::Active()
{
    if (!activeDialogs) {
        static PlatformFileDialogs platform;
        return &platform;
    }
    return activeDialogs;
}

void FileDialogs::SetActive(FileDialogs* dialogs)
{
    activeDialogs = dialogs;
}
