#include "LokarionMain.h"

#include "AppSettings.h"
#include "DisplayOpener.h"
#include "Clock.h"
#include "ConfiguredValuesAnswer.h"
#include "FollowState.h"
#include "BridgeTimings.h"

#include "DlgAbout.h"
#include "DlgCheckNewFiles.h"
#include "DlgOverviewControllerlist.h"
#include "EditorOpeners.h"
#include "DlgTrainConfigurator.h"
#include "PortValidator.h"
#include "FileErrorText.h"
#include "FileVersionInfo.h"
#include "LabelLooks.h"
#include "LocoAssignmentFile.h"
#include "MainCabEditor.h"
#include "PollIntervalPolicy.h"
#include "RunningDistanceFile.h"
#include "TSClientThread.h"
#include "TrainDriverStatus.h"
#include "UserFileCopy.h"
#include "UserHashReport.h"
#include "FrameWatch.h"
#include "ScreenFit.h"
#include "ScreenInfo.h"
#include "WebServiceChecks.h"
#include "WorkFolders.h"
#include "WindowRoadMapEditor.h"
#include "EditorWithChanges.h"
#include "WindowTrainScheduleEditor.h"
#include "ui_LokarionMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSizeGrip>
#include <QSslSocket>
#include <QStatusBar>
#include <QTextStream>
#include <QThread>
#include <QTimer>

LokarionMain::LokarionMain(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::LokarionMainClass>())
{
    ui->setupUi(this);
    ui->lineEdit_port->setValidator(new PortValidator(ui->lineEdit_port));
    setWindowTitle(windowTitle() + " x64");

    // The openers behind the menu actions and the start button are connected here as
    // their slots arrive; Exit is wired by the form.
    connect(ui->actionAbout, SIGNAL(triggered()), this, SLOT(OnAboutDlg()));
    connect(ui->actionCheck_Update, SIGNAL(triggered()), this, SLOT(OnCheckNewVersion()));
    connect(ui->actionSettings, SIGNAL(triggered()), this, SLOT(OnOpenDlgSettings()));
    connect(ui->action_locoAssign, SIGNAL(triggered()), this, SLOT(OnOpenDlgLocoAssign()));
    connect(ui->action_overview_controllerlist, SIGNAL(triggered()), this, SLOT(OnOpenDlgOverviewControllerlist()));
    connect(ui->actionControllerliste_speichern, SIGNAL(triggered()), this, SLOT(OnSaveControllerlist()));
    connect(ui->action_open_workfolder, SIGNAL(triggered()), this, SLOT(OnOpenWorkDirectory()));
    connect(ui->actionCabEditor, &QAction::triggered, this, &LokarionMain::OnOpenCabEditor);
    connect(ui->actionToolEbuLa, SIGNAL(triggered()), this, SLOT(OnOpenEbuLa()));
    connect(ui->action_openMFA, SIGNAL(triggered()), this, SLOT(OnOpenMFA()));
    connect(ui->action_openwidgetMTD, SIGNAL(triggered()), this, SLOT(OnOpenMTD()));
    connect(ui->actionActionOpenDisplayPressure, SIGNAL(triggered()), this, SLOT(OnOpenDisplayPressure()));
    connect(ui->actionTest_Dev, SIGNAL(triggered()), this, SLOT(OnPushButtonTest()));
    connect(ui->action_configurator_train_assign, &QAction::triggered, this, &LokarionMain::OnOpenDlgTrainConfigurator);
    connect(ui->action_checknewfiles, &QAction::triggered, this, &LokarionMain::OnOpenDlgCheckNewFiles);
    connect(ui->actionRoadMapEditor, &QAction::triggered, this, &LokarionMain::OnOpenWindowCreateRoadMap);
    connect(ui->actionTrainScheduleEditor, &QAction::triggered, this, &LokarionMain::OnOpenWindowCreateTrainSchedule);

    connect(ui->pushButton_clientStartStop, &QPushButton::clicked, this,
            &LokarionMain::OnPushButtonClientStartStopClicked);

    // The poll tick; started only while a connection is up.
    pollTimer = new QTimer(this);
    connect(pollTimer, &QTimer::timeout, this, &LokarionMain::OnTimeOnSeconds);

    // The driver status; runs for the window's whole life, connected or not.
    auto* driverStatusTimer = new QTimer(this);
    connect(driverStatusTimer, &QTimer::timeout, this, &LokarionMain::OnTimeTrainDriverStatus);
    driverStatusTimer->start(30000);

    settings = std::make_unique<AppSettings>(this);
    // The start-up animation of the displays is chosen per run, never remembered.
    settings->SetDisplaysStartup(false);
    webChecks = new WebServiceChecks(settings.get(), this, [this](const QString& text, int level) { Log(text, level); },
                                     this);
    SetUpDriverStatus();
    openers = std::make_unique<EditorOpeners>(settings.get(), this);
    displayOpener = std::make_unique<DisplayOpener>(this, settings.get(), &trainData, &locoData,
                                                    [this](const QString& text, int level) { Log(text, level); });
    connect(displayOpener.get(), &DisplayOpener::sigMfaClosed, this, &LokarionMain::OnCloseMFA);
    connect(displayOpener.get(), &DisplayOpener::sigMtdClosed, this, &LokarionMain::OnCloseMTD);
    connect(displayOpener.get(), &DisplayOpener::sigDisplaysReplaced, this, &LokarionMain::ShowDisplayButtons);
    follow = new FollowState(this);
    connect(follow, &FollowState::sigChanged, this, &LokarionMain::ShowFollowState);
    connect(follow, &FollowState::sigDebugString, this, &LokarionMain::OnDebugString);

    ScaleToolBarIcons();
    SetUpStatusBar();
    // Nothing followed yet: a display opened before the first data says so.
    ShowFollowState();
    // The version of the installed file, which may differ from the built-in one that the
    // version check compares.
    versionLabel->setText(FileVersionInfo::ProgramVersionText());
    ReserveStatusTexts();
    RestoreWindowLayout();
    // The style sheet came with the form.

    EnsureWorkFolders();
    ReportSettingsFileProblems();

    ShowInterfaceSettings();

    // Run from the event loop, when the window is on screen and can parent the questions.
    QTimer::singleShot(1000, this, &LokarionMain::OnStartApplication);

    // Only a live connection has a controller list to show or save.
    ui->actionControllerliste_speichern->setEnabled(false);
    ui->action_overview_controllerlist->setEnabled(false);

    LogTlsLibrary();
}

