#pragma once

#include "FileStamp.h"
#include "IniFileGuard.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class CredentialCall;
class QSettings;
class QTemporaryDir;
class QTimer;

// Every persistent setting of the program, kept in "lokarion.ini" in the user's data
// folder. One instance, made by the main window; windows, dialogs and the worker thread
// get a pointer. Getters and setters may be called from the GUI and the worker thread at
// the same time: every access to the file goes through one lock.
class AppSettings
{
public:
    // `parent` is accepted for the callers' sake; the store owns its settings object so
    // that it is still there when the destructor writes the file out.
    //
    // A "lokarion.ini" that holds a serialised value (damaged, or edited by hand) would end the
    // program while the settings class parses it, and one that is no text (saved as UTF-16,
    // random bytes) would be read as nothing and overwritten. Such a file is moved aside to
    // "lokarion.ini.damaged" (or "lokarion.ini.damaged-YYYYMMDD-HHMMSS" when that name is
    // taken) and the store starts with the defaults; when it cannot be moved, it is left as it
    // is and this run works on a settings file in a temporary folder.
    explicit AppSettings(QObject* parent = nullptr);
    ~AppSettings();

    AppSettings(const AppSettings&) = delete;
    AppSettings& operator=(const AppSettings&) = delete;

    int GetInterfaceType() const;
    void SetInterfaceType(int value);
    int GetUpdateInterval() const;
    void SetUpdateInterval(int value);
    QString GetEthernetIp() const;
    void SetEthernetIp(const QString& value);
    quint16 GetEthernetPort() const;
    void SetEthernetPort(quint16 value);
    QString GetPathTS2017() const;
    void SetPathTS2017(const QString& value);
    QString GetWorkFolder() const;
    void SetWorkFolder(const QString& value);
    bool GetLogAsFile() const;
    void SetLogAsFile(bool value);
    int GetLogLevel() const;
    void SetLogLevel(int value);
    bool GetDisplaysTopmost() const;
    void SetDisplaysTopmost(bool value);
    bool GetDisplaysStartup() const;
    void SetDisplaysStartup(bool value);
    bool GetTimetableCorrectionTime() const;
    void SetTimetableCorrectionTime(bool value);
    int GetEbulaTolerance() const;
    void SetEbulaTolerance(int value);
    bool GetCheckVersion() const;
    void SetCheckVersion(bool value);
    QString GetNickname() const;
    void SetNickname(const QString& value);
    QByteArray GetMainWindowGeometry() const;
    void SetMainWindowGeometry(const QByteArray& value);
    QByteArray GetMainWindowState() const;
    void SetMainWindowState(const QByteArray& value);
    QByteArray GetWindowGeometry(const QString& windowTitle) const;
    void SetWindowGeometry(const QByteArray& value, const QString& windowTitle);
    bool GetUserSendData() const;
    void SetUserSendData(bool value);
    QString GetUserName() const;
    void SetUserName(const QString& value);
    // The web-service credential: kept in the platform's credential store, never in the
    // log, the debug output or (once stored there) the file. GUI thread only.
    //
    // The hash as known now. The first call asks the store and waits for it at most its
    // WaitMs(), events going on meanwhile; later ones go on with what is known, also while the
    // store has still to answer (its prompt open) or gave no answer: only ReadUserHash asks
    // again. Without the store's hash: one still in the file (an older version kept it there),
    // else "".
    QString GetUserHash() const;
    // The same, without asking the store.
    QString KnownUserHash() const;
    // Whether the store's answer about the hash is known (read, or set in this run).
    bool UserHashKnown() const;
    // Asks the store for the hash unless its answer is known: returns the read under way (it
    // may have ended already), or null when the answer is known. A read that ends without the
    // store's answer (a locked keyring, a prompt turned down, none at all) leaves it unknown,
    // and the next call asks again (the settings dialog, when it opens); an answer that comes
    // late is taken when it comes.
    CredentialCall* ReadUserHash() const;
    // Stores a new hash; an empty one removes it. The hash counts for this run at once, whatever
    // the store answers; once the store took it, an older copy in the file goes. The call says
    // how the store answered, perhaps already: a hash it did not take must be said.
    CredentialCall* SetUserHash(const QString& value);
    // The last write of the hash while the store has still to answer it (its user has a
    // prompt open), null otherwise.
    CredentialCall* WaitingHashWrite() const;
    // Whether the file still holds a hash in plain text (an older file), which the next
    // SetUserHash moves to the credential store.
    bool UserHashInFile() const;
    QString GetUserAllowed() const;
    void SetUserAllowed(const QString& value);
    QString GetUrlHost() const;
    QString GetCabEditorPathImages() const;
    void SetCabEditorPathImages(const QString& value);

    QString GetUrlCheckLogins() const;
    QString GetUrlTrip() const;
    QString GetUrlLastPosition() const;
    QString GetVersion() const;

