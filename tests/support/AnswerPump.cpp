#include "AnswerPump.h"

#include <QTcpSocket>
#include <utility>

AnswerPump::AnswerPump(QObject* parent)
    : QObject(parent)
    , timer(new QTimer(this))
{
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &AnswerPump::Pump);
}

void AnswerPump::SetHold(std::function<int()> function)
{
    hold = std::move(function);
}

void AnswerPump::Queue(QTcpSocket* socket, const AnswerShaping::Step& step)
{
    Queue(socket, QVector<AnswerShaping::Step>{step});
}

void AnswerPump::Queue(QTcpSocket* socket, const QVector<AnswerShaping::Step>& steps)
{
    for (const AnswerShaping::Step& step : steps)
        queue.enqueue({socket, step});
    // From the event loop, never from inside the caller: a close would end the socket that
    // the caller may still be reading from.
    if (!timer->isActive())
        timer->start(0);
}

void AnswerPump::Clear()
{
    queue.clear();
    timer->stop();
}

void AnswerPump::Pump()
{
    // A pause or hold under way ends in this function again.
    if (timer->isActive())
        return;
    while (!queue.isEmpty()) {
        const int held = hold ? hold() : 0;
        if (held > 0) {
            timer->start(held);
            return;
        }
        Queued& next = queue.head();
        if (next.step.pauseMs > 0) {
            timer->start(std::exchange(next.step.pauseMs, 0));
            return;
        }
        const Queued step = queue.dequeue();
        if (!step.socket)
            continue;
        if (!step.step.bytes.isEmpty()) {
            step.socket->write(step.step.bytes);
            step.socket->flush();
        }
        if (step.step.close)
            step.socket->disconnectFromHost();
    }
}
