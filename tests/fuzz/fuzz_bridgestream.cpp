// Feeds arbitrary bytes to the bridge client's frame reader as the answer of a real bridge
// connection: the fake bridge (a TCP server on 127.0.0.1 in its own thread, made once per
// process) sends the input as its answer to a train-data request. Every input gets a fresh
// connection, so that what one input leaves in the stream cannot change how the next is read.
#include "BridgeTimings.h"
#include "FakeBridge.h"
#include "TSInterfaceBridge.h"

#include <QCoreApplication>
#include <QMutex>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {
// The bridge answers in one write right after the request, so a read that sees nothing
// within a few milliseconds sees a stalled or truncated answer.
BridgeTimings FuzzTimings()
{
    BridgeTimings timings;
    timings.connectTimeoutMs = 2000;
    timings.disconnectTimeoutMs = 200;
    timings.writeTimeoutMs = 2000;
    timings.readTimeoutMs = 5;
    timings.handshakePauseMs = 0;
    timings.bodyPauseMs = 0;
    return timings;
}

QMutex answerMutex;
QByteArray answer;

std::optional<QByteArray> FuzzAnswer(const FakeBridge::Frame&)
{
    QMutexLocker lock(&answerMutex);
    return answer;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char arg0[] = "fuzz_bridgestream";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication app(argc, argv);
    static FakeBridge* bridge = [] {
        BridgeTimings::SetCurrent(FuzzTimings());
        auto* made = new FakeBridge;
        made->setHandler(TSInterfaceBridge::CommandTrainData, &FuzzAnswer);
        return made;
    }();

    {
        QMutexLocker lock(&answerMutex);
        answer = QByteArray(reinterpret_cast<const char*>(data), int(size));
    }
    TSInterfaceBridge client;
    QString text = bridge->connectText();
    if (client.Connect(text) != TSInterfaceBase::Done)
        __builtin_trap();
    text.clear();
    client.GetTrainData(text);
    client.Disconnect();
    bridge->clearFrames();
    // The client hands a closed socket to the event loop for deletion; there is none here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
