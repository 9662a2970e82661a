#include "LokarionMain.h"

#include "AppSettings.h"
#include "DlgAbout.h"
#include "FileVersionInfo.h"
#include "RunningDistanceFile.h"
#include "ScreenInfo.h"
#include "WebServiceChecks.h"
#include "WorkFolders.h"
#include "ui_LokarionMain.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QLabel>
#include <QMessageBox>
#include <QSslSocket>
#include <QTextStream>
#include <QThread>
#include <QTimer>

LokarionMain::LokarionMain(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::LokarionMainClass>())
{
    ui->setupUi(this);
    setWindowTitle(windowTitle() + " x64");

    // The openers behind the menu actions and the start button are connected here as
    // their slots arrive; Exit is wired by the form.
    connect(ui->actionAbout, SIGNAL(triggered()), this, SLOT(OnAboutDlg()));
    connect(ui->actionCheck_Update, SIGNAL(triggered()), this, SLOT(OnCheckNewVersion()));

    // The poll tick; started only while a connection is up.
    pollTimer = new QTimer(this);

    // The driver-status timer (every 30 s, whether connected or not) is created here.

    settings = std::make_unique<AppSettings>(this);
    // The start-up animation of the displays is chosen per run, never remembered.
    settings->SetDisplaysStartup(false);
    webChecks = new WebServiceChecks(settings.get(), this, [this](const QString& text, int level) { Log(text, level); },
                                     this);

    ScaleToolBarIcons();
    SetUpStatusBar();
    // The version of the installed file, which may differ from the built-in one that the
    // version check compares.
    versionLabel->setText(FileVersionInfo::ProgramVersionText());
    RestoreWindowLayout();
    // The style sheet came with the form.

    EnsureWorkFolders();

    ShowInterfaceSettings();

    // Run from the event loop, when the window is on screen and can parent the questions.
    QTimer::singleShot(1000, this, &LokarionMain::OnStartApplication);

    // Only a live connection has a controller list to show or save.
    ui->actionControllerliste_speichern->setEnabled(false);
    ui->action_overview_controllerlist->setEnabled(false);

    LogTlsLibrary();
}

LokarionMain::~LokarionMain() = default;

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
    connectionLabel = new QLabel(QString("%1 not connected").arg(InterfaceTypeName(settings->GetInterfaceType())));
    versionLabel = new QLabel;
    queueLabel = new QLabel(QString());
    const int third = width() / 3;
    for (QLabel* label : {connectionLabel, versionLabel, queueLabel}) {
        label->setMinimumWidth(third);
        ui->statusBar->addWidget(label);
    }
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
    if (connected) {
        QMessageBox::warning(this, "Lokarion", "Stop Server", QMessageBox::Ok);
        event->ignore();
        return;
    }
    if (ebulaOpen || mtdOpen || mfaOpen) {
        QMessageBox::information(this, "Lokarion",
                                 "Bitte alle Anzeigen schliessen,\nbevor Lokarion beendet werden kann.",
                                 QMessageBox::Ok);
        event->ignore();
        return;
    }
    pollTimer->stop();
    StoreSettingsOnClose();
    QMainWindow::closeEvent(event);
}

void LokarionMain::StoreSettingsOnClose()
{
    settings->SetEthernetIp(ui->lineEdit_ip->text());
    settings->SetEthernetPort(quint16(ui->lineEdit_port->text().toUInt()));
    settings->SetMainWindowState(saveState());
    settings->SetMainWindowGeometry(saveGeometry());
    QThread::sleep(1);
    if (!settings->Sync())
        qWarning() << "The settings file could not be written:" << settings->FileName();
}

void LokarionMain::Log(QString text, int level)
{
    OnDebugString(text, level);
}

void LokarionMain::OnDebugString(QString text, int level)
{
    const QDateTime now = QDateTime::currentDateTime();
    AppendToPane(now.toString("HH:mm:ss.zzz") + " " + text, level);
    if (!settings->GetLogAsFile())
        return;
    if (!EnsureLogFileOpen())
        return;
    QTextStream stream(&logFile);
    stream << now.toString("dd.MM.yyyy HH:mm:ss.zzz") << "-" << text << "\n";
    stream.flush();
}

void LokarionMain::AppendToPane(const QString& line, int level)
{
    if (level >= settings->GetLogLevel())
        ui->plainTextEdit_debug->appendPlainText(line);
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
    const QString report = QString("(Main) - Can not open Logfile %1").arg(logFile.fileName());
    AppendToPane(QDateTime::currentDateTime().toString("HH:mm:ss.zzz") + " " + report, 0);
    return false;
}

WorkFolders LokarionMain::Folders()
{
    return WorkFolders(this, [this](const QString& text, int level) { Log(text, level); });
}

void LokarionMain::EnsureWorkFolders()
{
    Folders().Ensure(settings->GetWorkFolder());
}

void LokarionMain::MoveFolderFiles(const QString& source, const QString& target)
{
    Folders().MoveFolderFiles(source, target);
}

void LokarionMain::MigrateFolders(const QString& sourceBase, const QString& targetBase)
{
    Folders().Migrate(sourceBase, targetBase);
}

void LokarionMain::OnStartApplication()
{
    // Older installations kept their folders beside the executable.
    MigrateFolders(QCoreApplication::applicationDirPath(), settings->GetWorkFolder());
    if (settings->GetUserSendData() && OnCheckUserLogin())
        connectionLabel->setText(QString("%1 not connected").arg(InterfaceTypeName(settings->GetInterfaceType())));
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
    connectionLabel->setText("Please wait...Check User Login");
    const std::optional<LoginReply> reply = webChecks->CheckUserLogin();
    if (!reply)
        return false;
    if (!reply->success) {
        connectionLabel->setText(reply->failText);
        return false;
    }
    connectionLabel->setText(QString("success UserID:%1").arg(reply->userId));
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

void LokarionMain::ReadRunningDistance()
{
    if (currentLocoName.isEmpty())
        return;
    RunningDistanceFile::Read(RunningDistanceFile::PathFor(settings->GetWorkFolder(), currentLocoName),
                              &trainData.intern.runningDistance);
}

void LokarionMain::SaveRunningDistance()
{
    if (currentLocoName.isEmpty())
        return;
    // Before the first train data the distance is not the loco's own yet.
    if (trainData.latitude == 0)
        return;
    RunningDistanceFile::Write(RunningDistanceFile::PathFor(settings->GetWorkFolder(), currentLocoName),
                               trainData.intern.runningDistance);
}
