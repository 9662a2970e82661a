/*
 * Tests the 8090 multifunction display from outside. Each test builds an Oebb harness, which
 * writes a settings file, creates a Probe8090 whose update timer is stopped at once, and attaches
 * a LocoData. Configure fills controller slots, Tick runs one update, and the test then reads
 * labels, instruments, palettes or rendered pixels. Values travel from a slot's CtrlValue, CtrlID
 * and CtrlSTD through OnUpdateSecondTimer into the form's widgets. init fixes the screen at 96 dpi
 * so point sizes are predictable, and cleanup runs pending deferred deletions before the settings
 * file is removed.
 */
#include "AppSettings.h"
#include "ClickedLabelRailjet.h"
#include "CoreResources.h"
#include "LZBDisplayRailjet.h"
#include "LabelRailjet.h"
#include "LocoData.h"
#include "PaintSpy.h"
#include "ScreenInfo.h"
#include "Speedometer.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WidgetImage.h"
#include "WidgetMFA_OEBB8090.h"
#include "ZugkraftDisplay.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <cmath>
#include <limits>
#include <memory>

// Registered so that a QVariantMap can be a column type in fields_data and be fetched in fields.
Q_DECLARE_METATYPE(QVariantMap)

namespace {
// QColor comparison is exact, so each reference colour has to match the display's palette value
// exactly, both in palette checks and in sampled pixels.
const QColor kBlue(0, 54, 253);
const QColor kGrey(102, 102, 102);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlack(Qt::black);
const QColor kWhite(Qt::white);
// What a field shows behind an empty text: the window's background colour, never set.
const QColor kUnset;

// The display with its timer reachable, so that only the test's calls update it.
class Probe8090 : public WidgetMFA_OEBB8090
{
public:
    using WidgetMFA_OEBB8090::WidgetMFA_OEBB8090;
    // The base class starts updateTimer, so the harness stops it here. After that only the test's
    // explicit Tick calls run an update, which keeps update counts, texts and paint counts
    // deterministic.
    void StopTimer() { updateTimer.stop(); }
    // Interval and TimerActive expose the same timer, so timerInterval can check what the
    // constructor read from the settings.
    int Interval() const { return updateTimer.interval(); }
    bool TimerActive() const { return updateTimer.isActive(); }
};

// An ÖBB 8090 display with its own settings, train data and configuration.
struct Oebb
{
    // The members are declared in the order settings, train, loco, window, and that order is what
    // makes settings.get() and &train valid when the window is constructed. With withLoco false no
    // LocoData is attached, which covers the path where the display has no configuration.
    explicit Oebb(const QVariantMap& extra = {}, bool withLoco = true)
        : settings(MakeSettings(extra))
        , window(new Probe8090(settings.get(), &train))
    {
        // The timer is stopped before any event loop can run, so no timeout ever reaches an Oebb
        // window.
        window->StopTimer();
        if (withLoco)
            window->SetLocoData(&loco);
    }
    // The delete goes through the QPointer. If the window was already closed and deleted through
    // WA_DeleteOnClose, data() is null and the delete does nothing, so it is not freed twice.
    ~Oebb() { delete window.data(); }
    // The file is written before AppSettings is constructed, so the new object sees the extra
    // keys. It is static so that tests building their own Probe8090 can use the same setup.
    static std::unique_ptr<AppSettings> MakeSettings(const QVariantMap& extra)
    {
        TestSettingsFile::Write(extra);
        return std::make_unique<AppSettings>();
    }
    // Slots named in `values` get a controller (ids from 10) and the value; a key ending in
    // ":raw" sets the value of a slot without controller, ":std" its standard value.
    void Configure(int configTyp, const QVariantMap& values)
    {
        // Display is set to 8 and ConfigTyp to the rule family under test. The rows in fields_data
        // use families 1 and 3 and expect different fields to react in each.
        loco.Display = 8;
        loco.ConfigTyp = configTyp;
        // Ids follow the map's key order, which QVariantMap keeps sorted, so every configured slot
        // gets its own id. For example, {Hauptschalter, Zugsammelschiene} gives Hauptschalter 10
        // and Zugsammelschiene 11.
        int id = 10;
        for (auto it = values.begin(); it != values.end(); ++it) {
            // "LZB_ML_B:std" splits into "LZB_ML_B" and "std". For a plain key, parts.value(1) is
            // an empty string, so the key takes the controller branch and gets an id.
            const QStringList parts = it.key().split(':');
            VControllerBase* slot = loco.SlotByKey(parts[0]);
            // A misspelt key stops the run here, so a null slot is never dereferenced.
            if (!slot)
                qFatal("no slot %s", qPrintable(parts[0]));
            // Fractions survive the conversion, so rows such as 0.9 or 2.7 reach the display
            // unrounded and test its own truncation.
            const float value = it.value().toFloat();
            // A ":std" key sets only the standard value and leaves CtrlID untouched. This is how a
            // row exercises the fallback used when a slot has no controller.
            if (parts.value(1) == "std") {
                slot->CtrlSTD = value;
            } else {
                slot->CtrlValue = value;
                // A ":raw" key stores the value without giving the slot an id. This shows whether
                // a rule reads a value that has no controller behind it.
                if (parts.value(1) != "raw")
                    slot->CtrlID = id++;
            }
        }
    }
    // Slot dereferences the result without a check, so it may only be called with keys that exist
    // in LocoData.
    VControllerBase& Slot(const char* key) { return *loco.SlotByKey(key); }
    // Tick calls the slot that the stopped timer would otherwise call on timeout.
    void Tick() { window->OnUpdateSecondTimer(); }
    const Ui::Widget_OEBB8090& Ui() const { return window->Form(); }
    // Labels are found by object name anywhere below the window, so field names in the data rows
    // must match the form's object names exactly.
    QLabel* Get(const QString& name) const
    {
        auto* label = window->findChild<QLabel*>(name);
        if (!label)
            qFatal("no %s", qPrintable(name));
        return label;
    }

    std::unique_ptr<AppSettings> settings;
    TrainData train;
    LocoData loco;
    // Kept as a QPointer so the destructor and the closing tests can tell whether the window has
    // already been deleted.
    QPointer<Probe8090> window;
};

// Both helpers read the label's palette for its own roles. For a field cleared to an empty text,
// the tests expect an invalid background colour here.
QColor Background(const QLabel* label) { return label->palette().color(label->backgroundRole()); }
QColor Foreground(const QLabel* label) { return label->palette().color(label->foregroundRole()); }

}

