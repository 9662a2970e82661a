#include "AppSettings.h"

#include "CredentialCall.h"
#include "CredentialStore.h"
#include "IniFileGuard.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

namespace {
const char* const applicationName = "Lokarion";
const char* const hashKey = "user/hash";

// The project's web server. No service runs there yet: the reserved ".invalid" name makes
// sure that nothing, least of all the user hash, reaches a stranger's machine.
const char* const defaultUrlHost = "http://lokarion.invalid";
QString fixedWebBase = QStringLiteral("https://lokarion.invalid");

// The local, not the roaming, application-data folder: on Windows that is where an existing
// installation keeps its settings and work folder.
QString DataLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

// A stored value as the text the user typed; a list (the text held a ",") joined again.
QString StoredText(const QVariant& stored)
{
    if (stored.type() == QVariant::StringList)
        return stored.toStringList().join(',');
    return stored.toString();
}

const int defaultUpdateInterval = 500;
}

// The settings class replaces its file through a new file beside it, so a folder that refuses
// new files keeps nothing, whatever the permissions of the file itself. A folder still to be
// made is judged by the one above it (nothing is made here: the work folders report what they make).
bool AppSettings::FolderTakesFiles(const QString& folder)
{
    QFileInfo info(folder);
    while (!info.exists()) {
        const QFileInfo parent(info.absolutePath());
        if (parent.absoluteFilePath() == info.absoluteFilePath())
            return false;
        info = parent;
    }
    if (!info.isDir())
        return false;
    QTemporaryFile probe(info.absoluteFilePath() + "/lokarion-probe-XXXXXX");
    return probe.open();
}

// Declared only in the tests' support headers: points the fixed HTTPS addresses at a
// local test server. Nothing in the program calls it.
void SetFixedWebBaseForTests(const QString& base) { fixedWebBase = base; }

AppSettings::AppSettings(QObject* /*parent*/)
{
    currentPollInterval = 0;
    QCoreApplication::setApplicationName(applicationName);
    QString path = DataLocation() + "/lokarion.ini";
    damagedProblem = IniFileGuard::JudgeFile(path);
    if (damagedProblem != IniFileGuard::Problem::None) {
        // Nothing of the file is lost: it is only moved out of the way.
        damagedFileMovedTo = IniFileGuard::MoveAside(path);
        if (damagedFileMovedTo.isEmpty()) {
            temporaryFolder = std::make_unique<QTemporaryDir>();
            path = temporaryFolder->filePath("lokarion.ini");
        }
    }
    settings = IniFileGuard::Open(path);
    qDebug() << "Expecting settings at" << settings->fileName();
    fileWritable = FolderTakesFiles(QFileInfo(path).absolutePath());
    RememberFileStamp();
    // A thread without an event loop (a tool, a test's helper) gets no edits from outside.
    // The timer only opens the next look: the file itself is looked at by the first read
    // after it, so a program that reads no setting never touches the file.
    fileCheckTimer = std::make_unique<QTimer>();
    fileCheckTimer->setInterval(1000);
    QObject::connect(fileCheckTimer.get(), &QTimer::timeout, [this] {
        QMutexLocker lock(&mutex);
        fileLookDue = true;
    });
    if (QAbstractEventDispatcher::instance())
        fileCheckTimer->start();
    hashCalls = std::make_unique<QObject>();
}

AppSettings::~AppSettings()
{
    QMutexLocker lock(&mutex);
    IniFileGuard::SyncReport moved;
    IniFileGuard::Sync(settings, &moved);
    if (moved.problem != IniFileGuard::Problem::None)
        qWarning().noquote() << "The settings file had become unreadable; it was moved to" << moved.to;
    // Before a temporary folder that may hold the file goes.
    settings.reset();
}

void AppSettings::RememberFileStamp() const
{
    knownStamp = FileStamp::Of(settings->fileName());
}

void AppSettings::FollowOutsideEdits() const
{
    const FileStamp before = knownStamp;
    RememberFileStamp();
    if (before == knownStamp)
        return;
    // The settings class reads the file again on a sync; a file that it could not parse
    // safely is left unread, and the values known so far stay.
    // The next write (Sync) moves it aside and says so.
    if (IniFileGuard::JudgeFile(settings->fileName()) != IniFileGuard::Problem::None) {
        qWarning() << "The settings file was changed into one that cannot be read safely; it is not read again.";
        return;
    }
    // A file that lost values (emptied, cut short, deleted) gets them back at once: what the
    // program runs with stays as it was.
    IniFileGuard::Reread(*settings);
    RememberFileStamp();
    readValues.clear();
}

