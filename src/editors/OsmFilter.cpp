/*
 * Finds osmfilter on PATH and runs it synchronously to keep only the railway objects of an
 * OpenStreetMap file. Every way the run can fail is turned into one message.
 */
#include "OsmFilter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString OsmFilter::ProgramName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("osmfilter.exe");
#else
    return QStringLiteral("osmfilter");
#endif
}

QStringList OsmFilter::Arguments(const QString& input, const QString& output)
{
    // The output option and its path form one argument, e.g. "-o=out.osm".
    return {input, QStringLiteral("--keep=railway"), "-o=" + output};
}

QString OsmFilter::FindProgram()
{
    return QStandardPaths::findExecutable(ProgramName());
}

QString OsmFilter::OutputPath()
{
    return QCoreApplication::applicationDirPath() + "/railways.osm";
}

bool OsmFilter::Run(const QString& input, const QString& output, QString& error)
{
    // An old result must not pass for this import's.
    QFile old(output);
    // exists() follows links and is false for a link whose target is gone, so isSymLink() catches
    // that case and the link itself is removed.
    if (QFileInfo(output).exists() || QFileInfo(output).isSymLink()) {
        if (!old.remove()) {
            error = "cannot delete the old " + output + ": " + old.errorString();
            return false;
        }
    }
    const QString program = FindProgram();
    if (program.isEmpty()) {
        error = ProgramName() + " not found on PATH";
        return false;
    }
    // An absolute input never begins with "-", so a file name cannot pass for an option.
    const QString absoluteInput = QFileInfo(input).absoluteFilePath();
    QProcess process;
    process.start(program, Arguments(absoluteInput, output));
    // -1 waits without a time limit; a program that cannot be started fails here.
    if (!process.waitForStarted(-1)) {
        error = program + " did not start: " + process.errorString();
        return false;
    }
    // Blocks the calling thread until osmfilter ends.
    process.waitForFinished(-1);
    const QString errorOutput = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // The crash is checked first, since the exit code means nothing after a crash.
    if (process.exitStatus() != QProcess::NormalExit) {
        error = program + " crashed; its error output: " + errorOutput;
        return false;
    }
    if (process.exitCode() != 0) {
        error = QString("%1 ended with exit code %2; its error output: %3")
                    .arg(program).arg(process.exitCode()).arg(errorOutput);
        return false;
    }
    return true;
}
