#include "FilePublisher.h"

#include "AppSettings.h"
#include "PublishDigest.h"

#include <QDebug>
#include <QMessageBox>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

namespace {
void ShowBox(QMessageBox::Icon icon, QWidget* parent, const QString& text)
{
    QMessageBox box(icon, QStringLiteral("Lokarion"), text, QMessageBox::Ok, parent);
    // Part of the text comes from the server.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
}

bool FilePublisher::GateOpen(const AppSettings& settings)
{
    return PublishDigest(settings.GetUserName(), settings.GetUserHash()) == settings.GetUserAllowed();
}

QByteArray FilePublisher::Body(const PublishItems& items)
{
    // QUrlQuery takes a "%" followed by the code of a delimiter ("%26", "%2B") as already
    // encoded and would send it so, turning the text into another on the server; every other
    // character it encodes as the service expects ("&", "=", "#", spaces, non-ASCII; "+" stays).
    const auto value = [](QString text) { return text.replace(QLatin1Char('%'), QLatin1String("%25")); };
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("empty"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("id"), QStringLiteral(""));   // "id=", not a bare "id"
    query.addQueryItem(QStringLiteral("type"), QString::number(int(items.category)));
    query.addQueryItem(QStringLiteral("filename"), value(items.fileName));
    if (items.withPlanItems) {
        query.addQueryItem(QStringLiteral("track_name"), value(items.trackName));
        query.addQueryItem(QStringLiteral("version"), value(items.version));
    }
    query.addQueryItem(QStringLiteral("content"), value(items.content));
    QUrl url;
    url.setQuery(query);
    return url.toEncoded(QUrl::RemoveFragment);
}

QNetworkReply* FilePublisher::Post(QNetworkAccessManager* manager, const AppSettings& settings,
                                   const PublishItems& items)
{
    QNetworkRequest request(QUrl(settings.GetUrlHost() + "/newfile.php"));
    // The file goes to this address only: a redirect means that it was not taken.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The type the HTTP layer would choose itself, named so that it does not warn on each post.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    return manager->post(request, Body(items));
}

bool FilePublisher::HandleAnswer(QNetworkReply* reply, QWidget* parent, const char* signature,
                                 const QString& failureText, const QString& successText)
{
    qDebug() << signature << "Error" << reply->error();
    const QByteArray body = reply->readAll();
    qDebug() << signature << "Bytes read" << body.size();
    qDebug() << signature << "Bytes " << body;
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool taken = status.isValid() ? status.toInt() / 100 == 2 : reply->error() == QNetworkReply::NoError;
    if (taken && reply->error() == QNetworkReply::NoError) {
        ShowBox(QMessageBox::Information, parent, successText);
        return true;
    }
    QString reason = reply->errorString();
    if (status.isValid())
        reason = QString("%1 %2").arg(status.toInt()).arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    ShowBox(QMessageBox::Critical, parent, failureText + reason);
    return false;
}

void FilePublisher::Abandon(QObject* window)
{
    const auto managers = window->findChildren<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly);
    for (QNetworkAccessManager* manager : managers) {
        QObject::disconnect(manager, nullptr, window, nullptr);
        delete manager;
    }
}
