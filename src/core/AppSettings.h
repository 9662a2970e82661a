#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class QSettings;

// Every persistent setting of the program, kept in "lokarion.ini" in the user's data
// folder. One instance, made by the main window; windows, dialogs and the worker thread
// get a pointer. Getters and setters may be called from the GUI and the worker thread at
// the same time: every access to the file goes through one lock.
class AppSettings
{
public:
    // `parent` is accepted for the callers' sake; the store owns its settings object so
    // that it is still there when the destructor writes the file out.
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
    // log, the debug output or (once stored there) the file.
    QString GetUserHash() const;
    void SetUserHash(const QString& value);
    QString GetUserAllowed() const;
    void SetUserAllowed(const QString& value);
    QString GetUrlHost() const;
    QString GetCabEditorPathImages() const;
    void SetCabEditorPathImages(const QString& value);

    QString GetUrlCheckLogins() const;
    QString GetUrlTrip() const;
    QString GetUrlLastPosition() const;
    QString GetVersion() const;

    // Writes pending changes to the file; false when the file could not be written.
    bool Sync();
    // The ini file's full path.
    QString FileName() const;

    // The poll interval in effect (ms); GUI thread only.
    int currentPollInterval = 0;

private:
    QVariant Value(const QString& key, const QVariant& defaultValue) const;
    void SetValue(const QString& key, const QVariant& value);

    mutable QMutex mutex;
    std::unique_ptr<QSettings> settings;
    // What the file holds per key read so far (nullopt: not there), so that the getters
    // called for every log line and job result skip the settings lookup. This store is
    // the file's only writer while the program runs; each write drops its key.
    mutable QHash<QString, std::optional<QVariant>> readValues;
    // The credential as the store knows it, read once on first use.
    mutable std::optional<QString> storedHash;
};

// The name of an interface type in status texts: 0 "Raildriver", 1 "Kestrelink",
// 2 "Zusi-Server", anything else "unknown".
QString InterfaceTypeName(int type);
