// A stand-in for the simulator's controller library: the eight functions the program calls,
// with C linkage, plus test-only functions ("FakeRD_...") through which a test sets what the
// library answers and reads what was called. Built once per variant; a variant built with
// FAKE_RD_OMIT_<function> lacks that function.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// C linkage keeps the names unmangled, and default visibility exports them from the shared object
// whatever the build's default.
#define FAKE_RD_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct SetCall {
    int id;
    float value;
};

// All the library's state, behind one mutex. Every exported function holds the lock for its whole
// body, except that SetRailDriverConnected drops it while sleeping.
struct State {
    std::mutex mutex;
    std::string controllerNames;
    bool nullControllerNames = false;
    std::string locoName;
    bool nullLocoName = false;
    std::map<std::pair<int, int>, float> controllerValues; // (id, kind) -> value
    // Keyed by id alone; GetRailSimValue answers them only for kind 0.
    std::map<int, float> simValues;
    bool locoChanged = false;
    bool connected = false;
    bool refuseConnect = false;
    int connectDelayMs = 0;
    // Every SetControllerValue call in order, read back by FakeRD_SetCall.
    std::vector<SetCall> setCalls;
    // Counts per library function, keyed by the function's name.
    std::map<std::string, int> callCounts;
    // Counts per thread, keyed by the hashed thread id.
    std::map<std::uint64_t, int> callsByThread;
};

State& TheState()
{
    // A function-local static, built on first use, which C++ does once even when first calls race.
    static State state;
    return state;
}

std::uint64_t CurrentThreadKey()
{
    // Hashed to an integer so that callsByThread can key on std::uint64_t.
    return std::hash<std::thread::id>{}(std::this_thread::get_id());
}

// Counts a call of one of the library's own functions; the caller holds the lock.
void Count(State& s, const char* name)
{
    ++s.callCounts[name];
    ++s.callsByThread[CurrentThreadKey()];
}

} // namespace

// ---- the library's own functions ----

#ifndef FAKE_RD_OMIT_SetRailDriverConnected
FAKE_RD_EXPORT void SetRailDriverConnected(bool connect)
{
    State& s = TheState();
    // The call is counted and the delay read under the lock, which is then dropped for the sleep
    // so other calls and setters are not blocked; only connecting waits.
    int delay = 0;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        Count(s, "SetRailDriverConnected");
        delay = connect ? s.connectDelayMs : 0;
    }
    // A simulator that takes its time to answer a connect.
    if (delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    std::lock_guard<std::mutex> lock(s.mutex);
    // Decided after the delay, with the refuse flag as it is then; connecting while refused leaves
    // the library disconnected.
    s.connected = connect && !s.refuseConnect;
}
#endif

#ifndef FAKE_RD_OMIT_GetRailDriverConnected
FAKE_RD_EXPORT bool GetRailDriverConnected()
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    Count(s, "GetRailDriverConnected");
    return s.connected;
}
#endif

#ifndef FAKE_RD_OMIT_GetControllerList
FAKE_RD_EXPORT const char* GetControllerList()
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    Count(s, "GetControllerList");
    // Points into the state's string, which stays unchanged until the names are set again or
    // reset.
    return s.nullControllerNames ? nullptr : s.controllerNames.c_str();
}
#endif

#ifndef FAKE_RD_OMIT_GetControllerValue
FAKE_RD_EXPORT float GetControllerValue(int id, int kind)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    Count(s, "GetControllerValue");
    const auto it = s.controllerValues.find({id, kind});
    // Pairs never set answer 0.
    return it == s.controllerValues.end() ? 0.0f : it->second;
}
#endif

#ifndef FAKE_RD_OMIT_SetControllerValue
FAKE_RD_EXPORT void SetControllerValue(int id, float value)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    Count(s, "SetControllerValue");
    // Only recorded: controllerValues is untouched, so GetControllerValue does not reflect the
    // call.
    s.setCalls.push_back({id, value});
}
#endif