QVariant AppSettings::Value(const QString& key, const QVariant& defaultValue) const
{
    QMutexLocker lock(&mutex);
    if (fileLookDue) {
        fileLookDue = false;
        FollowOutsideEdits();
    }
    auto found = readValues.constFind(key);
    if (found == readValues.constEnd()) {
        std::optional<QVariant> value;
        if (settings->contains(key))
            value = settings->value(key);
        found = readValues.insert(key, value);
    }
    return found->has_value() ? **found : defaultValue;
}

void AppSettings::SetValue(const QString& key, const QVariant& value)
{
    QMutexLocker lock(&mutex);
    settings->setValue(key, value);
    readValues.remove(key);
}

bool AppSettings::Sync()
{
    QMutexLocker lock(&mutex);
    IniFileGuard::SyncReport moved;
    const bool written = IniFileGuard::Sync(settings, &moved);
    fileLostValues = fileLostValues || moved.valuesPutBack;
    unmovableWhileRunning = moved.problem != IniFileGuard::Problem::None && moved.to.isEmpty();
    if (moved.problem != IniFileGuard::Problem::None) {
        damagedProblem = moved.problem;
        if (!moved.to.isEmpty())
            movedWhileRunning = moved.to;
    }
    // A sync may bring in what the file holds now.
    readValues.clear();
    RememberFileStamp();
    return written;
}

QString AppSettings::WriteFailureReason() const
{
    if (unmovableWhileRunning)
        return QString::fromUtf8("Die Datei ist keine lesbare Einstellungsdatei mehr und konnte nicht "
                                 "beiseitegelegt werden; sie bleibt, wie sie ist.");
    return IniFileGuard::WriteFailureReason(FileName());
}

QString AppSettings::DamagedFileMovedWhileRunning() const
{
    QMutexLocker lock(&mutex);
    return movedWhileRunning;
}

QVariant AppSettings::StoredValue(const QString& key) const
{
    QMutexLocker lock(&mutex);
    return settings->value(key);
}

int AppSettings::UsableUpdateInterval(const QVariant& stored)
{
    // Read from the text: the general conversion would wrap a number too big for an int.
    bool whole = false;
    const int value = StoredText(stored).trimmed().toInt(&whole);
    if (!whole)
        return defaultUpdateInterval;
    return qBound(50, value, 5000);
}

QStringList AppSettings::UnusableValueNotes() const
{
    QStringList notes;
    const auto note = [&notes](const char* key, const QString& text, const QString& used) {
        notes << QString("(Main) - lokarion.ini: %1=\"%2\" cannot be used as it stands; %3 is used")
                     .arg(QLatin1String(key), text, used);
    };
    bool whole = false;
    const QVariant interval = StoredValue("interface/updateinterval");
    if (interval.isValid()) {
        const QString text = StoredText(interval);
        const int value = text.trimmed().toInt(&whole);
        if (!whole || value != GetUpdateInterval())
            note("interface/updateinterval", text, QString("%1 ms").arg(GetUpdateInterval()));
    }
    const QVariant port = StoredValue("ethernet/port");
    if (port.isValid()) {
        const QString text = StoredText(port);
        if (text.trimmed().toUInt(&whole) > 65535 || !whole)
            note("ethernet/port", text, QString::number(GetEthernetPort()));
    }
    const QVariant level = StoredValue("logging/level");
    if (level.isValid()) {
        const QString text = StoredText(level);
        text.trimmed().toInt(&whole);
        if (!whole)
            note("logging/level", text, QString::number(GetLogLevel()));
    }
    return notes;
}

QString AppSettings::FileName() const
{
    QMutexLocker lock(&mutex);
    return settings->fileName();
}

int AppSettings::GetInterfaceType() const { return Value(QStringLiteral("interface/type"), 0).toInt(); }
void AppSettings::SetInterfaceType(int value) { SetValue("interface/type", value); }

int AppSettings::GetUpdateInterval() const
{
    return UsableUpdateInterval(Value(QStringLiteral("interface/updateinterval"), defaultUpdateInterval));
}
void AppSettings::SetUpdateInterval(int value) { SetValue("interface/updateinterval", value); }

