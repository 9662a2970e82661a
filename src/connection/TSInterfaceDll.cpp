/*
 * Loads the RailDriver library from the simulator folder's plugins directory once, when the object
 * is built, and turns its C functions into the text answers of the interface. Every operation
 * looks up the function it needs by name at the moment it runs. So a null `library` makes each
 * call return LibraryNotLoaded, and a missing function affects only the operations that use it.
 * Controller names come from one "::"-separated string, and each name's position in it is the id
 * passed to GetControllerValue. Connect also fills `failure` with the reason a connection attempt
 * failed.
 */
#include "TSInterfaceDll.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>

#include <climits>
#include <cmath>

namespace {

using SetConnectedFn = void (*)(bool);
using GetConnectedFn = bool (*)();
using GetTextFn = const char* (*)();
using SetValueFn = void (*)(int, float);
using GetFlagFn = bool (*)();

// Texts handed back in `text`; each operation keeps its own spelling of "no result".
const QString notImplemented = QStringLiteral("FUNCTION NOT IMPLEMENTED");
const QString noResultUpper = QStringLiteral("NO RESULT");
const QString noResultLower = QStringLiteral("no result");

// printf's %g: at most six significant digits, no trailing zeros.
QString FormatG(double value)
{
    // For example, 2.0 gives "2", 0.125 gives "0.125" and 1234567.0 gives "1.23457e+06".
    return QString::asprintf("%g", value);
}

// Truncation toward zero that stays defined for whatever the library hands back
// (NaN, infinities, values beyond int).
int TruncateToInt(float value)
{
    // Widened to double because float cannot hold INT_MAX exactly, while double can, so the clamps
    // compare exactly. For example, 3e9 gives INT_MAX, -3.7 gives -3 by the cast, and an infinity
    // hits one of the clamps.
    const double v = value;
    if (std::isnan(v))
        return 0;
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

void DebugCannotLoad()
{
    qDebug() << "Cannot load library.";
}

} // namespace

QString TSInterfaceDll::LibraryFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("/plugins/RailDriver64.dll");
#else
    return QStringLiteral("/plugins/libRailDriver64.so");
#endif
}

QString TSInterfaceDll::LegacyLibraryFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("/plugins/RailDriver.dll");
#else
    return QStringLiteral("/plugins/libRailDriver.so");
#endif
}

TSInterfaceDll::TSInterfaceDll(const QString& simulatorFolder)
    : simulatorFolder(simulatorFolder)
{
    Load();
}

TSInterfaceDll::~TSInterfaceDll() = default;

void TSInterfaceDll::Load()
{
    // Only a real, absolute folder: an empty or relative setting would otherwise make the
    // loader pick up a file from the drive's root or from whatever the current folder is.
    const QFileInfo folder(simulatorFolder);
    if (simulatorFolder.isEmpty()) {
        libraryError = QStringLiteral("No simulator folder is set; choose the simulator's folder in the settings.");
    } else if (!folder.isAbsolute() || !folder.isDir()) {
        libraryError = QStringLiteral("The simulator folder \"%1\" is not an absolute path to an existing folder; "
                                      "choose the simulator's folder in the settings.")
                           .arg(simulatorFolder);
    } else {
        // cleanPath drops a trailing separator, so "C:/Sim/" with "/plugins/RailDriver64.dll"
        // becomes "C:/Sim/plugins/RailDriver64.dll" rather than a doubled slash.
        libraryPath = QDir::cleanPath(simulatorFolder) + LibraryFileName();
        // Kept only when load() succeeds, so a non-null `library` always means a loaded library;
        // on failure `library` stays null and the loader's error text is kept.
        auto candidate = std::make_unique<QLibrary>(libraryPath);
        if (candidate->load())
            library = std::move(candidate);
        else
            libraryError = candidate->errorString();
    }
    if (!library)
        qDebug().noquote() << "Cannot load library." << libraryError;
}

template <typename Fn>
Fn TSInterfaceDll::Resolve(const char* name) const
{
    // resolve() yields null for a symbol that is absent; the cast trusts that the exported
    // function has the signature Fn.
    return library ? reinterpret_cast<Fn>(library->resolve(name)) : nullptr;
}

bool TSInterfaceDll::CheckLoaded() const
{
    if (library)
        return true;
    DebugCannotLoad();
    return false;
}

QString TSInterfaceDll::MissingLibraryDetails() const
{
    // Whether the older 32-bit library is there tells the user whether the folder is right
    // at all; only looked at inside a folder that passed the checks above.
    QString probeError;
    const QFileInfo folder(simulatorFolder);
    if (!simulatorFolder.isEmpty() && folder.isAbsolute() && folder.isDir()) {
        // The file is only opened to learn whether it is there and readable; the error stays empty
        // when it opens.
        QFile probe(QDir::cleanPath(simulatorFolder) + LegacyLibraryFileName());
        if (!probe.open(QIODevice::ReadOnly))
            probeError = probe.errorString();
    }
    // Always two lines: the legacy probe's error (empty when that file opened) and then the
    // loader's error.
    return probeError + "\n" + libraryError;
}

