/*
 * Asks the web service whether a newer version is published and whether a user's name and hash log
 * in, waiting for each answer in a local event loop. CheckNewVersion fetches the version file,
 * shows a network error in a box and passes the text to ReportVersion, which logs the outcome and
 * opens a box only when asked from the menu. CheckUserLogin posts the credentials without
 * following redirects and parses the answer.
 */
#include "WebServiceChecks.h"

#include "AppSettings.h"
#include "FormBody.h"
#include "VersionNumber.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QMessageBox>
#include <QNetworkRequest>
#include <QUrl>

namespace {
const char* const versionFilePath = "/jdownloads/Lokarion/VersionsInfo/version_lokarion.txt";

// Texts from the server (the version, an HTTP reason phrase inside an error text) are shown
// as they are, never interpreted as rich text.
void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
}

WebServiceChecks::WebServiceChecks(AppSettings* settings, QWidget* boxParent, LogFunction log, QObject* parent)
    : QObject(parent)
    , settings(settings)
    , boxParent(boxParent)
    , log(std::move(log))
{
}

// The nested loop runs other events, which may delete this object or the reply. destroyed also
// ends the loop, so it never waits on a reply that is gone. The returned flag says whether this
// object is still there.
bool WebServiceChecks::WaitForReply(QNetworkReply* reply)
{
    QPointer<WebServiceChecks> self(this);
    if (!reply->isFinished()) {
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return !self.isNull();
}

void WebServiceChecks::CheckNewVersion(bool fromMenu)
{
    log("(Main) - check new version, please wait...", 1);
    // Lets the log line be shown before the request starts.
    QCoreApplication::processEvents();

    QNetworkRequest request(QUrl(settings->GetUrlHost() + versionFilePath));
    request.setRawHeader("charset", "utf-8");
    QPointer<QNetworkReply> reply = network.get(request);
    // The reply is checked again because the loop may have deleted it.
    if (!WaitForReply(reply) || !reply)
        return;
    const bool failed = reply->error() != QNetworkReply::NoError;
    if (failed)
        ReportNetworkError(reply->error(), reply->errorString());
    const QString text = QString::fromUtf8(reply->readAll());
    reply->deleteLater();
    ReportVersion(text, failed, fromMenu);
}

void WebServiceChecks::ReportVersion(const QString& text, bool requestFailed, bool fromMenu)
{
    const auto builtIn = VersionNumber::Parse(settings->GetVersion());
    const auto published = VersionNumber::Parse(text);
    // Without an answer that names a version nothing is known: never claim "up to date".
    if (requestFailed || !builtIn || !published) {
        log("(Main) - version check failed", 3);
        return;
    }
    // A built-in version that compares equal to or above the published one counts as up to date.
    if (builtIn->Compare(*published) >= 0) {
        log("(Main) - this version is up to date", 3);
        return;
    }
    log("(Main) - new version available - v" + text, 3);
    // At startup only the log says it; the box appears only when the user asked from the menu.
    if (fromMenu) {
        ShowBox(boxParent, QMessageBox::Information, "Lokarion Versionscheck",
                "New version available - v" + text + "\nPlease download and install new version");
    }
}

std::optional<LoginReply> WebServiceChecks::CheckUserLogin(const QString& userName, const QString& userHash,
                                                          QString* errorText)
{
    // The credentials travel in the body of a verified HTTPS POST only: never in the
    // address, the log or the debug output. A redirect is an answer like any other, not an
    // invitation to send them elsewhere.
    const QUrl url(settings->GetUrlCheckLogins());
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, FormBody::ContentType());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QByteArray body = FormBody().Add("userid", userName).Add("userhash", userHash).Bytes();
    QPointer<QNetworkReply> reply = network.post(request, body);
    if (!WaitForReply(reply) || !reply)
        return std::nullopt;
    // Scheduled before any return below, so every path from here releases the reply once control
    // is back in the event loop.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        qDebug().noquote() << QString("request of %1 failed: %2\n")
                                  .arg(QString::fromLatin1(url.toEncoded()), reply->errorString());
        // errorText may be null; the reason is handed back only where the caller asked for it.
        if (errorText)
            *errorText = reply->errorString();
        return std::nullopt;
    }
    return LoginReply::Parse(QString::fromUtf8(reply->readAll()));
}

void WebServiceChecks::ReportNetworkError(QNetworkReply::NetworkError code, const QString& errorText)
{
    // The numeric code first, then Qt's text, e.g. "3\nHost not found".
    const QString details = QString("%1\n%2").arg(int(code)).arg(errorText);
    ShowBox(boxParent, QMessageBox::Critical, "Lokarion", "Network error: " + details);
    log("(Main) - Network error : " + details, 3);
}