// Workers go first: each waits for its run to return, and a running one still reads the
// settings store, which is gone once this body has ended.
LokarionMain::~LokarionMain()
{
    qDeleteAll(findChildren<TSClientThread*>(QString(), Qt::FindDirectChildrenOnly));
}

void LokarionMain::ScaleToolBarIcons()
{
    const ScreenDpi dpi = ScreenInfo::PrimaryDpi();
    qDebug() << "Desktop ScreenDPI:" << dpi.physical;
    qDebug() << "Desktop RenderDPI:" << dpi.logical;
    const double ratio = ScreenInfo::DpiRatio();
    const QSize current = ui->mainToolBar->iconSize();
    const QSize scaled(int(current.width() * ratio), int(current.height() * ratio));
    ui->mainToolBar->setIconSize(scaled);
    qDebug() << "Toolbar icon size:" << scaled;
}

void LokarionMain::SetUpStatusBar()
{
    // Its text is the follow state's (ShowConnectionState).
    connectionLabel = new QLabel;
    versionLabel = new QLabel;
    queueLabel = new QLabel(QString());
    // The connection takes what the other two leave: an address of any length then moves
    // neither of them, whatever state the bar names.
    ui->statusBar->addWidget(connectionLabel, 1);
    for (QLabel* label : {versionLabel, queueLabel})
        ui->statusBar->addWidget(label);
    // A connection text as wide as its label's reserve must not run into the version: the air
    // goes in front of the labels whose texts leave room in theirs.
    for (QLabel* label : {versionLabel, queueLabel})
        label->setContentsMargins(label->fontMetrics().averageCharWidth() * 2, 0, 0, 0);
    statusFloor = width() / 3;
    ReserveStatusTexts();
    // The address is named while connecting: the room for it is made while it is typed.
    connect(ui->lineEdit_ip, &QLineEdit::textChanged, this, &LokarionMain::ReserveStatusTexts);
    connect(ui->lineEdit_port, &QLineEdit::textChanged, this, &LokarionMain::ReserveStatusTexts);
    // The room was measured for an estimate of the frame, which a window manager's may exceed.
    connect(new FrameWatch(this), &FrameWatch::sigChanged, this, &LokarionMain::FitToFrame);
}

void LokarionMain::ReserveStatusTexts()
{
    QStringList connection = {QStringLiteral("Please wait...Check User Login"), QStringLiteral("success UserID:99999999")};
    for (int type = 0; type <= 2; ++type)
        connection << FollowState::StatusTexts(InterfaceTypeName(type), TypedPeer());
    LabelLooks::ReserveWidth(versionLabel, {versionLabel->text()}, statusFloor);
    LabelLooks::ReserveWidth(queueLabel, {QStringLiteral("Thread not started:"), QStringLiteral("Job-Warteschleife:999")},
                             statusFloor);
    // A host name of any length would otherwise widen the window beyond its screen, and put
    // its title-bar buttons and the queue off it.
    const int room = ConnectionRoom();
    LabelLooks::ReserveWidth(connectionLabel, connection, statusFloor);
    connectionLabel->setMinimumWidth(qMin(connectionLabel->minimumWidth(), room));
}

int LokarionMain::ConnectionRoom() const
{
    // Measured afresh: the bar's layouts keep what they measured before the labels' reserves
    // changed until they are next laid out. A layout takes a label's minimum width as it is
    // set, whatever its text would ask.
    for (QLayout* layout : statusBar()->findChildren<QLayout*>())
        layout->invalidate();
    int others = statusBar()->minimumSizeHint().width() - connectionLabel->minimumWidth();
    // The size grip shows only once the window does; the bar then makes room for it.
    const QSizeGrip* grip = statusBar()->findChild<QSizeGrip*>();
    if (statusBar()->isSizeGripEnabled() && grip && grip->isHidden())
        others += grip->sizeHint().width() + statusBar()->layout()->spacing();
    const QMargins frame = ScreenFit::FrameMargins(this);
    return qMax(0, ScreenFit::AvailableGeometry(this).width() - frame.left() - frame.right() - others);
}

void LokarionMain::FitToFrame()
{
    const QString whole = connectionLabel->toolTip().isEmpty() ? connectionLabel->text() : connectionLabel->toolTip();
    ReserveStatusTexts();
    ShowConnectionText(whole);
    // The window's least size follows the bar's before the window is fitted.
    layout()->activate();
    ScreenFit::Limit(this);
}

