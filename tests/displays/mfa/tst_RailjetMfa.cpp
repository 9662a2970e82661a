/*
 * Qt Test suite for the Railjet multifunction display widget. It builds the widget on stub train
 * and loco data, drives its update by hand, and checks texts, colours, pages, timers, messages and
 * brightness. The Railjet fixture owns the TrainData and LocoData the widget points to and creates
 * a QuietRailjet whose own timer is stopped. It registers controller slots through Add, so each
 * Tick reads exactly those values. init pins the screen DPI and rebuilds AppSettings from a
 * freshly written file. cleanup flushes deferred deletes first, so a window closed in a test is
 * destroyed while the settings object still exists.
 */
#include "AppSettings.h"
#include "ClickedLabelRailjet.h"
#include "DebugOutputCapture.h"
#include "FormFitCheck.h"
#include "LZBDisplayRailjet.h"
#include "LabelRailjet.h"
#include "LocoData.h"
#include "PaintSpy.h"
#include "ScreenInfo.h"
#include "Speedometer.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "Ui_WidgetMFA.h"
#include "WidgetImage.h"
#include "WidgetMFA_Railjet.h"
#include "ZugkraftDisplay.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <limits>
#include <memory>

namespace {
using Member = VControllerBase LocoData::*;

// A display whose own timer stays still, so only the test's calls update it.
class QuietRailjet : public WidgetMFA_Railjet
{
public:
    using WidgetMFA_Railjet::WidgetMFA_Railjet;
    // A freshly built display has an active timer (timerInterval checks this), so the fixture
    // stops it to keep every update under the test's control.
    void StopTimer() { updateTimer.stop(); }
    // Interval and TimerActive expose the protected timer; Background exposes the protected
    // backgroundColor, which construction expects to be black.
    int Interval() const { return updateTimer.interval(); }
    bool TimerActive() const { return updateTimer.isActive(); }
    QColor Background() const { return backgroundColor; }
};

// Fixture owning the data the display reads. train and loco are members, so they are destroyed
// only after the destructor body has deleted the display.
struct Railjet
{
    // Passed by pointer to the display; its hour, minute and second drive the clock text and the
    // time prefix of messages.
    TrainData train;
    LocoData loco;
    // QPointer so tests can observe the window being deleted after close() plus a deferred-delete
    // flush; it then reads null.
    QPointer<QuietRailjet> display;

    // configTyp is written before SetLocoData, and withLoco false leaves the display with no loco
    // data (pollIntervalTakenOver relies on this).
    explicit Railjet(AppSettings* settings = nullptr, int configTyp = 1, bool withLoco = true)
    {
        loco.ConfigTyp = configTyp;
        // Hour 10 makes AddMessage stamp "10:00" and keeps the clock off its midnight fallback.
        train.hour = 10;
        display = new QuietRailjet(settings, &train);
        // The timer is stopped before show(), before any event processing, so no timer-driven
        // update can interleave with a test's Tick.
        display->StopTimer();
        display->show();
        if (withLoco)
            display->SetLocoData(&loco);
    }
    // If the window was already closed and deleted, the QPointer yields null and deleting null
    // does nothing.
    ~Railjet() { delete display.data(); }

    // Binds one member slot of loco, stores the controller id and value, and appends it to
    // configuredSlots. It returns the slot so a test can set CtrlMax or change CtrlValue between
    // ticks. Adding the same member twice appends it twice.
    VControllerBase& Add(Member member, float value, int ctrlId = 1)
    {
        VControllerBase& slot = loco.*member;
        slot.CtrlID = ctrlId;
        slot.CtrlValue = value;
        // Gives each added slot its own secondId: the first gets 1000, the second 1001, and so on.
        slot.secondId = 1000 + loco.configuredSlots.size();
        loco.configuredSlots.append(&slot);
        return slot;
    }
    // Runs one display update directly; with the timer stopped, this is the only way the display
    // refreshes in these tests.
    void Tick() { display->UpdateDisplay(); }
    template <typename T = QWidget>
    T* Child(const QString& name) const
    {
        // Looks the widget up by object name anywhere under the display. A missing name aborts the
        // whole run through qFatal instead of failing later on a null pointer.
        T* child = display->findChild<T*>(name);
        if (!child)
            qFatal("no %s", qPrintable(name));
        return child;
    }
    QLabel* Label(const QString& name) const { return Child<QLabel>(name); }
    Speedometer* Speed() const { return Child<Speedometer>("widget_speedometer"); }
    ZugkraftDisplay* Effort() const { return Child<ZugkraftDisplay>("widget_zugkraft"); }
    // Calls the key's press handler directly with a null event, so the handler must not read the
    // event.
    void Press(const char* key) const { Child<ClickedLabelRailjet>(key)->mousePressEvent(nullptr); }
};

// Back and Fore read the palette colour for the label's current roles, which is where SetLabel
// puts its background and text colours.
QColor Back(QLabel* label) { return label->palette().color(label->backgroundRole()); }
QColor Fore(QLabel* label) { return label->palette().color(label->foregroundRole()); }

const QColor kBlue(0, 54, 253);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
}

