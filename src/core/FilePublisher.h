#pragma once

#include "SharedFileCategory.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

class AppSettings;
class QNetworkReply;
class QWidget;

// What one publish sends to the web service, in the order the service reads the items.
struct PublishItems
{
    SharedFileCategory category = SharedFileCategory::LocoConfig;
    QString fileName;       // with its suffix, without folder
    // Plans only: their name and version, sent as "track_name" and "version".
    bool withPlanItems = false;
    QString trackName;
    QString version;
    QString content;        // the file's whole text
};

// Publishing a file of the work folder to the web service ("url/host" + "/newfile.php"), shared
// by every window that publishes (the loco configurator, the road-map and timetable editors).
// Only a user whose login was confirmed may publish (the gate); the request itself carries no
// credential. The sender keeps the texts of its boxes; this class does the rest.
class FilePublisher
{
public:
    // Whether "user/allowed" holds the login digest of "user/name" and "user/hash". Each window
    // asks once, when it is built.
    static bool GateOpen(const AppSettings& settings);

    // "?empty=1&id=&type=3&filename=...&content=...": the items as the query of an otherwise
    // empty URL. "&", "=", "#", spaces, control and non-ASCII characters are percent-encoded
    // (UTF-8), "+" is sent as it stands.
    static QByteArray Body(const PublishItems& items);

    // Posts the items without waiting. The manager is new for each publish and a child of
    // `window`, so the request goes with the window; its answer arrives in `onFinished`, which
    // passes it to HandleAnswer.
    template <class Window>
    static QNetworkAccessManager* Send(const AppSettings& settings, const PublishItems& items, Window* window,
                                       void (Window::*onFinished)(QNetworkReply*))
    {
        auto* manager = new QNetworkAccessManager(window);
        QObject::connect(manager, &QNetworkAccessManager::finished, window, onFinished);
        Post(manager, settings, items);
        return manager;
    }

    // The answer to a publish: its details to the debug output (prefixed by `signature`, the
    // sender's slot), then a box over `parent`: the failure text followed by the reason when the
    // request failed or the server did not take the file (any status but 2xx, redirects too),
    // else the success text. Server texts are shown as plain text. The reply is released later.
    // Returns whether the server took the file.
    static bool HandleAnswer(QNetworkReply* reply, QWidget* parent, const char* signature,
                             const QString& failureText, const QString& successText);

    // Lets go of every publish still under way from `window`, without any answer reaching it.
    // Windows call it first thing in their destructor: the managers are their children and would
    // otherwise deliver an aborted answer to a half-destroyed window.
    static void Abandon(QObject* window);

private:
    static QNetworkReply* Post(QNetworkAccessManager* manager, const AppSettings& settings,
                               const PublishItems& items);
};
