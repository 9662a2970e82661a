// The BR 145 MTD's soft-key menus and its train-data entry: keys pressed on the real frame,
// the category written back through the window's signal, the vigilance key taken by a tick.

#include "AppSettings.h"
#include "BrakeTableRow.h"
#include "LocoData.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WidgetImage.h"
#include "WidgetMTD_BR145.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <limits>

namespace {
// Grey that the E key's label shows when no confirmation is pending. The entry, vigilance and
// timeout tests compare the E key's background with it, and the train-data page's BRH line edit is
// probed for the same grey in the screenshots.
const QColor EntryKeyIdle(191, 191, 191);
// Cursor() counts a cell as the cursor only when its active and disabled Window colours are both
// this blue and its text is white. The screenshots expect white on every other entry cell.
const QColor CursorBlue(Qt::blue);
const QColor CellWhite(Qt::white);

// The seven entry cells in cursor order: one BRA cell, then two cells each for BRH, ZL and VMZ.
// The index into this list is what Cursor() returns and what "top" and "bottom" step through.
// Cells() joins their texts in this order, so "9163020" reads BRA 9, BRH 16, ZL 30 and VMZ 20.
const char* const CellNames[] = {"label_in_bra_0", "label_in_brh_0", "label_in_brh_1", "label_in_zl_0",
                                 "label_in_zl_1",  "label_in_vmz_0", "label_in_vmz_1"};

// A BR 145 MTD with its own settings, train data and configuration.
struct Mtd
{
    // Members are built in declaration order, and settings is declared before window, so
    // settings.get() is valid here. Because window is declared last, it is destroyed first, while
    // train and loco still exist.
    Mtd()
        : settings(MakeSettings())
        , window(settings.get(), 0)
    {
        // The tests change train and loco after this point and expect the window to see those
        // changes on its next key or tick.
        window.SetTrainData(&train);
        window.SetLocoData(&loco);
    }
    // Static so that it can run in the member initializer before the window exists. It writes an
    // empty settings file, which the new AppSettings reads; cleanup() removes that file after each
    // test.
    static std::unique_ptr<AppSettings> MakeSettings()
    {
        TestSettingsFile::Write({});
        return std::make_unique<AppSettings>();
    }
    // Reads the configuration the way the main window does: from a file.
    void Load(const QByteArray& config)
    {
        // The counter gives every Load its own file name (loco1.cfg, loco2.cfg, ...). A second
        // Load in the same test therefore does not overwrite the file the first one read.
        const QString path = TestSettingsFile::WorkFolder() + QString("/loco%1.cfg").arg(++files);
        QVERIFY(TestFiles::Write(path, config));
        QVERIFY(loco.ReadFile(path));
    }
    // QLabel is the default because most probes read label text. A missing object aborts the run
    // through qFatal instead of returning null, so callers dereference the result directly.
    template <typename T = QLabel>
    T* Get(const QString& name) const
    {
        T* widget = window.findChild<T*>(name);
        if (!widget)
            qFatal("no %s", qPrintable(name));
        return widget;
    }
    // Index of the shown page. The menus test expects it to equal the menu state in every state
    // from 0 to 6.
    int Page() const { return Get<QStackedWidget>("stackedWidget")->currentIndex(); }
    // Clicks the frame's key with this caption.
    void Press(const QString& caption)
    {
        // Clicks the first button whose text matches exactly, in findChildren order, and stops
        // there. Names such as "bottom", "top", "i", "C", "E" and "kont" are button texts, just
        // like the digits.
        for (QAbstractButton* key : window.findChildren<QAbstractButton*>())
            if (key->text() == caption) {
                QTest::mouseClick(key, Qt::LeftButton);
                return;
            }
        QFAIL(qPrintable("no key " + caption));
    }
    // Keys separated by blanks.
    void PressAll(const QString& keys)
    {
        // Empty parts are skipped, so PathTo(0), which is "", presses nothing, and doubled blanks
        // are harmless.
        for (const QString& key : keys.split(' ', Qt::SkipEmptyParts))
            Press(key);
    }
    // The ten captions from key "1" to key "0", joined by "|".
    QString Captions() const
    {
        // Reads the caption labels beside the keys, not the buttons' own text. A key without a
        // caption leaves an empty field, so empty keys show up as runs such as "|||".
        QStringList texts;
        for (const char* n : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"})
            texts << Get(QString("label_button%1").arg(n))->text();
        return texts.join('|');
    }
    // "1" for a key with the pointing hand, "0" for the arrow, keys "1" to "0".
    QString ActiveKeys() const
    {
        // Mark for key n at position n, with key "0" last. For example, "0100001000" means only
        // keys 2 and 7 are live.
        QString marks;
        for (const char* n : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"})
            marks += Get<QPushButton>(QString("pushButton_%1").arg(n))->cursor().shape() == Qt::PointingHandCursor
                         ? '1'
                         : '0';
        return marks;
    }
    QString Cells() const
    {
        QString text;
        for (const char* name : CellNames)
            text += Get(name)->text();
        return text;
    }
    // The index of the one blue cell; -1 when none is, -2 when several are.
    int Cursor() const
    {
        // The first match stores its index. Any later match turns the result into -2, and -2 then
        // stays, because it is no longer -1.
        int found = -1;
        for (int i = 0; i < 7; ++i) {
            const QPalette palette = Get(CellNames[i])->palette();
            if (palette.color(QPalette::Window) == CursorBlue && palette.color(QPalette::Disabled, QPalette::Window) == CursorBlue
                && palette.color(QPalette::WindowText) == CellWhite)
                found = found == -1 ? i : -2;
        }
        return found;
    }
    // A dynamic property on the E key label. The entry tests see "accept" after a first E,
    // "PZB_WACH" while the window waits for the vigilance key, and an empty value otherwise.
    QString Type() const { return Get("label_menu_E")->property("type").toString(); }
    QString Status() const { return Get("label_statusZDE")->text(); }
    // Reads the Inactive group, which is what the entry and timeout tests compare with yellow or
    // with EntryKeyIdle.
    QColor EKeyBackground() const { return Get("label_menu_E")->palette().color(QPalette::Inactive, QPalette::Window); }
    // Maps a widget-local point into window coordinates, so that it can be looked up in the image
    // from grab().
    QPoint At(const QWidget* widget, const QPoint& point) const { return widget->mapTo(&window, point); }

    std::unique_ptr<AppSettings> settings;
    TrainData train;
    LocoData loco;
    WidgetMTD_BR145 window;
    // Counter used by Load to name each configuration file.
    int files = 0;
};

// Keys that bring a new window into each menu state.
QString PathTo(int state)
{
    // Index = menu state; valid only for 0 to 6. State 5 is "i" on the BRA cell. State 6 first
    // moves the cursor to the BRH cell with "bottom" and then presses "i".
    static const char* const paths[] = {"", "7", "2", "4", "4 1", "4 1 i", "4 1 bottom i"};
    return paths[state];
}

// The form's captions differ from the base captions only in "Besy" and "BR". The form's set is
// shown until the first change of state; pressing "0" later brings up BaseCaptions. Comparisons
// are verbatim, line breaks included.
const char* const FormCaptions = "An-\ntriebe|W||Zug-\nBesy|||Z/BR||EV0|";
const char* const BaseCaptions = "An-\ntriebe|W||Zug-\nbesy|||Z/Br||EV0|";
const char* const TractionCaptions = "An-\ntriebe|W||Zug-\nbesy|||Z/Br||EV0|G";
const char* const WorkshopCaptions = "Pro-\nzess|WD|||ZSG||||Prü-\nfen|G";
const char* const TrainDataCaptions = "ZDE|Zug-/\nTf.-Nr.|Lok-\nDE||||DSK\nK|Prü-\nfen||G";
const char* const DigitCaptions = "1|2|3|4|5|6|7|8|9|0";
const char* const HelpCaptions = "zurück|||||||||G";

// A configuration with the category on controller 12 and the vigilance key on 20.
const QByteArray EntryConfig = "Zugart=12:TrainCategory:0:1:3:0:0:0:0\nPZB_wach=20:Vigilance:0:0:1:0:0:0:0\n";
}

class TestWidgetMTD_BR145_Menus : public QObject
{
    Q_OBJECT

