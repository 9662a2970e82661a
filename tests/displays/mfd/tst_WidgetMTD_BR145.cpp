/*
 * Tests the BR 145 MTD window. The Mtd fixture bundles a settings store, TrainData, LocoData and
 * the window. It loads locomotive configurations from files through LocoData::ReadFile, writes
 * simulator values into controller slots and calls the one-second update handler directly, so
 * every test drives updates without waiting for timers. The results are read as label texts, bar
 * values and ranges through Text, as palette colours, and as pixels of grabbed images probed at
 * points derived from widget geometry. The static EnergyStep arithmetic is tested on its own, and
 * private window state (menu state, energy counters, day mode) is read or set through static
 * accessors of the test class.
 */
#include "AnalogClock.h"
#include "AppSettings.h"
#include "LocoData.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "ValueBar.h"
#include "ValueBarGeometry.h"
#include "WidgetImage.h"
#include "WidgetMTD_BR145.h"

#include <QPushButton>
#include <QStackedWidget>
#include <cmath>
#include <limits>

using WidgetImage::Polar;

namespace {
// Expected colours, compared exactly or within a per-channel tolerance against palettes and
// grabbed pixels.
const QColor PageDay(191, 191, 191);
const QColor PageNight(30, 30, 30);
const QColor OnBlue(2, 0, 208);
const QColor OnYellow(255, 255, 1);
const QColor OffLightBlue(191, 202, 255);
const QColor BarBlue(0, 0, 255);

// A BR 145 MTD with its own settings, train data and configuration.
struct Mtd
{
    // Members are built in declaration order, so settings exists before the window receives
    // settings.get(). On destruction the window goes first, before the train data, loco data and
    // settings it was handed.
    explicit Mtd(const QVariantMap& extra = {})
        : settings(MakeSettings(extra))
        , window(settings.get(), 0)
    {
        // The window is given pointers to the fixture's own data, so tests change train and loco
        // fields directly and see the effect at the next Tick.
        window.SetTrainData(&train);
        window.SetLocoData(&loco);
    }
    static std::unique_ptr<AppSettings> MakeSettings(const QVariantMap& extra)
    {
        TestSettingsFile::Write(extra);
        return std::make_unique<AppSettings>();
    }
    // Reads the configuration the way the main window does: from a file.
    void Load(const QByteArray& config)
    {
        // Each Load writes to a new numbered file (loco1.cfg, loco2.cfg, ...) in the work folder,
        // so a second configuration in one test never reuses the first file.
        const QString path = TestSettingsFile::WorkFolder() + QString("/loco%1.cfg").arg(++files);
        // A failing QVERIFY here returns only from Load; the calling test keeps running and its
        // later checks still execute.
        QVERIFY(TestFiles::Write(path, config));
        QVERIFY(loco.ReadFile(path));
    }
    // Sets the slot's live value as the simulator would; it shows only after the next Tick.
    void Live(const QString& key, float value) { loco.SlotByKey(key)->CtrlValue = value; }
    // Runs one update synchronously instead of waiting for the window's timer.
    void Tick() { window.OnUpdateSecondTimer(); }
    template <typename T = QLabel>
    T* Get(const QString& name) const
    {
        // A missing widget name aborts the whole run with qFatal, instead of handing back a null
        // pointer that would crash later.
        T* widget = window.findChild<T*>(name);
        if (!widget)
            qFatal("no %s", qPrintable(name));
        return widget;
    }
    QStackedWidget* Pages() const { return Get<QStackedWidget>("stackedWidget"); }
    // Finds the first button whose caption matches and sends a press followed by a release, so the
    // click is delivered as a full click. If no button matches, QFAIL ends only this helper.
    void Press(const QString& caption)
    {
        for (QAbstractButton* key : window.findChildren<QAbstractButton*>())
            if (key->text() == caption) {
                QTest::mousePress(key, Qt::LeftButton);
                QTest::mouseRelease(key, Qt::LeftButton);
                return;
            }
        QFAIL("no such key");
    }
    // A point of `widget` in window coordinates.
    QPoint At(const QWidget* widget, const QPoint& point) const { return widget->mapTo(&window, point); }

    // Declared before window so that the window can be constructed with it; see the constructor.
    std::unique_ptr<AppSettings> settings;
    TrainData train;
    LocoData loco;
    WidgetMTD_BR145 window;
    // Numbers the configuration files written by Load.
    int files = 0;
};

// The pixel nearest in colour to `expected` within one pixel of `point`: a probe on a thin
// antialiased hand that does not depend on where the line falls between pixel centres.
QColor Nearest(const QImage& image, const QPoint& point, const QColor& expected)
{
    // Starts from the centre pixel and scans the 3x3 block around it, keeping the pixel with the
    // smallest sum of channel differences. For an expected black, a neighbour (20,20,20) at
    // distance 60 beats a centre (128,128,128) at 384. Ties keep the pixel found earlier.
    QColor best = image.pixelColor(point);
    auto distance = [&](const QColor& c) {
        return qAbs(c.red() - expected.red()) + qAbs(c.green() - expected.green()) + qAbs(c.blue() - expected.blue());
    };
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = image.pixelColor(point + QPoint(dx, dy));
            if (distance(c) < distance(best))
                best = c;
        }
    return best;
}

// A label drawn on its own (also on a page not shown).
WidgetImage::Look Drawn(QLabel* label) { return WidgetImage::LookOf(label->grab().toImage(), label->contentsRect()); }

