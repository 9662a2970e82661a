#include "WorkFolders.h"

#include "FileErrorText.h"
#include "OwnTempFiles.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include <cstdio>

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
    // Only what the program put there itself: the work folder may be the user's home, whose
    // "tmp" holds the user's own files.
    for (const QString& name : OwnTempFiles::RemoveAll(workFolder + "/tmp"))
        qDebug().noquote() << "Removed from tmp: " + name;
}

namespace {
bool SameContents(const QString& first, const QString& second)
{
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        const QByteArray block = a.read(1 << 16);
        if (block.isEmpty() || block != b.read(block.size()))
            return false;
    }
    return b.atEnd();
}

// A rename by the system alone: no copy behind it, and never over an existing entry.
bool RenameInPlace(const QString& from, const QString& to)
{
    return !QFileInfo::exists(to) && std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
}

bool WorkFolders::MoveEntry(const QString& from, const QString& to, QStringList& failures)
{
    const auto failed = [&](const QString& reason) {
        log(QString("(Main) - can not move file from %1 to %2: %3").arg(from, to, reason), 2);
        failures << QFileInfo(from).fileName() + ": " + reason;
        return false;
    };
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return failed("im neuen Ordner gibt es schon einen Eintrag dieses Namens");
    if (RenameInPlace(from, to)) {
        log(QString("(Main) - moved file from %1 to %2").arg(from, to), 1);
        return true;
    }
    // Another file system: copied, checked, and only then the old one removed.
    const QFileInfo entry(from);
    if (entry.isDir() && !entry.isSymLink()) {
        if (!QDir().mkdir(to))
            return failed("der Ordner ließ sich im neuen Verzeichnis nicht anlegen");
        bool all = true;
        const QStringList names = QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                       QDir::Name | QDir::IgnoreCase);
        for (const QString& name : names)
            all = MoveEntry(from + "/" + name, to + "/" + name, failures) && all;
        if (all && QDir().rmdir(from))
            log(QString("(Main) - moved file from %1 to %2").arg(from, to), 1);
        return all;
    }
    QFile source(from);
    FileErrorText::ClearSystemError();
    if (!source.copy(to))
        return failed("Kopieren fehlgeschlagen: "
                      + FileErrorText::Reason(source.errorString(), FileErrorText::LastSystemError()));
    if (!SameContents(from, to)) {
        QFile::remove(to);
        return failed("die Kopie stimmt nicht mit dem Original überein");
    }
    if (!QFile::remove(from))
        return failed("kopiert, aber die alte Datei ließ sich nicht löschen");
    log(QString("(Main) - moved file from %1 to %2").arg(from, to), 1);
    return true;
}

QStringList WorkFolders::MoveFolderFiles(const QString& source, const QString& target)
{
    QStringList failures;
    // Hidden entries too: left behind, they would keep the old folder, unseen by the user.
    const QStringList names = QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        MoveEntry(source + "/" + name, target + "/" + name, failures);
    return failures;
}

void WorkFolders::Migrate(const QString& sourceBase, const QString& targetBase)
{
    for (const char* folder : migratedFolders) {
        const QString source = sourceBase + folder;
        const QString target = targetBase + folder;
        if (!QFileInfo(source).isDir())
            continue;
        // The same folder under another name: there is nothing to move.
        if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
            continue;
        const QString question =
            QString("Altes Verzeichnis gefunden.\n%1\nSollen alle Dateien ins neue Arbeitsverzeichnis verschoben werden?")
                .arg(source);
        const auto answer = QMessageBox::question(parent, "Lokarion", question, QMessageBox::Yes | QMessageBox::No,
                                                  QMessageBox::NoButton);
        if (answer != QMessageBox::Yes)
            continue;
        QDir().mkpath(target);
        const QStringList failures = MoveFolderFiles(source, target);
        if (QDir().rmdir(source))
            continue;
        log(QString("(Main) - the old folder %1 stays: it could not be removed").arg(source), 2);
        // What stayed is named; a folder that stays with nothing named in it is said as well.
        Warn(failures.isEmpty() ? QString::fromUtf8("Alle Dateien wurden verschoben, aber der alte Ordner\n%1\n"
                                                    "ließ sich nicht entfernen und bleibt bestehen.")
                                      .arg(source)
                                : QString("Nicht verschoben, bleibt in\n%1:\n\n%2").arg(source, failures.join('\n')));
    }
    MoveAssignmentFile(sourceBase, targetBase);
}

void WorkFolders::MoveAssignmentFile(const QString& sourceBase, const QString& targetBase)
{
    const QString from = sourceBase + "/locos.cfg";
    const QString to = targetBase + "/locos.cfg";
    if (!QFileInfo::exists(from) || QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return;
    // The target's own assignments are never written over; the old ones stay, and the log says where.
    if (QFileInfo::exists(to))
        log(QString("(Main) - locos.cfg stays in %1: %2 already has one").arg(sourceBase, targetBase), 2);
    else if (RenameInPlace(from, to) || (QFile::copy(from, to) && SameContents(from, to) && QFile::remove(from)))
        log(QString("(Main) - moved file from %1 to %2").arg(from, to), 1);
    else
        log(QString("(Main) - can not move file from %1 to %2").arg(from, to), 2);
}

void WorkFolders::Warn(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, "Lokarion", text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool WorkFolders::Show(const QString& folder)
{
    // A plain QUrl would read "C:" as a scheme and a Linux path as a relative address.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return true;
    log("(Main) - No program could show the folder " + QDir::toNativeSeparators(folder), 2);
    return false;
}
