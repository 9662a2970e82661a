#include "BridgeAnswerTrail.h"

void BridgeAnswerTrail::Clear()
{
    *this = BridgeAnswerTrail();
}

QString BridgeAnswerTrail::PassedOver(const BridgeTelegram& frame, const BridgeTelegram& request, int& shownBy) const
{
    if (const Came* copy = CopyOf(frame.GetFrame())) {
        if (Has(NumbersEchoed) && copy->carriedNumber) {
            shownBy = NumbersEchoed;
            return QStringLiteral("a copy of the answer to request %1").arg(frame.GetSequence());
        }
        if (Has(CommandsEchoed) && copy->carriedCommand && frame.GetCommand() != request.GetCommand()) {
            shownBy = CommandsEchoed;
            return QStringLiteral("a copy of an answer to command %1").arg(frame.GetCommand());
        }
        if (!numbersRepeat && commandsApart.contains(request.GetCommand())) {
            shownBy = NumbersApart;
            return QStringLiteral("a copy of a frame that came before");
        }
    }
    const int number = frame.GetSequence();
    if (number != request.GetSequence()) {
        for (const Unanswered& late : unanswered) {
            if (Has(NumbersEchoed) && late.byNumber && late.number == number) {
                shownBy = LateAnswer;
                return QStringLiteral("the late answer of request %1, whose wait ran out").arg(number);
            }
        }
        if (Has(NumberBefore) && numberBeforeOwed && number == requestBefore) {
            shownBy = NumberBefore;
            return QStringLiteral("the late answer of request %1, taken with a frame of another number").arg(number);
        }
    }
    const int command = frame.GetCommand();
    if (Has(CommandsEchoed) && command != request.GetCommand()) {
        for (const Unanswered& late : unanswered) {
            if (late.owedByOrder && late.command == command) {
                shownBy = LateCommand;
                return QStringLiteral("the late answer of request %1, whose wait ran out").arg(late.number);
            }
        }
    }
    if (Has(CommandBefore) && commandBeforeOwed && command == commandBefore && command != request.GetCommand()) {
        shownBy = CommandBefore;
        return QStringLiteral("the late answer of request %1, taken with a frame of another command").arg(requestBefore);
    }
    return QString();
}

QString BridgeAnswerTrail::PassedOverUnshaped(const BridgeTelegram& frame, int& shownBy) const
{
    if (numberBeforeOwed && !(spent & NumberBefore) && frame.GetSequence() == requestBefore) {
        shownBy = NumberBefore;
        return QStringLiteral("not of the request's shape, with the number of request %1, taken with a frame of "
                              "another number")
            .arg(requestBefore);
    }
    if (commandBeforeOwed && !(spent & CommandBefore) && frame.GetCommand() == commandBefore) {
        shownBy = CommandBefore;
        return QStringLiteral("not of the request's shape, with the command of request %1, taken with a frame of "
                              "another command")
            .arg(requestBefore);
    }
    return QString();
}

void BridgeAnswerTrail::Keep(const BridgeTelegram& frame, int by, bool afterRequest)
{
    if (beforeLate) {
        keptSinceLate.append({frame, by});
    } else if (afterRequest && (by & (NumberBefore | CommandBefore))) {
        beforeLate = std::make_shared<const BridgeAnswerTrail>(*this);
        lateCounted = frame;
    }
    if (by & (NumberBefore | CommandBefore))
        TakeLate(frame);
    else
        KeepOther(frame, by);
}

void BridgeAnswerTrail::KeepBefore(const BridgeTelegram& frame, const BridgeTelegram& request)
{
    int by = 0;
    PassedOver(frame, request, by);
    Keep(frame, by, false);
}

void BridgeAnswerTrail::KeepOther(const BridgeTelegram& frame, int by)
{
    Remember(frame);
    if (by & (LateAnswer | LateCommand))
        LateAnswerCame(frame, by);
}

void BridgeAnswerTrail::LateAnswerCame(const BridgeTelegram& late, int by)
{
    // An answer all the same: its copies are known as an answer's.
    for (Came& kept : seen) {
        if (kept.frame == late.GetFrame()) {
            kept.carriedNumber = kept.carriedNumber || (by & LateAnswer);
            kept.carriedCommand = kept.carriedCommand || (by & LateCommand);
        }
    }
    for (int i = 0; i < unanswered.size(); ++i) {
        const bool its = (by & LateAnswer) ? unanswered[i].number == late.GetSequence()
                                           : unanswered[i].command == late.GetCommand();
        if (its) {
            unanswered.remove(i);
            return;
        }
    }
}

const BridgeAnswerTrail::Came* BridgeAnswerTrail::CopyOf(const QByteArray& frame) const
{
    for (const Came& before : seen)
        if (before.frame == frame)
            return &before;
    return nullptr;
}

int BridgeAnswerTrail::Remember(const BridgeTelegram& telegram, bool taken)
{
    const QByteArray frame = telegram.GetFrame();
    const int number = telegram.GetSequence();
    int kept = -1;
    for (int i = 0; i < seen.size(); ++i) {
        if (seen[i].frame == frame)
            kept = i;
        else if (seen[i].number == number)
            numbersRepeat = true;
    }
    if (kept >= 0) {
        // Two requests answered in the same bytes: this number stands for both.
        numbersRepeat = numbersRepeat || taken;
        return kept;
    }
    // A frame passed over is an answer to some request too: where answers carry their
    // requests' numbers and commands, so does it.
    seen.append({frame, number, !taken && Has(NumbersEchoed), !taken && Has(CommandsEchoed)});
    if (seen.size() > Kept)
        seen.removeFirst();
    return seen.size() - 1;
}