    static int MenuState(const WidgetMTD_BR145& window) { return window.menuState; }
    // Sets how long the window waits for the vigilance key. The timeout tests use 20 and 30 ms so
    // that QTRY_COMPARE and qWait end quickly.
    static void SetWait(WidgetMTD_BR145& window, int ms) { window.vigilanceWaitMs = ms; }

private slots:
    // Runs after every test function and deletes the settings file that MakeSettings wrote.
    void cleanup() { TestSettingsFile::Remove(); }

    // From a state, one key: the state, page, captions and live keys after it.
    void menus_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<QString>("active");
        // Masks of live keys 1 to 9 and 0: base has keys 2 and 7; traction adds 0; workshop has 0
        // only; train data has 1, 2 and 0; help has 1 and 0.
        const QString base = "0100001000", traction = "0100001001", workshop = "0000000001",
                      trainData = "1100000001", all = "1111111111", help = "1000000001";
        QTest::newRow("0: 7 traction") << 0 << "7" << 1 << TractionCaptions << traction;
        QTest::newRow("0: 2 workshop") << 0 << "2" << 2 << WorkshopCaptions << workshop;
        // Key 4 is not marked live in the base mask, yet it still opens the train-data menu (state
        // 3).
        QTest::newRow("0: 4 though not shown active") << 0 << "4" << 3 << TrainDataCaptions << trainData;
        // Nothing changes before the first change of state: the form's captions stay.
        QTest::newRow("0: 1 does nothing") << 0 << "1" << 0 << FormCaptions << base;
        QTest::newRow("0: 9 does nothing") << 0 << "9" << 0 << FormCaptions << base;
        QTest::newRow("0: 0 does nothing") << 0 << "0" << 0 << FormCaptions << base;
        QTest::newRow("0: E does nothing") << 0 << "E" << 0 << FormCaptions << base;
        QTest::newRow("1: 2 does nothing") << 1 << "2" << 1 << TractionCaptions << traction;
        QTest::newRow("1: 7 does nothing") << 1 << "7" << 1 << TractionCaptions << traction;
        // Leaving a state with "0" shows BaseCaptions, not FormCaptions, because the captions are
        // rewritten on this first change of state.
        QTest::newRow("1: 0 base") << 1 << "0" << 0 << BaseCaptions << base;
        QTest::newRow("2: 7 traction") << 2 << "7" << 1 << TractionCaptions << traction;
        QTest::newRow("2: 0 base") << 2 << "0" << 0 << BaseCaptions << base;
        QTest::newRow("2: 9 does nothing") << 2 << "9" << 2 << WorkshopCaptions << workshop;
        QTest::newRow("2: 2 does nothing") << 2 << "2" << 2 << WorkshopCaptions << workshop;
        QTest::newRow("3: 2 does nothing") << 3 << "2" << 3 << TrainDataCaptions << trainData;
        QTest::newRow("3: 7 does nothing") << 3 << "7" << 3 << TrainDataCaptions << trainData;
        QTest::newRow("3: 0 base") << 3 << "0" << 0 << BaseCaptions << base;
        // Key 1 in state 3 opens the entry (state 4), where all ten keys are digits. That is why
        // "0" and "7" stay in state 4 and only C returns to 3.
        QTest::newRow("3: 1 entry") << 3 << "1" << 4 << DigitCaptions << all;
        QTest::newRow("4: C train data") << 4 << "C" << 3 << TrainDataCaptions << trainData;
        QTest::newRow("4: 0 is a digit") << 4 << "0" << 4 << DigitCaptions << all;
        QTest::newRow("4: 7 is a digit") << 4 << "7" << 4 << DigitCaptions << all;
        QTest::newRow("4: i on BRA") << 4 << "i" << 5 << HelpCaptions << help;
        QTest::newRow("5: 1 back") << 5 << "1" << 4 << DigitCaptions << all;
        QTest::newRow("5: 0 base") << 5 << "0" << 0 << BaseCaptions << base;
        QTest::newRow("5: 2 does nothing") << 5 << "2" << 5 << HelpCaptions << help;
        QTest::newRow("5: E does nothing") << 5 << "E" << 5 << HelpCaptions << help;
        QTest::newRow("6: 1 back") << 6 << "1" << 4 << DigitCaptions << all;
        QTest::newRow("6: 0 base") << 6 << "0" << 0 << BaseCaptions << base;
        QTest::newRow("6: C does nothing") << 6 << "C" << 6 << HelpCaptions << help;
    }
    void menus()
    {
        QFETCH(int, from);
        QFETCH(QString, key);
        // Each row gets a fresh window, reaches `from` along PathTo, and checks that both state
        // and page equal `from` before the key is pressed. A failure therefore tells a bad path
        // apart from a bad key.
        Mtd mtd;
        mtd.PressAll(PathTo(from));
        QCOMPARE(MenuState(mtd.window), from);
        QCOMPARE(mtd.Page(), from);
        mtd.Press(key);
        QTEST(MenuState(mtd.window), "state");
        QTEST(mtd.Page(), "state");
        QTEST(mtd.Captions(), "captions");
        QTEST(mtd.ActiveKeys(), "active");
    }

