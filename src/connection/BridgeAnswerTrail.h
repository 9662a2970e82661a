#pragma once

#include "BridgeTelegram.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <memory>

// What the frames of one bridge connection have shown of how the bridge numbers and commands
// its answers, and what it tells of a frame that came after a request left: whether it belongs
// to something else (a copy, a late answer) and why. TSInterfaceBridge's header gives the rule;
// this keeps the frames, the answers taken and the requests left unanswered that it needs.
class BridgeAnswerTrail
{
public:
    // What the frames of this connection have shown, each a reason to pass a frame over.
    enum Shown {
        NumbersEchoed = 1,   // answers carry their requests' numbers: copies, late answers
        CommandsEchoed = 2,  // answers carry their requests' commands: copies
        NumberBefore = 4,    // as NumbersEchoed: the request before's late answer
        CommandBefore = 8,   // an answer carried its request's command: the request before's late
        NumbersApart = 16,   // answers to one command carry numbers of their own: copies
        // Not shown, but why a frame was passed over: the late answer of a request whose wait
        // ran out, known by its number (its command) where answers carry their requests' ones.
        LateAnswer = 32,
        LateCommand = 64,
    };

    // Forgets everything: a new connection shows what it shows anew.
    void Clear();
    // Why `frame`, whole after `request` left, belongs to something else, and which of the
    // things shown (Shown) says so; empty when it is the answer.
    QString PassedOver(const BridgeTelegram& frame, const BridgeTelegram& request, int& shownBy) const;
    // Why `frame`, which would be the answer but has not the request's shape, belongs to
    // something else: it carries the number or the command of the request before, which was
    // taken with a frame of another one (a read one behind), and which of Shown says so; empty
    // when it does not.
    QString PassedOverUnshaped(const BridgeTelegram& frame, int& shownBy) const;
    // Keeps a frame passed over, passed over for `by` (Shown): the late answer of the request
    // before counts as its answer, and a late answer's request is owed nothing more. Should
    // the wait then run out, such a late answer that came after the request left
    // (`afterRequest`) was the request's own answer instead.
    void Keep(const BridgeTelegram& frame, int by, bool afterRequest);
    // Keeps a frame that had begun to come before `request` left, for what it shows.
    void KeepBefore(const BridgeTelegram& frame, const BridgeTelegram& request);
    // Remembers `answer` as taken for `request` and learns what it carried.
    void Take(const BridgeTelegram& answer, const BridgeTelegram& request);
    // The wait for `request` ran out, with frames that came after it left passed over for
    // `shownBy` (Shown). True when that forgot what made them so: they may have been its answer
    // after all. A frame passed over as the request before's late answer was this request's.
    bool WaitRanOut(const BridgeTelegram& request, int shownBy);
    // Whether a frame passed over for `shownBy` (Shown) may have been the request's answer: the
    // request before's late answer, numbered as this one's would be now.
    static bool MayHaveBeenTheAnswer(int shownBy) { return (shownBy & (NumberBefore | CommandBefore)) != 0; }
    // Whether answers to `command` here carry their requests' numbers: a late answer to it is
    // known by its number.
    bool NumbersEcho(int command) const { return Has(NumbersEchoed) && numberRunOf.value(command) >= 2; }
    // Whether no frame has come on the connection yet.
    bool IsEmpty() const { return seen.isEmpty(); }

private:
    // How many frames are kept to know copies by: a copy may come a second after its answer.
    static constexpr int Kept = 64;
    // How many unanswered requests are kept, to know their late answers by.
    static constexpr int UnansweredKept = 16;
    // The late answer of a request whose wait ran out came (known by its number or command, as
    // `by` says): that request is owed nothing more.
    void LateAnswerCame(const BridgeTelegram& late, int by);
    // The kept frame the same as `frame`, or nullptr.
    struct Came;
    const Came* CopyOf(const QByteArray& frame) const;
    // Keeps a frame that came (`taken` as an answer), to know its copies and what numbers have
    // shown; its place in `seen`.
    int Remember(const BridgeTelegram& telegram, bool taken = false);
    // `late` is the own answer of the request before, behind the frame taken for it: what the
    // runs learnt from that frame is learnt from this one instead.
    void TakeLate(const BridgeTelegram& late);
    // Learns from `answer`, counted as the answer to `request`.
    void Count(const BridgeTelegram& answer, const BridgeTelegram& request);
    // Keeps a frame passed over for `by` that is no late answer of the request before.
    void KeepOther(const BridgeTelegram& frame, int by);
    bool Has(Shown what) const { return (shown & what) != 0; }

    // What the frames of this connection have shown (Shown, or-ed).
    int shown = 0;
    // Answers in a row that carried their requests' numbers; that carried their requests'
    // commands, each to another command than the one before.
    int numberRun = 0;
    int commandRun = 0;
    int lastAnsweredCommand = 0;
    // For each command, its answers in a row that carried their requests' numbers: two did, so
    // no constant numbers them.
    QHash<int, int> numberRunOf;
    // The runs and what they showed before the last answer was taken.
    struct Runs
    {
        int numberRun = 0;
        int commandRun = 0;
        int lastAnsweredCommand = 0;
        int shown = 0;
        // The run of the last answer's own command.
        int commandNumberRun = 0;
    };
    Runs runsBefore;
    // The frame taken as the last answer.
    QByteArray lastTaken;
    // Whether two different frames here carried one number.
    bool numbersRepeat = false;
    // The number each command's last answer carried, and the commands whose answers carried
    // different numbers.
    QHash<int, int> numberOfCommand;
    QSet<int> commandsApart;
    // What is no reason here any more: the request before's number or command cost a wait once.
    int spent = 0;
    // The frames that came here, oldest first, at most Kept (copies once).
    struct Came
    {
        QByteArray frame;
        int number = 0;
        // Taken as the answer to a request whose number (whose command) it carried, as the
        // answer before or after it did too.
        bool carriedNumber = false;
        bool carriedCommand = false;
    };
    QVector<Came> seen;
    // Requests here whose wait ran out, oldest first, at most UnansweredKept.
    struct Unanswered
    {
        int number = 0;
        int command = 0;
        // Its command's answers carried their requests' numbers: its late answer carries its own.
        bool byNumber = false;
        // Nothing that came in its wait may have been its answer: by the order, the next frame
        // of its command is its answer, late.
        bool owedByOrder = false;
    };
    QVector<Unanswered> unanswered;
    // Where a frame that came after the request left was counted as the request before's late
    // answer: the trail as it was before, that frame, and the frames kept since. Should the
    // wait run out, the trail is made again from there with the frame as the request's own.
    std::shared_ptr<const BridgeAnswerTrail> beforeLate;
    BridgeTelegram lateCounted;
    QVector<QPair<BridgeTelegram, int>> keptSinceLate;
    // The last request that wanted an answer, and whether the frame taken for it carried
    // another number, another command (its own answer may still come).
    int requestBefore = -1;
    int commandBefore = 0;
    bool numberBeforeOwed = false;
    bool commandBeforeOwed = false;
};
