/*
 * Keeps a newline-separated UTF-8 list of file names beside the files in the temp folder and uses
 * it both to hand out write paths and to clean up. Claim reads the list, picks the first name that
 * is listed already or free, and records it by rewriting the list atomically before the caller
 * writes. RemoveAll deletes the listed plain files and rewrites the list with only those it could
 * not remove. Every name read back passes PlainName, so the list only reaches entries directly in
 * that folder.
 */
#include "OwnTempFiles.h"

#include "AtomicFileWrite.h"

#include <QFile>
#include <QFileInfo>

const char* const OwnTempFiles::listName = ".lokarion-own-files";

bool OwnTempFiles::PlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && name != QLatin1String(listName) && !name.contains('/') && !name.contains('\\')
           && !name.contains('\n') && !name.contains('\r');
}

QStringList OwnTempFiles::Noted(const QString& tempFolder)
{
    QFile file(tempFolder + "/" + listName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    // A hand-edited list must not lead anywhere but to a file of this folder.
    for (const QString& name : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts))
        if (PlainName(name) && !names.contains(name))
            names << name;
    return names;
}

bool OwnTempFiles::WriteList(const QString& tempFolder, const QStringList& names, QString* error)
{
    const QString path = tempFolder + "/" + listName;
    if (names.isEmpty())
        return !QFileInfo::exists(path) || QFile::remove(path);
    return WriteFileAtomically(path, (names.join('\n') + '\n').toUtf8(), error);
}

QString OwnTempFiles::Claim(const QString& tempFolder, const QString& fileName, QString* error)
{
    if (!PlainName(fileName)) {
        if (error)
            *error = fileName + ": no plain file name";
        return QString();
    }
    QStringList names = Noted(tempFolder);
    // Tries fileName, then "lokarion-1-fileName" up to "lokarion-999-fileName".
    for (int n = 0; n < 1000; ++n) {
        const QString name = n == 0 ? fileName : QString("lokarion-%1-%2").arg(n).arg(fileName);
        const QString path = tempFolder + "/" + name;
        // A listed name is returned as it is, even when its file exists, since that file is the
        // program's own.
        if (names.contains(name))
            return path;
        // isSymLink also catches a link whose target is missing, which exists() reports as absent.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            continue;
        names << name;
        return WriteList(tempFolder, names, error) ? path : QString();
    }
    if (error)
        *error = tempFolder + ": no free name for " + fileName;
    return QString();
}

QStringList OwnTempFiles::RemoveAll(const QString& tempFolder)
{
    QStringList removed;
    QStringList kept;
    for (const QString& name : Noted(tempFolder)) {
        const QString path = tempFolder + "/" + name;
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        // Only plain files were ever put here; a folder of that name is someone else's.
        if (info.isFile() && !info.isSymLink() && QFile::remove(path))
            removed << name;
        else if (info.isFile())
            kept << name;
    }
    // An empty kept list removes the list file altogether.
    WriteList(tempFolder, kept, nullptr);
    return removed;
}
