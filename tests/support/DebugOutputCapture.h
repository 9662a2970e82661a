#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Collects every line written to the debug output (qDebug, qWarning, ...) while it exists,
// from any thread, and passes each line on to the handler that was installed before.
// One capture at a time.
class DebugOutputCapture
{
public:
    DebugOutputCapture();
    ~DebugOutputCapture();

    DebugOutputCapture(const DebugOutputCapture&) = delete;
    DebugOutputCapture& operator=(const DebugOutputCapture&) = delete;

    QStringList Lines() const;
    // All lines joined by "\n", for searching.
    QString Text() const;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    mutable QMutex mutex;
    QStringList lines;
    QtMessageHandler previous = nullptr;
};
