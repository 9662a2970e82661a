/*
 * Runs a dialog that fetches the server's shared-file list, compares each entry's version with the
 * copy in the work folder, and installs the rows the user checks. OnStart requests the list, and
 * ReadListReply parses the reply with ReadSharedFileList. CompareWithLocalCopies then sets each
 * entry's state, and FillTable shows the entries of the chosen category that match the search.
 * Reading, comparing and installing run inside BeginStep/EndStep, whose depth counter keeps the
 * controls disabled and holds back list replies that arrive while a step pumps events. After every
 * event pump or nested loop the code checks a QPointer to itself, because the dialog may have been
 * deleted meanwhile.
 */
#include "DlgCheckNewFiles.h"

#include "AppSettings.h"
#include "AtomicFileWrite.h"
#include "LocoData.h"
#include "PlanFiles.h"
#include "SharedFileDownload.h"
#include "SharedFileList.h"
#include "ui_DlgCheckNewFiles.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QHeaderView>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QTimer>

namespace {
// Put in front of every text this dialog sends through sigDebugString.
const QString logPrefix = QStringLiteral("(DlgCheckFiles) - ");

// Column 0 of a row holds its check box.
QCheckBox* RowCheckBox(QTableWidget* table, int row)
{
    return qobject_cast<QCheckBox*>(table->cellWidget(row, 0));
}

// Cuts a long text to its first 20 characters for a narrow cell; the tooltip still holds the whole
// text.
QTableWidgetItem* ShortTextItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text.left(20));
    item->setToolTip(text);
    return item;
}

// Turns an entry's state, numbered as in FileListEntry, into a status cell. States 1 and 2 are
// bold and coloured so rows that need an install stand out, and 3 and 4 are plain. State 0 or any
// other value gives no item, so the cell stays empty.
QTableWidgetItem* StatusItem(quint8 state)
{
    QString text;
    QColor colour;
    switch (state) {
    case 1: text = QStringLiteral("neu"); colour = QColor("red"); break;
    case 2: text = QStringLiteral("update"); colour = QColor("green"); break;
    case 3: text = QStringLiteral("bereits vorhanden"); break;
    case 4: text = QStringLiteral("neuer als auf dem Server"); break;
    default: return nullptr;
    }
    auto* item = new QTableWidgetItem(text);
    // A default QColor is invalid, so only states 1 and 2 reach this branch.
    if (colour.isValid()) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        item->setForeground(colour);
    }
    return item;
}

// The local copy's version, or nothing when it cannot be read (or must not be: a listed name
// that is not a plain file name would read outside the category folder).
bool ReadLocalVersion(const QString& workFolder, const FileListEntry& entry, QString* version)
{
    if (!IsPlainSharedFileName(entry.Basename))
        return false;
    // The type picks both the category folder and the reader for that format; only the version
    // string is kept from what is read.
    switch (entry.type) {
    case 1: {
        RoadMap map;
        if (!ReadRoadMap(workFolder + "/roadsections/" + entry.Basename, map))
            return false;
        *version = map.Version;
        return true;
    }
    case 2: {
        TrainTimeTable table;
        if (!ReadTimeTableHeader(workFolder + "/traintimetables/" + entry.Basename, table))
            return false;
        *version = table.Version;
        return true;
    }
    case 3: {
        LocoData loco;
        if (!loco.ReadFile(workFolder + "/lococonfig/" + entry.Basename))
            return false;
        *version = loco.Version;
        return true;
    }
    default:
        return false;
    }
}
}

