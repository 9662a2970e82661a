#include "DlgLocoAssign.h"

#include "AppSettings.h"
#include "FileDialogs.h"
#include "LocoAssignmentFile.h"
#include "LocoData.h"
#include "ui_DlgLocoAssign.h"

#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSet>

DlgLocoAssign::DlgLocoAssign(AppSettings* settings, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , ui(std::make_unique<Ui::Dialog_LocoAssign>())
    , settings(settings)
{
    ui->setupUi(this);
    connect(ui->pushButton_config_new, SIGNAL(clicked()), this, SLOT(OnPushButtonConfigNew()));
    connect(ui->pushButton_config_delete, SIGNAL(clicked()), this, SLOT(eraseItemConfig()));
    connect(ui->pushButton_locoassign, SIGNAL(clicked()), this, SLOT(OnPushButtonLocoAssign()));
    connect(ui->pushButton_locoremove, SIGNAL(clicked()), this, SLOT(eraseItemLocos()));
    connect(ui->listWidget_configs, SIGNAL(currentRowChanged(int)), this, SLOT(OnListConfigsSelectedChanged(int)));
    connect(ui->listWidget_configs, SIGNAL(customContextMenuRequested(QPoint)), this,
            SLOT(OnShowContextMenuConfigs(QPoint)));
    connect(ui->listWidget_locos, SIGNAL(customContextMenuRequested(QPoint)), this,
            SLOT(OnShowContextMenuLocos(QPoint)));
    connect(ui->buttonBox, SIGNAL(accepted()), this, SLOT(accept()));
    connect(ui->buttonBox, SIGNAL(rejected()), this, SLOT(reject()));
    Load();
}

DlgLocoAssign::~DlgLocoAssign() = default;

QString DlgLocoAssign::AssignmentFilePath() const
{
    return settings->GetWorkFolder() + "/locos.cfg";
}

void DlgLocoAssign::Load()
{
    ui->listWidget_configs->clear();
    ui->listWidget_locos->clear();
    assignments.clear();
    LocoData::ReadLocoAssignments(AssignmentFilePath(), assignments);
    // Loading looks for the file in "lococonfig" by its name alone.
    for (LocoAssignment& entry : assignments)
        entry.fileName = LocoAssignmentFile::PlainFileName(entry.fileName);
    // A file from before a loco had only one configuration may list it in several; loading
    // uses the first entry that lists it, so that one keeps it.
    QSet<QString> assigned;
    for (LocoAssignment& entry : assignments) {
        QVector<QString> kept;
        for (const QString& loco : qAsConst(entry.locos)) {
            if (!assigned.contains(loco))
                kept.append(loco);
            assigned.insert(loco);
        }
        entry.locos = kept;
    }
    for (const LocoAssignment& entry : assignments)
        ui->listWidget_configs->addItem(entry.configName);
}

void DlgLocoAssign::RefillConfigs()
{
    ui->listWidget_configs->clear();
    ui->listWidget_locos->clear();
    for (const LocoAssignment& entry : assignments)
        ui->listWidget_configs->addItem(entry.configName);
}

void DlgLocoAssign::OnPushButtonConfigNew()
{
    const QString chosen = FileDialogs::Active()->OpenFileName(
        this, "Konfiguration laden/importieren", settings->GetWorkFolder() + "/lococonfig", tr("Lococonfig (*.cfg)"));
    if (chosen.isEmpty())
        return;
    // Only the name is registered; the file is looked for in "lococonfig" when it loads.
    const QString fileName = QFileInfo(chosen).fileName();
    if (fileName.isEmpty())
        return;
    LocoAssignment entry;
    entry.configName = LocoAssignmentFile::BaseName(fileName);
    entry.fileName = fileName;
    const QString refusal = RefusalFor(fileName, entry.configName);
    if (!refusal.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, "Lokarion", refusal, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    assignments.append(entry);
    ui->listWidget_configs->addItem(entry.configName);
}

QString DlgLocoAssign::RefusalFor(const QString& fileName, const QString& configName) const
{
    // Loading takes the part after the last "/" or "\" as the file's name; such a name
    // would never load.
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
        return QString::fromUtf8("Der Dateiname \"%1\" enthält \"/\" oder \"\\\" und kann nicht zugewiesen "
                                 "werden.\nBitte die Datei umbenennen.")
            .arg(fileName);
    if (configName.isEmpty())
        return QString::fromUtf8("Die Datei \"%1\" hat keinen Namen vor der Endung und kann nicht zugewiesen "
                                 "werden.\nBitte die Datei umbenennen.")
            .arg(fileName);
    if (!LocoAssignmentFile::UsableName(configName))
        return QString::fromUtf8("Der Name \"%1\" kann in locos.cfg nicht gespeichert werden.\nBitte die Datei "
                                 "umbenennen.")
            .arg(configName);
    // Names that differ only in case would be one group where the file system ignores case.
    for (const LocoAssignment& other : assignments)
        if (other.configName.compare(configName, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8("Die Konfiguration \"%1\" ist schon eingetragen.").arg(other.configName);
    return QString();
}

void DlgLocoAssign::OnPushButtonLocoAssign()
{
    const int row = ui->listWidget_configs->currentRow();
    if (row < 0 || row >= assignments.size())
        return;
    const QString name = ui->lineEdit_loconame->text();
    // One configuration per loco: otherwise loading would take whichever entry sorts first.
    for (int i = 0; i < assignments.size(); ++i)
        if (i != row)
            assignments[i].locos.removeAll(name);
    if (!assignments[row].locos.contains(name)) {
        assignments[row].locos.append(name);
        ui->listWidget_locos->addItem(name);
    }
}

void DlgLocoAssign::OnListConfigsSelectedChanged(int row)
{
    if (row < 0 || row >= assignments.size())
        return;
    ui->listWidget_locos->clear();
    for (const QString& loco : assignments.at(row).locos)
        ui->listWidget_locos->addItem(loco);
}

void DlgLocoAssign::OnShowContextMenuConfigs(QPoint pos)
{
    QMenu menu(this);
    menu.addAction("Erase", this, SLOT(eraseItemConfig()));
    menu.exec(ui->listWidget_configs->mapToGlobal(pos));
}

void DlgLocoAssign::OnShowContextMenuLocos(QPoint pos)
{
    QMenu menu(this);
    menu.addAction("Erase", this, SLOT(eraseItemLocos()));
    menu.exec(ui->listWidget_locos->mapToGlobal(pos));
}

// The removals are counted against the selection taken once, and stop at the first row
// that is not valid: a selection without a current row must not keep the loop going.
void DlgLocoAssign::eraseItemConfig()
{
    const int selected = ui->listWidget_configs->selectedItems().size();
    for (int removed = 0; removed < selected; ++removed) {
        const int row = ui->listWidget_configs->currentRow();
        if (row < 0 || row >= assignments.size() || row >= ui->listWidget_configs->count())
            break;
        delete ui->listWidget_configs->takeItem(row);
        assignments.remove(row);
    }
    RefillConfigs();
}

void DlgLocoAssign::eraseItemLocos()
{
    const int config = ui->listWidget_configs->currentRow();
    const int selected = ui->listWidget_locos->selectedItems().size();
    for (int removed = 0; removed < selected; ++removed) {
        const int row = ui->listWidget_locos->currentRow();
        if (config < 0 || config >= assignments.size())
            break;
        QVector<QString>& locos = assignments[config].locos;
        if (row < 0 || row >= locos.size() || row >= ui->listWidget_locos->count())
            break;
        delete ui->listWidget_locos->takeItem(row);
        locos.remove(row);
    }
    RefillConfigs();
    ui->listWidget_configs->setCurrentRow(config);
}

void DlgLocoAssign::loconameChanged(QString name)
{
    ui->lineEdit_loconame->setText(name);
}

void DlgLocoAssign::accept()
{
    const QString path = AssignmentFilePath();
    // A name the file cannot hold (a hand-written "[%general]" reads as "general") keeps the
    // whole list from being written: say which one, so that the user can erase it.
    for (const LocoAssignment& entry : qAsConst(assignments)) {
        if (!LocoAssignmentFile::UsableName(entry.configName)) {
            if (!refusedNames.contains(entry.configName))
                refusedNames.append(entry.configName);
            QMessageBox box(QMessageBox::Warning, "Lokarion",
                            QString::fromUtf8("Die Konfiguration \"%1\" kann in locos.cfg nicht gespeichert werden.\n"
                                              "Bitte die Konfiguration löschen (Erase) und die Datei neu zuweisen.")
                                .arg(entry.configName),
                            QMessageBox::Ok, this);
            box.setTextFormat(Qt::PlainText);
            box.exec();
            return;
        }
    }
    if (!LocoData::WriteLocoAssignments(path, assignments)) {
        QMessageBox::critical(this, "Lokarion", "Can not write file\n" + path, QMessageBox::Ok);
        return;
    }
    QDialog::accept();
}