// Maps a key to the displayed string. "caption" gives the voltage bar's caption label, and
// "bar:NAME" gives that bar's value as a number. "range:NAME" gives "min..max", such as "0..80"
// for valueBarFM4, and any other key is read as a QLabel's text.
QString Text(const Mtd& mtd, const QString& name)
{
    if (name == "caption")
        return mtd.Get<ValueBar>("valueBarOberleitungspannung")->captionLabel()->text();
    if (name.startsWith("bar:"))
        return QString::number(mtd.Get<ValueBar>(name.mid(4))->value());
    if (name.startsWith("range:")) {
        const ValueBar* bar = mtd.Get<ValueBar>(name.mid(6));
        return QString("%1..%2").arg(bar->minimum()).arg(bar->maximum());
    }
    return mtd.Get(name)->text();
}
}

// Lets QVariantMap serve as a column type in the data-driven tests.
Q_DECLARE_METATYPE(QVariantMap)

class TestWidgetMTD_BR145 : public QObject
{
    Q_OBJECT

    static int& MenuState(WidgetMTD_BR145& window) { return window.menuState; }
    // Read-only views of the two energy counters and the day flag. MenuState, above, returns a
    // reference so tests can set the page state directly.
    static float Consumed(const WidgetMTD_BR145& window) { return window.energyConsumed; }
    static float Regenerated(const WidgetMTD_BR145& window) { return window.energyRegenerated; }
    static bool DayMode(const WidgetMTD_BR145& window) { return window.dayMode; }

    // The window on the screen at `page`, by night after one "kont".
    static bool ShowPage(Mtd& mtd, int page, bool night)
    {
        // A fixed size keeps pixel positions derived from widget geometry reproducible.
        mtd.window.resize(800, 500);
        mtd.window.show();
        // Returns false instead of failing here, so the caller's QVERIFY reports the failure in
        // the test itself.
        if (!QTest::qWaitForWindowExposed(&mtd.window))
            return false;
        // The window starts in day mode, and one "kont" press switches it to night.
        if (night)
            mtd.Press("kont");
        // The menu state is set before the tick, so the update fills the requested page's widgets.
        // Only then is the stacked page switched, and processEvents lets it repaint before a grab.
        MenuState(mtd.window) = page;
        mtd.Tick();
        mtd.Pages()->setCurrentIndex(page);
        QCoreApplication::processEvents();
        return true;
    }

private slots:
    void cleanup() { TestSettingsFile::Remove(); }

    void construction_data()
    {
        QTest::addColumn<bool>("startup");
        QTest::newRow("plain") << false;
        QTest::newRow("start-up setting") << true;
    }
    // The start-up setting must not change the initial state. The window reports page 2 while the
    // stack shows index 0, and keys 2 and 7 are active. The current bar starts at 200 of 0..600
    // and the voltage bar at 15 of 10..20.
    void construction()
    {
        QFETCH(bool, startup);
        Mtd mtd({{"displays/startup", startup}});
        QCOMPARE(mtd.window.GetPage(), 2);
        QCOMPARE(mtd.Pages()->currentIndex(), 0);
        QCOMPARE(mtd.Get<QWidget>("page_main")->objectName(), QString("page_main"));
        for (int digit = 0; digit <= 9; ++digit)
            QCOMPARE(mtd.Get<QWidget>(QString("pushButton_%1").arg(digit))->cursor().shape(),
                     digit == 2 || digit == 7 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QCOMPARE(Text(mtd, "range:valueBarOberleitungStrom"), QString("0..600"));
        QCOMPARE(Text(mtd, "bar:valueBarOberleitungStrom"), QString("200"));
        QCOMPARE(Text(mtd, "range:valueBarOberleitungspannung"), QString("10..20"));
        QCOMPARE(Text(mtd, "bar:valueBarOberleitungspannung"), QString("15"));
        QCOMPARE(Text(mtd, "range:valueBarFM4"), QString("0..80"));
        QVERIFY(mtd.Get<QPushButton>("pushButton_5")->styleSheet().contains("border-color: rgb(150,150,150);"));
        QVERIFY(DayMode(mtd.window));
        QCOMPARE(MenuState(mtd.window), 0);
        // Plain text keeps a train number containing markup from being rendered as rich text; see
        // trainNumberIsPlainText.
        QCOMPARE(mtd.Get("label_Zugnummer")->textFormat(), Qt::PlainText);
    }

    // An unchanged text changes nothing, not even the colours: the start indications keep
    // the form's look.
    void indicatorOnlyWithItsText()
    {
        Mtd mtd;
        QLabel* label = mtd.Get("label_hauptschalter_2");
        QCOMPARE(label->text(), QString("Ein"));
        const QPalette before = label->palette();
        // The same text as the form's must leave autoFillBackground and the palette untouched.
        mtd.window.SetIndicator(label, "Ein", true, 2);
        QVERIFY(!label->autoFillBackground());
        QCOMPARE(label->palette(), before);
        // A changed text in style 2, when off, fills the label with light blue.
        mtd.window.SetIndicator(label, "Aus", false, 2);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Inactive, QPalette::Window), OffLightBlue);
        // Switching back on in style 2 gives yellow with black text, in every colour group.
        mtd.window.SetIndicator(label, "Ein", true, 2);
        QCOMPARE(label->palette().color(QPalette::Disabled, QPalette::Window), OnYellow);
        QCOMPARE(label->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
        // A null label must be ignored without a crash.
        mtd.window.SetIndicator(nullptr, "x", true, 1);
    }

