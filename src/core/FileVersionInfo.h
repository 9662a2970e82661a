#pragma once

#include <QByteArray>
#include <QString>

// The file version of an executable: on Windows its version resource, elsewhere the record
// that the build places into the executable (VersionRecord.h). Used as a local object.
class FileVersionInfo
{
public:
    FileVersionInfo() = default;

    // Loads the version of the file `name`. The program's Windows name "Lokarion.exe", and
    // any other name without a folder, is looked up beside the running program.
    bool Open(const QString& name);

    // "major,minor,build,revision", or "" when nothing is loaded.
    QString FileVersion() const;

    // Language id (high 16 bits) and code page (low 16 bits); 0 when nothing is loaded.
    quint32 Translation() const { return translation; }

    // "v" followed by the file version of the program's own executable with dots
    // ("v1.1.1.279"), or "v" alone when it cannot be read: the about box and status bar text.
    static QString ProgramVersionText();

    // The file that Open() reads for `name` on this platform.
    static QString LocalFileName(const QString& name);

private:
    void Release();

    QByteArray block;
    quint32 translation = 0;
};
