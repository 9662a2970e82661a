#pragma once

#include <QByteArray>
#include <QString>

// The file that carries a loco's running distance from one run to the next:
// "<work folder>/runningdistance/<loco name>.dist", its first line the whole kilometres.
class RunningDistanceFile
{
public:
    // The file of `locoName` in `workFolder`. ":", "/" and "\" of the name become "_", so a
    // name from the simulator always stays a plain file name inside "runningdistance"; a name too
    // long for a file name is shortened to a prefix and a hash of it (FileNameOfFittingLength).
    static QString PathFor(const QString& workFolder, const QString& locoName);

    // The kilometres of a file's first line: a decimal integer with white space around it
    // allowed; anything else gives 0.
    static int ParseFirstLine(const QByteArray& line);

    // The distance rounded to whole kilometres (halves upwards) as the file's content.
    static QByteArray Content(float distance);

    // Sets `distance` from the file at `path`; on failure leaves it and writes the reason (in
    // German) to the debug output and into `errorText` (when given). A missing file is no error: false
    // with `errorText` left empty. Returns whether the file could be read.
    static bool Read(const QString& path, float* distance, QString* errorText = nullptr);

    // Replaces the file at `path` atomically, so a failed write leaves the old file; the
    // reason (in German) goes to the debug output and into `errorText` (when given). A missing
    // "runningdistance" folder is made first (the work folder itself never is). Returns whether the
    // file was written.
    static bool Write(const QString& path, float distance, QString* errorText = nullptr);
};