    // "kont" switches day and night in every state and leaves the menu where it is.
    void dayAndNightInEveryState()
    {
        // Every state gets its own fresh window. A first "kont" must change page_main's Window
        // colour while keeping the state and captions; a second one must restore the day colour.
        for (int state = 0; state <= 6; ++state) {
            Mtd mtd;
            mtd.PressAll(PathTo(state));
            const QString captions = mtd.Captions();
            const QColor day = mtd.Get<QWidget>("page_main")->palette().color(QPalette::Window);
            mtd.Press("kont");
            QCOMPARE(MenuState(mtd.window), state);
            QCOMPARE(mtd.Captions(), captions);
            QVERIFY(mtd.Get<QWidget>("page_main")->palette().color(QPalette::Window) != day);
            mtd.Press("kont");
            QCOMPARE(mtd.Get<QWidget>("page_main")->palette().color(QPalette::Window), day);
        }
    }

    // BRH drops the last digit and pads to two places (169 → "16", 99 → "09", 0 → "00", 1234 →
    // "123"), truncating toward zero (-19 → "-1"). ZL divides by ten rounding up (301 → "31", 9 →
    // "01", 995 → "100", -15 → "-1"). VMZ rounds down (209 → "20", -1 → "-1").
    void formats_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        const int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
        QTest::newRow("BRH start value") << "BRH" << 169 << "16";
        QTest::newRow("BRH truncated") << "BRH" << 99 << "09";
        QTest::newRow("BRH 0") << "BRH" << 0 << "00";
        QTest::newRow("BRH three digits") << "BRH" << 1234 << "123";
        QTest::newRow("BRH negative toward zero") << "BRH" << -19 << "-1";
        QTest::newRow("BRH max") << "BRH" << max << "214748364";
        QTest::newRow("ZL start value") << "ZL" << 300 << "30";
        QTest::newRow("ZL rounded up") << "ZL" << 301 << "31";
        QTest::newRow("ZL 9 m") << "ZL" << 9 << "01";
        QTest::newRow("ZL 995 m") << "ZL" << 995 << "100";
        QTest::newRow("ZL negative up") << "ZL" << -15 << "-1";
        QTest::newRow("ZL min") << "ZL" << min << "-214748364";
        QTest::newRow("ZL max") << "ZL" << max << "214748365";
        QTest::newRow("VMZ start value") << "VMZ" << 200 << "20";
        QTest::newRow("VMZ rounded down") << "VMZ" << 209 << "20";
        QTest::newRow("VMZ 5") << "VMZ" << 5 << "00";
        QTest::newRow("VMZ negative down") << "VMZ" << -1 << "-1";
        QTest::newRow("VMZ min") << "VMZ" << min << "-214748365";
    }
    void formats()
    {
        QFETCH(QString, kind);
        QFETCH(int, value);
        // Any kind other than "BRH" or "ZL" goes to MaxSpeedText.
        const QString text = kind == "BRH"  ? WidgetMTD_BR145::BrakePercentageText(value)
                             : kind == "ZL" ? WidgetMTD_BR145::TrainLengthText(value)
                                            : WidgetMTD_BR145::MaxSpeedText(value);
        QTEST(text, "text");
    }