QString AppSettings::GetEthernetIp() const { return Value(QStringLiteral("ethernet/ip"), "127.0.0.1").toString(); }
void AppSettings::SetEthernetIp(const QString& value) { SetValue("ethernet/ip", value); }

// Stored as an int; only the low 16 bits of the value count.
quint16 AppSettings::GetEthernetPort() const
{
    return static_cast<quint16>(Value(QStringLiteral("ethernet/port"), 47812).toUInt() & 0xFFFFu);
}
void AppSettings::SetEthernetPort(quint16 value) { SetValue("ethernet/port", int(value)); }

QString AppSettings::GetPathTS2017() const { return Value(QStringLiteral("paths/ts2017"), "").toString(); }
void AppSettings::SetPathTS2017(const QString& value) { SetValue("paths/ts2017", value); }

QString AppSettings::GetWorkFolder() const { return Value(QStringLiteral("paths/workfolder"), DataLocation()).toString(); }
void AppSettings::SetWorkFolder(const QString& value) { SetValue("paths/workfolder", value); }

bool AppSettings::GetLogAsFile() const { return Value(QStringLiteral("logging/asfile"), false).toBool(); }
void AppSettings::SetLogAsFile(bool value) { SetValue("logging/asfile", value); }

int AppSettings::GetLogLevel() const { return Value(QStringLiteral("logging/level"), 1).toInt(); }
void AppSettings::SetLogLevel(int value) { SetValue("logging/level", value); }

bool AppSettings::GetDisplaysTopmost() const { return Value(QStringLiteral("displays/topmost"), false).toBool(); }
void AppSettings::SetDisplaysTopmost(bool value) { SetValue("displays/topmost", value); }

bool AppSettings::GetDisplaysStartup() const { return Value(QStringLiteral("displays/startup"), false).toBool(); }
void AppSettings::SetDisplaysStartup(bool value) { SetValue("displays/startup", value); }

bool AppSettings::GetTimetableCorrectionTime() const { return Value(QStringLiteral("timetable/correctiontime"), true).toBool(); }
void AppSettings::SetTimetableCorrectionTime(bool value) { SetValue("timetable/correctiontime", value); }

int AppSettings::GetEbulaTolerance() const { return Value(QStringLiteral("ebula/tolerance"), 50).toInt(); }
void AppSettings::SetEbulaTolerance(int value) { SetValue("ebula/tolerance", value); }

bool AppSettings::GetCheckVersion() const { return Value(QStringLiteral("main/checkversion"), true).toBool(); }
void AppSettings::SetCheckVersion(bool value) { SetValue("main/checkversion", value); }

QString AppSettings::GetNickname() const { return Value(QStringLiteral("main/nickname"), "").toString(); }
void AppSettings::SetNickname(const QString& value) { SetValue("main/nickname", value); }

QByteArray AppSettings::GetMainWindowGeometry() const { return Value(QStringLiteral("main/windowgeometry"), QByteArray()).toByteArray(); }
void AppSettings::SetMainWindowGeometry(const QByteArray& value) { SetValue("main/windowgeometry", value); }

QByteArray AppSettings::GetMainWindowState() const { return Value(QStringLiteral("main/windowstate"), QByteArray()).toByteArray(); }
void AppSettings::SetMainWindowState(const QByteArray& value) { SetValue("main/windowstate", value); }

QByteArray AppSettings::GetWindowGeometry(const QString& windowTitle) const
{
    return Value(QStringLiteral("windowgeometry/") + windowTitle, QByteArray()).toByteArray();
}
void AppSettings::SetWindowGeometry(const QByteArray& value, const QString& windowTitle)
{
    SetValue("windowgeometry/" + windowTitle, value);
}

bool AppSettings::GetUserSendData() const { return Value(QStringLiteral("user/senddata"), false).toBool(); }
void AppSettings::SetUserSendData(bool value) { SetValue("user/senddata", value); }

QString AppSettings::GetUserName() const { return Value(QStringLiteral("user/name"), "").toString(); }
void AppSettings::SetUserName(const QString& value) { SetValue("user/name", value); }

QString AppSettings::GetUserHash() const
{
    // Asked once: a keyring whose prompt was turned down is not asked again for every upload.
    if (!UserHashKnown() && !hashAsked) {
        if (CredentialCall* read = ReadUserHash())
            read->Wait(CredentialStore::Active()->WaitMs());
    }
    return KnownUserHash();
}

