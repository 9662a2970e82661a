// Every text the program stores must read back as itself, whatever its characters (beyond the
// Basic Multilingual Plane, a leading U+FEFF, even half a surrogate pair): typed into one of the text
// settings, it must come back from "lokarion.ini" at the next start, with every other setting
// kept and the file not taken for a damaged one; as a loco name or a configuration name, it
// must come back from "locos.cfg" with every other entry, and a write that "locos.cfg" refuses
// must leave the file as it was.
//
// The first byte chooses: its bit 6 "locos.cfg" or "lokarion.ini", bit 7 whether the rest is
// UTF-8 or raw UTF-16 units (NULs and lone surrogates included), the low bits the setting or
// the kind of name. Each run works on files of its own name: the settings class keeps what it
// parsed per file name, and the next start must read what is on disk.
#include "AppSettings.h"
#include "CredentialStore.h"
#include "InMemoryCredentialStore.h"
#include "LocoAssignmentFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTextCodec>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace {

struct TextSetting
{
    std::function<QString(const AppSettings&)> get;
    std::function<void(AppSettings&, const QString&)> set;
    QString before;  // what the run starts with
};

const QVector<TextSetting>& TextSettings()
{
    static const QVector<TextSetting> settings = {
        {&AppSettings::GetNickname, &AppSettings::SetNickname, "Anna"},
        {&AppSettings::GetUserName, &AppSettings::SetUserName, "anna"},
        {&AppSettings::GetPathTS2017, &AppSettings::SetPathTS2017, "C:/Program Files/RailWorks"},
        {&AppSettings::GetWorkFolder, &AppSettings::SetWorkFolder, "/home/anna/Lokarion"},
        {&AppSettings::GetCabEditorPathImages, &AppSettings::SetCabEditorPathImages, "./bilder"},
        {&AppSettings::GetEthernetIp, &AppSettings::SetEthernetIp, "192.168.1.20"},
        {&AppSettings::GetUserAllowed, &AppSettings::SetUserAllowed, "0"},
    };
    return settings;
}

QString Text(const uint8_t* data, size_t size, bool utf16)
{
    if (!utf16) {
        // A U+FEFF at the start is a character of the text too.
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        return QTextCodec::codecForName("UTF-8")->toUnicode(reinterpret_cast<const char*>(data), int(size), &state);
    }
    QString text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text += QChar(ushort(data[i] | (data[i + 1] << 8)));
    return text;
}

void UseDataFolder(const QString& folder)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder));
}

void SettingsRoundTrip(const QString& root, int which, const QString& text)
{
    const QVector<TextSetting>& settings = TextSettings();
    const TextSetting& chosen = settings.at(which % settings.size());
    UseDataFolder(root + "/first");
    QString written;
    {
        AppSettings store;
        for (const TextSetting& setting : settings)
            setting.set(store, setting.before);
        store.SetUpdateInterval(250);
        store.SetWindowGeometry(QByteArray("\x01\xd9\xd0\xcb", 4), "MFD");
        chosen.set(store, text);
        // The value is there at once, and the file takes it.
        if (chosen.get(store) != text || !store.Sync())
            __builtin_trap();
        written = store.FileName();
    }
    // The next start, on a copy of the file under a name the settings class has not seen.
    UseDataFolder(root + "/next");
    const QString next = root + "/next/Lokarion/lokarion.ini";
    if (!QDir().mkpath(root + "/next/Lokarion") || !QFile::copy(written, next))
        __builtin_trap();
    AppSettings store;
    if (store.FileName() != next || !store.DamagedFileMovedTo().isEmpty() || store.DamagedFileIgnored())
        __builtin_trap();
    for (const TextSetting& setting : settings) {
        const QString expected = &setting == &chosen ? text : setting.before;
        if (setting.get(store) != expected)
            __builtin_trap();
    }
    if (store.GetUpdateInterval() != 250 || store.GetWindowGeometry("MFD") != QByteArray("\x01\xd9\xd0\xcb", 4))
        __builtin_trap();
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The entries as the file keeps them: by name, each with its file and its locos.
QMap<QString, QPair<QString, QVector<QString>>> ByName(const QVector<LocoAssignment>& list)
{
    QMap<QString, QPair<QString, QVector<QString>>> entries;
    for (const LocoAssignment& entry : list)
        entries.insert(entry.configName, {entry.fileName, entry.locos});
    return entries;
}

void LocosRoundTrip(const QString& root, bool asConfigName, const QString& text)
{
    const QVector<LocoAssignment> before = {
        {"BR 101", "BR101.cfg", {"Kestrel:DB BR 101:BR 101 Rot", "Kestrel:DB BR 101:BR 101 Verkehrsrot"}},
        {"Taurus", "Taurus.cfg", {"Kestrel:OBB 1116:Taurus"}},
    };
    QVector<LocoAssignment> after = before;
    if (asConfigName) {
        // Two entries of one name are one group; that is no text of its own.
        if (text == "BR 101" || text == "Taurus")
            return;
        after.append({text, "Neu.cfg", {"Addon:Lok @Variant(2):Lok"}});
    } else {
        after[0].locos.append(text);
    }
    const QString path = root + "/locos.cfg";
    if (!LocoAssignmentFile::Write(path, before))
        __builtin_trap();
    const QByteArray held = Contents(path);
    const bool written = LocoAssignmentFile::Write(path, after);
    // Any loco name, and any configuration name the file can hold, is written.
    if (written != (!asConfigName || LocoAssignmentFile::UsableName(text)))
        __builtin_trap();
    // A refused write leaves every entry the file held.
    if (!written) {
        if (Contents(path) != held)
            __builtin_trap();
        return;
    }
    const QString copy = root + "/locos-copy.cfg";
    if (!QFile::copy(path, copy))
        __builtin_trap();
    if (ByName(LocoAssignmentFile::Read(copy)) != ByName(after))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char arg0[] = "fuzz_storedtexts";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir folder;
    static quint64 run = 0;
    // The store never asks the keyring here: no hash is set.
    static const bool setUp = [] {
        CredentialStore::SetActive(InMemoryCredentialStore::Instance());
        // Each store names its file in the debug output: twice a run is noise, and slow.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return true;
    }();
    (void)setUp;
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    const QString text = Text(data + 1, size - 1, choice & 0x80);
    const QString root = folder.filePath(QString::number(++run));
    if (!QDir().mkpath(root))
        __builtin_trap();
    if (choice & 0x40)
        LocosRoundTrip(root, choice & 1, text);
    else
        SettingsRoundTrip(root, choice & 0x3f, text);
    QDir(root).removeRecursively();
    return 0;
}
