#pragma once

#include <QFile>
#include <QMainWindow>
#include <QString>
#include <memory>

class AppSettings;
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

    QFile logFile;
    QLabel* queueLabel = nullptr;
    QLabel* connectionLabel = nullptr;
    QLabel* versionLabel = nullptr;
    bool ebulaOpen = false;
    bool mtdOpen = false;
    bool mfaOpen = false;
    std::unique_ptr<AppSettings> settings;
    bool connected = false;
    QTimer* pollTimer = nullptr;
    std::unique_ptr<Ui::LokarionMainClass> ui;
};
