// The menu items that open the assignment dialog, the controller overview and the settings
// dialog, export the controller list and show the work folder: through the real LokarionMain
// (offscreen), with the fake controller library where a connection is needed.

#include "AppSettings.h"
#include "DlgLocoAssign.h"
#include "DlgOverviewControllerlist.h"
#include "DlgSettings.h"
#include "FakeRailDriver.h"
#include "FileSizeLimit.h"
#include "LocoData.h"
#include "LokarionMain.h"
#include "ModalBoxAnswerer.h"
#include "PublishDigest.h"
#include "TSClientThread.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WebTestHooks.h"
#include "WebTestServer.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <memory>

namespace {
// Upper bound in milliseconds for every QTRY wait and for the settling loop; the fake connection
// and its poll ticks must show their effect within it.
constexpr int Patience = 15000;
// Six names joined by "::", so an overview built from them has six table rows; the value the tests
// set for controller 4 appears in table row 4.
const char* const sixControllers = "Regulator::Reverser::TrainBrake::VirtualMainSwitch::Ammeter::SpeedometerKPH";
// The colon in this name is what the export test expects to see replaced by an underscore in the
// file name.
const QString locoName = "DB BR 101:Expert";

// Aborts the whole run with qFatal when no child has that object name, so a renamed widget fails
// loudly instead of handing a null pointer to the test.
template <typename T>
T* Find(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(name);
    if (!child)
        qFatal("no %s", name);
    return child;
}

// Runs `act` on the modal dialog of type T as soon as it is up.
template <typename T>
void WhenModal(QObject* context, std::function<void(T*)> act)
{
    // Parented to `context` so the timer is deleted with the test object even if no matching modal
    // dialog ever appears.
    auto* timer = new QTimer(context);
    // Polling is needed because the action that opens the dialog blocks in the dialog's own event
    // loop; the timer keeps firing inside that loop, which is where `act` gets its chance.
    QObject::connect(timer, &QTimer::timeout, context, [timer, act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // Ticks before the dialog is up, or while another modal widget is active, do nothing and
        // wait for the next 20 ms tick.
        if (!dialog)
            return;
        // Stopped before `act` so `act` runs once only; deleteLater because the timer is still
        // inside its own timeout signal.
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start(20);
}

// Writes a minimal configuration into "lococonfig" under the work folder, making the folder first
// so the write has somewhere to go.
void WriteConfiguration(const QString& workFolder, const QString& fileName)
{
    LocoData config;
    config.IsDDI = true;
    config.SlotByKey("Hauptschalter")->CtrlID = 3;
    QDir().mkpath(workFolder + "/lococonfig");
    QVERIFY(config.WriteFile(workFolder + "/lococonfig/" + fileName));
}
}

class TestMainWindowOpeners : public QObject
{
    Q_OBJECT

private:
    // The window under test, rebuilt by Make in each test and destroyed in cleanup.
    std::unique_ptr<LokarionMain> window;
    // Made once for the whole run and reset in init, so values set by one test do not reach the
    // next.
    std::unique_ptr<FakeRailDriver> library;
    // Its base URL becomes the fixed web address for the whole run; the login test queues its
    // answer here.
    WebTestServer https{WebTestServer::Mode::Https};
    // Filled by OnOpenUrl while the "file" URL handler is installed.
    QList<QUrl> openedUrls;

    // Writes the settings file and then builds the window, which reads it. Logging level 0 and
    // update interval 100 are defaults; an entry in `extra` with the same key replaces them, and
    // new keys are added. For example, Make({{"interface/type", 0}}) writes three keys.
    LokarionMain* Make(const QVariantMap& extra = {})
    {
        QVariantMap all = {{"logging/level", 0}, {"interface/updateinterval", 100}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            all.insert(it.key(), it.value());
        TestSettingsFile::Write(all);
        window = std::make_unique<LokarionMain>();
        return window.get();
    }
    // Enables the action before returning it because a disabled QAction ignores trigger(); this
    // lets tests press buttons the window has switched off.
    QAction* Action(const char* name)
    {
        auto* action = Find<QAction>(window.get(), name);
        action->setEnabled(true);
        return action;
    }
    // Full text of the debug pane; tests mostly check what its last line ends with.
    QString Pane() { return Find<QPlainTextEdit>(window.get(), "plainTextEdit_debug")->toPlainText(); }
    QLineEdit* LocoField() { return Find<QLineEdit>(window.get(), "lineEdit_loconame"); }

public slots:
    // A public slot so QDesktopServices::setUrlHandler can call it by name.
    void OnOpenUrl(const QUrl& url) { openedUrls << url; }

private slots:
    void initTestCase()
    {
        library = std::make_unique<FakeRailDriver>();
        // The test certificate is trusted before the server starts, so HTTPS requests from the
        // window to it can succeed.
        WebTestServer::TrustTestCertificate();
        QVERIFY(https.Start());
        SetFixedWebBaseForTests(https.BaseUrl());
    }

    void init()
    {
        library->Reset();
    }

    void cleanup()
    {
        // A connected window is stopped through its own start/stop button, and is destroyed only
        // after its worker pointer has gone null.
        if (window && window->IsConnected()) {
            Find<QPushButton>(window.get(), "pushButton_clientStartStop")->click();
            QTRY_VERIFY_WITH_TIMEOUT(!window->worker, Patience);
        }
        window.reset();
    }

    // The configuration of the current loco is loaded again after the dialog, whichever
    // button closed it; the dialog's loco name follows the main window's field.
    void assignmentDialogReloadsTheConfiguration_data()
    {
        QTest::addColumn<bool>("assignedBefore");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("logged");
        // Saving selects and assigns br101.cfg, so the reload finds it; a cancel still loads it if
        // locos.cfg already mapped the loco, and otherwise reports it not found.
        QTest::newRow("assigned and saved") << false << true << "Loco Config loaded:\nbr101.cfg";
        QTest::newRow("cancelled, assigned before") << true << false << "Loco Config loaded:\nbr101.cfg";
        QTest::newRow("cancelled, never assigned") << false << false << "Loco Config not found";
    }
    void assignmentDialogReloadsTheConfiguration()
    {
        QFETCH(bool, assignedBefore);
        QFETCH(bool, save);
        QFETCH(QString, logged);
        Make();
        const QString work = TestSettingsFile::WorkFolder();
        WriteConfiguration(work, "br101.cfg");
        QVERIFY(LocoData::WriteLocoAssignments(
            work + "/locos.cfg", {{"br101", "br101.cfg", assignedBefore ? QVector<QString>{locoName} : QVector<QString>{}}}));
        // Both the window's current name and its field are set; the dialog's field is checked
        // against the window's field.
        window->currentLocoName = locoName;
        LocoField()->setText(locoName);

        QStringList seen;
        WhenModal<DlgLocoAssign>(this, [&](DlgLocoAssign* dialog) {
            auto* field = Find<QLineEdit>(dialog, "lineEdit_loconame");
            // Records whether the dialog is a child of the window and what its field shows, then
            // changes the window's field; the third entry, "Changed meanwhile", shows that the
            // dialog's field follows while it is open.
            seen << (dialog->parentWidget() == window.get() ? "child" : "no child") << field->text();
            LocoField()->setText("Changed meanwhile");
            seen << field->text();
            // Put back before the dialog closes so the reload afterwards looks up the right loco.
            LocoField()->setText(locoName);
            if (save) {
                // The first configuration must be selected and assigned before Save, or there is
                // nothing to store.
                Find<QListWidget>(dialog, "listWidget_configs")->setCurrentRow(0);
                Find<QPushButton>(dialog, "pushButton_locoassign")->click();
            }
            Find<QDialogButtonBox>(dialog, "buttonBox")
                ->button(save ? QDialogButtonBox::Save : QDialogButtonBox::Cancel)
                ->click();
        });
        // Returns only after the lambda has closed the modal dialog, so everything below sees the
        // state after the reload.
        Action("action_locoAssign")->trigger();
        QCOMPARE(seen, QStringList({"child", locoName, "Changed meanwhile"}));
        QVERIFY2(Pane().endsWith(logged), qPrintable(Pane()));
        // configLoaded must be true exactly when the pane reports a loaded file.
        QCOMPARE(window->locoData.configLoaded, logged != "Loco Config not found");
        // The dialog is gone with its slot.
        QCOMPARE(window->findChildren<DlgLocoAssign*>().size(), 0);
    }

    // The first values of a new overview are asked for by the next poll tick.
    void overviewQueuesItsRequestWithoutStartingTheWorker()
    {
        Make();
        // The worker is made but not started, so the job the overview queues can be counted.
        window->MakeWorker();
        Action("action_overview_controllerlist")->trigger();
        auto* overview = qobject_cast<DlgOverviewControllerlist*>(window->overviewDialog.data());
        QVERIFY(overview);
        QVERIFY(overview->isVisible());
        QCOMPARE(overview->parentWidget(), window.get());
        // One queued job and a thread that is not running: opening the overview only queued its
        // request.
        QCOMPARE(window->worker->JobCount(), 1);
        QVERIFY(!window->worker->isRunning());
        window->ReleaseWorker();

        // Without a worker the overview still opens.
        Action("action_overview_controllerlist")->trigger();
        // Two dialogs, because the first overview was never closed.
        QCOMPARE(window->findChildren<DlgOverviewControllerlist*>().size(), 2);
    }

    // Both overviews get every answer; the poll tick asks only while the newest one shows.
    void twoOverviewsFollowTheNewest()
    {
        library->SetControllerNames(sixControllers);
        library->SetLocoName(locoName.toUtf8().constData());
        library->SetControllerValue(4, 0, 15.5f);
        // Interface type 0 with the simulator folder of the fake library connects the window to
        // the fake library.
        Make({{"interface/type", 0}, {"paths/ts2017", FakeRailDriver::SimulatorFolder()}});
        Find<QPushButton>(window.get(), "pushButton_clientStartStop")->click();
        // The loco name arriving from the fake library shows that the connection is live.
        QTRY_COMPARE_WITH_TIMEOUT(window->currentLocoName, locoName, Patience);

        Action("action_overview_controllerlist")->trigger();
        auto* first = qobject_cast<DlgOverviewControllerlist*>(window->overviewDialog.data());
        Action("action_overview_controllerlist")->trigger();
        // Each trigger makes a new dialog, and overviewDialog points to the latest one.
        auto* newest = qobject_cast<DlgOverviewControllerlist*>(window->overviewDialog.data());
        QVERIFY(first && newest && first != newest);
        auto* firstTable = Find<QTableWidget>(first, "tableWidget");
        auto* newestTable = Find<QTableWidget>(newest, "tableWidget");
        // The older table fills as well, which shows that every overview receives the answers.
        QTRY_COMPARE_WITH_TIMEOUT(firstTable->rowCount(), 6, Patience);
        QTRY_COMPARE_WITH_TIMEOUT(newestTable->rowCount(), 6, Patience);
        QCOMPARE(newestTable->item(4, 2)->text(), QString("15.5"));
        library->SetControllerValue(4, 0, 20.25f);
        // A changed value reaches the older table too, not only the newest one.
        QTRY_COMPARE_WITH_TIMEOUT(firstTable->item(4, 2)->text(), QString("20.25"), Patience);

        QSignalSpy answers(window.get(), &LokarionMain::sigControllers);
        Find<QDialogButtonBox>(newest, "buttonBox")->button(QDialogButtonBox::Close)->click();
        QVERIFY(first->isVisible());
        // Requests queued before the close may still come back; then none follows.
        QElapsedTimer settling;
        settling.start();
        int before = -1;
        // Repeats until a whole second passes with no new answer, or until Patience runs out;
        // `before` starts at -1 to force at least one pass.
        while (answers.count() != before && settling.elapsed() < Patience) {
            before = answers.count();
            QTest::qWait(1000);
        }
        answers.clear();
        // A further quiet second with zero answers shows that polling stopped once the newest
        // overview closed, even though the first is still visible.
        QTest::qWait(1000);
        QCOMPARE(answers.count(), 0);

        newest->show();
        first->hide();
        // With the newest shown again, polling resumes even though the first is hidden; the hidden
        // first table still takes the new value, and 1.0 shows as "1".
        QTRY_VERIFY_WITH_TIMEOUT(answers.count() >= 2, Patience);
        library->SetControllerValue(4, 0, 1.0f);
        QTRY_COMPARE_WITH_TIMEOUT(firstTable->item(4, 2)->text(), QString("1"), Patience);
    }

    void controllerListExportName_data()
    {
        QTest::addColumn<QString>("loco");
        QTest::addColumn<QString>("file");
        QTest::newRow("colon") << locoName << "DB BR 101_Expert.txt";
        // Colons, slashes and backslashes become underscores, while dots stay; "../../outside"
        // becomes ".._.._outside.txt", which has no separator left, so it is written inside the
        // work folder.
        QTest::newRow("colon and slash") << "DTG/BR 101:Expert" << "DTG_BR 101_Expert.txt";
        QTest::newRow("climbing out") << "../../outside" << ".._.._outside.txt";
        QTest::newRow("backslashes") << "C:\\Windows\\x" << "C__Windows_x.txt";
        // ".." plus ".txt" gives "...txt".
        QTest::newRow("dots only") << ".." << "...txt";
    }
    void controllerListExportName()
    {
        QFETCH(QString, loco);
        QFETCH(QString, file);
        Make();
        window->currentLocoName = loco;
        // The expected file shows this list as two lines, each holding a name with its min and
        // max.
        window->controllerList.ParseList("0::Regulator::0::1::5::Ammeter::-10::1000::", true);
        Action("actionControllerliste_speichern")->trigger();
        const QString path = TestSettingsFile::WorkFolder() + "/" + file;
        QCOMPARE(TestFiles::Contents(path), QByteArray("Regulator min:0 max:1\nAmmeter min:-10 max:1000\n"));
        QVERIFY(Pane().endsWith("(Main) - Controllerliste gespeichert: " + path));
        // QDir::Hidden is included because names that start with a dot, such as "...txt", are
        // hidden on Unix; exactly one text file must exist.
        QCOMPARE(QDir(TestSettingsFile::WorkFolder()).entryList({"*.txt"}, QDir::Files | QDir::Hidden),
                 QStringList({file}));
        // Removed so that the next row starts with no text file in the folder.
        QVERIFY(QFile::remove(path));
    }

    // A failed export says why in the pane: what is in the way, a name too long, a full disk.
    void controllerListExportFailureIsLogged_data()
    {
        QTest::addColumn<QString>("loco");
        QTest::addColumn<bool>("folderInTheWay");
        QTest::addColumn<int>("sizeLimit");
        QTest::addColumn<QString>("reason");
        // A directory made at the target path blocks the write; no exact reason is compared for
        // this row, only that one is given.
        QTest::newRow("folder in the way") << QString(locoName) << true << 0 << "";
        // 338 characters form one path component far longer than common file systems accept.
        QTest::newRow("name too long") << QString(338, QLatin1Char('x')) << false << 0
                                       << QString::fromUtf8("Der Name ist zu lang");
        // A 16-byte limit is below the 47 bytes the two-line list takes.
        QTest::newRow("full disk") << QString(locoName) << false << 16
                                   << QString::fromUtf8("Die Datei ist zu groß für den Datenträger");
    }

    void controllerListExportFailureIsLogged()
    {
        QFETCH(QString, loco);
        QFETCH(bool, folderInTheWay);
        QFETCH(int, sizeLimit);
        QFETCH(QString, reason);
        Make();
        window->currentLocoName = loco;
        window->controllerList.ParseList("0::Regulator::0::1::5::Ammeter::-10::1000::", true);
        // Only colons are replaced here, which is enough for these rows; note that replace() also
        // changes `loco` itself.
        const QString path = TestSettingsFile::WorkFolder() + "/" + loco.replace(':', '_') + ".txt";
        if (folderInTheWay)
            QVERIFY(QDir().mkpath(path));
        {
            // Scoped to this block so the limit holds only while the export runs; a sizeLimit of 0
            // means no limit object is made.
            std::unique_ptr<FileSizeLimit> limit(sizeLimit > 0 ? new FileSizeLimit(rlim_t(sizeLimit)) : nullptr);
            Action("actionControllerliste_speichern")->trigger();
        }
        const QString logged = "(Main) - Controllerliste nicht gespeichert: " + path + " (";
        const QString pane = Pane();
        QVERIFY2(pane.contains(logged), qPrintable(pane));
        // The text after the last failure prefix is the reason; it must be non-empty and end with
        // ")".
        const QString said = pane.mid(pane.lastIndexOf(logged) + logged.size());
        QVERIFY2(said.endsWith(")") && said.size() > 1, qPrintable(said));
        if (!reason.isEmpty())
            QCOMPARE(said, reason + ")");
        // The blocking directory must still be there, and in the other rows no partial file may be
        // left behind.
        if (folderInTheWay)
            QVERIFY(QDir().rmdir(path));
        else
            QVERIFY(!QFile::exists(path));
    }

    // A path is handed over as a file URL, whatever characters it holds.
    void workFolderOpensAsAFileUrl()
    {
        // A space, "#" and ":" in the path would be misread in a URL built from plain text; "#"
        // would start a fragment, for example. Round-tripping through toLocalFile proves a proper
        // file URL was built.
        const QString folder = TestSettingsFile::WorkFolder() + "/with space#and:colon";
        QVERIFY(QDir().mkpath(folder));
        Make({{"paths/workfolder", folder}});
        openedUrls.clear();
        // Sends "file" URLs to OnOpenUrl instead of the desktop, and is removed right after so
        // later tests run without a handler.
        QDesktopServices::setUrlHandler("file", this, "OnOpenUrl");
        Action("action_open_workfolder")->trigger();
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(openedUrls.size(), 1);
        QCOMPARE(openedUrls.first().scheme(), QString("file"));
        QCOMPARE(openedUrls.first().toLocalFile(), folder);
    }

    // Nothing on the desktop can show a folder (no handler; offscreen has no file manager):
    // the line names the folder.
    void workFolderWithoutAFileManagerIsLogged()
    {
        const QString folder = TestSettingsFile::WorkFolder() + "/shown";
        QVERIFY(QDir().mkpath(folder));
        Make({{"paths/workfolder", folder}});
        // No handler is installed here and the offscreen platform cannot open folders, so the
        // window must report that it failed.
        Action("action_open_workfolder")->trigger();
        // The folder appears with native separators.
        QVERIFY2(Pane().endsWith("(Main) - No program could show the folder " + QDir::toNativeSeparators(folder)),
                 qPrintable(Pane()));
    }

    // A configuration with a value it cannot read is said as damaged and not loaded; a sound one
    // offers only the display buttons whose window its display number has.
    void displayButtonsFollowTheConfiguration_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("mfa");
        QTest::addColumn<bool>("mtd");
        // In each row `from` is replaced by `to` in the written file, while "*" replaces the whole
        // file; an empty `damage` means the file must load.
        QTest::newRow("sound") << QByteArray() << QByteArray() << "" << true << true;
        QTest::newRow("display abc") << QByteArray("Display=5\n") << QByteArray("Display=abc\n") << "Display=abc"
                                     << false << false;
        QTest::newRow("flag unreadable") << QByteArray("IsDMI=1\n") << QByteArray("IsDMI=ja\n") << "IsDMI=ja" << false
                                         << false;
        QTest::newRow("controller line short") << QByteArray("Hauptschalter=3::0:0:0:0:0:0:0\n")
                                               << QByteArray("Hauptschalter=3:\n") << "Hauptschalter=3:" << false
                                               << false;
        // A fixed 2000-byte sequence, each byte in 1..251, so it never holds a zero byte and is
        // the same on every run.
        QByteArray noise;
        for (int i = 0; i < 2000; ++i)
            noise += char((i * 7919 + 13) % 251 + 1);
        QTest::newRow("random bytes") << QByteArray("*") << noise << "no line of a configuration" << false << false;
        QTest::newRow("display without windows") << QByteArray("Display=5\n") << QByteArray("Display=77\n") << ""
                                                 << false << false;
        // Display 12 has an MFA window but no MTD window, so only the MFA button is offered.
        QTest::newRow("display without MTD") << QByteArray("Display=5\n") << QByteArray("Display=12\n") << ""
                                             << true << false;
    }

    void displayButtonsFollowTheConfiguration()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, damage);
        QFETCH(bool, mfa);
        QFETCH(bool, mtd);
        Make();
        const QString work = TestSettingsFile::WorkFolder();
        LocoData config;
        config.IsDDI = true;
        config.IsDMI = true;
        // The file is written with Display 5, which offers both buttons in the "sound" row; the
        // other rows rewrite that line or others.
        config.Display = 5;
        config.Hauptschalter.CtrlID = 3;
        const QString path = work + "/lococonfig/display.cfg";
        QDir().mkpath(work + "/lococonfig");
        QVERIFY(config.WriteFile(path));
        QByteArray text = TestFiles::Contents(path);
        if (from == "*") {
            text = to;
        } else if (!from.isEmpty()) {
            QVERIFY(text.contains(from));
            text.replace(from, to);
        }
        QVERIFY(TestFiles::Write(path, text));
        QVERIFY(LocoData::WriteLocoAssignments(work + "/locos.cfg", {{"display", "display.cfg", {locoName}}}));
        window->currentLocoName = locoName;

        // The loader's return value and configLoaded both follow whether the row expects damage.
        QCOMPARE(window->OnLoadLocoConfig(), damage.isEmpty());
        QCOMPARE(window->locoData.configLoaded, damage.isEmpty());
        if (damage.isEmpty())
            QVERIFY2(Pane().endsWith("Loco Config loaded:\ndisplay.cfg"), qPrintable(Pane()));
        else
            QVERIFY2(Pane().endsWith("(Main) - Loco Config damaged, not loaded: display.cfg\nUnreadable: " + damage),
                     qPrintable(Pane()));
        // Both buttons are checked even after a failed load; they must end up off there.
        QCOMPARE(Find<QAction>(window.get(), "action_openMFA")->isEnabled(), mfa);
        QCOMPARE(Find<QAction>(window.get(), "action_openwidgetMTD")->isEnabled(), mtd);
    }

