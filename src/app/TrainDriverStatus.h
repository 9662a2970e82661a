#pragma once

#include "LogFunction.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class AppSettings;
class QAction;
class QNetworkReply;
struct TrainData;

// The driver's status for the web service and the trip record: on every tick of the main
// window's 30 s timer it reports position, speed and loco (when the user allows it) and,
// while the record action is checked, appends the same values to the trip-record file;
// after a recording it uploads that file. The requests are asynchronous: their answers
// arrive through Network()'s finished signal, which the main window passes to
// HandleFinished(). Only these requests use that access manager.
class TrainDriverStatus : public QObject
{
    Q_OBJECT
public:
    // `settings`, `recordAction` (the checkable "Start Record") and `boxParent` (the main
    // window) are not owned.
    TrainDriverStatus(AppSettings* settings, QAction* recordAction, QWidget* boxParent, LogFunction log,
                      QObject* parent = nullptr);

    QNetworkAccessManager* Network() { return &network; }

    // One tick. Returns the driver-status request when one was sent, else nullptr.
    QNetworkReply* Tick(const TrainData& train, bool connected, const QDateTime& recordStart);

    // After a recording: whether the user wants it sent (never asked without "user/senddata").
    bool AskToSendRecord();
    // Uploads the record of `recordStart` with the current user name; nullptr when the file
    // could not be read (shown in a box) and nothing was sent.
    QNetworkReply* SendRecord(const QString& locoName, const QDateTime& recordStart);

    // Logs the answer or the failure of a finished request and releases it.
    void HandleFinished(QNetworkReply* reply);

    // The record file of `recordStart` for the current user name.
    QString RecordPath(const QDateTime& recordStart) const;

private:
    QNetworkReply* SendStatus(const TrainData& train);
    QNetworkReply* Post(const QString& url, const QByteArray& body);
    void AppendRecordLine(const TrainData& train, const QDateTime& recordStart);
    // Ends the recording without the stop question and says why.
    void StopRecording(const QString& text);
    void ShowError(const QString& text);

    AppSettings* settings;
    QPointer<QAction> recordAction;
    QPointer<QWidget> boxParent;
    LogFunction log;
    QNetworkAccessManager network;
};
