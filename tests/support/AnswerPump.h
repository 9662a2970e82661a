#pragma once

#include "AnswerShaping.h"

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <functional>

class QTcpSocket;

// Sends the steps of a stand-in bridge's answers one after the other, each after its pause,
// so that a stalled answer holds back everything queued after it. Lives in the thread of the
// sockets it writes to and sends from its event loop; a step for a socket that has gone
// meanwhile is skipped.
class AnswerPump : public QObject
{
public:
    explicit AnswerPump(QObject* parent = nullptr);

    // Asked before every step: how many milliseconds nothing may go out from now (0: go on).
    void SetHold(std::function<int()> hold);
    void Queue(QTcpSocket* socket, const AnswerShaping::Step& step);
    void Queue(QTcpSocket* socket, const QVector<AnswerShaping::Step>& steps);
    // Drops every step not yet sent.
    void Clear();
    // Whether every queued step has gone out.
    bool IsEmpty() const { return queue.isEmpty(); }

private:
    struct Queued
    {
        QPointer<QTcpSocket> socket;
        AnswerShaping::Step step;
    };

    void Pump();

    QQueue<Queued> queue;
    // A child, so that it moves with the pump to the sockets' thread.
    QTimer* timer;
    std::function<int()> hold;
};
