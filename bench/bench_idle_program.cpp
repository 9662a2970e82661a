// What the program costs while the user only drives: the CPU time of the whole process over
// a stretch of wall time, connected to fake-kestrelink (a separate process, so the bridge's
// own work is not counted) at the default 500 ms poll interval with the BR 145 script.
//   1. the bare poll loop: the worker, the bridge interface and its connection, driven by a
//      plain timer with the jobs a poll tick queues, no window (the reference);
//   2. the whole program (the real main window, offscreen), connected, no display open;
//   3. the same with the MFA, the MTD and the EbuLa open.
// Prints each as a share of one core and the ratios of 2 and 3 against 1 (goal for 2: at
// most 3).
// Run: build/bench/bench_idle_program [seconds per stretch, default 30]

#include "AppSettings.h"
#include "BenchHome.h"
#include "CoreResources.h"
#include "Job.h"
#include "LocoData.h"
#include "LokarionMain.h"
#include "TSClientThread.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {
const QString locoName = QStringLiteral("DB BR 145:Expert");

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The process's CPU time while the event loop runs for `seconds` of wall time, as a share
// of one core in per cent.
double CpuShareOver(int seconds)
{
    const double start = ProcessCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return (ProcessCpuSeconds() - start) * 100.0 / seconds;
}

quint16 FreePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        qFatal("no free port");
    return probe.serverPort();
}

// fake-kestrelink with the BR 145 script, until it says it listens.
void StartBridge(QProcess& bridge, quint16 port)
{
    bridge.setProcessChannelMode(QProcess::MergedChannels);
    bridge.start(QStringLiteral(FAKE_KESTRELINK),
                 {QStringLiteral("--port"), QString::number(port), QStringLiteral(TOOLS_DIR "/br145.loco")});
    QByteArray said;
    if (!RunEventsUntil(
            [&] {
                said += bridge.readAll();
                return said.contains("listening");
            },
            15000, 20))
        qFatal("fake-kestrelink did not start: %s", said.constData());
}

// The settings a user has after choosing the bridge in the settings dialog, and the BR 145
// configuration assigned to the script's loco.
void PrepareSettingsAndWorkFolder(quint16 port)
{
    AppSettings settings;
    settings.SetInterfaceType(1);
    settings.SetEthernetIp(QStringLiteral("127.0.0.1"));
    settings.SetEthernetPort(port);
    settings.SetUpdateInterval(500);
    settings.SetCheckVersion(false);
    settings.SetUserSendData(false);
    if (!settings.Sync())
        qFatal("cannot write the settings file");
    const QString work = settings.GetWorkFolder();
    QDir().mkpath(work + "/lococonfig");
    // The example configuration asks for the MTD; the MFA is asked for too, so that both
    // display buttons open a window.
    LocoData config;
    if (!config.ReadFile(QStringLiteral(TOOLS_DIR "/br145.cfg")))
        qFatal("cannot read the BR 145 configuration");
    config.IsDDI = true;
    config.IsDMI = true;
    if (!config.WriteFile(work + "/lococonfig/br145.cfg"))
        qFatal("cannot write the BR 145 configuration");
    QVector<LocoAssignment> assignments;
    assignments.append({"BR145", "br145.cfg", {locoName}});
    if (!LocoData::WriteLocoAssignments(work + "/locos.cfg", assignments))
        qFatal("cannot write the loco assignments");
}