void LokarionMain::ShowConnectionText(const QString& text)
{
    const QMargins margins = connectionLabel->contentsMargins();
    const int width = connectionLabel->minimumWidth() - margins.left() - margins.right() - 2 * connectionLabel->margin();
    const QString shown = connectionLabel->fontMetrics().elidedText(text, Qt::ElideMiddle, width);
    connectionLabel->setText(shown);
    connectionLabel->setToolTip(shown == text ? QString() : text);
}

QString LokarionMain::TypedPeer() const
{
    return QString("%1:%2").arg(ui->lineEdit_ip->text()).arg(ui->lineEdit_port->text().toUInt());
}

// Empty or unreadable values leave the form's own layout and size.
void LokarionMain::RestoreWindowLayout()
{
    restoreState(settings->GetMainWindowState());
    restoreGeometry(settings->GetMainWindowGeometry());
}

void LokarionMain::LogTlsLibrary()
{
    Log("OpenSSL Lib:" + QSslSocket::sslLibraryBuildVersionString(), 1);
    Log(QSslSocket::sslLibraryVersionString(), 1);
}

void LokarionMain::ShowInterfaceSettings()
{
    // The controller library runs on this machine and needs no address.
    ui->groupBox->setEnabled(settings->GetInterfaceType() != 0);
    ui->lineEdit_ip->setText(settings->GetEthernetIp());
    ui->lineEdit_port->setText(QString::number(settings->GetEthernetPort()));
    // A loaded loco configuration decides whether these displays make sense.
    ui->action_openMFA->setEnabled(false);
    ui->action_openwidgetMTD->setEnabled(false);
}

void LokarionMain::closeEvent(QCloseEvent* event)
{
    // A connection being made or standing; after Stop nothing more is asked (the worker
    // winding down is waited for when the window goes).
    if (follow->Active()) {
        QMessageBox::warning(this, "Lokarion", "Stop Server", QMessageBox::Ok);
        event->ignore();
        return;
    }
    if (ebulaOpen || displayOpener->MfaOpen() || displayOpener->MtdOpen()) {
        QMessageBox::information(this, "Lokarion",
                                 "Bitte alle Anzeigen schliessen,\nbevor Lokarion beendet werden kann.",
                                 QMessageBox::Ok);
        event->ignore();
        return;
    }
    // Editors with unsaved rows ask their question; one that stays open keeps the program open.
    if (!EditorWithChanges::CloseModifiedEditors(this)) {
        event->ignore();
        return;
    }
    pollTimer->stop();
    StoreSettingsOnClose();
    QMainWindow::closeEvent(event);
    CloseOtherWindows();
}

// The program ends with its main window: windows of its own that may still be open ("Test
// Dev" displays, the pressure display, dialogs without a parent) would keep it running unseen.
void LokarionMain::CloseOtherWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
}

void LokarionMain::StoreSettingsOnClose()
{
    // A keyring prompt still open would go with the program, and the new user hash with it.
    if (CredentialCall* write = settings->WaitingHashWrite())
        UserHashReport::WaitBeforeClose(write, this);
    settings->SetEthernetIp(ui->lineEdit_ip->text());
    if (ui->lineEdit_port->hasAcceptableInput())
        settings->SetEthernetPort(quint16(ui->lineEdit_port->text().toUInt()));
    settings->SetMainWindowState(saveState());
    settings->SetMainWindowGeometry(saveGeometry());
    QThread::sleep(1);
    const bool written = settings->Sync();
    const QString movedTo = settings->DamagedFileMovedWhileRunning();
    if (!movedTo.isEmpty()) {
        // An editor changed the file while the program ran; the write did not go over it.
        const QString what = settings->DamagedFileWasNoText() ? QString::fromUtf8("ist keine lesbare Textdatei mehr")
                                                              : QString::fromUtf8("enthält einen beschädigten Wert");
        Log(QString::fromUtf8("(Main) - lokarion.ini wurde während des Laufs von außen geändert und %1; sie wurde "
                              "nach %2 verschoben")
                .arg(what, movedTo),
            3);
        Warn(QString::fromUtf8("Die Einstellungsdatei lokarion.ini wurde während des Laufs von außen geändert und %1; "
                               "sie wurde nach\n%2\nverschoben. Die Einstellungen dieses Laufs stehen in einer "
                               "neuen lokarion.ini.")
                 .arg(what, movedTo));
    }
    if (written && settings->FileLostValues())
        // Another program emptied the file, cut it short or deleted it: nothing of it is lost.
        Log(QString::fromUtf8("(Main) - lokarion.ini wurde während des Laufs von außen geändert und hatte "
                              "Einstellungen verloren; sie wurde mit allen Einstellungen neu geschrieben"),
            2);
    if (written)
        return;
    const QString reason = settings->WriteFailureReason();
    Log(QString::fromUtf8("(Main) - lokarion.ini konnte nicht geschrieben werden: ") + settings->FileName() + ": "
            + reason,
        3);
    Warn(QString::fromUtf8("Die Einstellungen wurden nicht gespeichert:\n%1\n\n%2")
                    .arg(QDir::toNativeSeparators(settings->FileName()), reason));
}

void LokarionMain::Log(QString text, int level)
{
    OnDebugString(text, level);
}

// Called for every job of every poll tick with lines that most users filter out: those
// cost two settings reads, no clock reading and no formatting.
void LokarionMain::OnDebugString(QString text, int level)
{
    // A line of a time stamp alone says nothing and reads like a lost message.
    if (text.trimmed().isEmpty())
        return;
    AppendToPane(text, level);
    if (!settings->GetLogAsFile())
        return;
    if (!EnsureLogFileOpen())
        return;
    QTextStream stream(&logFile);
    stream << QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm:ss.zzz") << "-" << text << "\n";
    stream.flush();
}

