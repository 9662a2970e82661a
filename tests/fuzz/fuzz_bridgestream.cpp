// Feeds arbitrary bytes to the frame reader, first on its own (fed at once and in two parts,
// the frames must be the same and every byte accounted for), then to the bridge client as the
// answer of a real TCP connection on 127.0.0.1. Client and bridge side live in this one thread and take turns:
// the client sends its request, the bridge side writes the whole input, then the client
// reads. Every read so finds all it will ever get, and the shortest waits change nothing but
// the time a truncated answer takes. A second, well-formed answer then shows how the reader
// gets past what the input left in the stream. Every input gets a fresh connection, so that
// nothing carries over to the next one.
#include "BridgeFrameReader.h"
#include "BridgeTelegram.h"
#include "BridgeTimings.h"
#include "TSInterfaceBridge.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
BridgeTimings FuzzTimings()
{
    BridgeTimings timings;
    timings.connectTimeoutMs = 2000;
    timings.disconnectTimeoutMs = 100;
    timings.writeTimeoutMs = 2000;
    // Nobody answers the handshake, and nothing arrives after what the bridge side wrote:
    // each of these waits ends empty-handed.
    timings.readTimeoutMs = 1;
    timings.handshakePauseMs = 0;
    timings.bodyPauseMs = 0;
    return timings;
}

// More than one loopback write takes in one go would need a second thread to read it.
constexpr size_t maxInput = 32768;

// Stops early when the client has already hung up (after a truncated answer).
void WriteAll(QTcpSocket& socket, const QByteArray& bytes)
{
    socket.write(bytes);
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(2000)) {
    }
}

// Every piece the reader gives for `parts` fed one after the other; the frames into `frames`.
QByteArray Pieces(const QList<QByteArray>& parts, QList<QByteArray>& frames, bool& frameBegun)
{
    BridgeFrameReader reader;
    QByteArray all;
    for (const QByteArray& part : parts) {
        reader.Append(part);
        QByteArray piece;
        BridgeFrameReader::Piece kind;
        while ((kind = reader.Next(piece)) != BridgeFrameReader::Piece::None) {
            if (piece.isEmpty())
                __builtin_trap();
            if (kind == BridgeFrameReader::Piece::Frame) {
                // "@", six digits, ";" and as many bytes as the digits say.
                if (piece[0] != '@' || piece[7] != ';' || piece.size() != 8 + piece.mid(1, 6).toInt())
                    __builtin_trap();
                frames << piece;
            }
            all += piece;
        }
    }
    frameBegun = reader.HoldsFrameBegun();
    if (frameBegun == reader.IsEmpty())
        __builtin_trap();
    return all;
}

void CheckReader(const QByteArray& input)
{
    QList<QByteArray> whole;
    QList<QByteArray> split;
    bool wholeBegun = false;
    bool splitBegun = false;
    const QByteArray fromWhole = Pieces({input}, whole, wholeBegun);
    const int at = input.isEmpty() ? 0 : uchar(input[0]) % input.size();
    const QByteArray fromSplit = Pieces({input.left(at), input.mid(at)}, split, splitBegun);
    // What is left is the start of a frame, and nothing else was lost or made up.
    const QByteArray rest = input.mid(fromWhole.size());
    if (!input.startsWith(fromWhole) || rest.isEmpty() == wholeBegun || (wholeBegun && rest[0] != '@'))
        __builtin_trap();
    if (whole != split || fromWhole != fromSplit || wholeBegun != splitBegun)
        __builtin_trap();
}

// One request and its answer, the bridge side writing `answer` between the two.
void Exchange(TSInterfaceBridge& client, QTcpSocket& bridgeSide, int command, const QByteArray& answer)
{
    client.SendTelegram(QString::fromUtf8(BridgeTelegram(command, 1, QStringLiteral("Get")).GetFrame()));
    WriteAll(bridgeSide, answer);
    BridgeTelegram telegram;
    client.ReceiveTelegram(telegram);
    telegram.GetPayload();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char arg0[] = "fuzz_bridgestream";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication app(argc, argv);
    static QTcpServer* server = [] {
        // The client logs every frame it reads; at hundreds of inputs a second that is noise.
        QLoggingCategory::setFilterRules(QStringLiteral("lokarion.bridge.debug=false"));
        BridgeTimings::SetCurrent(FuzzTimings());
        auto* made = new QTcpServer;
        if (!made->listen(QHostAddress::LocalHost, 0))
            __builtin_trap();
        return made;
    }();
    if (size > maxInput)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    CheckReader(input);

    TSInterfaceBridge client;
    QString text = QStringLiteral("127.0.0.1;%1").arg(server->serverPort());
    if (client.Connect(text) != TSInterfaceBase::Done || !server->waitForNewConnection(2000))
        __builtin_trap();
    const std::unique_ptr<QTcpSocket> bridgeSide(server->nextPendingConnection());

    Exchange(client, *bridgeSide, TSInterfaceBridge::CommandTrainData, input);
    Exchange(client, *bridgeSide, TSInterfaceBridge::CommandLocoName,
             BridgeTelegram(TSInterfaceBridge::CommandLocoName, 2, QStringLiteral("Kestrel:DB BR 101:Lok")).GetFrame());
    client.Disconnect();
    // The client hands a closed socket to the event loop for deletion; there is none here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
