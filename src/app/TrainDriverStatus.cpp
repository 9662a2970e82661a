#include "TrainDriverStatus.h"

#include "AppSettings.h"
#include "FileErrorText.h"
#include "FormBody.h"
#include "TrainData.h"
#include "TripRecord.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkReply>
#include <QPointer>
#include <QNetworkRequest>
#include <QTextStream>
#include <QUrl>
#include <cmath>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <unistd.h>
#endif

namespace {
// Why the record file failed, in the program's words; the system's code as the failed call left it.
QString Reason(const QFile& file)
{
    return FileErrorText::Reason(file.errorString(), FileErrorText::LastSystemError());
}

// Writes `line` and closes the file. A full disk shows only when the line leaves the buffer, and
// on some file systems only when it is written out to the disk or the file is closed: all of it
// is waited for here, so that the tick that fails says so, never a later one or none.
bool WriteThrough(QFile& file, const QByteArray& line)
{
    if (file.write(line) != line.size() || !file.flush())
        return false;
#ifdef Q_OS_UNIX
    // A file that cannot be synchronised (not a file on a disk) has nothing to wait for.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    file.close();
    return file.error() == QFileDevice::NoError;
}

// After a failed line: the file goes back to the lines written whole before it, and a file that
// this line made goes, so that no empty or broken record is left or offered for upload.
void TakeBack(QFile& file, bool made, qint64 kept)
{
    file.close();
    if (made)
        file.remove();
    else
        file.resize(kept);
}
}

TrainDriverStatus::TrainDriverStatus(AppSettings* settings, QAction* recordAction, QWidget* boxParent,
                                     LogFunction log, QObject* parent)
    : QObject(parent)
    , settings(settings)
    , recordAction(recordAction)
    , boxParent(boxParent)
    , log(std::move(log))
{
}

QNetworkReply* TrainDriverStatus::Tick(const TrainData& train, bool connected, const QDateTime& recordStart)
{
    // No train data yet.
    if (train.latitude == 0 && train.longitude == 0)
        return nullptr;
    if (!connected)
        return nullptr;
    // The bridge can report "nan"; such a report or line would be garbage for the service
    // and in the user's file. The recording goes on with the next good tick.
    if (!std::isfinite(train.latitude) || !std::isfinite(train.longitude) || !std::isfinite(train.speed))
        return nullptr;
    QPointer<QNetworkReply> reply;
    if (settings->GetUserSendData()) {
        log("(Main) - send user status to server", 1);
        reply = SendStatus(train);
    }
    if (recordAction && recordAction->isChecked())
        AppendRecordLine(train, recordStart);
    // A failed line shows a box, whose event loop may take the status answer and delete its
    // reply: only a reply that is still there is handed on.
    return reply.data();
}

QString TrainDriverStatus::RecordPath(const QDateTime& recordStart) const
{
    return TripRecord::PathFor(settings->GetWorkFolder(), settings->GetUserName(), TripRecord::RecordId(recordStart));
}

void TrainDriverStatus::AppendRecordLine(const TrainData& train, const QDateTime& recordStart)
{
    QFile file(RecordPath(recordStart));
    const QFileInfo before(file.fileName());
    const QString name = before.fileName();
    // Whether this tick makes the file, looked at before the open makes it.
    const bool made = !before.exists() && !before.isSymLink();
    FileErrorText::ClearSystemError();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        StopRecording("Can not open file: " + name + "\n" + Reason(file));
        return;
    }
    const qint64 kept = file.size();
    const QByteArray line =
        TripRecord::Line(train.latitude, train.longitude, train.speed, train.locoName).toLocal8Bit();
    FileErrorText::ClearSystemError();
    if (!WriteThrough(file, line)) {
        // A failed line is said with the box of a record file that cannot be opened: for the
        // user both end the recording alike.
        const QString reason = Reason(file);
        TakeBack(file, made, kept);
        StopRecording("Can not open file: " + name + "\n" + reason);
    }
}

void TrainDriverStatus::StopRecording(const QString& text)
{
    // setChecked emits no triggered, so the stop question and the upload do not run.
    if (recordAction) {
        recordAction->setChecked(false);
        recordAction->setText("Start Record");
    }
    ShowError(text);
}

void TrainDriverStatus::ShowError(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, "Lokarion Error", text, QMessageBox::Ok, boxParent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool TrainDriverStatus::AskToSendRecord()
{
    if (!settings->GetUserSendData())
        return false;
    const auto answer =
        QMessageBox::question(boxParent, "Lokarion Recorder", "Möchtest du die aufgezeichnete Fahrt zum Server senden?",
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    return answer != QMessageBox::No;
}

QNetworkReply* TrainDriverStatus::SendStatus(const TrainData& train)
{
    const QByteArray body = FormBody()
                                .Add("userid", settings->GetUserName())
                                .Add("userhash", settings->GetUserHash())
                                .Add("lat", TripRecord::ReportCoordinate(train.latitude))
                                .Add("lon", TripRecord::ReportCoordinate(train.longitude))
                                .Add("speed", TripRecord::ReportSpeed(train.speed))
                                .Add("loconame", train.locoName)
                                .Bytes();
    return Post(settings->GetUrlLastPosition(), body);
}

QNetworkReply* TrainDriverStatus::SendRecord(const QString& locoName, const QDateTime& recordStart)
{
    QFile file(RecordPath(recordStart));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ShowError("Can not open file: " + QFileInfo(file.fileName()).fileName() + "\n" + file.errorString());
        return nullptr;
    }
    // The stream reads the local 8-bit encoding the lines were written in.
    QTextStream in(&file);
    QString content;
    while (!in.atEnd())
        content += in.readLine() + "\n";
    file.close();

    log("(Main) - send user status to server", 1);
    const QByteArray body = FormBody()
                                .Add("userid", settings->GetUserName())
                                .Add("userhash", settings->GetUserHash())
                                .Add("loconame", locoName)
                                .Add("recordid", QString::number(TripRecord::RecordId(recordStart)))
                                .Add("content", content)
                                .Bytes();
    return Post(settings->GetUrlTrip(), body);
}

// The user hash travels in the body of a verified HTTPS POST only, never in the address.
QNetworkReply* TrainDriverStatus::Post(const QString& url, const QByteArray& body)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, FormBody::ContentType());
    return network.post(request, body);
}

void TrainDriverStatus::HandleFinished(QNetworkReply* reply)
{
    if (!reply)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        log(QString("(Main) - UserStatusResultError: request of %1 failed: %2\n")
                .arg(QString::fromLatin1(reply->request().url().toEncoded()), reply->errorString()),
            3);
    } else {
        log("(Main) - UserStatusResult: " + QString::fromUtf8(reply->readAll()), 0);
    }
    reply->deleteLater();
}