void LokarionMain::AppendToPane(const QString& text, int level)
{
    if (level < settings->GetLogLevel())
        return;
    ui->plainTextEdit_debug->appendPlainText(QDateTime::currentDateTime().toString("HH:mm:ss.zzz") + " " + text);
}

// Opened by the first file line of the run, which empties the file of the run before.
// The failure report goes to the pane only, so it cannot start another attempt.
bool LokarionMain::EnsureLogFileOpen()
{
    if (logFile.isOpen())
        return true;
    logFile.setFileName(settings->GetWorkFolder() + "/lokarion.log");
    if (logFile.open(QIODevice::WriteOnly))
        return true;
    AppendToPane(QString("(Main) - Can not open Logfile %1").arg(logFile.fileName()), 0);
    return false;
}

// ---- Connection control and poll loop ----

bool LokarionMain::IsConnected() const
{
    return follow->IsConnected();
}

void LokarionMain::OnPushButtonClientStartStopClicked()
{
    // From the press of Start on, the button offers Stop: also while the connection is still
    // being made, which Stop ends as well.
    if (follow->Active())
        StopConnection();
    else
        StartConnection();
}

// Stop acts at once: the Disconnect job ends whatever the worker waits for (its stop flag),
// and the window shows the stop now. Until the worker has let go of the connection (its
// Disconnect answer, within a second) the button offers nothing: a Start then would make a
// second connection to the same simulator.
void LokarionMain::StopConnection()
{
    QueueJob(1, "Disconnect");
    stopPending = worker != nullptr;
    SetAddressEditable(true);
    pollTimer->stop();
    SetConnectionActionsEnabled(false);
    follow->Stopped();
    queueLabel->setText("Thread not started:");
    ShowFollowState();
}

void LokarionMain::StartConnection()
{
    if (stopPending)
        return;
    // A cast to 16 bits would make 70000 port 4464: a port out of range is refused.
    if (!ui->lineEdit_port->hasAcceptableInput()) {
        Log(QString("(Main) - Port \"%1\" is not a port from 1 to 65535: not connected").arg(ui->lineEdit_port->text()), 2);
        return;
    }
    settings->SetEthernetIp(ui->lineEdit_ip->text());
    settings->SetEthernetPort(quint16(ui->lineEdit_port->text().toUInt()));
    // The library runs on this machine: only the bridge has an address to name.
    follow->SetConnection(InterfaceName(), settings->GetInterfaceType() == 0 ? QString() : TypedPeer());
    SetAddressEditable(false);
    ReleaseWorker();
    MakeWorker();
    connectPending = true;
    follow->Connecting();
    QueueJob(0, QString("%1;%2").arg(settings->GetEthernetIp()).arg(settings->GetEthernetPort()));
    SetConnectionActionsEnabled(true);
}

void LokarionMain::MakeWorker()
{
    worker = new TSClientThread(settings.get(), this);
    qRegisterMetaType<Job>("Job");
    connect(worker, &TSClientThread::sigJobFinished, this, &LokarionMain::OnTSClientJobFinsished);
    connect(worker, &TSClientThread::sigDebugString, this, &LokarionMain::OnDebugString);
    connect(worker, &TSClientThread::sigAnswering, this,
            [this](bool answering, const QString& why) { follow->Answering(answering, why); });
    connect(worker, &TSClientThread::sigWriteFailed, this, [this](const Job& request, int failure) {
        follow->WriteFailed(request, WriteFailureOf(failure), BridgeTimings::Current().readTimeoutMs);
    });
}

void LokarionMain::ReleaseWorker()
{
    if (!worker)
        return;
    TSClientThread* released = worker;
    worker = nullptr;
    connectPending = false;
    stopPending = false;
    disconnect(released, nullptr, this, nullptr);
    // Connected before the look at isRunning, so a run that ends in between still deletes it.
    connect(released, &QThread::finished, released, &QObject::deleteLater);
    if (!released->isRunning())
        released->deleteLater();
}

bool LokarionMain::QueueJob(int type, const QString& text, bool startWorker)
{
    if (!worker)
        return false;
    worker->AddJob(Job(type, text));
    if (startWorker)
        worker->start(QThread::InheritPriority);
    return true;
}

void LokarionMain::SetConnectionActionsEnabled(bool enabled)
{
    ui->actionControllerliste_speichern->setEnabled(enabled);
    ui->action_overview_controllerlist->setEnabled(enabled);
}

void LokarionMain::SetAddressEditable(bool editable)
{
    ui->lineEdit_ip->setEnabled(editable);
    ui->lineEdit_port->setEnabled(editable);
}

QString LokarionMain::InterfaceName() const
{
    return InterfaceTypeName(settings->GetInterfaceType());
}

void LokarionMain::ShowConnectionState()
{
    ShowConnectionText(follow->StatusText(InterfaceName()));
    // What the button will do: stop what Start began, or start.
    ui->pushButton_clientStartStop->setText(follow->Active() ? "Stop" : "Start");
    ui->pushButton_clientStartStop->setEnabled(!stopPending);
}

void LokarionMain::ShowFollowState()
{
    displayOpener->SetFollowing(follow->TrainFollowed(), follow->ConfigurationFollowed(),
                                follow->ConfigurationMissing(), follow->WaitingForData());
    ShowConnectionState();
}

void LokarionMain::OnTimeOnSeconds()
{
    if (!IsConnected() || !worker) {
        queueLabel->setText("Thread not started:");
        return;
    }
    QueuePollJobs();
    worker->start(QThread::InheritPriority);
    ShowQueueLength();
}