    // Writes pending changes to the file; false only when the file could not be written (a
    // line of a hand-edited file that the settings class cannot parse is no failure).
    bool Sync();
    // Why the file cannot be written now, in words for the user (after Sync() failed).
    QString WriteFailureReason() const;
    // Whether the folder of the settings file takes new files, as seen at construction: when
    // it does not, nothing set in this run is kept.
    bool FileWritable() const { return fileWritable; }
    // Whether a new file can be made in `folder`, or, while it is missing, in the nearest
    // folder above it that exists (nothing is made).
    static bool FolderTakesFiles(const QString& folder);
    // The ini file's full path.
    QString FileName() const;

    // Where a damaged "lokarion.ini" was moved at construction; empty when nothing was moved.
    QString DamagedFileMovedTo() const { return damagedFileMovedTo; }
    // Whether the file moved (or ignored) was no text rather than a text with a serialised value.
    bool DamagedFileWasNoText() const { return damagedProblem == IniFileGuard::Problem::NotText; }
    // A damaged "lokarion.ini" could not be moved and is ignored for this run.
    bool DamagedFileIgnored() const { return temporaryFolder != nullptr; }
    // Where Sync() moved a "lokarion.ini" that was changed into one that cannot be read (saved as
    // UTF-16 by an editor) while the program ran, before it wrote every setting of this run to a
    // new one; empty when nothing was moved. DamagedFileWasNoText() tells what it was.
    QString DamagedFileMovedWhileRunning() const;

    // Whether the file lost values the program knew while it ran (another program emptied it,
    // cut it short or deleted it), as Sync() found: they were put back, and a Sync() that
    // succeeds writes the file whole again.
    bool FileLostValues() const
    {
        QMutexLocker lock(&mutex);
        return fileLostValues;
    }

    // Hand-edited values of "interface/updateinterval", "ethernet/port" and "logging/level"
    // that the getters cannot use as they stand: one line per key, naming the stored text and
    // the value used instead. Empty for a file the program wrote itself.
    QStringList UnusableValueNotes() const;

    // The poll interval a stored "interface/updateinterval" stands for: within the settings
    // dialog's range of 50 to 5000 ms, and the default 500 for anything that is not a whole
    // number or does not fit one.
    static int UsableUpdateInterval(const QVariant& stored);

    // The poll interval in effect (ms); GUI thread only.
    int currentPollInterval = 0;

private:
    QVariant Value(const QString& key, const QVariant& defaultValue) const;
    void SetValue(const QString& key, const QVariant& value);
    // What the file holds under `key` as it stands, without the kept values; invalid when the
    // key is not there.
    QVariant StoredValue(const QString& key) const;
    // Lets go of the kept values when the file on disk was changed by someone else; called
    // with the lock held, by the first read after each tick of the file check's timer.
    void FollowOutsideEdits() const;
    void RememberFileStamp() const;

    mutable QMutex mutex;
    std::unique_ptr<QSettings> settings;
    // What the file holds per key read so far (nullopt: not there), so that the getters
    // called for every log line and job result skip the settings lookup. Each write drops
    // its key; an edit of the file from outside drops them all (FollowOutsideEdits).
    mutable QHash<QString, std::optional<QVariant>> readValues;
    void TakeHashRead(const CredentialCall& read) const;
    void TakeHashWrite(const CredentialCall& write, bool emptied);

    // The credential as the store knows it, once it answered a read, or as set in this run.
    mutable std::optional<QString> storedHash;
    mutable QPointer<CredentialCall> hashRead;
    mutable bool hashAsked = false;
    QPointer<CredentialCall> hashWrite;
    // The receiver of the calls' answers: none reaches a store that is gone.
    std::unique_ptr<QObject> hashCalls;

    QString damagedFileMovedTo;
    IniFileGuard::Problem damagedProblem = IniFileGuard::Problem::None;
    QString movedWhileRunning;
    // A file that became unreadable while the program ran could not be moved aside: nothing is
    // written over it.
    bool unmovableWhileRunning = false;
    bool fileLostValues = false;
    bool fileWritable = true;
    // Holds this run's settings file when a damaged one could not be moved.
    std::unique_ptr<QTemporaryDir> temporaryFolder;
    // The file as this store last saw it on disk, to notice an edit made while the program runs.
    // Looked at once a second at most, by the first read after a tick of a timer of the
    // constructing thread: the getters are called for every poll tick and log line, and a
    // look each would cost more than the lookup; with no read, there is no look at all.
    std::unique_ptr<QTimer> fileCheckTimer;
    mutable bool fileLookDue = false;
    mutable FileStamp knownStamp;
};

// The name of an interface type in status texts: 0 "Raildriver", 1 "Kestrelink",
// 2 "Zusi-Server", anything else "unknown".
QString InterfaceTypeName(int type);
