#include "WorkFolders.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {
// The data folders that move with a work folder; "/tmp" is not among them.
const char* const migratedFolders[] = {"/roadsections", "/records", "/traintimetables", "/lococonfig/",
                                       "/runningdistance/"};
}

WorkFolders::WorkFolders(QWidget* parent, LogFunction log)
    : parent(parent)
    , log(std::move(log))
{
}

QStringList WorkFolders::Paths(const QString& workFolder)
{
    QStringList paths{workFolder};
    for (const char* folder : migratedFolders)
        paths << workFolder + folder;
    return paths << workFolder + "/tmp";
}

bool WorkFolders::Ensure(const QString& workFolder)
{
    const QStringList paths = Paths(workFolder);
    for (const QString& path : paths) {
        // The work folder's own parents may be missing on a new account ("~/.local/share").
        if (!EnsureFolder(path, path == paths.first()))
            return false;
    }
    EmptyTempFolder(workFolder);
    return true;
}

bool WorkFolders::EnsureFolder(const QString& path, bool withParents)
{
    if (QFileInfo(path).isDir()) {
        qDebug().noquote() << "WriteableLocation: " + path;
        log("(Main) - Folder founded: " + path, 1);
        return true;
    }
    if (withParents ? QDir().mkpath(path) : QDir().mkdir(path)) {
        qDebug().noquote() << "Folder created: " + path;
        log("(Main) - Folder created: " + path, 1);
        return true;
    }
    QMessageBox::warning(parent, "Lokarion", "Cannot create folder\n" + path, QMessageBox::Ok);
    qDebug().noquote() << "can not create folder: " + path;
    return false;
}

void WorkFolders::EmptyTempFolder(const QString& workFolder)
{
    // Only the plain, visible files with an extension that the editors leave behind.
    QDir temp(workFolder + "/tmp");
    const QStringList names = temp.entryList({"*.*"}, QDir::Files);
    for (const QString& name : names)
        temp.remove(name);
}

void WorkFolders::MoveFolderFiles(const QString& source, const QString& target)
{
    const QStringList names =
        QDir(source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        const QString from = source + "/" + name;
        const QString to = target + "/" + name;
        // QFile::rename never replaces an existing entry, files and folders alike.
        if (QFile::rename(from, to))
            log(QString("(Main) - moved file from %1 to %2").arg(from, to), 1);
        else
            log(QString("(Main) - can not moving file from %1 to %2").arg(from, to), 1);
    }
}

void WorkFolders::Migrate(const QString& sourceBase, const QString& targetBase)
{
    for (const char* folder : migratedFolders) {
        const QString source = sourceBase + folder;
        const QString target = targetBase + folder;
        if (!QFileInfo(source).isDir())
            continue;
        const QString question =
            QString("Altes Verzeichnis gefunden.\n%1\nSollen alle Dateien ins neue Arbeitsverzeichnis kopiert werden?")
                .arg(source);
        const auto answer = QMessageBox::question(parent, "Lokarion", question, QMessageBox::Yes | QMessageBox::No,
                                                  QMessageBox::NoButton);
        if (answer != QMessageBox::Yes)
            continue;
        MoveFolderFiles(source, target);
        QDir().rmdir(source);
    }
    // QFile::rename leaves an existing "locos.cfg" of the target alone.
    QFile::rename(sourceBase + "/locos.cfg", targetBase + "/locos.cfg");
}

bool WorkFolders::Show(const QString& folder)
{
    // A plain QUrl would read "C:" as a scheme and a Linux path as a relative address.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return true;
    log("(Main) - No program could show the folder " + QDir::toNativeSeparators(folder), 2);
    return false;
}