    // A press that opens no window (the button forced on) says so, with the number read.
    void displayNumberWithoutAWindowIsLogged_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("kind");
        QTest::newRow("MFA") << "action_openMFA" << "MFA";
        QTest::newRow("MTD") << "action_openwidgetMTD" << "MTD";
    }

    void displayNumberWithoutAWindowIsLogged()
    {
        QFETCH(QString, action);
        QFETCH(QString, kind);
        Make();
        // Set directly without loading a configuration, and Action() forces the button on, so the
        // press reaches the display lookup with a number that has no window.
        window->locoData.Display = 77;
        const int windows = QApplication::topLevelWidgets().size();
        Action(qPrintable(action))->trigger();
        // An unchanged count of top-level widgets shows that no window was opened.
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        QVERIFY2(Pane().endsWith(QString("(Main) - Display 77 of the loco configuration has no %1 window").arg(kind)),
                 qPrintable(Pane()));
    }

    // A new work folder is made with its subfolders and offered the old folders' files;
    // the main window's address fields follow the dialog.
    void settingsDialogAppliesANewWorkFolder()
    {
        Make({{"interface/type", 0}});
        const QString oldWork = TestSettingsFile::WorkFolder();
        // A sibling of the old work folder, removed first so that its creation can be seen.
        const QString newWork = QFileInfo(oldWork).absolutePath() + "/newwork";
        QDir(newWork).removeRecursively();
        // One file in the old lococonfig folder, so the move question about that folder has
        // something to offer.
        QVERIFY(TestFiles::Write(oldWork + "/lococonfig/mine.cfg", "mine"));
        QVERIFY(TestFiles::Write(oldWork + "/locos.cfg", "[x]\nfilename=mine.cfg\n"));
        std::unique_ptr<ModalBoxAnswerer> answerer;
        WhenModal<DlgSettings>(this, [&](DlgSettings* dialog) {
            Find<QLineEdit>(dialog, "lineEdit_path_work")->setText(newWork);
            Find<QComboBox>(dialog, "comboBox_interface")->setCurrentIndex(1);
            Find<QLineEdit>(dialog, "lineEdit_ip")->setText("10.1.2.3");
            Find<QLineEdit>(dialog, "lineEdit_port")->setText("4711");
            // The questions about the old folders come once the dialog is gone.
            answerer = std::make_unique<ModalBoxAnswerer>();
            answerer->SetPreferredButton(QMessageBox::No);
            Find<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        Action("actionSettings")->trigger();
        QVERIFY(answerer);
        QCOMPARE(window->findChildren<DlgSettings*>().size(), 0);
        QCOMPARE(window->settings->GetWorkFolder(), newWork);
        // All six subfolders must exist in the new work folder.
        for (const char* sub : {"/roadsections", "/records", "/traintimetables", "/lococonfig", "/runningdistance", "/tmp"})
            QVERIFY2(QDir(newWork + sub).exists(), sub);
        QVERIFY(Pane().contains("(Main) - Folder created: " + newWork + "/lococonfig/"));
        // Every old data folder is offered; the answer was No, so the files stay.
        const QStringList answered = answerer->Answered();
        // Five folders were offered, one question each; the fourth names the old lococonfig
        // folder.
        QCOMPARE(answered.size(), 5);
        QVERIFY(answered.at(3).contains(oldWork + "/lococonfig/"));
        QVERIFY(QFile::exists(oldWork + "/lococonfig/mine.cfg"));
        // "locos.cfg" moves without asking.
        QCOMPARE(TestFiles::Contents(newWork + "/locos.cfg"), QByteArray("[x]\nfilename=mine.cfg\n"));

        // Interface index 1 was chosen in the dialog; the new address and port reach the main
        // window's fields, and its group box becomes enabled.
        QCOMPARE(Find<QLineEdit>(window.get(), "lineEdit_ip")->text(), QString("10.1.2.3"));
        QCOMPARE(Find<QLineEdit>(window.get(), "lineEdit_port")->text(), QString("4711"));
        QVERIFY(Find<QGroupBox>(window.get(), "groupBox")->isEnabled());
        QVERIFY(!Find<QAction>(window.get(), "action_openMFA")->isEnabled());
    }

    void settingsDialogWithTheSameWorkFolderMakesNothing()
    {
        Make();
        const QString before = Pane();
        // Made before the trigger, so it also answers the settings dialog itself, rejecting it
        // with Cancel; the answer records the title with an empty text.
        ModalBoxAnswerer answerer;  // rejects the dialog: Cancel
        Action("actionSettings")->trigger();
        QCOMPARE(answerer.Answered(), QStringList({"Einstellungen|"}));
        // Only the text added to the pane after the dialog opened is checked for any folder
        // message.
        QVERIFY(!Pane().mid(before.size()).contains("Folder"));
    }

    void workFolderThatCannotBeMadeIsShown()
    {
        Make();
        // A plain file, so no folder can be made beneath it.
        const QString blocker = QFileInfo(TestSettingsFile::WorkFolder()).absolutePath() + "/plainfile";
        QVERIFY(TestFiles::Write(blocker));
        const QString impossible = blocker + "/work";
        std::unique_ptr<ModalBoxAnswerer> answerer;
        WhenModal<DlgSettings>(this, [&](DlgSettings* dialog) {
            Find<QLineEdit>(dialog, "lineEdit_path_work")->setText(impossible);
            answerer = std::make_unique<ModalBoxAnswerer>();
            answerer->SetPreferredButton(QMessageBox::No);
            Find<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        Action("actionSettings")->trigger();
        QVERIFY(answerer);
        QVERIFY(!answerer->Answered().isEmpty());
        // The first question answered is the error naming the path that could not be made.
        QCOMPARE(answerer->Answered().first(), "Lokarion|Cannot create folder\n" + impossible);
    }

    // The login test of the settings dialog opens the publish gate; the hash shows nowhere.
    void loginTestLeavesNoTrace()
    {
        // Logging to a file is turned on so the log file can be searched as well.
        Make({{"logging/asfile", true}, {"user/senddata", false}});
        // '=', '+', '%' and '&' are special in URL and form encoding; every check below searches
        // for "cret".
        const QString hash = "s=cret+hash%&";
        // Queued on the test server as the answer to the login check.
        https.AddAnswer("Login=success\nUserID=5\n");
        WhenModal<DlgSettings>(this, [&](DlgSettings* dialog) {
            Find<QLineEdit>(dialog, "lineEdit_userid")->setText("Anna");
            Find<QLineEdit>(dialog, "lineEdit_userhash")->setText(hash);
            Find<QToolButton>(dialog, "toolButton_checkuser")->click();
            Find<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
        Action("actionSettings")->trigger();
        // The publish gate holds the digest of user and hash, while the hash itself is kept as
        // given.
        QCOMPARE(window->settings->GetUserAllowed(), PublishDigest("Anna", hash));
        QCOMPARE(window->settings->GetUserHash(), hash);
        // Sync writes the settings out, so the ini file read below is current.
        QVERIFY(window->settings->Sync());
        QVERIFY(!TestFiles::Contents(TestSettingsFile::IniPath()).contains("cret"));
        QVERIFY(!Pane().contains("cret"));
        QVERIFY(!TestFiles::Contents(TestSettingsFile::WorkFolder() + "/lokarion.log").contains("cret"));
    }
};

LOKARION_TEST_MAIN(TestMainWindowOpeners)
#include "tst_MainWindowOpeners.moc"
