// fake-kestrelink: the tests' fake bridge as a program, so that lokarion can be watched at
// work without a simulator. It listens on 127.0.0.1 and answers like the bridge from a
// scripted loco (see ScriptedLoco.h and the README's testing section).
//
//   fake-kestrelink [--port N] [--verbose] script-file

#include "FakeBridge.h"
#include "ScriptedLoco.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace {
std::optional<QByteArray> Answer(const FakeBridge::Frame& request, const QString& payload)
{
    return FakeBridge::BuildFrame(request.command, request.sequence, payload.toUtf8());
}

void InstallHandlers(FakeBridge& bridge, ScriptedLoco& loco, bool verbose)
{
    const auto traced = [verbose](const FakeBridge::Frame& request) {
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
    bridge.setHandler(8, [&loco](const FakeBridge::Frame& r) {
        const QString answer = loco.SetValue(QString::fromUtf8(r.payload));
        std::printf("write-back %s\n", qPrintable(answer));
        std::fflush(stdout);
        return Answer(r, answer);
    });
    bridge.setHandler(9, [](const FakeBridge::Frame& r) {
        std::printf("train data entered: %s\n", r.payload.constData());
        std::fflush(stdout);
        return Answer(r, "OK");
    });
}

void ScheduleTimedStatements(ScriptedLoco& loco)
{
    for (const ScriptedLoco::Timed& step : loco.TimedStatements()) {
        QTimer::singleShot(int(step.seconds * 1000), [&loco, step] {
            loco.Apply(step.statement);
            std::printf("at %gs: %s\n", step.seconds, qPrintable(step.statement));
            std::fflush(stdout);
        });
    }
}

// "at <seconds>" counts from the first connection, so that a script runs the same however long
// after the tool's start the program connects.
void ScheduleTimedStatementsOnFirstConnection(FakeBridge& bridge, ScriptedLoco& loco, QCoreApplication& app)
{
    if (loco.TimedStatements().isEmpty())
        return;
    auto* watch = new QTimer(&app);
    QObject::connect(watch, &QTimer::timeout, [watch, &bridge, &loco] {
        if (bridge.connectionCount() == 0)
            return;
        watch->stop();
        watch->deleteLater();
        std::printf("first connection: the timed statements start now\n");
        std::fflush(stdout);
        ScheduleTimedStatements(loco);
    });
    watch->start(50);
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
    InstallHandlers(bridge, loco, parser.isSet("verbose"));
    ScheduleTimedStatementsOnFirstConnection(bridge, loco, app);
    std::printf("fake-kestrelink listening on 127.0.0.1:%u, loco \"%s\"\n", unsigned(bridge.port()),
                qPrintable(loco.LocoName()));
    std::fflush(stdout);
    return app.exec();
}
