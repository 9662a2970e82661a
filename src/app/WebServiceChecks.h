#pragma once

#include "LogFunction.h"
#include "LoginReply.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <optional>

class AppSettings;

// The main window's two synchronous calls to the web service: the check for a newer
// program version (the version file under "url/host") and the login check (the fixed HTTPS
// address). Each waits for its answer in a local event loop, so the window stays alive.
class WebServiceChecks : public QObject
{
    Q_OBJECT
public:
    // `settings` and `boxParent` (the main window) are not owned.
    WebServiceChecks(AppSettings* settings, QWidget* boxParent, LogFunction log, QObject* parent = nullptr);

    // Fetches the version file and logs whether a newer version exists; `fromMenu` also
    // shows a box for a newer version. A failed request shows the network-error box.
    void CheckNewVersion(bool fromMenu);

    // Sends the user name and hash given (in the POST body only) and returns the
    // interpreted reply; nothing after a network or TLS error, which goes to the debug output
    // alone, naming the address, and whose text `errorText` (when given) receives.
    std::optional<LoginReply> CheckUserLogin(const QString& userName, const QString& userHash,
                                             QString* errorText = nullptr);

    // The box and log line of a failed request.
    void ReportNetworkError(QNetworkReply::NetworkError code, const QString& errorText);

private:
    // Waits until `reply` has finished; false when this object went away meanwhile.
    bool WaitForReply(QNetworkReply* reply);
    void ReportVersion(const QString& text, bool requestFailed, bool fromMenu);

    AppSettings* settings;
    QPointer<QWidget> boxParent;
    LogFunction log;
    QNetworkAccessManager network;
};
