#pragma once

#include "VControllerBase.h"

#include <QDialog>
#include <QVector>
#include <memory>

class AppSettings;
class QTableWidgetItem;
namespace Ui {
class Dialog_overviewControllerlist;
}

// A live table of every controller of the simulator's current loco (id, name, value, min,
// max), refreshed from the main window's copies of its controller list, and saved as text.
class DlgOverviewControllerlist : public QDialog
{
    Q_OBJECT

public:
    // `settings` (not owned) gives the work folder.
    explicit DlgOverviewControllerlist(AppSettings* settings, QWidget* parent = nullptr,
                                       Qt::WindowFlags flags = {});
    ~DlgOverviewControllerlist() override;

    // The value text of a controller: "%g" with 6 significant digits.
    static QString ValueText(float value);

public slots:
    // A list of the table's length refreshes the values of the controllers whose names still
    // match; a list of another length rebuilds the table.
    void OnUpdateControllerList(QVector<VControllerBase> controllers);
    // Asks for a file and writes the table into it, in the order shown.
    void OnSaveList();

private:
    void AddRow(int index, const VControllerBase& controller);

    std::unique_ptr<Ui::Dialog_overviewControllerlist> ui;
    AppSettings* settings;
    // The name and value cells of each controller by its position in the list. The user may
    // sort the table, so a controller's row is not its position.
    QVector<QTableWidgetItem*> nameItems;
    QVector<QTableWidgetItem*> valueItems;
};