    void cellsBackToNumbers_data()
    {
        QTest::addColumn<QString>("tens");
        QTest::addColumn<QString>("units");
        QTest::addColumn<int>("value");     // taken over after the vigilance key
        QTest::addColumn<int>("brh");       // checked on the second "E"
        // CellsValue reads the two cells as a number and multiplies by ten ("1","3" → 130). A
        // non-digit tens cell counts as 0 ("x","5" → 50). EnteredBrh differs there ("x","5" → 0)
        // and keeps a minus sign ("-","1" → -10), where CellsValue gives 10.
        QTest::newRow("1 3") << "1" << "3" << 130 << 130;
        QTest::newRow("0 0") << "0" << "0" << 0 << 0;
        QTest::newRow("9 9") << "9" << "9" << 990 << 990;
        QTest::newRow("not a number") << "x" << "5" << 50 << 0;
        QTest::newRow("empty cells") << "" << "" << 0 << 0;
        QTest::newRow("minus sign from a negative value") << "-" << "1" << 10 << -10;
    }
    void cellsBackToNumbers()
    {
        QFETCH(QString, tens);
        QFETCH(QString, units);
        QTEST(WidgetMTD_BR145::CellsValue(tens, units), "value");
        QTEST(WidgetMTD_BR145::EnteredBrh(tens, units), "brh");
        // A digit reads as its value and any other character reads as 0; this is the rule the "x"
        // row above relies on.
        QCOMPARE(WidgetMTD_BR145::CellNumber("7"), 7);
        QCOMPARE(WidgetMTD_BR145::CellNumber("?"), 0);
    }

    void category_data()
    {
        QTest::addColumn<int>("brh");
        QTest::addColumn<QVector<int>>("table");   // the rows' setting values; empty: no table
        QTest::addColumn<int>("category");
        // Without a table, the rows put 0 and 60 in category 3, 70 and 110 in 2, 120 and 250 in 1,
        // and 260 and 990 in 0.
        QTest::newRow("60 without table") << 60 << QVector<int>() << 3;
        QTest::newRow("0 without table") << 0 << QVector<int>() << 3;
        QTest::newRow("70 without table") << 70 << QVector<int>() << 2;
        QTest::newRow("110 without table") << 110 << QVector<int>() << 2;
        QTest::newRow("120 without table") << 120 << QVector<int>() << 1;
        QTest::newRow("250 without table") << 250 << QVector<int>() << 1;
        QTest::newRow("260 without table") << 260 << QVector<int>() << 0;
        QTest::newRow("990 without table") << 990 << QVector<int>() << 0;
        // With a table, the BRH must equal a row's setting value. For example, 120 is absent from
        // {-1, 60, 130} and gives 0, although it gives 1 without a table. A row of 260 still gives
        // 0, and -1 rows do not make 0 valid.
        QTest::newRow("in the table, 130") << 130 << QVector<int>{-1, 60, 130} << 1;
        QTest::newRow("in the table, 60") << 60 << QVector<int>{130, 60} << 3;
        QTest::newRow("in the table, 70") << 70 << QVector<int>{70} << 2;
        QTest::newRow("not in the table") << 120 << QVector<int>{-1, 60, 130} << 0;
        QTest::newRow("table row above the limit") << 260 << QVector<int>{260} << 0;
        QTest::newRow("0 not in a table of empty cells") << 0 << QVector<int>{-1, -1} << 0;
    }
    void category()
    {
        QFETCH(int, brh);
        QFETCH(QVector<int>, table);
        QFETCH(int, category);
        QVector<BrakeTableRow> rows;
        for (int value : table) {
            BrakeTableRow row;
            // All rows share the same bhFrom and bhTo and differ only in brakeHundredths, so any
            // change in the outcome comes from the setting value alone.
            row.bhFrom = 10;
            row.bhTo = 20;
            row.brakeHundredths = value;
            rows.append(row);
        }
        // Preset so the check shows that TrainCategory writes the reason only when it refuses
        // (category 0) and leaves it untouched otherwise.
        QString reason = "unset";
        QCOMPARE(WidgetMTD_BR145::TrainCategory(brh, rows, &reason), category);
        QCOMPARE(reason, category == 0 ? QString("BRH-Wert überprüfen") : QString("unset"));
    }