class TestWidgetMFA_OEBB8090 : public QObject
{
    Q_OBJECT

private slots:
    // Runs once so that resource paths such as the brake icon used in brakeIcon can be loaded.
    void initTestCase() { InitCoreResources(); }
    // At 96 dpi the form's point sizes come through unchanged. fontsFollowTheScreen replaces this
    // override with its own.
    void init() { ScreenInfo::SetOverride({96.0, 96.0}); }
    void cleanup()
    {
        // Deferred deletions run first, so a window closed during a test is destroyed while its
        // settings and the override still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenInfo::ClearOverride();
        TestSettingsFile::Remove();
    }

    // ---- construction ----

    void construction()
    {
        // The window is constructed but never ticked, so every check below sees the state straight
        // after construction.
        Oebb d;
        // No meta-object of its own, texts through the base.
        QCOMPARE(QByteArray(d.window->metaObject()->className()), QByteArray("WidgetMFA"));
        QCOMPARE(d.window->objectName(), QString("Widget_OEBB8090"));
        QCOMPARE(d.window->windowTitle(), QString("Form"));
        // The settings file is rewritten for each test and holds no stored geometry, so the window
        // keeps the form's own size.
        QCOMPARE(d.window->size(), QSize(731, 541));
        QVERIFY(d.window->testAttribute(Qt::WA_DeleteOnClose));
        // No style is applied: the instruments keep their defaults until an update.
        QCOMPARE(d.Ui().widget_speedometer->maxSpeed(), Speedometer().maxSpeed());
        QCOMPARE(d.Ui().widget_zugkraft->brakeMaximum(), ZugkraftDisplay().brakeMaximum());
        QVERIFY(!d.Ui().label_lzb_display->isActive());
        // Before the first update the clock shows the form's own text, not the train time.
        QCOMPARE(d.Ui().label_clock->text(), QString("23:00:16"));
    }

