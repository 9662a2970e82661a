/*
 * Routes every Qt message into a list of lines while an instance exists, and still passes each
 * message on to the handler it replaced. The destructor puts that handler back.
 */
#include "DebugOutputCapture.h"

namespace {
DebugOutputCapture* active = nullptr;
}

DebugOutputCapture::DebugOutputCapture()
{
    active = this;
    previous = qInstallMessageHandler(&DebugOutputCapture::Handle);
}

DebugOutputCapture::~DebugOutputCapture()
{
    qInstallMessageHandler(previous);
    active = nullptr;
}

void DebugOutputCapture::Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    DebugOutputCapture* capture = active;
    if (!capture)
        return;
    {
        // Messages can arrive from any thread, so the list is only touched under the mutex.
        QMutexLocker lock(&capture->mutex);
        capture->lines << message;
    }
    // Passing the message on keeps it visible in the normal test output.
    if (capture->previous)
        capture->previous(type, context, message);
}

QStringList DebugOutputCapture::Lines() const
{
    QMutexLocker lock(&mutex);
    return lines;
}

QString DebugOutputCapture::Text() const { return Lines().join('\n'); }