int TSInterfaceDll::Connect(QString& text)
{
    if (!library) {
        emit sigDebugString("(InterfaceDLL) - RailDriver library not loaded. " + MissingLibraryDetails(), 3);
        DebugCannotLoad();
        // The loader's message may already name the file, so the path is prefixed only when it is
        // missing; with no path (the folder check failed), the folder message stands alone.
        failure = libraryPath.isEmpty() || libraryError.contains(libraryPath)
                      ? libraryError
                      : libraryPath + ": " + libraryError;
        return LibraryNotLoaded;
    }
    emit sigDebugString(QStringLiteral("(InterfaceDLL) - RailDriver library loaded"), 1);
    const auto setConnected = Resolve<SetConnectedFn>("SetRailDriverConnected");
    if (!setConnected) {
        failure = libraryPath + ": no function SetRailDriverConnected";
        return FunctionMissing;
    }
    setConnected(true);
    const auto getConnected = Resolve<GetConnectedFn>("GetRailDriverConnected");
    // A library without GetRailDriverConnected counts as connected. When that function exists and
    // reports false, SetRailDriverConnected(true) has already been called.
    if (getConnected && !getConnected()) {
        failure = libraryPath + ": the library reports no connection to the simulator";
        return NotConnected;
    }
    text = QStringLiteral("CONNECTED");
    failure.clear();
    return Done;
}

int TSInterfaceDll::Disconnect()
{
    if (!CheckLoaded())
        return LibraryNotLoaded;
    if (const auto setConnected = Resolve<SetConnectedFn>("SetRailDriverConnected"))
        setConnected(false);
    // Done even when SetRailDriverConnected is absent and nothing was told to the library.
    return Done;
}

int TSInterfaceDll::ReadControllerNames(QString& text, QStringList& names) const
{
    if (!CheckLoaded())
        return LibraryNotLoaded;
    const auto getList = Resolve<GetTextFn>("GetControllerList");
    if (!getList) {
        text = notImplemented;
        return NotImplemented;
    }
    const char* list = getList();
    // No list at all means no controllers, not one controller without a name.
    names = list ? QString::fromUtf8(list).split(QStringLiteral("::"), Qt::KeepEmptyParts) : QStringList();
    return Done;
}

int TSInterfaceDll::BuildControllerList(QString& text, const QString& separator, bool withValue)
{
    QStringList names;
    const int code = ReadControllerNames(text, names);
    if (code != Done)
        return code;
    const auto getValue = Resolve<GetValueFn>("GetControllerValue");
    QString result;
    // Without GetControllerValue the loop never runs, and the answer is an empty text with Done.
    // For example, names {"Throttle"} with min 0 and max 1 give "0::Throttle::0::1::", and with
    // withValue and a value of 0.5 they give "0::Throttle::0::1::0.5::".
    for (int i = 0; getValue && i < names.size(); ++i) {
        result += QString::number(i) + separator + names.at(i) + separator
                  + QString::number(TruncateToInt(getValue(i, 1))) + separator
                  + QString::number(TruncateToInt(getValue(i, 2))) + separator;
        if (withValue)
            result += FormatG(getValue(i, 0)) + separator;
    }
    text = result;
    return Done;
}

int TSInterfaceDll::GetControllerList(QString& text)
{
    return BuildControllerList(text, QStringLiteral("::"), false);
}

int TSInterfaceDll::GetControllerListSemicolon(QString& text)
{
    return BuildControllerList(text, QStringLiteral(";"), false);
}

int TSInterfaceDll::GetControllerListValues(QString& text)
{
    return BuildControllerList(text, QStringLiteral("::"), true);
}

int TSInterfaceDll::GetControllerListJson(QString& text)
{
    QStringList names;
    const int code = ReadControllerNames(text, names);
    const auto getValue = Resolve<GetValueFn>("GetControllerValue");
    if (code != Done || !getValue)
        return code;
    QJsonArray controllers;
    for (int i = 0; i < names.size(); ++i) {
        controllers.append(QJsonObject{{"ID", i},
                                       {"Name", names.at(i)},
                                       {"Min", TruncateToInt(getValue(i, 1))},
                                       {"Max", TruncateToInt(getValue(i, 2))}});
    }
    // Gives indented JSON of the form {"controller": [{"ID": 0, "Max": 1, "Min": 0, "Name":
    // "Throttle"}]}; QJsonObject orders the keys alphabetically.
    text = QString::fromUtf8(QJsonDocument(QJsonObject{{"controller", controllers}}).toJson(QJsonDocument::Indented));
    return Done;
}

