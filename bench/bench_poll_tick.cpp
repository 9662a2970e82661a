// Cost of one poll tick of the main window while connected to the bridge: train data, the
// values of a 68-slot configuration and the loco name, queued by the real LokarionMain
// (offscreen) on its TSClientThread, which asks the fake bridge on 127.0.0.1, and the
// answers handled by the window's own result slot, log lines included.
// Measured as CPU time of both threads per tick (the bridge's own thread is not counted),
// beside the CPU time of three bare loopback round trips of the same requests.
// Run: build/bench/bench_poll_tick [ticks]

#include "AppSettings.h"
#include "BenchHome.h"
#include "BridgeTelegram.h"
#include "BridgeTimings.h"
#include "CoreResources.h"
#include "FakeBridge.h"
#include "Job.h"
#include "LocoData.h"
#include "LokarionMain.h"
#include "TSClientThread.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
double ThreadCpuUs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

double ProcessCpuUs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

int FramesOf(const FakeBridge& bridge, int command)
{
    const QVector<FakeBridge::Frame> frames = bridge.frames();
    return int(std::count_if(frames.begin(), frames.end(),
                             [command](const FakeBridge::Frame& frame) { return frame.command == command; }));
}

double Mean(const std::vector<double>& samples)
{
    double total = 0;
    for (double s : samples)
        total += s;
    return total / samples.size();
}

// 68 controllers, ids 0 to 67, and a configuration whose 68 slots use them all.
QString ControllerListText()
{
    QString text;
    for (int id = 0; id < LocoData::SlotCount; ++id)
        text += QStringLiteral("%1::Controller %1::0::100::").arg(id);
    return text;
}

// The window's settings and a work folder in which the bridge's loco has that configuration.
// The base interval is so long that the poll timer never ticks on its own: the ticks are
// the bench's. The log level is the settings' default, so the worker's job lines are
// offered to the log and filtered out, as for most users.
void PrepareSettingsAndWorkFolder(quint16 port)
{
    AppSettings settings;
    settings.SetInterfaceType(1);
    settings.SetEthernetIp(QStringLiteral("127.0.0.1"));
    settings.SetEthernetPort(port);
    settings.SetUpdateInterval(100000000);
    settings.SetLogLevel(1);
    settings.SetLogAsFile(false);
    settings.SetCheckVersion(false);
    settings.SetUserSendData(false);
    if (!settings.Sync())
        qFatal("cannot write the settings file");

    const QString work = settings.GetWorkFolder();
    QDir().mkpath(work + "/lococonfig");
    LocoData written;
    for (int i = 0; i < LocoData::SlotCount; ++i)
        written.Slot(i)->CtrlID = i;
    if (!written.WriteFile(work + "/lococonfig/full.cfg"))
        qFatal("cannot write the 68-slot configuration");
    QVector<LocoAssignment> assignments;
    assignments.append({"Full", "full.cfg", {FakeBridge::DefaultLocoName}});
    if (!LocoData::WriteLocoAssignments(work + "/locos.cfg", assignments))
        qFatal("cannot write the loco assignments");
}

struct TickFigures
{
    std::vector<double> guiUs;
    std::vector<double> workerUs;
};

// Start pressed, the loco known and its configuration loaded; then each tick is the
// window's own poll tick, which asks for the loco name every time.
TickFigures MeasureTicks(int ticks, LokarionMain& window, FakeBridge& bridge)
{
    auto* button = window.findChild<QPushButton*>("pushButton_clientStartStop");
    auto* locoName = window.findChild<QLineEdit*>("lineEdit_loconame");
    button->click();
    if (!RunEventsUntil([&] { return locoName->text() == FakeBridge::DefaultLocoName; }))
        qFatal("the window did not connect to the fake bridge");
    auto* worker = window.findChild<TSClientThread*>();

    // Runs in the worker thread: its CPU time so far, as each run is a thread of its own.
    std::atomic<double> workerCpuAtLastAnswer{0};
    QObject::connect(worker, &TSClientThread::sigJobFinished, worker,
                     [&](Job) { workerCpuAtLastAnswer = ThreadCpuUs(); }, Qt::DirectConnection);
    // Queued jobs are counted by the line the worker logs for each, answers once the window
    // has handled them (this connection is served after the window's own).
    QEventLoop loop;
    int queued = 0;
    int answered = 0;
    QObject receiver;
    QObject::connect(worker, &TSClientThread::sigDebugString, &receiver, [&](const QString& text) {
        if (text.startsWith(QLatin1String("(Thread) - new Job: ")))
            ++queued;
    });
    QObject::connect(worker, &TSClientThread::sigJobFinished, &receiver, [&](Job) {
        if (++answered == queued)
            loop.quit();
    });

    const int valueRequestsBefore = FramesOf(bridge, 6);
    const int nameRequestsBefore = FramesOf(bridge, 5);
    TickFigures figures;
    for (int tick = 0; tick < ticks; ++tick) {
        worker->wait();  // the previous run has returned, so the next one is a fresh thread
        answered = queued = 0;
        const double start = ThreadCpuUs();
        window.OnTimeOnSeconds();
        loop.exec();
        figures.guiUs.push_back(ThreadCpuUs() - start);
        figures.workerUs.push_back(workerCpuAtLastAnswer);
    }
    if (FramesOf(bridge, 6) - valueRequestsBefore != ticks)
        qFatal("the ticks did not ask for the configured values");
    if (FramesOf(bridge, 5) - nameRequestsBefore != ticks)
        qFatal("the ticks did not ask for the loco name");

    button->click();
    if (!RunEventsUntil([&] { return button->text() == QLatin1String("Start"); }))
        qFatal("the window did not disconnect");
    return figures;
}

