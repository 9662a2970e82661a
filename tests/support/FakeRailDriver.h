#pragma once

#include <QLibrary>
#include <QString>

// Drives one variant of the fake controller library from a test: the variant is loaded
// from its simulator-like folder, the same file the code under test loads, so both see
// the same library state. Variants: "full", or "no_<Function>" lacking that function.
class FakeRailDriver
{
public:
    explicit FakeRailDriver(const QString& variant = QStringLiteral("full"));

    // The folder to give as "paths/ts2017": it holds plugins/<library file>.
    static QString SimulatorFolder(const QString& variant = QStringLiteral("full"));
    // A folder without the library, made once per run.
    static QString EmptySimulatorFolder();

    bool IsLoaded() const { return library.isLoaded(); }
    QString ErrorString() const { return library.errorString(); }

    // Back to no controllers, no loco, nothing recorded, not connected.
    void Reset();
    // Controller names separated by "::"; a null pointer makes the library answer null.
    void SetControllerNames(const char* names);
    void SetControllerValue(int id, int kind, float value);
    void SetRailSimValue(int id, float value);
    void SetLocoName(const char* name);
    void SetLocoChanged(bool changed);
    void SetRefuseConnect(bool refuse);
    void SetConnectDelay(int milliseconds);

    bool IsConnected();
    int CallCount(const char* function);
    // Library calls made from the thread that asks.
    int CallsFromThisThread();
    int SetCallCount();
    bool SetCall(int index, int* id, float* value);

private:
    template <typename Fn>
    Fn Function(const char* name);

    QLibrary library;
};
