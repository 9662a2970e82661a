// Costs of the bridge connection, each beside a reference measured in the same run:
//  - one request round trip through TSInterfaceBridge against the fake bridge on 127.0.0.1,
//    beside a bare QTcpSocket sending the same request bytes to the same bridge and reading
//    the same answer;
//  - ControllerList::ParseList of a 300-controller list, beside splitting that text alone.
// Run: build/bench/bench_bridge [iterations]

#include "BridgeTelegram.h"
#include "BridgeTimings.h"
#include "ControllerList.h"
#include "FakeBridge.h"
#include "TSInterfaceBridge.h"
#include "WallTimeFigures.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <algorithm>
#include <cstdio>

namespace {
using Figures = WallTimeFigures;

void Print(const char* name, const Figures& f)
{
    std::printf("  %-44s median %9.2f us   p99 %9.2f us   mean %9.2f us\n", name, f.medianUs, f.p99Us, f.meanUs);
}

void PrintRatio(const Figures& measured, const Figures& reference)
{
    std::printf("  ratio (median)                               %9.2f x\n\n", measured.medianUs / reference.medianUs);
}

void RoundTrip(int iterations)
{
    BridgeTimings timings;
    timings.handshakePauseMs = 0;  // the handshake is not what is measured
    BridgeTimings::SetCurrent(timings);
    FakeBridge bridge;

    TSInterfaceBridge client;
    QString text = bridge.connectText();
    if (client.Connect(text) != 0)
        qFatal("cannot connect to the fake bridge");
    QString answer;
    const Figures viaClient = Figures::Measure(iterations, [&] {
        client.GetLocoName(answer);
        if (answer != QString(FakeBridge::DefaultLocoName))
            qFatal("wrong answer: %s", qPrintable(answer));
    });

    // The same bytes both ways without the client: request frame out, answer frame in.
    const QByteArray request = BridgeTelegram(5, 3, "Get Loco name").GetFrame();
    const int answerSize = FakeBridge::BuildFrame(5, 3, FakeBridge::DefaultLocoName).size();
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", bridge.port());
    if (!socket.waitForConnected(5000))
        qFatal("bare socket: no connection");
    const Figures bare = Figures::Measure(iterations, [&] {
        socket.write(request);
        socket.waitForBytesWritten(5000);
        int received = 0;
        while (received < answerSize) {
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(5000))
                qFatal("bare socket: no answer");
            received += socket.readAll().size();
        }
    });

    std::printf("Request round trip, %d requests of %d bytes, answers of %d bytes:\n", iterations,
                int(request.size()), answerSize);
    Print("TSInterfaceBridge::GetLocoName", viaClient);
    Print("bare QTcpSocket ping-pong (reference)", bare);
    PrintRatio(viaClient, bare);
    client.Disconnect();
}

void ParseControllerList(int iterations)
{
    QString text;
    for (int id = 0; id < 300; ++id)
        text += QStringLiteral("%1::Controller name %1::%2::%3::").arg(id).arg(-id % 7).arg(id % 100 + 1);
    ControllerList list;
    const Figures parse = Figures::Measure(iterations, [&] { list.ParseList(text, true); });
    if (list.Count() != 300)
        qFatal("parsed %d controllers", list.Count());
    int parts = 0;
    const Figures split = Figures::Measure(iterations, [&] { parts += text.split(QStringLiteral("::")).size(); });

    std::printf("Controller list of 300 controllers (%d characters), %d parses:\n", int(text.size()), iterations);
    Print("ControllerList::ParseList", parse);
    Print("QString::split of the same text (reference)", split);
    PrintRatio(parse, split);
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The client writes every answer to the debug output; that is the terminal's cost, not
    // the client's. QT_LOGGING_RULES="lokarion.bridge=true" measures it as well.
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("lokarion.bridge=false"));
    const int iterations = argc > 1 ? std::max(10, QByteArray(argv[1]).toInt()) : 5000;
    RoundTrip(iterations);
    ParseControllerList(iterations);
    return 0;
}