// The reference: a poll tick's jobs (train data, the configured values, the loco name every
// tenth tick) queued on the worker by a plain 500 ms timer, the answers delivered to a
// receiver in this thread that does nothing with them.
double BarePollLoop(AppSettings& settings, quint16 port, int seconds, int& answers)
{
    LocoData config;
    config.ReadFile(QStringLiteral(TOOLS_DIR "/br145.cfg"));
    const QString ids = config.GetControllerIdList();

    TSClientThread worker(&settings);
    QObject sink;
    bool connected = false;
    answers = 0;
    QObject::connect(&worker, &TSClientThread::sigJobFinished, &sink, [&](Job job) {
        if (job.type == 0)
            connected = job.text == QLatin1String("CONNECTED");
        ++answers;
    });
    QObject::connect(&worker, &TSClientThread::sigDebugString, &sink, [](const QString&, int) {});
    worker.AddJob(Job(0, QStringLiteral("127.0.0.1;%1").arg(port)));
    worker.AddJob(Job(3, QStringLiteral("Controller List")));
    worker.start(QThread::InheritPriority);
    if (!RunEventsUntil([&] { return connected && answers >= 2; }, 15000, 20))
        qFatal("the bare worker did not connect");

    QTimer tick;
    int ticks = 0;
    QObject::connect(&tick, &QTimer::timeout, &sink, [&] {
        worker.AddJob(Job(10, QStringLiteral("Get TrainData")));
        worker.AddJob(Job(7, ids));
        if (++ticks % 10 == 0)
            worker.AddJob(Job(5, QStringLiteral("Get Loco Name")));
        worker.start(QThread::InheritPriority);
    });
    tick.start(settings.GetUpdateInterval());
    answers = 0;
    const double share = CpuShareOver(seconds);
    tick.stop();
    worker.wait();
    worker.AddJob(Job(1, QStringLiteral("Disconnect")));
    worker.start(QThread::InheritPriority);
    worker.wait();
    return share;
}

QAction* ActionOf(LokarionMain& window, const char* name)
{
    auto* action = window.findChild<QAction*>(name);
    if (!action)
        qFatal("no action %s", name);
    return action;
}

struct ProgramShares
{
    double idle = 0;
    double withDisplays = 0;
};

ProgramShares WholeProgram(int seconds)
{
    ProgramShares shares;
    LokarionMain window;
    window.show();
    auto* button = window.findChild<QPushButton*>("pushButton_clientStartStop");
    auto* name = window.findChild<QLineEdit*>("lineEdit_loconame");
    button->click();
    if (!RunEventsUntil([&] { return name->text() == locoName && ActionOf(window, "action_openMFA")->isEnabled(); }, 15000, 20))
        qFatal("the program did not connect and load the BR 145 configuration");
    // The first answers and log lines settle before the stretch begins.
    CpuShareOver(2);
    shares.idle = CpuShareOver(seconds);

    const int windowsBefore = QApplication::topLevelWidgets().size();
    for (const char* action : {"action_openMFA", "action_openwidgetMTD", "actionToolEbuLa"})
        ActionOf(window, action)->trigger();
    if (!RunEventsUntil([&] { return QApplication::topLevelWidgets().size() >= windowsBefore + 3; }, 15000, 20))
        qFatal("the displays did not open");
    CpuShareOver(2);
    shares.withDisplays = CpuShareOver(seconds);

    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != &window && widget->isVisible())
            widget->close();
    button->click();
    RunEventsUntil([&] { return button->text() == QLatin1String("Start"); }, 15000, 20);
    return shares;
}
}

int main(int argc, char** argv)
{
    const BenchHome home;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lokarion");
    InitCoreResources();
    const int seconds = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 30;

    QProcess bridge;
    const quint16 port = FreePort();
    StartBridge(bridge, port);
    PrepareSettingsAndWorkFolder(port);

    int answers = 0;
    double bare = 0;
    {
        AppSettings settings;
        bare = BarePollLoop(settings, port, seconds, answers);
    }
    const ProgramShares program = WholeProgram(seconds);
    bridge.kill();
    bridge.waitForFinished();

    std::printf("CPU of the process over %d s each, polling fake-kestrelink every 500 ms:\n", seconds);
    std::printf("  bare poll loop (reference, %d answers)    %6.3f %% of a core\n", answers, bare);
    std::printf("  whole program, no display open            %6.3f %% of a core   ratio %5.2f x (goal at most 3)\n",
                program.idle, program.idle / bare);
    std::printf("  whole program, MFA, MTD and EbuLa open    %6.3f %% of a core   ratio %5.2f x\n",
                program.withDisplays, program.withDisplays / bare);
    return 0;
}
