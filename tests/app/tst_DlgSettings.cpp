/*
 * Drives the settings dialog against a settings file rewritten for each test, an in-memory
 * credential store used as one shared instance, and a local HTTPS server reached through the fixed
 * web base. Each test builds AppSettings from the file and the dialog on it with Make, then
 * changes controls or answers the store. It closes through CloseWith, which clicks a button,
 * destroys the dialog and syncs the settings, and then reads the result from the file through
 * Stored, from the settings, or from the store's recorded calls. The dialog holds a raw pointer to
 * the settings, so MakeSettings and cleanup always drop the dialog first. Covered are the layout,
 * the loading and storing of each control, the user hash's way into the credential store and its
 * failures, the port check, the login test and the folder questions.
 */
#include "AppSettings.h"
#include "CredentialAnswer.h"
#include "CredentialCall.h"
#include "DebugOutputCapture.h"
#include "DlgSettings.h"
#include "FormFitCheck.h"
#include "InMemoryCredentialStore.h"
#include "Job.h"
#include "LocoAssignmentFile.h"
#include "LocoData.h"
#include "LokarionMain.h"
#include "ModalBoxAnswerer.h"
#include "PublishDigest.h"
#include "ScriptedFileDialogs.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WebTestHooks.h"
#include "WebTestServer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {
// The path and query the login test must POST to; it is compared whole against the recorded
// request.
const QByteArray loginPath = "/index.php?option=com_velmora&view=checklogins";
// Both typed values hold characters that form encoding must escape (space, &, =, + and %), so the
// login body check sees each one escaped; "cret" from the hash is the piece searched for in logs,
// labels and the file.
const QString typedName = "Anna & Bernd=Zug";
const QString typedHash = "s=cret+hash%&";

// A control's value as text: line edits their text, spin boxes their value, check boxes
// "true" or "false", combo boxes the current index.
QString Shown(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* spin = qobject_cast<QSpinBox*>(control))
        return QString::number(spin->value());
    if (auto* check = qobject_cast<QCheckBox*>(control))
        return check->isChecked() ? "true" : "false";
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return QString::number(combo->currentIndex());
    // No row expects this marker, so an unhandled control type fails the comparison instead of
    // matching by chance.
    return "<unknown control>";
}

// Sets a control from the same text form that Shown returns: only "true" checks a check box and
// anything else unchecks it, and numbers go through toInt, so a non-number sets 0. A control of
// any other type is left as it is.
void Edit(QWidget* control, const QString& value)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(value);
    else if (auto* spin = qobject_cast<QSpinBox*>(control))
        spin->setValue(value.toInt());
    else if (auto* check = qobject_cast<QCheckBox*>(control))
        check->setChecked(value == "true");
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentIndex(value.toInt());
}

// Reads one key straight from the ini file with a fresh QSettings, so it sees only what was
// written to disk; "<missing>" tells an absent key from an empty value, as the "empty in the file"
// row of olderFileHashMoves needs.
QString Stored(const QString& key)
{
    QSettings ini(TestSettingsFile::IniPath(), QSettings::IniFormat);
    return ini.contains(key) ? ini.value(key).toString() : "<missing>";
}
}

class TestDlgSettings : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by MakeSettings from the test settings file; the dialog keeps its raw pointer, so it
    // must outlive the dialog.
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<DlgSettings> dialog;
    // One server for the whole run, started in initTestCase; each test queues its answers and
    // reads the recorded requests, which init clears.
    WebTestServer https{WebTestServer::Mode::Https};

    // Drops the dialog before the settings it points to, then rewrites the file with the given
    // values and loads a new AppSettings from it.
    void MakeSettings(const QVariantMap& values = {})
    {
        dialog.reset();
        settings.reset();
        TestSettingsFile::Write(values);
        settings = std::make_unique<AppSettings>();
    }
    // The dialog gets no parent, which form checks.
    DlgSettings* Make()
    {
        dialog = std::make_unique<DlgSettings>(settings.get(), nullptr);
        return dialog.get();
    }
    // Finds a child by object name anywhere under the dialog; a missing one ends the whole run
    // with qFatal rather than handing a null pointer to the test.
    template <typename T = QWidget>
    T* Control(const QString& name)
    {
        T* control = dialog->findChild<T*>(name);
        if (!control)
            qFatal("no %s in the dialog", qPrintable(name));
        return control;
    }
    // Closes the dialog by its button and destroys it, which stores every control.
    void CloseWith(QDialogButtonBox::StandardButton button)
    {
        // Clicks the button, then destroys the dialog; Sync flushes the settings so that Stored
        // reads them from the file afterwards, and a failed sync records a failure.
        Control<QDialogButtonBox>("buttonBox")->button(button)->click();
        dialog.reset();
        QVERIFY(settings->Sync());
    }