class TestRailjetMfa : public QObject
{
    Q_OBJECT

private:
    // Rebuilt for every test by Settings(), so no test sees another's stored values.
    std::unique_ptr<AppSettings> settings;

    // Destroys the previous AppSettings, writes extra to the test settings file, then builds a new
    // AppSettings. Tests expect that object to pick up keys such as "displays/startup" and
    // "interface/updateinterval".
    void Settings(const QVariantMap& extra = {})
    {
        settings.reset();
        TestSettingsFile::Write(extra);
        settings = std::make_unique<AppSettings>();
    }

private slots:
    void init()
    {
        // The first value is the physical DPI, as messageShownWholeAtOpeningSize names it.
        // setLabel overrides it with 144, so a 10 pt request becomes 15 pt (10 × 144/96).
        ScreenInfo::SetOverride({96, 96});
        Settings();
    }
    void cleanup()
    {
        // Deletes windows closed during the test while settings is still alive, before it is reset
        // below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settings.reset();
        ScreenInfo::ClearOverride();
    }

    // --- Construction and tick ----------------------------------------------------------

    void construction()
    {
        // Captures debug output from construction, which must print the DPI and font-size
        // diagnostics listed below.
        DebugOutputCapture capture;
        Railjet rj(settings.get());
        QuietRailjet& d = *rj.display;
        QCOMPARE(d.windowTitle(), QString("MTD"));
        QCOMPARE(d.objectName(), QString("WidgetMFA"));
        // QuietRailjet has no Q_OBJECT, so its meta-object is that of WidgetMFA_Railjet; this
        // confirms the subclass is not reported as the base WidgetMFA.
        QVERIFY(d.metaObject() != &WidgetMFA::staticMetaObject);
        QCOMPARE(QString(d.metaObject()->className()), QString("WidgetMFA_Railjet"));
        QCOMPARE(d.Interval(), 500);
        QCOMPARE(d.Background(), QColor(Qt::black));
        // Without the startup setting, the main stack opens on page 0.
        QCOMPARE(rj.Child<QStackedWidget>("stackedWidget_main")->currentIndex(), 0);
        QVERIFY(rj.Speed()->isDigitBoxVisible());
        QVERIFY(rj.Speed()->isVsollMarkerVisible());
        QVERIFY(rj.Child<LZBDisplayRailjet>("label_lzb_display")->isActive());
        for (const char* line : {"Scene ScreenDPI: ", "Scene RenderDPI: ", "Font size before pixel:",
                                 "Font size before point:", "Font size after pixel:", "Font size after point:"})
            QVERIFY2(capture.Text().contains(line), line);
        // Before the first train data the clock reads midnight.
        rj.train.hour = -1;
        // An hour of -1 counts as "no train data yet" and shows 00:00:00.
        rj.Tick();
        QCOMPARE(rj.Label("label_clock")->text(), QString("00:00:00"));
        rj.train.hour = 9;
        rj.train.minute = 5;
        rj.train.second = 7;
        // Each field is zero-padded to two digits: 9, 5, 7 read 09:05:07.
        rj.Tick();
        QCOMPARE(rj.Label("label_clock")->text(), QString("09:05:07"));
    }