// One job of each kind at most waits (the worker's AddPollJob): a bridge that does not answer
// takes a whole wait for every request, and asking on would only grow the queue.
//
// The loco name is asked at every tick, before the configured values: the player may move to
// another cab without a loading pause, and until the name says so the values of the new loco
// would be read by the old configuration's ids. Asked first, a change is noticed before the
// values of the same tick arrive (which then no longer match the emptied controller list).
void LokarionMain::QueuePollJobs()
{
    worker->AddPollJob(Job(10, "Get TrainData"));
    // Only once a controller list has come (it starts the clock), as before it no loco is driven.
    if (locoNameClock.isValid())
        worker->AddPollJob(Job(5, "Get Loco Name"));
    if (overviewDialog && overviewDialog->isVisible())
        worker->AddPollJob(Job(4, "Get ControllerlistValue"));
    if (locoData.configLoaded)
        worker->AddPollJob(Job(7, locoData.GetControllerIdList()));
}

void LokarionMain::ShowQueueLength()
{
    // Only a new count is shown: each new text lays the status bar out again.
    const QString queueText = QString("Job-Warteschleife:%1").arg(worker->JobCount());
    if (queueLabel->text() != queueText)
        queueLabel->setText(queueText);
}

void LokarionMain::OnWriteControllerValue(int ctrlId, float value)
{
    QueueWrite(Job(12, QString("%1:%2").arg(ctrlId).arg(double(value), 0, 'g', 6)));
}

void LokarionMain::OnWriteTraindataIntern(TrainDataIntern& data)
{
    QueueWrite(Job(14, TrainDataText::EnteredText(data)));
}

void LokarionMain::QueueWrite(const Job& job)
{
    if (IsConnected())
        QueueJob(job.type, job.text);
    else
        follow->WriteFailed(job, FollowState::WriteFailure::NotConnected);
}

FollowState::WriteFailure LokarionMain::WriteFailureOf(int failure)
{
    switch (failure) {
    case TSClientThread::WriteLost:
        return FollowState::WriteFailure::Lost;
    case TSClientThread::WriteUnanswered:
        return FollowState::WriteFailure::NoAnswer;
    case TSClientThread::WriteLostAfterSent:
        return FollowState::WriteFailure::LostAfterSent;
    case TSClientThread::WriteOutOfStep:
        return FollowState::WriteFailure::OutOfStep;
    default:
        return FollowState::WriteFailure::NotConnected;
    }
}

// Only a running timer is re-timed: the poll starts with a complete controller list alone
// (HandleControllerListResult), on every connection alike, and stays stopped after Stop or a
// lost connection.
void LokarionMain::AdjustPollInterval()
{
    if (worker && pollTimer->isActive()) {
        const int base = settings->GetUpdateInterval();
        const int target = PollIntervalPolicy::Target(base, worker->JobCount(), pollTimer->interval());
        if (target != PollIntervalPolicy::NoChange) {
            if (target > base)
                Log(QString("Updateinterval erhoeht auf: %1 ms").arg(target), 1);
            else
                Log(QString("Updateinterval veringert auf: %1 ms").arg(target), 1);
            pollTimer->stop();
            pollTimer->start(target);
        }
    }
    settings->currentPollInterval = pollTimer->interval();
}

// ---- Job results ----

void LokarionMain::OnTSClientJobFinsished(Job job)
{
    // A released worker's last answers may still be on their way; they are not ours.
    if (sender() && sender() != worker.data())
        return;
    // Neither are the answers that come after Stop, but for the Disconnect's own: they belong
    // to the connection the user ended and must start nothing on it (no poll, no request
    // behind the Disconnect). A write that was answered is still said; one that Stop cut off
    // is said by the worker's sigWriteFailed, in a sentence that says why.
    if (stopPending && job.type != 1) {
        if (job.type == 12 && job.text != "NOT CONNECTED")
            Log(job.text, 1);
        return;
    }
    const bool notConnected = job.text == "NOT CONNECTED";
    if (notConnected)
        ShowNotConnected(job.type);
    bool adjust = true;
    // Past the not-connected display such an answer is no list, name, value or reply; the
    // connect and disconnect answers still end their jobs.
    const int type = notConnected && job.type != 0 && job.type != 1 ? -1 : job.type;
    // An answer to a request for data: the connection stands and answers (unanswered requests
    // come back apart, through the worker's sigUnanswered).
    if (type > 1)
        follow->AnswerCame();
    switch (type) {
    case 0:
        HandleConnectResult(job.text);
        break;
    case 1:
        HandleDisconnectResult();
        break;
    case 3:
        adjust = HandleControllerListResult(job.text);
        break;
    case 4:
        HandleAllValuesResult(job.text);
        break;
    case 5:
        HandleLocoNameResult(job.text);
        break;
    case 7:
        HandleConfiguredValuesResult(job.text);
        break;
    case 10:
        trainDataText.Apply(job.text, trainData);
        // Data from the simulator: the open displays follow the train again.
        if (!job.text.isEmpty())
            follow->DataCame();
        break;
    case 12:
        // A write that went unanswered or was not sent is said by the follow state.
        Log(job.text, 1);
        break;
    default:
        break;
    }
    if (adjust)
        AdjustPollInterval();
}

