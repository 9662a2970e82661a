/*
 * Loads the chosen variant of the fake controller library from its simulator-like folder and
 * reaches its "FakeRD_" control functions by name. Each setter and query resolves its symbol on
 * every call and calls it through a function pointer of the matching signature. A library that
 * does not load, or a symbol it lacks, ends the run with qFatal.
 */
#include "FakeRailDriver.h"

#include "TSInterfaceDll.h"

#include <QDir>
#include <QtTest>

FakeRailDriver::FakeRailDriver(const QString& variant)
    : library(SimulatorFolder(variant) + TSInterfaceDll::LibraryFileName())
{
    // qFatal ends the run, so an existing FakeRailDriver always has its library loaded.
    if (!library.load())
        qFatal("fake controller library not built: %s", qPrintable(library.errorString()));
}

QString FakeRailDriver::SimulatorFolder(const QString& variant)
{
    // LOKARION_FAKE_SIMULATORS is a string literal given at build time; variant "full" gives
    // "<that folder>/full".
    return QStringLiteral(LOKARION_FAKE_SIMULATORS) + "/" + variant;
}

QString FakeRailDriver::EmptySimulatorFolder()
{
    const QString folder = QStringLiteral(LOKARION_FAKE_SIMULATORS) + "/empty";
    // mkpath also succeeds when the folder exists, so repeated calls are harmless.
    QDir().mkpath(folder + "/plugins");
    return folder;
}

template <typename Fn>
Fn FakeRailDriver::Function(const char* name)
{
    // The cast is not checked against the exported function, so `Fn` must match the library's
    // signature exactly.
    const auto fn = reinterpret_cast<Fn>(library.resolve(name));
    if (!fn)
        qFatal("fake controller library lacks %s", name);
    return fn;
}

void FakeRailDriver::Reset() { Function<void (*)()>("FakeRD_Reset")(); }

void FakeRailDriver::SetControllerNames(const char* names)
{
    Function<void (*)(const char*)>("FakeRD_SetControllerNames")(names);
}

void FakeRailDriver::SetControllerValue(int id, int kind, float value)
{
    Function<void (*)(int, int, float)>("FakeRD_SetControllerValue")(id, kind, value);
}

void FakeRailDriver::SetRailSimValue(int id, float value)
{
    Function<void (*)(int, float)>("FakeRD_SetRailSimValue")(id, value);
}

void FakeRailDriver::SetLocoName(const char* name)
{
    Function<void (*)(const char*)>("FakeRD_SetLocoName")(name);
}

void FakeRailDriver::SetLocoChanged(bool changed) { Function<void (*)(bool)>("FakeRD_SetLocoChanged")(changed); }
void FakeRailDriver::SetRefuseConnect(bool refuse) { Function<void (*)(bool)>("FakeRD_SetRefuseConnect")(refuse); }
void FakeRailDriver::SetConnectDelay(int milliseconds) { Function<void (*)(int)>("FakeRD_SetConnectDelay")(milliseconds); }
bool FakeRailDriver::IsConnected() { return Function<bool (*)()>("FakeRD_IsConnected")(); }
int FakeRailDriver::CallCount(const char* function) { return Function<int (*)(const char*)>("FakeRD_CallCount")(function); }
int FakeRailDriver::CallsFromThisThread() { return Function<int (*)()>("FakeRD_CallsFromThisThread")(); }
int FakeRailDriver::SetCallCount() { return Function<int (*)()>("FakeRD_SetCallCount")(); }

// The recorded call's id and value come back through the pointers; the result is the library's
// answer.
bool FakeRailDriver::SetCall(int index, int* id, float* value)
{
    return Function<bool (*)(int, int*, float*)>("FakeRD_SetCall")(index, id, value);
}
