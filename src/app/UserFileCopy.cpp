#include "UserFileCopy.h"

#include "FileDialogs.h"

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
            report += source + " falsches Dateiformat\n";
            continue;
        }
        const QString target = workFolder + folder + name;
        QFile file(source);
        // QFile::copy never replaces an existing target.
        if (!file.copy(target)) {
            report += file.errorString() + "\n";
            break;
        }
        report += source + " -> " + target + "\n";
    }
    return report;
}

void UserFileCopy::Run(const QString& workFolder)
{
    const QStringList files = FileDialogs::Active()->OpenFileNames(
        parent, "Lokarion Dateien kopieren", QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
        "Lokarion (*.cfg *.brh *.sfp *.dist *.tfp)");
    const QString report = CopyFiles(workFolder, files);
    if (report.size() < 6)
        return;
    // File names are shown as they are, never read as rich text.
    QMessageBox box(QMessageBox::Information, "Folgende Dateien kopiert", report, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
