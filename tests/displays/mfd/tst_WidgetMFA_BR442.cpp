/*
 * Tests a display widget through a fixture that writes a settings file, builds the window with its
 * update timer stopped, and attaches its own train and loco data. Each test fills controller slots
 * on the loco data and runs one update pass by calling the second-timer slot directly. It then
 * reads the form's widgets: grid cells, page order, fonts, texts, lamp colours, dial values and
 * pixels of grabbed images. init pins the emulated screen to 96 dpi before each test, and cleanup
 * clears that and removes the settings file, so each fixture starts from the same state. The
 * data-driven tests pair a _data function with the test of the same name through QFETCH and QTEST
 * columns.
 */
#include "AppSettings.h"
#include "FormFitCheck.h"
#include "ClickedLabelRailjet.h"
#include "LZBDisplayRailjet.h"
#include "LabelRailjet.h"
#include "LocoData.h"
#include "ScreenInfo.h"
#include "Speedometer.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "Ui_Widget_BR442.h"
#include "WidgetImage.h"
#include "WidgetMFA_BR442.h"
#include "ZugkraftDisplay.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <limits>
#include <memory>

// Lets QVariantMap serve as a QTest data column, which values_data and indicators_data use for
// slot values and ranges.
Q_DECLARE_METATYPE(QVariantMap)

namespace {
// Expected lamp colours, compared with QColor equality, so every channel must match exactly.
const QColor Blue(0, 54, 253);
const QColor LightBlue(25, 124, 229);
const QColor Orange(196, 117, 47);
// The colour of an empty lamp cell in the dark look. Empty cells are expected with this as both
// background and foreground.
const QColor Screen(Qt::black);

// A BR 442 display with its own settings, train data and configuration. Slots named in
// Configure get a controller id (configured) and the given live value.
struct Br442
{
    // Members are built in declaration order (settings, train, loco, window), so MakeSettings
    // writes the file before AppSettings reads it. Both data objects also exist before the window
    // does. The window gets a null parent and is owned through the destructor below.
    explicit Br442(const QVariantMap& extra = {})
        : settings(MakeSettings(extra))
        , window(new WidgetMFA_BR442(settings.get(), 0))
    {
        // With the timer stopped, passes run only when a test calls Tick, so each assertion sees
        // exactly the passes it asked for.
        window->UpdateTimer()->stop();
        window->SetTrainData(&train);
        window->SetLocoData(&loco);
    }
    // Deleting through the QPointer does nothing once the window has already been destroyed, as
    // after the deferred delete in closeDuringNeedleSweep. It runs before the members are
    // destroyed, so the window is gone before its settings are freed.
    ~Br442() { delete window.data(); }
    // The extra keys reach the window only because they are written before AppSettings is
    // constructed. An example is displays/startup in construction.
    static std::unique_ptr<AppSettings> MakeSettings(const QVariantMap& extra)
    {
        TestSettingsFile::Write(extra);
        return std::make_unique<AppSettings>();
    }
    // Sets the display number and configuration type, then gives each named slot a controller id
    // and a live value. Slots not named keep whatever they held before.
    void Configure(int display, int configTyp, const QVariantMap& values)
    {
        loco.Display = display;
        loco.ConfigTyp = configTyp;
        // Ids count from 1 in the map's key order, which QVariantMap keeps sorted. {"PZB70",
        // "PZB1000Hz"} therefore gives PZB1000Hz id 1 and PZB70 id 2. Tests mark a slot as no
        // longer configured by setting its id to -1.
        int id = 1;
        for (auto it = values.begin(); it != values.end(); ++it) {
            VControllerBase* slot = loco.SlotByKey(it.key());
            // A misspelt key stops the whole run instead of leaving a slot silently unconfigured.
            if (!slot)
                qFatal("no slot %s", qPrintable(it.key()));
            slot->CtrlID = id++;
            // Values go through toFloat, so a non-numeric variant becomes 0.
            slot->CtrlValue = it.value().toFloat();
        }
    }
    // Unlike Configure, this does no check: the key must name an existing slot.
    VControllerBase& Slot(const char* key) { return *loco.SlotByKey(key); }
    // Runs one full update pass, the same one the stopped timer would trigger.
    void Tick() { window->OnUpdateSecondTimer(); }
    const Ui::Widget_BR442& Ui() const { return window->Form(); }
    // Looks the child up by object name at any depth and casts it to T. A missing name, or a
    // widget of another type, is fatal. T defaults to QLabel because most probes read lamps and
    // texts.
    template <typename T = QLabel>
    T* Get(const QString& name) const
    {
        T* widget = window->findChild<T*>(name);
        if (!widget)
            qFatal("no %s", qPrintable(name));
        return widget;
    }
    // Clicks the first button whose caption matches exactly. Only QAbstractButton children are
    // searched, so captions on label-based keys are never found here.
    void Press(const QString& caption)
    {
        for (QAbstractButton* key : window->findChildren<QAbstractButton*>())
            if (key->text() == caption) {
                QTest::mouseClick(key, Qt::LeftButton);
                return;
            }
        // QFAIL returns from this helper only. The test is marked failed, but its remaining lines
        // still run.
        QFAIL("no such key");
    }

    // Owned here and handed to the window as a raw pointer, so it must outlive the window; the
    // destructor order above keeps that.
    std::unique_ptr<AppSettings> settings;
    TrainData train;
    LocoData loco;
    // A guarded pointer, so tests can tell when the window has been deleted.
    QPointer<WidgetMFA_BR442> window;
};

// Reads the colour through the label's own role, so the result follows whatever role the label
// paints its background with.
QColor Background(const QLabel* label) { return label->palette().color(label->backgroundRole()); }
QColor Foreground(const QLabel* label) { return label->palette().color(label->foregroundRole()); }

// Shows the display as it opens (its own size, at least its minimum), or as small as its
// window may be made: the opener's 800 x 500 or the form's own minimum, whichever is larger.
// The minimum is read from the shown window, whose dial then has its clock laid out.
QSize ShowAt(Br442& d, bool minimum)
{
    // The opening size is captured before show(), because showing can lay the window out and
    // change it.
    const QSize opening = d.window->size();
    d.window->show();
    // An empty size tells the caller the window never came up. Every caller checks it with
    // isEmpty.
    if (!QTest::qWaitForWindowExposed(d.window))
        return QSize();
    QApplication::processEvents();
    // The minimum hint of the shown window is used, with an 800 x 500 floor. A hint of 760 x 520,
    // for example, gives 800 x 520.
    const QSize smallest = QSize(800, 500).expandedTo(d.window->minimumSizeHint());
    const QSize size = minimum ? smallest : opening.expandedTo(smallest);
    d.window->resize(size);
    // One pass after the final resize fills the lamps and dials at that size before the caller
    // inspects them.
    d.Tick();
    QApplication::processEvents();
    return size;
}

// Saves an image only when the save-screens environment variable is set, naming it from the given
// tag in the directory that variable holds.
void SaveScreen(QWidget* window, const QString& name)
{
    if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
        window->grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/br442_" + name + ".png");
}

// Sum of the absolute channel differences, from 0 for equal colours to 765 for black against
// white. brightLookKeepsTheInstruments counts a pixel as ink above 300.
int ColourDistance(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

}

class TestWidgetMFA_BR442 : public QObject
{
    Q_OBJECT

private slots:
    // Forces 96 dpi on both axes, so font and size expectations do not depend on the machine's
    // screen. Tests that need another ratio override it again before building their fixture.
    void init() { ScreenInfo::SetOverride({96.0, 96.0}); }
    // Removing the settings file keeps one test's extra keys, such as the startup flag, out of the
    // next fixture.
    void cleanup()
    {
        ScreenInfo::ClearOverride();
        TestSettingsFile::Remove();
    }

    // ---- the form ----

