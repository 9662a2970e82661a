#include "PlanPublishCopy.h"

#include "AppSettings.h"
#include "OwnTempFiles.h"
#include "PlanFiles.h"

#include <QFileInfo>
#include <QMessageBox>

bool PlanPublishCopy::Make(QWidget* window, const AppSettings& settings, const QString& currentFile,
                           const std::function<bool(const QString& path)>& writeCopy,
                           const std::function<void(const QByteArray& bytes, const QString& path, PublishItems& items)>& readBack,
                           PublishItems& items)
{
    if (currentFile.isEmpty()) {
        QMessageBox::warning(window, "Lokarion", "Bitte erst die Datei speichern");
        return false;
    }
    const QString name = QFileInfo(currentFile).fileName();
    // Noted as the program's own, so that emptying "tmp" later takes it and no file of the user's.
    QString error;
    const QString copyPath = OwnTempFiles::Claim(settings.GetWorkFolder() + "/tmp", name, &error);
    if (copyPath.isEmpty())
        QMessageBox::critical(window, "Lokarion Error", "Can not save file\n" + error, QMessageBox::Ok);
    if (copyPath.isEmpty() || !writeCopy(copyPath)) {
        QMessageBox::warning(window, "Lokarion", "Datei wurde nicht zum Server gesendet!");
        return false;
    }
    // The copy as written is both sent and read for its name and version.
    QByteArray bytes;
    if (!ReadPlanFileBytes(copyPath, bytes))
        return false;
    readBack(bytes, copyPath, items);
    items.fileName = name;
    items.withPlanItems = true;
    items.content = QString::fromUtf8(bytes);
    return true;
}
