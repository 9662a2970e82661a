#pragma once

#include <QByteArray>

// Finds the frames of the bridge protocol in a byte stream that may carry anything else too:
// the tail of an answer given up on, a broken header, a peer's junk. Bytes that cannot start a
// frame come out as junk; a frame comes out only once it is whole. A candidate header is waited
// for while the bytes that are here are right so far ("@", six digits, ";", three, ";", six,
// ";"), however few there are, and given up as soon as one of them is wrong. A frame must end
// where its length says, with its ";" and without another header inside it: a frame cut short
// and followed by the next one is no frame, and the search goes on from the next "@". The
// bridge client and the test bridges read with it.
class BridgeFrameReader
{
public:
    enum class Piece {
        None,   // nothing whole: the buffer is empty or holds the start of a frame
        Frame,  // one whole frame, from its "@" to its last byte
        Junk,   // bytes in front of the next possible frame
    };

    void Append(const QByteArray& bytes) { buffer.append(bytes); }
    // Takes the next piece out of the buffer into `bytes` (left alone for None).
    Piece Next(QByteArray& bytes);
    bool IsEmpty() const { return buffer.isEmpty(); }
    int Size() const { return buffer.size(); }
    // Whether the buffer, past its whole frames and junk, holds the start of a frame.
    bool HoldsFrameBegun() const;
    void Clear() { buffer.clear(); }

private:
    QByteArray buffer;
};
