#include "AtomicFileWrite.h"

#include "FileErrorText.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {
// Why a step failed, in the program's words: what the failed call said, and the system's code of
// it as the call left it.
QString Said(const QString& systemText)
{
    const QString reason = FileErrorText::Reason(systemText, FileErrorText::LastSystemError());
    return reason.isEmpty() ? QString::fromUtf8("Das System nennt keinen Grund") : reason;
}

bool Fail(QSaveFile& file, QString* errorText)
{
    if (errorText)
        *errorText = Said(file.errorString());
    file.cancelWriting();
    return false;
}

// Writes what `fill` puts into the open save file, makes sure all of it reached the device, and
// only then lets the save file take the old file's place.
bool Replace(const QString& path, QIODevice::OpenMode mode, const std::function<bool(QSaveFile&)>& fill,
             QString* errorText)
{
    QSaveFile file(path);
    FileErrorText::ClearSystemError();
    if (!file.open(mode))
        return Fail(file, errorText);
    FileErrorText::ClearSystemError();
    // A write that stops part way (a disk that fills up meanwhile) leaves the file with no text of
    // its own but the general "Unknown error": the system's last error says why.
    if (!fill(file) || !file.flush() || file.error() != QFileDevice::NoError)
        return Fail(file, errorText);
    FileErrorText::ClearSystemError();
    return file.commit() || Fail(file, errorText);
}
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* errorText)
{
    return Replace(path, QIODevice::WriteOnly,
                   [&bytes](QSaveFile& file) { return file.write(bytes) == bytes.size(); }, errorText);
}

bool WriteFileAtomically(const QString& path, const std::function<void(QTextStream&)>& writer,
                         QString* errorText)
{
    // Text mode: line ends as the platform writes them, as a plain text file would have them.
    return Replace(path, QIODevice::WriteOnly | QIODevice::Text,
                   [&writer](QSaveFile& file) {
                       QTextStream stream(&file);
                       stream.setCodec("UTF-8");
                       writer(stream);
                       stream.flush();
                       return stream.status() == QTextStream::Ok;
                   },
                   errorText);
}