int TSInterfaceDll::GetControllerValues(QString& text)
{
    if (!CheckLoaded())
        return LibraryNotLoaded;
    const auto getValue = Resolve<GetValueFn>("GetControllerValue");
    if (!getValue) {
        text = notImplemented;
        return NotImplemented;
    }
    QString result;
    // For example, "3:7" gives "3:<value of 3>::7:<value of 7>::". An empty request is one empty
    // part, read as id 0.
    for (const QString& part : text.split(QLatin1Char(':'), Qt::KeepEmptyParts)) {
        const int id = part.toInt(); // not a number: 0
        result += QString::number(id) + ":" + FormatG(getValue(id, 0)) + "::";
    }
    text = result;
    return Done;
}

int TSInterfaceDll::GetControllerValue(QString& text)
{
    if (!CheckLoaded())
        return LibraryNotLoaded;
    const auto getValue = Resolve<GetValueFn>("GetControllerValue");
    // "id;field", where field 0 is the current value and 1 and 2 are the minimum and maximum, as
    // in the lists above; fields that are no numbers become 0.
    const QStringList parts = text.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (!getValue || parts.size() != 2) {
        text = notImplemented;
        return NotImplemented;
    }
    text = FormatG(getValue(parts.at(0).toInt(), parts.at(1).toInt()));
    return Done;
}

int TSInterfaceDll::SetControllerValue(QString& text)
{
    if (!CheckLoaded()) {
        text = noResultLower;
        return LibraryNotLoaded;
    }
    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    bool idOk = false;
    bool valueOk = false;
    // Spaces around either field are allowed: "12: 0.75" writes 0.75 to controller 12. A text
    // without exactly one ':' leaves both flags false.
    const int id = parts.size() == 2 ? parts.at(0).trimmed().toInt(&idOk) : 0;
    const float value = parts.size() == 2 ? parts.at(1).trimmed().toFloat(&valueOk) : 0.0f;
    // A field that is no number must not turn into a write of 0 to controller 0.
    if (!idOk || !valueOk) {
        text = noResultLower;
        return MalformedArgument;
    }
    const auto setValue = Resolve<SetValueFn>("SetControllerValue");
    if (!setValue) {
        text = notImplemented;
        return NotImplemented;
    }
    setValue(id, value);
    // Echoes the request as it came, untrimmed, for example "Set CtrlValue: 12: 0.75".
    text = "Set CtrlValue: " + text;
    return Done;
}

int TSInterfaceDll::GetLocoName(QString& text)
{
    // Set before the checks, so every failure returns with "NO RESULT" in `text`.
    text = noResultUpper;
    if (!CheckLoaded())
        return LibraryNotLoaded;
    const auto getName = Resolve<GetTextFn>("GetLocoName");
    if (!getName)
        return FunctionMissing;
    const char* name = getName();
    // No name at all is a failed call, not a loco without a name.
    if (!name)
        return FunctionMissing;
    text = QString::fromUtf8(name);
    return Done;
}

int TSInterfaceDll::IsLocoChanged(QString& text)
{
    text = noResultUpper;
    if (!CheckLoaded())
        return LibraryNotLoaded;
    // Without GetRailSimLocoChanged the answer is still Done, with "NO RESULT".
    if (const auto changed = Resolve<GetFlagFn>("GetRailSimLocoChanged"))
        text = changed() ? QStringLiteral("IS_CHANGED") : QStringLiteral("NOT_CHANGED");
    return Done;
}

int TSInterfaceDll::GetTrainData(QString& text)
{
    text = noResultLower;
    if (!CheckLoaded())
        return LibraryNotLoaded;
    const auto getValue = Resolve<GetValueFn>("GetControllerValue");
    if (!getValue)
        return FunctionMissing;
    const float latitude = getValue(400, 0);
    const float longitude = getValue(401, 0);
    const float gradient = getValue(404, 0);
    const int hour = TruncateToInt(getValue(406, 0));
    const int minute = TruncateToInt(getValue(407, 0));
    const int second = TruncateToInt(getValue(408, 0));
    // The fields are not zero-padded: 9, 5 and 3 give "9:5:3".
    const QString clock = QString("%1:%2:%3").arg(hour).arg(minute).arg(second);
    const auto fixed = [](double value, int decimals) { return QString::number(value, 'f', decimals); };

    // With GetRailSimValue there are seven ':'-separated fields: the first three with seven
    // decimals, then the clock, the speed with two decimals and two %g values. Without it there
    // are four fields, all numbers in %g.
    if (const auto getSimValue = Resolve<GetValueFn>("GetRailSimValue")) {
        // The value read at index 30 loses its sign, so -12.345 is written as "12.35".
        const float speed = std::fabs(getSimValue(30, 0));
        const float value2 = getSimValue(2, 0);
        const float value7 = getSimValue(7, 0);
        text = QStringList{fixed(latitude, 7), fixed(longitude, 7), fixed(gradient, 7), clock, fixed(speed, 2),
                           FormatG(value2), FormatG(value7)}
                   .join(':');
    } else {
        text = QStringList{FormatG(latitude), FormatG(longitude), FormatG(gradient), clock}.join(':');
    }
    qDebug().noquote() << "Get Traindata: " + text;
    return Done;
}
