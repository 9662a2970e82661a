/*
 * Exercises the Railjet display widget with Qt Test. Each test builds an Mtd fixture that writes a
 * settings file, constructs the widget with its periodic timer stopped, and points it at train and
 * loco data the fixture owns. Tests then configure controller slots, click on-screen keys by
 * caption and run one update pass per explicit Tick. They check the menu state, the stacked page
 * index, key captions, label texts, pictures and emitted controller writes. Widget internals such
 * as menuState are read through static helpers in the test class, and cleanup removes the settings
 * file after each run.
 */
#include "AppSettings.h"
#include "LocoData.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WidgetImage.h"
#include "TrainData.h"
#include "ValueBar.h"
#include "WidgetMTD_Railjet.h"

#include <QButtonGroup>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <cmath>
#include <limits>
#include <memory>

namespace {
// A Railjet MTD with its own settings, train data and configuration.
struct Mtd
{
    // Members are built in declaration order, so settings, train and loco exist before the widget
    // is constructed with settings.get(). They are destroyed in reverse order, so the widget goes
    // first and never outlives the data it points to.
    explicit Mtd(const QVariantMap& extra = {})
        : settings(MakeSettings(extra))
        , window(new WidgetMTD_Railjet(settings.get(), 0))
    {
        // Closing must not delete a widget the unique_ptr also owns. closeWithShotsPending turns
        // this back on only after taking the pointer out of the unique_ptr.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // With the timer stopped, only Tick triggers updates, so each check sees exactly the
        // passes the test asked for.
        window->UpdateTimer()->stop();
        // Both data objects are fixture members, so tests change slot values and train fields
        // directly between ticks.
        window->SetTrainData(&train);
        window->SetLocoData(&loco);
    }
    // The file is written before the AppSettings is made, so the new settings see the extra
    // values. An example is displays/startup in construction, startUp and closeWithShotsPending.
    static std::unique_ptr<AppSettings> MakeSettings(const QVariantMap& extra)
    {
        TestSettingsFile::Write(extra);
        return std::make_unique<AppSettings>();
    }
    // Configures a slot with a controller and lists it.
    VControllerBase& Slot(VControllerBase& slot, int id, int max = 1)
    {
        slot.CtrlID = id;
        slot.CtrlMax = max;
        loco.configuredSlots.append(&slot);
        return slot;
    }
    // One call is one update pass of the widget, the same pass its one-second timer would run.
    void Tick() { window->OnUpdateSecondTimer(); }
    // Defaults to QLabel. A missing or wrongly typed child stops the whole run with qFatal, not
    // just the current case, because every later step would dereference it.
    template <typename T = QLabel>
    T* Get(const QString& name) const
    {
        T* widget = window->findChild<T*>(name);
        if (!widget)
            qFatal("no %s", qPrintable(name));
        return widget;
    }
    QStackedWidget* Pages() const { return Get<QStackedWidget>("stackedWidget"); }
    // Only buttons that belong to a QButtonGroup are considered, and the first one whose text
    // matches exactly is clicked with a press and a release. QFAIL leaves only Press: the failure
    // is recorded and the caller goes on.
    void Press(const QString& caption)
    {
        for (QAbstractButton* key : window->findChildren<QAbstractButton*>())
            if (key->text() == caption && key->group()) {
                QTest::mousePress(key, Qt::LeftButton);
                QTest::mouseRelease(key, Qt::LeftButton);
                return;
            }
        QFAIL(qPrintable("no key " + caption));
    }
    // Splitting skips empty parts, so an empty string presses nothing, as in the "nothing" row.
    // Multi-letter captions such as top, bottom and kont are single keys.
    void PressAll(const QString& keys)
    {
        for (const QString& key : keys.split(' ', Qt::SkipEmptyParts))
            Press(key);
    }
    // Reads the ten key labels in the order 1 to 9, then 0, the same order as the caption lists
    // below.
    QStringList Captions() const
    {
        QStringList texts;
        for (const char* name : {"label_button1", "label_button2", "label_button3", "label_button4", "label_button5",
                                 "label_button6", "label_button7", "label_button8", "label_button9", "label_button0"})
            texts << Get(name)->text();
        return texts;
    }

    // The declaration order of these four fields is what the constructor and destructor rely on;
    // see the constructor.
    std::unique_ptr<AppSettings> settings;
    TrainData train;
    LocoData loco;
    std::unique_ptr<WidgetMTD_Railjet> window;
};

// Entry n-1 is key n and the last entry is key 0. So "W" is on key 2 (main data), "U/I-Prim" on
// key 3 (voltage page), "Ein-gabe" on key 8 and "Funk-tionen" on key 0.
const QStringList MainCaptions{"", "W", "U/I-\nPrim", "Status", "", "Brems\nprobe", "SPUS\naus", "Ein-\ngabe", "",
                               "Funk-\ntionen"};
// On the input menu, key 3 opens date and time, key 5 is pre-heating, key 6 opens the system
// change and key 0 goes back.
const QStringList InputCaptions{"", "", "Datum\nZeit", "", "Vor-\nheiz.", "Syst.-\nums.", "", "", "", "G"};
const QStringList OnlyG{"", "", "", "", "", "", "", "", "", "G"};
// The date page turns every key into a digit, so key 0 and key 5 there enter digits and do not
// leave the page.
const QStringList Digits{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
// On the system page only key 1 has a caption; it moves the selection to the heating voltage.
const QStringList SystemCaptions{"ZS-\nSpng.", "", "", "", "", "", "", "", "", ""};
}

// Test cases run in declaration order on fresh fixtures, with the settings file removed after each
// one.
class TestWidgetMTD_Railjet : public QObject
{
    Q_OBJECT