// Wires the buttons and the search field, then creates the trash folder under the work folder.
// OnStart is queued on a timer, so the question box comes from the event loop and not from inside
// the constructor.
DlgCheckNewFiles::DlgCheckNewFiles(AppSettings* settings, QWidget* parent)
    : QDialog(parent)
    , settings(settings)
    , ui(std::make_unique<Ui::Dialog_checkfiles>())
{
    ui->setupUi(this);

    connect(ui->pushButton_checkstart, &QPushButton::clicked, this, &DlgCheckNewFiles::OnStart);
    connect(ui->pushButton_downloadfiles, &QPushButton::clicked, this, &DlgCheckNewFiles::OnDownloadFiles);
    connect(ui->pushButton_select_all, &QPushButton::clicked, this, &DlgCheckNewFiles::OnPushSelectAll);
    connect(ui->pushButton_select_no, &QPushButton::clicked, this, &DlgCheckNewFiles::OnPushSelectNo);
    // The three category buttons only refill the table from the list already read; none of them
    // sends a request.
    for (QRadioButton* button : {ui->radioButton_roadmaps, ui->radioButton_timetable, ui->radioButton_lococonfig})
        connect(button, &QRadioButton::clicked, this, &DlgCheckNewFiles::OnCheckBoxFilter);
    connect(ui->toolButton_clearsearch, &QToolButton::clicked, this, &DlgCheckNewFiles::OnClearSearch);
    // Typing refills only from three characters on (OnSeachTextChanged), while FillTable itself
    // filters from two, so a two-character text takes effect at the next refill.
    connect(ui->lineEdit_search, &QLineEdit::textChanged, this, &DlgCheckNewFiles::OnSeachTextChanged);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    QDir().mkpath(settings->GetWorkFolder() + "/trash");
    // The timer is tied to this dialog, so the call is dropped if the dialog is destroyed within
    // the 100 ms.
    QTimer::singleShot(100, this, &DlgCheckNewFiles::OnStart);
}

// The managers are children of this dialog: let go of them first, so that no aborted reply
// reaches a half-destroyed dialog.
DlgCheckNewFiles::~DlgCheckNewFiles()
{
    // Set first, so ShowCritical opens no box and OnNetworkError passes over cancel errors while
    // the managers below are torn down.
    closing = true;
    const auto managers = findChildren<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly);
    for (QNetworkAccessManager* manager : managers) {
        manager->disconnect(this);
        // findChildren searches recursively by default, so every reply the manager still owns is
        // disconnected before deleting the manager aborts it.
        for (QNetworkReply* reply : manager->findChildren<QNetworkReply*>())
            reply->disconnect(this);
        delete manager;
    }
}

void DlgCheckNewFiles::done(int result)
{
    // Set before the abort, so OnNetworkError passes over the resulting cancel error; the reply's
    // finished signal then ends the waiting loop in DownloadRow.
    closing = true;
    if (downloadReply)
        downloadReply->abort();
    QDialog::done(result);
}

// ---- Steps ----

void DlgCheckNewFiles::BeginStep()
{
    // Only the outermost step, where the depth goes from 0 to 1, disables the controls. A list
    // reply read from inside EndStep runs at depth 2, so its own BeginStep and EndStep touch
    // neither the controls nor the queue.
    if (stepDepth++ == 0)
        SetControlsEnabled(false);
}

void DlgCheckNewFiles::EndStep()
{
    // The queue is drained while the depth is still 1. Each ReadListReply therefore runs as a
    // nested step, and replies that arrive during it are appended and picked up by this same loop.
    // Replies already deleted show as null QPointers and are skipped.
    if (stepDepth == 1) {
        while (!waitingListReplies.isEmpty()) {
            QPointer<QNetworkReply> reply = waitingListReplies.takeFirst();
            if (reply)
                ReadListReply(reply);
        }
        SetControlsEnabled(true);
    }
    // Decremented last, so the controls stay disabled and new replies keep queueing until every
    // waiting reply has been read.
    --stepDepth;
}

void DlgCheckNewFiles::SetControlsEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui->pushButton_checkstart, ui->pushButton_downloadfiles, ui->pushButton_select_all,
             ui->pushButton_select_no, ui->radioButton_roadmaps, ui->radioButton_timetable,
             ui->radioButton_lococonfig, ui->lineEdit_search, ui->toolButton_clearsearch})
        control->setEnabled(enabled);
    // Sorting by a column would move the rows an installation walks by index.
    ui->tableWidget->horizontalHeader()->setSectionsClickable(enabled);
}

void DlgCheckNewFiles::ProcessEvents()
{
    // Lets the progress dialog repaint and lets queued signals run, including list replies, close
    // requests and the dialog's own deletion; every caller re-checks its QPointer to this
    // afterwards.
    QCoreApplication::processEvents();
}

QProgressDialog* DlgCheckNewFiles::EnsureProgress()
{
    // Created lazily and shared by all steps; without a cancel button a step can only end on its
    // own.
    if (!progress) {
        progress = new QProgressDialog(this);
        progress->setCancelButton(nullptr);
        progress->setAutoClose(true);
        progress->show();
    }
    return progress;
}

void DlgCheckNewFiles::CloseProgress()
{
    if (!progress)
        return;
    // deleteLater does not null the QPointer right away, so it is cleared here to make the next
    // EnsureProgress build a fresh dialog.
    progress->close();
    progress->deleteLater();
    progress = nullptr;
}