void BridgeAnswerTrail::TakeLate(const BridgeTelegram& late)
{
    constexpr int runs = NumbersEchoed | CommandsEchoed;
    numberRun = runsBefore.numberRun;
    commandRun = runsBefore.commandRun;
    lastAnsweredCommand = runsBefore.lastAnsweredCommand;
    numberRunOf[commandBefore] = runsBefore.commandNumberRun;
    shown = (shown & ~runs) | (runsBefore.shown & runs);
    Count(late, BridgeTelegram(commandBefore, requestBefore, QString()));
}

void BridgeAnswerTrail::Take(const BridgeTelegram& answer, const BridgeTelegram& request)
{
    // The request has its answer: a late answer before it was the request before's.
    beforeLate.reset();
    keptSinceLate.clear();
    Count(answer, request);
}

void BridgeAnswerTrail::Count(const BridgeTelegram& answer, const BridgeTelegram& request)
{
    int& commandNumberRun = numberRunOf[request.GetCommand()];
    runsBefore = {numberRun, commandRun, lastAnsweredCommand, shown, commandNumberRun};
    const int kept = Remember(answer, true);
    // Two answers in a row that carried their requests' numbers, or their commands (to two
    // different commands): no constant does that, nor any other way of numbering but echoing.
    const bool carriedNumber = answer.GetSequence() == request.GetSequence();
    numberRun = carriedNumber ? numberRun + 1 : 0;
    commandNumberRun = carriedNumber ? commandNumberRun + 1 : 0;
    const bool numbersEcho = numberRun >= 2;
    if (numbersEcho)
        shown |= NumbersEchoed | (NumberBefore & ~spent);
    const bool carriedCommand = answer.GetCommand() == request.GetCommand();
    const bool commandsEcho = carriedCommand && commandRun > 0 && request.GetCommand() != lastAnsweredCommand;
    if (commandsEcho)
        shown |= CommandsEchoed;
    commandRun = carriedCommand ? commandRun + 1 : 0;
    if (carriedCommand)
        shown |= CommandBefore & ~spent;
    lastAnsweredCommand = request.GetCommand();
    // A copy of this answer is known by its number where it and the answer before carried
    // theirs (a constant may meet one request's number), by its command where answers here
    // carry theirs (only a copy answers another command in these bytes); a copy of the answer
    // before, by what the two showed together.
    seen[kept].carriedNumber = numbersEcho;
    seen[kept].carriedCommand = carriedCommand && Has(CommandsEchoed);
    if (numbersEcho || commandsEcho) {
        for (Came& before : seen) {
            if (before.frame == lastTaken && before.frame != answer.GetFrame()) {
                before.carriedNumber = before.carriedNumber || numbersEcho;
                before.carriedCommand = before.carriedCommand || commandsEcho;
            }
        }
    }
    lastTaken = answer.GetFrame();
    // A bridge that counts on its own answers one command with ever new numbers; one that
    // numbers each command alike never does.
    const auto before = numberOfCommand.constFind(request.GetCommand());
    if (before != numberOfCommand.constEnd() && *before != answer.GetSequence())
        commandsApart.insert(request.GetCommand());
    numberOfCommand.insert(request.GetCommand(), answer.GetSequence());
    requestBefore = request.GetSequence();
    commandBefore = request.GetCommand();
    numberBeforeOwed = !carriedNumber;
    commandBeforeOwed = !carriedCommand;
}

bool BridgeAnswerTrail::WaitRanOut(const BridgeTelegram& request, int shownBy)
{
    // A late answer says nothing of how the bridge numbers now. Where a frame passed over as
    // the request before's may have been this one's, the copies beside it were copies.
    shownBy &= ~(LateAnswer | LateCommand);
    if (MayHaveBeenTheAnswer(shownBy))
        shownBy &= NumberBefore | CommandBefore;
    if (beforeLate && MayHaveBeenTheAnswer(shownBy)) {
        // No answer came after the request before's late one: it was this request's answer,
        // numbered otherwise now.
        const std::shared_ptr<const BridgeAnswerTrail> before = beforeLate;
        const BridgeTelegram own = lateCounted;
        const QVector<QPair<BridgeTelegram, int>> since = keptSinceLate;
        *this = *before;
        Count(own, request);
        for (const auto& kept : since)
            KeepOther(kept.first, kept.second & ~(NumberBefore | CommandBefore));
    } else {
        unanswered.append({request.GetSequence(), request.GetCommand(), NumbersEcho(request.GetCommand()),
                           shownBy == 0});
        if (unanswered.size() > UnansweredKept)
            unanswered.removeFirst();
    }
    beforeLate.reset();
    keptSinceLate.clear();
    requestBefore = request.GetSequence();
    commandBefore = request.GetCommand();
    numberBeforeOwed = false;
    commandBeforeOwed = false;
    if (shownBy != 0) {
        // What made those frames no answer may have been true only until this request: the
        // bridge numbers otherwise now. It has to show it again before it counts; the request
        // before, once wrong, never counts again on this connection.
        if (shownBy & (NumbersEchoed | NumberBefore)) {
            numberRun = 0;
            numberRunOf.clear();
            shownBy |= NumbersEchoed;
        }
        if (shownBy & CommandsEchoed)
            commandRun = 0;
        if (shownBy & NumbersApart) {
            numberOfCommand.remove(request.GetCommand());
            commandsApart.remove(request.GetCommand());
        }
        spent |= shownBy & (NumberBefore | CommandBefore);
        shown &= ~(shownBy & ~NumbersApart);
        return true;
    }
    return false;
}