void LokarionMain::ShowNotConnected(int jobType)
{
    const bool wasConnected = IsConnected();
    SetAddressEditable(true);
    ui->lineEdit_loconame->setText("no loco");
    queueLabel->setText("Thread not started:");
    pollTimer->stop();
    // Said once, when the connection ends; the answers to the jobs still queued then say it
    // again only in the worker's debug lines.
    if (wasConnected && jobType == 1)
        follow->Stopped();
    else if (wasConnected)
        follow->Lost(worker ? worker->LostReason() : QString());
    else if (jobType == 0)
        follow->ConnectFailed(worker ? worker->ConnectFailure() : QString());
    ShowConnectionState();
    // The next connection's loco is news, even when it is the same one: its configuration and
    // running distance are loaded again. Its distance so far is saved here, once.
    SaveRunningDistance();
    currentLocoName.clear();
}

void LokarionMain::HandleConnectResult(const QString& text)
{
    connectPending = false;
    // Stop came first: the Disconnect queued behind this answer ends the connection.
    if (stopPending)
        return;
    if (text == "CONNECTED") {
        follow->Connected();
        // Whether the simulator's side answers is told by the first data request's answer.
        Log(QString("(Client) %1 - connection opened").arg(InterfaceName()), 0);
        QueueJob(3, "Controller List");
        ShowConnectionState();
        // The queue shows from now on, also while the list is still on its way.
        ShowQueueLength();
        return;
    }
    // The follow state has said it (ShowNotConnected).
    SetAddressEditable(true);
    ShowConnectionState();
}

void LokarionMain::HandleDisconnectResult()
{
    follow->Stopped();
    ReleaseWorker();
    controllerList.Clear();
    SaveRunningDistance();
    currentLocoName.clear();
    // The button offers Start again.
    ShowConnectionState();
}

bool LokarionMain::HandleControllerListResult(const QString& text)
{
    locoNameClock.start();
    Log(QString("Controller List Extended Length: %1").arg(text.length()), 1);
    Log("Controller List Extended: " + text, 0);
    controllerList.ParseList(text, true);
    Log(QString("Controller count: %1").arg(controllerList.Count()), 1);
    if (controllerList.Count() >= 5) {
        pollTimer->start(settings->GetUpdateInterval());
        QueueJob(5, "Get Loco Name");
        return true;
    }
    Log("Keine Controller gefunden. Versuche erneut", 2);
    // The simulator may show no train yet: the worker asks again after a pause.
    if (worker)
        worker->AskAgainIn(Job(3, "Controller List"), 2000);
    return false;
}

void LokarionMain::HandleAllValuesResult(const QString& text)
{
    controllerList.UpdateValues(text);
    emit sigControllers(controllerList.GetControllers());
}

void LokarionMain::HandleLocoNameResult(const QString& text)
{
    Log("Loco Name: " + text, 0);
    if (text == currentLocoName)
        return;
    if (!currentLocoName.isEmpty() || controllerList.Count() < 5) {
        // Another loco has other controllers; the next poll tick starts the worker.
        controllerList.Clear();
        QueueJob(3, "Controller List", false);
    }
    SaveRunningDistance();
    currentLocoName = text;
    trainData.locoName = text;
    OnLoadLocoConfig();
    Log("Loco Name changed: " + text, 1);
    ui->lineEdit_loconame->setText(text);
}

void LokarionMain::HandleConfiguredValuesResult(const QString& text)
{
    const LocoData::IdValues values = ConfiguredValuesAnswer::Parse(text, controllerList);
    locoData.UpdateControllerValues(values);
    // Matched against the list of the loco now driven: the configuration's displays may show them.
    if (!values.isEmpty())
        follow->ConfiguredValuesCame();
}

bool LokarionMain::OnLoadLocoConfig()
{
    QString fileName;
    const bool found = locoData.LoadConfigForLoco(settings->GetWorkFolder(), currentLocoName, fileName);
    // A value read as 0 in place of what the file holds would choose displays and ranges by chance.
    const QStringList damage = found ? locoData.ReadDamage() : QStringList();
    const bool loaded = found && damage.isEmpty();
    locoData.configLoaded = loaded;
    if (loaded) {
        Log("Loco Config loaded:\n" + fileName, 1);
        ReadRunningDistance();
        displayOpener->FollowConfiguration(currentLocoName);
    } else if (found) {
        Log("(Main) - Loco Config damaged, not loaded: " + fileName + "\nUnreadable: " + damage.join("\n"), 3);
    } else {
        Log("Loco Config not found", 1);
    }
    follow->ConfigurationLoaded(loaded, !locoData.GetControllerIdList().isEmpty());
    ShowDisplayButtons();
    return loaded;
}

// ---- Work folder, start-up step and web checks ----

WorkFolders LokarionMain::Folders()
{
    return WorkFolders(this, [this](const QString& text, int level) { Log(text, level); });
}

void LokarionMain::EnsureWorkFolders()
{
    Folders().Ensure(settings->GetWorkFolder());
}

void LokarionMain::MigrateFolders(const QString& sourceBase, const QString& targetBase)
{
    Folders().Migrate(sourceBase, targetBase);
}

void LokarionMain::OnStartApplication()
{
    // Older installations kept their folders beside the executable.
    MigrateFolders(QCoreApplication::applicationDirPath(), settings->GetWorkFolder());
    // The login check waits in a local event loop, so a connection may have come up meanwhile.
    if (settings->GetUserSendData() && OnCheckUserLogin())
        ShowConnectionState();
    if (settings->GetCheckVersion())
        OnCheckNewVersion();
}

void LokarionMain::OnCheckNewVersion()
{
    const bool fromMenu = sender() && sender()->objectName() == QLatin1String("actionCheck_Update");
    webChecks->CheckNewVersion(fromMenu);
}

