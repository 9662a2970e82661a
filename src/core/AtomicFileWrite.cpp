#include "AtomicFileWrite.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <cerrno>

namespace {
bool Fail(QSaveFile& file, const QString& reason, QString* errorText)
{
    if (errorText)
        *errorText = reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
    file.cancelWriting();
    return false;
}

// Writes what `fill` puts into the open save file, makes sure all of it reached the device, and
// only then lets the save file take the old file's place.
bool Replace(const QString& path, QIODevice::OpenMode mode, const std::function<bool(QSaveFile&)>& fill,
             QString* errorText)
{
    QSaveFile file(path);
    if (!file.open(mode))
        return Fail(file, file.errorString(), errorText);
    errno = 0;
    if (!fill(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        // A write that stops part way (a disk that fills up meanwhile) leaves the file with no
        // text of its own but the general "Unknown error"; the system's last error says why.
        const int systemError = errno;
        const bool saysNothing = file.error() == QFileDevice::NoError || file.errorString() == QFile().errorString();
        if (saysNothing && systemError != 0)
            return Fail(file, qt_error_string(systemError), errorText);
        return Fail(file, file.errorString(), errorText);
    }
    if (!file.commit()) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    return true;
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