    void timerInterval_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");
        // Columns: the stored update interval (invalid means the key is absent) and the timer
        // interval expected. A missing key gives 500, and a stored 0 gives 50.
        QTest::newRow("default") << QVariant() << 500;
        QTest::newRow("250") << QVariant(250) << 250;
        QTest::newRow("0") << QVariant(0) << 50;
    }
    void timerInterval()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        QVariantMap extra;
        if (stored.isValid())
            extra.insert("interface/updateinterval", stored);
        Settings(extra);
        // Built with no train data and without StopTimer, so the timer started by the constructor
        // is still running when inspected.
        QuietRailjet display(settings.get(), nullptr);
        QuietRailjet* probe = &display;
        QVERIFY(probe->TimerActive());
        QCOMPARE(probe->Interval(), expected);
    }

    void pollIntervalTakenOver_data()
    {
        QTest::addColumn<int>("poll");
        QTest::addColumn<int>("expected");
        // A poll interval of 100 or less leaves the 500 ms default; 101 and above is taken over
        // unchanged, as in 101 → 101 and 2000 → 2000.
        QTest::newRow("0") << 0 << 500;
        QTest::newRow("100") << 100 << 500;
        QTest::newRow("101") << 101 << 101;
        QTest::newRow("2000") << 2000 << 2000;
    }
    void pollIntervalTakenOver()
    {
        QFETCH(int, poll);
        QFETCH(int, expected);
        settings->currentPollInterval = poll;
        {
            // Without a configuration the interval is not looked at.
            Railjet rj(settings.get(), 1, false);
            // This display has no loco data, so the tick never reads currentPollInterval and the
            // interval stays at 500 whatever poll is.
            rj.Tick();
            QCOMPARE(rj.display->Interval(), 500);
        }
        Railjet rj(settings.get());
        rj.Tick();
        QCOMPARE(rj.display->Interval(), expected);
    }

    void geometryKeptUnderMtd()
    {
        {
            Railjet rj(settings.get());
            // A closed window stores its geometry under "MTD" in settings; the next display built
            // reuses the size.
            rj.display->setGeometry(120, 90, 900, 560);
            rj.display->close();
            // Closing schedules the window's deletion, so the flush destroys it and the QPointer
            // turns null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!rj.display);
        }
        QVERIFY(!settings->GetWindowGeometry("MTD").isEmpty());
        Railjet again(settings.get());
        // Only the size is compared; the position is not checked.
        QCOMPARE(again.display->size(), QSize(900, 560));
    }

    void startup_data()
    {
        // Columns: the startup setting, whether a battery-voltage slot exists, the value before
        // each tick, and the expected page before the first tick and after each tick.
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("battery");
        QTest::addColumn<QList<float>>("values");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("off: main page whatever the battery") << false << true << QList<float>{0, 1} << QList<int>{0, 0, 0};
        QTest::newRow("on without battery slot: black") << true << false << QList<float>{0, 1} << QList<int>{1, 1, 1};
        // With startup on, the display opens black (page 1). A battery value of 0 keeps it black,
        // and a value of 1 switches to the load screen (page 2).
        QTest::newRow("on: 0 black, 1 load screen") << true << true << QList<float>{0, 1} << QList<int>{1, 1, 2};
        QTest::newRow("on: 0.5 no transition") << true << true << QList<float>{0.5f, 0.5f} << QList<int>{1, 1, 1};
        // Once on the load screen, a battery value of 0 does not return to black; page 2 stays.
        QTest::newRow("on: 1 then 0 in state 2") << true << true << QList<float>{1, 0} << QList<int>{1, 2, 2};
    }
    void startup()
    {
        QFETCH(bool, setting);
        QFETCH(bool, battery);
        QFETCH(QList<float>, values);
        QFETCH(QList<int>, pages);
        Settings({{"displays/startup", setting}});
        Railjet rj(settings.get());
        auto* stack = rj.Child<QStackedWidget>("stackedWidget_main");
        QCOMPARE(stack->currentIndex(), pages[0]);
        VControllerBase* slot = battery ? &rj.Add(&LocoData::Batteriespannung, 0) : nullptr;
        for (int i = 0; i < values.size(); ++i) {
            if (slot)
                slot->CtrlValue = values[i];
            rj.Tick();
            QCOMPARE(stack->currentIndex(), pages[i + 1]);
        }
        // Only rows that reached page 2 get here, and those rows all have a battery slot, so slot
        // is not null.
        if (stack->currentIndex() == 2) {
            // End of the load screen, then a battery switched off goes black again.
            rj.display->OnTimerSimulationStartup();
            QCOMPARE(stack->currentIndex(), 0);
            slot->CtrlValue = 0;
            rj.Tick();
            QCOMPARE(stack->currentIndex(), 1);
        }
    }

    void secondUnchangedTickRepaintsOnlyTheClock()
    {
        Railjet rj(settings.get());
        // Fills the display with lamps, needle, effort, LZB and brake values, so a second tick
        // with the same values has plenty it could needlessly repaint.
        rj.Add(&LocoData::Speedometer, 80).CtrlMax = 200;
        rj.Add(&LocoData::Beschleunigungsmesser, 50).CtrlMax = 300;
        rj.Add(&LocoData::Zugkraftvorwahl, 20).CtrlMax = 300;
        rj.Add(&LocoData::PZB_Active, 1);
        rj.Add(&LocoData::LZBPanelStatus, 1);
        rj.Add(&LocoData::LZBDistance, 1500);
        rj.Add(&LocoData::LZBSpeed, 100);
        rj.Add(&LocoData::Hauptschalter, 0);
        rj.Add(&LocoData::Sifa_Weg, 1);
        rj.Add(&LocoData::LocoBrakeCylinderBar, 2);
        rj.Tick();
        // Lets the first tick's paints run before the spies are attached, so only the second
        // tick's paints are counted.
        QCoreApplication::processEvents();
        QMap<QString, int> painted;
        std::vector<std::unique_ptr<PaintSpy>> spies;
        for (QWidget* widget : rj.display->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            // name is captured by value because the loop variable goes out of scope before any
            // paint event arrives.
            spies.push_back(std::make_unique<PaintSpy>(widget, [&painted, name] { ++painted[name]; }));
        }
        // Changes only the clock's second, so only the clock and its named ancestors may repaint.
        rj.train.second += 1;
        rj.Tick();
        QCoreApplication::processEvents();
        QStringList names = painted.keys();
        names.removeAll(QString());  // unnamed viewport/containers below the clock's parent
        for (const QString& name : {QString("label_clock"), QString("page_main"), QString("stackedWidget_main")})
            names.removeAll(name);
        QVERIFY2(names.isEmpty(), qPrintable(names.join(", ")));
        QVERIFY(painted.value("label_clock") > 0);
    }

    void setLabel()
    {
        ScreenInfo::SetOverride({144, 96});
        Railjet rj(settings.get());
        QLabel* label = rj.Label("label_lm7");
        rj.display->SetLabel(label, "X", kRed, kYellow, 10);
        QCOMPARE(label->text(), QString("X"));
        QCOMPARE(Back(label), kRed);
        QCOMPARE(Fore(label), kYellow);
        QCOMPARE(label->font().pointSize(), 15);
        // An empty text is painted on the display's background, whatever is passed.
        rj.display->SetLabel(label, QString(), kRed, kYellow, 10);
        QCOMPARE(Back(label), QColor(Qt::black));
        QCOMPARE(label->text(), QString());
        // A null label is ignored, with no crash.
        rj.display->SetLabel(nullptr, "X", kRed, kYellow, 10);  // ignored
    }

    // --- Messages, scroll keys and brightness --------------------------------------------

    void messages()
    {
        Railjet rj(settings.get());
        auto* list = rj.Child<QListWidget>("listWidget_message");
        rj.train.hour = 10;
        // Messages are prefixed with "HH:MM " of the train clock at the moment they are added.
        rj.display->AddMessage("Zugdaten begrenzt. Wachsamkeitstaste erwartet", 1);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QString("10:00 Zugdaten begrenzt. Wachsamkeitstaste erwartet"));
        rj.train.second = 30;
        // The message was stamped at 10:00; at 10:00:30 and 10:01:00 it stays, and at 10:01:01 the
        // time-based sweep removes it.
        rj.display->OnUdpateMessageDeleteItem();
        QCOMPARE(list->count(), 1);
        rj.train.minute = 1;
        rj.train.second = 0;
        // An explicit -1 runs the same time-based sweep as the default call above.
        rj.display->OnUdpateMessageDeleteItem(-1);
        QCOMPARE(list->count(), 1);
        rj.train.second = 1;
        rj.display->OnUdpateMessageDeleteItem(-1);
        QCOMPARE(list->count(), 0);

        // By id at once; two neighbours due together both go; the others stay in order.
        rj.display->AddMessage("a", 1);
        rj.display->AddMessage("b", 2);
        rj.display->AddMessage("c", 1);
        rj.display->AddMessage("d", 3);
        // Removing by id 1 takes "a" and "c" at once, whatever their age.
        rj.display->OnUdpateMessageDeleteItem(1);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QString("10:01 b"));
        QCOMPARE(list->item(1)->text(), QString("10:01 d"));
        rj.train.minute = 3;
        // Id 7 matches nothing, but the clock is now 10:03:01, two minutes after b and d were
        // stamped, so the time sweep removes both.
        rj.display->OnUdpateMessageDeleteItem(7);
        QCOMPARE(list->count(), 0);

        // The default argument reaches the slot by name, as the single shots call it.
        rj.display->AddMessage("e", 4);
        rj.train.minute = 5;
        // Calling by name with no arguments works only because the slot's default argument gives
        // moc an argumentless overload; "e" was stamped at 10:03:01 and is gone at 10:05:01.
        QVERIFY(QMetaObject::invokeMethod(rj.display, "OnUdpateMessageDeleteItem"));
        QCOMPARE(list->count(), 0);
    }

    // The display's longest message reads whole in the list at the size the window opens with, the
    // time in front of it, at any screen scale.
    void messageShownWholeAtOpeningSize_data()
    {
        QTest::addColumn<double>("physicalDpi");
        QTest::newRow("100 %") << 96.0;
        QTest::newRow("150 %") << 144.0;
    }
    void messageShownWholeAtOpeningSize()
    {
        QFETCH(double, physicalDpi);
        ScreenInfo::SetOverride({physicalDpi, 96});
        Railjet rj(settings.get());
        // Nested layouts post further LayoutRequest events as they settle; sixteen flushes let the
        // deepest level finish before sizes are read.
        for (int level = 0; level < 16; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The window keeps the size the form gives it, unless its fonts need more.
        if (physicalDpi == 96.0)
            QCOMPARE(rj.display->size(), QSize(801, 495));
        auto* list = rj.Child<QListWidget>("listWidget_message");
        rj.display->AddMessage("Zugdaten begrenzt. Wachsamkeitstaste erwartet", 1);
        for (int level = 0; level < 16; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        // The message, wrapped at its spaces, lies inside the list and inside its own row.
        const QRect row = list->visualItemRect(list->item(0));
        QVERIFY2(list->viewport()->rect().contains(row),
                 qPrintable(QString("row %1,%2 %3x%4 in a list of %5x%6")
                                .arg(row.x()).arg(row.y()).arg(row.width()).arg(row.height())
                                .arg(list->viewport()->width()).arg(list->viewport()->height())));
        // The item delegate keeps a margin on each side of the text.
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const QRect text = list->fontMetrics().boundingRect(QRect(0, 0, row.width() - 2 * margin, QWIDGETSIZE_MAX),
                                                            Qt::TextWordWrap, list->item(0)->text());
        QVERIFY2(text.width() <= row.width() - 2 * margin && text.height() <= row.height(),
                 qPrintable(QString("text %1x%2 in a row of %3x%4")
                                .arg(text.width()).arg(text.height()).arg(row.width()).arg(row.height())));
    }

    void pzbWachRemovesMessageOne()
    {
        Railjet rj(settings.get());
        rj.display->AddMessage("Zugdaten begrenzt. Wachsamkeitstaste erwartet", 1);
        rj.display->AddMessage("other", 2);
        // While PZB_wach is 0 nothing is removed; its change to 1 removes only the message with id
        // 1.
        VControllerBase& wach = rj.Add(&LocoData::PZB_wach, 0);
        rj.Tick();
        QCOMPARE(rj.Child<QListWidget>("listWidget_message")->count(), 2);
        wach.CtrlValue = 1;
        rj.Tick();
        QCOMPARE(rj.Child<QListWidget>("listWidget_message")->count(), 1);
    }

    void scrollKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("expected");
        // Each list has its own up and down keys; both share the same rules.
        for (const char* list : {"listWidget_message", "listWidget_BRH"}) {
            const bool brh = QByteArray(list) == "listWidget_BRH";
            const QString up = brh ? "label_BRH_top" : "label_scrollTop";
            const QString down = brh ? "label_BRH_bottom" : "label_scrollBottom";
            // Current row -1 means no selection. Up with no selection keeps none, while down
            // selects row 0. Down on an empty list keeps none, up stops at row 0, and down stops
            // at the last row.
            QTest::newRow(qPrintable(up + " no current")) << up << list << 3 << -1 << -1;
            QTest::newRow(qPrintable(down + " no current")) << down << list << 3 << -1 << 0;
            QTest::newRow(qPrintable(down + " empty")) << down << list << 0 << -1 << -1;
            QTest::newRow(qPrintable(up + " middle")) << up << list << 3 << 1 << 0;
            QTest::newRow(qPrintable(up + " top")) << up << list << 3 << 0 << 0;
            QTest::newRow(qPrintable(down + " middle")) << down << list << 3 << 1 << 2;
            QTest::newRow(qPrintable(down + " last")) << down << list << 3 << 2 << 2;
        }
    }
    void scrollKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, list);
        QFETCH(int, rows);
        QFETCH(int, current);
        QFETCH(int, expected);
        Railjet rj(settings.get());
        auto* widget = rj.Child<QListWidget>(list);
        for (int i = 0; i < rows; ++i)
            widget->addItem(QString::number(i));
        widget->setCurrentRow(current);
        QCOMPARE(widget->currentRow(), current);
        // The Latin-1 buffer lives until the end of this statement, which covers the whole Press
        // call.
        rj.Press(key.toLatin1().constData());
        QCOMPARE(widget->currentRow(), expected);
    }

    void brightnessKeys()
    {
        Railjet rj(settings.get());
        QLabel* hell = rj.Label("label_hell");
        QLabel* dunkel = rj.Label("label_dunkel");
        // Each "dunkel" press lowers brightness by 25.5 from 255, and labels show the value
        // truncated: 229.5 → 229, 178.5 → 178, down to 51. The hell key shows the level as a
        // percentage.
        const QList<int> levels{229, 204, 178, 153, 127, 102, 76, 51};
        const QStringList texts{"90 %", "80 %", "70 %", "60 %", "50 %", "40 %", "30 %", "20 %"};
        for (int i = 0; i < levels.size(); ++i) {
            rj.Press("label_dunkel");
            QCOMPARE(rj.Child<LabelRailjet>("label_clock")->brightness(), levels[i]);
            QCOMPARE(hell->text(), texts[i]);
        }
        // The ninth stores 50 silently: nothing applied, nothing shown.
        rj.display->OnRestoreButtonHellPixmap();
        QVERIFY(hell->text().isEmpty());
        QVERIFY(!hell->pixmap(Qt::ReturnByValue).isNull());
        rj.Press("label_dunkel");
        QCOMPARE(rj.Child<LabelRailjet>("label_clock")->brightness(), 51);
        QVERIFY(hell->text().isEmpty());
        rj.Press("label_hell");
        // From the stored 50, one "hell" step gives 75.5, shown as 75, and the dunkel key reads
        // 75.5/255 = 29.6 %, truncated to "29 %".
        QCOMPARE(rj.Child<LabelRailjet>("label_clock")->brightness(), 75);
        QCOMPARE(dunkel->text(), QString("29 %"));
        rj.display->OnRestoreButtonDunkelPixmap();
        QVERIFY(dunkel->text().isEmpty());
        QVERIFY(!dunkel->pixmap(Qt::ReturnByValue).isNull());

        // Night: below 128 to full, from 128 and above to 76.5.
        rj.Press("label_nacht");  // 75.5
        QCOMPARE(rj.Child<LabelRailjet>("label_clock")->brightness(), 255);
        rj.Press("label_nacht");  // 255
        QCOMPARE(rj.Child<LabelRailjet>("label_clock")->brightness(), 76);
        // From 76.5, two steps of 25.5 give 127.5, still below 128, so "Nacht" goes to full
        // brightness again.
        for (int i = 0; i < 2; ++i)
            rj.Press("label_hell");  // 127.5
        rj.Press("label_nacht");
        QCOMPARE(rj.Child<LabelRailjet>("label_clock")->brightness(), 255);
        rj.Press("label_hell");  // above 255: stays
        QCOMPARE(rj.Child<LabelRailjet>("label_clock")->brightness(), 255);
        // From 255, five steps give 229.5, 204, 178.5, 153 and 127.5; the last is shown as 127.
        for (int i = 0; i < 5; ++i)
            rj.Press("label_dunkel");  // 229.5 .. 127.5
        QCOMPARE(rj.Child<LabelRailjet>("label_clock")->brightness(), 127);
    }

    // A text dimmed with the screen keeps the lines and the place it has at full brightness, on
    // every page of both areas, at each level the keys reach: one to eight presses of "dunkel",
    // and "Nacht"; at the screen's DPI and at 1.25 and 1.5 times it (and once more on real 120
    // and 144 dpi screens). The two-line title of "Daten ansehen" was laid out anew when dimmed,
    // with a width and margin of its own: "Zugdaten PZB/LZB" lost its top and "Grunddaten"
    // wrapped onto a third line, cut in half.
    void dimmedTextsKeepTheirLines_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("dunkel");
        for (double ratio : {1.0, 1.25, 1.5}) {
            for (int presses = 1; presses <= 8; ++presses)
                QTest::addRow("x%.2f, dunkel %d", ratio, presses) << ratio << presses;
            // No presses of "dunkel": "Nacht".
            QTest::addRow("x%.2f, Nacht", ratio) << ratio << 0;
        }
    }
    void dimmedTextsKeepTheirLines()
    {
        QFETCH(double, ratio);
        QFETCH(int, dunkel);
        SKIP_EMULATED_SCALE_ON_SCALED_SCREEN(ratio != 1.0);
        ScreenInfo::SetOverride({96 * ratio, 96});
        Railjet rj(settings.get());
        QVERIFY(QTest::qWaitForWindowExposed(rj.display.data()));
        if (dunkel == 0)
            rj.Press("label_nacht");
        for (int press = 0; press < dunkel; ++press)
            rj.Press("label_dunkel");
        // Each row must actually dim the screen; 255 would leave nothing to compare.
        QVERIFY(rj.Child<LabelRailjet>("label_clock")->brightness() < 255);
        auto* left = rj.Child<QStackedWidget>("stackedWidget_left");
        auto* right = rj.Child<QStackedWidget>("stackedWidget_right");
        QStringList moved;
        int looked = 0;
        for (QStackedWidget* stack : {left, right})
            for (int page = 0; page < stack->count(); ++page) {
                // Shows one page of the stack being walked and keeps the other stack on page 0, so
                // every page is inspected once.
                left->setCurrentIndex(stack == left ? page : 0);
                right->setCurrentIndex(stack == right ? page : 0);
                for (int level = 0; level < 16; ++level)
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                const QString where = QString("%1 %2: ").arg(stack->objectName()).arg(page);
                // Lists texts whose lines or placement differ between the dimmed and
                // full-brightness renderings of the current pages.
                for (const QString& text : WidgetImage::DimmedTextsMoved(*rj.display))
                    moved << where + text;
                ++looked;
                // If LOKARION_SAVE_SCREENS is set, a screenshot of each page is saved into that
                // directory, named after the data row and the page.
                if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
                    rj.display->grab().save(QString("%1/%2 %3.png")
                                                .arg(qEnvironmentVariable("LOKARION_SAVE_SCREENS"),
                                                     QString::fromLatin1(QTest::currentDataTag()), where));
            }
        // The two stacks hold twelve pages between them; a changed count fails here before any
        // page could be skipped unnoticed.
        QCOMPARE(looked, 12);
        QVERIFY2(moved.isEmpty(), qPrintable(moved.join("\n")));
    }

    void brightnessReachesEveryLabelAndKey()
    {
        Railjet rj(settings.get());
        rj.Press("label_dunkel");
        const QList<LabelRailjet*> labels = rj.display->findChildren<LabelRailjet*>();
        const QList<ClickedLabelRailjet*> keys = rj.display->findChildren<ClickedLabelRailjet*>();
        // The exact counts pin the form: a label or key added or removed shows up here, and every
        // one must have taken the one-press level of 229.
        QCOMPARE(labels.size(), 78);
        QCOMPARE(keys.size(), 82);
        for (LabelRailjet* label : labels)
            QVERIFY2(label->brightness() == 229, qPrintable(label->objectName()));
        for (ClickedLabelRailjet* key : keys)
            QVERIFY2(key->brightness() == 229, qPrintable(key->objectName()));
        // The LZB bar is of neither class and keeps its look.
        QVERIFY(!qobject_cast<LabelRailjet*>(rj.Child<QWidget>("label_lzb_display")));
    }

    void closedDuringBrightnessTextAndLoadScreen()
    {
        Settings({{"displays/startup", true}});
        Railjet rj(settings.get());
        rj.Add(&LocoData::Batteriespannung, 1);
        rj.Tick();
        // The battery value of 1 puts the display on the load screen before the keys are pressed.
        QCOMPARE(rj.Child<QStackedWidget>("stackedWidget_main")->currentIndex(), 2);
        rj.Press("label_dunkel");
        // The brightness keys start single shots; the window is closed while those and the load
        // screen are still pending.
        rj.Press("label_hell");
        rj.display->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!rj.display);
        // The single shots had the window as context and died with it.
        QTest::qWait(50);
    }

    // The needle processes events while it steps; a close there stops the walk after that
    // call and deletes the window once the tick has returned.
    void closedDuringNeedleSweep()
    {
        Railjet rj(settings.get());
        // A high speed makes the needle step, and processing events during those steps lets the
        // queued close run in the middle of the tick.
        rj.Add(&LocoData::Speedometer, 200).CtrlMax = 250;
        rj.Add(&LocoData::Hauptschalter, 0);
        QPointer<QuietRailjet> display = rj.display;
        // The window is the context, so the close runs only while the window still exists.
        QTimer::singleShot(0, display, [display] { display->close(); });
        rj.Tick();
        QVERIFY(display);
        QVERIFY(display->IsClosing());
        // With the main switch at 0, lamps would show "H\naus" on label_lm13; the empty text shows
        // the update stopped after the needle.
        QVERIFY(rj.Label("label_lm13")->text().isEmpty());  // the walk stopped after the needle
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!display);
        // Closing in the middle of a tick still stores the window geometry.
        QVERIFY(!settings->GetWindowGeometry("MTD").isEmpty());
    }

    // --- The walk -------------------------------------------------------------------------

    void lamps_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("configTyp");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<int>("pointSize");
        const QColor black(Qt::black), white(Qt::white);
        // Returns the new row so the columns can be chained onto it.
        auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        // Columns: the slot key, its value, the loco's ConfigTyp, the label looked at, and the
        // expected text, colours and point size.
        row("door 0") << "Tuer_LM" << 0.f << 1 << "label_lm_tuer" << "T" << QColor(41, 41, 152) << white << 20;
        row("door 0.5") << "Tuer_LM" << 0.5f << 1 << "label_lm_tuer" << "" << black << white << 20;
        row("door 1") << "Tuer_LM" << 1.f << 1 << "label_lm_tuer" << "T" << kYellow << black << 20;
        // Rows ending in "unchanged" expect the label's untouched look: empty, black on white, 12
        // pt. For example, door 0.25 leaves the lamp alone, while door 0.5 actively blanks it at
        // 20 pt.
        row("door 0.25 unchanged") << "Tuer_LM" << 0.25f << 1 << "label_lm_tuer" << "" << black << white << 12;
        row("sifa 0") << "Sifa_Weg" << 0.f << 1 << "label_sifa" << "" << black << black << 10;
        row("sifa 2") << "Sifa_Weg" << 2.f << 1 << "label_sifa" << "SIFA" << white << black << 15;
        row("sifa -1 unchanged") << "Sifa_Weg" << -1.f << 1 << "label_sifa" << "" << black << white << 12;
        row("bus bar 0") << "Zugsammelschiene" << 0.f << 1 << "label_lm8" << "ZS\naus" << QColor(180, 180, 180) << black << 15;
        row("bus bar 1") << "Zugsammelschiene" << 1.f << 1 << "label_lm8" << "" << black << white << 15;
        row("main switch 0") << "Hauptschalter" << 0.f << 1 << "label_lm13" << "H\naus" << QColor(102, 102, 102) << white << 15;
        // NaN for the main switch blanks the lamp at 15 pt rather than leaving it untouched.
        row("main switch NaN") << "Hauptschalter" << std::numeric_limits<float>::quiet_NaN() << 1 << "label_lm13" << "" << black << white << 15;
        row("PZB_State") << "PZB_State" << 1.f << 1 << "label_lm6" << "PZB" << kBlue << white << 18;
        // The same PZB_State value with ConfigTyp 2 leaves label_lm6 untouched.
        row("PZB_State other type") << "PZB_State" << 1.f << 2 << "label_lm6" << "" << black << white << 12;
        row("PZB85 1") << "PZB85" << 1.f << 1 << "label_lm2" << "85" << black << white << 20;
        // PZB85 with value 3 lights label_lm4 with "55" rather than label_lm2.
        row("PZB85 3") << "PZB85" << 3.f << 1 << "label_lm4" << "55" << black << white << 20;
        row("PZB70 1") << "PZB70" << 1.f << 1 << "label_lm3" << "1000\nHz" << black << kYellow << 10;
        row("1000Hz 2") << "PZB1000Hz" << 2.f << 1 << "label_lm4" << "1000\nHz" << kYellow << black << 10;
        row("500Hz 1") << "PZB500Hz" << 1.f << 1 << "label_lm3" << "500\nHz" << kRed << black << 10;
        row("LZB S") << "LZB_ML_S" << 1.f << 1 << "label_lm2" << "S" << kRed << white << 20;
        row("LZB G") << "LZB_ML_G" << 1.f << 1 << "label_lm2" << "G" << kRed << white << 20;
        row("LZB B") << "LZB_ML_B" << 1.f << 1 << "label_lm1" << "B" << kBlue << white << 18;
        row("LZB B 0") << "LZB_ML_B" << 0.f << 1 << "label_lm1" << "" << black << white << 18;
        row("Befehl 40 before Zugart") << "PZBBefehl40" << 1.f << 1 << "label_lm5" << "" << black << white << 12;
        row("Ende without LZB") << "LZB_ML_ENDE" << 1.f << 1 << "label_lm5" << "" << black << white << 12;
    }
    void lamps()
    {
        QFETCH(QString, function);
        QFETCH(float, value);
        QFETCH(int, configTyp);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QColor, background);
        QFETCH(QColor, foreground);
        QFETCH(int, pointSize);
        Railjet rj(settings.get(), configTyp);
        // Looks the slot up by its key name and registers it as Add does, with id 1 and secondId
        // 1000.
        VControllerBase* slot = rj.loco.SlotByKey(function);
        QVERIFY(slot);
        slot->CtrlID = 1;
        slot->CtrlValue = value;
        slot->secondId = 1000;
        rj.loco.configuredSlots.append(slot);
        rj.Tick();
        QLabel* lamp = rj.Label(label);
        QCOMPARE(lamp->text(), text);
        QCOMPARE(Back(lamp), background);
        QCOMPARE(Fore(lamp), foreground);
        QCOMPARE(lamp->font().pointSize(), pointSize);
    }
};

LOKARION_TEST_MAIN(TestRailjetMfa)
#include "tst_RailjetMfa.moc"
