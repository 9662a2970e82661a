// Cost of one poll tick of the main window while connected to the bridge: train data, the
// values of a 68-slot configuration and the loco name, queued on a TSClientThread that asks
// the fake bridge on 127.0.0.1, and the answers handled as the main window handles them.
// Measured as CPU time of both threads per tick (the bridge's own thread is not counted),
// beside the CPU time of three bare loopback round trips of the same requests.
// Run: build/bench/bench_poll_tick [ticks]

#include "AppSettings.h"
#include "BridgeTelegram.h"
#include "BridgeTimings.h"
#include "ControllerList.h"
#include "FakeBridge.h"
#include "Job.h"
#include "LocoData.h"
#include "TSClientThread.h"
#include "TrainData.h"
#include "TrainDataText.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTemporaryDir>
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

void LoadFullConfiguration(LocoData& config, const QString& folder)
{
    LocoData written;
    for (int i = 0; i < LocoData::SlotCount; ++i)
        written.Slot(i)->CtrlID = i;
    const QString path = folder + "/full.cfg";
    if (!written.WriteFile(path) || !config.ReadFile(path))
        qFatal("cannot write or read the 68-slot configuration");
    if (config.GetControllerIdList().split(':').size() != LocoData::SlotCount)
        qFatal("the configuration does not use 68 controllers");
}

// The main window's side of the three answers.
struct GuiSide
{
    ControllerList controllers;
    LocoData config;
    TrainData trainData;
    TrainDataText trainDataText;
    QString locoName;
    int handled = 0;

    void Handle(const Job& job)
    {
        ++handled;
        if (job.type == 10)
            trainDataText.Apply(job.text, trainData);
        else if (job.type == 7)
            config.UpdateControllerValues(Values(job.text));
        else if (job.type == 5 && job.text != locoName)
            locoName = job.text;
    }

    QVector<VControllerBase> Values(const QString& text) const
    {
        QVector<VControllerBase> values;
        for (const QString& group : text.split(QStringLiteral("::"), Qt::SkipEmptyParts)) {
            const QStringList fields = group.split(':');
            VControllerBase controller;
            if (fields.size() != 2 || !controllers.FindById(fields[0].toInt(), controller))
                continue;
            controller.CtrlValue = fields[1].toFloat();
            values.append(controller);
        }
        return values;
    }
};

struct TickFigures
{
    std::vector<double> guiUs;
    std::vector<double> workerUs;
};

TickFigures MeasureTicks(int ticks, AppSettings& settings, FakeBridge& bridge, GuiSide& gui)
{
    TSClientThread worker(&settings);
    qRegisterMetaType<Job>("Job");
    // Runs in the worker thread: its CPU time so far, as each run is a thread of its own.
    std::atomic<double> workerCpuAtLastAnswer{0};
    QObject::connect(&worker, &TSClientThread::sigJobFinished, &worker,
                     [&](Job) { workerCpuAtLastAnswer = ThreadCpuUs(); }, Qt::DirectConnection);
    QEventLoop loop;
    int expected = 0;
    QObject receiver;
    QObject::connect(&worker, &TSClientThread::sigJobFinished, &receiver, [&](Job job) {
        gui.Handle(job);
        if (gui.handled == expected)
            loop.quit();
    });

    expected = 1;
    worker.AddJob(Job(0, bridge.connectText()));
    worker.start();
    loop.exec();
    if (!worker.IsConnected())
        qFatal("worker not connected to the fake bridge");

    const QString ids = gui.config.GetControllerIdList();
    TickFigures figures;
    for (int tick = 0; tick < ticks; ++tick) {
        worker.wait();  // the previous run has returned, so the next one is a fresh thread
        const double start = ThreadCpuUs();
        expected = gui.handled + 3;
        worker.AddJob(Job(10, QStringLiteral("Get TrainData")));
        worker.AddJob(Job(7, ids));
        worker.AddJob(Job(5, QStringLiteral("Get Loco Name")));
        worker.start(QThread::InheritPriority);
        loop.exec();
        figures.guiUs.push_back(ThreadCpuUs() - start);
        figures.workerUs.push_back(workerCpuAtLastAnswer);
    }
    worker.AddJob(Job(1, QStringLiteral("Disconnect")));
    expected = gui.handled + 1;
    worker.start();
    loop.exec();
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
    // A settings file of its own, never the user's.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Lokarion");
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("lokarion.bridge=false"));
    const int ticks = argc > 1 ? std::max(10, QByteArray(argv[1]).toInt()) : 2000;

    BridgeTimings timings;
    timings.handshakePauseMs = 0;
    BridgeTimings::SetCurrent(timings);
    FakeBridge bridge;
    bridge.setAnswer(7, ControllerListText());

    AppSettings settings;
    settings.SetInterfaceType(1);
    GuiSide gui;
    gui.controllers.ParseList(ControllerListText(), true);
    LoadFullConfiguration(gui.config, home.path());

    const TickFigures tick = MeasureTicks(ticks, settings, bridge, gui);
    const std::vector<double> bare = MeasureBareRoundTrips(ticks, bridge, gui.config.GetControllerIdList());
    const std::vector<double> emptyRuns = MeasureEmptyRuns(ticks, settings);
    if (gui.trainData.hour != 12 || gui.locoName != FakeBridge::DefaultLocoName)
        qFatal("the answers did not arrive as expected");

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
