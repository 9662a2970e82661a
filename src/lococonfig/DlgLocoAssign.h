#pragma once

#include "LocoAssignment.h"

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class AppSettings;
namespace Ui {
class Dialog_LocoAssign;
}

// Edits "locos.cfg": which configuration serves which simulator loco names. The edits live
// in memory until Save writes the whole list; Cancel leaves the file as it was. A loco has
// at most one configuration: assigning it to one takes it from any other.
class DlgLocoAssign : public QDialog
{
    Q_OBJECT

public:
    // `settings` (not owned) gives the work folder.
    explicit DlgLocoAssign(AppSettings* settings, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~DlgLocoAssign() override;

    // Writes the list and closes; when the file cannot be written the user is told and the
    // dialog stays open with every edit.
    void accept() override;

    // The configuration names that Save refused because the file cannot hold them, in order.
    QStringList RefusedNames() const { return refusedNames; }

public slots:
    void OnPushButtonConfigNew();
    void OnPushButtonLocoAssign();
    void OnListConfigsSelectedChanged(int row);
    void OnShowContextMenuConfigs(QPoint pos);
    void OnShowContextMenuLocos(QPoint pos);
    void eraseItemConfig();
    void eraseItemLocos();
    // The loco name to assign; follows the main window's loco while the dialog is open.
    void loconameChanged(QString name);

private:
    void Load();
    void RefillConfigs();
    // Why the chosen file cannot be registered (a clear text for the user), or empty.
    QString RefusalFor(const QString& fileName, const QString& configName) const;
    QString AssignmentFilePath() const;

    std::unique_ptr<Ui::Dialog_LocoAssign> ui;
    AppSettings* settings;
    QVector<LocoAssignment> assignments;
    QStringList refusedNames;
};
