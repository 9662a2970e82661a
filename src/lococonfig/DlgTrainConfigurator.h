#pragma once

#include "LocoData.h"

#include <QDialog>
#include <QHash>
#include <QNetworkReply>
#include <QString>
#include <QVector>
#include <memory>

class AppSettings;
class ControllerList;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QStringListModel;
class Ui_Dialog_Trainconfigurator;

// The loco configurator: ties the simulator controllers of the current loco to the function
// slots of a loco configuration, with standard values, ranges, scaling and the brake table,
// and loads, imports, saves and publishes ".cfg" files. Works on a configuration of its own;
// Save accepts the dialog, on which the main window reloads its configuration.
class DlgTrainConfigurator : public QDialog
{
    Q_OBJECT

public:
    DlgTrainConfigurator(AppSettings* settings, ControllerList* controllerList, QString* locoName,
                         QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~DlgTrainConfigurator() override;

    // One slot in the row of its widget key, and the row back into the slot. Widgets the row
    // lacks are neither shown nor read.
    void ShowControllerWidgets(const VControllerBase& slot, QString key);
    void ReadControllerWidgets(VControllerBase& slot, QString key);
    // Reads a ".cfg" file into the configuration and the whole form; false (with a box) when
    // the file cannot be read, or when the dialog was closed while loading.
    bool LoadLocoFile(QString path);
    // Asks for a file name, collects the form and writes the file; false when nothing was
    // chosen or the write failed (with a box).
    bool SaveLocoFile();

public slots:
    void OnRefreshControllerlist();
    void OnButtonBoxClicked(QAbstractButton* button);
    void OnImportFile();
    void OnComboBoxChanged(int index);
    void OnExportFile();
    void OnNewFilePostReplyFinished(QNetworkReply* reply);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Wider, where the screen has room, until the rows area shows every column beside its
    // scroll bar.
    void WidenForRows();

    // The widgets of one function row, found by object name once when the dialog is built.
    struct RowWidgets
    {
        QComboBox* controller = nullptr;
        QLineEdit* std = nullptr;
        QLineEdit* min = nullptr;
        QLineEdit* max = nullptr;
        QLineEdit* overMin = nullptr;
        QLineEdit* overMax = nullptr;
        QCheckBox* adjust = nullptr;
    };

    void FindRowWidgets();
    const RowWidgets* Row(const QString& key) const;
    // The controller of the list position a row box's index stands for, into the row's range.
    void ShowLiveRange(const RowWidgets& row, int index);
    // The name the save and publish dialogs suggest when no file was chosen yet.
    void SuggestFileName();
    // The chosen path, with ".cfg" added to a name typed without suffix; empty when cancelled.
    QString AskSavePath(const QString& start);
    void ShowHeader();
    void ReadHeader();
    void ShowBrakeTable();
    void ReadBrakeTable();
    void ShowBox(int icon, const QString& title, const QString& text);

    std::unique_ptr<Ui_Dialog_Trainconfigurator> ui;
    ControllerList* controllerList;
    QString folder;
    QString* locoName;
    LocoData locoData;
    AppSettings* settings;
    QString currentFile;
    QString title;

    QHash<QString, RowWidgets> rows;
    // The row boxes in the order of the rows area, for the refresh.
    QVector<QComboBox*> rowBoxes;
    QStringListModel* rowChoices = nullptr;
};