void DlgCheckNewFiles::ShowCritical(const QString& text)
{
    // While closing, no modal box is shown over a dialog that is being torn down.
    if (closing)
        return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Lokarion"), text, QMessageBox::Ok, this);
    // File names and error texts come from the server.
    box.setTextFormat(Qt::PlainText);
    // exec runs a nested event loop in which the dialog can be closed or deleted; DownloadRow
    // checks its QPointer right after calling this.
    box.exec();
}

// ---- The list ----

void DlgCheckNewFiles::OnStart()
{
    // Refused while a step runs or the dialog is closing.
    if (stepDepth > 0 || closing)
        return;
    // The question box is modal and runs its own loop, so closing is checked again after it.
    if (QMessageBox::question(this, QStringLiteral("Lokarion CheckFiles"), QStringLiteral("Metadaten abfragen?"),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (closing)
        return;

    // A progress dialog left from an earlier run is replaced. The range 0..4 covers the stages set
    // here and in ReadListReply: 1 connect, 2 reading, 3 checking.
    if (progress) {
        progress->close();
        delete progress;
    }
    progress = new QProgressDialog(this);
    progress->setAutoClose(true);
    progress->setCancelButton(nullptr);
    progress->setLabelText(QStringLiteral("wait... connect file server"));
    progress->setRange(0, 4);
    progress->setValue(1);
    progress->show();
    // Pumping events shows the progress dialog before the request goes out; the dialog may be
    // closed or deleted meanwhile.
    QPointer<DlgCheckNewFiles> self(this);
    ProcessEvents();
    if (!self || closing)
        return;

    // A new manager for each request; ReadListReply deletes it together with its reply, and the
    // destructor deletes any that are left.
    auto* manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &DlgCheckNewFiles::OnFileXMLPostReplyFinished);
    const QString address = settings->GetUrlHost() + "/filelistxml.php";
    emit sigDebugString(logPrefix + QString("request filelist from %1").arg(address), 0);
    qDebug() << address;
    QNetworkRequest request{QUrl(address)};
    // Redirects are not followed, so the body that is parsed is the one this address itself
    // returned.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = manager->get(request);
    // Errors are reported through OnNetworkError; the manager's finished signal still follows and
    // leads to ReadListReply.
    connect(reply, &QNetworkReply::errorOccurred, this, &DlgCheckNewFiles::OnNetworkError);
}

void DlgCheckNewFiles::OnFileXMLPostReplyFinished(QNetworkReply* reply)
{
    // Reading now would replace fileList and the rows under the running step, so the reply is kept
    // for EndStep instead.
    if (stepDepth > 0) {
        // Read once the running step has ended.
        waitingListReplies.append(reply);
        return;
    }
    ReadListReply(reply);
}

void DlgCheckNewFiles::ReadListReply(QNetworkReply* reply)
{
    QPointer<DlgCheckNewFiles> self(this);
    BeginStep();
    // A reply that never opened gives an empty body, which leaves fileList empty after the parse
    // below.
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    // Only a failed request is worth a line; a good one would read like an error.
    if (reply->error() != QNetworkReply::NoError)
        qDebug() << "file list: error" << reply->error() << "size" << body.size() << body.left(512) << reply->url()
                 << reply->url().fileName();
    // Only managers this dialog created are deleted, and only after the reply has been read.
    if (QNetworkAccessManager* manager = reply->manager(); manager && manager->parent() == this)
        manager->deleteLater();
    reply->deleteLater();

    if (progress) {
        progress->setLabelText(QStringLiteral("Reading XML"));
        progress->setValue(2);
    }
    // The dialog can be deleted while events run; it then returns without EndStep, because no
    // member may be touched.
    ProcessEvents();
    if (!self)
        return;

    const SharedFileList list = ReadSharedFileList(body);
    // The new list replaces the old one even when the XML had an error; entries read before the
    // error are kept.
    fileList = list.entries;
    if (list.hasError) {
        qDebug() << "XML error: " << list.errorText;
        emit sigDebugString(logPrefix + QString("XML-Error: %1").arg(list.errorText), 3);
    }

    if (progress) {
        progress->setLabelText(QStringLiteral("check Files"));
        progress->setValue(3);
    }
    ProcessEvents();
    if (!self)
        return;
    // CompareWithLocalCopies pumps events for each entry, so the dialog may be gone when it
    // returns.
    CompareWithLocalCopies();
    if (!self)
        return;
    // The table is rebuilt while the controls are still disabled; list replies queued during this
    // read are handled by EndStep afterwards.
    FillTable();
    EndStep();
}

void DlgCheckNewFiles::OnNetworkError(QNetworkReply::NetworkError code)
{
    // The reply is taken from sender(), so this slot only gives an error text when it is connected
    // to a reply's errorOccurred.
    const auto* reply = qobject_cast<QNetworkReply*>(sender());
    const QString errorText = reply ? reply->errorString() : QString();
    // A cancel error while closing comes from done() or the destructor and is not reported; any
    // other error still produces a log line.
    if (closing && code == QNetworkReply::OperationCanceledError)
        return;
    ShowCritical(QString("Network error: %1\n%2").arg(int(code)).arg(errorText));
    emit sigDebugString(logPrefix + QString("Network error : %1\n%2").arg(int(code)).arg(errorText), 3);
}

// ---- Comparison ----

void DlgCheckNewFiles::OnCheckFiles()
{
    // Refused during a step, which would otherwise see the entries change under it.
    if (stepDepth > 0)
        return;
    QPointer<DlgCheckNewFiles> self(this);
    BeginStep();
    CompareWithLocalCopies();
    // EndStep is skipped when the dialog was deleted during the comparison.
    if (self)
        EndStep();
}

void DlgCheckNewFiles::CompareWithLocalCopies()
{
    QPointer<DlgCheckNewFiles> self(this);
    // The range is the entry count. For example, entry 3 of 10 shows "check Files 3 of 10" with
    // value 3. An empty list gives the range 0..0, and the loop does not run.
    EnsureProgress();
    progress->setLabelText(QStringLiteral("check Files"));
    progress->setRange(0, fileList.size());
    const QString workFolder = settings->GetWorkFolder();
    const int count = fileList.size();
    for (int i = 0; i < count; ++i) {
        // progress is a QPointer and may have been deleted while events ran, so each use is
        // guarded.
        if (progress) {
            progress->setLabelText(QString("check Files %1 of %2").arg(i + 1).arg(count));
            progress->setValue(i + 1);
        }
        ProcessEvents();
        if (!self)
            return;
        // Taken by reference and changed in place. fileList is not replaced during the loop
        // because every caller runs this inside a step, and list replies wait until the step ends.
        FileListEntry& entry = fileList[i];
        // Entries with no or an unknown type keep their state, which is 0 for a freshly read list.
        if (entry.type < 1 || entry.type > 3)
            continue;
        QString version;
        // A missing or unreadable local copy, or a listed name that is not plain, counts as no
        // local copy (state 1); localVersion keeps its previous value.
        if (!ReadLocalVersion(workFolder, entry, &version)) {
            entry.state = 1;
            continue;
        }
        entry.localVersion = version.trimmed();
        // Both versions are read as whole decimal numbers. Server "5" with local " 4 " (trimmed to
        // "4") gives 2, an update. Local "7" gives 4. Non-numbers count as 0, so "abc" against "0"
        // gives 3.
        entry.state = CompareSharedFileVersions(entry.Version, entry.localVersion);
    }
    CloseProgress();
}

// ---- The table ----

void DlgCheckNewFiles::OnCheckBoxFilter()
{
    // A step refills the table itself when it ends.
    if (stepDepth > 0)
        return;
    FillTable();
}

void DlgCheckNewFiles::FillTable()
{
    QTableWidget* table = ui->tableWidget;
    // Updates stay off while rebuilding so the table does not repaint for each cell; both settings
    // are restored at the end.
    table->setUpdatesEnabled(false);
    // Rows are filled cell by cell: with sorting on, each new cell would move its row away.
    table->setSortingEnabled(false);
    // Clearing the rows deletes their items and check boxes, which the table owns.
    table->setRowCount(0);

    // If no category button is checked, category stays 0: the table is only emptied, and headers
    // and column count stay as they were.
    int category = 0;
    if (ui->radioButton_lococonfig->isChecked())
        category = 3;
    else if (ui->radioButton_timetable->isChecked())
        category = 2;
    else if (ui->radioButton_roadmaps->isChecked())
        category = 1;

    if (category != 0) {
        // Only timetables get the two extra columns, Scenario and Description; for the other
        // categories the last two header texts go unused.
        const int columns = category == 2 ? 8 : 6;
        table->setColumnCount(columns);
        const QStringList headers{QString(), "Status", "Name", "Autor", "n. V.", "a. Version", "Scenario",
                                  "Beschreibung"};
        for (int column = 0; column < columns; ++column)
            table->setHorizontalHeaderItem(column, new QTableWidgetItem(headers.at(column)));
        table->setColumnWidth(0, 20);
        table->setColumnWidth(4, 30);
        table->setColumnWidth(5, 30);

        const QString search = ui->lineEdit_search->text();
        // The search applies from two characters on and matches name, base name, description,
        // scenario or author, ignoring case. For example, "ab" keeps an entry whose author
        // contains "AB" even though its name does not.
        const bool filtered = search.size() >= 2;
        QVector<const FileListEntry*> shown;
        shown.reserve(fileList.size());
        for (const FileListEntry& entry : fileList) {
            // Entries without a name are never shown.
            if (entry.Name.isEmpty() || entry.type != category)
                continue;
            if (filtered && !entry.Name.contains(search, Qt::CaseInsensitive)
                && !entry.Basename.contains(search, Qt::CaseInsensitive)
                && !entry.Description.contains(search, Qt::CaseInsensitive)
                && !entry.Scenario.contains(search, Qt::CaseInsensitive)
                && !entry.Author.contains(search, Qt::CaseInsensitive))
                continue;
            shown.append(&entry);
        }

        table->setRowCount(shown.size());
        for (int row = 0; row < shown.size(); ++row) {
            const FileListEntry& entry = *shown.at(row);
            auto* box = new QCheckBox;
            // The check box carries the server path, base name and type, so DownloadRow works from
            // the row itself and needs no index into fileList.
            box->setProperty("filename", entry.Filename);
            box->setProperty("basename", entry.Basename);
            box->setProperty("type", int(entry.type));
            // Rows whose local copy is the same or newer cannot be checked, so Select all and the
            // install skip them. Every other state, including 0 for uncompared entries, stays
            // checkable.
            if (entry.state == 3 || entry.state == 4) {
                box->setChecked(false);
                box->setCheckable(false);
                box->setEnabled(false);
            }
            table->setCellWidget(row, 0, box);
            // State 0 gets no status item, so the cell stays empty.
            if (QTableWidgetItem* status = StatusItem(entry.state))
                table->setItem(row, 1, status);
            auto* name = new QTableWidgetItem(entry.Name);
            name->setToolTip(entry.Basename);
            table->setItem(row, 2, name);
            table->setItem(row, 3, new QTableWidgetItem(entry.Author));
            table->setItem(row, 4, new QTableWidgetItem(entry.Version));
            table->setItem(row, 5, new QTableWidgetItem(entry.localVersion));
            if (category == 2) {
                table->setItem(row, 6, ShortTextItem(entry.Scenario));
                table->setItem(row, 7, ShortTextItem(entry.Description));
            }
        }
    }
    table->resizeColumnsToContents();
    // Sorting is turned on only after every cell is set, so the rows are sorted once by the
    // header's current sort column.
    table->setSortingEnabled(true);
    table->setUpdatesEnabled(true);
}

void DlgCheckNewFiles::OnPushSelectAll()
{
    // setChecked has no effect on a box that is not checkable, so rows in states 3 and 4 stay
    // unchecked.
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row)
        if (QCheckBox* box = RowCheckBox(ui->tableWidget, row))
            box->setChecked(true);
}

