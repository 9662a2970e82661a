#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QTextStream;

// Replaces the file at `path` with `bytes` as one step: the new content goes to a temporary file
// beside it, which takes the old file's place only once every byte has reached the disk. On any
// failure (full disk, read-only folder, a folder in the way) the old file stays as it was, no
// temporary file is left behind, the function returns false and `errorText` (when given) holds
// the reason for the caller's message, in German (FileErrorText).
//
// QSaveFile alone is not enough: its commit() flushes its own write buffer and ignores a failure
// of that flush, so a short write on a full disk would be renamed over the old file.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* errorText = nullptr);

// The same for content written as text: `writer` fills a stream set to UTF-8 (it may choose another
// codec before it writes), whose status is checked after it is flushed. The file is opened in text
// mode, so line ends are the platform's.
bool WriteFileAtomically(const QString& path, const std::function<void(QTextStream&)>& writer,
                         QString* errorText = nullptr);
