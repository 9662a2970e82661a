#pragma once

#include "TSInterfaceBase.h"

#include <QString>
#include <memory>

class QLibrary;

// The simulator's own controller library (RailDriver), loaded at run time from the
// simulator's folder. Each operation resolves the library function it needs when it runs,
// so a library that lacks one function still serves the others.
class TSInterfaceDll : public TSInterfaceBase
{
    Q_OBJECT
public:
    // Loads the library from "<simulatorFolder>/plugins/" at once.
    explicit TSInterfaceDll(const QString& simulatorFolder);
    ~TSInterfaceDll() override;

    int Connect(QString& text) override;
    int Disconnect() override;
    int GetTrainData(QString& text) override;
    int GetControllerList(QString& text) override;
    int GetControllerListJson(QString& text) override;
    int GetControllerListSemicolon(QString& text) override;
    int GetControllerListValues(QString& text) override;
    int GetControllerValues(QString& text) override;
    int GetControllerValue(QString& text) override;
    int SetControllerValue(QString& text) override;
    int IsLocoChanged(QString& text) override;
    int GetLocoName(QString& text) override;

    bool IsLoaded() const { return library != nullptr; }

    // The library's file below the simulator folder, and the older 32-bit name that the
    // not-loaded log line looks for.
    static QString LibraryFileName();
    static QString LegacyLibraryFileName();

private:
    using GetValueFn = float (*)(int, int);

    void Load();
    template <typename Fn>
    Fn Resolve(const char* name) const;
    bool CheckLoaded() const;
    QString MissingLibraryDetails() const;

    // One "%1<sep>%2<sep>%3<sep>%4<sep>" group per controller name; withValue adds the
    // current value as a fifth field.
    int BuildControllerList(QString& text, const QString& separator, bool withValue);
    // The library's controller names, or the code (and text) of a list that cannot be read.
    int ReadControllerNames(QString& text, QStringList& names) const;

    std::unique_ptr<QLibrary> library;
    QString simulatorFolder;
    QString libraryError;
    // The library file tried; empty when the folder setting allowed no try.
    QString libraryPath;
};