void DlgCheckNewFiles::OnPushSelectNo()
{
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row)
        if (QCheckBox* box = RowCheckBox(ui->tableWidget, row))
            box->setChecked(false);
}

void DlgCheckNewFiles::OnSeachTextChanged(QString text)
{
    // Shorter texts, including an emptied field, leave the table as it is; OnClearSearch refills
    // explicitly.
    if (text.size() >= 3)
        OnCheckBoxFilter();
}

void DlgCheckNewFiles::OnClearSearch()
{
    // clear() emits textChanged with an empty text, which refills nothing, so the refill is
    // started here.
    ui->lineEdit_search->clear();
    OnCheckBoxFilter();
}

// ---- Installing ----

void DlgCheckNewFiles::OnDownloadFiles()
{
    if (stepDepth > 0 || closing)
        return;
    QPointer<DlgCheckNewFiles> self(this);
    BeginStep();
    // Rows are walked by index, which is why SetControlsEnabled makes the header unclickable
    // during a step.
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        if (closing)
            break;
        // false means the dialog was deleted; returning at once touches no member, EndStep
        // included.
        if (!DownloadRow(row))
            return;
    }
    // Deleting through the QPointer nulls it, so CompareWithLocalCopies creates a new progress
    // dialog.
    if (progress) {
        progress->close();
        delete progress;
    }
    // After installing, the comparison runs again, so a written file whose version matches the
    // server's now shows state 3 and can no longer be checked.
    CompareWithLocalCopies();
    if (!self)
        return;
    FillTable();
    EndStep();
}

