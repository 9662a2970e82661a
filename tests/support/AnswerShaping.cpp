/*
 * Rewrites the six-digit sequence number of outgoing answer frames under a numbering that can
 * switch at a chosen answer. Also cuts one answer into timed write steps for delay, split,
 * trickle, truncation and duplication.
 */
#include "AnswerShaping.h"

namespace {
// "@LLLLLL;CCC;" before the sequence number's six digits.
constexpr int sequenceAt = 12;
constexpr int sequenceDigits = 6;
// A frame shorter than this, or one without a leading '@', is returned unchanged.
constexpr int smallestFrame = 19;
}

void AnswerShaping::SetNumbering(Numbering next, int firstNumber, int fromAnswer)
{
    nextNumbering = next;
    nextFirstNumber = firstNumber;
    switchIn = fromAnswer;
}

int AnswerShaping::NumberFor(int built)
{
    switch (numbering) {
    case Numbering::Echo: return built;
    case Numbering::Zero: return 0;
    // The counter post-increments and wraps at a million, so it fits in six digits: 999999 is
    // followed by 0.
    case Numbering::Counter: return counter++ % 1000000;
    case Numbering::Wrap16: return built % 65536;
    // inNumbering restarts at 0 on each switch, so the first frame after a switch keeps its built
    // number and the second gets 0.
    case Numbering::Alternate: return inNumbering % 2 == 0 ? built : 0;
    // 0 stays 0 rather than becoming -1.
    case Numbering::Before: return built > 0 ? built - 1 : 0;
    }
    return built;
}

// switchIn counts every call, frame or not. With fromAnswer 2, the first two calls keep the old
// numbering and the third switches, after which switchIn rests at -1.
QByteArray AnswerShaping::Renumbered(QByteArray answer)
{
    if (switchIn == 0) {
        numbering = nextNumbering;
        counter = nextFirstNumber;
        inNumbering = 0;
    }
    if (switchIn >= 0)
        --switchIn;
    if (answer.size() < smallestFrame || answer[0] != '@')
        return answer;
    const int number = NumberFor(answer.mid(sequenceAt, sequenceDigits).toInt());
    ++inNumbering;
    // For example, Wrap16 turns 70000 into 4464, which is padded back to "004464".
    answer.replace(sequenceAt, sequenceDigits, QByteArray::number(number).rightJustified(sequenceDigits, '0'));
    return answer;
}

// The second copy of a twice-sent answer gets neither `before` nor the delay. With trickleMs 5 and
// delayMs 100, "ab" gives "a" after 100 ms and "b" after 5 ms. A splitAt at or past the end sends
// the answer whole, and a single close step follows all copies.
QVector<AnswerShaping::Step> AnswerShaping::Steps(const QByteArray& answer, const Shape& shape)
{
    const QByteArray sent = shape.closeAfter >= 0 ? answer.left(shape.closeAfter) : answer;
    QVector<Step> steps;
    for (int copy = 0; copy < (shape.twice ? 2 : 1); ++copy) {
        const QByteArray before = copy == 0 ? shape.before : QByteArray();
        const int pause = copy == 0 ? shape.delayMs : 0;
        if (shape.trickleMs >= 0 && !sent.isEmpty()) {
            steps.append({before + sent.left(1), copy == 0 ? pause : shape.trickleMs});
            for (int i = 1; i < sent.size(); ++i)
                steps.append({sent.mid(i, 1), shape.trickleMs});
        } else if (shape.splitAt >= 0 && shape.splitAt < sent.size()) {
            steps.append({before + sent.left(shape.splitAt), pause});
            steps.append({sent.mid(shape.splitAt), shape.splitPauseMs});
        } else {
            steps.append({before + sent, pause});
        }
    }
    if (shape.closeAfter >= 0)
        steps.append({{}, 0, true});
    return steps;
}
