#pragma once

#include <QByteArray>
#include <QVector>

// What a stand-in bridge does to an answer before it goes out, in one place for the tests'
// FakeBridge and the tool bridge-relay: the sequence number the answer carries, and how its
// bytes are spread over time (held, split, trickled, cut, sent twice).
//
// The numbering is the bridge's own state: it counts the answers, over all connections, and
// may change from a given answer on, as a bridge that echoes its requests' numbers through the
// handshake and numbers otherwise later. Not thread-safe; the owner guards it.
class AnswerShaping
{
public:
    enum class Numbering {
        Echo,       // the number the answer was built with: its request's (the default)
        Zero,       // every answer 0
        Counter,    // the bridge's own count of answers, from a first number on
        Wrap16,     // the answer's number modulo 65536: a 16-bit counter that wraps
        Alternate,  // every other answer as built, the ones between numbered 0
        Before,     // the number the answer was built with, less one: the request before's
    };

    // How one answer goes out. Offsets count bytes of the answer itself, not of `before`.
    struct Shape
    {
        QByteArray before;      // sent first, in the same write: junk, a broken header, ...
        int delayMs = 0;        // stall before anything of the answer is sent
        int splitAt = -1;       // send bytes [0, splitAt) of the answer, pause, then the rest
        int splitPauseMs = 0;   // the pause at splitAt: a short one splits, a long one stalls
        int closeAfter = -1;    // send only this many bytes of the answer, then close
        // Send the answer one byte at a time with this pause before each byte after the
        // first (delayMs before the first); -1: not trickled. Replaces splitAt.
        int trickleMs = -1;
        bool twice = false;     // the answer goes out a second time right after the first
    };

    // Bytes to write after a pause, or the connection to close.
    struct Step
    {
        QByteArray bytes;
        int pauseMs = 0;  // before the bytes (or the close)
        bool close = false;
    };

    // The numbering of the answers from the `fromAnswer`-th one on, counted from now (0: the
    // next answer); the ones before keep the numbering in effect. `firstNumber` starts Counter.
    void SetNumbering(Numbering numbering, int firstNumber = 1, int fromAnswer = 0);
    // The next answer with the number the bridge gives it. Only a frame's own six digits
    // change, so that deliberately broken bytes (too short, no "@") stay as they are.
    QByteArray Renumbered(QByteArray answer);

    // The writes that send `answer` as `shape` says.
    static QVector<Step> Steps(const QByteArray& answer, const Shape& shape);

private:
    int NumberFor(int built);

    Numbering numbering = Numbering::Echo;
    Numbering nextNumbering = Numbering::Echo;
    int nextFirstNumber = 1;
    int switchIn = -1;   // answers until nextNumbering takes over; -1: none pending
    int counter = 1;     // the next number of Counter
    int inNumbering = 0; // answers numbered since the numbering took over
};
