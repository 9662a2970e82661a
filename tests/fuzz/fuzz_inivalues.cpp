// Feeds arbitrary bytes as an ini file to the guard that decides whether the Qt settings class
// may parse it (IniFileGuard, IniValueScanner). What the guard lets pass must be read without one value
// deserialised: every value comes back as text, a list of texts, or one of the plain forms the
// settings class writes itself ("@ByteArray", "@Rect", "@Size", "@Point", "@Invalid()"). A
// value the guard missed would be a QVariant of another type here, or end the program.
// The form the guard gives a file before the settings class reads it must pass the guard as the
// file did and stay as it is when given again; and every text read must come back whole from a
// file the guard wrote, whatever its characters.
#include "IniFileGuard.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

bool PlainValue(const QVariant& value)
{
    switch (value.type()) {
    case QVariant::Invalid:
    case QVariant::String:
    case QVariant::StringList:
    case QVariant::ByteArray:
    case QVariant::Rect:
    case QVariant::Size:
    case QVariant::Point:
        return true;
    case QVariant::List:
        for (const QVariant& element : value.toList())
            if (!PlainValue(element))
                return false;
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char arg0[] = "fuzz_inivalues";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir folder;
    static quint64 run = 0;

    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    if (IniFileGuard::Judge(bytes) != IniFileGuard::Problem::None)
        return 0;
    const QByteArray form = IniFileGuard::ReadableForm(bytes);
    if (IniFileGuard::Judge(form) != IniFileGuard::Problem::None || IniFileGuard::ReadableForm(form) != form)
        __builtin_trap();
    // A new name each run: the settings class keeps what it parsed per file name.
    ++run;
    const QString path = folder.filePath(QStringLiteral("settings-%1.ini").arg(run));
    const QString written = folder.filePath(QStringLiteral("written-%1.ini").arg(run));
    const QString copy = folder.filePath(QStringLiteral("copy-%1.ini").arg(run));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        __builtin_trap();
    file.write(bytes);
    file.close();
    QMap<QString, QString> texts;
    {
        // Opened as the program opens it, with the text encoding it chooses.
        const std::unique_ptr<QSettings> settings = IniFileGuard::Open(path);
        std::unique_ptr<QSettings> out = IniFileGuard::Open(written);
        for (const QString& key : settings->allKeys()) {
            const QVariant value = settings->value(key);
            if (!PlainValue(value))
                __builtin_trap();
            if (value.type() == QVariant::String) {
                texts.insert(key, value.toString());
                out->setValue(key, value);
            }
        }
        if (!IniFileGuard::Sync(out))
            __builtin_trap();
    }
    // Read from a copy, as the next start reads the disk.
    if (QFile::exists(written) && !QFile::copy(written, copy))
        __builtin_trap();
    {
        const std::unique_ptr<QSettings> again = IniFileGuard::Open(copy);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            if (again->value(it.key()).toString() != it.value())
                __builtin_trap();
    }
    for (const QString& name : {path, written, copy})
        QFile::remove(name);
    return 0;
}