    static int MenuState(const WidgetMTD_Railjet& w) { return w.menuState; }
    static int SystemIndex(const WidgetMTD_Railjet& w) { return w.systemIndex; }
    static int Heating(const WidgetMTD_Railjet& w) { return w.heatingVoltage; }
    static float Drawn(const WidgetMTD_Railjet& w) { return w.energyDrawn; }
    static float Returned(const WidgetMTD_Railjet& w) { return w.energyReturned; }
    // Any name other than main, panto or traction falls through to mainSwitchOn. The reference
    // lets a test read or set the flag.
    static bool& Flag(WidgetMTD_Railjet& w, const QString& name)
    {
        if (name == "main") return w.mainSwitchReleased;
        if (name == "panto") return w.pantographReleased;
        if (name == "traction") return w.tractionReleased;
        return w.mainSwitchOn;
    }

private slots:
    // Qt Test calls this after each test function run, data rows included, so no settings written
    // for one case leak into the next.
    void cleanup() { TestSettingsFile::Remove(); }

    // Every name the code and tests rely on exists once with its class; pages in order.
    void form_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        const char* pages[7] = {"page_grund", "page_eingabe", "page_eingabe_datumzeit", "page_systemumstellung",
                                "page_funktionen", "page_werkstatt", "page_ui_primaerstrom"};
        for (const char* page : pages)
            QTest::newRow(page) << page << "QWidget";
        for (const char* suffix : {"", "_2", "_7"})
            for (int i = 1; i <= 7; ++i) {
                const QString name = QString("label_LM%1%2").arg(i).arg(suffix);
                QTest::newRow(qPrintable(name)) << name << "QLabel";
            }
        for (const char* suffix : {"", "_2", "_3"})
            for (const char* base : {"label_Zugnummer", "label_powerVerbrauch", "label_powerBack",
                                     "label_system_betrieb", "label_system_icon", "label_afb_speed"}) {
                const QString name = QString(base) + suffix;
                QTest::newRow(qPrintable(name)) << name << "QLabel";
            }
        for (int i : {2, 3, 4, 5, 7}) {
            QTest::newRow(qPrintable(QString("clock %1").arg(i))) << QString("label_clock_%1").arg(i) << "QLabel";
            QTest::newRow(qPrintable(QString("date %1").arg(i))) << QString("label_DateTime_%1").arg(i) << "QLabel";
        }
        QTest::newRow("label_clock") << "label_clock" << "QLabel";
        QTest::newRow("label_DateTime") << "label_DateTime" << "QLabel";
        QTest::newRow("label_clock_6") << "label_clock_6" << "QLabel";
        QTest::newRow("label_DateTime_6") << "label_DateTime_6" << "QLabel";
        for (const char* bar : {"valueBarFM1", "valueBarFM2", "valueBarFM3", "valueBarFM4", "valueBar_spannung",
                                "valueBar_primaerstrom", "valueBar_zugheizungstrom"})
            QTest::newRow(bar) << bar << "ValueBar";
        for (const char* key : {"pushButton_sys_obb", "pushButton_sys_db", "pushButton_sys_mav", "pushButton_sys_cysev"})
            QTest::newRow(key) << key << "QPushButton";
        for (const char* label : {"label_status1", "label_status2", "label_status1_2", "label_status2_2",
                                  "label_status3", "label_status_funktion", "label_sys_land", "label_zugheizung",
                                  "label_zugheizung_1000", "label_zugheizung_1500", "label_Batteriespannung",
                                  "label_Geschwindigkeit", "label_laufleistung", "label_hauptschalter",
                                  "label_stromabnehmerstatus", "label_fuehrerstand1", "label_fuehrerstand2",
                                  "label_Zugsammelschiene", "label_ebremse_erhoehung", "label_oberstrimbegrenzung",
                                  "label_oberstrom", "label_button0", "label_button1", "label_button9"})
            QTest::newRow(label) << label << "QLabel";
    }
    // Builds the generated form on a bare host instead of the widget, so it checks the form as
    // designed. The designed form opens on index 6 and shows "U/i-", while construction expects
    // the widget itself to show index 0 and "U/I-".
    void form()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QWidget host;
        Ui::WidgetMTDRailjet ui;
        ui.setupUi(&host);
        // Searching by exact name and expecting exactly one hit catches both a missing object and
        // a duplicate object name.
        const QList<QWidget*> found = host.findChildren<QWidget*>(name);
        QCOMPARE(found.size(), 1);
        QCOMPARE(QString(found.first()->metaObject()->className()), className);
        QCOMPARE(ui.stackedWidget->currentIndex(), 6);
        QCOMPARE(ui.stackedWidget->count(), 7);
        if (name.startsWith("page_")) {
            const int index = ui.stackedWidget->indexOf(found.first());
            QCOMPARE(ui.stackedWidget->widget(index)->objectName(), name);
            // A page's stack index must equal its position in this list, for example 4 for
            // page_funktionen, because keys_data checks pages by index.
            QCOMPARE(index, QStringList({"page_grund", "page_eingabe", "page_eingabe_datumzeit",
                                         "page_systemumstellung", "page_funktionen", "page_werkstatt",
                                         "page_ui_primaerstrom"}).indexOf(name));
        }
        QCOMPARE(ui.buttonGroup->buttons().size(), 4);
        QCOMPARE(ui.label_button3->text(), QString("U/i-\nPrim"));
        QVERIFY(!ui.pushButton_sys_db->icon().isNull());
    }

    void construction_data()
    {
        QTest::addColumn<bool>("startup");
        QTest::newRow("plain") << false;
        QTest::newRow("start-up") << true;
    }
    // The startup setting decides only the frame page GetPage reports, 0 with startup and 2
    // without. The stacked page shows index 0 either way.
    void construction()
    {
        QFETCH(bool, startup);
        Mtd mtd({{"displays/startup", startup}});
        QCOMPARE(mtd.window->GetPage(), startup ? 0 : 2);
        QCOMPARE(mtd.Pages()->currentIndex(), 0);
        QCOMPARE(mtd.Captions(), MainCaptions);
        // The keys expected to show a hand cursor are exactly those with a non-empty main caption.
        // Keys 1, 5 and 9 have empty captions and keep the arrow.
        for (int digit = 0; digit <= 9; ++digit)
            QCOMPARE(mtd.Get<QWidget>(QString("pushButton_%1").arg(digit))->cursor().shape(),
                     QList<int>({0, 2, 3, 4, 6, 7, 8}).contains(digit) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QCOMPARE(mtd.Get("label_LM1")->text(), QString("Teilnehmer\n8"));
        QCOMPARE(mtd.Get("label_status_funktion")->text(), QString());
        // Each bar must start at 0 inside its own range, for example 10 to 30 for the voltage bar,
        // so the first update does not start from a stale value.
        struct Bar { const char* name; int lo, hi; };
        for (const Bar& b : {Bar{"valueBarFM3", 0, 100}, Bar{"valueBar_spannung", 10, 30},
                             Bar{"valueBar_primaerstrom", 0, 700}, Bar{"valueBar_zugheizungstrom", 0, 1000}}) {
            const ValueBar* bar = mtd.Get<ValueBar>(b.name);
            QCOMPARE(bar->minimum(), b.lo);
            QCOMPARE(bar->maximum(), b.hi);
            QCOMPARE(bar->value(), 0);
        }
        QCOMPARE(mtd.Get("label_Zugnummer_3")->textFormat(), Qt::PlainText);
        QVERIFY(!mtd.Get("label_system_icon")->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(mtd.Get("label_sys_land")->text(), QString::fromUtf8("ÖBB"));
        QCOMPARE(mtd.Get("label_zugheizung")->text(), QString("1000V"));
    }

    // Every picture the screen names loads, also by the name without the slash.
    void pictures()
    {
        Mtd mtd;
        for (const char* name : {"sys_obb", "sys_db", "sys_mav", "sys_gysev", "sys_obb_sel", "sys_db_sel",
                                 "sys_mav_sel", "sys_gysev_sel", "sys_obb_std", "sys_db_std", "sys_mav_std",
                                 "zuheizung_transparent", "load_siemens_etcs", "traktion_unfrei",
                                 "stromabnehmer_tief_frei", "stromabnehmer_tief_unfrei", "stromabnehmer_hoch_frei",
                                 "stromabnehmer_hoch_unfrei", "zugheizung_aus_1000v", "federspeicherbremse_ein",
                                 "druckluftbremse_r", "druckluftbremse_p", "druckluftbremse_g"}) {
            QVERIFY2(!QPixmap(QString(":/icons/") + name).isNull(), name);
            QVERIFY2(!QPixmap(QString(":icons/") + name).isNull(), name);
        }
        // Index 4 is one past the last system; systemPage reaches index 3 at most, and 4 must give
        // an empty pixmap.
        QVERIFY(mtd.window->SystemPixmap(4, QSize(10, 10)).isNull());
        // A requested height of 0 is expected to return the stored standard picture at its own
        // size. A given height, as in the next line, is kept exactly.
        QCOMPARE(mtd.window->SystemPixmap(1, QSize(180, 0)).size(), QPixmap(":/icons/sys_db_std").size());
        QCOMPARE(mtd.window->SystemPixmap(2, QSize(60, 31)).height(), 31);
    }

    // Key sequences against the menu state, the page shown and the captions.
    void keys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("nothing") << "" << 0 << 0 << MainCaptions;
        QTest::newRow("C on main") << "C" << 0 << 0 << MainCaptions;
        QTest::newRow("E on main") << "E" << 0 << 0 << MainCaptions;
        QTest::newRow("main data") << "2" << 1 << 5 << OnlyG;
        QTest::newRow("main data and back") << "2 0" << 0 << 0 << MainCaptions;
        QTest::newRow("voltage") << "3" << 2 << 6 << OnlyG;
        QTest::newRow("voltage, C stays") << "3 C" << 2 << 6 << OnlyG;
        QTest::newRow("input") << "8" << 3 << 1 << InputCaptions;
        QTest::newRow("pre-heating") << "8 5" << 3 << 1 << InputCaptions;
        QTest::newRow("date") << "8 3" << 4 << 2 << Digits;
        QTest::newRow("date, 0 nothing") << "8 3 0 5" << 4 << 2 << Digits;
        QTest::newRow("date, C") << "8 3 C" << 0 << 0 << MainCaptions;
        QTest::newRow("system") << "8 6" << 6 << 3 << SystemCaptions;
        QTest::newRow("system, C") << "8 6 C" << 0 << 0 << MainCaptions;
        QTest::newRow("system, E") << "8 6 E" << 3 << 1 << InputCaptions;
        QTest::newRow("functions") << "0" << 7 << 4
                                   << QStringList{"EB\nein", "NBB\nein", "Railjet\naus", "Wasch\nein",
                                                  "Belade\nein", "I-Begr.\nein", "", "", "Ober-\nstrom", "G"};
        QTest::newRow("functions and back") << "0 0" << 0 << 0 << MainCaptions;
        QTest::newRow("kont keeps state") << "2 kont" << 1 << 5 << OnlyG;
    }
    // Each row gets a fresh widget, so every sequence starts from the main menu in state 0.
    void keys()
    {
        QFETCH(QString, keys);
        QFETCH(int, state);
        QFETCH(int, page);
        QFETCH(QStringList, captions);
        Mtd mtd;
        mtd.PressAll(keys);
        QCOMPARE(MenuState(*mtd.window), state);
        QCOMPARE(mtd.Pages()->currentIndex(), page);
        QCOMPARE(mtd.Captions(), captions);
    }

    // The slot gets id 42 and maximum 3 and is then removed from the list. The one write expected
    // later still carries id 42.
    void systemPage()
    {
        Mtd mtd;
        mtd.Slot(mtd.loco.System_Land, 42, 3);
        mtd.loco.configuredSlots.clear();
        QSignalSpy writes(mtd.window.get(), SIGNAL(sigWriteControllerValue(int, float)));
        // "top" from index 0 wraps to the last system, 3 (CYSEV). The following "bottom" presses
        // wrap 3 back to 0 (ÖBB), then 1 (DB), then 2, where the notice is empty, and "top"
        // returns to 1.
        mtd.PressAll("8 6 top");
        QCOMPARE(SystemIndex(*mtd.window), 3);
        QCOMPARE(mtd.Get("label_sys_land")->text(), QString("CYSEV"));
        mtd.Press("bottom");
        QCOMPARE(mtd.Get("label_sys_land")->text(), QString::fromUtf8("ÖBB"));
        mtd.Press("bottom");
        QCOMPARE(mtd.Get("label_sys_land")->text(), QString("DB"));
        QVERIFY(mtd.Get("label_status3")->text().startsWith("Im Bereich der DB AG"));
        mtd.Press("bottom");
        QCOMPARE(mtd.Get("label_status3")->text(), QString());
        mtd.Press("top");
        // "C" leaves without confirming, the choice stays for the next visit.
        mtd.PressAll("C 8 6");
        QCOMPARE(SystemIndex(*mtd.window), 1);
        QCOMPARE(mtd.train.intern.systemIndex, 0);
        // Heating voltage: "1" gives the labels the choice, "top" flips it.
        mtd.PressAll("1");
        // After "1" the arrow keys act on the heating voltage, which is marked by the grey fill on
        // key 1. So "top" flips 1000 to 1500, "bottom top" flips it twice, and the system index
        // stays 1.
        QLabel* heatingKey = mtd.Get("label_button1");
        QVERIFY(heatingKey->autoFillBackground());
        QCOMPARE(heatingKey->palette().color(QPalette::Window), QColor(128, 128, 128));
        mtd.Press("top");
        QCOMPARE(Heading(mtd), 1500);
        QCOMPARE(mtd.Get("label_zugheizung")->text(), QString("1500V"));
        mtd.Press("bottom");
        mtd.Press("top");
        QCOMPARE(SystemIndex(*mtd.window), 1);
        // E confirms both choices into the train data and clears the key highlight. It emits one
        // write with id 42 and value 1.0, the confirmed system index, and tags the system icon
        // with land 1.
        mtd.Press("E");
        QCOMPARE(mtd.Get("label_button1")->styleSheet(), QString());
        QCOMPARE(mtd.train.intern.systemIndex, 1);
        QCOMPARE(mtd.train.intern.heatingVoltage, 1500);
        QCOMPARE(mtd.train.intern.extraValue1, 0);
        QCOMPARE(mtd.train.intern.extraValue2, 2);
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes.first().at(0).toInt(), 42);
        QCOMPARE(writes.first().at(1).toFloat(), 1.0f);
        QCOMPARE(mtd.Get("label_system_icon")->property("land").toInt(), 1);
        // Back on the page, "1" then "1" gives the choice back to the lands.
        mtd.PressAll("6 1 1 bottom");
        QCOMPARE(SystemIndex(*mtd.window), 2);
        QCOMPARE(Heating(*mtd.window), 1500);
    }
    // Reads the widget's heating voltage through the fixture; used by systemPage.
    static int Heading(const Mtd& mtd) { return Heating(*mtd.window); }

    // With no controller configured, confirming still stores the system index in the train data
    // but emits no write.
    void noWriteBackWithoutController()
    {
        Mtd mtd;
        QSignalSpy writes(mtd.window.get(), SIGNAL(sigWriteControllerValue(int, float)));
        mtd.PressAll("8 6 bottom E");
        QCOMPARE(writes.size(), 0);
        QCOMPARE(mtd.train.intern.systemIndex, 1);
        // Without train data: nothing is written and no icon changes, the menu still follows.
        Mtd bare;
        // With train data detached, the confirmation changes nothing in the fixture's train, yet
        // the menu still returns to state 3.
        bare.window->SetTrainData(nullptr);
        bare.PressAll("8 6 bottom E");
        QCOMPARE(MenuState(*bare.window), 3);
        QCOMPARE(bare.train.intern.systemIndex, 0);
    }

    // On the functions page a key first shows a prompt in the status label, and E carries out the
    // prompted function, flips its caption and clears the prompt. For example, "0 1 E" turns the
    // brake increase on and key 1 then reads "EB aus".
    void functionsPage()
    {
        Mtd mtd;
        QLabel* status = mtd.Get("label_status_funktion");
        mtd.PressAll("0 1");
        QVERIFY(status->text().startsWith("E-Bremse Erh"));
        mtd.Press("E");
        QCOMPARE(mtd.Get("label_ebremse_erhoehung")->text(), QString("ein"));
        QCOMPARE(mtd.Captions().at(0), QString("EB\naus"));
        QCOMPARE(status->text(), QString());
        // A prompt is cleared by any other key.
        mtd.PressAll("1 1 2 E");
        QCOMPARE(mtd.Get("label_ebremse_erhoehung")->text(), QString("aus"));
        QCOMPARE(mtd.Get("label_uic_nachschiebebetrieb")->text(), QString("ein"));
        // Key 6 only shows a notice; the current limit label stays "aus".
        mtd.PressAll("6");
        QCOMPARE(status->text(), QString("Diese Funktion wird derzeit nur im Netz der DB verwendet."));
        QCOMPARE(mtd.Get("label_oberstrimbegrenzung")->text(), QString("aus"));
        mtd.PressAll("4 E");
        QCOMPARE(mtd.Get("label_waschfahrt")->text(), QString("ein"));
        QCOMPARE(mtd.Get("label_waschfahrt")->palette().color(QPalette::Window), QColor(24, 0, 127));
        // Wash run and train number: the mode text replaces the Railjet prefix.
        mtd.Tick();
        QCOMPARE(mtd.Get("label_Zugnummer")->text(), QString("Waschfahrt+Zug "));
        QCOMPARE(mtd.Get("label_Zugnummer")->palette().color(QPalette::Window), QColor(84, 255, 255));
    }

    // One slot value against what the screen shows.
    void values_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("adjust");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        // Scaled effort is 150 of max 300, times over-max 400, which is 200; the bar is expected
        // to show 50. The unscaled row expects 20 for 80, a quarter in both cases.
        QTest::newRow("effort 150 scaled") << "Beschleunigungsmesser" << 1 << 150.f << "" << "bar:valueBarFM2" << "50";
        QTest::newRow("effort unscaled") << "Beschleunigungsmesser" << 0 << 80.f << "" << "bar:valueBarFM1" << "20";
        QTest::newRow("effort NaN") << "Beschleunigungsmesser" << 1 << nan << "" << "bar:valueBarFM1" << "0";
        QTest::newRow("effort inf") << "Beschleunigungsmesser" << 0 << inf << "" << "bar:valueBarFM1" << "0";
        // An effort far beyond int range is expected to clamp to INT_MAX, while NaN and infinity
        // give 0.
        QTest::newRow("effort huge") << "Beschleunigungsmesser" << 0 << 1e20f << "" << "bar:valueBarFM1"
                                     << QString::number(std::numeric_limits<int>::max());
        QTest::newRow("effort off main page") << "Beschleunigungsmesser" << 0 << 80.f << "3" << "bar:valueBarFM1" << "0";
        QTest::newRow("marker") << "Zugkraftvorwahl" << 1 << 150.f << "" << "marker" << "50";
        QTest::newRow("voltage bar") << "Spannung" << 0 << 15.f << "3" << "bar:valueBar_spannung" << "15";
        QTest::newRow("voltage bar not on main") << "Spannung" << 0 << 15.f << "" << "bar:valueBar_spannung" << "0";
        // Current with max 1 and over-max 400: 0.5 scales to 200 on the primary current bar, which
        // is updated only with the voltage page open.
        QTest::newRow("current percent") << "Oberstrom" << 1 << 0.5f << "3" << "bar:valueBar_primaerstrom" << "200";
        QTest::newRow("PZB") << "PZB_zwang" << 0 << 1.f << "" << "label_status1" << "PZB - Zwangsbremsung";
        QTest::newRow("PZB 0") << "PZB_zwang" << 0 << 0.f << "" << "label_status1" << "";
        QTest::newRow("AFB off") << "SpeedometerVsoll" << 0 << 120.f << "" << "label_afb_speed" << "AFB: aus";
        QTest::newRow("AFB on page 6") << "SpeedometerVsoll" << 0 << 120.f << "3" << "label_afb_speed_3" << "AFB: aus";
        QTest::newRow("participant") << "Teilnehmer" << 0 << 3.f << "" << "participant" << "3";
        QTest::newRow("train bus off") << "Zugsammelschiene" << 0 << 0.f << "" << "picture:label_LM4" << "yes";
        QTest::newRow("train bus on") << "Zugsammelschiene" << 0 << 1.f << "" << "picture:label_LM4" << "no";
        QTest::newRow("spring brake") << "Federspeicherbremse" << 0 << 1.f << "" << "picture:label_LM5" << "yes";
        QTest::newRow("brake released") << "LocoBrakeCylinderBar" << 0 << 0.5f << "" << "label_LM5" << "R";
        QTest::newRow("brake applied") << "LocoBrakeCylinderBar" << 0 << 3.f << "" << "picture:label_LM5" << "yes";
        // Speed is expected to round halves upward: 54.5 gives 55 and -3.5 gives -3.
        QTest::newRow("main data speed") << "Speedometer" << 0 << 54.5f << "2" << "label_Geschwindigkeit" << "55 km/h";
        QTest::newRow("main data speed neg") << "Speedometer" << 0 << -3.5f << "2" << "label_Geschwindigkeit" << "-3 km/h";
        QTest::newRow("battery whole") << "Batteriespannung" << 0 << 110.f << "2" << "label_Batteriespannung" << "110.0 V = ";
        QTest::newRow("battery fraction") << "Batteriespannung" << 0 << 24.5f << "2" << "label_Batteriespannung" << "24.5 V = ";
        QTest::newRow("main switch") << "Hauptschalter" << 0 << 1.f << "2" << "label_hauptschalter" << "HS-Ein";
        QTest::newRow("main switch off") << "Hauptschalter" << 0 << 0.f << "2" << "label_hauptschalter" << "HS-Aus";
        QTest::newRow("pantograph down") << "StromabnehmerStatus" << 0 << 0.f << "2" << "label_stromabnehmerstatus" << "unten";
        QTest::newRow("cab 2") << "Fuehrerstand" << 0 << 2.f << "2" << "label_fuehrerstand2" << "ja";
        QTest::newRow("cab 3 keeps") << "Fuehrerstand" << 0 << 3.f << "2" << "label_fuehrerstand1" << "ja";
        QTest::newRow("train bus page 5") << "Zugsammelschiene" << 0 << 0.f << "2" << "label_Zugsammelschiene" << "Aus";
    }
    // Every slot gets id 7, max 300 and over range 0 to 400. The current slot gets max 1 instead,
    // so its percent row scales against 1.
    void values()
    {
        QFETCH(QString, slot);
        QFETCH(int, adjust);
        QFETCH(float, value);
        QFETCH(QString, keys);
        QFETCH(QString, target);
        QFETCH(QString, expected);
        Mtd mtd;
        mtd.window->show();
        VControllerBase& s = mtd.Slot(*mtd.loco.SlotByKey(slot), 7, 300);
        s.adjust = adjust;
        s.CtrlOverMin = 0;
        s.CtrolOverMax = slot == "Oberstrom" ? 400 : 400;
        if (slot == "Oberstrom")
            s.CtrlMax = 1;
        s.CtrlValue = value;
        mtd.PressAll(keys);
        mtd.Tick();
        if (target.startsWith("bar:")) {
            QCOMPARE(QString::number(mtd.Get<ValueBar>(target.mid(4))->value()), expected);
        } else if (target == "marker") {
            QCOMPARE(QString::number(mtd.window->shownMarker), expected);
        } else if (target == "participant") {
            // The participant count is embedded in rich text padded with non-breaking spaces, so
            // only that fragment is matched.
            QVERIFY(mtd.Get("label_LM1")->text().contains(QString("&nbsp; %1 &nbsp;").arg(expected)));
        } else if (target.startsWith("picture:")) {
            QCOMPARE(mtd.Get(target.mid(8))->pixmap(Qt::ReturnByValue).isNull(), expected == "no");
        } else {
            QCOMPARE(mtd.Get(target)->text(), expected);
        }
        // The forced brake text also sets a yellow fill and a 20 px font, and it must clear on the
        // next tick once the value drops to 0.
        if (slot == "PZB_zwang" && value == 1.f) {
            QCOMPARE(mtd.Get("label_status1")->palette().color(QPalette::Window), QColor(Qt::yellow));
            QCOMPARE(mtd.Get("label_status1")->font().pixelSize(), 20);
            s.CtrlValue = 0;
            mtd.Tick();
            QCOMPARE(mtd.Get("label_status1")->text(), QString());
        }
    }

    // The rows trace the scaling. With adjust 1 a positive value scales by max and over-max
    // (5/10*100 = 50), and a negative one by min and over-min (-5/-10*-200 = -100). A 0 limit on
    // the value's side gives 0. With no over range, percent gives 0 while effort falls back to the
    // raw 5. Without adjust, both return the raw value.
    void scalings_data()
    {
        QTest::addColumn<int>("adjust");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("overMin");
        QTest::addColumn<int>("overMax");
        QTest::addColumn<float>("value");
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("effort");
        QTest::newRow("no adjust") << 0 << -10 << 10 << -100 << 100 << 5.f << 5.0 << 5.0;
        QTest::newRow("positive") << 1 << -10 << 10 << -100 << 100 << 5.f << 50.0 << 50.0;
        QTest::newRow("negative") << 1 << -10 << 10 << -200 << 100 << -5.f << -100.0 << -100.0;
        QTest::newRow("max 0") << 1 << -10 << 0 << -100 << 100 << 5.f << 0.0 << 0.0;
        QTest::newRow("min 0") << 1 << 0 << 10 << -100 << 100 << -5.f << 0.0 << 0.0;
        QTest::newRow("no over range") << 1 << -10 << 10 << 0 << 0 << 5.f << 0.0 << 5.0;
    }
    // PercentScaled returns a float that is widened for the comparison; the values in the rows are
    // exact in both types.
    void scalings()
    {
        QFETCH(int, adjust);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, overMin);
        QFETCH(int, overMax);
        QFETCH(float, value);
        QFETCH(double, percent);
        QFETCH(double, effort);
        VControllerBase slot;
        slot.adjust = adjust;
        slot.CtrlMin = min;
        slot.CtrlMax = max;
        slot.CtrlOverMin = overMin;
        slot.CtrolOverMax = overMax;
        slot.CtrlValue = value;
        QCOMPARE(double(WidgetMTD_Railjet::PercentScaled(slot)), percent);
        QCOMPARE(WidgetMTD_Railjet::EffortScaled(slot), effort);
    }

    // Release pictures: the slots stand for the single shots. A picture is drawn into the
    // square its lamp row reserves (the lamp's least height), not at the lamp's present
    // size: so it never asks the row for more room than it had.
    void releaseSequence()
    {
        // Shown, so the lamp has a real size to compare against the picture. The pantograph slot
        // gets id 2 and the main switch slot id 3, both with maximum 1.
        Mtd mtd;
        mtd.window->show();
        QLabel* lamp = mtd.Get("label_LM2");
        VControllerBase& panto = mtd.Slot(mtd.loco.StromabnehmerStatus, 2);
        VControllerBase& hs = mtd.Slot(mtd.loco.Hauptschalter, 3);
        const qint64 lowUnreleased = QPixmap(":/icons/stromabnehmer_tief_unfrei").cacheKey();
        Q_UNUSED(lowUnreleased);
        auto picture = [&]() { return lamp->pixmap(Qt::ReturnByValue).toImage(); };
        // The expected image is the resource scaled into a square whose side is the lamp's minimum
        // height, with fast transformation. The comparison is pixel by pixel, so the widget must
        // scale the same way.
        auto expected = [&](const char* name) {
            const int side = lamp->minimumHeight();
            return QPixmap(QString(":/icons/") + name)
                .scaled(QSize(side, side), Qt::KeepAspectRatio, Qt::FastTransformation)
                .toImage();
        };
        panto.CtrlValue = 0;
        mtd.Tick();
        QCOMPARE(picture(), expected("stromabnehmer_tief_unfrei"));
        // A minimum height above 20 keeps the pixel comparison from passing on trivially tiny
        // images.
        QVERIFY(lamp->minimumHeight() > 20);
        QVERIFY(lamp->height() >= picture().height() && lamp->width() >= picture().width());
        // The single-shot slots are called directly to stand for their timers firing, and each is
        // followed by a tick to redraw.
        mtd.window->OnTimerStromabnehmerFrei();
        mtd.Tick();
        QCOMPARE(picture(), expected("stromabnehmer_tief_frei"));
        panto.CtrlValue = 1;
        mtd.Tick();
        QCOMPARE(picture(), expected("stromabnehmer_hoch_unfrei"));
        mtd.window->OnTimerHauptschalterFrei();
        mtd.Tick();
        QCOMPARE(picture(), expected("stromabnehmer_hoch_frei"));
        hs.CtrlValue = 1;
        mtd.Tick();
        // The main switch row comes first in the list; the pantograph row leaves the lamp then.
        QCOMPARE(picture(), expected("traktion_unfrei"));
        mtd.window->OnTimerTraktionFrei();
        mtd.Tick();
        // With all three releases given, the lamp shows no picture at all.
        QVERIFY(lamp->pixmap(Qt::ReturnByValue).isNull());
        // The brake above 1.0 withdraws the traction release.
        VControllerBase& brake = mtd.Slot(mtd.loco.LocoBrakeCylinderBar, 4, 10);
        brake.CtrlValue = 3;
        mtd.Tick();
        QVERIFY(!Flag(*mtd.window, "traction"));
    }

    // Battery 0 and battery 110 both keep frame page 0, and battery 1 switches to page 1 with the
    // loading picture in its style sheet. The startup single shot then moves to page 2.
    void startUp()
    {
        Mtd mtd({{"displays/startup", true}});
        VControllerBase& battery = mtd.Slot(mtd.loco.Batteriespannung, 9, 110);
        battery.CtrlValue = 0;
        mtd.Tick();
        QCOMPARE(mtd.window->GetPage(), 0);
        battery.CtrlValue = 110;
        mtd.Tick();
        QCOMPARE(mtd.window->GetPage(), 0);
        battery.CtrlValue = 1;
        mtd.Tick();
        QCOMPARE(mtd.window->GetPage(), 1);
        QVERIFY(mtd.window->GetPageWidget(1)->styleSheet().contains("load_siemens_etcs"));
        mtd.window->OnTimerSimulationStartup();
        QCOMPARE(mtd.window->GetPage(), 2);
        // Without a battery controller the screen stays on.
        Mtd noBattery({{"displays/startup", true}});
        noBattery.Tick();
        QCOMPARE(noBattery.window->GetPage(), 2);
    }

    // Lamp writes land on the lamp row of the page shown: 1 and 6 mirror, 2 to 5 get nothing.
    void lampMirror()
    {
        Mtd mtd;
        mtd.window->show();
        VControllerBase& bus = mtd.Slot(mtd.loco.Zugsammelschiene, 5);
        bus.CtrlValue = 0;
        mtd.PressAll("8");
        mtd.Tick();
        QVERIFY(!mtd.Get("label_LM4_2")->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(mtd.Get("label_LM4")->pixmap(Qt::ReturnByValue).isNull());
        mtd.PressAll("0 3");
        mtd.Tick();
        QVERIFY(!mtd.Get("label_LM4_7")->pixmap(Qt::ReturnByValue).isNull());
        // The date page is stack page 2. A direct lamp write there leaves both the main lamp and
        // the _2 lamp empty.
        mtd.PressAll("0 8 3");
        mtd.window->UpdateLampLabel(mtd.Get("label_LM4"), "x", QPixmap());
        QCOMPARE(mtd.Get("label_LM4")->text(), QString());
        QCOMPARE(mtd.Get("label_LM4_2")->text(), QString());
    }

    // Elapsed time comes from the injected lambda in milliseconds, so each tick adds exactly dt.
    // 15 × 400 for 3 600 000 ms (one hour) gives 6000; -200 gives -3000 into the returned counter,
    // which is shown as a positive 3000 kWh.
    void energy()
    {
        Mtd mtd;
        // The first tick sees dt -1 and must add nothing.
        qint64 dt = -1;
        mtd.window->energyElapsed = [&]() { return dt; };
        VControllerBase& voltage = mtd.Slot(mtd.loco.Spannung, 1, 30);
        VControllerBase& current = mtd.Slot(mtd.loco.Oberstrom, 2, 700);
        voltage.CtrlValue = 15;
        current.CtrlValue = 400;
        mtd.Tick();
        QCOMPARE(Drawn(*mtd.window), 0.0f);
        dt = 3600000;
        mtd.Tick();
        QCOMPARE(Drawn(*mtd.window), 6000.0f);
        QCOMPARE(mtd.Get("label_powerVerbrauch")->text(), QString("6000 kWh"));
        current.CtrlValue = -200;
        mtd.Tick();
        QCOMPARE(Returned(*mtd.window), -3000.0f);
        QCOMPARE(mtd.Get("label_powerBack")->text(), QString("3000 kWh"));
        // An infinite current must leave the counter unchanged, as must a negative dt and a NaN
        // input to EnergyStep.
        current.CtrlValue = std::numeric_limits<float>::infinity();
        mtd.Tick();
        QCOMPARE(Drawn(*mtd.window), 6000.0f);
        current.CtrlValue = 0;
        dt = -5;
        mtd.Tick();
        QCOMPARE(Drawn(*mtd.window), 6000.0f);
        QCOMPARE(WidgetMTD_Railjet::EnergyStep(std::nanf(""), 10), 0.0f);
    }

    // With untouched train time the clock reads 00:00:00. Setting 13:05:09 and opening the voltage
    // page checks the zero padding on that page's clock.
    void clockAndInterval()
    {
        Mtd mtd;
        mtd.Tick();
        QCOMPARE(mtd.Get("label_clock")->text(), QString("00:00:00"));
        mtd.train.hour = 13;
        mtd.train.minute = 5;
        mtd.train.second = 9;
        mtd.PressAll("3");
        mtd.Tick();
        QCOMPARE(mtd.Get("label_clock_6")->text(), QString("13:05:09"));
        // The timer is stopped but its interval is still set. A poll interval of 0 must leave it
        // unchanged, while 750 must be applied on the next tick.
        const int before = mtd.window->UpdateTimer()->interval();
        mtd.settings->currentPollInterval = 0;
        mtd.Tick();
        QCOMPARE(mtd.window->UpdateTimer()->interval(), before);
        mtd.settings->currentPollInterval = 750;
        mtd.Tick();
        QCOMPARE(mtd.window->UpdateTimer()->interval(), 750);
    }

    // Day and night by the pixels of an empty area of frame page 2.
    void dayAndNight()
    {
        Mtd mtd;
        mtd.window->resize(800, 500);
        mtd.window->show();
        QWidget* page = mtd.window->GetPageWidget(2);
        QLabel* filler = mtd.Get("label_LM3_2");
        Q_UNUSED(filler);
        QWidget* area = mtd.Get<QWidget>("page_eingabe");
        mtd.PressAll("8");
        auto probe = [&]() {
            const QImage image = mtd.window->grab().toImage();
            return image.pixelColor(area->mapTo(mtd.window.get(), QPoint(10, 10)));
        };
        QCOMPARE(probe(), QColor(191, 191, 191));
        mtd.Press("kont");
        QCOMPARE(page->palette().color(QPalette::Window), QColor(30, 30, 30));
        QCOMPARE(probe(), QColor(30, 30, 30));
        mtd.Press("kont");
        QCOMPARE(probe(), QColor(191, 191, 191));
        QCOMPARE(page->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    // Every text on every page reads by day and by night. Texts on areas that keep a light
    // colour by night (the system page's white value cells, the train number on its mode
    // colour, the function prompts, the heating voltages, the date notice) took the night
    // page's white; the form's white for the key labels read at 2.6:1 on their grey.
    void everyTextReadable_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("night");
        const char* const pages[] = {"", "2", "3", "8", "8 3", "8 6 bottom", "8 6 1", "0", "0 1", "0 4", "0 3"};
        for (bool night : {false, true})
            for (const char* keys : pages)
                QTest::newRow(qPrintable(QString("[%1] %2").arg(keys, night ? "night" : "day"))) << QString(keys) << night;
    }
    // The main switch is off, the train bus is on and a train number is set, so lamps, the number
    // and status texts all have content. Night is switched on before the page keys are clicked.
    void everyTextReadable()
    {
        QFETCH(QString, keys);
        QFETCH(bool, night);
        Mtd mtd;
        mtd.Slot(mtd.loco.Hauptschalter, 3).CtrlValue = 0;
        mtd.Slot(mtd.loco.Zugsammelschiene, 4).CtrlValue = 1;
        mtd.train.intern.trainNumber = "4711";
        mtd.window->resize(800, 500);
        mtd.window->show();
        // Waits until the window is exposed and processes events after the tick, so the grab shows
        // the painted state.
        QVERIFY(QTest::qWaitForWindowExposed(mtd.window.get()));
        if (night)
            mtd.Press("kont");
        mtd.PressAll(keys);
        mtd.Tick();
        QCoreApplication::processEvents();
        // When the environment variable is set, each row's screen is saved as a PNG named after
        // the data tag into that directory.
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            mtd.window->grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/railjet " + QTest::currentDataTag() + ".png");
        int texts = 0;
        // Collects every text whose contrast against its background is below 3.0:1. At least three
        // texts must be measured, so an empty grab cannot pass.
        const QStringList faint = WidgetImage::FaintTexts(*mtd.window, 3.0, &texts);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join("; ")));
        QVERIFY(texts >= 3);
    }

    // Closing with single shots pending: they go with the window.
    void closeWithShotsPending()
    {
        // Battery 1 under start-up and a raised pantograph make the single tick start single
        // shots, which are still pending when the window closes.
        Mtd mtd({{"displays/startup", true}});
        VControllerBase& battery = mtd.Slot(mtd.loco.Batteriespannung, 9, 110);
        VControllerBase& panto = mtd.Slot(mtd.loco.StromabnehmerStatus, 2);
        battery.CtrlValue = 1;
        panto.CtrlValue = 1;
        mtd.Tick();
        // QPointer turns null once the widget is deleted. release() stops the unique_ptr from
        // deleting it a second time.
        QPointer<WidgetMTD_Railjet> window = mtd.window.get();
        mtd.window->setAttribute(Qt::WA_DeleteOnClose, true);
        mtd.window.release()->close();
        // Spins the event loop until the deferred delete has run. The 50 ms wait then lets any
        // timer due in that time fire after the widget is gone.
        QTRY_VERIFY(!window);
        QTest::qWait(50);
    }
};

// Expands to the test program's main function for this class.
LOKARION_TEST_MAIN(TestWidgetMTD_Railjet)
#include "tst_WidgetMTD_Railjet.moc"
