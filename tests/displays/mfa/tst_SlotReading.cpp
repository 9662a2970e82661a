/*
 * Pins the arithmetic by which SlotReading turns a VControllerBase slot into readings, effort
 * values and target digits, and how WidgetMFA_BR155 formats a preselection. Every case builds a
 * slot through Slot and compares the results with table rows, so the rows themselves document the
 * rules: scaling by the over range, half-up rounding, clamping at int max and a shown value of 0
 * for NaN and infinity. effortValue also checks which rule may change the slot's CtrlMin.
 */
#include "SlotReading.h"
#include "TestMain.h"
#include "VControllerBase.h"
#include "WidgetMFA_BR155.h"
#include "InstrumentMath.h"

#include <cmath>

#include <limits>

namespace {
// Not-a-number and infinite raw values feed the rows that expect 0 shown, or int max after
// clamping.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();

// Builds a slot with CtrlID fixed at 1 and the given range, over range and raw value; every other
// field keeps its default.
VControllerBase Slot(int adjust, int min, int max, int overMin, int overMax, float raw)
{
    VControllerBase slot;
    slot.CtrlID = 1;
    slot.adjust = adjust;
    slot.CtrlMin = min;
    slot.CtrlMax = max;
    slot.CtrlOverMin = overMin;
    slot.CtrolOverMax = overMax;
    slot.CtrlValue = raw;
    return slot;
}
}