    void timerInterval_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("interval");
        QTest::newRow("default") << QVariant() << 500;
        QTest::newRow("stored") << QVariant(250) << 250;
        // The store turns what would spin the GUI thread into its usable minimum; never 0.
        QTest::newRow("0") << QVariant(0) << 50;
        // A negative stored interval is raised to the same minimum of 50 as 0 is.
        QTest::newRow("negative") << QVariant(-20) << 50;
    }
    void timerInterval()
    {
        QFETCH(QVariant, stored);
        QVariantMap extra;
        if (stored.isValid())
            extra.insert("interface/updateinterval", stored);
        // The window is built directly rather than through Oebb, because Oebb stops the timer and
        // this test needs it running.
        auto settings = Oebb::MakeSettings(extra);
        TrainData train;
        Probe8090 window(settings.get(), &train);
        QVERIFY(window.TimerActive());
        QTEST(window.Interval(), "interval");
        // Read once: the main window's poll interval does not change it.
        settings->currentPollInterval = 900;
        window.UpdateDisplay();
        QTEST(window.Interval(), "interval");
    }

    // With a 20 ms interval, QTRY_COMPARE spins the event loop until a real timeout has run an
    // update and the clock shows the train time. No LocoData is attached, so only the clock takes
    // part.
    void timerRunsTheUpdate()
    {
        auto settings = Oebb::MakeSettings({{"interface/updateinterval", 20}});
        TrainData train;
        train.hour = 12;
        train.minute = 0;
        train.second = 1;
        Probe8090 window(settings.get(), &train);
        QTRY_COMPARE(window.Form().label_clock->text(), QString("12:00:01"));
    }

    // The geometry is stored under the window title, which is "Form". The inner scope ends only
    // after the deferred delete, so the first window's TrainData outlives the window.
    void geometryUnderForm()
    {
        auto settings = Oebb::MakeSettings({});
        {
            TrainData train;
            auto* first = new Probe8090(settings.get(), &train);
            first->show();
            QVERIFY(QTest::qWaitForWindowExposed(first));
            first->setGeometry(40, 30, 900, 620);
            QPointer<Probe8090> watch(first);
            first->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!watch);
        }
        // Closing the first window wrote its geometry, and the second window restores the 900 by
        // 620 size from it.
        QVERIFY(!settings->GetWindowGeometry("Form").isEmpty());
        TrainData train;
        Probe8090 second(settings.get(), &train);
        QCOMPARE(second.size(), QSize(900, 620));
        // Without settings nothing is restored and nothing breaks.
        Probe8090 bare(nullptr, &train);
        QCOMPARE(bare.size(), QSize(731, 541));
    }

    // ---- the clock ----

    void clock()
    {
        Oebb d;
        // A default TrainData has zero hour, minute and second, so the first tick shows 00:00:00.
        d.Tick();
        QCOMPARE(d.Ui().label_clock->text(), QString("00:00:00"));
        d.train.hour = 7;
        d.train.minute = 5;
        d.train.second = 9;
        d.Tick();
        QCOMPARE(d.Ui().label_clock->text(), QString("07:05:09"));
        // An hour of 25 is out of range, and the test expects the clock to show zero in all three
        // places rather than 25.
        d.train.hour = 25;
        d.Tick();
        QCOMPARE(d.Ui().label_clock->text(), QString("00:00:00"));
    }

    void withoutRecords()
    {
        // No train data: nothing at all, not even the clock.
        {
            auto settings = Oebb::MakeSettings({});
            // A null TrainData pointer: even though a LocoData with a configured main switch is
            // attached, the update changes neither the clock nor lm10.
            Probe8090 window(settings.get(), nullptr);
            window.StopTimer();
            LocoData loco;
            loco.ConfigTyp = 1;
            loco.Hauptschalter.CtrlID = 3;
            window.SetLocoData(&loco);
            window.UpdateDisplay();
            QCOMPARE(window.Form().label_clock->text(), QString("23:00:16"));
            QVERIFY(window.Form().label_lm10->text().isEmpty());
        }
        // No configuration: only the clock.
        Oebb d({}, false);
        d.train.hour = 8;
        d.Tick();
        QCOMPARE(d.Ui().label_clock->text(), QString("08:00:00"));
        QCOMPARE(d.Ui().widget_speedometer->maxSpeed(), Speedometer().maxSpeed());
    }

    // ---- fields ----

    void fields_data()
    {
        QTest::addColumn<int>("configTyp");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<int>("pointSize");
        // The lambda builds one row per call, and the text is read as UTF-8 so that the "Ü" in the
        // status lines compares correctly.
        auto row = [](const char* tag, int typ, const QVariantMap& values, const char* field, const char* text,
                      const QColor& background, const QColor& foreground, int size) {
            QTest::newRow(tag) << typ << values << QString(field) << QString::fromUtf8(text) << background
                               << foreground << size;
        };
        // Fields no rule touched: the form's look (11 pt from the screen, 10 pt on lm10).
        // Main switch and train bus.
        row("main switch open", 3, {{"Hauptschalter", 0}}, "label_lm10", "H\naus", kGrey, kWhite, 15);
        row("main switch closed, bus off", 3, {{"Hauptschalter", 1}, {"Zugsammelschiene", 0}}, "label_lm10",
            "ZS\naus", kWhite, kBlack, 15);
        row("main switch closed, bus on", 3, {{"Hauptschalter", 1}, {"Zugsammelschiene", 1}}, "label_lm10", "",
            kUnset, kWhite, 15);
        // A negative bus value matches no rule, so lm10 keeps the form's untouched look: black
        // background and 10 pt.
        row("negative bus sets nothing", 3, {{"Hauptschalter", 1}, {"Zugsammelschiene", -1}}, "label_lm10", "",
            kBlack, kWhite, 10);
        row("bus ignored while open", 3, {{"Hauptschalter", 0}, {"Zugsammelschiene", 0}}, "label_lm10", "H\naus",
            kGrey, kWhite, 15);
        // The bus rule needs a closed main switch, and the open-switch text needs a main switch
        // controller, so with neither present nothing fires on lm10.
        row("no main switch counts as open", 3, {{"Zugsammelschiene", 0}}, "label_lm10", "", kBlack, kWhite, 10);
        // Sifa.
        row("sifa 0", 1, {{"Sifa_Weg", 0}}, "label_sifa", "", kUnset, kBlack, 10);
        row("sifa on", 1, {{"Sifa_Weg", 2}}, "label_sifa", "SIFA", kWhite, kBlack, 15);
        row("sifa negative", 1, {{"Sifa_Weg", -1}}, "label_sifa", "", kBlack, kWhite, 11);
        // The Sifa rule belongs to family 1 only, so the same value under family 3 leaves the
        // field untouched.
        row("sifa other family", 3, {{"Sifa_Weg", 2}}, "label_sifa", "", kBlack, kWhite, 11);
        // LZB B.
        row("B", 1, {{"LZB_ML_B", 1}}, "label_lm1", "B", kBlue, kWhite, 18);
        row("B off", 1, {{"LZB_ML_B", 0}}, "label_lm1", "", kUnset, kWhite, 18);
        // 0.9 truncates to 0, so the field is cleared exactly as it is for a value of 0.
        row("B 0.9 truncates", 1, {{"LZB_ML_B", 0.9}}, "label_lm1", "", kUnset, kWhite, 18);
        row("B from the standard value", 1, {{"LZB_ML_B:std", 1}}, "label_lm1", "B", kBlue, kWhite, 18);
        // When a slot has a controller, its value is used even if it is 0. The standard value
        // counts only when there is no controller.
        row("B controller wins over standard", 1, {{"LZB_ML_B:std", 1}, {"LZB_ML_B", 0}}, "label_lm1", "", kUnset,
            kWhite, 18);
        // PZB mode.
        row("mode 85", 1, {{"PZB_Active", 1}}, "label_lm2", "85", kBlue, kWhite, 20);
        row("mode 70", 1, {{"PZB_Active", 2}}, "label_lm3", "70", kBlue, kWhite, 20);
        row("mode 55", 1, {{"PZB_Active", 3}}, "label_lm4", "55", kBlue, kWhite, 20);
        // Each mode lights one of lm2, lm3 or lm4 and clears the others, so mode 2 leaves lm2
        // cleared at 10 pt.
        row("mode 70 clears 85", 1, {{"PZB_Active", 2}}, "label_lm2", "", kUnset, kWhite, 10);
        row("mode field", 1, {{"PZB_Active", 1}}, "label_lm6", "PZB", kBlue, kWhite, 18);
        // Any non-zero mode lights the PZB field on lm6, but 0.5 truncates to 0 when the digit
        // lamp is chosen, so no digit lamp is lit.
        row("mode 0.5 field only", 1, {{"PZB_Active", 0.5}}, "label_lm6", "PZB", kBlue, kWhite, 18);
        row("mode 0 leaves the field", 1, {{"PZB_Active", 0}}, "label_lm6", "", kBlack, kWhite, 11);
        row("mode other family", 3, {{"PZB_Active", 1}}, "label_lm2", "", kBlack, kWhite, 11);
        // Supervision digits and frequencies.
        row("PZB85 1", 1, {{"PZB85", 1}}, "label_lm2", "85", kBlack, kWhite, 20);
        row("PZB85 2", 1, {{"PZB85", 2}}, "label_lm3", "70", kBlack, kWhite, 20);
        row("PZB85 3", 1, {{"PZB85", 3}}, "label_lm4", "55", kBlack, kWhite, 20);
        row("1000 Hz 1", 1, {{"PZB1000Hz", 1}}, "label_lm3", "1000\nHz", kYellow, kBlack, 10);
        row("1000 Hz 2", 1, {{"PZB1000Hz", 2}}, "label_lm4", "1000\nHz", kYellow, kBlack, 10);
        row("PZB70", 1, {{"PZB70", 1}}, "label_lm3", "1000\nHz", kBlack, kYellow, 10);
        row("500 Hz 1", 1, {{"PZB500Hz", 1}}, "label_lm3", "500\nHz", kRed, kBlack, 10);
        row("500 Hz 2", 1, {{"PZB500Hz", 2}}, "label_lm4", "500\nHz", kRed, kBlack, 10);
        // The last rule stands.
        row("G over the mode", 1, {{"PZB_Active", 1}, {"LZB_ML_G", 1}}, "label_lm2", "G", kRed, kWhite, 20);
        row("S over PZB85", 1, {{"PZB85", 1}, {"LZB_ML_S", 1}}, "label_lm2", "S", kRed, kWhite, 20);
        row("G over S", 1, {{"LZB_ML_S", 1}, {"LZB_ML_G", 1}}, "label_lm2", "G", kRed, kWhite, 20);
        // Rules run in a fixed order. On lm2 the order is mode, then supervision digits, then S,
        // then G; on lm3 and lm4 it is digits, then 1000 Hz, then PZB70, then 500 Hz. Each row
        // with two rules expects the look of the later one.
        row("PZB85 over the mode", 1, {{"PZB_Active", 1}, {"PZB85", 1}}, "label_lm2", "85", kBlack, kWhite, 20);
        row("1000 Hz over the digits", 1, {{"PZB85", 2}, {"PZB1000Hz", 1}}, "label_lm3", "1000\nHz", kYellow,
            kBlack, 10);
        row("PZB70 over 1000 Hz", 1, {{"PZB1000Hz", 1}, {"PZB70", 1}}, "label_lm3", "1000\nHz", kBlack, kYellow, 10);
        row("500 Hz over all", 1, {{"PZB1000Hz", 1}, {"PZB70", 1}, {"PZB500Hz", 1}}, "label_lm3", "500\nHz", kRed,
            kBlack, 10);
        row("500 Hz over 1000 Hz", 1, {{"PZB1000Hz", 2}, {"PZB500Hz", 2}}, "label_lm4", "500\nHz", kRed, kBlack, 10);
        // Befehl 40 and LZB end.
        row("Befehl 40", 1, {{"Zugart", 1}, {"PZBBefehl40", 1}}, "label_lm5", "Befehl\n40", kWhite, kBlack, 10);
        row("Befehl 40 off", 1, {{"Zugart", 1}, {"PZBBefehl40", 0}}, "label_lm5", "", kUnset, kBlack, 10);
        row("Befehl 40, category 2.7", 1, {{"Zugart", 2.7}, {"PZBBefehl40", 1}}, "label_lm5", "Befehl\n40", kWhite,
            kBlack, 10);
        row("Befehl 40, category 4", 1, {{"Zugart", 4}, {"PZBBefehl40", 1}}, "label_lm5", "", kBlack, kWhite, 11);
        row("Befehl 40 without category", 1, {{"PZBBefehl40", 1}}, "label_lm5", "", kBlack, kWhite, 11);
        row("Befehl 40 under LZB", 1, {{"Zugart", 1}, {"PZBBefehl40", 1}, {"LZBPanelStatus", 1}}, "label_lm5", "",
            kBlack, kWhite, 11);
        row("end 1", 1, {{"LZBPanelStatus", 1}, {"LZB_ML_ENDE", 1}}, "label_lm5", "Ende", kYellow, kBlack, 14);
        // LZB end uses lm5 after Befehl 40 does, so it replaces it. A value of 2 swaps the colours
        // to yellow text on black.
        row("end 2 under LZB with Befehl 40", 1,
            {{"Zugart", 1}, {"PZBBefehl40", 1}, {"LZBPanelStatus", 1}, {"LZB_ML_ENDE", 2}}, "label_lm5", "Ende",
            kBlack, kYellow, 14);
        row("end 0", 1, {{"LZBPanelStatus", 1}, {"LZB_ML_ENDE", 0}}, "label_lm5", "", kUnset, kBlack, 14);
        row("end without LZB", 1, {{"LZB_ML_ENDE", 1}}, "label_lm5", "", kBlack, kWhite, 11);
        // Status lines.
        row("supervision 70", 1, {{"PZB_State", 2}, {"Zugart", 2}}, "label_status_left_1",
            "V-Überwachung 70km/h", kYellow, kBlack, 10);
        row("supervision, category 2.5", 1, {{"PZB_State", 2}, {"Zugart", 2.5}}, "label_status_left_1",
            "V-Überwachung 0km/h", kYellow, kBlack, 10);
        row("supervision, category without controller", 1, {{"PZB_State", 2}, {"Zugart:raw", 3}},
            "label_status_left_1", "V-Überwachung 55km/h", kYellow, kBlack, 10);
        row("supervision 45", 1, {{"PZB_State", 4}}, "label_status_left_1", "V-Überwachung 45km/h", kYellow, kBlack,
            10);
        row("supervision state 1", 1, {{"PZB_State", 1}}, "label_status_left_1", "V-Überwachung 0km/h", kYellow,
            kBlack, 10);
        row("supervision state 0", 1, {{"PZB_State", 0}}, "label_status_left_1", "", kBlack, kWhite, 11);
        row("1000 Hz 0 clears", 1, {{"PZB1000Hz", 0}}, "label_status_left_1", "", kUnset, kBlack, 10);
        row("supervision over 1000 Hz 0", 1, {{"PZB1000Hz", 0}, {"PZB_State", 3}}, "label_status_left_1",
            "V-Überwachung 45km/h", kYellow, kBlack, 10);
        row("forced braking", 1, {{"PZB_zwang", 1}}, "label_status_left_2", "PZB - Zwangsbremsung", kRed, kWhite, 10);
        row("forced braking off", 1, {{"PZB_zwang", 0}}, "label_status_left_2", "", kUnset, kWhite, 10);
    }
    void fields()
    {
        QFETCH(int, configTyp);
        QFETCH(QVariantMap, values);
        QFETCH(QString, field);
        Oebb d;
        d.Configure(configTyp, values);
        // A single tick per row: each row checks only what one update writes to one field.
        d.Tick();
        QLabel* label = d.Get(field);
        QTEST(label->text(), "text");
        QTEST(Background(label), "background");
        QTEST(Foreground(label), "foreground");
        QTEST(label->font().pointSize(), "pointSize");
    }

    // The records fill a field only in the call that names it; a later tick without the
    // rule leaves its look, also on the status lines.
    void staleFields()
    {
        Oebb d;
        d.Configure(1, {{"PZB_State", 2}, {"Zugart", 1}, {"Hauptschalter", 0}, {"PZB_zwang", 1}});
        d.Tick();
        QCOMPARE(d.Get("label_status_left_1")->text(), QString("V-Überwachung 85km/h"));
        // State 0 matches no status rule, the main switch is now closed, and PZB_zwang has lost
        // its controller through CtrlID -1. Yet all three fields keep the texts written on the
        // first tick.
        d.Slot("PZB_State").CtrlValue = 0;
        d.Slot("Hauptschalter").CtrlValue = 1;
        d.Slot("PZB_zwang").CtrlID = -1;
        d.Tick();
        QCOMPARE(d.Get("label_status_left_1")->text(), QString("V-Überwachung 85km/h"));
        QCOMPARE(d.Get("label_lm10")->text(), QString("H\naus"));
        QCOMPARE(d.Get("label_status_left_2")->text(), QString("PZB - Zwangsbremsung"));
        // Another configuration without the slots leaves the category as it was.
        d.Slot("Zugart").CtrlID = -1;
        d.Slot("Zugart").CtrlValue = 0;
        // Befehl40 gets a fresh controller here. Zugart now has no controller and a value of 0,
        // but lm5 still shows Befehl 40, because the category from the earlier tick stays in
        // effect.
        d.Slot("PZBBefehl40").CtrlID = 44;
        d.Slot("PZBBefehl40").CtrlValue = 1;
        d.Tick();
        QCOMPARE(d.Get("label_lm5")->text(), QString("Befehl\n40"));
    }

    // A field cleared with an empty text takes the window's background colour, which this
    // display never sets: the invalid colour, painted black.
    void clearedFieldsPaintBlack()
    {
        Oebb d;
        d.Configure(3, {{"Hauptschalter", 1}, {"Zugsammelschiene", 0}});
        d.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.window));
        d.Tick();
        QLabel* field = d.Get("label_lm10");
        QCOMPARE(Background(field), kWhite);
        d.Slot("Zugsammelschiene").CtrlValue = 1;
        d.Tick();
        // The background is now the invalid colour, yet auto-fill is still on, and the centre
        // pixel of the rendered label is black.
        QVERIFY(!Background(field).isValid());
        QVERIFY(field->autoFillBackground());
        const QImage image = WidgetImage::Render(*field);
        COMPARE_PIXEL(image, QPoint(image.width() / 2, image.height() / 2), kBlack);
    }

    void fontsFollowTheScreen()
    {
        // Against a 96 dpi reference the sizes scale by 144/96. For example, 15 pt gives 22.5,
        // which becomes 22, and 20 pt gives 30.
        ScreenInfo::SetOverride({144.0, 96.0});
        Oebb d;
        d.Configure(1, {{"Sifa_Weg", 1}, {"PZB_Active", 1}});
        d.Tick();
        QCOMPARE(d.Get("label_sifa")->font().pointSize(), 22);  // 15 pt
        QCOMPARE(d.Get("label_lm2")->font().pointSize(), 30);   // 20 pt
    }

    // The LZB rules of steps 4 and 16 work with a controller of id 1 like with any other.
    void controllerIdOne()
    {
        Oebb d;
        d.Configure(1, {{"LZBPanelStatus", 1}});
        // Id 1 is set after Configure, so this slot uses the small id instead of one counted from
        // 10.
        d.Slot("LZB_ML_B").CtrlID = 1;
        d.Slot("LZB_ML_B").CtrlValue = 1;
        d.Tick();
        QCOMPARE(d.Get("label_lm1")->text(), QString("B"));
        // The bar is resized so that it has an area to render. Setting a distance on a controller
        // with id 1 has to change the image.
        LZBDisplayRailjet* bar = d.Ui().label_lzb_display;
        bar->resize(60, 300);
        const QImage before = WidgetImage::Render(*bar);
        d.Slot("LZBDistance").CtrlID = 1;
        d.Slot("LZBDistance").CtrlValue = 2500;
        d.Tick();
        QVERIFY(WidgetImage::Render(*bar) != before);
    }

    // ---- instruments ----

    void speedometer()
    {
        Oebb d;
        d.Configure(3, {{"Speedometer", 87.5}, {"AFB_Active", 1}, {"SpeedometerVsoll", 99.9}});
        // CtrlMax becomes the dial's end. The speed of 87.5 is passed on unrounded.
        d.Slot("Speedometer").CtrlMax = 200;
        d.Tick();
        Speedometer* speed = d.Ui().widget_speedometer;
        QCOMPARE(speed->maxSpeed(), 200);
        QCOMPARE(speed->speed(), 87.5f);
        // The set-speed slot is named only through its id here: no marker switch.
        QVERIFY(!speed->isVsollMarkerVisible());
        QCOMPARE(speed->vsollMarker(), 0);
        // With secondId 1003 on AFB_Active, the marker shows and reads 99, which is 99.9
        // truncated. Setting AFB_Active to 0 hides the marker and resets it to 0.
        d.Slot("AFB_Active").secondId = 1003;
        d.Tick();
        QVERIFY(speed->isVsollMarkerVisible());
        QCOMPARE(speed->vsollMarker(), 99);
        d.Slot("AFB_Active").CtrlValue = 0;
        d.Tick();
        QVERIFY(!speed->isVsollMarkerVisible());
        QCOMPARE(speed->vsollMarker(), 0);
        // An end below 20 is refused by the dial.
        d.Slot("Speedometer").CtrlMax = 10;
        d.Tick();
        QCOMPARE(speed->maxSpeed(), 200);
    }

    void effortRange()
    {
        Oebb d;
        d.Configure(3, {{"Beschleunigungsmesser", 0}});
        VControllerBase& gauge = d.Slot("Beschleunigungsmesser");
        ZugkraftDisplay* dial = d.Ui().widget_zugkraft;
        // CtrlMin and CtrlMax give the dial's ends at first. Once CtrlOverMin and CtrolOverMax are
        // set, they replace them, here -90 and 180.
        gauge.CtrlMin = -150;
        gauge.CtrlMax = 250;
        d.Tick();
        QCOMPARE(dial->brakeMaximum(), -150);
        QCOMPARE(dial->tractionMaximum(), 250);
        gauge.CtrlOverMin = -90;
        gauge.CtrolOverMax = 180;
        d.Tick();
        QCOMPARE(dial->brakeMaximum(), -90);
        QCOMPARE(dial->tractionMaximum(), 180);
        // A traction end below 10 is refused and asked again, until it is acceptable.
        gauge.CtrolOverMax = 5;
        d.Tick();
        d.Tick();
        QCOMPARE(dial->tractionMaximum(), 180);
        gauge.CtrolOverMax = 60;
        d.Tick();
        QCOMPARE(dial->tractionMaximum(), 60);
        // A braking end of 0.
        gauge.CtrlOverMin = 0;
        gauge.CtrolOverMax = 0;
        gauge.CtrlMin = 0;
        gauge.CtrlMax = 300;
        // A value of -40 lies past the braking end of 0, yet the dial reports it unclamped, and
        // rendering still produces an image.
        gauge.CtrlValue = -40;
        d.window->show();
        d.Tick();
        QCOMPARE(dial->brakeMaximum(), 0);
        QCOMPARE(dial->value(), -40.0);
        QVERIFY(!WidgetImage::Render(*dial).isNull());
    }

    void effort_data()
    {
        QTest::addColumn<float>("raw");
        QTest::addColumn<int>("adjust");
        // With adjust 1, a positive raw value is scaled by CtrolOverMax over CtrlMax and a
        // negative one by CtrlOverMin over CtrlMin. For example, 50 × 400 / 200 = 100 and -50 ×
        // -300 / -100 = -150.
        QTest::addColumn<QList<int>>("ends");  // CtrlMin, CtrlMax, CtrlOverMin, CtrolOverMax
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("setpoint");
        const QList<int> ends{-100, 200, -300, 400};
        QTest::newRow("unscaled") << 50.5f << 0 << ends << 50.5 << 50.0;
        // Unscaled, the value keeps -7.9 while the integer setpoint truncates toward zero to -7.
        QTest::newRow("unscaled negative truncates") << -7.9f << 0 << ends << double(-7.9f) << -7.0;
        QTest::newRow("traction scaled") << 50.f << 1 << ends << 100.0 << 100.0;
        QTest::newRow("braking scaled") << -50.f << 1 << ends << -150.0 << -150.0;
        QTest::newRow("zero") << 0.f << 1 << ends << 0.0 << 0.0;
        // The multiplication comes first: 1 × 1 = 1, divided by 3 gives 1/3 for the value. The
        // integer setpoint is 0.
        QTest::newRow("product first") << 1.f << 1 << QList<int>{-3, 3, -1, 1} << 1.0 / 3 << 0.0;
        // A zero divisor leaves the value unscaled instead of dividing by it.
        QTest::newRow("traction divisor 0") << 50.f << 1 << QList<int>{-100, 0, -300, 400} << 50.0 << 50.0;
        QTest::newRow("braking divisor 0") << -20.f << 1 << QList<int>{0, 200, -300, 400} << -20.0 << -20.0;
        // NaN and infinity give 0 for both outputs. A huge value keeps the float but saturates the
        // integer setpoint at INT_MAX.
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 1 << ends << 0.0 << 0.0;
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << 0 << ends << 0.0 << 0.0;
        QTest::newRow("huge") << 1e30f << 0 << ends << double(1e30f) << double(std::numeric_limits<int>::max());
    }
    void effort()
    {
        QFETCH(float, raw);
        QFETCH(int, adjust);
        QFETCH(QList<int>, ends);
        Oebb d;
        d.Configure(3, {});
        // Both slots get the same raw value and ends. The test expects both the dial's value and
        // its setpoint to be derived from them.
        for (const char* key : {"Beschleunigungsmesser", "Zugkraftvorwahl"}) {
            VControllerBase& slot = d.Slot(key);
            slot.CtrlValue = raw;  // read with or without a controller
            slot.adjust = adjust;
            slot.CtrlMin = ends[0];
            slot.CtrlMax = ends[1];
            slot.CtrlOverMin = ends[2];
            slot.CtrolOverMax = ends[3];
        }
        d.Tick();
        QTEST(d.Ui().widget_zugkraft->value(), "value");
        QTEST(d.Ui().widget_zugkraft->setpoint(), "setpoint");
    }

    void throttle_data()
    {
        QTest::addColumn<float>("raw");
        QTest::addColumn<int>("percent");
        // The percent is raw × 100 rounded half upward, so 12.5 gives 13 and -12.5 gives -12. NaN
        // and infinity give 0, and a huge value saturates at INT_MAX.
        QTest::newRow("12.5 up") << 0.125f << 13;
        QTest::newRow("-12.5 up") << -0.125f << -12;
        QTest::newRow("plain") << 0.42f << 42;
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 0;
        QTest::newRow("infinite") << -std::numeric_limits<float>::infinity() << 0;
        QTest::newRow("huge") << 1e30f << std::numeric_limits<int>::max();
    }
    void throttle()
    {
        QFETCH(float, raw);
        Oebb d;
        d.Configure(3, {{"VThrottleControl", 0.3}});
        d.Tick();
        // The first tick with 0.3 confirms that the controller path reaches the dial before the
        // row's value is tried.
        QCOMPARE(d.Ui().widget_zugkraft->throttlePercent(), 30);
        d.Slot("VThrottleControl").CtrlValue = raw;
        d.Tick();
        QTEST(d.Ui().widget_zugkraft->throttlePercent(), "percent");
        // Without a controller the percent stays.
        d.Slot("VThrottleControl").CtrlID = -1;
        d.Slot("VThrottleControl").CtrlValue = 0.9f;
        d.Tick();
        QTEST(d.Ui().widget_zugkraft->throttlePercent(), "percent");
    }

    void brakeIcon()
    {
        Oebb d;
        // A positive brake cylinder value shows the resource icon, and 0 clears the pixmap to
        // null.
        d.Configure(3, {{"LocoBrakeCylinderBar", 2.5}});
        d.Tick();
        const QPixmap shown = d.Get("label_lm13")->pixmap(Qt::ReturnByValue);
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.toImage(), QPixmap(":/icons/ebremse_railjet").toImage());
        d.Slot("LocoBrakeCylinderBar").CtrlValue = 0;
        d.Tick();
        QVERIFY(d.Get("label_lm13")->pixmap(Qt::ReturnByValue).isNull());
    }

    void lzb()
    {
        Oebb d;
        d.Configure(1, {{"LZBPanelStatus", 1}, {"LZBSpeed", 120.8}, {"LZBTargetSpeed", 90.7}});
        d.Tick();
        Speedometer* speed = d.Ui().widget_speedometer;
        QVERIFY(speed->isTargetMarkerVisible());
        QVERIFY(speed->isDigitBoxVisible());
        QVERIFY(d.Ui().label_lzb_display->isActive());
        // The marker shows 120, which is 120.8 truncated, and the digits show 90, from 90.7.
        QCOMPARE(speed->targetMarker(), 120);
        QCOMPARE(speed->targetDigits(), 90);
        d.Slot("LZBPanelStatus").CtrlValue = 0;
        d.Tick();
        QVERIFY(!speed->isTargetMarkerVisible());
        QVERIFY(!speed->isDigitBoxVisible());
        QVERIFY(!d.Ui().label_lzb_display->isActive());
        // With the panel off, the marker resets to 0 while the digits keep 90.
        QCOMPARE(speed->targetMarker(), 0);
        QCOMPARE(speed->targetDigits(), 90);
        // Another family: the LZB look stays as it was.
        d.Slot("LZBPanelStatus").CtrlValue = 1;
        d.loco.ConfigTyp = 3;
        d.Slot("Speedometer").CtrlID = 50;
        d.Slot("Speedometer").CtrlValue = 64;
        d.Tick();
        QVERIFY(!d.Ui().label_lzb_display->isActive());
        QCOMPARE(speed->speed(), 64.f);
    }

    // Nothing the driver touches does anything: no page changes, nothing is written.
    void keysDoNothing()
    {
        Oebb d;
        d.Configure(1, {{"Sifa_Weg", 1}});
        d.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.window));
        QSignalSpy writes(d.window.data(), SIGNAL(sigWriteControllerValue(int, float)));
        QSignalSpy data(d.window.data(), SIGNAL(sigWriteTrainDataIntern(TrainDataIntern&)));
        d.Tick();
        // Every clickable label is clicked. Afterwards every stacked widget must still be on page
        // 0, and neither signal may have fired.
        for (ClickedLabelRailjet* key : d.window->findChildren<ClickedLabelRailjet*>())
            QTest::mouseClick(key, Qt::LeftButton);
        d.Tick();
        for (QStackedWidget* stack : d.window->findChildren<QStackedWidget*>())
            QCOMPARE(stack->currentIndex(), 0);
        QCOMPARE(writes.count(), 0);
        QCOMPARE(data.count(), 0);
    }

    // The whole screen as the driver sees it: the indicator colours reach the window's image.
    void screen()
    {
        Oebb d;
        d.Configure(1, {{"Speedometer", 80},
                        {"Beschleunigungsmesser", 120},
                        {"Zugkraftvorwahl", 150},
                        {"PZB_Active", 1},
                        {"PZB_State", 2},
                        {"Zugart", 1},
                        {"PZB1000Hz", 1},
                        {"PZB_zwang", 1},
                        {"LZB_ML_B", 1},
                        {"Sifa_Weg", 1},
                        {"Hauptschalter", 0},
                        {"LZBPanelStatus", 1},
                        {"LZBDistance", 2500},
                        {"LZBSpeed", 160},
                        {"LocoBrakeCylinderBar", 2}});
        d.Slot("Speedometer").CtrlMax = 230;
        d.Slot("Beschleunigungsmesser").CtrlMin = -300;
        d.Slot("Beschleunigungsmesser").CtrlMax = 300;
        d.train.hour = 6;
        d.train.minute = 45;
        d.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.window));
        d.Tick();
        const QImage image = d.window->grab().toImage();
        // When the variable is set, the screen is also saved as an image to that directory for
        // inspection. The check does not depend on it.
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            image.save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/oebb8090.png");
        // Left of the centred text, clear of the frame.
        auto corner = [&](const char* name) {
            const QLabel* field = d.Get(name);
            return field->mapTo(d.window.data(), QPoint(7, field->height() / 2));
        };
        COMPARE_PIXEL(image, corner("label_lm1"), kBlue);
        COMPARE_PIXEL(image, corner("label_lm3"), kYellow);
        COMPARE_PIXEL(image, corner("label_lm10"), kGrey);
        COMPARE_PIXEL(image, corner("label_status_left_1"), kYellow);
        COMPARE_PIXEL(image, corner("label_status_left_2"), kRed);
        COMPARE_PIXEL(image, corner("label_sifa"), kWhite);
        // The menu label is sampled at its fixed grey, so the frame colours show up in the window
        // image as well.
        COMPARE_PIXEL(image, corner("label_menu2"), QColor(167, 167, 167));
    }

    // At the size the display opens with, a lit lamp or status line shows its text whole
    // (two lines for "H\naus"), and lighting every lamp moves none of the dials.
    void lampsFitAndDialsStay()
    {
        const QStringList lamps{"Sifa_Weg",  "PZB_Active", "LZB_ML_B", "PZB1000Hz",           "PZB500Hz",
                                "PZBBefehl40", "PZB_State", "PZB_zwang", "LocoBrakeCylinderBar"};
        // In the dark map every lamp is 0, and the main switch is closed with the bus on and
        // category 1 set, so no field is lit for the first measurement.
        QVariantMap dark;
        for (const QString& key : lamps)
            dark[key] = 0;
        dark["Hauptschalter"] = 1;
        dark["Zugsammelschiene"] = 1;
        dark["Zugart"] = 1;
        Oebb d;
        d.Configure(1, dark);
        QCOMPARE(d.window->size(), QSize(731, 541));
        d.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.window));
        d.Tick();
        QCoreApplication::processEvents();
        const QList<QWidget*> dials{d.Ui().widget_speedometer, d.Ui().widget_zugkraft, d.Ui().label_lzb_display};
        // Top and height: a lamp as wide as the icon or "PZB" may widen its column a little.
        QList<QPair<int, int>> extents;
        for (QWidget* dial : dials)
            extents << qMakePair(dial->y(), dial->height());
        // The top of the lamp row is recorded too. Lighting the lamps must not move the row.
        const int lampRow = d.Get("label_lm1")->y();

        for (const QString& key : lamps)
            d.Slot(qPrintable(key)).CtrlValue = 1;
        // The main switch opens to show "H\naus", 500 Hz 2 uses lm4, and state 3 gives the 45 km/h
        // status line.
        d.Slot("Hauptschalter").CtrlValue = 0;
        d.Slot("PZB500Hz").CtrlValue = 2;
        d.Slot("PZB_State").CtrlValue = 3;
        d.Slot("LocoBrakeCylinderBar").CtrlValue = 2;
        d.Tick();
        QCoreApplication::processEvents();
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            d.window->grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/oebb8090_lit.png");
        const QList<QPair<const char*, const char*>> lit{{"label_lm1", "B"},
                                                         {"label_lm2", "85"},
                                                         {"label_lm3", "1000\nHz"},
                                                         {"label_lm4", "500\nHz"},
                                                         {"label_lm5", "Befehl\n40"},
                                                         {"label_lm6", "PZB"},
                                                         {"label_lm10", "H\naus"},
                                                         {"label_sifa", "SIFA"},
                                                         {"label_status_left_1", "V-Überwachung 45km/h"},
                                                         {"label_status_left_2", "PZB - Zwangsbremsung"}};
        for (const auto& field : lit) {
            const QLabel* label = d.Get(field.first);
            QCOMPARE(label->text(), QString::fromUtf8(field.second));
            // A label shorter than its size hint cuts off its text, so the failure reports both
            // heights.
            if (label->height() < label->sizeHint().height())
                QFAIL(qPrintable(QString("%1 is %2 px high, its text needs %3")
                                     .arg(field.first)
                                     .arg(label->height())
                                     .arg(label->sizeHint().height())));
        }
        QVERIFY(!d.Ui().label_lm13->pixmap(Qt::ReturnByValue).isNull());
        for (int i = 0; i < dials.size(); ++i)
            QCOMPARE(qMakePair(dials[i]->y(), dials[i]->height()), extents[i]);
        QCOMPARE(d.Get("label_lm1")->y(), lampRow);
    }

    // A steady train repaints nothing: the rules run on every tick, but fields, dials and the
    // LZB bar are set only when their look changes.
    void steadyTickRepaintsNothing()
    {
        Oebb d;
        d.Configure(1, {{"Speedometer", 80},        {"Beschleunigungsmesser", 120}, {"Zugkraftvorwahl", 150},
                        {"VThrottleControl", 0.5},  {"PZB_Active", 1},              {"PZB_State", 2},
                        {"Zugart", 1},              {"PZB1000Hz", 0},               {"PZB_zwang", 0},
                        {"LZB_ML_B", 1},            {"Sifa_Weg", 1},                {"Hauptschalter", 1},
                        {"Zugsammelschiene", 1},    {"LZBPanelStatus", 1},          {"LZBDistance", 2500},
                        {"LZBSpeed", 160},          {"LZB_ML_ENDE", 1},             {"LocoBrakeCylinderBar", 2},
                        {"AFB_Active", 1},          {"SpeedometerVsoll", 100}});
        d.Slot("Speedometer").CtrlMax = 230;
        // secondId 1000 enables the set-speed marker, so that the marker is among the things whose
        // look stays the same.
        d.Slot("AFB_Active").secondId = 1000;
        d.Slot("Beschleunigungsmesser").CtrlMin = -300;
        d.Slot("Beschleunigungsmesser").CtrlMax = 300;
        d.train.hour = 9;
        d.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.window));
        d.Tick();
        QCoreApplication::processEvents();
        int paints = 0;
        std::vector<std::unique_ptr<PaintSpy>> spies;
        for (QWidget* widget : d.window->findChildren<QWidget*>())
            spies.push_back(std::make_unique<PaintSpy>(widget, [&paints] { ++paints; }));
        // Each tick is followed by processEvents, so any repaint it scheduled would actually run
        // and be counted.
        for (int i = 0; i < 3; ++i) {
            d.Tick();
            QCoreApplication::processEvents();
        }
        QCOMPARE(paints, 0);
        // A change does repaint.
        d.Slot("Beschleunigungsmesser").CtrlValue = 130;
        d.Tick();
        QCoreApplication::processEvents();
        QVERIFY(paints > 0);
    }

    // ---- bad input and closing ----

    void badValues_data()
    {
        QTest::addColumn<float>("value");
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("+inf") << std::numeric_limits<float>::infinity();
        QTest::newRow("-inf") << -std::numeric_limits<float>::infinity();
        QTest::newRow("huge") << 3e38f;
        QTest::newRow("-huge") << -3e38f;
    }
    void badValues()
    {
        QFETCH(float, value);
        Oebb d;
        d.loco.Display = 8;
        d.loco.ConfigTyp = 1;
        // Every slot gets a controller, a second id, the bad value as both value and standard,
        // adjust 1 and ends of ±1. Two ticks also run over the state left by the first tick.
        for (int i = 0; i < LocoData::SlotCount; ++i) {
            VControllerBase* slot = d.loco.Slot(i);
            slot->CtrlID = 100 + i;
            slot->secondId = 1000 + i;
            slot->CtrlValue = value;
            slot->CtrlSTD = value;
            slot->adjust = 1;
            slot->CtrlMax = 1;
            slot->CtrlMin = -1;
        }
        d.window->show();
        d.Tick();
        d.Tick();
        QVERIFY(std::isfinite(d.Ui().widget_zugkraft->value()));
        QVERIFY(std::isfinite(d.Ui().widget_zugkraft->setpoint()));
        QVERIFY(std::isfinite(d.Ui().widget_speedometer->speed()));
        QVERIFY(!d.window->grab().isNull());
    }

    // The needle processes events while it steps: a close there ends the update after the
    // needle, and the window goes once the update has returned. Nothing is emitted.
    void closedDuringNeedleSweep()
    {
        Oebb d;
        d.Configure(3, {{"Speedometer", 200}, {"Hauptschalter", 0}});
        d.Slot("Speedometer").CtrlMax = 250;
        d.window->show();
        QPointer<Probe8090> window = d.window;
        QSignalSpy writes(window.data(), SIGNAL(sigWriteControllerValue(int, float)));
        // A zero-delay timer fires only when the event loop runs. Inside Tick that happens during
        // the needle's steps, so the close arrives in the middle of the update.
        QTimer::singleShot(0, window, [window] { window->close(); });
        d.Tick();
        QVERIFY(window);
        QVERIFY(window->IsClosing());
        QVERIFY(d.Get("label_lm10")->text().isEmpty());  // the update stopped after the needle
        QCOMPARE(writes.count(), 0);
        d.Tick();  // a further tick does nothing
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        // Closing during the sweep still stored the geometry under "Form".
        QVERIFY(!d.settings->GetWindowGeometry("Form").isEmpty());
    }

    // Values that change while the needle steps are read as they then are.
    void valuesChangedDuringNeedleSweep()
    {
        Oebb d;
        d.Configure(3, {{"Speedometer", 200}, {"Hauptschalter", 1}});
        d.Slot("Speedometer").CtrlMax = 250;
        d.window->show();
        LocoData* loco = &d.loco;
        // The zero-delay timer opens the main switch while the needle steps. lm10 then shows
        // "H\naus", so the switch is read after the sweep.
        QTimer::singleShot(0, d.window, [loco] { loco->Hauptschalter.CtrlValue = 0; });
        d.Tick();
        QCOMPARE(d.Get("label_lm10")->text(), QString("H\naus"));
    }
};

LOKARION_TEST_MAIN(TestWidgetMFA_OEBB8090)
#include "tst_WidgetMFA_OEBB8090.moc"
