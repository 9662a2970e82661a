#pragma once

#include <QString>
#include <QStringList>

// The one place that runs the outside program osmfilter, which reduces an OpenStreetMap
// extract to its railway objects.
class OsmFilter
{
public:
    // "osmfilter.exe" on Windows, "osmfilter" elsewhere.
    static QString ProgramName();
    // The input, the keep option and the output option, each one argument.
    static QStringList Arguments(const QString& input, const QString& output);
    // The program on PATH as an absolute path; empty when there is none. Only PATH is searched:
    // Windows would also start a bare name from the program's or the current folder.
    static QString FindProgram();
    // Where the import writes its result: "railways.osm" in the program's folder.
    static QString OutputPath();

    // Deletes an old `output`, then runs osmfilter on `input` and waits for it to end. False,
    // with the cause and osmfilter's error output in `error`, when the old output stays, the
    // program is missing, does not start, crashes or exits with a code other than 0.
    static bool Run(const QString& input, const QString& output, QString& error);
};
