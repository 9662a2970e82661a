#include "RunningDistanceFile.h"

#include "AtomicFileWrite.h"
#include "FileErrorText.h"
#include "FileNames.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <cmath>

namespace {
// Far longer than any number of kilometres; a file that is not ours is not read whole.
const qint64 maxLineLength = 256;

bool ReportFileError(const QString& path, const QString& error, QString* errorText)
{
    qDebug().noquote() << "can not open file\n" + path + "\n Error:" + error;
    if (errorText)
        *errorText = error;
    return false;
}
}

QString RunningDistanceFile::PathFor(const QString& workFolder, const QString& locoName)
{
    return workFolder + "/runningdistance/" + FileNameOfFittingLength(PlainFileNamePart(locoName), ".dist");
}

int RunningDistanceFile::ParseFirstLine(const QByteArray& line)
{
    bool ok = false;
    const int kilometres = QString::fromLocal8Bit(line).trimmed().toInt(&ok, 10);
    return ok ? kilometres : 0;
}

QByteArray RunningDistanceFile::Content(float distance)
{
    const double rounded = std::floor(double(distance) + 0.5);
    return QByteArray::number(rounded, 'f', 0) + '\n';
}

bool RunningDistanceFile::Read(const QString& path, float* distance, QString* errorText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A loco without a running distance yet has no file: nothing went wrong.
        if (file.exists())
            return ReportFileError(path, FileErrorText::Reason(file.errorString()), errorText);
        return false;
    }
    *distance = float(ParseFirstLine(file.readLine(maxLineLength)));
    return true;
}

bool RunningDistanceFile::Write(const QString& path, float distance, QString* errorText)
{
    // The folder is made at the start; one that could not be made then (a read-only disk), or
    // went missing since, is made here, so that the reason given is why it cannot be.
    const QString folder = QFileInfo(path).absolutePath();
    FileErrorText::ClearSystemError();
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
        const int systemError = FileErrorText::LastSystemError();
        return ReportFileError(path,
                               QString::fromUtf8("Ordner %1 nicht angelegt: %2")
                                   .arg(QDir::toNativeSeparators(folder),
                                        FileErrorText::Reason(qt_error_string(systemError), systemError)),
                               errorText);
    }
    QString error;
    if (!WriteFileAtomically(path, Content(distance), &error))
        return ReportFileError(path, error, errorText);
    return true;
}
