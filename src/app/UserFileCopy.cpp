/*
 * Copies files the user picks into the work folder, each into the subfolder for its suffix. Run
 * asks for the files through the active file dialogs, passes them to CopyFiles and shows its
 * report in a plain-text box. CopyFiles decides each file on its own with TargetFolder and skips
 * any target that already exists.
 */
#include "UserFileCopy.h"

#include "FileDialogs.h"
#include "FileErrorText.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

UserFileCopy::UserFileCopy(QWidget* parent)
    : parent(parent)
{
}

QString UserFileCopy::TargetFolder(const QString& suffix)
{
    // A file named "a.CFG" gets an empty folder here and is reported as the wrong format.
    if (suffix == QLatin1String("cfg") || suffix == QLatin1String("brh"))
        return "/lococonfig/";
    if (suffix == QLatin1String("sfp"))
        return "/roadsections/";
    if (suffix == QLatin1String("tfp"))
        return "/traintimetables/";
    if (suffix == QLatin1String("dist"))
        return "/runningdistance/";
    return QString();
}

QString UserFileCopy::CopyFiles(const QString& workFolder, const QStringList& files)
{
    QString report;
    for (const QString& source : files) {
        // The last part of the path only, so the copy lands in its folder and nowhere else.
        const QString name = QFileInfo(source).fileName();
        const QString folder = TargetFolder(QFileInfo(name).suffix());
        if (folder.isEmpty() || name.isEmpty()) {
            report += source + ": übersprungen, falsches Dateiformat\n";
            continue;
        }
        const QString target = workFolder + folder + name;
        // What the user has is never replaced.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            report += source + ": übersprungen, " + target + " gibt es schon\n";
            continue;
        }
        QFile file(source);
        // Cleared first, so that the reason reads only what this copy left behind.
        FileErrorText::ClearSystemError();
        if (!file.copy(target)) {
            report += source + ": nicht kopiert, "
                      + FileErrorText::Reason(file.errorString(), FileErrorText::LastSystemError()) + "\n";
            continue;
        }
        report += source + " -> " + target + ": kopiert\n";
    }
    return report;
}

void UserFileCopy::Run(const QString& workFolder)
{
    const QStringList files = FileDialogs::Active()->OpenFileNames(
        parent, "Lokarion Dateien kopieren", QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
        "Lokarion (*.cfg *.brh *.sfp *.dist *.tfp)");
    const QString report = CopyFiles(workFolder, files);
    // Empty only when no file was chosen, because every file given adds one line to the report.
    if (report.isEmpty())
        return;
    // File names are shown as they are, never read as rich text.
    QMessageBox box(QMessageBox::Information, "Lokarion Dateien importieren", report, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