    void dayAndNight()
    {
        Mtd mtd;
        QWidget* page = mtd.Get<QWidget>("page_main");
        QLabel* status = mtd.Get("label_statusmelder2");
        // Each "kont" press toggles between day and night. It also recolours the page, its text
        // and the key borders, as checked below.
        mtd.Press("kont");
        QVERIFY(!DayMode(mtd.window));
        QCOMPARE(page->palette().color(QPalette::Window), PageNight);
        QCOMPARE(page->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(mtd.Get<QPushButton>("pushButton_1")->styleSheet().contains("border-color: rgb(255,255,255);"));
        // An off indication in style 1 takes the background of the mode it is set in.
        mtd.window.SetIndicator(status, "x", false, 1);
        QCOMPARE(status->palette().color(status->backgroundRole()), PageNight);
        mtd.Press("kont");
        QVERIFY(DayMode(mtd.window));
        QCOMPARE(page->palette().color(QPalette::Window), PageDay);
        QCOMPARE(page->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(mtd.Get<QPushButton>("pushButton_1")->styleSheet().contains("border-color: rgb(150,150,150);"));
        QVERIFY(mtd.Get<QToolButton>("toolButton_top")->styleSheet().contains("color: rgb(150,150,150);"));
        mtd.window.SetIndicator(status, "", false, 1);
        QCOMPARE(status->palette().color(status->backgroundRole()), PageDay);
    }

    // The status line and the main switch's caption read in the mode shown, whatever mode
    // their text came in: the status line's message comes without colours of its own, and
    // black on the night screen or a day-grey bar across it were unreadable. Steps: "on" and
    // "off" a tick with the main switch so, "kont" the key.
    void indicatorsAcrossKont_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("emptied by day, night") << "off on kont";
        QTest::newRow("emptied at night, message by day") << "kont off on kont off";
        QTest::newRow("emptied by day, message at night") << "off on kont off";
        QTest::newRow("HS-Aus set at night") << "on kont off";
        QTest::newRow("off and on with kont between") << "on kont off kont on kont off kont";
    }
    void indicatorsAcrossKont()
    {
        QFETCH(QString, steps);
        Mtd mtd;
        // Configures the main switch slot, so that "on" and "off" steps have a value to write.
        mtd.Load("Hauptschalter=5:HS:0:0:1:0:0:0:0\n");
        mtd.window.resize(800, 500);
        mtd.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mtd.window));
        QLabel* caption = mtd.Get<ValueBar>("valueBarOberleitungspannung")->captionLabel();
        const QList<QLabel*> lines = {mtd.Get("label_statusmelder2"), mtd.Get("label_statusmelder2_2")};
        bool night = false;
        // Steps are space-separated; night tracks the mode that each check expects.
        const QStringList list = steps.split(' ');
        for (int i = 0; i < list.size(); ++i) {
            const QString& step = list[i];
            if (step == "kont") {
                mtd.Press("kont");
                night = !night;
            } else {
                // The main switch value reaches the labels only through the tick that follows.
                mtd.Live("Hauptschalter", step == "on" ? 1 : 0);
                mtd.Tick();
            }
            const QColor screen = night ? PageNight : PageDay;
            const QColor text = night ? QColor(Qt::white) : QColor(Qt::black);
            const QByteArray where = QString("after step %1 (%2)").arg(i + 1).arg(step).toUtf8();
            // When LOKARION_SAVE_SCREENS names a folder, each step's screen is saved there under
            // the data tag and step for inspection.
            if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
                mtd.window.grab().save(QString("%1/%2 %3.png").arg(qEnvironmentVariable("LOKARION_SAVE_SCREENS"),
                                                                  QTest::currentDataTag(), QString(where)));
            // Both status lines must show the mode's page background within 1 per channel. Their
            // ink is checked within 40, and only when they hold text.
            for (QLabel* line : lines) {
                const WidgetImage::Look look = Drawn(line);
                COMPARE_COLOR_WITHIN(look.background, screen, 1, where + ": " + line->objectName().toUtf8());
                if (!line->text().isEmpty())
                    COMPARE_COLOR_WITHIN(look.ink, text, 40, where + ": text of " + line->objectName().toUtf8());
            }
            // With the main switch on, the caption reads "HS-Ein" and is expected white on blue;
            // otherwise it takes the mode's own colours.
            const bool on = caption->text() == "HS-Ein";
            const WidgetImage::Look look = Drawn(caption);
            COMPARE_COLOR_WITHIN(look.background, on ? OnBlue : screen, 1, where + ": caption");
            COMPARE_COLOR_WITHIN(look.ink, on ? QColor(Qt::white) : text, 40, where + ": caption's text");
        }
    }

    // Every text on every page reads in the mode shown. Texts on areas that keep their light
    // colour by night (the entry's digit cells, its yellow box, the help cells) took the night
    // page's white, and the energy counters' light blue and yellow stood on the day grey.
    void everyTextReadable_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("night");
        for (bool night : {false, true})
            for (int page = 0; page < 7; ++page)
                QTest::newRow(qPrintable(QString("page %1 %2").arg(page).arg(night ? "night" : "day"))) << page << night;
    }
    void everyTextReadable()
    {
        QFETCH(int, page);
        QFETCH(bool, night);
        Mtd mtd;
        // Main switch, current and voltage are configured, and the switch is held off so its
        // message and off indications appear on the pages.
        mtd.Load("Hauptschalter=5:HS:0:0:1:0:0:0:0\nOberstrom=7:I:0:0:600:0:0:0:0\nSpannung=8:U:0:0:20:15:10:20:0\n");
        mtd.Live("Hauptschalter", 0);
        QVERIFY(ShowPage(mtd, page, night));
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            mtd.window.grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/" + QTest::currentDataTag() + ".png");
        int texts = 0;
        // FaintTexts lists texts it reports at the threshold 3.0 and counts the texts it examined.
        // The count must reach three, so a page drawn without texts cannot pass trivially.
        const QStringList faint = WidgetImage::FaintTexts(mtd.window, 3.0, &texts);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join("; ")));
        QVERIFY(texts >= 3);
    }

    void captions()
    {
        Mtd mtd;
        // The ten captions follow the same order as SetButtonsActive: the first argument labels
        // key 1, the seventh key 7 and the last key 0.
        mtd.window.SetButtonCaptions("An-\ntriebe", "W", "", "Zug-\nbesy", "", "", "Z/Br", "", "EV0", "");
        QCOMPARE(mtd.Get("label_button1")->text(), QString("An-\ntriebe"));
        QCOMPARE(mtd.Get("label_button7")->text(), QString("Z/Br"));
        QCOMPARE(mtd.Get("label_button0")->text(), QString());
    }

    // The clock of the page the menu state shows; hour -1 (no simulator time yet) gives
    // no date and a clock without hands.
    void clock()
    {
        Mtd mtd;
        mtd.train.hour = 14;
        mtd.train.minute = 10;
        mtd.train.second = 30;
        mtd.Tick();
        // The date is built from today's date and the train's time, and formatted by the system
        // locale, so the expectation follows the machine it runs on.
        const QDateTime expected(QDate::currentDate(), QTime(14, 10, 30));
        const QString date = QLocale::system().toString(expected, "ddd, dd.MM.yy");
        QCOMPARE(mtd.Get("label_DateTime")->text(), date);
        // The second date label keeps its form text after this tick.
        QCOMPARE(mtd.Get("label_DateTime_2")->text(), QString("Mo, 02.05.11"));

        // Menu state 2 updates label_date and label_time.
        MenuState(mtd.window) = 2;
        mtd.Tick();
        QCOMPARE(mtd.Get("label_date")->text(), date);
        QCOMPARE(mtd.Get("label_time")->text(), QString("14:10:30"));
        // State 4 updates label_time_2 only, so label_time keeps the earlier 14:10:30.
        MenuState(mtd.window) = 4;
        mtd.train.second = 31;
        mtd.Tick();
        QCOMPARE(mtd.Get("label_time_2")->text(), QString("14:10:31"));
        QCOMPARE(mtd.Get("label_time")->text(), QString("14:10:30"));
        // In state 5, neither label_time_2 nor label_time_3 takes the train time 14:10:32.
        MenuState(mtd.window) = 5;
        mtd.train.second = 32;
        mtd.Tick();
        QCOMPARE(mtd.Get("label_time_2")->text(), QString("14:10:31"));
        QCOMPARE(mtd.Get("label_time_3")->text(), QString("13:32:03"));

        MenuState(mtd.window) = 0;
        // An hour of -1 clears the date label, and so does an invalid QDateTime passed to
        // UpdateClock directly.
        mtd.train.hour = -1;
        mtd.Tick();
        QCOMPARE(mtd.Get("label_DateTime")->text(), QString());
        mtd.window.UpdateClock(QDateTime());
        QCOMPARE(mtd.Get("label_DateTime")->text(), QString());
    }

    // Values through configurations read from files, one tick each.
    void liveValues_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QVariantMap>("live");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("distance");
        QTest::addColumn<QVariantMap>("expected");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // In these rows the later of two messages wins: with both the main switch and the
        // pantograph off, the status line shows the message of the slot listed last in the file.
        QTest::newRow("main switch fixed on")
            << QByteArray("Hauptschalter=-1:HS:0:0:1:1:0:0:0\n") << QVariantMap() << 0.0 << 0.0
            << QVariantMap{{"caption", "HS-Ein"}, {"label_hauptschalter_2", "Ein"}, {"label_statusmelder2", ""}};
        QTest::newRow("main switch off") << QByteArray("Hauptschalter=5:HS:0:0:1:0:0:0:0\n")
                                         << QVariantMap{{"Hauptschalter", 0}} << 0.0 << 0.0
                                         << QVariantMap{{"caption", "HS-Aus"},
                                                        {"label_hauptschalter_2", "Aus"},
                                                        {"label_statusmelder2", "Hauptschalter einschalten"},
                                                        {"label_statusmelder2_2", "Hauptschalter einschalten"}};
        QTest::newRow("configurator order: the pantograph wins")
            << QByteArray("Hauptschalter=5:HS:0:0:1:0:0:0:0\nStromabnehmerStatus=6:SA:0:0:1:0:0:0:0\n")
            << QVariantMap{{"Hauptschalter", 0}, {"StromabnehmerStatus", 0}} << 0.0 << 0.0
            << QVariantMap{{"label_statusmelder2", "SA heben"}, {"label_stromabnehmerstatus", "unten"}};
        QTest::newRow("the later slot wins")
            << QByteArray("StromabnehmerStatus=6:SA:0:0:1:0:0:0:0\nHauptschalter=5:HS:0:0:1:0:0:0:0\n")
            << QVariantMap{{"Hauptschalter", 0}, {"StromabnehmerStatus", 0}} << 0.0 << 0.0
            << QVariantMap{{"label_statusmelder2", "Hauptschalter einschalten"}};
        QTest::newRow("pantograph up") << QByteArray("StromabnehmerStatus=6:SA:0:0:1:0:0:0:0\n")
                                       << QVariantMap{{"StromabnehmerStatus", 1}} << 0.0 << 0.0
                                       << QVariantMap{{"label_stromabnehmerstatus", "oben"}, {"label_statusmelder2", ""}};
        // The voltage bar shows the configured 15 despite the live 0, on a 0..20 range.
        QTest::newRow("standard voltage wins") << QByteArray("Spannung=8:U:0:0:20:15:0:0:0\n")
                                               << QVariantMap{{"Spannung", 0}} << 0.0 << 0.0
                                               << QVariantMap{{"bar:valueBarOberleitungspannung", "15"},
                                                              {"range:valueBarOberleitungspannung", "0..20"}};
        QTest::newRow("voltage in its over range")
            << QByteArray("Spannung=8:U:0:0:30000:0:10:20:0\n") << QVariantMap{{"Spannung", 15.7}} << 0.0 << 0.0
            << QVariantMap{{"bar:valueBarOberleitungspannung", "15"}, {"range:valueBarOberleitungspannung", "10..20"}};
        // Scaled current: 0.5 of the value 1 fills 500 of a 0..1000 bar; with a divisor of 0, 250
        // stays 250.
        QTest::newRow("current scaled") << QByteArray("Oberstrom=7:I:0:0:1:0:0:1000:1\n")
                                        << QVariantMap{{"Oberstrom", 0.5}} << 0.0 << 0.0
                                        << QVariantMap{{"bar:valueBarOberleitungStrom", "500"},
                                                       {"range:valueBarOberleitungStrom", "0..1000"}};
        QTest::newRow("current divisor 0 unscaled")
            << QByteArray("Oberstrom=7:I:0:0:0:0:0:1000:1\n") << QVariantMap{{"Oberstrom", 250}} << 0.0 << 0.0
            << QVariantMap{{"bar:valueBarOberleitungStrom", "250"}};
        // The effort bars show a quarter of the effort: 200 kN gives 50. With braking, -150 kN
        // gives -37 from -37.5, and -40 kN gives -10.
        QTest::newRow("effort") << QByteArray("Beschleunigungsmesser=9:F:0:0:300:0:0:0:0\n")
                                << QVariantMap{{"Beschleunigungsmesser", 200}} << 0.0 << 0.0
                                << QVariantMap{{"label_zugkraftsumme", "200 kN"},
                                               {"bar:valueBarFM1", "50"},
                                               {"bar:valueBarFM4", "50"},
                                               {"range:valueBarFM2", "0..80"}};
        QTest::newRow("effort scaled, braking")
            << QByteArray("Beschleunigungsmesser=9:F:0:-1:1:0:-300:300:1\n")
            << QVariantMap{{"Beschleunigungsmesser", -0.5}} << 0.0 << 0.0
            << QVariantMap{{"label_zugkraftsumme", "-150 kN"}, {"bar:valueBarFM3", "-37"}};
        QTest::newRow("effort scaled, divisor 0")
            << QByteArray("Beschleunigungsmesser=9:F:0:0:0:0:-300:300:1\n")
            << QVariantMap{{"Beschleunigungsmesser", -40}} << 0.0 << 0.0
            << QVariantMap{{"label_zugkraftsumme", "-40 kN"}, {"bar:valueBarFM3", "-10"}};
        // On display 9 with ConfigTyp 2, -100 shows -50 kN, its bar -12 from -12.5, and the range
        // widens to 0..90. Display 3 keeps both the value and 0..80.
        QTest::newRow("vR on display 9")
            << QByteArray("ConfigTyp=2\nDisplay=9\nBeschleunigungsmesser=9:F:0:-300:300:0:0:0:0\n")
            << QVariantMap{{"Beschleunigungsmesser", -100}} << 0.0 << 0.0
            << QVariantMap{{"label_zugkraftsumme", "-50 kN"}, {"bar:valueBarFM2", "-12"}, {"range:valueBarFM4", "0..90"}};
        QTest::newRow("vR on display 3 keeps the scale")
            << QByteArray("ConfigTyp=2\nDisplay=3\nBeschleunigungsmesser=9:F:0:-300:300:0:0:0:0\n")
            << QVariantMap{{"Beschleunigungsmesser", -100}} << 0.0 << 0.0
            << QVariantMap{{"label_zugkraftsumme", "-100 kN"}, {"range:valueBarFM4", "0..80"}};
        // Cab 2 flips the two cab labels; cab 3 is outside both and leaves the start texts.
        QTest::newRow("cab 2") << QByteArray("Fuehrerstand=4:C:0:0:2:0:0:0:0\n") << QVariantMap{{"Fuehrerstand", 2}}
                               << 0.0 << 0.0
                               << QVariantMap{{"label_fuehrerstand1", "nein"}, {"label_fuehrerstand2", "ja"}};
        QTest::newRow("cab 3 changes nothing")
            << QByteArray("Fuehrerstand=4:C:0:0:2:0:0:0:0\n") << QVariantMap{{"Fuehrerstand", 3}} << 0.0 << 0.0
            << QVariantMap{{"label_fuehrerstand1", "ja"}, {"label_fuehrerstand2", "nein"}};
        QTest::newRow("battery fixed") << QByteArray("Batteriespannung=-1:B:0:0:0:110:0:0:0\n") << QVariantMap()
                                       << 0.0 << 0.0 << QVariantMap{{"label_Batteriespannung", "110.0 V="}};
        QTest::newRow("battery with a fraction")
            << QByteArray("Batteriespannung=3:B:0:0:200:0:0:0:0\n") << QVariantMap{{"Batteriespannung", 24.5}}
            << 0.0 << 0.0 << QVariantMap{{"label_Batteriespannung", "24.5 V="}};
        QTest::newRow("train bus off") << QByteArray("Zugsammelschiene=2:Z:0:0:1:0:0:0:0\n")
                                       << QVariantMap{{"Zugsammelschiene", 0}} << 0.0 << 0.0
                                       << QVariantMap{{"label_Zugsammelschiene", "Aus"}};
        // Distance rounds half up: 2.5 gives 3 km and -2.5 gives -2 km. NaN and infinity show 0,
        // and values beyond int show its limits.
        QTest::newRow("speed and distance") << QByteArray() << QVariantMap() << 50.0 << 2.5
                                            << QVariantMap{{"label_Geschwindigkeit", "80 km/h"},
                                                           {"label_laufleistung", "3 km"}};
        QTest::newRow("negative half rounds up") << QByteArray() << QVariantMap() << -0.2 << -2.5
                                                 << QVariantMap{{"label_Geschwindigkeit", "0 km/h"},
                                                                {"label_laufleistung", "-2 km"}};
        QTest::newRow("not finite") << QByteArray() << QVariantMap() << nan << inf
                                    << QVariantMap{{"label_Geschwindigkeit", "0 km/h"}, {"label_laufleistung", "0 km"}};
        QTest::newRow("huge") << QByteArray() << QVariantMap() << 1e30 << -1e30
                              << QVariantMap{{"label_Geschwindigkeit", "2147483647 km/h"},
                                             {"label_laufleistung", "-2147483648 km"}};
    }
    void liveValues()
    {
        QFETCH(QByteArray, config);
        QFETCH(QVariantMap, live);
        QFETCH(double, speed);
        QFETCH(double, distance);
        QFETCH(QVariantMap, expected);
        Mtd mtd;
        mtd.Load(config);
        // Each live value is written through its slot key as a float before the single tick.
        for (auto it = live.cbegin(); it != live.cend(); ++it)
            mtd.Live(it.key(), it.value().toFloat());
        mtd.train.speed = float(speed);
        mtd.train.intern.runningDistance = float(distance);
        mtd.Tick();
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(Text(mtd, it.key()) + " (" + it.key() + ")", it.value().toString() + " (" + it.key() + ")");
    }

    // Fixed values show once, whether or not the file names the slot, and are not repeated.
    void fixedValuesOnce()
    {
        Mtd mtd;
        mtd.Load("Spannung=8:U:0:0:20:15:0:0:0\n");
        // Fixed values set in the loco data reach the labels on the first tick, even though the
        // file names neither slot.
        mtd.loco.Batteriespannung.CtrlSTD = 110;
        mtd.loco.Hauptschalter.CtrlSTD = 1;
        mtd.Tick();
        QCOMPARE(mtd.Get("label_Batteriespannung")->text(), QString("110.0 V="));
        QCOMPARE(Text(mtd, "caption"), QString("HS-Ein"));
        // A changed fixed value after the first tick is not shown again.
        mtd.loco.Batteriespannung.CtrlSTD = 48;
        mtd.Tick();
        QCOMPARE(mtd.Get("label_Batteriespannung")->text(), QString("110.0 V="));
        // No configuration: only the clock; no train data: nothing.
        Mtd bare;
        // Without loco data the train number is not applied, and the label keeps its form text.
        bare.window.SetLocoData(nullptr);
        bare.train.intern.trainNumber = "1";
        bare.Tick();
        QCOMPARE(bare.Get("label_Zugnummer")->text(), QString("Zug 83538"));
        // A tick without any train data must return without a crash.
        bare.window.SetTrainData(nullptr);
        bare.Tick();
    }

    void trainNumberIsPlainText()
    {
        Mtd mtd;
        mtd.train.intern.trainNumber = "<b>IC</b> <img src=x>";
        mtd.Tick();
        // Markup in the train number is shown literally behind "Zug " on both labels.
        QCOMPARE(mtd.Get("label_Zugnummer")->text(), QString("Zug <b>IC</b> <img src=x>"));
        QCOMPARE(mtd.Get("label_Zugnummer_2")->text(), QString("Zug <b>IC</b> <img src=x>"));
        QCOMPARE(mtd.Get("label_Zugnummer_2")->textFormat(), Qt::PlainText);
    }

    void energyStep_data()
    {
        QTest::addColumn<float>("current");
        QTest::addColumn<float>("voltage");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<float>("kWh");
        const float inf = std::numeric_limits<float>::infinity();
        // 300 A at 15 kV is 4500 kW; over 2 s, 4500 × 2 / 3600 = 2.5 kWh. Negative current gives
        // negative energy, while zero time, non-finite input or an overflowing product gives 0.
        QTest::newRow("300 A at 15 kV for 2 s") << 300.0f << 15.0f << qint64(2000) << 2.5f;
        QTest::newRow("fed back") << -300.0f << 15.0f << qint64(2000) << -2.5f;
        QTest::newRow("no time") << 300.0f << 15.0f << qint64(0) << 0.0f;
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 15.0f << qint64(500) << 0.0f;
        QTest::newRow("infinite") << inf << 15.0f << qint64(500) << 0.0f;
        QTest::newRow("product overflows") << 3e38f << 3e38f << qint64(500) << 0.0f;
    }
    void energyStep()
    {
        QFETCH(float, current);
        QFETCH(float, voltage);
        QFETCH(qint64, ms);
        // QTEST compares the result with the row's "kWh" column.
        QTEST(WidgetMTD_BR145::EnergyStep(current, voltage, ms), "kWh");
    }

    // The first tick only starts the clock of the counters; drawing adds to one counter,
    // feeding back to the other.
    void energyCounters()
    {
        Mtd mtd;
        mtd.Load("Spannung=8:U:0:0:20:15:0:0:0\nOberstrom=7:I:0:0:1000:0:0:0:0\n");
        // A huge current makes a step of about 30 ms add a visibly positive amount.
        mtd.Live("Oberstrom", 3e6f);
        mtd.Tick();
        // The first tick only starts the counters' clock, so nothing is added yet.
        QCOMPARE(Consumed(mtd.window), 0.0f);
        QTest::qWait(30);
        mtd.Tick();
        const float consumed = Consumed(mtd.window);
        QVERIFY(consumed > 0);
        // The label shows the counter rounded to whole kWh, and the second page's label copies it.
        QCOMPARE(mtd.Get("label_powerVerbrauch")->text(),
                 QString::number(double(consumed), 'f', 0) + " kWh");
        QCOMPARE(mtd.Get("label_powerVerbrauch_2")->text(), mtd.Get("label_powerVerbrauch")->text());
        mtd.Live("Oberstrom", -3e6f);
        QTest::qWait(30);
        mtd.Tick();
        // Feeding back leaves the consumed counter unchanged and drives the regenerated one
        // negative. Its label shows the absolute value.
        QCOMPARE(Consumed(mtd.window), consumed);
        QVERIFY(Regenerated(mtd.window) < 0);
        QCOMPARE(mtd.Get("label_powerBack_2")->text(),
                 QString::number(std::abs(double(Regenerated(mtd.window))), 'f', 0) + " kWh");
        // A NaN from the simulator adds nothing.
        mtd.Live("Oberstrom", std::numeric_limits<float>::quiet_NaN());
        mtd.Tick();
        QVERIFY(std::isfinite(Regenerated(mtd.window)) && std::isfinite(Consumed(mtd.window)));
    }

    // Bad input gives a defined picture and no crash: every slot without controller, ranges
    // of 0..0 or reversed, divisors of 0, huge over values, a slot listed twice, a
    // configuration replaced between ticks, non-finite and huge live values.
    void badInput()
    {
        Mtd mtd;
        mtd.window.resize(800, 500);
        QByteArray config;
        // Every known key is first given a slot with the first field -1 (as in the rows that call
        // the slot fixed) and all-zero limits. Then come a reversed current range, extreme voltage
        // limits, a reversed effort range and a second current entry.
        for (const QString& key : LocoData::FileKeyOrder())
            config += key.toLatin1() + "=-1:x:0:0:0:0:0:0:1\n";
        config += "Oberstrom=7:I:0:600:0:0:0:0:1\nSpannung=8:U:0:0:0:0:-2147483648:2147483647:1\n"
                  "Beschleunigungsmesser=9:F:0:0:0:0:2147483647:-2147483648:1\nOberstrom=7:I:0:0:0:0:0:0:0\n";
        mtd.Load(config);
        const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(), 3e38f, -3e38f, -1, 0};
        // Each extreme value goes into every configured slot, the speed and the distance. Both
        // first pages must still render to a non-null image.
        for (float value : values) {
            for (VControllerBase* slot : mtd.loco.configuredSlots)
                slot->CtrlValue = value;
            mtd.train.speed = value;
            mtd.train.intern.runningDistance = value;
            mtd.Tick();
            for (int page = 0; page < 2; ++page) {
                mtd.Pages()->setCurrentIndex(page);
                QVERIFY(!mtd.window.grab().isNull());
            }
        }
        // No NaN may reach the effort or energy text.
        QVERIFY(!mtd.Get("label_zugkraftsumme")->text().contains("nan"));
        QVERIFY(!mtd.Get("label_powerVerbrauch")->text().contains("nan"));
        // Another configuration between ticks: the walk takes the list as it is now.
        mtd.Load("Zugsammelschiene=2:Z:0:0:1:0:0:0:0\n");
        mtd.Live("Zugsammelschiene", 1);
        mtd.Tick();
        QCOMPARE(mtd.Get("label_Zugsammelschiene")->text(), QString("Ein"));
        // An empty slot list must still tick without a crash.
        mtd.loco.configuredSlots.clear();
        mtd.Tick();
    }

    // Each content page as the whole window shows it, day and night, probed at positions
    // taken from the widgets' geometry.
    void screenshots_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("empty");    // a widget that shows the page background
        QTest::addColumn<QPoint>("offset");    // where in it
        QTest::addColumn<bool>("night");
        // For each page, a widget and a point inside it that show only the page background.
        const struct { int page; const char* empty; QPoint offset; } pages[] = {
            {0, "label", QPoint(5, 5)},          {1, "label_statusmelder1_2", QPoint(12, 12)},
            {2, "label_62", QPoint(5, 5)},       {3, "label_5", QPoint(3, 3)},
            {4, "label_40", QPoint(3, 3)},       {5, "frame_11", QPoint(40, 10)},
            {6, "frame_12", QPoint(30, 10)}};
        for (bool night : {false, true})
            for (const auto& page : pages)
                QTest::newRow(qPrintable(QString("page %1 %2").arg(page.page).arg(night ? "night" : "day")))
                    << page.page << QString(page.empty) << page.offset << night;
    }
    void screenshots()
    {
        QFETCH(int, page);
        QFETCH(QString, empty);
        QFETCH(QPoint, offset);
        QFETCH(bool, night);
        Mtd mtd;
        mtd.Load("Hauptschalter=5:HS:0:0:1:0:0:0:0\nSpannung=8:U:0:0:20:15:10:20:0\n"
                 "Oberstrom=7:I:0:0:600:0:0:0:0\nFuehrerstand=4:C:0:0:2:0:0:0:0\n");
        // Main switch on, 300 A on the 0..600 current bar, cab 2 and 3:00:00 on the clocks, so
        // each page has known content to probe.
        mtd.Live("Hauptschalter", 1);
        mtd.Live("Oberstrom", 300);
        mtd.Live("Fuehrerstand", 2);
        mtd.train.hour = 3;
        mtd.train.minute = 0;
        mtd.train.second = 0;
        QVERIFY(ShowPage(mtd, page, night));
        const QImage image = mtd.window.grab().toImage();
        const QColor background = night ? PageNight : PageDay;
        COMPARE_PIXEL(image, mtd.At(mtd.Get<QWidget>(empty), offset), background);

        if (page == 0) {
            // Main switch on: the voltage bar's caption in style 1, blue.
            QLabel* caption = mtd.Get<ValueBar>("valueBarOberleitungspannung")->captionLabel();
            QCOMPARE(caption->text(), QString("HS-Ein"));
            COMPARE_PIXEL(image, mtd.At(caption, QPoint(caption->width() - 5, 4)), OnBlue);
            // The current bar's fill reaches 300 of 0..600: its edge by the bar's geometry.
            const ValueBar* bar = mtd.Get<ValueBar>("valueBarOberleitungStrom");
            // Bar geometry is computed in a 100 by 300 layout space. sx and sy scale it to the
            // widget, so a fill reaching 300 of 0..600 is probed 4 px inside its top and bottom
            // edges.
            const QRectF fill = ValueBarGeometry::FillRect(bar->barLayout(), bar->margin(), 300, 0, 600);
            const double sx = bar->width() / 100.0, sy = bar->height() / 300.0;
            const int x = int(fill.center().x() * sx);
            COMPARE_PIXEL_WITHIN(image, mtd.At(bar, QPoint(x, int(fill.top() * sy) + 4)), BarBlue, 3);
            COMPARE_PIXEL_WITHIN(image, mtd.At(bar, QPoint(x, int(fill.bottom() * sy) - 4)), BarBlue, 3);
            // Six pixels above the fill must not be near the bar blue (tolerance 40), so the fill
            // ends where its geometry says.
            const QColor above = image.pixelColor(mtd.At(bar, QPoint(x, int(fill.top() * sy) - 6)));
            QVERIFY2(!WidgetImage::Near(above, BarBlue, 40), WidgetImage::Describe(above));
        }
        if (page == 0 || page == 1 || page == 3) {
            // 3:00:00 - the minute hand points up, the hour hand to the right, in the text colour.
            const char* name = page == 0 ? "label_clock" : page == 1 ? "label_clock_2" : "label_clock_3";
            AnalogClock* clock = mtd.Get<AnalogClock>(name);
            const QPointF centre(clock->width() / 2.0, clock->height() / 2.0);
            // Clock positions use a 200-unit face scaled to the smaller side. Polar measures
            // degrees clockwise from twelve o'clock, as the probes at 0 for the minute hand and 90
            // for the hour hand show.
            const double scale = qMin(clock->width(), clock->height()) / 200.0;
            const QColor hands = night ? QColor(Qt::white) : QColor(Qt::black);
            auto probe = [&](double radius, double degrees, const QColor& expected) {
                return Nearest(image, mtd.At(clock, Polar(centre, scale, radius, degrees)), expected);
            };
            // Near the tips of the two hands, and where no hand is.
            COMPARE_COLOR_WITHIN(probe(65, 0, hands), hands, 30, "minute hand");
            COMPARE_COLOR_WITHIN(probe(36, 90, hands), hands, 30, "hour hand");
            // At 270 degrees and beyond the minute hand's tip at radius 76, only the background
            // may show, within 3 per channel.
            COMPARE_COLOR_WITHIN(probe(36, 270, hands), background, 3, "no hand");
            COMPARE_COLOR_WITHIN(probe(76, 0, hands), background, 3, "beyond the minute hand");
        }
        if (page == 2) {
            // Cab 2 active: its label is yellow and the other is light blue.
            COMPARE_PIXEL(image, mtd.At(mtd.Get("label_fuehrerstand2"), QPoint(4, 4)), OnYellow);
            COMPARE_PIXEL(image, mtd.At(mtd.Get("label_fuehrerstand1"), QPoint(4, 4)), OffLightBlue);
        }
    }

    // The traction preselection sets the motor bars' marker to a quarter of the effort.
    void preselectionMarker()
    {
        Mtd mtd;
        // Configures a preselection slot with a maximum of 300; its marker sits on valueBarFM2's
        // 0..80 scale.
        mtd.Load("Zugkraftvorwahl=10:P:0:0:300:0:0:0:0\n");
        mtd.window.resize(800, 500);
        mtd.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mtd.window));
        mtd.Pages()->setCurrentIndex(1);
        const ValueBar* bar = mtd.Get<ValueBar>("valueBarFM2");
        // Maps a marker value to the window pixel at the centre of the marker's polygon, through
        // the same 100 by 300 layout scaling as the bar.
        auto markerAt = [&](int value) {
            const double y = ValueBarGeometry::MarkerY(bar->barLayout(), bar->margin(), value, 0, 80);
            const QPointF centre = ValueBarGeometry::MarkerPolygon(bar->barLayout(), 0, 0, y).boundingRect().center();
            return mtd.At(bar, QPoint(int(centre.x() * bar->width() / 100.0), int(centre.y() * bar->height() / 300.0)));
        };
        // A preselection of 200 puts the marker at 50, a quarter of it.
        mtd.Live("Zugkraftvorwahl", 200);
        mtd.Tick();
        QImage image = mtd.window.grab().toImage();
        COMPARE_PIXEL_WITHIN(image, markerAt(50), BarBlue, 3);
        mtd.Live("Zugkraftvorwahl", 100);
        mtd.Tick();
        image = mtd.window.grab().toImage();
        COMPARE_PIXEL_WITHIN(image, markerAt(25), BarBlue, 3);
        // After moving to 25, the old position at 50 must no longer show blue, so the marker is
        // redrawn and not added.
        QVERIFY(!WidgetImage::Near(image.pixelColor(markerAt(50)), BarBlue, 40));
    }

    // Before the first train data the clock shows no hands at all.
    void clockWithoutTime()
    {
        Mtd mtd;
        mtd.train.hour = -1;
        mtd.window.resize(800, 500);
        mtd.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mtd.window));
        mtd.Tick();
        const QImage image = mtd.window.grab().toImage();
        AnalogClock* clock = mtd.Get<AnalogClock>("label_clock");
        const QPointF centre(clock->width() / 2.0, clock->height() / 2.0);
        const double scale = qMin(clock->width(), clock->height()) / 200.0;
        // Probes at radius 30 in six directions must all be the exact day background, so no hand
        // is drawn in any of them.
        for (double degrees : {0.0, 90.0, 180.0, 270.0, 330.0, 354.0})
            COMPARE_PIXEL(image, mtd.At(clock, Polar(centre, scale, 30, degrees)), PageDay);
    }
};

LOKARION_TEST_MAIN(TestWidgetMTD_BR145)
#include "tst_WidgetMTD_BR145.moc"