// What a tick pays for the worker's thread alone: a run on an empty queue starts a thread
// that returns at once. Process time, as nothing else runs meanwhile.
std::vector<double> MeasureEmptyRuns(int ticks, AppSettings& settings)
{
    TSClientThread worker(&settings);
    std::vector<double> samples;
    for (int tick = 0; tick < ticks; ++tick) {
        const double start = ProcessCpuUs();
        worker.start(QThread::InheritPriority);
        worker.wait();
        samples.push_back(ProcessCpuUs() - start);
    }
    return samples;
}

// The same three requests over a plain socket, each waiting for its answer.
std::vector<double> MeasureBareRoundTrips(int ticks, FakeBridge& bridge, const QString& ids)
{
    const QByteArray requests[] = {BridgeTelegram(4, 3, "Get Train data").GetFrame(),
                                   BridgeTelegram(6, 4, ids).GetFrame(),
                                   BridgeTelegram(5, 5, "Get Loco name").GetFrame()};
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), bridge.port());
    if (!socket.waitForConnected(5000))
        qFatal("bare socket: no connection");
    std::vector<double> samples;
    for (int tick = 0; tick < ticks; ++tick) {
        const double start = ThreadCpuUs();
        for (const QByteArray& request : requests) {
            socket.write(request);
            socket.waitForBytesWritten(5000);
            // One answer frame: its header gives its length.
            QByteArray answer;
            while (answer.size() < 8 || answer.size() < answer.mid(1, 6).toInt() + 8) {
                if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(5000))
                    qFatal("bare socket: no answer");
                answer += socket.readAll();
            }
        }
        samples.push_back(ThreadCpuUs() - start);
    }
    return samples;
}
}

int main(int argc, char** argv)
{
    const BenchHome home;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lokarion");
    InitCoreResources();
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("lokarion.bridge=false"));
    const int ticks = argc > 1 ? std::max(10, QByteArray(argv[1]).toInt()) : 2000;

    BridgeTimings timings;
    timings.handshakePauseMs = 0;
    BridgeTimings::SetCurrent(timings);
    FakeBridge bridge;
    bridge.setAnswer(7, ControllerListText());
    PrepareSettingsAndWorkFolder(bridge.port());

    TickFigures tick;
    {
        LokarionMain window;
        tick = MeasureTicks(ticks, window, bridge);
    }
    AppSettings settings;
    QStringList ids;
    for (int id = 0; id < LocoData::SlotCount; ++id)
        ids << QString::number(id);
    const std::vector<double> bare = MeasureBareRoundTrips(ticks, bridge, ids.join(':'));
    const std::vector<double> emptyRuns = MeasureEmptyRuns(ticks, settings);

    std::vector<double> total(tick.guiUs.size());
    for (size_t i = 0; i < total.size(); ++i)
        total[i] = tick.guiUs[i] + tick.workerUs[i];
    std::printf("Poll tick (train data, 68 values, loco name), %d ticks, CPU time per tick:\n", ticks);
    std::printf("  GUI thread                                median %8.1f us   mean %8.1f us\n",
                Median(tick.guiUs), Mean(tick.guiUs));
    std::printf("  worker thread                             median %8.1f us   mean %8.1f us\n",
                Median(tick.workerUs), Mean(tick.workerUs));
    std::printf("  both threads                              median %8.1f us   mean %8.1f us\n", Median(total),
                Mean(total));
    std::printf("  three bare loopback round trips (reference) median %6.1f us   mean %8.1f us\n",
                Median(bare), Mean(bare));
    std::printf("  of which a worker run's thread start and end   median %6.1f us\n", Median(emptyRuns));
    std::printf("  ratio (median, goal at most 3)            %8.2f x\n", Median(total) / Median(bare));
    return 0;
}