    void formCells_data()
    {
        // Each row gives a widget's object name, its exact class and its cell and span in the main
        // grid.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("rowSpan");
        QTest::addColumn<int>("columnSpan");
        // Spans default to 1 × 1, so only the spanning widgets list them.
        auto row = [](const char* name, const char* cls, int r, int c, int rs = 1, int cs = 1) {
            QTest::newRow(name) << QString(name) << QString(cls) << r << c << rs << cs;
        };
        row("label_2", "LabelRailjet", 0, 1);
        row("label_lzb_display", "LZBDisplayRailjet", 1, 1, 4, 1);
        row("label_63", "LabelRailjet", 5, 1);
        row("label_8", "LabelRailjet", 6, 1);
        row("label_30", "LabelRailjet", 7, 1);
        row("label_7", "LabelRailjet", 8, 1);
        row("label_4", "LabelRailjet", 9, 1);
        // The two stacks each span rows 0–5 and seven columns. The left one covers columns 2–8 and
        // the right one starts at column 9, so they meet without overlapping.
        row("stackedWidget_left", "QStackedWidget", 0, 2, 6, 7);
        row("stackedWidget_right", "QStackedWidget", 0, 9, 6, 7);
        // The lamp row is row 6. label_lm1 to label_lm13 run over columns 2 to 14 and label_sifa
        // takes column 15.
        row("label_lm1", "LabelRailjet", 6, 2);
        row("label_lm7", "LabelRailjet", 6, 8);
        row("label_lm8", "LabelRailjet", 6, 9);
        row("label_lm13", "LabelRailjet", 6, 14);
        row("label_sifa", "LabelRailjet", 6, 15);
        row("label_status_left_1", "LabelRailjet", 7, 2, 1, 7);
        row("label_status_left_3", "LabelRailjet", 9, 2, 1, 7);
        row("label_status_right_1", "LabelRailjet", 7, 9, 1, 6);
        row("label_status_right_3", "LabelRailjet", 9, 9, 1, 6);
    }
    // The class name is compared exactly, so a subclass or a plain QLabel in a cell fails. indexOf
    // is -1 when the widget sits in a nested layout rather than directly in gridLayout_16.
    void formCells()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        Br442 d;
        QWidget* widget = d.Get<QWidget>(name);
        QCOMPARE(QString(widget->metaObject()->className()), className);
        QGridLayout* grid = d.Ui().gridLayout_16;
        const int index = grid->indexOf(widget);
        QVERIFY(index >= 0);
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        QTEST(row, "row");
        QTEST(column, "column");
        QTEST(rowSpan, "rowSpan");
        QTEST(columnSpan, "columnSpan");
    }

    // The page order is fixed because tests switch pages by index; everyPageFits, for example,
    // uses these positions.
    void pageOrder_data()
    {
        QTest::addColumn<QString>("stack");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("screen") << "stackedWidget" << QStringList{"page_main", "page_black", "page_loadscreen"};
        QTest::newRow("left") << "stackedWidget_left" << QStringList{"page_speedometer", "page_zugdateneingeben"};
        QTest::newRow("right") << "stackedWidget_right"
                               << QStringList{"page_zugkraft", "page_zugdaten", "page_hauptmenu", "page_bremsart",
                                              "page_zugnummer", "page_eingabe_BRH", "page_pzblzb_uebersicht",
                                              "page_zugdatenpzblzb", "page_spezial", "page_BRH"};
    }
    // Every stack must also open on its first page.
    void pageOrder()
    {
        QFETCH(QString, stack);
        QFETCH(QStringList, pages);
        Br442 d;
        auto* widget = d.Get<QStackedWidget>(stack);
        QCOMPARE(widget->count(), pages.size());
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(widget->widget(i)->objectName(), pages[i]);
        QCOMPARE(widget->currentIndex(), 0);
    }

    void hostName()
    {
        // The frame's page keeps its name; a bare host gets the form's.
        Br442 d;
        // The frame's main page keeps the object name page_main. The form's own page_main sits two
        // levels below that frame page.
        QCOMPARE(d.window->GetPageWidget(WidgetMFD::PageMain)->objectName(), QString("page_main"));
        QCOMPARE(d.Ui().page_main->parentWidget()->parentWidget(), d.window->GetPageWidget(WidgetMFD::PageMain));
        QWidget host;
        Ui::Widget_BR442 form;
        // A host with no frame shows what setupUi alone gives: its object name, an 11 pt font and
        // the form palette, including the grey disabled text.
        form.setupUi(&host);
        QCOMPARE(host.objectName(), QString("Widget_BR442"));
        QCOMPARE(host.font().pointSize(), 11);
        QCOMPARE(host.palette().color(QPalette::Window), QColor(0, 0, 0));
        QCOMPARE(host.palette().color(QPalette::Disabled, QPalette::WindowText), QColor(120, 120, 120));
    }

    void fontsThroughTheSetters()
    {
        // Keys scale by the DPI ratio, labels do not.
        ScreenInfo::SetOverride({144.0, 96.0});
        Br442 d;
        QCOMPARE(d.Get("label_lm7")->font().pointSize(), 10);
        QCOMPARE(d.Get("label_17")->font().pointSize(), 18);
        QCOMPARE(d.Get("label_25")->font().pointSize(), 21);  // key, 14 pt
        QVERIFY(d.Get("label_menu1")->font().bold());
        QCOMPARE(d.Get("label_lzb_display")->font().pointSize(), 10);
        QCOMPARE(d.Get<QWidget>("widget_zugkraft")->font().pointSize(), 13);
        QVERIFY(d.Get<QWidget>("widget_speedometer")->font().bold());
        // label_lm1 sets no font of its own, so it shows the 11 pt that hostName checks on the
        // host.
        QCOMPARE(d.Get("label_lm1")->font().pointSize(), 11);  // inherited from the host
    }

