#pragma once

#include "ui_DlgRouteInfo.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class AppSettings;
class QListWidgetItem;

// Lists the simulator's routes and, for the route clicked, its scenarios, each by the name
// the simulator shows. A route whose "RouteProperties.xml" sits only in its "MainContent.ap"
// is read from a copy taken out into the program folder's "tmp/routes". Writes nothing else
// and gives nothing back.
class DlgRouteInfo : public QDialog
{
    Q_OBJECT
    friend class TestDlgRouteInfo;

public:
    struct RouteRecord
    {
        QString folderName;
        QString folderPath;
        QString displayName;
    };
    struct ScenarioRecord
    {
        QString displayName;
    };

    DlgRouteInfo(AppSettings* settings, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    bool ReadRouteProperties(const QString& path, RouteRecord& route);
    bool ReadScenarioProperties(const QString& path, ScenarioRecord& scenario);
    bool ExtractFromPackage(const QString& packagePath, const QString& targetFolder, const QStringList& names);

public slots:
    void OpenFolders();
    void OnRouteItemClicked(QListWidgetItem* item);

private:
    // The scenarios of a packed route, read straight out of its package.
    QStringList ScenarioNamesFromPackage(const QString& packagePath);

    Ui::Dialog_RouteInfo ui;
    AppSettings* settings = nullptr;
    int scansDone = 0;
};