class TestSlotReading : public QObject
{
    Q_OBJECT
private slots:
    // Worked examples: with adjust 1, raw 25 is scaled by overMax / max, 25 / 100 × 400 = 100,
    // while raw -10 is scaled by overMin / min, -10 / -50 × -200 = -40.
    void reading_data()
    {
        QTest::addColumn<int>("adjust");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("overMin");
        QTest::addColumn<int>("overMax");
        QTest::addColumn<float>("raw");
        QTest::addColumn<double>("scaled");
        QTest::addColumn<int>("shown");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::newRow("over range, positive") << 1 << -50 << 100 << -200 << 400 << 25.0f << 100.0 << 100 << -200.0 << 400.0;
        QTest::newRow("over range, negative") << 1 << -50 << 100 << -200 << 400 << -10.0f << -40.0 << -40 << -200.0 << 400.0;
        // Rounding is half up: 2.5 shows 3, -2.5 shows -2 and -2.6 shows -3.
        QTest::newRow("half up") << 0 << 0 << 10 << 0 << 0 << 2.5f << 2.5 << 3 << 0.0 << 10.0;
        QTest::newRow("negative half up") << 0 << 0 << 10 << 0 << 0 << -2.5f << -2.5 << -2 << 0.0 << 10.0;
        QTest::newRow("-2.6") << 0 << 0 << 10 << 0 << 0 << -2.6f << double(-2.6f) << -3 << 0.0 << 10.0;
        QTest::newRow("adjust 2 unscaled") << 2 << -50 << 100 << -200 << 400 << 25.0f << 25.0 << 25 << -200.0 << 400.0;
        // With both over values 0 the scaled value is 0, and lo and hi fall back to min and max.
        QTest::newRow("no over range") << 1 << -5 << 100 << 0 << 0 << 50.0f << 0.0 << 0 << -5.0 << 100.0;
        QTest::newRow("one over value set") << 0 << -5 << 100 << 0 << 7 << 1.0f << 1.0 << 1 << 0.0 << 7.0;
        // A zero max or min on the raw value's side leaves that raw value unscaled, so 5.5 stays
        // 5.5 and shows 6.
        QTest::newRow("max 0 keeps raw") << 1 << -50 << 0 << -200 << 400 << 5.5f << 5.5 << 6 << -200.0 << 400.0;
        QTest::newRow("min 0 keeps raw") << 1 << 0 << 100 << -200 << 400 << -5.5f << -5.5 << -5 << -200.0 << 400.0;
        // 1e9 / 1 × int max overflows int, so shown is clamped to int max.
        QTest::newRow("overflow clamps") << 1 << 0 << 1 << 0 << kIntMax << 1e9f << 1e9 * kIntMax << kIntMax << 0.0 << double(kIntMax);
        QTest::newRow("huge raw") << 0 << 0 << 1 << 0 << 0 << 1e30f << double(1e30f) << kIntMax << 0.0 << 1.0;
    }
    void reading()
    {
        QFETCH(int, adjust);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, overMin);
        QFETCH(int, overMax);
        QFETCH(float, raw);
        const SlotReading reading = SlotReading::Of(Slot(adjust, min, max, overMin, overMax, raw));
        QCOMPARE(reading.raw, raw);
        QTEST(reading.scaled, "scaled");
        QTEST(reading.shown, "shown");
        QTEST(reading.lo, "lo");
        QTEST(reading.hi, "hi");
    }

    // NaN and both infinities, with and without scaling, must all show 0.
    void notFiniteShowsZero_data()
    {
        QTest::addColumn<int>("adjust");
        QTest::addColumn<float>("raw");
        QTest::newRow("nan") << 0 << kNaN;
        QTest::newRow("nan scaled") << 1 << kNaN;
        QTest::newRow("inf") << 0 << kInf;
        QTest::newRow("-inf scaled") << 1 << -kInf;
    }
    void notFiniteShowsZero()
    {
        QFETCH(int, adjust);
        QFETCH(float, raw);
        VControllerBase slot = Slot(adjust, -10, 10, 0, 0, raw);
        QCOMPARE(SlotReading::Of(slot).shown, 0);
        // A value that is not a number counts as not 0 for the lamps.
        QCOMPARE(SlotReading::LampOn(raw), true);
        QCOMPARE(InstrumentMath::SafeInt(SlotReading::EffortValue(slot, 10)), 0);
        QCOMPARE(InstrumentMath::SafeInt(SlotReading::EffortValueBR155(slot)), 0);
    }

    // Worked example for the first row: CtrlMin becomes -300, the negative of max, and -60 / -300
    // × -150 gives -30.
    void effortValue_data()
    {
        QTest::addColumn<int>("adjust");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("overMin");
        QTest::addColumn<int>("overMax");
        QTest::addColumn<float>("raw");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("minAfter");
        QTest::addColumn<int>("value155");
        QTest::newRow("minimum completed") << 1 << 0 << 300 << -150 << 0 << -60.0f << -30 << -300 << -60;
        QTest::newRow("no over range: raw / max x max") << 1 << -100 << 100 << 0 << 0 << 50.0f << 50 << -100 << 0;
        // 29 / 100 is taken first in floating point, so the product lands just below 29 and the
        // row expects 28.
        QTest::newRow("division first") << 1 << 0 << 100 << 0 << 100 << 29.0f << 28 << 0 << 28;
        QTest::newRow("positive by hi") << 1 << -100 << 200 << -50 << 80 << 100.0f << 40 << -100 << 40;
        QTest::newRow("max and min 0 keep raw") << 1 << 0 << 0 << -150 << 80 << -5.0f << -5 << 0 << -5;
        QTest::newRow("max 0 positive keeps raw") << 1 << -10 << 0 << -150 << 80 << 7.0f << 7 << -10 << 7;
        QTest::newRow("unscaled") << 0 << 0 << 300 << -150 << 80 << -60.0f << -60 << 0 << -60;
        QTest::newRow("not finite") << 1 << 0 << 300 << -150 << 80 << kNaN << 0 << 0 << 0;
    }
    void effortValue()
    {
        QFETCH(int, adjust);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, overMin);
        QFETCH(int, overMax);
        QFETCH(float, raw);
        VControllerBase slot = Slot(adjust, min, max, overMin, overMax, raw);
        // Keeps a copy taken before either rule runs, so CtrlMin can be compared after
        // EffortValueBR155.
        const VControllerBase untouched = slot;
        QTEST(InstrumentMath::SafeInt(SlotReading::EffortValueBR155(slot)), "value155");
        QCOMPARE(slot.CtrlMin, untouched.CtrlMin);  // the BR 155 rule leaves the slot alone
        // hi is read after the BR 155 rule and before EffortValue, since EffortValue may change
        // CtrlMin, as minAfter shows.
        const double hi = SlotReading::Of(slot).hi;
        QTEST(InstrumentMath::SafeInt(SlotReading::EffortValue(slot, hi)), "value");
        QTEST(slot.CtrlMin, "minAfter");
    }

    // Digits combine as hundreds, tens and ones: 1, 6, 5 give 160 and 165; a NaN hundreds digit
    // counts as 0, and 1.99 hundreds gives 199.
    void targetDigits_data()
    {
        QTest::addColumn<float>("h");
        QTest::addColumn<float>("z");
        QTest::addColumn<float>("e");
        QTest::addColumn<int>("two");
        QTest::addColumn<int>("three");
        QTest::newRow("160 and 165") << 1.0f << 6.0f << 5.0f << 160 << 165;
        QTest::newRow("125") << 1.0f << 2.0f << 5.0f << 120 << 125;
        QTest::newRow("hundreds truncated") << 1.99f << 0.0f << 0.0f << 199 << 199;
        QTest::newRow("not a number") << kNaN << 1.0f << 1.0f << 10 << 11;
        QTest::newRow("huge") << 1e30f << 0.0f << 0.0f << kIntMax << kIntMax;
    }
    void targetDigits()
    {
        QFETCH(float, h);
        QFETCH(float, z);
        QFETCH(float, e);
        QTEST(SlotReading::TwoDigitTarget(h, z), "two");
        QTEST(SlotReading::ThreeDigitTarget(h, z, e), "three");
    }

    // Raw values are cut to two characters: 7.9 gives "07", 123 gives "12", -3 keeps its sign, and
    // both -0.5 and NaN give "00".
    void preselectionText_data()
    {
        QTest::addColumn<float>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("7.9") << 7.9f << "07";
        QTest::newRow("45") << 45.0f << "45";
        QTest::newRow("123") << 123.0f << "12";
        QTest::newRow("-3") << -3.0f << "-3";
        QTest::newRow("-0.5") << -0.5f << "00";
        QTest::newRow("nan") << kNaN << "00";
    }
    void preselectionText()
    {
        QFETCH(float, raw);
        QTEST(WidgetMFA_BR155::PreselectionText(raw), "text");
    }
};

LOKARION_TEST_MAIN(TestSlotReading)
#include "tst_SlotReading.moc"