bool DlgCheckNewFiles::DownloadRow(int row)
{
    // Only checked rows are installed; a missing or unchecked box is no error, and the walk goes
    // on.
    QCheckBox* box = RowCheckBox(ui->tableWidget, row);
    if (!box || !box->isChecked())
        return true;
    const QString serverPath = box->property("filename").toString();
    const QString baseName = box->property("basename").toString();
    const int type = box->property("type").toInt();
    // An unknown type gives an empty folder, which skips the write below and ends in the failure
    // box.
    const QString folder = SharedFileDownload::TargetFolder(settings->GetWorkFolder(), type);

    QPointer<DlgCheckNewFiles> self(this);
    EnsureProgress();
    emit sigDebugString(logPrefix + "Request file : " + baseName, 1);
    progress->setLabelText("Request file: " + baseName);
    ProcessEvents();
    if (!self)
        return false;

    const QString base = settings->GetUrlHost();
    const QUrl address = SharedFileDownload::Address(base, serverPath);
    QString fileName = SharedFileDownload::LocalFileName(address);
    bool written = false;
    // An address whose scheme, host or port differs from the base is refused without a request and
    // reported as a failure below.
    if (!SharedFileDownload::OnFileServer(address, base)) {
        qDebug() << "download address is not on the file server:" << address.toString();
        emit sigDebugString(logPrefix + "Address not on the file server: " + address.toString(), 2);
    } else {
        auto* manager = new QNetworkAccessManager(this);
        QNetworkRequest request(address);
        request.setRawHeader("charset", "utf-8");
        // A redirect page is no file: it is reported, not written.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // The nested loop makes downloads run one after another while keeping the dialog
        // responsive. It ends on finished or when the reply is destroyed.
        QEventLoop loop;
        QNetworkReply* reply = manager->get(request);
        // Kept so that done() can abort this request, which ends the loop through finished.
        downloadReply = reply;
        connect(reply, &QNetworkReply::errorOccurred, this, &DlgCheckNewFiles::OnNetworkError);
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
        // A reply that has already finished would never emit finished again, so the loop is not
        // entered.
        if (!reply->isFinished())
            loop.exec();
        if (!self)
            return false;
        downloadReply = nullptr;

        const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
        // The name is taken again from the reply's URL; the plain-name check below guards it
        // before any write.
        fileName = SharedFileDownload::LocalFileName(reply->url());
        if (reply->error() != QNetworkReply::NoError)
            qDebug() << "download: error" << reply->error() << "size" << body.size() << body.left(512)
                     << reply->url() << fileName;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Only a 2xx answer without a network error counts; for example, status 302 gives received
        // false, so a redirect page is never written.
        const bool received = reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
        reply->deleteLater();
        manager->deleteLater();

        // The name must be a plain file name, so joining it to the category folder (which ends in
        // "/") stays inside that folder.
        if (received && !folder.isEmpty() && IsPlainSharedFileName(fileName)) {
            // Stored as the text received, without newline translation.
            QString errorText;
            // The body is decoded and re-encoded as UTF-8, so invalid byte sequences are stored as
            // replacement characters.
            written = WriteFileAtomically(folder + fileName, QString::fromUtf8(body).toUtf8(), &errorText);
            if (written)
                emit sigDebugString(logPrefix + "File written : " + fileName, 1);
            else
                qDebug() << "can not write" << folder + fileName << errorText;
        }
    }
    // Every failure gives one box: a refused address, a network or HTTP error, a bad name or a
    // failed write. None is shown while closing. The walk then goes on with the next row.
    if (!written && !closing) {
        ShowCritical("can not create file " + fileName);
        // The box's nested loop may have destroyed the dialog; false then stops the caller.
        if (!self)
            return false;
        emit sigDebugString(logPrefix + "Can not create file : " + fileName, 3);
    }
    return true;
}