QString AppSettings::KnownUserHash() const
{
    {
        QMutexLocker lock(&mutex);
        if (storedHash && !storedHash->isEmpty())
            return *storedHash;
    }
    return Value(hashKey, "").toString();
}

bool AppSettings::UserHashKnown() const
{
    QMutexLocker lock(&mutex);
    return storedHash.has_value();
}

CredentialCall* AppSettings::ReadUserHash() const
{
    if (UserHashKnown())
        return nullptr;
    if (hashRead && hashRead->IsOpen())
        return hashRead;
    CredentialCall* read = CredentialStore::Active()->Read(hashKey);
    hashRead = read;
    hashAsked = true;
    if (read->IsOpen())
        QObject::connect(read, &CredentialCall::finished, hashCalls.get(), [this, read] { TakeHashRead(*read); });
    else
        TakeHashRead(*read);
    return read;
}

void AppSettings::TakeHashRead(const CredentialCall& read) const
{
    QMutexLocker lock(&mutex);
    if (read.Result() == CredentialCall::Outcome::Done)
        storedHash = read.Value();
    else if (read.Result() == CredentialCall::Outcome::NotFound)
        storedHash = QString();
}

CredentialCall* AppSettings::SetUserHash(const QString& value)
{
    // What the store answers to a read asked before is older than this hash.
    if (hashRead)
        QObject::disconnect(hashRead, nullptr, hashCalls.get(), nullptr);
    hashRead = nullptr;
    // An empty hash is no secret to keep: the stored one goes, and the keyring is not asked
    // to make room for an empty one.
    CredentialCall* write = value.isEmpty() ? CredentialStore::Active()->Remove(hashKey)
                                            : CredentialStore::Active()->Write(hashKey, value);
    {
        QMutexLocker lock(&mutex);
        storedHash = value;
        // An emptied hash leaves the file too, whether or not the store could be reached.
        if (value.isEmpty()) {
            settings->remove(hashKey);
            readValues.remove(hashKey);
        }
    }
    hashWrite = write;
    const bool emptied = value.isEmpty();
    if (write->IsOpen())
        QObject::connect(write, &CredentialCall::finished, hashCalls.get(),
                         [this, write, emptied] { TakeHashWrite(*write, emptied); });
    else
        TakeHashWrite(*write, emptied);
    return write;
}

void AppSettings::TakeHashWrite(const CredentialCall& write, bool emptied)
{
    if (write.Result() == CredentialCall::Outcome::Done) {
        // In the store now: the file keeps no copy of it.
        QMutexLocker lock(&mutex);
        settings->remove(hashKey);
        readValues.remove(hashKey);
    } else if (!emptied) {
        // The file keeps what it had, never the new secret.
        qDebug() << "The credential store did not take the user hash; it is kept for this run only.";
    }
}

CredentialCall* AppSettings::WaitingHashWrite() const
{
    return hashWrite && hashWrite->IsOpen() ? hashWrite.data() : nullptr;
}

bool AppSettings::UserHashInFile() const
{
    return StoredValue(hashKey).isValid();
}

QString AppSettings::GetUserAllowed() const { return Value(QStringLiteral("user/allowed"), "0").toString(); }
void AppSettings::SetUserAllowed(const QString& value) { SetValue("user/allowed", value); }

QString AppSettings::GetUrlHost() const { return Value(QStringLiteral("url/host"), defaultUrlHost).toString(); }

QString AppSettings::GetCabEditorPathImages() const { return Value(QStringLiteral("cabeditor/pathimages"), "./").toString(); }
void AppSettings::SetCabEditorPathImages(const QString& value) { SetValue("cabeditor/pathimages", value); }

QString AppSettings::GetUrlCheckLogins() const
{
    return fixedWebBase + "/index.php?option=com_velmora&view=checklogins";
}

QString AppSettings::GetUrlTrip() const { return fixedWebBase + "/index.php?option=com_velmora&view=trip"; }

QString AppSettings::GetUrlLastPosition() const
{
    return fixedWebBase + "/index.php?option=com_velmora&view=lastposition";
}

QString AppSettings::GetVersion() const { return QStringLiteral("1.1.1.279"); }

QString InterfaceTypeName(int type)
{
    switch (type) {
    case 0: return QStringLiteral("Raildriver");
    case 1: return QStringLiteral("Kestrelink");
    case 2: return QStringLiteral("Zusi-Server");
    default: return QStringLiteral("unknown");
    }
}