    // Key sequences after "4" "1" on a window with the start values of the train data.
    void entry_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("written");     // the category written; 0 none
        const QString taken = "Zugdaten übernommen. Wachsamkeitstaste betätigen";
        const QString refused = "Zugdaten nicht übernommen. BRH-Wert überprüfen";
        // The start cells come from the train data's start values, formatted as in formats():
        // brakeType 9, BRH 169 → "16", ZL "30", VMZ "20".
        QTest::newRow("start") << "" << "9163020" << 0 << "" << "" << 0;
        // "top" from cell 0 wraps to cell 6, and seven "bottom" presses go round all seven cells
        // back to cell 0.
        QTest::newRow("top wraps to the last") << "top" << "9163020" << 6 << "" << "" << 0;
        QTest::newRow("and bottom back") << "top bottom" << "9163020" << 0 << "" << "" << 0;
        QTest::newRow("bottom round") << "bottom bottom bottom bottom bottom bottom bottom" << "9163020" << 0 << ""
                                      << "" << 0;
        // A digit only replaces the text of the cursor cell and does not move the cursor: "4" on
        // cell 0, then "5" on cell 1.
        QTest::newRow("digits only in the cursor cell") << "4 bottom 5" << "4563020" << 1 << "" << "" << 0;
        QTest::newRow("0 is a digit") << "0 top 0" << "0163020" << 6 << "" << "" << 0;
        QTest::newRow("first E") << "E" << "9163020" << 0 << "Zugdaten bestätigen" << "accept" << 0;
        // BRH cells "06" read back as 60, which gives category 3. The first E arms the key
        // ("accept"). The second E checks the value, writes the category once and waits for the
        // vigilance key ("PZB_WACH").
        QTest::newRow("06 gives 3") << "bottom 0 bottom 6 E E" << "9063020" << 2 << taken << "PZB_WACH" << 3;
        QTest::newRow("07 gives 2") << "bottom 0 bottom 7 E E" << "9073020" << 2 << taken << "PZB_WACH" << 2;
        QTest::newRow("11 gives 2") << "bottom 1 bottom 1 E E" << "9113020" << 2 << taken << "PZB_WACH" << 2;
        QTest::newRow("12 gives 1") << "bottom 1 bottom 2 E E" << "9123020" << 2 << taken << "PZB_WACH" << 1;
        QTest::newRow("25 gives 1") << "bottom 2 bottom 5 E E" << "9253020" << 2 << taken << "PZB_WACH" << 1;
        QTest::newRow("26 refused") << "bottom 2 bottom 6 E E" << "9263020" << 2 << refused << "" << 0;
        // A third E while waiting re-arms the key ("accept"), but the category already written
        // stays written once.
        QTest::newRow("E again while waiting") << "E E E" << "9163020" << 0 << "Zugdaten bestätigen" << "accept" << 1;
        // BRH "96" is refused on the second E, and a third E starts a new confirmation with
        // nothing written.
        QTest::newRow("E after a refusal") << "bottom 9 E E E" << "9963020" << 1 << "Zugdaten bestätigen"
                                           << "accept" << 0;
        // The four 0s all land on cell 3 because digits do not move the cursor. BRA and ZL become
        // 0, but BRH "16" (160) still gives category 1.
        QTest::newRow("BRA, ZL, VMZ take no part") << "0 bottom bottom bottom 0 0 0 0 E E" << "0160020" << 3
                                                   << taken << "PZB_WACH" << 1;
        QTest::newRow("C keeps the state") << "E C 1" << "9163020" << 0 << "Zugdaten bestätigen" << "accept" << 0;
        // C and then 1 reload the cells from the train data and put the cursor back on BRA. The
        // "5" typed into cell 2 is lost, and so are the status and the type, unlike after "E C 1".
        QTest::newRow("C after moving, then 1: only BRA") << "bottom bottom 5 C 1" << "9163020" << 0 << "" << ""
                                                          << 0;
        // "i" on cell 1 opens the BRH help; "1" returns with the typed "4" kept and the cursor
        // still on cell 1, so the final "2" lands on cell 2.
        QTest::newRow("help and back keep the cells") << "bottom 4 i 1 bottom 2" << "9423020" << 2 << "" << "" << 0;
        QTest::newRow("other keys do nothing") << "S St * UD V>0 V=0" << "9163020" << 0 << "" << "" << 0;
    }
    void entry()
    {
        QFETCH(QString, keys);
        QFETCH(int, written);
        Mtd mtd;
        // EntryConfig gives the category controller 12, which is what the written signal's first
        // argument must carry.
        mtd.Load(EntryConfig);
        QSignalSpy writes(&mtd.window, &WidgetMTD::sigWriteControllerValue);
        mtd.PressAll("4 1");
        // The train-data labels show the start values formatted like the cells, for example BRH
        // 169 as "16".
        QCOMPARE(mtd.Get("label_out_bra")->text(), QString("9"));
        QCOMPARE(mtd.Get("label_out_brh")->text(), QString("16"));
        QCOMPARE(mtd.Get("label_out_zl")->text(), QString("30"));
        QCOMPARE(mtd.Get("label_out_vmz")->text(), QString("20"));
        // Entering puts keyboard focus on the BRA cell.
        QCOMPARE(mtd.window.focusWidget(), mtd.Get<QWidget>("label_in_bra_0"));
        mtd.PressAll(keys);
        QCOMPARE(MenuState(mtd.window), 4);
        QTEST(mtd.Cells(), "cells");
        QTEST(mtd.Cursor(), "cursor");
        QTEST(mtd.Status(), "status");
        QTEST(mtd.Type(), "type");
        // Yellow while a first E is pending. After a second E, whether the window is waiting or
        // has refused, the key is grey again. Rows without E skip the check.
        if (mtd.Type() == "accept")
            QCOMPARE(mtd.EKeyBackground(), QColor(Qt::yellow));
        else if (keys.contains('E'))
            QCOMPARE(mtd.EKeyBackground(), EntryKeyIdle);
        // At most one write: controller 12, with the category as the second argument.
        QCOMPARE(writes.size(), written ? 1 : 0);
        if (written) {
            QCOMPARE(writes.first().at(0).toInt(), 12);
            QCOMPARE(writes.first().at(1).toFloat(), float(written));
        }
        // Nothing of the entry reaches the train data before the vigilance key.
        QCOMPARE(mtd.train.intern.brakePercentage, 169);
        QCOMPARE(mtd.train.intern.brakeType, 9);
    }

    // The category only with a controller; a table with the setting value makes it valid.
    void categoryWriteAndBrakeTable_data()
    {
        // The setting values of the three table rows are 40, 130 and 60, as the third field of
        // each entry. brakeTableRows shows that field in the value column.
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("writes");
        const QByteArray table = "BRT0=0:0:40:-1\nBRT1=41:80:130:-1\nBRT2=81:200:60:-1\n";
        // With controller -1 the entry is still accepted and the status asks for the vigilance
        // key, but no value is written.
        QTest::newRow("no controller: accepted, nothing written")
            << QByteArray("Zugart=-1::0:0:0:0:0:0:0\n") << "bottom 1 bottom 2 E E"
            << "Zugdaten übernommen. Wachsamkeitstaste betätigen" << 0;
        // BRH cells "13" give 130, which matches a table row, so category 1 is written. In the
        // next row the start value "16" (160) matches no row and is refused.
        QTest::newRow("table value") << EntryConfig + table << "bottom 1 bottom 3 E E"
                                     << "Zugdaten übernommen. Wachsamkeitstaste betätigen" << 1;
        QTest::newRow("value not in the table") << EntryConfig + table << "E E"
                                                << "Zugdaten nicht übernommen. BRH-Wert überprüfen" << 0;
    }
    void categoryWriteAndBrakeTable()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, keys);
        Mtd mtd;
        mtd.Load(config);
        QSignalSpy writes(&mtd.window, &WidgetMTD::sigWriteControllerValue);
        mtd.PressAll("4 1 " + keys);
        QTEST(mtd.Status(), "status");
        QTEST(int(writes.size()), "writes");
        if (!writes.isEmpty())
            QCOMPARE(writes.first(), QList<QVariant>({12, 1.0f}));
    }

    // "i" on each cell: BRA to its help page, BRH to the brake table, the rest nothing.
    void helpPages()
    {
        // Cell 0 opens the BRA help (state 5); cells 1 and 2, the BRH pair, open the brake table
        // (state 6); on cells 3 to 6 "i" leaves the entry unchanged. After "1" the cursor is back
        // on the same cell and the cells are unchanged.
        for (int cell = 0; cell < 7; ++cell) {
            Mtd mtd;
            mtd.PressAll("4 1");
            for (int i = 0; i < cell; ++i)
                mtd.Press("bottom");
            mtd.Press("i");
            const int expected = cell == 0 ? 5 : cell <= 2 ? 6 : 4;
            QCOMPARE(MenuState(mtd.window), expected);
            QCOMPARE(mtd.Page(), expected);
            // From a help page "1" goes back; on the entry page it would be a digit.
            if (expected != 4)
                mtd.Press("1");
            QCOMPARE(MenuState(mtd.window), 4);
            QCOMPARE(mtd.Cursor(), cell);
            QCOMPARE(mtd.Cells(), QString("9163020"));
        }
    }

    // The brake table on the BRH help page: rows by the configuration, a 0 - 0 row for the
    // loco alone, cells of -1 and rows out of order as they come; an empty table keeps the rows.
    void brakeTableRows()
    {
        Mtd mtd;
        // The table exists from construction on. Its rows from the form are recorded so the test
        // can show that entering without a configuration keeps them.
        QTableWidget* table = mtd.Get<QTableWidget>("tableWidget_brh");
        const int formRows = table->rowCount();
        const QString formFirst = table->item(0, 0)->text();
        mtd.PressAll("4 1");
        QCOMPARE(table->rowCount(), formRows);
        QCOMPARE(table->item(0, 0)->text(), formFirst);

        // Rows follow the configuration's order (81-200 before 41-80), and -1 values are shown as
        // they are. The 0:0 row is labelled "allein fahrende Lok" with an empty or absent value
        // cell. "C 1" re-enters the entry so that the table is rebuilt from the new loco data.
        mtd.Load("BRT0=0:0:40:-1\nBRT1=81:200:60:-1\nBRT2=41:80:130:-1\nBRT3=-1:-1:-1:-1\n");
        mtd.PressAll("C 1");
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->item(0, 0)->text(), QString("allein fahrende Lok"));
        QVERIFY(!table->item(0, 1) || table->item(0, 1)->text().isEmpty());
        QCOMPARE(table->item(1, 0)->text(), QString("81 - 200"));
        QCOMPARE(table->item(1, 1)->text(), QString("60"));
        QCOMPARE(table->item(2, 1)->text(), QString("130"));
        QCOMPARE(table->item(3, 0)->text(), QString("-1 - -1"));
        QCOMPARE(table->item(3, 1)->text(), QString("-1"));

        // Another configuration without a table: the rows of this entry stay.
        mtd.Load("Zugart=12:TrainCategory:0:1:3:0:0:0:0\n");
        mtd.PressAll("C 1");
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->item(2, 0)->text(), QString("41 - 80"));
    }

    // Values of the train data that the cells cannot hold: the cells take two characters.
    void oddTrainData()
    {
        Mtd mtd;
        mtd.train.intern.brakeType = -3;
        mtd.train.intern.brakePercentage = -250;
        mtd.train.intern.trainLength = 12345;
        mtd.train.intern.maxSpeed = 0;
        mtd.PressAll("4 1");
        QCOMPARE(mtd.Get("label_out_bra")->text(), QString("-3"));
        QCOMPARE(mtd.Get("label_out_brh")->text(), QString("-25"));
        QCOMPARE(mtd.Get("label_out_zl")->text(), QString("1235"));
        QCOMPARE(mtd.Get("label_out_vmz")->text(), QString("00"));
        QCOMPARE(mtd.Cells(), QString("-3-21200"));
        // "-2" read back is -20, which gives category 3.
        QSignalSpy writes(&mtd.window, &WidgetMTD::sigWriteControllerValue);
        // Loaded after the cells are filled, so the category has its controller. Without "C 1" the
        // cells are not reloaded, and E E confirms the odd values.
        mtd.Load(EntryConfig);
        mtd.PressAll("E E");
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes.first().at(1).toFloat(), 3.0f);
        // Without train data or configuration the keys still work.
        Mtd bare;
        // With null train and loco data the keys still walk through help, confirmation, wrapping,
        // C and re-entry. The only check is that a final E still arms the key.
        bare.window.SetTrainData(nullptr);
        bare.window.SetLocoData(nullptr);
        bare.PressAll("4 1 bottom 3 i 1 E E top top C 1 E");
        QCOMPARE(bare.Type(), QString("accept"));
    }

    // The vigilance key, seen on a tick while the entry waits, takes the values over.
    void vigilanceKey_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<float>("key");
        QTest::addColumn<bool>("taken");
        // Enters BRA 4, BRH "13", ZL "40" and VMZ "10". When taken, these become brakeType 4,
        // brakePercentage 130, trainLength 400 and maxSpeed 100.
        const QString entered = "4 bottom 1 bottom 3 bottom 4 bottom 0 bottom 1 bottom 0 E E";
        QTest::newRow("held") << EntryConfig << entered << 1.0f << true;
        QTest::newRow("not held") << EntryConfig << entered << 0.0f << false;
        // Only the value 1 counts as held; 0.99 is not taken.
        QTest::newRow("not exactly 1") << EntryConfig << entered << 0.99f << false;
        QTest::newRow("only confirmed once") << EntryConfig << "4 bottom 1 bottom 3 bottom 4 bottom 0 bottom 1 bottom 0 E" << 1.0f << false;
        QTest::newRow("refused entry") << EntryConfig << "bottom 9 E E" << 1.0f << false;
        // Another slot at 1 is no vigilance key.
        QTest::newRow("vigilance key not listed") << QByteArray("Zugart=12:TrainCategory:0:1:3:0:0:0:0\n")
                                                  << entered << 1.0f << false;
    }
    void vigilanceKey()
    {
        QFETCH(QByteArray, config);
        QFETCH(QString, keys);
        QFETCH(float, key);
        QFETCH(bool, taken);
        Mtd mtd;
        mtd.Load(config);
        mtd.PressAll("4 1 " + keys);
        const QString statusBefore = mtd.Status();
        // The controller values are set directly and one tick is run by calling the slot. Zugart
        // is set to 1 as well, so the only difference between rows is the vigilance key's value.
        mtd.loco.PZB_wach.CtrlValue = key;
        mtd.loco.Zugart.CtrlValue = 1.0f;
        mtd.window.OnUpdateSecondTimer();
        if (!taken) {
            QCOMPARE(mtd.Status(), statusBefore);
            QCOMPARE(mtd.train.intern.brakePercentage, 169);
            // Without a take-over, the train-data page's BRH edit keeps its earlier text.
            QCOMPARE(mtd.Get<QLineEdit>("lineEdit_BRH")->text(), QString("040"));
            return;
        }
        // A take-over sets the status, clears the type, returns the E key to grey, copies the four
        // values into the train data, and shows them again formatted (130 → "13", 400 → "40").
        QCOMPARE(mtd.Status(), QString("Zugdaten betätigt"));
        QCOMPARE(mtd.Type(), QString());
        QCOMPARE(mtd.EKeyBackground(), EntryKeyIdle);
        QCOMPARE(mtd.train.intern.brakeType, 4);
        QCOMPARE(mtd.train.intern.brakePercentage, 130);
        QCOMPARE(mtd.train.intern.trainLength, 400);
        QCOMPARE(mtd.train.intern.maxSpeed, 100);
        QCOMPARE(mtd.Get("label_out_bra")->text(), QString("4"));
        QCOMPARE(mtd.Get("label_out_brh")->text(), QString("13"));
        QCOMPARE(mtd.Get("label_out_zl")->text(), QString("40"));
        QCOMPARE(mtd.Get("label_out_vmz")->text(), QString("10"));
        // Back on the train-data page, the line edits show the full values, for example BRH "130"
        // rather than the cell form "13".
        mtd.PressAll("C");
        QCOMPARE(mtd.Get<QLineEdit>("lineEdit_BRA")->text(), QString("4"));
        QCOMPARE(mtd.Get<QLineEdit>("lineEdit_BRH")->text(), QString("130"));
        QCOMPARE(mtd.Get<QLineEdit>("lineEdit_ZL")->text(), QString("400"));
        QCOMPARE(mtd.Get<QLineEdit>("lineEdit_VMZ")->text(), QString("100"));
        // Held on: taken once only.
        mtd.train.intern.brakeType = 7;
        mtd.window.OnUpdateSecondTimer();
        // A second tick with the key still at 1 leaves brakeType at the 7 set by hand, because the
        // take-over happens once per confirmation.
        QCOMPARE(mtd.train.intern.brakeType, 7);
    }

    // Without the vigilance key the wait ends: by the slot, and by the window's own timer.
    void timeOut()
    {
        Mtd mtd;
        mtd.Load(EntryConfig);
        // Called directly. With no entry, and after only one E, it leaves the status and type
        // alone. Only while waiting after a second E does it end the wait: the status changes, the
        // type is cleared and the train data stays as it was.
        mtd.window.OnTimerZDE_Accept();
        QCOMPARE(mtd.Status(), QString());
        mtd.PressAll("4 1 E");
        mtd.window.OnTimerZDE_Accept();
        QCOMPARE(mtd.Type(), QString("accept"));
        QCOMPARE(mtd.Status(), QString("Zugdaten bestätigen"));
        mtd.PressAll("E");
        mtd.window.OnTimerZDE_Accept();
        QCOMPARE(mtd.Status(), QString("Zugdaten nicht übernommen."));
        QCOMPARE(mtd.Type(), QString());
        QCOMPARE(mtd.EKeyBackground(), EntryKeyIdle);
        QCOMPARE(mtd.train.intern.brakePercentage, 169);
        // A late vigilance key changes nothing.
        mtd.loco.PZB_wach.CtrlValue = 1;
        mtd.window.OnUpdateSecondTimer();
        QCOMPARE(mtd.Status(), QString("Zugdaten nicht übernommen."));

        // With a 20 ms wait and the key released, E E starts the window's own timer. QTRY_COMPARE
        // then polls until the timer sets the same status as the direct call above.
        SetWait(mtd.window, 20);
        mtd.loco.PZB_wach.CtrlValue = 0;
        mtd.PressAll("E E");
        QCOMPARE(mtd.Type(), QString("PZB_WACH"));
        QTRY_COMPARE(mtd.Status(), QString("Zugdaten nicht übernommen."));
    }

    // Closed while it waits: the window goes, its timer with it, and nothing is written.
    void closedWhileWaiting()
    {
        TestSettingsFile::Write({});
        AppSettings settings;
        TrainData train;
        LocoData loco;
        // Built on the heap and held in a QPointer because the test expects close() to delete the
        // window, which the pointer shows by becoming null. The controller is set on loco directly
        // instead of through Load.
        QPointer<WidgetMTD_BR145> window = new WidgetMTD_BR145(&settings, 0);
        window->SetTrainData(&train);
        window->SetLocoData(&loco);
        loco.Zugart.CtrlID = 12;
        SetWait(*window, 30);
        QSignalSpy writes(window.data(), &WidgetMTD::sigWriteControllerValue);
        window->show();
        // Without Mtd, the keys are clicked here: each caption clicks its first matching button
        // and then moves on.
        for (const char* key : {"4", "1", "E", "E"})
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
                if (button->text() == key) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    break;
                }
        QCOMPARE(writes.size(), 1);
        window->close();
        QTRY_VERIFY(!window);
        // Waits longer than the 30 ms set above, so a timer that outlived the window would have
        // fired. The train data must still hold its start value.
        QTest::qWait(80);
        QCOMPARE(train.intern.brakePercentage, 169);
    }

    // The entry and help pages as the whole window shows them, probed by widget geometry.
    void screenshots_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QColor>("eKey");
        // cursor -1 marks no cell as the cursor; it is only used on page 4. An invalid eKey colour
        // skips the probe of the E key.
        QTest::newRow("train data") << "4" << 3 << -1 << QColor();
        QTest::newRow("entry") << "4 1" << 4 << 0 << QColor();
        QTest::newRow("entry, cursor moved") << "4 1 bottom bottom bottom top" << 4 << 2 << QColor();
        QTest::newRow("entry, first E") << "4 1 E" << 4 << 0 << QColor(Qt::yellow);
        QTest::newRow("entry, second E") << "4 1 E E" << 4 << 0 << EntryKeyIdle;
        QTest::newRow("entry, wrapped") << "4 1 top" << 4 << 6 << QColor();
        QTest::newRow("BRA help") << "4 1 i" << 5 << -1 << QColor();
        QTest::newRow("BRH help") << "4 1 bottom i" << 6 << -1 << QColor();
    }
    void screenshots()
    {
        QFETCH(QString, keys);
        QFETCH(int, page);
        QFETCH(int, cursor);
        QFETCH(QColor, eKey);
        Mtd mtd;
        mtd.Load(EntryConfig + "BRT0=0:0:40:-1\nBRT1=41:80:130:-1\n");
        // A fixed size keeps the probed geometry stable. Exposure is awaited before the keys, and
        // events are processed after them, so grab() renders the window in its final state.
        mtd.window.resize(800, 500);
        mtd.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mtd.window));
        mtd.PressAll(keys);
        QCoreApplication::processEvents();
        const QImage image = mtd.window.grab().toImage();
        // When the variable is set, the image is saved under the row's data tag for inspection.
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            image.save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/" + QTest::currentDataTag() + ".png");
        QCOMPARE(mtd.Page(), page);
        if (page == 4) {
            for (int i = 0; i < 7; ++i) {
                QLabel* cell = mtd.Get(CellNames[i]);
                // Probes 2 px inside the top-left corner and 3 px inside the bottom-right corner,
                // so both ends of each cell must show the cursor or the white background.
                COMPARE_PIXEL(image, mtd.At(cell, QPoint(2, 2)), i == cursor ? CursorBlue : CellWhite);
                COMPARE_PIXEL(image, mtd.At(cell, QPoint(cell->width() - 3, cell->height() - 3)),
                              i == cursor ? CursorBlue : CellWhite);
            }
            QLabel* e = mtd.Get("label_menu_E");
            if (eKey.isValid())
                COMPARE_PIXEL(image, mtd.At(e, QPoint(e->width() / 2, e->height() - 6)), eKey);
        }
        if (page == 6) {
            // The table's rows: the first column's text lies on the light-yellow base.
            QTableWidget* table = mtd.Get<QTableWidget>("tableWidget_brh");
            QCOMPARE(table->rowCount(), 2);
            const QRect cell = table->visualItemRect(table->item(1, 1));
            // Probes 3 px inside the bottom-right corner of row 1's value cell. The two rows come
            // from BRT0 and BRT1 in the loaded configuration.
            COMPARE_PIXEL(image, mtd.At(table->viewport(), cell.bottomRight() - QPoint(3, 3)), QColor(255, 255, 127));
        }
        if (page == 3) {
            QLineEdit* edit = mtd.Get<QLineEdit>("lineEdit_BRH");
            // On the train-data page, the BRH edit is probed 4 px from its left edge at mid-height
            // for the same grey as the idle E key.
            COMPARE_PIXEL(image, mtd.At(edit, QPoint(4, edit->height() / 2)), EntryKeyIdle);
        }
    }
};

LOKARION_TEST_MAIN(TestWidgetMTD_BR145_Menus)
#include "tst_WidgetMTD_BR145_Menus.moc"
