// fake-kestrelink: the tests' fake bridge as a program, so that lokarion can be watched at
// work without a simulator. It listens on 127.0.0.1 and answers like the bridge from a
// scripted loco (see ScriptedLoco.h and the README's testing section).
//
//   fake-kestrelink [--port N] [--verbose] script-file

#include "FakeBridge.h"
#include "ScriptedLoco.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <cstdio>

namespace {
std::optional<QByteArray> Answer(const FakeBridge::Frame& request, const QString& payload)
{
    return FakeBridge::BuildFrame(request.command, request.sequence, payload.toUtf8());
}

// "at <seconds>" counts from the first connection, and the script runs on from there whatever
// connections follow, as a simulator's state does: a program that connects again (Stop and
// Start, or a connection opened afresh after a missed answer) meets the train where it is,
// with the values written back, not back at the script's start.
class ScriptRun
{
public:
    ScriptRun(FakeBridge& bridge, ScriptedLoco& loco, QCoreApplication& app)
        : bridge(bridge), loco(loco), app(app)
    {
    }

    // From any thread, before each answer and on the watch's tick: the first connection starts
    // the clock; each later one is said with how far the script has gone.
    void Check()
    {
        int seen = current.load();
        const int count = bridge.connectionCount();
        if (count == seen || !current.compare_exchange_strong(seen, count))
            return;
        QMetaObject::invokeMethod(&app, [this, count] { Connected(count); }, Qt::QueuedConnection);
    }

    void Watch()
    {
        auto* watch = new QTimer(&app);
        QObject::connect(watch, &QTimer::timeout, [this] { Check(); });
        watch->start(50);
    }

private:
    void Connected(int connection)
    {
        if (clock.isValid()) {
            std::printf("connection %d: the script runs on, %.1f s after the first connection\n", connection,
                        clock.elapsed() / 1000.0);
            std::fflush(stdout);
            return;
        }
        clock.start();
        if (!loco.TimedStatements().isEmpty())
            std::printf("first connection: the timed statements start now\n");
        std::fflush(stdout);
        for (const ScriptedLoco::Timed& step : loco.TimedStatements()) {
            QTimer::singleShot(int(step.seconds * 1000), &app, [this, step] {
                loco.Apply(step.statement);
                std::printf("at %gs: %s\n", step.seconds, qPrintable(step.statement));
                std::fflush(stdout);
            });
        }
    }

    FakeBridge& bridge;
    ScriptedLoco& loco;
    QCoreApplication& app;
    std::atomic<int> current{0};
    QElapsedTimer clock;  // since the first connection; main thread only
};

void InstallHandlers(FakeBridge& bridge, ScriptedLoco& loco, ScriptRun& run, bool verbose)
{
    const auto traced = [verbose, &run](const FakeBridge::Frame& request) {
        run.Check();
        if (verbose)
            std::printf("<- %03d %s\n", request.command, request.payload.constData());
        std::fflush(stdout);
    };
    bridge.setHandler(4, [&loco, traced](const FakeBridge::Frame& r) { traced(r); return Answer(r, loco.TrainData()); });
    bridge.setHandler(5, [&loco, traced](const FakeBridge::Frame& r) { traced(r); return Answer(r, loco.LocoName()); });
    bridge.setHandler(6, [&loco, traced](const FakeBridge::Frame& r) {
        traced(r);
        return Answer(r, loco.Values(QString::fromUtf8(r.payload)));
    });
    bridge.setHandler(7, [&loco, traced](const FakeBridge::Frame& r) { traced(r); return Answer(r, loco.ControllerList()); });
    bridge.setHandler(8, [&loco, &run](const FakeBridge::Frame& r) {
        run.Check();
        const QString answer = loco.SetValue(QString::fromUtf8(r.payload));
        std::printf("write-back %s\n", qPrintable(answer));
        std::fflush(stdout);
        return Answer(r, answer);
    });
    bridge.setHandler(9, [&run](const FakeBridge::Frame& r) {
        run.Check();
        std::printf("train data entered: %s\n", r.payload.constData());
        std::fflush(stdout);
        return Answer(r, "OK");
    });
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("fake-kestrelink");
    QCommandLineParser parser;
    parser.setApplicationDescription("A stand-in Kestrelink bridge on 127.0.0.1 that drives a scripted loco.");
    parser.addHelpOption();
    parser.addOption({"port", "TCP port to listen on (default 47812).", "port", "47812"});
    parser.addOption({"verbose", "Print every request."});
    parser.addPositionalArgument("script", "The script file of the loco.");
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(1);

    ScriptedLoco loco;
    QString error;
    if (!loco.Load(parser.positionalArguments().first(), &error)) {
        std::fprintf(stderr, "fake-kestrelink: %s\n", qPrintable(error));
        return 1;
    }
    bool portOk = false;
    const uint port = parser.value("port").toUInt(&portOk);
    if (!portOk || port == 0 || port > 65535) {
        std::fprintf(stderr, "fake-kestrelink: bad port %s\n", qPrintable(parser.value("port")));
        return 1;
    }
    FakeBridge bridge{static_cast<quint16>(port)};
    if (!bridge.isListening()) {
        std::fprintf(stderr, "fake-kestrelink: cannot listen on 127.0.0.1:%u: %s\n", port,
                     qPrintable(bridge.listenError()));
        return 1;
    }
    ScriptRun run(bridge, loco, app);
    InstallHandlers(bridge, loco, run, parser.isSet("verbose"));
    run.Watch();
    std::printf("fake-kestrelink listening on 127.0.0.1:%u, loco \"%s\"\n", unsigned(bridge.port()),
                qPrintable(loco.LocoName()));
    std::fflush(stdout);
    return app.exec();
}
