#pragma once

#include "TrainData.h"

#include <QFile>
#include <QMainWindow>
#include <QNetworkReply>
#include <QString>
#include <memory>

class AppSettings;
class WebServiceChecks;
class WorkFolders;
class QCloseEvent;
class QLabel;
class QTimer;
namespace Ui {
class LokarionMainClass;
}

// The program's main window: connection controls, the log pane, the status bar and the
// menus and tool bar that open the displays, editors and dialogs. It owns the settings
// store and the log file for the whole run.
class LokarionMain : public QMainWindow
{
    Q_OBJECT
    friend class TestLokarionMain;
    friend class TestLokarionMainStartup;

public:
    explicit LokarionMain(QWidget* parent = nullptr);
    ~LokarionMain() override;

    // Shows the interface type's address fields (also after the settings dialog closes).
    void ShowInterfaceSettings();
    // The main window's own log lines.
    void Log(QString text, int level);

public slots:
    // Every log line ends here: the pane (by level) and, when asked for, the log file.
    void OnDebugString(QString text, int level = 0);

    // One second into the event loop: moves an older installation's folders into the work
    // folder, then the login check and the version check as the settings ask.
    void OnStartApplication();
    // Looks for a newer program version; from the menu a newer one is also shown in a box.
    void OnCheckNewVersion();
    // Checks the user's login and shows the result in the status bar; true when it holds.
    bool OnCheckUserLogin();
    // Box and log line for a failed web request; the reply is the sender.
    void OnNetworkError(QNetworkReply::NetworkError code);
    void OnAboutDlg();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ScaleToolBarIcons();
    void SetUpStatusBar();
    void RestoreWindowLayout();
    void LogTlsLibrary();
    void AppendToPane(const QString& line, int level);
    bool EnsureLogFileOpen();
    void StoreSettingsOnClose();

    // Creates the work folder and its subfolders and empties its "tmp" folder.
    void EnsureWorkFolders();
    void MoveFolderFiles(const QString& source, const QString& target);
    // Offers to move the data folders under `sourceBase` into those under `targetBase`.
    void MigrateFolders(const QString& sourceBase, const QString& targetBase);
    WorkFolders Folders();
    // The current loco's running distance from its file, and back into it.
    void ReadRunningDistance();
    void SaveRunningDistance();

    QFile logFile;
    QLabel* queueLabel = nullptr;
    QLabel* connectionLabel = nullptr;
    QLabel* versionLabel = nullptr;
    bool ebulaOpen = false;
    bool mtdOpen = false;
    bool mfaOpen = false;
    std::unique_ptr<AppSettings> settings;
    bool connected = false;
    TrainData trainData;
    QString currentLocoName;
    QTimer* pollTimer = nullptr;
    std::unique_ptr<Ui::LokarionMainClass> ui;
    WebServiceChecks* webChecks = nullptr;
};
