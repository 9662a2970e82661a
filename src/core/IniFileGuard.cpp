#include "IniFileGuard.h"

#include "IniValueScanner.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QTextCodec>

namespace {

const char utf8Mark[] = "\xEF\xBB\xBF";

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Text has no NUL and no control characters but the blanks an editor leaves (tab, line and
// page breaks); UTF-16 starts with its own mark, and ASCII in it is full of NULs.
bool IniFileGuard::IsText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f' && u != '\v')
            return false;
    }
    return true;
}

bool IniFileGuard::IsUtf8(const QByteArray& bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

IniFileGuard::Problem IniFileGuard::Judge(const QByteArray& bytes)
{
    if (!IsText(bytes))
        return Problem::NotText;
    // A byte-order mark promises UTF-8; a file that breaks the promise is no text we can trust.
    if (bytes.startsWith(utf8Mark) && !IsUtf8(bytes))
        return Problem::NotText;
    if (IniValueScanner::HoldsSerialisedValue(bytes))
        return Problem::SerialisedValue;
    return Problem::None;
}

IniFileGuard::Problem IniFileGuard::JudgeFile(const QString& path)
{
    return Judge(FileBytes(path));
}

QString IniFileGuard::DamagedName(const QString& path)
{
    const QString name = path + ".damaged";
    if (!QFileInfo::exists(name))
        return name;
    return name + "-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
}

QString IniFileGuard::MoveAside(const QString& path)
{
    const QString aside = DamagedName(path);
    return QFile::rename(path, aside) ? aside : QString();
}

std::unique_ptr<QSettings> IniFileGuard::Open(const QString& path)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    ChooseEncoding(*settings);
    return settings;
}

void IniFileGuard::ChooseEncoding(QSettings& settings)
{
    // The values are parsed on first use after a read, so the codec set here is the one they
    // are read with; no codec is the settings class's Latin-1.
    settings.setIniCodec(IsUtf8(FileBytes(settings.fileName())) ? QTextCodec::codecForName("UTF-8") : nullptr);
}

bool IniFileGuard::Sync(std::unique_ptr<QSettings>& settings)
{
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return true;
    auto fresh = Open(settings->fileName());
    settings = std::move(fresh);
    return settings->status() == QSettings::NoError;
}

QString IniFileGuard::WriteFailureReason(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    QTemporaryFile probe(info.absolutePath() + "/lokarion-probe-XXXXXX");
    if (!probe.open())
        return QString::fromUtf8("Im Ordner %1 können keine Dateien angelegt werden (%2).").arg(folder, probe.errorString());
    probe.close();
    // Unbuffered, so that the system's own word for a failed write is kept.
    QFile file(probe.fileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QString::fromUtf8("Das System meldet: %1").arg(file.errorString());
    // Room for the file as it is and a page more: the settings class writes a whole new copy.
    const qint64 needed = info.size() + 4096;
    const QByteArray block(int(qMin<qint64>(needed, 1 << 20)), ' ');
    // A write that the disk takes only in part comes back short; the one after it says why.
    qint64 written = 0;
    while (written < block.size()) {
        const qint64 now = file.write(block.constData() + written, block.size() - written);
        if (now <= 0)
            break;
        written += now;
    }
    if (written == block.size())
        return QString::fromUtf8("Der Grund ist nicht bekannt; ein neuer Versuch gelingt vielleicht.");
    const QString said = file.errorString();
    file.close();
    const QStorageInfo storage(info.absolutePath());
    if (storage.isValid() && storage.bytesAvailable() < needed)
        return QString::fromUtf8("Auf dem Datenträger ist nicht genug Platz frei.");
    return QString::fromUtf8("Das System meldet: %1").arg(said);
}