bool LokarionMain::OnCheckUserLogin()
{
    ShowConnectionText("Please wait...Check User Login");
    const std::optional<LoginReply> reply = webChecks->CheckUserLogin(settings->GetUserName(), settings->GetUserHash());
    if (!reply)
        return false;
    if (!reply->success) {
        ShowConnectionText(reply->failText);
        return false;
    }
    ShowConnectionText(QString("success UserID:%1").arg(reply->userId));
    return true;
}

void LokarionMain::OnNetworkError(QNetworkReply::NetworkError code)
{
    const auto* reply = qobject_cast<QNetworkReply*>(sender());
    webChecks->ReportNetworkError(code, reply ? reply->errorString() : QString());
}

void LokarionMain::OnAboutDlg()
{
    DlgAbout dialog(this);
    dialog.exec();
}

// ---- Editors and dialogs ----

void LokarionMain::OnOpenDlgSettings()
{
    const QString previousFolder = settings->GetWorkFolder();
    openers->RunSettings();
    ShowInterfaceSettings();
    // The loaded configuration is still the one in effect: its displays stay available.
    ShowDisplayButtons();
    const QString workFolder = settings->GetWorkFolder();
    if (workFolder == previousFolder)
        return;
    EnsureWorkFolders();
    MigrateFolders(previousFolder, workFolder);
}

void LokarionMain::OnOpenDlgLocoAssign()
{
    for (const QString& name : openers->RunLocoAssign(ui->lineEdit_loconame))
        Log("(Main) - locos.cfg cannot hold the configuration name \"" + name
                + "\"; Save was refused while it was listed",
            2);
    OnLoadLocoConfig();
}

void LokarionMain::OnOpenDlgOverviewControllerlist()
{
    DlgOverviewControllerlist* overview = openers->OpenOverview();
    overviewDialog = overview;
    connect(this, &LokarionMain::sigControllers, overview, &DlgOverviewControllerlist::OnUpdateControllerList);
    // The next poll tick starts the worker.
    QueueJob(4, "Get ControllerlistValue", false);
}

void LokarionMain::OnSaveControllerlist()
{
    const QString path = EditorOpeners::ControllerListPath(settings->GetWorkFolder(), currentLocoName);
    QString reason;
    if (controllerList.SaveToFile(path, &reason))
        Log("(Main) - Controllerliste gespeichert: " + path, 1);
    else
        Log("(Main) - Controllerliste nicht gespeichert: " + path + " (" + reason + ")", 3);
}

void LokarionMain::OnOpenWorkDirectory()
{
    Folders().Show(settings->GetWorkFolder());
}

void LokarionMain::ReportSettingsFileProblems()
{
    const QString what = settings->DamagedFileWasNoText() ? QString::fromUtf8("ist keine lesbare Textdatei")
                                                          : QString::fromUtf8("war beschädigt");
    if (!settings->DamagedFileMovedTo().isEmpty()) {
        Log(QString::fromUtf8("(Main) - lokarion.ini %1 und wurde nach %2 verschoben").arg(what, settings->DamagedFileMovedTo()),
            3);
        // Every setting is back to its default: the user must know why, and where the old file is.
        Warn(QString::fromUtf8("Die Einstellungsdatei lokarion.ini %1 und wurde nach\n%2\n"
                               "verschoben. Alle Einstellungen stehen auf ihren Vorgaben.")
                 .arg(what, settings->DamagedFileMovedTo()));
    } else if (settings->DamagedFileIgnored())
        Log(QString::fromUtf8("(Main) - lokarion.ini %1 und bleibt in diesem Lauf unbeachtet").arg(what), 3);
    // "locos.cfg" is read whenever a loco comes: one that cannot be read is said in the log
    // pane when it is moved aside.
    LocoAssignmentFile::SetDamageReport([window = QPointer<LokarionMain>(this)](const QString& line) {
        if (window)
            window->Log(line, 3);
    });
    for (const QString& note : settings->UnusableValueNotes())
        Log(note, 2);
    if (!settings->FileWritable()) {
        // The running distances live in the work folder, which is the data folder by default.
        const bool distances = !AppSettings::FolderTakesFiles(settings->GetWorkFolder() + "/runningdistance");
        const QString folder = QFileInfo(settings->FileName()).absolutePath();
        Log(QString("(Main) - The data folder %1 cannot be written: %2 will not be kept")
                .arg(folder, distances ? "settings and running distance" : "settings"),
            3);
        Warn(QString::fromUtf8("Der Datenordner %1 kann nicht beschrieben werden.\n"
                                      "%2 werden nicht gespeichert.")
                        .arg(folder, distances ? QString::fromUtf8("Einstellungen und Laufleistung")
                                               : QString::fromUtf8("Einstellungen")));
    }
}

