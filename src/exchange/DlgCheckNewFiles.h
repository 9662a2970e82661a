#pragma once

#include "FileListEntry.h"

#include <QDialog>
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QVector>
#include <memory>

class AppSettings;
class QNetworkAccessManager;
class QProgressDialog;
class QWidget;

namespace Ui {
class Dialog_checkfiles;
}

// "Strecken/Fahrpläne verwalten": the road maps, timetables and loco configurations the web
// service shares, each compared by version with the copy in the work folder; the checked ones
// are installed there.
//
// Reading, comparing and installing process pending events between their steps. While one of
// them runs, the controls that would start another or change the table are disabled, and a
// list reply that arrives meanwhile is read once the running step has ended, so no step sees
// its records or rows replaced under it.
class DlgCheckNewFiles : public QDialog
{
    Q_OBJECT
public:
    // `settings` is not owned. Asks whether to fetch the list 100 ms after construction.
    DlgCheckNewFiles(AppSettings* settings, QWidget* parent = nullptr);
    ~DlgCheckNewFiles() override;

    // The list as last read and compared, in the server's order.
    const QVector<FileListEntry>& FileList() const { return fileList; }

signals:
    void sigDebugString(QString text, int level);

public slots:
    // Installs every checked row into the work folder, one request after the other, then
    // compares and refills.
    void OnDownloadFiles();
    void OnPushSelectAll();
    void OnPushSelectNo();
    // Fills the table for the chosen category and search text.
    void OnCheckBoxFilter();
    // Compares every entry with its local copy.
    void OnCheckFiles();
    // Asks, then requests the list.
    void OnStart();
    // Reads the list out of a finished list reply, compares and refills.
    void OnFileXMLPostReplyFinished(QNetworkReply* reply);
    void OnClearSearch();
    void OnSeachTextChanged(QString text);
    // Box and log line for a failed request; the reply is the sender.
    void OnNetworkError(QNetworkReply::NetworkError code);

public:
    // Closing also ends a download still waiting for its server.
    void done(int result) override;

private:
    void BeginStep();
    // Reads the list replies that arrived during the step, then enables the controls again.
    void EndStep();
    void SetControlsEnabled(bool enabled);
    void ReadListReply(QNetworkReply* reply);
    void CompareWithLocalCopies();
    void FillTable();
    // Installs one row; false when the dialog went away meanwhile.
    bool DownloadRow(int row);
    void ShowCritical(const QString& text);
    void ProcessEvents();
    QProgressDialog* EnsureProgress();
    void CloseProgress();

    QVector<FileListEntry> fileList;
    AppSettings* settings;
    std::unique_ptr<Ui::Dialog_checkfiles> ui;
    QPointer<QProgressDialog> progress;

    int stepDepth = 0;
    QList<QPointer<QNetworkReply>> waitingListReplies;
    // The download under way, aborted when the dialog closes.
    QPointer<QNetworkReply> downloadReply;
    bool closing = false;
};