#ifndef FAKE_RD_OMIT_GetLocoName
FAKE_RD_EXPORT const char* GetLocoName()
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    Count(s, "GetLocoName");
    return s.nullLocoName ? nullptr : s.locoName.c_str();
}
#endif

#ifndef FAKE_RD_OMIT_GetRailSimLocoChanged
FAKE_RD_EXPORT bool GetRailSimLocoChanged()
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    Count(s, "GetRailSimLocoChanged");
    return s.locoChanged;
}
#endif

#ifndef FAKE_RD_OMIT_GetRailSimValue
FAKE_RD_EXPORT float GetRailSimValue(int id, int kind)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    Count(s, "GetRailSimValue");
    const auto it = s.simValues.find(id);
    // Answers 0 for any kind other than 0 and for ids never set.
    return kind == 0 && it != s.simValues.end() ? it->second : 0.0f;
}
#endif

// ---- test-only functions ----

FAKE_RD_EXPORT void FakeRD_Reset()
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Every field goes back to its default, call records included, so each test starts from the
    // same state.
    s.controllerNames.clear();
    s.nullControllerNames = false;
    s.locoName.clear();
    s.nullLocoName = false;
    s.controllerValues.clear();
    s.simValues.clear();
    s.locoChanged = false;
    s.connected = false;
    s.refuseConnect = false;
    s.connectDelayMs = 0;
    s.setCalls.clear();
    s.callCounts.clear();
    s.callsByThread.clear();
}

// A null `names` makes GetControllerList answer a null pointer.
FAKE_RD_EXPORT void FakeRD_SetControllerNames(const char* names)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.nullControllerNames = names == nullptr;
    s.controllerNames = names ? names : "";
}

FAKE_RD_EXPORT void FakeRD_SetControllerValue(int id, int kind, float value)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A later value for the same (id, kind) replaces the earlier one.
    s.controllerValues[{id, kind}] = value;
}

FAKE_RD_EXPORT void FakeRD_SetRailSimValue(int id, float value)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.simValues[id] = value;
}

// A null `name` makes GetLocoName answer a null pointer.
FAKE_RD_EXPORT void FakeRD_SetLocoName(const char* name)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.nullLocoName = name == nullptr;
    s.locoName = name ? name : "";
}

FAKE_RD_EXPORT void FakeRD_SetLocoChanged(bool changed)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.locoChanged = changed;
}

// The library then reports "not connected" after SetRailDriverConnected(true).
FAKE_RD_EXPORT void FakeRD_SetRefuseConnect(bool refuse)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.refuseConnect = refuse;
}

FAKE_RD_EXPORT void FakeRD_SetConnectDelay(int milliseconds)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Applies to later connects; 0 or less means no wait.
    s.connectDelayMs = milliseconds;
}

FAKE_RD_EXPORT bool FakeRD_IsConnected()
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Reads the flag without counting a call, so test queries leave the call counts alone.
    return s.connected;
}

FAKE_RD_EXPORT int FakeRD_CallCount(const char* function)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto it = s.callCounts.find(function);
    // Functions never called answer 0.
    return it == s.callCounts.end() ? 0 : it->second;
}

// Calls of the library's own functions made from the calling thread.
FAKE_RD_EXPORT int FakeRD_CallsFromThisThread()
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto it = s.callsByThread.find(CurrentThreadKey());
    return it == s.callsByThread.end() ? 0 : it->second;
}

FAKE_RD_EXPORT int FakeRD_SetCallCount()
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Number of SetControllerValue calls recorded since the last reset.
    return static_cast<int>(s.setCalls.size());
}

// The index-th recorded SetControllerValue call; false when there is none.
FAKE_RD_EXPORT bool FakeRD_SetCall(int index, int* id, float* value)
{
    State& s = TheState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Out-of-range indexes return false and leave *id and *value untouched.
    if (index < 0 || index >= static_cast<int>(s.setCalls.size()))
        return false;
    *id = s.setCalls[index].id;
    *value = s.setCalls[index].value;
    return true;
}
