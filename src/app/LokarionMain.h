#pragma once

#include "ControllerList.h"
#include "FollowState.h"
#include "Job.h"
#include "LocoData.h"
#include "TrainData.h"
#include "TrainDataText.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QVector>
#include <memory>

class AppSettings;
class TrainDriverStatus;
class EditorOpeners;
class DisplayOpener;
class WebServiceChecks;
class WorkFolders;
class QCloseEvent;
class QLabel;
class QTimer;
class TSClientThread;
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
    friend class TestMainRoad;
    friend class TestLokarionMainStartup;
    friend class TestMainDriverStatus;
    friend class TestMainWindowOpeners;
    friend class TestDisplayOpeners;
    friend class TestRailjetMtdOpener;
    friend class TestUsDisplayOpeners;
    friend class TestMainConnection;
    friend class TestLocoChangeDisplays;

public:
    explicit LokarionMain(QWidget* parent = nullptr);
    ~LokarionMain() override;

    // Shows the interface type's address fields (also after the settings dialog closes).
    void ShowInterfaceSettings();
    // The main window's own log lines.
    void Log(QString text, int level);

    // The status bar's connection text for the state the window is in now.
    void ShowConnectionState();
    // The follow state on the open displays (the veil) and in the status bar.
    void ShowFollowState();

signals:
    // A copy of the simulator's controllers after every update of all their values.
    void sigControllers(QVector<VControllerBase> controllers);

public slots:
    // Every log line ends here: the pane (by level) and, when asked for, the log file.
    void OnDebugString(QString text, int level = 0);

    void OnPushButtonClientStartStopClicked();
    // The poll tick: keeps the worker supplied with requests while connected.
    void OnTimeOnSeconds();
    // Write-backs of the displays; while not connected they are dropped and said in the log.
    void OnWriteControllerValue(int ctrlId, float value);
    void OnWriteTraindataIntern(TrainDataIntern& data);
    void OnTSClientJobFinsished(Job job);
    // Loads the configuration assigned to the current loco; whether one was found.
    bool OnLoadLocoConfig();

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
    // The settings dialog; afterwards the address fields follow it and a new work folder
    // is made and offered the old one's files.
    void OnOpenDlgSettings();
    // The assignment dialog; the current loco's configuration is loaded again afterwards,
    // whatever closed it.
    void OnOpenDlgLocoAssign();
    // A new controller overview, fed with every answer of all controller values.
    void OnOpenDlgOverviewControllerlist();
    void OnSaveControllerlist();
    void OnOpenWorkDirectory();
    // A new cab editor each time, owned by this window; none is remembered.
    void OnOpenCabEditor();

    // Display buttons: each opens its window through the display opener; the close slots
    // run once the window is gone and set its button as the loaded configuration says (off
    // after a change to a loco without one, so it cannot open the previous loco's window).
    void OnOpenEbuLa();
    void OnOpenMFA();
    void OnOpenMTD();
    void OnOpenDisplayPressure();
    void OnPushButtonTest();
    void OnCloseEbula();
    void OnCloseMFA();
    void OnCloseMTD();
    // The MFA and MTD buttons as the loaded configuration says, each off while its window is
    // open.
    void ShowDisplayButtons();
    void OnOpenDlgTrainConfigurator();
    void OnOpenDlgCheckNewFiles();
    // Every 30 s: the driver status for the web service and the trip record's next line.
    void OnTimeTrainDriverStatus();
    // The record action was toggled: starts a recording or ends it (and offers the upload).
    void OnStartStopRecord();
    void OnSendRecordToServer();
    // Answers of the driver-status reports and trip uploads: only logged.
    void OnNetTrainDriverStatusFinished(QNetworkReply* reply);
    // Errors are handled when the reply has finished.
    void OnNetTrainDriverStatusError(QNetworkReply::NetworkError code);
    // Copies files the user picks into the work folder's subfolders.
    void OnOpenCopyDialog();
    // A new road-map editor each time, owned by this window.
    void OnOpenWindowCreateRoadMap();
    // A new timetable editor each time, owned by this window.
    void OnOpenWindowCreateTrainSchedule();


protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ScaleToolBarIcons();
    void SetUpStatusBar();
    void RestoreWindowLayout();
    void LogTlsLibrary();
    // The pane line with its time stamp, when the level is high enough.
    void AppendToPane(const QString& text, int level);
    bool EnsureLogFileOpen();
    void StoreSettingsOnClose();
    void CloseOtherWindows();
    // A display button that opened nothing for the configuration's display number.
    void LogNoDisplay(const QString& kind);

    // A connection stands (the follow state's word): Stop is offered, polls and writes go out.
    bool IsConnected() const;
    void StartConnection();
    void StopConnection();
    void MakeWorker();
    // Lets go of the current worker; it is deleted once its run has returned.
    void ReleaseWorker();
    // Queues a job on the current worker and starts it; false when there is no worker.
    bool QueueJob(int type, const QString& text, bool startWorker = true);
    void SetConnectionActionsEnabled(bool enabled);
    void SetAddressEditable(bool editable);
    QString InterfaceName() const;

    // The not-connected display, and the one log line for the end of a connection: stopped
    // (the answer to Stop, job type 1), lost (any other answer while connected) or, for a
    // connect job, not connected.
    void ShowNotConnected(int jobType);
    // A written value or entered train data: queued while connected, otherwise said.
    void QueueWrite(const Job& job);
    static FollowState::WriteFailure WriteFailureOf(int failure);
    void HandleConnectResult(const QString& text);
    void HandleDisconnectResult();
    // False when the list was too short: the worker asks again after a pause and the poll
    // interval is left as it is.
    bool HandleControllerListResult(const QString& text);
    void HandleAllValuesResult(const QString& text);
    void HandleLocoNameResult(const QString& text);
    void HandleConfiguredValuesResult(const QString& text);
    void AdjustPollInterval();
    void QueuePollJobs();
    void ShowQueueLength();

    // Creates the work folder and its subfolders and empties its "tmp" folder.
    void EnsureWorkFolders();
    // Offers to move the data folders under `sourceBase` into those under `targetBase`.
    void MigrateFolders(const QString& sourceBase, const QString& targetBase);
    WorkFolders Folders();
    // Says in the log what the settings store could not use of "lokarion.ini".
    void ReportSettingsFileProblems();
    void Warn(const QString& text);
    // The current loco's running distance from its file, and back into it.
    void ReadRunningDistance();
    void SaveRunningDistance();
    // Each status-bar label as wide as the widest text it shows, and a third of the window as
    // it opened; the connection's texts with the address typed, as far as the screen has room.
    void ReserveStatusTexts();
    // The widest the connection's label may be: what the screen leaves beside the rest of the
    // status bar and the window's frame.
    int ConnectionRoom() const;
    // The status bar measured again for the window manager's real frame, and the window fitted
    // to the screen with it.
    void FitToFrame();
    // The connection's text, shortened in its middle where it is wider than its label's room
    // (a long address), and then named whole in the label's tool tip.
    void ShowConnectionText(const QString& text);
    // The bridge's address as typed, "host:port", as the status bar names it while connecting.
    QString TypedPeer() const;

    QFile logFile;
    QLabel* queueLabel = nullptr;
    QLabel* connectionLabel = nullptr;
    QLabel* versionLabel = nullptr;
    // The least width of each status-bar label: a third of the window as it opened.
    int statusFloor = 0;
    // The EbuLa is open. Which MFA and MTD windows are open is the display opener's to know.
    bool ebulaOpen = false;
    std::unique_ptr<AppSettings> settings;
    TrainData trainData;
    TrainDataText trainDataText;
    LocoData locoData;
    // Started by the first controller list of a connection: the poll asks for the loco name from then on.
    QElapsedTimer locoNameClock;
    QString currentLocoName;
    QTimer* pollTimer = nullptr;
    ControllerList controllerList;
    std::unique_ptr<Ui::LokarionMainClass> ui;
    // Owned as a child; deleted once its run has returned (see ReleaseWorker).
    QPointer<TSClientThread> worker;
    // The current worker's connect job has not come back yet.
    bool connectPending = false;
    // Stop was pressed; the current worker's Disconnect answer has not come back yet.
    bool stopPending = false;
    // Whether the displays follow the train; owned as a child.
    FollowState* follow = nullptr;
    // The controller overview, while one is open; its values are polled only while it shows.
    QPointer<QWidget> overviewDialog;
    WebServiceChecks* webChecks = nullptr;
    std::unique_ptr<EditorOpeners> openers;

    void SetUpDriverStatus();
    void WatchDriverStatusReply(QNetworkReply* reply);
    // The start of the current or last trip record; null before the first.
    QDateTime recordStart;
    // Declared after the records, so it goes before them: its outstanding requests are dropped while the
    // settings store still exists.
    std::unique_ptr<TrainDriverStatus> driverStatus;
    // Declared last: goes first, so no display outlives the records it points at.
    std::unique_ptr<DisplayOpener> displayOpener;
};
