/*
 * Scans the simulator's route folders into a list of route display names and, when a route is
 * clicked, lists its scenario names. The constructor creates the temporary folder and starts the
 * scan 200 ms later. Each route item's tooltip keeps its folder path for the click handler. A
 * route without RouteProperties.xml has the file extracted from its MainContent.ap package into
 * the temporary folder. For a route without scenario folders, the user can agree to have its
 * scenario names read straight from that package.
 */
#include "DlgRouteInfo.h"

#include "AppSettings.h"
#include "AtomicFileWrite.h"
#include "RouteFiles.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <quazip.h>
#include <quazipfile.h>

namespace {
// Extracted route files go below the application's folder, one subfolder per route.
QString RoutesTmpFolder()
{
    return QCoreApplication::applicationDirPath() + "/tmp/routes";
}

// Returns subfolder names only, without . and .., sorted ignoring case.
QStringList SubFolders(const QString& path)
{
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// The content of a package entry, read through its own QuaZipFile.
bool ReadEntry(const QString& zipName, const QString& entryName, QByteArray& content)
{
    // Opens the entry by name through its own handle, so the caller's QuaZip keeps its position.
    // The read counts only if both reading and closing report UNZ_OK.
    QuaZipFile file(zipName, entryName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    content = file.readAll();
    const bool ok = file.getZipError() == UNZ_OK;
    file.close();
    return ok && file.getZipError() == UNZ_OK;
}

// Text entries get the platform's line ends, as a file written in text mode would.
QByteArray AsPlatformText(QByteArray bytes)
{
#ifdef Q_OS_WIN
    bytes.replace("\n", "\r\n");
#endif
    return bytes;
}
}

DlgRouteInfo::DlgRouteInfo(AppSettings* settings, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , settings(settings)
{
    ui.setupUi(this);
    // mkpath creates every missing level; ExtractFromPackage later creates only the last one.
    QDir().mkpath(RoutesTmpFolder());
    connect(ui.listWidget_routeName, &QListWidget::itemClicked, this, &DlgRouteInfo::OnRouteItemClicked);
    // Let the dialog appear before the scan begins.
    QTimer::singleShot(200, this, &DlgRouteInfo::OpenFolders);
}

void DlgRouteInfo::OpenFolders()
{
    const QDir routes(settings->GetPathTS2017() + "/Content/Routes/");
    qDebug() << "Routes folder:" << routes.absolutePath();
    if (!routes.exists()) {
        QMessageBox::critical(this, "Route Info", "Path Train Simulator not found", QMessageBox::Ok);
        // A missing routes folder still counts as a finished scan.
        ++scansDone;
        return;
    }
    const QStringList folders = SubFolders(routes.absolutePath());
    QPointer<DlgRouteInfo> self(this);
    QProgressDialog progress(this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setWindowTitle("RoutInfo - Reading Files");
    progress.setRange(1, folders.size());
    progress.show();

    // Counts from 1 to match the progress range.
    for (int i = 1; i <= folders.size(); ++i) {
        const QString& folder = folders.at(i - 1);
        progress.setValue(i);
        progress.setLabelText(QString("Reading folder %1").arg(folder));
        if (progress.wasCanceled())
            break;
        // Lets the progress dialog repaint and take a cancel. The dialog itself may be deleted
        // meanwhile, which the QPointer detects, and returning then skips the scan count.
        QCoreApplication::processEvents();
        if (!self)
            return;  // the dialog went away while events ran; `progress` went with it

        RouteRecord route{folder, routes.absolutePath() + "/" + folder, QString()};
        QString properties = route.folderPath + "/RouteProperties.xml";
        // If the file is not in the route folder, it is extracted from the package; a route where
        // that also fails is left out.
        if (!QFileInfo::exists(properties)) {
            const QString target = RoutesTmpFolder() + "/" + folder;
            ExtractFromPackage(route.folderPath + "/MainContent.ap", target, {"RouteProperties.xml"});
            properties = target + "/RouteProperties.xml";
            if (!QFileInfo::exists(properties))
                continue;
        }
        if (!ReadRouteProperties(properties, route))
            continue;
        auto* item = new QListWidgetItem(route.displayName, ui.listWidget_routeName);
        item->setToolTip(route.folderPath);
    }
    progress.close();
    ++scansDone;
}

// The scenario list is cleared first, so any early return leaves it empty.
void DlgRouteInfo::OnRouteItemClicked(QListWidgetItem* item)
{
    ui.listWidget_scenarios->clear();
    if (!item)
        return;
    const QString routePath = item->toolTip();
    const QDir scenarios(routePath + "/Scenarios");
    const QStringList folders = scenarios.exists() ? SubFolders(scenarios.absolutePath()) : QStringList();
    QStringList names;
    // Falls back to the package only when there is no scenario subfolder, and only after the user
    // answers Yes.
    if (folders.isEmpty()) {
        const QString package = routePath + "/MainContent.ap";
        if (!QFileInfo::exists(package))
            return;
        const auto answer = QMessageBox::question(
            this, "Scenario",
            "Das Scenario konnte nicht geladen werden.\nBitte MainContent.ap entpacken.\n"
            "Oder soll MainContent.ap temporär entpackt werden.\n",
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        names = ScenarioNamesFromPackage(package);
    } else {
        for (const QString& folder : folders) {
            const QString file = scenarios.absolutePath() + "/" + folder + "/ScenarioProperties.xml";
            qDebug() << "Scenario - " + file;
            ScenarioRecord scenario;
            // Scenarios whose file is missing or unreadable are left out.
            if (QFileInfo::exists(file) && ReadScenarioProperties(file, scenario))
                names << scenario.displayName;
        }
    }
    for (const QString& name : names)
        ui.listWidget_scenarios->addItem(name);
}

// Returns the display names of the scenario property files packed in the package, one per folder,
// in folder order ignoring case. A package that cannot be opened gives an empty list.
QStringList DlgRouteInfo::ScenarioNamesFromPackage(const QString& packagePath)
{
    qDebug() << "unzip file: " + packagePath;
    QuaZip zip(packagePath);
    if (!zip.open(QuaZip::mdUnzip))
        return {};
    // Folder names as the simulator lists scenarios: ignoring case.
    QMap<QString, QPair<QString, QString>> byFolder;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString entry = zip.getCurrentFileName();
        QString folder;
        if (!IsPackedScenarioProperties(entry, folder))
            continue;
        qDebug() << "Scenario - " + packagePath + ":" + entry;
        QByteArray bytes;
        if (!ReadEntry(zip.getZipName(), entry, bytes))
            continue;
        QString name;
        QString error;
        if (!ReadScenarioDisplayName(bytes, name, error)) {
            qDebug() << "XML error: " + error;
            continue;
        }
        // The key sorts by the lower-cased folder, with a NUL separator that sorts before any
        // character. So "ab" comes before "abc", "Beta" and "beta" both stay, and a repeated
        // folder keeps only its last name.
        byFolder.insert(folder.toLower() + QChar(0) + folder, {folder, name});
    }
    QStringList names;
    for (const auto& scenario : byFolder)
        names << scenario.second;
    return names;
}

// Fills the route's display name. A file that cannot be opened or a parse error returns false with
// a log line and no message.
bool DlgRouteInfo::ReadRouteProperties(const QString& path, RouteRecord& route)
{
    qDebug() << "Parse file: " + path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "File not found: " + path;
        return false;
    }
    QString error;
    if (!ReadRouteDisplayName(file.readAll(), route.displayName, error)) {
        qDebug() << "XML error: " + error;
        return false;
    }
    return true;
}

bool DlgRouteInfo::ReadScenarioProperties(const QString& path, ScenarioRecord& scenario)
{
    qDebug() << "Parse file: " + path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug() << "File not found: " + path;
        return false;
    }
    QString error;
    if (!ReadScenarioDisplayName(file.readAll(), scenario.displayName, error)) {
        qDebug() << "XML error: " + error;
        return false;
    }
    return true;
}

// Extracts the entries whose names contain any of names, or every entry when names is empty, into
// targetFolder. Folder entries become folders, .bin targets are written as they are and other
// files as platform text, and failed reads and writes are only logged. It ends after the first
// target naming RouteProperties.xml, and returns false only when the package cannot be opened or
// the folder cannot be made.
bool DlgRouteInfo::ExtractFromPackage(const QString& packagePath, const QString& targetFolder,
                                      const QStringList& names)
{
    qDebug() << "unzip file: " + packagePath;
    QuaZip zip(packagePath);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    // mkdir makes only the last level; the constructor has already made the parent temporary
    // folder.
    if (!QDir(targetFolder).exists() && !QDir().mkdir(targetFolder)) {
        qDebug() << "can not create folder: " + targetFolder;
        QMessageBox::critical(this, "RouteInfo", "Can not create folder.\n" + targetFolder, QMessageBox::Ok);
        return false;
    }
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString entry = zip.getCurrentFileName();
        bool wanted = names.isEmpty();
        for (const QString& name : names)
            wanted = wanted || entry.contains(name);
        // A name leading outside the target folder gets no target, like an unwanted entry.
        const QString target = wanted ? PackageEntryTarget(targetFolder, entry) : QString();
        if (target.isEmpty())
            continue;
        if (target.endsWith('/')) {
            if (!QDir(target).exists())
                QDir().mkdir(target);
        } else {
            QByteArray content;
            if (ReadEntry(zip.getZipName(), entry, content)) {
                const QByteArray bytes = target.contains(".bin") ? content : AsPlatformText(content);
                QString error;
                if (!WriteFileAtomically(target, bytes, &error))
                    qDebug() << "can not write file: " + target + " " + error;
            } else {
                qDebug() << "can not read entry: " + entry;
            }
        }
        if (target.contains("RouteProperties.xml"))
            return true;
    }
    return true;
}