void LokarionMain::Warn(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, "Lokarion", text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// ---- Running distance ----

void LokarionMain::ReadRunningDistance()
{
    if (currentLocoName.isEmpty())
        return;
    const QString path = RunningDistanceFile::PathFor(settings->GetWorkFolder(), currentLocoName);
    QString reason;
    if (!RunningDistanceFile::Read(path, &trainData.intern.runningDistance, &reason) && !reason.isEmpty())
        Log("(Main) - Laufleistung nicht gelesen: " + path + " (" + reason + ")", 3);
}

void LokarionMain::SaveRunningDistance()
{
    if (currentLocoName.isEmpty())
        return;
    // Before the first train data the distance is not the loco's own yet.
    if (trainData.latitude == 0)
        return;
    const QString path = RunningDistanceFile::PathFor(settings->GetWorkFolder(), currentLocoName);
    QString reason;
    if (!RunningDistanceFile::Write(path, trainData.intern.runningDistance, &reason))
        Log("(Main) - Laufleistung nicht gespeichert: " + path + " (" + reason + ")", 3);
}

// ---- Driver status, trip records and copying user files ----

void LokarionMain::SetUpDriverStatus()
{
    driverStatus = std::make_unique<TrainDriverStatus>(settings.get(), ui->actionStart_Record, this,
                                                       [this](const QString& text, int level) { Log(text, level); });
    connect(driverStatus->Network(), &QNetworkAccessManager::finished, this,
            &LokarionMain::OnNetTrainDriverStatusFinished);
    // triggered only: the tick unchecks the action through setChecked without a stop question.
    connect(ui->actionStart_Record, &QAction::triggered, this, &LokarionMain::OnStartStopRecord);
    connect(ui->action_copy_files, &QAction::triggered, this, &LokarionMain::OnOpenCopyDialog);
}

void LokarionMain::WatchDriverStatusReply(QNetworkReply* reply)
{
    if (reply)
        connect(reply, &QNetworkReply::errorOccurred, this, &LokarionMain::OnNetTrainDriverStatusError);
}

void LokarionMain::OnTimeTrainDriverStatus()
{
    WatchDriverStatusReply(driverStatus->Tick(trainData, IsConnected(), recordStart));
}

void LokarionMain::OnStartStopRecord()
{
    if (ui->actionStart_Record->isChecked()) {
        // The first line comes with the next tick.
        ui->actionStart_Record->setText("Stop Record");
        recordStart = Clock::Now();
        return;
    }
    ui->actionStart_Record->setText("Start Record");
    if (driverStatus->AskToSendRecord())
        OnSendRecordToServer();
}

void LokarionMain::OnSendRecordToServer()
{
    WatchDriverStatusReply(driverStatus->SendRecord(trainData.locoName, recordStart));
}

void LokarionMain::OnNetTrainDriverStatusFinished(QNetworkReply* reply)
{
    driverStatus->HandleFinished(reply);
}

void LokarionMain::OnNetTrainDriverStatusError(QNetworkReply::NetworkError /*code*/)
{
}

void LokarionMain::OnOpenCopyDialog()
{
    UserFileCopy(this).Run(settings->GetWorkFolder());
}

void LokarionMain::OnOpenCabEditor()
{
    auto* editor = new MainCabEditor(this, settings.get());
    editor->show();
}

void LokarionMain::OnOpenWindowCreateRoadMap()
{
    auto* editor = new WindowRoadMapEditor(settings.get(), &trainData, this);
    editor->show();
}

void LokarionMain::OnOpenWindowCreateTrainSchedule()
{
    auto* editor = new WindowTrainScheduleEditor(settings.get(), &trainData, this);
    editor->show();
}

// ---- Displays ----

void LokarionMain::OnOpenEbuLa()
{
    if (!displayOpener->OpenEbula())
        return;
    ui->actionToolEbuLa->setEnabled(false);
    ebulaOpen = true;
}

void LokarionMain::OnOpenMFA()
{
    if (!displayOpener->OpenMfa(currentLocoName)) {
        LogNoDisplay("MFA");
        return;
    }
    ui->action_openMFA->setEnabled(false);
}

void LokarionMain::OnOpenMTD()
{
    if (!displayOpener->OpenMtd()) {
        LogNoDisplay("MTD");
        return;
    }
    ui->action_openwidgetMTD->setEnabled(false);
}

// The button was enabled by a loaded configuration whose display number has no such window
// (a damaged or hand-edited file): the press must not pass without a word.
void LokarionMain::LogNoDisplay(const QString& kind)
{
    Log(QString("(Main) - Display %1 of the loco configuration has no %2 window").arg(locoData.Display).arg(kind), 2);
}

void LokarionMain::OnOpenDisplayPressure() { displayOpener->OpenPressure(); }

void LokarionMain::OnPushButtonTest() { displayOpener->OpenTestDev(); }

void LokarionMain::OnCloseEbula()
{
    ui->actionToolEbuLa->setEnabled(true);
    ebulaOpen = false;
}

// The opener says so once per window, when the window is gone. The button then follows the
// configuration: after a change to a loco without one it stays off, so that it cannot open a
// window for the previous loco's configuration.
void LokarionMain::OnCloseMFA() { ShowDisplayButtons(); }

void LokarionMain::OnCloseMTD() { ShowDisplayButtons(); }

void LokarionMain::ShowDisplayButtons()
{
    ui->action_openMFA->setEnabled(displayOpener->ChoosesMfa() && !displayOpener->MfaOpen());
    ui->action_openwidgetMTD->setEnabled(displayOpener->ChoosesMtd() && !displayOpener->MtdOpen());
}

// A new configurator each time, not modal; its Save reloads the configuration of the
// current loco.
void LokarionMain::OnOpenDlgTrainConfigurator()
{
    auto* dialog = new DlgTrainConfigurator(settings.get(), &controllerList, &currentLocoName, this, {});
    connect(dialog, &QDialog::accepted, this, &LokarionMain::OnLoadLocoConfig);
    dialog->show();
}

// The shared-file dialog, modal; its lines go to the log while it runs.
void LokarionMain::OnOpenDlgCheckNewFiles()
{
    DlgCheckNewFiles dialog(settings.get(), this);
    connect(&dialog, &DlgCheckNewFiles::sigDebugString, this, &LokarionMain::OnDebugString);
    dialog.exec();
}
