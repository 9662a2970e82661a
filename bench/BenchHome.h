#pragma once

#include <QTemporaryDir>
#include <functional>

// A data and config folder of the bench's own (so a bench never touches the user's settings
// or work folder) and the offscreen platform unless another is asked for. Made before the
// application object, kept until the bench ends.
class BenchHome
{
public:
    BenchHome();

private:
    QTemporaryDir folder;
};

// Runs the event loop until `done` holds, looking every `pollMs`; false when it did not
// within `timeoutMs`.
bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 10000, int pollMs = 5);