private slots:
    // The test certificate is trusted before the server starts and the base is fixed, so login
    // tests reach this server over verified HTTPS; loginTest switches the base for its own rows
    // and sets it back.
    void initTestCase()
    {
        WebTestServer::TrustTestCertificate();
        QVERIFY(https.Start());
        SetFixedWebBaseForTests(https.BaseUrl());
    }

    // Before each test the shared credential store is emptied, the recorded requests are dropped,
    // and the settings file is rewritten and loaded again.
    void init()
    {
        InMemoryCredentialStore::Instance()->Clear();
        https.ClearRequests();
        MakeSettings();
    }

    // Dialog first, then settings, because the dialog holds the settings pointer.
    void cleanup()
    {
        dialog.reset();
        settings.reset();
    }

    void form()
    {
        Make();
        QCOMPARE(dialog->objectName(), QString("Dialog_settings"));
        QCOMPARE(dialog->windowTitle(), QString("Einstellungen"));
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        // Larger than the first drafts' 620 x 461: the left column gives the folders room and
        // the groups need the height.
        QCOMPARE(dialog->size(), QSize(940, 611));
        // Icons are compared as 32 x 32 images, because QIcon itself offers no comparison of
        // content.
        QCOMPARE(dialog->windowIcon().pixmap(32, 32).toImage(),
                 QIcon(":/icons/Resources/icon_main.png").pixmap(32, 32).toImage());
        QCOMPARE(dialog->parent(), nullptr);

        auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
        QVERIFY(grid);
        const QStringList groups = {"Anzeigen - MFD/MFA/MTD/EbuLa", "Verbindung", "General", "Display", "Pfade",
                                    "Lokarion User-Daten"};
        // The six groups fill a two-column grid row by row: index i sits at row i / 2, column i %
        // 2, so "Verbindung" (i = 1) is at row 0, column 1 and the user data group (i = 5) is at
        // row 2, column 1.
        for (int i = 0; i < groups.size(); ++i) {
            auto* group = qobject_cast<QGroupBox*>(grid->itemAtPosition(i / 2, i % 2)->widget());
            QVERIFY(group);
            QCOMPARE(group->title(), groups[i]);
        }
        // The button box must sit in row 3, under the three group rows, starting in column 0 and
        // spanning both columns; its row span is read but not checked.
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(Control<QDialogButtonBox>("buttonBox")), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QList<int>({row, column, columnSpan}), QList<int>({3, 0, 2}));
        QCOMPARE(Control<QDialogButtonBox>("buttonBox")->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("text");
        const QString shows = "Anzeigen - MFD/MFA/MTD/EbuLa";
        // Each row names the control, its class, the title of the group box that must be its
        // direct parent, and a text expected among the control's own texts.
        auto row = [](const char* name, const char* className, const QString& group, const QString& text) {
            QTest::newRow(name) << QString(name) << QString(className) << group << text;
        };
        // The text is the control's own, its placeholder, or the label beside it.
        row("comboBox_interface", "QComboBox", "Verbindung", "");
        row("lineEdit_ip", "QLineEdit", "Verbindung", "IP:");
        row("lineEdit_port", "QLineEdit", "Verbindung", "Port:");
        row("spinBox_update_interval", "QSpinBox", "Verbindung", "Update-\nInterval");
        row("comboBox_loglevel", "QComboBox", "General", "Log Level");
        row("checkBox_log_file", "QCheckBox", "General", "Log in Datei");
        row("checkBox_checknewversion", "QCheckBox", "General", QString::fromUtf8("Beim start, Version prüfen"));
        row("lineEdit_userid", "QLineEdit", "Lokarion User-Daten", "User ID");
        row("lineEdit_userhash", "QLineEdit", "Lokarion User-Daten", "User-Hash");
        row("toolButton_checkuser", "QToolButton", "Lokarion User-Daten", "Teste Userdaten");
        row("checkBox_traindata_to_server", "QCheckBox", "Lokarion User-Daten", "Zugdaten zum Server senden");
        row("label_user_result", "QLabel", "Lokarion User-Daten", "");
        row("checkBox_timetable_timecorrection", "QCheckBox", shows, "Fahrplanzeiten anpassen");
        row("checkBox_display_startup", "QCheckBox", shows, "Simulierter Start der Anzeigen/Displays");
        row("spinBox_toleranz", "QSpinBox", shows, "Toleranz:");
        row("checkBox_diplays_topmost", "QCheckBox", "Display", "Immer im Vordergrund");
        row("lineEdit_path_work", "QLineEdit", "Pfade", "Arbeitsverzeichnis");
        row("toolButton_pathWork", "QToolButton", "Pfade", "...");
        row("lineEdit_path_train2017", "QLineEdit", "Pfade", "Train Simulator");
        row("toolButton_pathTS2017", "QToolButton", "Pfade", "...");
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, group);
        QFETCH(QString, text);
        Make();
        QWidget* control = Control(name);
        // The class name is compared as the meta-object reports it, so a subclass fails the row
        // even where a qobject_cast would pass.
        QCOMPARE(QString(control->metaObject()->className()), className);
        auto* box = qobject_cast<QGroupBox*>(control->parentWidget());
        QVERIFY(box);
        QCOMPARE(box->title(), group);
        QStringList texts;
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            texts << button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            texts << edit->placeholderText();
        // Every label in the same group counts, not only the one next to the control, so one label
        // text can satisfy the rows of several controls in a group.
        for (const QLabel* label : box->findChildren<QLabel*>())
            texts << label->text();
        if (text.isEmpty())
            QVERIFY(!qobject_cast<QLabel*>(control) || static_cast<QLabel*>(control)->text().isEmpty());
        else
            QVERIFY2(texts.contains(text), qPrintable(texts.join('|')));
    }

    void controlDetails()
    {
        Make();
        QStringList interfaces, levels;
        for (int i = 0; i < Control<QComboBox>("comboBox_interface")->count(); ++i)
            interfaces << Control<QComboBox>("comboBox_interface")->itemText(i);
        for (int i = 0; i < Control<QComboBox>("comboBox_loglevel")->count(); ++i)
            levels << Control<QComboBox>("comboBox_loglevel")->itemText(i);
        // Item order matters: the index shown for interface/type and logging/level in loadAndStore
        // is the position in these lists, so reordering the items changes what a stored number
        // selects.
        QCOMPARE(interfaces, QStringList({"Direct (Windows only)", "Kestrelink"}));
        QCOMPARE(levels, QStringList({"Debug", "Notification", "Warning", "Error"}));
        const QSpinBox* interval = Control<QSpinBox>("spinBox_update_interval");
        // Range and step of the update interval; the loadAndStore rows use 50 and 5000 as the
        // bounds that values are clamped to.
        QCOMPARE(QList<int>({interval->minimum(), interval->maximum(), interval->singleStep()}),
                 QList<int>({50, 5000, 25}));
        QCOMPARE(interval->suffix(), QString("ms"));
        const QSpinBox* tolerance = Control<QSpinBox>("spinBox_toleranz");
        QCOMPARE(QList<int>({tolerance->minimum(), tolerance->maximum(), tolerance->singleStep()}),
                 QList<int>({50, 500, 10}));
        QCOMPARE(tolerance->suffix(), QString("m"));
        // The hash is typed masked, and the result label uses plain text format.
        QCOMPARE(Control<QLineEdit>("lineEdit_userhash")->echoMode(), QLineEdit::Password);
        QCOMPARE(Control<QLabel>("label_user_result")->textFormat(), Qt::PlainText);
        // The work folder's row lies above the simulator's.
        auto* paths = qobject_cast<QGridLayout*>(Control<QGroupBox>("groupBox_paths")->layout());
        QVERIFY(paths);
        // Gives the row of a widget in the paths grid; only rows are compared, and the column and
        // spans are ignored.
        auto rowOf = [paths](QWidget* widget) {
            int row = -1, column = 0, rowSpan = 0, columnSpan = 0;
            paths->getItemPosition(paths->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
            return row;
        };
        QVERIFY(rowOf(Control<QLineEdit>("lineEdit_path_work")) < rowOf(Control<QLineEdit>("lineEdit_path_train2017")));
        QCOMPARE(rowOf(Control<QToolButton>("toolButton_pathWork")), rowOf(Control<QLineEdit>("lineEdit_path_work")));
    }

    void loadAndStore_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("inFile");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("cancel");
        // Columns: the key, its value in the file (an invalid value means absent), the control,
        // what it must show, what to type into it (empty means leave it), what the file must hold
        // after closing, and whether Cancel closes the dialog.
        auto row = [](const char* name, const char* key, const QVariant& inFile, const char* control, const QString& shown,
                      const QString& edit, const QString& stored, bool cancel = false) {
            QTest::newRow(name) << QString(key) << inFile << QString(control) << shown << edit << stored << cancel;
        };
        const QVariant none;
        // Cancel stores nothing: the file keeps what it had.
        row("ip edited, cancelled", "ethernet/ip", "10.0.0.1", "lineEdit_ip", "10.0.0.1", "192.168.1.5", "10.0.0.1", true);
        // Blanks around a host name survive both loading and storing, so neither side trims.
        row("ip as stored", "ethernet/ip", " host name ", "lineEdit_ip", " host name ", "", " host name ");
        row("ip missing", "ethernet/ip", none, "lineEdit_ip", "127.0.0.1", "", "127.0.0.1");
        row("port", "ethernet/port", 47900, "lineEdit_port", "47900", "", "47900");
        // The 70000 in the file shows as 4464, which is 70000 - 65536, the port read as a 16-bit
        // value; OK then stores that value.
        row("port above range in the file", "ethernet/port", 70000, "lineEdit_port", "4464", "", "4464");
        row("type bridge", "interface/type", 1, "comboBox_interface", "1", "", "1");
        row("type library", "interface/type", 0, "comboBox_interface", "0", "", "0");
        row("type chosen, cancelled", "interface/type", 0, "comboBox_interface", "0", "1", "0", true);
        // Index 2 is past the two interface items and -4 is negative; the combo box then shows no
        // item (index -1), and OK writes that -1 back to the file.
        row("type unknown", "interface/type", 2, "comboBox_interface", "-1", "", "-1");
        row("type negative", "interface/type", -4, "comboBox_interface", "-1", "", "-1");
        row("interval", "interface/updateinterval", 275, "spinBox_update_interval", "275", "", "275");
        // Values outside the spin box's range are clamped on load, 20 up to 50 and 9000 down to
        // 5000, and the clamped value is what OK stores.
        row("interval below range", "interface/updateinterval", 20, "spinBox_update_interval", "50", "", "50");
        row("interval above range", "interface/updateinterval", 9000, "spinBox_update_interval", "5000", "", "5000");
        // With the key absent, the defaults show: 500 for the interval, index 1 for the level,
        // false for sending data and true for time correction.
        row("interval edited", "interface/updateinterval", none, "spinBox_update_interval", "500", "1000", "1000");
        row("level", "logging/level", 2, "comboBox_loglevel", "2", "", "2");
        row("level edited", "logging/level", none, "comboBox_loglevel", "1", "3", "3");
        // Cancel with an absent key leaves the key absent rather than writing the default that was
        // shown.
        row("level edited, cancelled", "logging/level", none, "comboBox_loglevel", "1", "3", "<missing>", true);
        row("level unknown", "logging/level", 9, "comboBox_loglevel", "-1", "", "-1");
        row("log file", "logging/asfile", true, "checkBox_log_file", "true", "false", "false");
        row("version check", "main/checkversion", true, "checkBox_checknewversion", "true", "", "true");
        row("send data", "user/senddata", none, "checkBox_traindata_to_server", "false", "true", "true");
        row("time correction", "timetable/correctiontime", none, "checkBox_timetable_timecorrection", "true", "", "true");
        row("start-up", "displays/startup", true, "checkBox_display_startup", "true", "", "true");
        row("tolerance", "ebula/tolerance", 120, "spinBox_toleranz", "120", "", "120");
        row("tolerance below range", "ebula/tolerance", 10, "spinBox_toleranz", "50", "", "50");
        row("tolerance above range", "ebula/tolerance", 1000, "spinBox_toleranz", "500", "", "500");
        row("topmost", "displays/topmost", true, "checkBox_diplays_topmost", "true", "false", "false");
        row("topmost, cancelled", "displays/topmost", true, "checkBox_diplays_topmost", "true", "false", "true", true);
        row("work folder", "paths/workfolder", "/some/where", "lineEdit_path_work", "/some/where", "", "/some/where");
        // A single blank stands for clearing the field, since an empty edit column means the
        // control is left alone; the blank is stored as it is.
        row("work folder emptied", "paths/workfolder", "/some/where", "lineEdit_path_work", "/some/where", " ", " ");
        row("simulator folder", "paths/ts2017", "C:/Train Sim", "lineEdit_path_train2017", "C:/Train Sim", "", "C:/Train Sim");
        row("user name", "user/name", "Anna", "lineEdit_userid", "Anna", "Bernd", "Bernd");
        row("user name, cancelled", "user/name", "Anna", "lineEdit_userid", "Anna", "Bernd", "Anna", true);
    }
    void loadAndStore()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, inFile);
        QFETCH(QString, control);
        QFETCH(QString, shown);
        QFETCH(QString, edit);
        QFETCH(QString, stored);
        QFETCH(bool, cancel);
        QVariantMap values;
        if (inFile.isValid())
            values.insert(key, inFile);
        settings.reset();
        TestSettingsFile::Write(values);
        // Removes the key from the written file so that an "absent" row really sees it absent,
        // whatever Write put there.
        if (!inFile.isValid())
            QSettings(TestSettingsFile::IniPath(), QSettings::IniFormat).remove(key);
        settings = std::make_unique<AppSettings>();
        Make();
        // Shown and Edit both work on the text form, so one set of columns serves every control
        // type.
        QCOMPARE(Shown(Control(control)), shown);
        if (!edit.isEmpty())
            Edit(Control(control), edit);
        // Nothing is stored while the dialog is open.
        QCOMPARE(Stored(key), inFile.isValid() ? inFile.toString() : QString("<missing>"));
        CloseWith(cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok);
        QCOMPARE(Stored(key), stored);
    }

    // The hash lives in the credential store, never in the file; a hash from an older file
    // is still shown.
    void userHashGoesToTheCredentialStore()
    {
        MakeSettings({{"user/hash", "old-file-hash"}});
        Make();
        QCOMPARE(Control<QLineEdit>("lineEdit_userhash")->text(), QString("old-file-hash"));
        Control<QLineEdit>("lineEdit_userhash")->setText(typedHash);
        CloseWith(QDialogButtonBox::Ok);
        QCOMPARE(InMemoryCredentialStore::Instance()->Values().value("user/hash"), typedHash);
        QCOMPARE(Stored("user/hash"), QString("<missing>"));
        // The whole file is searched for a piece of the hash, so the secret may not appear under
        // any key, not only under user/hash.
        QVERIFY(!TestFiles::Contents(TestSettingsFile::IniPath()).contains("cret"));
        // A new dialog gets the hash back from the store, since the file no longer holds it.
        Make();
        QCOMPARE(Control<QLineEdit>("lineEdit_userhash")->text(), typedHash);
    }

    // The keyring is asked to store only what the user changed: an untouched hash, empty or
    // not, writes nothing (an empty one would make the keyring ask for a new password), and
    // a hash emptied by the user is removed.
    void credentialStoreCalls_data()
    {
        QTest::addColumn<QString>("stored");  // in the store before; empty: nothing stored
        QTest::addColumn<QString>("typed");   // "-": the field is left alone
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("after");  // "-": nothing stored
        const QStringList none;
        QTest::newRow("empty, untouched, OK") << "" << "-" << false << none << "-";
        QTest::newRow("empty, untouched, Cancel") << "" << "-" << true << none << "-";
        QTest::newRow("stored, untouched, OK") << "old-hash" << "-" << false << none << "old-hash";
        QTest::newRow("stored, typed again as it was") << "old-hash" << "old-hash" << false << none << "old-hash";
        QTest::newRow("stored, changed, OK") << "old-hash" << typedHash << false << QStringList({"write user/hash"})
                                             << typedHash;
        QTest::newRow("stored, changed, Cancel") << "old-hash" << typedHash << true << none << "old-hash";
        QTest::newRow("stored, emptied, OK") << "old-hash" << "" << false << QStringList({"remove user/hash"}) << "-";
        QTest::newRow("stored, emptied, Cancel") << "old-hash" << "" << true << none << "old-hash";
        QTest::newRow("empty, typed, OK") << "" << typedHash << false << QStringList({"write user/hash"}) << typedHash;
    }
    void credentialStoreCalls()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, cancel);
        QFETCH(QStringList, calls);
        QFETCH(QString, after);
        InMemoryCredentialStore* store = InMemoryCredentialStore::Instance();
        // Puts the earlier hash into the store before the settings and the dialog are made, so the
        // dialog loads it; the write must answer "Done ".
        if (!stored.isEmpty())
            QCOMPARE(CredentialAnswer(store->Write("user/hash", stored)), QString("Done "));
        MakeSettings();
        Make();
        QCOMPARE(Control<QLineEdit>("lineEdit_userhash")->text(), stored);
        // Calls made while the dialog opened, such as its read, are dropped, so only the calls
        // made at closing are compared.
        store->ClearCalls();
        if (typed != "-")
            Control<QLineEdit>("lineEdit_userhash")->setText(typed);
        CloseWith(cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok);
        QCOMPARE(store->Calls(), calls);
        QCOMPARE(store->Values().value("user/hash", "-"), after);
        // GetUserHash follows what the store holds after closing, and an absent entry ("-") reads
        // as an empty string.
        QCOMPARE(settings->GetUserHash(), after == "-" ? QString() : after);
        QCOMPARE(Stored("user/hash"), QString("<missing>"));
    }

    // A hash that an older file holds in plain text moves to the credential store at the first
    // OK, changed or not, and only then; Cancel leaves it; a store that refuses leaves it in
    // the file, where it is not lost; an empty one writes nothing.
    void olderFileHashMoves_data()
    {
        QTest::addColumn<QString>("inFile");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("storeRefuses");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("stored");  // "-": nothing in the store
        QTest::addColumn<QString>("fileAfter");
        const QStringList write{"write user/hash"};
        QTest::newRow("OK") << "plain-secret" << false << false << write << "plain-secret" << "<missing>";
        QTest::newRow("Cancel") << "plain-secret" << true << false << QStringList() << "-" << "plain-secret";
        QTest::newRow("store refuses") << "plain-secret" << false << true << write << "-" << "plain-secret";
        QTest::newRow("empty in the file") << "" << false << false << QStringList() << "-" << "";
    }
    void olderFileHashMoves()
    {
        QFETCH(QString, inFile);
        QFETCH(bool, cancel);
        QFETCH(bool, storeRefuses);
        QFETCH(QStringList, calls);
        QFETCH(QString, stored);
        QFETCH(QString, fileAfter);
        InMemoryCredentialStore* store = InMemoryCredentialStore::Instance();
        // The store is one instance for the whole run, so refusing writes is switched off again at
        // the end of this test.
        store->SetFailWrites(storeRefuses);
        MakeSettings({{"user/hash", inFile}});
        Make();
        QCOMPARE(Control<QLineEdit>("lineEdit_userhash")->text(), inFile);
        store->ClearCalls();
        CloseWith(cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok);
        QCOMPARE(store->Calls(), calls);
        QCOMPARE(store->Values().value("user/hash", "-"), stored);
        QCOMPARE(Stored("user/hash"), fileAfter);
        // In every row the settings keep the file's hash for this run, whether it was moved,
        // refused or cancelled.
        QCOMPARE(settings->GetUserHash(), inFile);
        // Only rows where the hash reached the store; "-" marks the rows where it did not.
        if (!stored.startsWith('-')) {
            // Moved once: the next OK of an untouched field asks the store nothing.
            store->ClearCalls();
            Make();
            CloseWith(QDialogButtonBox::Ok);
            QCOMPARE(store->Calls(), QStringList());
        }
        store->SetFailWrites(false);
    }

    // Cancel after a login test keeps what the test found when it tested the stored name and
    // hash; a test of other, typed credentials is undone with them.
    void cancelAfterALoginTest_data()
    {
        QTest::addColumn<QStringList>("tests");  // per test: "stored" or "typed", then the answer
        QTest::addColumn<QString>("allowed");     // "digest": the stored credentials' digest
        QTest::newRow("stored, success") << QStringList{"stored", "Login=success\nUserID=7\n"} << "digest";
        QTest::newRow("stored, refused") << QStringList{"stored", "Login=failed\n"} << "0";
        QTest::newRow("typed, success") << QStringList{"typed", "Login=success\nUserID=7\n"} << "previous";
        QTest::newRow("stored success, then typed refused")
            << QStringList{"stored", "Login=success\nUserID=7\n", "typed", "Login=failed\n"} << "digest";
    }
    void cancelAfterALoginTest()
    {
        QFETCH(QStringList, tests);
        QFETCH(QString, allowed);
        MakeSettings({{"user/name", "Stored"}, {"user/allowed", "previous"}});
        settings->SetUserHash("stored-hash");
        Make();
        // tests holds pairs of kind and answer, so the loop steps by two; each click sends one
        // request, which the queued answer meets.
        for (int i = 0; i + 1 < tests.size(); i += 2) {
            const bool typed = tests[i] == "typed";
            // A "stored" test types the stored name and hash back in, so it runs on the
            // credentials the settings already hold.
            Control<QLineEdit>("lineEdit_userid")->setText(typed ? typedName : "Stored");
            Control<QLineEdit>("lineEdit_userhash")->setText(typed ? typedHash : "stored-hash");
            https.AddAnswer(tests[i + 1].toUtf8());
            Control<QToolButton>("toolButton_checkuser")->click();
        }
        CloseWith(QDialogButtonBox::Cancel);
        // Cancel keeps a permission found for the stored credentials, which is PublishDigest of
        // them, and restores "previous" when only typed ones were tested. In the last row the
        // typed refusal is undone and the stored success stays.
        const QString expected = allowed == "digest" ? PublishDigest("Stored", "stored-hash") : allowed;
        QCOMPARE(settings->GetUserAllowed(), expected);
        QCOMPARE(Stored("user/allowed"), expected);
        // Name and hash stay the stored ones, since Cancel drops what was typed.
        QCOMPARE(settings->GetUserName(), QString("Stored"));
        QCOMPARE(settings->GetUserHash(), QString("stored-hash"));
    }

    // No keyring answers: a new hash is said at OK to be kept for this run only; an unchanged
    // one, or a hash the old file still holds, is said nothing of, and Cancel stores nothing.
    void hashTheKeyringDidNotTake_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("told");
        QTest::newRow("new hash, OK") << "new-hash" << true << true;
        QTest::newRow("new hash, Cancel") << "new-hash" << false << false;
        QTest::newRow("unchanged hash from the file, OK") << "old-file-hash" << true << false;
        QTest::newRow("emptied, OK") << "" << true << false;
    }
    void hashTheKeyringDidNotTake()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(bool, told);
        MakeSettings({{"user/hash", "old-file-hash"}});
        // Every write to the store fails, so any hash the dialog tries to store at OK is refused.
        InMemoryCredentialStore::Instance()->SetFailWrites(true);
        Make();
        Control<QLineEdit>("lineEdit_userhash")->setText(typed);
        // Made before closing, so that a message box opened during CloseWith is answered and
        // recorded as its title and text joined by "|".
        ModalBoxAnswerer answerer;
        CloseWith(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        const QStringList expected{QString::fromUtf8(
            "Einstellungen|Der User-Hash konnte nicht im Schlüsselbund des Systems gespeichert werden (kein "
            "Schlüsselbund erreichbar).\n\nEr gilt nur bis Lokarion beendet wird; bitte beim nächsten Start in den "
            "Einstellungen erneut eingeben.")};
        // Only a new hash at OK tells the user; the file's unchanged hash and an emptied field
        // close without a box.
        QCOMPARE(answerer.Answered(), told ? expected : QStringList());
        // After OK the settings hold what was typed, an empty field included, even though the
        // store took nothing.
        if (ok)
            QCOMPARE(settings->GetUserHash(), typed);
        // The file never gets the new secret.
        QVERIFY(!TestFiles::Contents(TestSettingsFile::IniPath()).contains("new-hash"));
    }

    // A keyring used for the first time asks its user for a new password before it answers the
    // write. Nothing is said while it waits; its answer is said when it comes, and only when
    // the hash was not kept; a keyring that never answers is said as such after the limit.
    void keyringThatAsksItsUserFirst_data()
    {
        using Outcome = CredentialCall::Outcome;
        QTest::addColumn<bool>("answers");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("said"); // empty: nothing
        const QString thisRunOnly = QString::fromUtf8(
            "\n\nEr gilt nur bis Lokarion beendet wird; bitte beim nächsten Start in den Einstellungen erneut eingeben.");
        QTest::newRow("kept") << true << Outcome::Done << "";
        QTest::newRow("prompt turned down")
            << true << Outcome::Refused
            << QString::fromUtf8("Einstellungen|Der User-Hash wurde nicht im Schlüsselbund des Systems gespeichert: die "
                                 "Abfrage des Schlüsselbunds wurde abgelehnt.")
                   + thisRunOnly;
        QTest::newRow("error after the prompt")
            << true << Outcome::Failed
            << QString::fromUtf8("Einstellungen|Der User-Hash konnte nicht im Schlüsselbund des Systems gespeichert "
                                 "werden (der Schlüsselbund meldet einen Fehler).")
                   + thisRunOnly;
        QTest::newRow("no answer")
            << false << Outcome::NoAnswer
            << QString::fromUtf8("Einstellungen|Der Schlüsselbund des Systems hat eine Sekunde lang nicht geantwortet; ob "
                                 "er den User-Hash gespeichert hat, ist nicht bekannt.\n\nDer User-Hash gilt bis "
                                 "Lokarion beendet wird; fehlt er beim nächsten Start, bitte in den Einstellungen erneut "
                                 "eingeben.");
    }
    void keyringThatAsksItsUserFirst()
    {
        QFETCH(bool, answers);
        QFETCH(CredentialCall::Outcome, outcome);
        QFETCH(QString, said);
        InMemoryCredentialStore* store = InMemoryCredentialStore::Instance();
        // Long enough never to run out where the keyring answers, short where it does not.
        store->SetWritesWait(answers ? 10 * 60 * 1000 : 500);
        // The wait set above delays the store's answer to the write, so CloseWith returns while
        // the write is still open.
        Make();
        Control<QLineEdit>("lineEdit_userhash")->setText("new-hash");
        ModalBoxAnswerer answerer;
        CloseWith(QDialogButtonBox::Ok);
        // The prompt is still open: nothing is said, and the hash counts for this run.
        QCOMPARE(answerer.Answered(), QStringList());
        QVERIFY(store->WaitingWrite());
        // The settings already hold the new hash for this run before the keyring answers.
        QCOMPARE(settings->GetUserHash(), QString("new-hash"));

        // Without an answer, the 500 ms write wait set above is left to run out, and the no-answer
        // message is then awaited with QTRY.
        if (answers)
            store->AnswerWaitingWrite(outcome);
        if (said.isEmpty()) {
            // A box would open at the answer itself.
            QCoreApplication::processEvents();
            QCOMPARE(answerer.Answered(), QStringList());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(answerer.Answered(), QStringList{said}, 10000);
        }
        QVERIFY(!store->WaitingWrite());
        // Only a Done answer leaves the hash in the store; a refusal, an error or no answer leave
        // the store without it.
        QCOMPARE(store->Values().contains("user/hash"), outcome == CredentialCall::Outcome::Done);
        QVERIFY(!TestFiles::Contents(TestSettingsFile::IniPath()).contains("new-hash"));
    }

    // A keyring that does not answer the read of the stored hash (locked, its prompt open): the
    // dialog opens at once and can be used; after its wait it says so beside the field, and the
    // keyring's answer fills an untouched field when it comes. OK with the field untouched never
    // writes or removes the stored hash; a hash typed meanwhile is the user's and is stored.
    void hashReadTheKeyringDoesNotAnswer_data()
    {
        using Outcome = CredentialCall::Outcome;
        QTest::addColumn<Outcome>("answer");  // NoAnswer: none before OK
        QTest::addColumn<QString>("typed");   // "-": the field is left alone
        QTest::addColumn<QString>("shown");   // in the field at OK
        QTest::addColumn<QString>("note");    // the start of the note at OK
        QTest::addColumn<QStringList>("calls");
        const QString notAnswering = QString::fromUtf8("Der Schlüsselbund antwortet nicht (gesperrt?)");
        QTest::newRow("no answer") << Outcome::NoAnswer << "-" << "" << notAnswering << QStringList();
        QTest::newRow("unlocked") << Outcome::Done << "-" << "stored-hash" << "" << QStringList();
        QTest::newRow("prompt turned down") << Outcome::Refused << "-" << ""
                                            << QString::fromUtf8("Die Abfrage des Schlüsselbunds wurde abgelehnt;")
                                            << QStringList();
        QTest::newRow("nothing after the prompt")
            << Outcome::NothingAfterPrompt << "-" << ""
            << QString::fromUtf8("Der Schlüsselbund gab keinen User-Hash") << QStringList();
        QTest::newRow("typed, then unlocked") << Outcome::Done << "typed-hash" << "typed-hash" << ""
                                              << QStringList({"write user/hash"});
        QTest::newRow("typed, no answer") << Outcome::NoAnswer << "typed-hash" << "typed-hash" << notAnswering
                                          << QStringList({"write user/hash"});
    }
    void hashReadTheKeyringDoesNotAnswer()
    {
        QFETCH(CredentialCall::Outcome, answer);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, note);
        QFETCH(QStringList, calls);
        InMemoryCredentialStore* store = InMemoryCredentialStore::Instance();
        // A hash is in the store before the dialog opens, but reads now wait ten minutes, so the
        // dialog's read stays open until the test answers it.
        CredentialAnswer(store->Write("user/hash", "stored-hash"));
        store->SetReadsWait(10 * 60 * 1000);
        MakeSettings({{"paths/workfolder", "/home/anna/.local/share/Lokarion"}});
        Make();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* field = Control<QLineEdit>("lineEdit_userhash");
        auto* noteLabel = Control<QLabel>("label_userhash_note");
        // The field and the note start empty: the dialog does not block on the open read.
        QCOMPARE(field->text(), QString());
        QVERIFY(noteLabel->text().isEmpty());
        // The dialog takes input while the keyring is asked.
        QTest::keyClicks(Control<QLineEdit>("lineEdit_userid"), "anna");
        QCOMPARE(Control<QLineEdit>("lineEdit_userid")->text(), QString("anna"));
        // The note appears only after the dialog's own wait for the read runs out, while the read
        // itself stays open.
        QTRY_VERIFY(noteLabel->text().startsWith(QString::fromUtf8("Der Schlüsselbund antwortet nicht (gesperrt?)")));
        QVERIFY(noteLabel->isVisible());
        // The note is read whole beside the field, at the dialog's opening size, once the
        // layout has taken it in.
        QTRY_VERIFY2(FormFitCheck::Problems(dialog.get()).isEmpty(),
                     qPrintable(FormFitCheck::Problems(dialog.get()).join('\n')));
        if (typed != "-")
            field->setText(typed);
        // NoAnswer rows leave the read open through OK.
        if (answer != CredentialCall::Outcome::NoAnswer)
            store->AnswerWaitingRead(answer);
        // In the typed rows, a later Done answer does not replace the typed hash.
        QCOMPARE(field->text(), shown);
        QVERIFY2(note.isEmpty() ? noteLabel->text().isEmpty() : noteLabel->text().startsWith(note),
                 qPrintable(noteLabel->text()));
        QTRY_VERIFY2(FormFitCheck::Problems(dialog.get()).isEmpty(),
                     qPrintable(FormFitCheck::Problems(dialog.get()).join('\n')));
        store->ClearCalls();
        ModalBoxAnswerer answerer;
        CloseWith(QDialogButtonBox::Ok);
        // OK with the field untouched neither writes nor removes, so the stored hash survives even
        // when the field showed nothing; a typed hash is written.
        QCOMPARE(store->Calls(), calls);
        QCOMPARE(store->Values().value("user/hash"), typed == "-" ? QString("stored-hash") : typed);
        QCOMPARE(answerer.Answered(), QStringList());
        // No text containing "hash" reaches the file, so neither the typed hash nor the stored one
        // was written there.
        QVERIFY(!TestFiles::Contents(TestSettingsFile::IniPath()).contains("hash"));

        // The keyring answers late a read still open; the next opening asks again where the
        // keyring gave nothing, and shows what it holds.
        if (store->WaitingRead())
            store->AnswerWaitingRead(CredentialCall::Outcome::Done);
        // Reads now answer at once, so the next dialog's read completes during Make.
        store->SetReadsWait(0);
        store->ClearCalls();
        Make();
        // Refused and NothingAfterPrompt gave the dialog no hash, so the next opening reads again.
        // After Done, or after the late answer to a read left open, the next opening issues no
        // read yet still shows the hash.
        const bool askedAgain = answer == CredentialCall::Outcome::Refused
                                || answer == CredentialCall::Outcome::NothingAfterPrompt;
        QCOMPARE(store->Calls(), askedAgain ? QStringList({"read user/hash"}) : QStringList());
        QCOMPARE(Control<QLineEdit>("lineEdit_userhash")->text(), typed == "-" ? QString("stored-hash") : typed);
        QVERIFY(Control<QLabel>("label_userhash_note")->text().isEmpty());
    }

    // An emptied hash also leaves the file of an older version, where it once stood.
    void emptiedHashLeavesTheFile()
    {
        MakeSettings({{"user/hash", "old-file-hash"}});
        Make();
        // Clearing the field and pressing OK also removes the hash the older file held, and the
        // settings then hold no hash.
        Control<QLineEdit>("lineEdit_userhash")->clear();
        CloseWith(QDialogButtonBox::Ok);
        QCOMPARE(Stored("user/hash"), QString("<missing>"));
        QCOMPARE(settings->GetUserHash(), QString());
    }

    // Cancel after editing every control and running a login test: every setting, the
    // publish permission included, is as it was, and the credential store is not written.
    void cancelLeavesEverySetting()
    {
        MakeSettings({{"interface/type", 1}, {"ethernet/port", 47900}, {"user/name", "Stored"},
                      {"user/allowed", "previous"}, {"logging/level", 2}});
        settings->SetUserHash("stored-hash");
        // Synced first, so the file snapshot taken as "before" holds everything set up to this
        // point.
        QVERIFY(settings->Sync());
        const QByteArray before = TestFiles::Contents(TestSettingsFile::IniPath());
        https.AddAnswer("Login=success\nUserID=42\n");
        Make();
        InMemoryCredentialStore::Instance()->ClearCalls();
        // Every line edit gets "4711", name and hash included, so the login test posts those
        // values, and the permission while the dialog is open becomes their digest.
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            edit->setText("4711");
        for (QCheckBox* check : dialog->findChildren<QCheckBox*>())
            check->setChecked(!check->isChecked());
        for (QSpinBox* spin : dialog->findChildren<QSpinBox*>())
            spin->setValue(spin->value() + spin->singleStep());
        // Index 0 differs from the stored interface type 1 and level 2, so both combo boxes really
        // change.
        for (QComboBox* combo : dialog->findChildren<QComboBox*>())
            combo->setCurrentIndex(0);
        Control<QToolButton>("toolButton_checkuser")->click();
        QCOMPARE(Control<QLabel>("label_user_result")->text(), QString("success UserID:42"));
        // The permission changes at once on a success, before the dialog closes; Cancel must put
        // "previous" back.
        QCOMPARE(settings->GetUserAllowed(), PublishDigest("4711", "4711"));
        CloseWith(QDialogButtonBox::Cancel);
        // The file is compared byte for byte, so any key that Cancel writes or rewrites fails the
        // test.
        QCOMPARE(TestFiles::Contents(TestSettingsFile::IniPath()), before);
        QCOMPARE(settings->GetUserAllowed(), QString("previous"));
        QCOMPARE(InMemoryCredentialStore::Instance()->Calls(), QStringList());
    }

    // The port as the user types it, key by key: the field refuses what can never become a
    // port, and OK refuses a number outside 1 to 65535 with a box, storing nothing.
    void port_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");  // "refused": OK shows the box, the dialog stays
        QTest::newRow("a port") << 1 << "4711" << "4711" << "4711";
        QTest::newRow("lowest") << 1 << "1" << "1" << "1";
        QTest::newRow("highest") << 1 << "65535" << "65535" << "65535";
        // Key by key: for "655351" the sixth digit is refused, leaving 65535; "12ab3" keeps only
        // its digits, giving "123"; a sign or blanks are dropped.
        QTest::newRow("a sixth digit") << 1 << "655351" << "65535" << "65535";
        QTest::newRow("letters between") << 1 << "12ab3" << "123" << "123";
        QTest::newRow("a sign") << 1 << "-80" << "80" << "80";
        QTest::newRow("blanks") << 1 << " 8 0 " << "80" << "80";
        // The letters are dropped and 99999 fits in five digits, so the field takes it; only OK
        // finds it above 65535 and refuses it.
        QTest::newRow("letters, then too large") << 1 << "abc99999" << "99999" << "refused";
        QTest::newRow("above the range") << 1 << "70000" << "70000" << "refused";
        QTest::newRow("zero") << 1 << "0" << "0" << "refused";
        QTest::newRow("empty") << 1 << "" << "" << "refused";
        // Without the bridge the field is not the user's to mend: OK keeps the stored port.
        QTest::newRow("zero, library interface") << 0 << "0" << "0" << "47900";
    }
    void port()
    {
        QFETCH(int, type);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        MakeSettings({{"interface/type", type}, {"ethernet/port", 47900}});
        Make();
        auto* field = Control<QLineEdit>("lineEdit_port");
        // The library interface disables the field, so it is enabled only for typing and then set
        // back to what the interface gives.
        field->setEnabled(true);
        field->selectAll();
        // Selecting all and pressing Delete empties the field, so each typed character then passes
        // the field's check on its own.
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, typed);
        field->setEnabled(type != 0);
        QCOMPARE(field->text(), shown);
        // A pasted text goes through the same check: nothing of it is taken.
        field->selectAll();
        // insert replaces the whole selection; the pasted text is refused as a whole, so the field
        // keeps its text.
        field->insert("abc99999");
        QCOMPARE(field->text(), shown);

        // Counts accepted() to tell an OK that closes from one held back by the box.
        QSignalSpy accepted(dialog.get(), &QDialog::accepted);
        QStringList boxes;
        {
            // The answerer lives only for the first click, so the recorded boxes are those of that
            // click alone.
            ModalBoxAnswerer answerer;
            Control<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            boxes = answerer.Answered();
        }
        if (stored == "refused") {
            QCOMPARE(boxes, QStringList({QString::fromUtf8("Einstellungen|Der Port muss eine ganze Zahl von 1 bis "
                                                           "65535 sein.")}));
            QCOMPARE(accepted.count(), 0);
            // The refused OK stored nothing: the port is still the 47900 written by MakeSettings.
            QCOMPARE(settings->GetEthernetPort(), quint16(47900));
            // Mended, OK goes through.
            field->setText("4712");
            Control<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::Ok)->click();
            QCOMPARE(accepted.count(), 1);
            // After the accepted OK the settings already hold 4712, while the dialog object still
            // exists.
            QCOMPARE(settings->GetEthernetPort(), quint16(4712));
        } else {
            QCOMPARE(boxes, QStringList());
            QCOMPARE(accepted.count(), 1);
            dialog.reset();
            QVERIFY(settings->Sync());
            QCOMPARE(Stored("ethernet/port"), stored);
        }
    }

    // The dialog changes nothing of the loaded configuration: afterwards the display buttons
    // show what that configuration gives them, as after loading it.
    void displayButtonsAfterTheDialog_data()
    {
        QTest::addColumn<bool>("mfa");
        QTest::addColumn<bool>("mtd");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("MFA and MTD, OK") << true << true << false;
        QTest::newRow("MFA only, OK") << true << false << false;
        QTest::newRow("MTD only, Cancel") << false << true << true;
    }
    void displayButtonsAfterTheDialog()
    {
        QFETCH(bool, mfa);
        QFETCH(bool, mtd);
        QFETCH(bool, cancel);
        dialog.reset();
        settings.reset();
        // Bridge interface; the work folder of this file receives the loco configuration and the
        // assignment of the loco name to it.
        TestSettingsFile::Write({{"interface/type", 1}});
        const QString work = TestSettingsFile::WorkFolder();
        LocoData config;
        config.IsDDI = mfa;
        config.IsDMI = mtd;
        config.Display = 2;   // a display with both windows
        QVERIFY(QDir().mkpath(work + "/lococonfig"));
        QVERIFY(config.WriteFile(work + "/lococonfig/BR101.cfg"));
        QVERIFY(LocoAssignmentFile::Write(work + "/locos.cfg", {{"BR101", "BR101.cfg", {"DB BR 101"}}}));

        LokarionMain window;
        auto* mfaButton = window.findChild<QAction*>("action_openMFA");
        auto* mtdButton = window.findChild<QAction*>("action_openwidgetMTD");
        QVERIFY(mfaButton && mtdButton);
        // The simulator reports the loco: its configuration loads.
        window.OnTSClientJobFinsished(Job(5, "DB BR 101"));
        // Before the dialog, the buttons follow the loaded configuration: MFA with IsDDI, MTD with
        // IsDMI.
        QCOMPARE(QList<bool>({mfaButton->isEnabled(), mtdButton->isEnabled()}), QList<bool>({mfa, mtd}));

        bool answered = false;
        QTimer answer;
        // The triggered action does not return while the settings dialog is open, as the check
        // after it requires, so a timer firing every 20 ms finds the modal dialog, edits its IP
        // and presses the button from inside that loop.
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* opened = qobject_cast<DlgSettings*>(QApplication::activeModalWidget());
            // The timer can fire before the dialog is up; it keeps polling until one is found, and
            // stops after answering once.
            if (!opened)
                return;
            answer.stop();
            answered = true;
            opened->findChild<QLineEdit*>("lineEdit_ip")->setText("10.0.0.7");
            opened->findChild<QDialogButtonBox*>("buttonBox")
                ->button(cancel ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok)
                ->click();
        });
        answer.start(20);
        window.findChild<QAction*>("actionSettings")->trigger();
        QVERIFY(answered);
        // The main window's own IP field takes the new address only after OK; Cancel keeps
        // 127.0.0.1.
        QCOMPARE(window.findChild<QLineEdit*>("lineEdit_ip")->text(), QString(cancel ? "127.0.0.1" : "10.0.0.7"));
        QCOMPARE(QList<bool>({mfaButton->isEnabled(), mtdButton->isEnabled()}), QList<bool>({mfa, mtd}));
    }

    // At its opening size every text is whole, the usual folders included; a path too long
    // for the field shows its start.
    void fitsAtItsOpeningSize()
    {
        const QString work = "/home/annabelle/.local/share/Lokarion";
        MakeSettings({{"paths/workfolder", work},
                      {"paths/ts2017", "C:/Program Files (x86)/Steam/steamapps/common/RailWorks"},
                      {"user/name", "Anna"}});
        Make();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Setting LOKARION_SAVE_SCREENS to a folder saves a picture of the dialog there.
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            dialog->grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/settings_dialog.png");
        VERIFY_FORM_FITS(dialog.get());
        // The whole frame must also fit the screen, not only each text inside the dialog.
        QVERIFY(FormFitCheck::FitsScreen(dialog->frameGeometry().size()));

        // A work path of 162 characters, which the field cannot show whole.
        MakeSettings({{"paths/workfolder", work + "/" + QString(120, 'x') + "/end"}});
        Make();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* field = Control<QLineEdit>("lineEdit_path_work");
        // The character at the field's left edge is the path's first one.
        QCOMPARE(field->cursorPositionAt(QPoint(field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 3,
                                                field->height() / 2)),
                 0);
    }

    void interfaceChoiceSwitchesTheAddressFields_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("library") << 0;
        QTest::newRow("bridge") << 1;
        QTest::newRow("unknown") << 7;
    }
    void interfaceChoiceSwitchesTheAddressFields()
    {
        QFETCH(int, stored);
        MakeSettings({{"interface/type", stored}});
        Make();
        // Both fields together, or "mixed".
        auto fieldsEnabled = [this] {
            const bool ip = Control<QLineEdit>("lineEdit_ip")->isEnabled();
            return Control<QLineEdit>("lineEdit_port")->isEnabled() == ip ? QString(ip ? "on" : "off") : "mixed";
        };
        // Only a stored 0 disables the fields at opening; the unknown 7 enables them just as the
        // bridge's 1 does.
        QCOMPARE(fieldsEnabled(), QString(stored != 0 ? "on" : "off"));
        Control<QComboBox>("comboBox_interface")->setCurrentIndex(0);
        QCOMPARE(fieldsEnabled(), QString("off"));
        Control<QComboBox>("comboBox_interface")->setCurrentIndex(1);
        QCOMPARE(fieldsEnabled(), QString("on"));
        Control<QComboBox>("comboBox_interface")->setCurrentIndex(0);
        QCOMPARE(fieldsEnabled(), QString("off"));
        // Switching the combo box while the dialog is open leaves the interface type in the
        // settings unchanged.
        QCOMPARE(settings->GetInterfaceType(), stored);
    }

    void folderQuestions_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("result");
        // The scripted dialogs record each question as its kind, title and start folder, plus the
        // filter for a file, joined by "|"; the start folder is the field's current value.
        const QString simulatorQuestion = "open|Path to Train Simulator|C:/Old Sim|Railworks (RailWorks.exe)";
        const QString workQuestion = "folder|Path to work directory|/old/work";
        // Choosing the simulator's executable sets its folder, so "/games/Rail Sim/RailWorks.exe"
        // gives "/games/Rail Sim"; an empty answer is a cancelled question and leaves the field as
        // it was.
        QTest::newRow("simulator chosen") << "toolButton_pathTS2017" << "lineEdit_path_train2017"
                                          << "/games/Rail Sim/RailWorks.exe" << simulatorQuestion << "/games/Rail Sim";
        QTest::newRow("simulator cancelled") << "toolButton_pathTS2017" << "lineEdit_path_train2017" << ""
                                             << simulatorQuestion << "C:/Old Sim";
        QTest::newRow("work folder chosen") << "toolButton_pathWork" << "lineEdit_path_work" << "/new/work"
                                            << workQuestion << "/new/work";
        QTest::newRow("work folder cancelled") << "toolButton_pathWork" << "lineEdit_path_work" << "" << workQuestion
                                               << "/old/work";
    }
    void folderQuestions()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        QFETCH(QString, result);
        MakeSettings({{"paths/ts2017", "C:/Old Sim"}, {"paths/workfolder", "/old/work"}});
        Make();
        ScriptedFileDialogs files;
        files.Answer(answer);
        Control<QToolButton>(button)->click();
        QCOMPARE(files.Questions(), QStringList({question}));
        QCOMPARE(Control<QLineEdit>(field)->text(), result);
        // Another sender asks nothing.
        dialog->OnOpenFileDialog();
        QCOMPARE(files.Questions().size(), 1);
    }

    void loginTest_data()
    {
        QTest::addColumn<int>("server");  // 0 the trusted one, 1 an impostor, 2 nobody
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("label");  // "*" for the network's own error text
        QTest::addColumn<QString>("allowed");
        const QString digest = PublishDigest(typedName, typedHash);
        // On success the permission is the digest of the typed name and hash; a refused, empty,
        // HTML or malformed answer sets "0", and any network failure keeps "previous".
        QTest::newRow("success") << 0 << QByteArray("Login=success\nUserID=42\n") << 200 << "success UserID:42" << digest;
        QTest::newRow("refused") << 0 << QByteArray("Login=failed\n") << 200 << "Login failed..." << "0";
        QTest::newRow("empty answer") << 0 << QByteArray() << 200 << "Login failed..." << "0";
        QTest::newRow("html page") << 0 << QByteArray("<html><body>Login</body></html>") << 200 << "Login failed..."
                                   << "0";
        // "a=b=c" has two equals signs in one line, which the answer's format check refuses even
        // after Login=success.
        QTest::newRow("wrong format") << 0 << QByteArray("Login=success\na=b=c\n") << 200 << "Wrong Format" << "0";
        QTest::newRow("server error") << 0 << QByteArray("Login=success\n") << 500 << "*" << "previous";
        QTest::newRow("untrusted certificate") << 1 << QByteArray("Login=success\n") << 200 << "*" << "previous";
        QTest::newRow("nobody listening") << 2 << QByteArray() << 200 << "*" << "previous";
    }
    void loginTest()
    {
        QFETCH(int, server);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, label);
        QFETCH(QString, allowed);
        MakeSettings({{"user/name", "Stored"}, {"user/allowed", "previous"}});
        settings->SetUserHash("stored-hash");
        // The impostor is started and given the answer in every row, so a request that ignored its
        // untrusted certificate would get a success; the check below requires that it got none.
        WebTestServer impostor(WebTestServer::Mode::HttpsUntrusted);
        QVERIFY(impostor.Start());
        impostor.AddAnswer(answer, status);
        if (server == 0)
            https.AddAnswer(answer, status);
        // Server 2 is the unreachable URL switched to https, so the request cannot connect.
        SetFixedWebBaseForTests(server == 0   ? https.BaseUrl()
                                : server == 1 ? impostor.BaseUrl()
                                              : WebTestServer::UnreachableBaseUrl().replace("http:", "https:"));
        Make();
        Control<QLineEdit>("lineEdit_userid")->setText(typedName);
        Control<QLineEdit>("lineEdit_userhash")->setText(typedHash);
        QString debugText;
        {
            DebugOutputCapture capture;
            // The label is read right after the click with no wait, so the click itself sees the
            // request through to its answer.
            Control<QToolButton>("toolButton_checkuser")->click();
            debugText = capture.Text();
        }
        // The base goes back to the trusted server before any check can fail and return early, so
        // later tests never use this row's base.
        SetFixedWebBaseForTests(https.BaseUrl());

        const QString shown = Control<QLabel>("label_user_result")->text();
        // For network failures the label holds the network's own text, which varies; it only has
        // to be non-empty, past the waiting text, and not a success.
        if (label == "*")
            QVERIFY(!shown.isEmpty() && shown != "Please wait...." && !shown.startsWith("success"));
        else
            QCOMPARE(shown, label);
        QCOMPARE(settings->GetUserAllowed(), allowed);
        QCOMPARE(Stored("user/allowed"), allowed);
        QVERIFY(impostor.Requests().isEmpty());
        if (server == 0) {
            QCOMPARE(https.Requests().size(), 1);
            const RecordedRequest request = https.Requests().first();
            QCOMPARE(request.method, QByteArray("POST"));
            QCOMPARE(request.path, loginPath);
            QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
            // Form encoding of the typed values: space as %20, & as %26, = as %3D, + as %2B and %
            // as %25, with each field followed by &.
            QCOMPARE(request.body, QByteArray("userid=Anna%20%26%20Bernd%3DZug&userhash=s%3Dcret%2Bhash%25%26&"));
        }
        // On a failure the debug output names the request by its https URL on the local host.
        if (label == "*")
            QVERIFY2(debugText.contains("request of https://127.0.0.1:"), qPrintable(debugText));
        // Neither the hash nor its encoded form shows anywhere.
        QVERIFY(!debugText.contains("cret"));
        QVERIFY(!shown.contains("cret"));
        CloseWith(QDialogButtonBox::Ok);
        QVERIFY(!TestFiles::Contents(TestSettingsFile::IniPath()).contains("cret"));
        // OK after the test stores the typed hash for the settings, though not in the file.
        QCOMPARE(settings->GetUserHash(), typedHash);
    }

    // The permission holds for the name and hash that were tested: a name changed
    // afterwards is stored, and the gate stays closed until the next successful test.
    void changedNameAfterASuccessCloseTheGate()
    {
        MakeSettings();
        https.AddAnswer("Login=success\nUserID=7\n");
        Make();
        Control<QLineEdit>("lineEdit_userid")->setText(typedName);
        Control<QLineEdit>("lineEdit_userhash")->setText(typedHash);
        Control<QToolButton>("toolButton_checkuser")->click();
        QCOMPARE(settings->GetUserAllowed(), PublishDigest(typedName, typedHash));
        Control<QLineEdit>("lineEdit_userid")->setText("Someone Else");
        CloseWith(QDialogButtonBox::Ok);
        QCOMPARE(settings->GetUserName(), QString("Someone Else"));
        // The stored name and hash no longer give the digest kept as permission, which is how the
        // gate counts as closed.
        QVERIFY(PublishDigest(settings->GetUserName(), settings->GetUserHash()) != settings->GetUserAllowed());

        // A wrong hash after a success takes the permission back.
        https.AddAnswer("Login=failed\n");
        Make();
        // The next dialog loads "Someone Else" and the typed hash, and the failed test sets the
        // permission to "0".
        Control<QToolButton>("toolButton_checkuser")->click();
        QCOMPARE(settings->GetUserAllowed(), QString("0"));
    }
};

LOKARION_TEST_MAIN(TestDlgSettings)
#include "tst_DlgSettings.moc"