    void stretchFactors()
    {
        Br442 d;
        // Lamps stretch 2 and the Sifa cell 3, so after widening label_sifa must end up wider than
        // a lamp.
        for (int i = 1; i <= 13; ++i)
            QCOMPARE(d.Get(QString("label_lm%1").arg(i))->sizePolicy().horizontalStretch(), 2);
        QCOMPARE(d.Get("label_sifa")->sizePolicy().horizontalStretch(), 3);
        QCOMPARE(d.Get("label_2")->sizePolicy().horizontalStretch(), 0);
        QCOMPARE(d.Get("label_2")->sizePolicy().verticalStretch(), 1);
        QCOMPARE(d.Get("label_lzb_display")->sizePolicy().verticalStretch(), 2);
        QCOMPARE(d.Get("label_lzb_display")->minimumWidth(), 60);
        QCOMPARE(d.Get<QWidget>("widget_speedometer")->sizePolicy().verticalStretch(), 2);
        // Widening the window: column 1 keeps its width, the lamp columns share the rest.
        d.window->resize(900, 600);
        d.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.window));
        const int before = d.Get("label_8")->width();
        const int lampBefore = d.Get("label_lm2")->width();
        d.window->resize(1300, 600);
        QApplication::processEvents();
        // Activating forces the grid to recompute right after the resize, so the widths read next
        // belong to the 1300-pixel window.
        d.Ui().gridLayout_16->activate();
        QCOMPARE(d.Get("label_8")->width(), before);
        QVERIFY(d.Get("label_lm2")->width() > lampBefore);
        QVERIFY(d.Get("label_sifa")->width() > d.Get("label_lm2")->width());
    }

    // All texts are read before any pass, so these are the form's own strings. The clock shows its
    // placeholder time until the first Tick.
    void texts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("clock before the first tick") << "label_clock" << "23:00:16";
        QTest::newRow("two-line key") << "label_menu6" << "Ein\nDisplay";
        QTest::newRow("Parken") << "label_menu5" << "Parken";
        QTest::newRow("Netz") << "label_menu0" << "Netz";
        QTest::newRow("tab before the arrow") << "label_BRH_top" << "\t▲";
        QTest::newRow("down arrow") << "label_BRH_bottom" << "▼";
        QTest::newRow("brake types") << "label_guterzug_g" << "2 - Güterzug in G";
        QTest::newRow("all apply") << "label_45" << "Alles\nübernehmen";
        QTest::newRow("BRH message") << "label_BRH_message" << "Bitte einen anderen Wert\nbei railjet-Zügen wählen";
        QTest::newRow("placeholder") << "label_vmax_3" << "TextLabel";
        QTest::newRow("zero placeholder") << "label_werte_zugmasse" << "0";
        QTest::newRow("empty lamp") << "label_lm1" << "";
    }
    void texts()
    {
        QFETCH(QString, name);
        Br442 d;
        // The comparison is exact, including line breaks and the tab before the up arrow.
        QTEST(d.Get(name)->text(), "text");
    }

    void brhListAndKeys()
    {
        Br442 d;
        auto* list = d.Get<QListWidget>("listWidget_BRH");
        // Fourteen entries with nothing selected. Item 6 keeps its trailing space, so the exact
        // strings must match.
        QCOMPARE(list->count(), 14);
        QCOMPARE(list->currentRow(), -1);
        QCOMPARE(list->item(0)->text(), QString("000 - 065 -> 050"));
        QCOMPARE(list->item(6)->text(), QString("120 - 134 -> 120 "));
        QCOMPARE(list->item(13)->text(), QString("alleinfahr. TfZ-> R:150"));
        QVERIFY(!list->isSortingEnabled());
        // Only the two train-data navigation keys start disabled. Every other key must be enabled,
        // and the count guards against the lookup finding too few keys.
        QVERIFY(!d.Get("label_zugdaten_back")->isEnabled());
        QVERIFY(!d.Get("label_zugdaten_weiter")->isEnabled());
        int enabledKeys = 0;
        for (ClickedLabelRailjet* key : d.window->findChildren<ClickedLabelRailjet*>())
            if (key->objectName() != "label_zugdaten_back" && key->objectName() != "label_zugdaten_weiter") {
                QVERIFY2(key->isEnabled(), qPrintable(key->objectName()));
                ++enabledKeys;
            }
        QVERIFY(enabledKeys > 60);
        // The first menu key has an open-hand cursor and a fixed grey window colour, while its
        // neighbour keeps the arrow.
        QCOMPARE(d.Get("label_menu1")->cursor().shape(), Qt::OpenHandCursor);
        QCOMPARE(d.Get("label_menu2")->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(d.Get("label_menu1")->minimumSize(), QSize(60, 40));
        QCOMPARE(d.Get("label_menu1")->palette().color(QPalette::Window), QColor(167, 167, 167));
    }

    void touchKeysDoNothing()
    {
        Br442 d;
        // The display is configured so that the pass has live data to react to if a click did
        // change anything.
        d.Configure(10, 3, {{"Sifa_Weg", 1}});
        d.Tick();
        // Counts write requests through the string-based signal, while the train-data signal of
        // the base class is counted by a lambda. Both must stay at zero.
        QSignalSpy writes(d.window.data(), SIGNAL(sigWriteControllerValue(int, float)));
        int data = 0;
        QObject::connect(d.window.data(), &WidgetMTD::sigWriteTrainDataIntern, [&data](TrainDataIntern&) { ++data; });
        // Every key is clicked once, in findChildren order. One pass afterwards must still show
        // all three stacks on page 0 and an empty train-number field.
        for (ClickedLabelRailjet* key : d.window->findChildren<ClickedLabelRailjet*>())
            QTest::mouseClick(key, Qt::LeftButton);
        d.Tick();
        QCOMPARE(d.Get<QStackedWidget>("stackedWidget")->currentIndex(), 0);
        QCOMPARE(d.Get<QStackedWidget>("stackedWidget_left")->currentIndex(), 0);
        QCOMPARE(d.Get<QStackedWidget>("stackedWidget_right")->currentIndex(), 0);
        QCOMPARE(d.window->GetPage(), int(WidgetMFD::PageMain));
        QVERIFY(d.Get<QLineEdit>("lineEdit_zugnummer")->text().isEmpty());
        QCOMPARE(writes.count(), 0);
        QCOMPARE(data, 0);
    }

    // ---- construction and the clock ----

    void construction()
    {
        // A plain fixture opens on the main page with the effort scale at -300 to 300.
        Br442 plain;
        QCOMPARE(plain.window->GetPage(), int(WidgetMFD::PageMain));
        QCOMPARE(plain.Ui().widget_zugkraft->brakeMaximum(), -300);
        QCOMPARE(plain.Ui().widget_zugkraft->tractionMaximum(), 300);
        QVERIFY(!plain.window->metaObject()->className() || QString(plain.window->metaObject()->className()) == "WidgetMTD");
        // The startup flag written into settings makes the window open on the black page, and one
        // pass does not move it off.
        Br442 startup({{"displays/startup", true}});
        QCOMPARE(startup.window->GetPage(), int(WidgetMFD::PageBlack));
        startup.Tick();
        QCOMPARE(startup.window->GetPage(), int(WidgetMFD::PageBlack));
    }

    void clock()
    {
        Br442 d;
        // Without loco data the clock is still written from train data, so the clock reads the
        // train data alone.
        d.window->SetLocoData(nullptr);
        d.Tick();
        QCOMPARE(d.Get("label_clock")->text(), QString("00:00:00"));
        d.train.hour = 7;
        d.train.minute = 5;
        d.train.second = 9;
        d.Tick();
        QCOMPARE(d.Get("label_clock")->text(), QString("07:05:09"));
        // An hour of 31 is shown as 00:00:00, the same as unset time.
        d.train.hour = 31;  // nonsense counts as midnight too
        d.Tick();
        QCOMPARE(d.Get("label_clock")->text(), QString("00:00:00"));
        // No train data: nothing at all.
        d.window->SetTrainData(nullptr);
        d.train.hour = 8;
        d.Tick();
        QCOMPARE(d.Get("label_clock")->text(), QString("00:00:00"));
    }

    // ---- live values ----

    void values_data()
    {
        // Each row names a display and configuration type, the live slot values, optional slot
        // ranges, what to probe and the expected string.
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("configTyp");
        QTest::addColumn<QVariantMap>("values");
        // A range value starting with "std" sets only the slot's standard value, as the HS rows
        // do. Otherwise it must hold exactly five comma-separated integers.
        QTest::addColumn<QVariantMap>("ranges");  // "slot" -> "min,max,overMin,overMax,adjust"
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("expected");
        const QVariantMap none;
        QTest::newRow("display 9, effort not configured")
            << 9 << 0 << none << none << "range" << "-145..75";
        QTest::newRow("speed scale end 160 on display 9")
            << 9 << 0 << none << QVariantMap{{"Speedometer", "0,160,0,0,0"}} << "maxSpeed" << "160";
        QTest::newRow("scale end below 20 ignored")
            << 3 << 0 << none << QVariantMap{{"Speedometer", "0,10,0,0,0"}} << "maxSpeed" << "240";
        QTest::newRow("effort range from min/max")
            << 10 << 2 << QVariantMap{{"Beschleunigungsmesser", 0}}
            << QVariantMap{{"Beschleunigungsmesser", "-300,300,0,0,0"}} << "range" << "-300..300";
        QTest::newRow("effort range from over values")
            << 10 << 2 << QVariantMap{{"Beschleunigungsmesser", 0}}
            << QVariantMap{{"Beschleunigungsmesser", "-300,300,-150,200,0"}} << "range" << "-150..200";
        QTest::newRow("over values ignored under RWA")
            << 10 << 1 << QVariantMap{{"Beschleunigungsmesser", 0}}
            << QVariantMap{{"Beschleunigungsmesser", "-300,300,-150,200,0"}} << "range" << "-300..300";
        QTest::newRow("traction end below 10 refused")
            << 10 << 2 << none << QVariantMap{{"Beschleunigungsmesser", "-300,5,0,0,0"}} << "range" << "-300..300";
        // With adjust 1, the scaled rows' numbers fit value × over limit ÷ CtrlMax. 50 × 300 ÷ 100
        // gives 150, and -50 with the -200 over limit gives -100. With CtrlMax 0 the value stays
        // at 50.
        QTest::newRow("traction scaled") << 3 << 2 << QVariantMap{{"Beschleunigungsmesser", 50}}
                                         << QVariantMap{{"Beschleunigungsmesser", "-100,100,-200,300,1"}}
                                         << "value" << "150";
        QTest::newRow("braking scaled") << 3 << 2 << QVariantMap{{"Beschleunigungsmesser", -50}}
                                        << QVariantMap{{"Beschleunigungsmesser", "-100,100,-200,300,1"}}
                                        << "value" << "-100";
        QTest::newRow("braking kept on 442 DTG") << 10 << 3 << QVariantMap{{"Beschleunigungsmesser", -50}}
                                                 << QVariantMap{{"Beschleunigungsmesser", "-100,100,-200,300,1"}}
                                                 << "value" << "-50";
        QTest::newRow("divisor 0 unscaled") << 3 << 2 << QVariantMap{{"Beschleunigungsmesser", 50}}
                                            << QVariantMap{{"Beschleunigungsmesser", "-100,0,-200,300,1"}}
                                            << "value" << "50";
        // On display 9 with type 2 and no ranges, 400 shows as 100 and -100 as -50.
        QTest::newRow("display 9 vR traction") << 9 << 2 << QVariantMap{{"Beschleunigungsmesser", 400}} << none
                                               << "value" << "100";
        QTest::newRow("display 9 vR braking") << 9 << 2 << QVariantMap{{"Beschleunigungsmesser", -100}} << none
                                              << "value" << "-50";
        // On display 10 with type 3, a zero effort shows the preselected setpoint, 80.7, in its
        // place.
        QTest::newRow("442 DTG zero effort shows preselection")
            << 10 << 3 << QVariantMap{{"Beschleunigungsmesser", 0}, {"Zugkraftvorwahl", 80.7}} << none << "value"
            << "80.7";
        // The setpoint drops its fraction toward zero, so -80.7 shows as -80. The throttle rounds
        // to the nearest percent: 0.456 gives 46 and 0.454 gives 45.
        QTest::newRow("setpoint truncated") << 3 << 2 << QVariantMap{{"Zugkraftvorwahl", -80.7}} << none
                                            << "setpoint" << "-80";
        QTest::newRow("throttle 0.456") << 3 << 2 << QVariantMap{{"VThrottleControl", 0.456}} << none << "throttle"
                                        << "46";
        QTest::newRow("throttle 0.454") << 3 << 2 << QVariantMap{{"VThrottleControl", 0.454}} << none << "throttle"
                                        << "45";
        QTest::newRow("speed unconverted") << 3 << 2 << QVariantMap{{"Speedometer", 20}} << none << "speed" << "20";
        // The AFB rows show the set-speed marker and the boxed digits at 120 for 120.9 while
        // active, and 0 without a box while off.
        QTest::newRow("AFB with set speed")
            << 3 << 2 << QVariantMap{{"AFB_Active", 1}, {"SpeedometerVsoll", 120.9}} << none << "vsoll"
            << "true,120,120,box";
        QTest::newRow("AFB off") << 3 << 2 << QVariantMap{{"AFB_Active", 0}, {"SpeedometerVsoll", 120.9}} << none
                                 << "vsoll" << "false,0,0,nobox";
        // The LZB rows check the target marker's visibility, digits, marker value, digit box and
        // the bar's active state together.
        QTest::newRow("LZB on") << 3 << 0
                                << QVariantMap{{"LZBPanelStatus", 1}, {"LZBTargetSpeed", 80}, {"LZBSpeed", 120}}
                                << none << "lzb" << "true,80,120,box,active";
        QTest::newRow("LZB off") << 3 << 0 << QVariantMap{{"LZBPanelStatus", 0}, {"AFB_Active", 0}} << none << "lzb"
                                 << "false,-1,0,nobox,inactive";
        // The HS rows compare text, background, foreground and point size. With display 3 the
        // standard value decides the HS lamp; with display 9 the lamp stays untouched.
        QTest::newRow("HS off by standard value on 3") << 3 << 0 << none << QVariantMap{{"Hauptschalter", "std0"}}
                                                       << "label_lm10" << "HS\naus|#666666|#ffffff|12";
        QTest::newRow("HS on by standard value on 3") << 3 << 0 << none << QVariantMap{{"Hauptschalter", "std1"}}
                                                      << "label_lm10" << "|#000000|#ffffff|15";
        QTest::newRow("HS left alone on 9") << 9 << 0 << none << QVariantMap{{"Hauptschalter", "std0"}}
                                            << "label_lm10" << "|#000000|#ffffff|10";
        QTest::newRow("train bus off") << 3 << 0 << QVariantMap{{"Zugsammelschiene", 0}} << none << "label_lm8"
                                       << "ZS\naus|#ffffff|#000000|12";
        QTest::newRow("train bus on") << 3 << 0 << QVariantMap{{"Zugsammelschiene", 1}} << none << "label_lm8"
                                      << "|#000000|#ffffff|15";
    }
    void values()
    {
        // The columns are fetched by name, so their order here need not follow values_data.
        QFETCH(int, display);
        QFETCH(int, configTyp);
        QFETCH(QVariantMap, values);
        QFETCH(QVariantMap, ranges);
        QFETCH(QString, probe);
        Br442 d;
        d.Configure(display, configTyp, values);
        // Ranges are applied after Configure, so they overwrite limits without touching the live
        // value or id. Every key here must name an existing slot, because the lookup is not
        // checked.
        for (auto it = ranges.begin(); it != ranges.end(); ++it) {
            VControllerBase* slot = d.loco.SlotByKey(it.key());
            const QString range = it.value().toString();
            if (range.startsWith("std")) {
                slot->CtrlSTD = range.mid(3).toFloat();
                continue;
            }
            const QStringList parts = range.split(',');
            slot->CtrlMin = parts[0].toInt();
            slot->CtrlMax = parts[1].toInt();
            slot->CtrlOverMin = parts[2].toInt();
            // The member is spelt CtrolOverMax, unlike the other over limit.
            slot->CtrolOverMax = parts[3].toInt();
            slot->adjust = parts[4].toInt();
        }
        // A single pass. Probes that depend on state kept across passes are tested separately.
        d.Tick();
        const Speedometer* dial = d.Ui().widget_speedometer;
        const ZugkraftDisplay* effort = d.Ui().widget_zugkraft;
        QString actual;
        // Each probe folds the values it reads into one string, so one expected column covers them
        // all.
        if (probe == "range")
            actual = QString("%1..%2").arg(effort->brakeMaximum()).arg(effort->tractionMaximum());
        else if (probe == "maxSpeed")
            actual = QString::number(dial->maxSpeed());
        else if (probe == "value")
            actual = QString::number(effort->value());
        else if (probe == "setpoint")
            actual = QString::number(effort->setpoint());
        else if (probe == "throttle")
            actual = QString::number(effort->throttlePercent());
        else if (probe == "speed")
            actual = QString::number(dial->speed());
        else if (probe == "vsoll")
            actual = QString("%1,%2,%3,%4")
                         .arg(dial->isVsollMarkerVisible() ? "true" : "false")
                         .arg(dial->vsollMarker())
                         .arg(dial->vsollDigits())
                         .arg(dial->isDigitBoxVisible() ? "box" : "nobox");
        else if (probe == "lzb")
            actual = QString("%1,%2,%3,%4,%5")
                         .arg(dial->isTargetMarkerVisible() ? "true" : "false")
                         .arg(dial->targetDigits())
                         .arg(dial->targetMarker())
                         .arg(dial->isDigitBoxVisible() ? "box" : "nobox")
                         .arg(d.Ui().label_lzb_display->isActive() ? "active" : "inactive");
        else {
            // Any other probe is a label name, read as text|background|foreground|point size with
            // colours in #rrggbb form.
            const QLabel* label = d.Get(probe);
            actual = QString("%1|%2|%3|%4")
                         .arg(label->text(), Background(label).name(), Foreground(label).name())
                         .arg(label->font().pointSize());
        }
        QTEST(actual, "expected");
    }

    void display9ScaleStepsStay()
    {
        Br442 d;
        // Display 9 with no slots configured, and only the speed scale end raised to 160 by hand.
        d.Configure(9, 0, {});
        d.Slot("Speedometer").CtrlMax = 160;
        d.Tick();
        // A second pass must not move the scale or the range away from what the first one set.
        d.Tick();
        QCOMPARE(d.Ui().widget_zugkraft->brakeMaximum(), -145);
        QCOMPARE(d.Ui().widget_speedometer->maxSpeed(), 160);
        // Another number later does not undo the range.
        d.loco.Display = 3;
        d.Tick();
        QCOMPARE(d.Ui().widget_zugkraft->tractionMaximum(), 75);
    }

    void speedFromAnUnnamedSlot()
    {
        Br442 d;
        d.Configure(10, 3, {});
        d.train.speed = 100;  // the dial never reads the simulator's own speed
        d.Tick();
        // No Speedometer slot is configured, so the dial stays at exactly 0.0 despite a train
        // speed of 100.
        QCOMPARE(d.Ui().widget_speedometer->speed(), 0.0f);
    }

    void brakeSymbol()
    {
        Br442 d;
        // A cylinder pressure of 2 puts a pixmap on label_lm13, and a pressure of 0 clears it on
        // the next pass.
        d.Configure(10, 3, {{"LocoBrakeCylinderBar", 2}});
        d.Tick();
        QVERIFY(!d.Ui().label_lm13->pixmap(Qt::ReturnByValue).isNull());
        d.Slot("LocoBrakeCylinderBar").CtrlValue = 0;
        d.Tick();
        QVERIFY(d.Ui().label_lm13->pixmap(Qt::ReturnByValue).isNull());
    }

    void badValues_data()
    {
        // Values that are non-finite, beyond float range in scaled products, negative, or
        // fractional where the code expects whole states.
        QTest::addColumn<float>("value");
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("inf") << std::numeric_limits<float>::infinity();
        QTest::newRow("-inf") << -std::numeric_limits<float>::infinity();
        QTest::newRow("huge") << 3e38f;
        QTest::newRow("negative") << -1e9f;
        QTest::newRow("1.5") << 1.5f;
    }
    void badValues()
    {
        QFETCH(float, value);
        // Every configuration type is run, including -1 and 4 to 6, with a fresh fixture each time
        // so no state leaks between types.
        for (int configTyp : {-1, 0, 1, 2, 3, 4, 5, 6}) {
            Br442 d;
            QVariantMap all;
            for (const char* key : {"Hauptschalter", "Zugsammelschiene", "VThrottleControl", "Zugkraftvorwahl",
                                    "Beschleunigungsmesser", "SpeedometerVsoll", "AFB_Active", "LZBPanelStatus",
                                    "LZBSpeed", "LZBTargetSpeed", "LocoBrakeCylinderBar", "Zugart", "PZB_Active",
                                    "PZB85", "PZB70", "PZB55", "PZB1000Hz", "PZB500Hz", "PZBBefehl40", "PZB_zwang",
                                    "PZB_restriction", "LZBOnOff", "LZBDistance", "LZBDistance_100", "LZBBalken",
                                    "LZB_ML_B", "LZB_ML_S", "LZB_ML_G", "LZB_ML_ENDE", "Sifa_Weg", "Sifa_zwang"})
                all.insert(key, value);
            // Every slot in the list gets the same bad value.
            d.Configure(10, configTyp, all);
            // With adjust 1, CtrlMax 100 and an over limit of INT_MAX, scaling 3e38 gives about
            // 3e38 × 2.1e9 ÷ 100, far beyond float range. The shown effort must still come out
            // finite.
            for (VControllerBase* slot : {&d.Slot("Beschleunigungsmesser"), &d.Slot("Zugkraftvorwahl")}) {
                slot->adjust = 1;
                slot->CtrlMax = 100;
                slot->CtrlMin = 0;
                slot->CtrolOverMax = std::numeric_limits<int>::max();
            }
            d.Tick();
            // Two passes, so any state the first pass stores is read back by the second.
            d.Tick();
            QVERIFY(std::isfinite(d.Ui().widget_zugkraft->value()));
        }
    }

    // ---- lamp rules ----

    void indicators_data()
    {
        // The columns run configTyp before display here, the reverse of values_data's order, so
        // rows list the type first.
        QTest::addColumn<int>("configTyp");
        QTest::addColumn<int>("display");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<int>("size");
        const QColor white(Qt::white), black(Qt::black), yellow(Qt::yellow), red(Qt::red);
        // DTG
        QTest::newRow("DTG 3: 1000 Hz over 85") << 3 << 3 << QVariantMap{{"PZB85", 1}, {"PZB1000Hz", 2}}
                                                << "label_lm3" << "1000\nHz" << yellow << black << 10;
        QTest::newRow("DTG 3: cell 1 empty") << 3 << 3 << QVariantMap{{"PZB85", 1}, {"PZB1000Hz", 2}}
                                             << "label_lm1" << "" << Screen << Screen << 10;
        QTest::newRow("DTG 10: moved to lm1") << 3 << 10 << QVariantMap{{"PZB85", 1}, {"PZB1000Hz", 2}}
                                              << "label_lm1" << "1000\nHz" << yellow << black << 10;
        QTest::newRow("DTG 10: lm3 empty") << 3 << 10 << QVariantMap{{"PZB85", 1}, {"PZB1000Hz", 2}} << "label_lm3"
                                           << "" << Screen << Screen << 10;
        QTest::newRow("DTG 10: Sifa on label_sifa") << 3 << 10 << QVariantMap{{"Sifa_Weg", 1}} << "label_sifa"
                                                    << "SIFA" << white << black << 15;
        QTest::newRow("DTG 3: Sifa on lm9") << 3 << 3 << QVariantMap{{"Sifa_Weg", 0.5}} << "label_lm9" << "SIFA"
                                            << white << black << 15;
        // On display 10 a PZB70 of 1 shows "85" inverted, white with blue text, while on display
        // 11 it shows "70" in blue on label_lm3.
        QTest::newRow("DTG 10: 70 shows 85 inverted") << 3 << 10 << QVariantMap{{"PZB70", 1}} << "label_lm1" << "85"
                                                      << white << Blue << 20;
        QTest::newRow("DTG 11: 70") << 3 << 11 << QVariantMap{{"PZB70", 1}} << "label_lm3" << "70" << Blue << white
                                    << 20;
        QTest::newRow("DTG 85 = 2") << 3 << 3 << QVariantMap{{"PZB85", 2}} << "label_lm4" << "85" << Blue << white
                                    << 20;
        QTest::newRow("DTG PZB active") << 3 << 3 << QVariantMap{{"PZB_Active", 1}} << "label_lm6" << "PZB" << Blue
                                        << white << 18;
        // The restriction text keeps only the whole part, so 70.9 gives 70 km/h. A value of 0.5
        // leaves the line empty.
        QTest::newRow("DTG restriction 70.9")
            << 3 << 3 << QVariantMap{{"PZB_restriction", 70.9}} << "label_status_left_1"
            << "V - Überwachung 70 km/h" << yellow << black << 15;
        QTest::newRow("DTG restriction 0.5") << 3 << 3 << QVariantMap{{"PZB_restriction", 0.5}}
                                             << "label_status_left_1" << "" << Screen << Screen << 10;
        QTest::newRow("DTG forced braking") << 3 << 3 << QVariantMap{{"PZB_zwang", 1}} << "label_status_right_1"
                                            << "PZB - Zwangsbremsung" << red << white << 15;
        QTest::newRow("DTG G over 500 Hz") << 3 << 3 << QVariantMap{{"PZB500Hz", 1}, {"LZB_ML_G", 1}} << "label_lm2"
                                           << "G" << red << white << 20;
        QTest::newRow("DTG Befehl 40") << 3 << 3 << QVariantMap{{"PZBBefehl40", 1}} << "label_lm2" << "Befehl\n40"
                                       << white << black << 10;
        QTest::newRow("DTG S") << 3 << 3 << QVariantMap{{"LZB_ML_S", 1}} << "label_lm5" << "S" << red << white << 20;
        // PZB85 at 4 writes nothing, so label_lm3 keeps the empty-cell look.
        QTest::newRow("DTG 85 = 4 writes nothing") << 3 << 3 << QVariantMap{{"PZB85", 4}} << "label_lm3" << ""
                                                   << Screen << Screen << 10;
        // vR
        QTest::newRow("vR 70 after 55") << 2 << 3 << QVariantMap{{"PZB70", 1}, {"PZB55", 1}} << "label_lm2" << "70"
                                        << LightBlue << white << 20;
        QTest::newRow("vR 70 inverted") << 2 << 3 << QVariantMap{{"PZB70", 1}, {"PZB55", 1}, {"PZB70_inv", 1}}
                                        << "label_lm2" << "70" << black << LightBlue << 20;
        QTest::newRow("vR 9: HS on lm9") << 2 << 9 << QVariantMap{{"Hauptschalter", 0}} << "label_lm9" << "HS"
                                         << white << black << 15;
        QTest::newRow("vR 3: Sifa cell wins lm9") << 2 << 3 << QVariantMap{{"Hauptschalter", 0}} << "label_lm9" << ""
                                                  << Screen << Screen << 10;
        QTest::newRow("vR 9: 85 on lm3") << 2 << 9 << QVariantMap{{"PZB85", 1}} << "label_lm3" << "85" << LightBlue
                                         << white << 20;
        QTest::newRow("vR LZB over PZB") << 2 << 3 << QVariantMap{{"PZB_Active", 1}, {"LZBPanelStatus", 1}}
                                         << "label_lm6" << "LZB" << LightBlue << white << 15;
        QTest::newRow("vR Sifa forced braking") << 2 << 3 << QVariantMap{{"Sifa_zwang", 2}} << "label_status_right_2"
                                                << "Sifa - Zwangsbremsung" << red << white << 10;
        QTest::newRow("vR forced braking") << 2 << 3 << QVariantMap{{"PZB_zwang", 1}} << "label_status_right_1"
                                           << "PZB/LZB-Zwangsbremsung" << red << white << 10;
        QTest::newRow("vR overspeed") << 2 << 3 << QVariantMap{{"PZB_restriction", 1}} << "label_status_left_1"
                                      << "Geschwindigkeitsüberschreitung" << yellow << black << 10;
        QTest::newRow("vR G inverted") << 2 << 3 << QVariantMap{{"LZB_ML_G_inv", 1}} << "label_lm7" << "G" << black
                                       << Orange << 20;
        QTest::newRow("vR 500 Hz") << 2 << 3 << QVariantMap{{"PZB500Hz", 1}} << "label_lm4" << "500\nHz" << red
                                   << black << 10;
        // RWA
        QTest::newRow("RWA Sifa 0 is a white field") << 1 << 10 << QVariantMap{{"Sifa_Weg", 0}} << "label_sifa" << ""
                                                     << white << black << 10;
        QTest::newRow("RWA Sifa") << 1 << 10 << QVariantMap{{"Sifa_Weg", 1}} << "label_sifa" << "SIFA" << white
                                  << black << 15;
        QTest::newRow("RWA B lit") << 1 << 10 << QVariantMap{{"LZBOnOff", 0}, {"LZB_ML_B", 1}} << "label_lm1" << "B"
                                   << Blue << white << 18;
        QTest::newRow("RWA B dark") << 1 << 10 << QVariantMap{{"LZBOnOff", 1}, {"LZB_ML_B", 0}} << "label_lm1" << ""
                                    << black << white << 18;
        QTest::newRow("RWA PZB 2") << 1 << 10 << QVariantMap{{"PZB_Active", 2}} << "label_lm3" << "70" << Blue
                                   << white << 20;
        QTest::newRow("RWA PZB lamp") << 1 << 10 << QVariantMap{{"PZB_Active", 2}} << "label_lm6" << "PZB" << Blue
                                      << white << 18;
        QTest::newRow("RWA 85 on black") << 1 << 10 << QVariantMap{{"PZB85", 1}} << "label_lm2" << "85" << black
                                         << white << 20;
        QTest::newRow("RWA 70 shows 1000 Hz") << 1 << 10 << QVariantMap{{"PZB70", 1}} << "label_lm3" << "1000\nHz"
                                              << black << yellow << 10;
        QTest::newRow("RWA 500 Hz = 2") << 1 << 10 << QVariantMap{{"PZB500Hz", 2}} << "label_lm4" << "500\nHz" << red
                                        << black << 10;
        QTest::newRow("RWA Befehl 40") << 1 << 10 << QVariantMap{{"PZBBefehl40", 1}, {"Zugart", 1}} << "label_lm5"
                                       << "Befehl\n40" << white << black << 10;
        // Befehl 40 lights only with a train category set and with the LZB panel off. Otherwise
        // label_lm5 keeps its form look of an 11 pt white font on the screen colour.
        QTest::newRow("RWA Befehl 40 without category")
            << 1 << 10 << QVariantMap{{"PZBBefehl40", 1}, {"Zugart", 0}} << "label_lm5" << "" << Screen << white << 11;
        QTest::newRow("RWA Befehl 40 with LZB")
            << 1 << 10 << QVariantMap{{"PZBBefehl40", 1}, {"Zugart", 1}, {"LZBPanelStatus", 1}} << "label_lm5" << ""
            << Screen << white << 11;
        QTest::newRow("RWA forced braking") << 1 << 10 << QVariantMap{{"PZB_zwang", 1}} << "label_status_left_2"
                                            << "PZB- Zwangsbremsung" << red << white << 10;
        QTest::newRow("RWA Ende") << 1 << 10 << QVariantMap{{"LZB_ML_ENDE", 2}, {"LZBPanelStatus", 1}} << "label_lm5"
                                  << "Ende" << black << yellow << 14;
        QTest::newRow("RWA S") << 1 << 10 << QVariantMap{{"LZB_ML_S", 1}} << "label_lm2" << "S" << red << white
                               << 20;
        QTest::newRow("RWA 1000 Hz starts 85") << 1 << 10 << QVariantMap{{"PZB1000Hz", 1}} << "label_status_left_1"
                                               << "V-Überwachung 85km/h" << yellow << black << 10;
        // No routine.
        for (int configTyp : {-1, 0, 4, 5, 6})
            QTest::newRow(qPrintable(QString("ConfigTyp %1 keeps the form's look").arg(configTyp)))
                << configTyp << 3 << QVariantMap{{"PZB85", 1}, {"Sifa_Weg", 1}} << "label_lm9" << "" << Screen
                << QColor(Qt::white) << 11;
    }
    void indicators()
    {
        QFETCH(int, configTyp);
        QFETCH(int, display);
        QFETCH(QVariantMap, values);
        QFETCH(QString, label);
        Br442 d;
        // One pass and then a single label's text, both colours and point size, so each row checks
        // one cell.
        d.Configure(display, configTyp, values);
        d.Tick();
        const QLabel* shown = d.Get(label);
        QTEST(shown->text(), "text");
        QTEST(Background(shown), "background");
        QTEST(Foreground(shown), "foreground");
        QTEST(shown->font().pointSize(), "size");
    }

    void rwaSequence()
    {
        Br442 d;
        // The three slots are configured once with fixed ids. Each loop pass then changes only
        // their values.
        d.Configure(10, 1, {{"PZB1000Hz", 1}, {"PZB70", 0}, {"PZB500Hz", 0}});
        const QLabel* line = d.Get("label_status_left_1");
        const QStringList expected{"V-Überwachung 85km/h", "V-Überwachung 45km/h", "V-Überwachung 25km/h", ""};
        // Per step, the values of 1000 Hz, 70 and 500 Hz. 1000 Hz alone gives 85, 70 alone gives
        // 45, 70 with 500 Hz gives 25, and all off clears the line.
        const float steps[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 0}};
        for (int pass = 0; pass < 4; ++pass) {
            d.Slot("PZB1000Hz").CtrlValue = steps[pass][0];
            d.Slot("PZB70").CtrlValue = steps[pass][1];
            d.Slot("PZB500Hz").CtrlValue = steps[pass][2];
            d.Tick();
            QCOMPARE(line->text(), expected[pass]);
            // The line stays yellow while it shows a speed and turns black once cleared.
            QCOMPARE(Background(line), pass < 3 ? QColor(Qt::yellow) : QColor(Qt::black));
        }
    }

    void rwaPzbGoesOff()
    {
        Br442 d;
        // With type 1, an active PZB shows "85" on label_lm2, and switching it off must clear the
        // text and the PZB lamp.
        d.Configure(10, 1, {{"PZB_Active", 1}});
        d.Tick();
        QCOMPARE(d.Get("label_lm2")->text(), QString("85"));
        d.Slot("PZB_Active").CtrlValue = 0;
        d.Tick();
        QCOMPARE(d.Get("label_lm2")->text(), QString());
        QCOMPARE(Background(d.Get("label_lm2")), QColor(Qt::black));
        QCOMPARE(d.Get("label_lm6")->text(), QString());
        // S stays while PZB_Active is not configured any more.
        d.Configure(10, 1, {{"LZB_ML_S", 1}});
        d.Slot("PZB_Active").CtrlID = -1;
        d.Tick();
        d.Slot("LZB_ML_S").CtrlValue = 0;
        d.Tick();
        // With PZB_Active unconfigured, label_lm2 keeps "S" even after LZB_ML_S goes to 0.
        QCOMPARE(d.Get("label_lm2")->text(), QString("S"));
    }

    void lzbDistanceAndMarker()
    {
        // vR: distance and marker whatever the panel says.
        Br442 vr;
        // With type 2, the marker value follows LZBSpeed even with the panel off, but stays
        // hidden.
        vr.Configure(3, 2, {{"LZBDistance", 2.5}, {"LZBDistance_100", 3}, {"LZBSpeed", 160}, {"LZBPanelStatus", 0}});
        vr.Tick();
        QCOMPARE(vr.Ui().widget_speedometer->targetMarker(), 160);
        QVERIFY(!vr.Ui().widget_speedometer->isTargetMarkerVisible());
        // DTG: marker 0 while the panel is off.
        Br442 dtg;
        // With type 3, the marker stays at 0 until the panel value turns 1.
        dtg.Configure(3, 3, {{"LZBSpeed", 160}, {"LZBPanelStatus", 0}});
        dtg.Tick();
        QCOMPARE(dtg.Ui().widget_speedometer->targetMarker(), 0);
        dtg.Slot("LZBPanelStatus").CtrlValue = 1;
        dtg.Tick();
        QCOMPARE(dtg.Ui().widget_speedometer->targetMarker(), 160);
    }

    void configurationTypeChanges()
    {
        Br442 d;
        // The vR overspeed line is produced first so the next steps can show whether a type change
        // rewrites it.
        d.Configure(3, 2, {{"PZB_restriction", 1}});
        d.Tick();
        QCOMPARE(d.Get("label_status_left_1")->text(), QString("Geschwindigkeitsüberschreitung"));
        d.loco.ConfigTyp = 4;  // no routine: the line keeps what vR left
        d.Tick();
        QCOMPARE(d.Get("label_status_left_1")->text(), QString("Geschwindigkeitsüberschreitung"));
        // Type 3 writes its own restriction text for the same slot value 1, giving "V -
        // Überwachung 1 km/h".
        d.loco.ConfigTyp = 3;
        d.Tick();
        QCOMPARE(d.Get("label_status_left_1")->text(), QString("V - Überwachung 1 km/h"));
    }

    // ---- every page reads right at the sizes the window can have ----

    void everyPageFits_data()
    {
        // Three sizes times thirteen pages make 39 rows, tagged with the size name and page name.
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<int>("screenPage");
        QTest::addColumn<int>("leftPage");
        QTest::addColumn<int>("rightPage");
        struct Size
        {
            const char* name;
            double ratio;
            bool minimum;
        };
        const QStringList rightPages{"page_zugkraft",          "page_zugdaten",       "page_hauptmenu",
                                     "page_bremsart",          "page_zugnummer",      "page_eingabe_BRH",
                                     "page_pzblzb_uebersicht", "page_zugdatenpzblzb", "page_spezial",
                                     "page_BRH"};
        // The opening size at ratio 1, the minimum at ratio 1, and the minimum at 1.5 dpi.
        for (const Size& size : {Size{"opening", 1.0, false}, Size{"minimum", 1.0, true}, Size{"dpi 1.5", 1.5, true}}) {
            auto row = [&size](const QString& page, int screen, int left, int right) {
                QTest::newRow(qPrintable(QString("%1 %2").arg(size.name, page)))
                    << size.ratio << size.minimum << screen << left << right;
            };
            // Right-hand pages are chosen by their position in rightPages, which must match the
            // order pageOrder checks.
            for (int i = 0; i < rightPages.size(); ++i)
                row(rightPages[i], 0, 0, i);
            // The two remaining left and screen pages are shown with the other stacks on page 0.
            row("page_zugdateneingeben", 0, 1, 0);
            row("page_black", 1, 0, 0);
            row("page_loadscreen", 2, 0, 0);
        }
    }
    void everyPageFits()
    {
        QFETCH(double, ratio);
        QFETCH(bool, minimum);
        QFETCH(int, screenPage);
        QFETCH(int, leftPage);
        QFETCH(int, rightPage);
        // Rows with an emulated ratio other than 1.0 are skipped on a screen that already scales.
        SKIP_EMULATED_SCALE_ON_SCALED_SCREEN(ratio != 1.0);
        ScreenInfo::SetOverride({96.0 * ratio, 96.0});
        Br442 d;
        // Lamps and status lines with their longest texts.
        d.Configure(3, 3, {{"PZB_Active", 1}, {"PZB1000Hz", 1}, {"PZB85", 1}, {"LZB_ML_S", 1},
                           {"PZB_restriction", 160}, {"PZB_zwang", 1}, {"Sifa_Weg", 1}, {"Hauptschalter", 0},
                           {"Zugsammelschiene", 0}, {"LocoBrakeCylinderBar", 1}, {"LZBPanelStatus", 1},
                           {"LZBDistance", 2500}});
        // The window must fit the screen at the size chosen, and must really have taken it.
        const QSize size = ShowAt(d, minimum);
        QVERIFY2(FormFitCheck::FitsScreen(size),
                 qPrintable(QString("%1x%2").arg(size.width()).arg(size.height())));
        QCOMPARE(d.window->size(), size);
        d.Ui().stackedWidget->setCurrentIndex(screenPage);
        d.Ui().stackedWidget_left->setCurrentIndex(leftPage);
        d.Ui().stackedWidget_right->setCurrentIndex(rightPage);
        QApplication::processEvents();
        // Spaces in the data tag become underscores in the saved file name.
        SaveScreen(d.window, QString(QTest::currentDataTag()).replace(' ', '_'));
        QWidget* form = d.window->GetPageWidget(WidgetMFD::PageMain);
        // The form check runs on the main page widget, inside the frame.
        VERIFY_FORM_FITS(form);
    }

    // The opener reads the minimum before it shows the window: it must already be the one
    // the shown window has.
    void minimumKnownBeforeShowing_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1.0") << 1.0;
        QTest::newRow("1.5") << 1.5;
    }
    void minimumKnownBeforeShowing()
    {
        QFETCH(double, ratio);
        ScreenInfo::SetOverride({96.0 * ratio, 96.0});
        Br442 d;
        // The hint is taken before show() and again after showing and one pass. Any difference
        // fails.
        const QSize before = d.window->minimumSizeHint();
        d.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.window));
        d.Tick();
        QApplication::processEvents();
        QCOMPARE(d.window->minimumSizeHint(), before);
    }

    // ---- day and night ----

    void contrastKey()
    {
        // The contrast key toggles the bright look. It repaints the main page palette and the
        // speedometer at once.
        Br442 d;
        d.Configure(3, 3, {});
        QVERIFY(!d.window->IsBrightScreen());
        d.Press("kont");
        QVERIFY(d.window->IsBrightScreen());
        const QPalette bright = d.Ui().page_main->palette();
        QCOMPARE(bright.color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(bright.color(QPalette::WindowText), QColor(Qt::black));
        // Light is 50,50,50 in the bright look and 200,200,200 in the dark one.
        QCOMPARE(bright.color(QPalette::Light), QColor(50, 50, 50));
        QCOMPARE(d.Ui().widget_speedometer->faceColor(), QColor(Qt::white));
        QCOMPARE(d.Ui().widget_speedometer->scaleColor(), QColor(Qt::black));
        // The next pass paints empty DTG lamps in the bright screen colour.
        d.Tick();
        QCOMPARE(Background(d.Get("label_lm1")), QColor(Qt::white));
        d.Press("kont");
        QVERIFY(!d.window->IsBrightScreen());
        QCOMPARE(d.Ui().page_main->palette().color(QPalette::Light), QColor(200, 200, 200));
        QCOMPARE(d.Ui().widget_speedometer->faceColor(), QColor(Qt::black));
        // Other keys do nothing.
        d.Press("1");
        QVERIFY(!d.window->IsBrightScreen());
    }

    void brightLookKeepsTheInstruments()
    {
        Br442 d;
        // An active LZB panel, a 2500 distance and an effort of 120, so both instruments show
        // content in the grabbed images.
        d.Configure(10, 3, {{"LZBPanelStatus", 1}, {"LZBDistance", 2500}, {"Beschleunigungsmesser", 120}});
        QVERIFY(!ShowAt(d, false).isEmpty());
        QWidget* bar = d.Ui().label_lzb_display;
        QWidget* effort = d.Ui().widget_zugkraft;
        // Dark images and the effort palette are taken before the toggle, for comparison
        // afterwards.
        const QImage barDark = bar->grab().toImage();
        const QImage effortDark = effort->grab().toImage();
        const QPalette effortColours = effort->palette();
        d.Press("kont");
        d.Tick();
        QApplication::processEvents();
        QVERIFY(d.window->IsBrightScreen());
        const QImage barBright = bar->grab().toImage();
        SaveScreen(d.window, "bright_instruments");

        // The scale numbers stand out from the panel behind them: the panel is probed right of
        // the bar, the numbers fill the left half of the bar's width.
        const QColor panel = barBright.pixelColor(bar->width() * 93 / 100, bar->height() / 2);
        int ink = 0;
        // A two-pixel margin keeps the frame out of the count. Only the left 45 % of the width is
        // scanned, and over 40 pixels must differ from the panel by more than 300.
        for (int y = 2; y < barBright.height() - 2; ++y)
            for (int x = 2; x < bar->width() * 45 / 100; ++x)
                if (ColourDistance(barBright.pixelColor(x, y), panel) > 300)
                    ++ink;
        QVERIFY2(ink > 40, qPrintable(QString("%1 scale pixels stand out").arg(ink)));
        // The bar's image must be identical in both looks, and so must the effort display's
        // palette and image.
        QCOMPARE(barBright, barDark);

        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Light})
            QCOMPARE(effort->palette().color(role), effortColours.color(role));
        QCOMPARE(effort->grab().toImage(), effortDark);
        // And back: the dark look is what it was.
        d.Press("kont");
        QApplication::processEvents();
        // After toggling back, the bar still matches its first dark image.
        QCOMPARE(bar->grab().toImage(), barDark);
    }

    // A caption that touches the key's frame looks cut: the band just inside the frame is
    // the key's own colour all round.
    void keyCaptionsClearOfTheEdges_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1.0") << 1.0;
        QTest::newRow("1.5") << 1.5;
    }
    void keyCaptionsClearOfTheEdges()
    {
        QFETCH(double, ratio);
        ScreenInfo::SetOverride({96.0 * ratio, 96.0});
        Br442 d;
        // Keys are checked at the window's minimum size.
        QVERIFY(!ShowAt(d, true).isEmpty());
        // The key grey set in the form, the same colour brhListAndKeys reads from label_menu1's
        // palette.
        const QColor key(167, 167, 167);
        for (const char* name : {"label_menu5", "label_menu6", "label_menu0"}) {
            const QImage image = d.Get(name)->grab().toImage();
            const int w = image.width();
            const int h = image.height();
            // Insets 1 and 2 are the two rings just inside the frame, with the frame itself at
            // inset 0 left out. Each ring is checked on all four sides against the key grey.
            for (int inset : {1, 2}) {
                for (int x = inset; x < w - inset; ++x) {
                    COMPARE_PIXEL(image, QPoint(x, inset), key);
                    COMPARE_PIXEL(image, QPoint(x, h - 1 - inset), key);
                }
                for (int y = inset; y < h - inset; ++y) {
                    COMPARE_PIXEL(image, QPoint(inset, y), key);
                    COMPARE_PIXEL(image, QPoint(w - 1 - inset, y), key);
                }
            }
        }
    }

    void screenshots()
    {
        Br442 d;
        // An active PZB and a restriction of 70 light label_lm6 blue and the left status line
        // yellow.
        d.Configure(3, 3, {{"PZB_Active", 1}, {"PZB_restriction", 70}, {"Sifa_Weg", 1}});
        // A fixed 800 x 500 size, so the saved dark and bright images are comparable.
        d.window->resize(800, 500);
        d.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.window));
        d.Tick();
        for (bool bright : {false, true}) {
            if (bright) {
                // The second round toggles the bright look and runs a pass, so the empty lamps
                // repaint too.
                d.Press("kont");
                d.Tick();
            }
            const QImage image = d.window->grab().toImage();
            if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
                image.save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + QString("/br442_%1.png").arg(bright ? "bright" : "dark"));
            auto corner = [&](const char* name) {
                const QWidget* w = d.Get<QWidget>(name);
                return w->mapTo(d.window.data(), QPoint(3, 3));  // inside the frame, clear of the text
            };
            // label_lm6 and the status line keep their colours in both looks. Only the empty lamp
            // and the dial face follow the screen colour.
            COMPARE_COLOR(image.pixelColor(corner("label_lm6")), Blue);
            COMPARE_COLOR(image.pixelColor(corner("label_status_left_1")), QColor(Qt::yellow));
            COMPARE_COLOR(image.pixelColor(corner("label_lm1")), bright ? QColor(Qt::white) : QColor(Qt::black));
            const QWidget* dial = d.Ui().widget_speedometer;
            // Inside the dial's face, left of the hub, clear of the scale and the needle at 0.
            const int side = qMin(dial->width(), dial->height());
            const QPoint face = dial->mapTo(d.window.data(),
                                            QPoint(dial->width() / 2 - side / 10, dial->height() / 2 - side / 5));
            COMPARE_COLOR(image.pixelColor(face), bright ? QColor(Qt::white) : QColor(Qt::black));
        }
    }

    // Lamps and status lines lighting up with larger or two-line texts must not take height from
    // the dials: that would resize and repaint the whole screen on every such change.
    void dialsKeepTheirHeight_data()
    {
        QTest::addColumn<int>("configTyp");
        QTest::addColumn<double>("ratio");
        QTest::newRow("RWA") << 1 << 1.0;
        QTest::newRow("vR") << 2 << 1.0;
        QTest::newRow("DTG") << 3 << 1.0;
        QTest::newRow("DTG at 1.5") << 3 << 1.5;
    }
    void dialsKeepTheirHeight()
    {
        QFETCH(int, configTyp);
        QFETCH(double, ratio);
        ScreenInfo::SetOverride({96.0 * ratio, 96.0});
        Br442 d;
        // Slots that light a lamp or status line, plus Zugart, which conditions Befehl 40.
        const QStringList lamps{"Hauptschalter", "Zugsammelschiene", "PZB_Active", "PZB85",    "PZB1000Hz",
                                "PZBBefehl40",   "PZB_restriction",  "PZB_zwang",  "LZB_ML_S", "LZB_ML_G",
                                "Sifa_Weg",      "Sifa_zwang",       "LZB_ML_B",   "LZBOnOff", "Zugart",
                                "LocoBrakeCylinderBar"};
        QVariantMap dark;
        for (const QString& key : lamps)
            dark[key] = 0;
        // HS and ZS start at 1, because 0 is their lit "aus" state.
        dark["Hauptschalter"] = 1;
        dark["Zugsammelschiene"] = 1;
        d.Configure(3, configTyp, dark);
        // The smallest height the display opens with, where the dials have no height to spare.
        d.window->resize(900, 500);
        QVERIFY(!ShowAt(d, true).isEmpty());
        d.window->resize(QSize(900, 500).expandedTo(d.window->size()));
        QApplication::processEvents();
        // No brake pixmap yet, so the later check shows the pixmap appearing without moving
        // anything.
        QVERIFY(d.Ui().label_lm13->pixmap(Qt::ReturnByValue).isNull());
        const QList<QWidget*> dials{d.Ui().widget_speedometer, d.Ui().widget_zugkraft, d.Ui().label_lzb_display};
        QList<QRect> geometries;
        for (QWidget* dial : dials)
            geometries << dial->geometry();
        const int lampRow = d.Get("label_lm1")->y();

        // Every listed lamp is switched on; HS and ZS go to 0 and the restriction to 70.
        // Sifa_zwang at 2 lights its forced-braking line.
        for (const QString& key : lamps)
            d.Slot(qPrintable(key)).CtrlValue = 1;
        d.Slot("Hauptschalter").CtrlValue = 0;
        d.Slot("Zugsammelschiene").CtrlValue = 0;
        d.Slot("PZB_restriction").CtrlValue = 70;
        d.Slot("Sifa_zwang").CtrlValue = 2;
        d.Tick();
        QApplication::processEvents();
        QCOMPARE(d.Get("label_lm10")->text(), QString("HS\naus"));
        QCOMPARE(d.Get("label_lm8")->text(), QString("ZS\naus"));
        QVERIFY(!d.Get("label_lm6")->text().isEmpty());
        QVERIFY(!d.Ui().label_lm13->pixmap(Qt::ReturnByValue).isNull());
        // Each dial's geometry and the lamp row's y must equal what they were before anything lit.
        for (int i = 0; i < dials.size(); ++i)
            QCOMPARE(dials[i]->geometry(), geometries[i]);
        QCOMPARE(d.Get("label_lm1")->y(), lampRow);
    }

    // ---- closing during a pass ----

    void closeDuringNeedleSweep()
    {
        // A speed of 200 gives the pass a needle sweep in which to run events.
        Br442 d;
        d.Configure(3, 3, {{"Speedometer", 200}, {"PZB_Active", 1}});
        d.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.window));
        QPointer<WidgetMFA_BR442> window = d.window;
        // The zero-delay close can fire only while the pass processes events, so it lands in the
        // middle of the pass.
        QTimer::singleShot(0, window.data(), [window] { window->close(); });
        d.Tick();
        // The window still exists after the pass, because deletion is deferred.
        QVERIFY(window);  // still there while the pass ran
        QVERIFY(window->isHidden());
        QVERIFY(window->IsClosing());
        // The rest of the pass was skipped: the lamps were not written.
        QCOMPARE(d.Get("label_lm6")->text(), QString());
        // Delivering the deferred delete destroys the window, which the QPointer then reports as
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        // Window geometry has been stored under the MFD key by the time the window is gone.
        QVERIFY(d.settings->GetWindowGeometry("MFD").size() > 0);
    }

    void contrastDuringNeedleSweep()
    {
        Br442 d;
        d.Configure(3, 3, {{"Speedometer", 50}, {"PZB_Active", 1}});
        d.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.window));
        // The capture by reference is fine because the fixture outlives the pass. The press lands
        // inside the pass, as in the test above.
        QTimer::singleShot(0, d.window.data(), [&d] { d.Press("kont"); });
        d.Tick();
        // Unlike a close, the toggle lets the pass finish: the speed reaches 50, the PZB lamp is
        // written, and the empty lamp takes the bright colour.
        QVERIFY(d.window->IsBrightScreen());
        QCOMPARE(d.Ui().widget_speedometer->speed(), 50.0f);
        QCOMPARE(d.Get("label_lm6")->text(), QString("PZB"));
        QCOMPARE(Background(d.Get("label_lm1")), QColor(Qt::white));
    }
};

// The test class with Q_OBJECT is declared in this .cpp, so the moc output included below must be
// compiled into it.
LOKARION_TEST_MAIN(TestWidgetMFA_BR442)
#include "tst_WidgetMFA_BR442.moc"
