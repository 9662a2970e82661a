/*
 * Checks the BR 442 display rules as plain functions, with no widget. Each data-driven pair feeds
 * its rows through QFETCH into one rule and compares the result with the expected column through
 * QTEST. Controller slots come from a helper that fills only the limits and the adjust flag, so
 * each row varies just the values a rule reads. The supervision tests instead carry one
 * Supervision state through several StepSupervision calls, because each step's result depends on
 * the text the step before left behind.
 */
#include "BR442Rules.h"
#include "TestMain.h"
#include "VControllerBase.h"

#include <limits>

namespace {
// Non-finite inputs for the rows that expect a rule to fall back to zero, or to leave state alone,
// when given NaN or infinity.
const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Builds a controller slot with a fixed CtrlID of 5 in which only the four limits and adjust vary
// by row. CtrlValue and CtrlSTD are left as a default-constructed VControllerBase has them.
VControllerBase Slot(int min, int max, int overMin, int overMax, int adjust)
{
    VControllerBase slot;
    slot.CtrlID = 5;
    slot.CtrlMin = min;
    slot.CtrlMax = max;
    slot.CtrlOverMin = overMin;
    slot.CtrolOverMax = overMax;
    slot.adjust = adjust;
    return slot;
}
}

using namespace BR442Rules;

class TestBR442Rules : public QObject
{
    Q_OBJECT

private slots:
    void scaledEffort_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("overMin");
        QTest::addColumn<int>("overMax");
        QTest::addColumn<int>("adjust");
        QTest::addColumn<bool>("keepNonPositive");
        QTest::addColumn<double>("shown");
        // Traction scales by overMax over CtrlMax, so 50 / 100 * 300 = 150. Braking uses the
        // minimums, so -50 / -100 * -200 = -100, unless keepNonPositive leaves it at -50. Positive
        // values are scaled even when keepNonPositive is set.
        QTest::newRow("traction scaled") << 50.0 << -100 << 100 << -200 << 300 << 1 << false << 150.0;
        QTest::newRow("braking scaled") << -50.0 << -100 << 100 << -200 << 300 << 1 << false << -100.0;
        QTest::newRow("braking kept (442 DTG)") << -50.0 << -100 << 100 << -200 << 300 << 1 << true << -50.0;
        QTest::newRow("traction with keep") << 50.0 << -100 << 100 << -200 << 300 << 1 << true << 150.0;
        // adjust 0 turns scaling off. A zero limit on the side in use leaves the value as it is.
        // The last row expects a CtrlMin of 0 to stay 0 and not take -CtrlMax in its place.
        QTest::newRow("no adjust") << 50.0 << -100 << 100 << -200 << 300 << 0 << false << 50.0;
        QTest::newRow("zero stays zero") << 0.0 << -100 << 100 << -200 << 300 << 1 << false << 0.0;
        QTest::newRow("CtrlMax 0 unscaled") << 50.0 << -100 << 0 << -200 << 300 << 1 << false << 50.0;
        QTest::newRow("CtrlMin 0 unscaled") << -50.0 << 0 << 100 << -200 << 300 << 1 << false << -50.0;
        QTest::newRow("min 0 not replaced by -max") << -50.0 << 0 << 100 << -200 << 300 << 1 << false << -50.0;
    }
    void scaledEffort()
    {
        QFETCH(double, value);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, overMin);
        QFETCH(int, overMax);
        QFETCH(int, adjust);
        QFETCH(bool, keepNonPositive);
        QTEST(ScaledEffort(value, Slot(min, max, overMin, overMax, adjust), keepNonPositive), "shown");
    }

    void display9Vr()
    {
        // Positive effort is quartered (400 gives 100) and negative effort halved (-100 gives
        // -50), so the two sides are not scaled alike.
        QCOMPARE(Display9VrEffort(400), 100.0);
        QCOMPARE(Display9VrEffort(-100), -50.0);
        QCOMPARE(Display9VrEffort(0), 0.0);
    }

    void throttlePercent_data()
    {
        QTest::addColumn<double>("throttle");
        QTest::addColumn<int>("percent");
        QTest::newRow("0.456") << 0.456 << 46;
        QTest::newRow("0.454") << 0.454 << 45;
        // Halves round toward positive infinity, so -2.5 becomes -2 and 2.5 becomes 3. NaN and
        // infinity give 0, while finite values beyond int clamp to its limits.
        QTest::newRow("-0.025 half up") << -0.025 << -2;
        QTest::newRow("0.025 half up") << 0.025 << 3;
        QTest::newRow("one") << 1.0 << 100;
        QTest::newRow("NaN") << NaN << 0;
        QTest::newRow("inf") << Inf << 0;
        QTest::newRow("huge") << 1e300 << std::numeric_limits<int>::max();
        QTest::newRow("huge negative") << -1e300 << std::numeric_limits<int>::min();
    }
    void throttlePercent()
    {
        QFETCH(double, throttle);
        QTEST(ThrottlePercent(throttle), "percent");
    }

    void vrDistance_data()
    {
        QTest::addColumn<double>("km");
        QTest::addColumn<bool>("hasHundreds");
        QTest::addColumn<double>("hundreds");
        QTest::addColumn<double>("bar");
        QTest::addColumn<int>("metres");
        // Metres are km * 1000 plus hundreds * 100 when hasHundreds is set, so 2.5 and 3 give
        // 2800. Without that flag the hundreds value is ignored.
        QTest::newRow("2.5 alone") << 2.5 << false << 0.0 << 0.0 << 2500;
        QTest::newRow("2.5 + 3 hundreds") << 2.5 << true << 3.0 << 0.0 << 2800;
        QTest::newRow("hundreds slot unconfigured") << 2.5 << false << 3.0 << 0.0 << 2500;
        // A sum of 10000 m or more shows 0, and so does 9.8 km plus 2 hundreds. 9.999 km still
        // shows 9999.
        QTest::newRow("12 km is off the scale") << 12.0 << false << 0.0 << 0.0 << 0;
        // Below 4000 m a nonzero bar replaces the distance as bar * 100, so 0.3 shows 30 m. At
        // 5000 m the bar is ignored.
        QTest::newRow("bar below 4000 m") << 2.5 << false << 0.0 << 0.3 << 30;
        QTest::newRow("bar ignored above 4000 m") << 5.0 << false << 0.0 << 0.3 << 5000;
        QTest::newRow("9.999 km") << 9.999 << false << 0.0 << 0.0 << 9999;
        QTest::newRow("hundreds push to 10000") << 9.8 << true << 2.0 << 0.0 << 0;
        // A NaN or infinite km, or a NaN hundreds when hasHundreds is set, yields 0.
        QTest::newRow("NaN km") << NaN << false << 0.0 << 0.0 << 0;
        QTest::newRow("-inf km") << -Inf << false << 0.0 << 0.0 << 0;
        QTest::newRow("NaN hundreds") << 2.5 << true << NaN << 0.0 << 0;
    }
    void vrDistance()
    {
        QFETCH(double, km);
        QFETCH(bool, hasHundreds);
        QFETCH(double, hundreds);
        QFETCH(double, bar);
        QTEST(VrDistance(km, hasHundreds, hundreds, bar), "metres");
    }

    void trainCategory_data()
    {
        QTest::addColumn<double>("zugart");
        QTest::addColumn<bool>("otherZero");
        QTest::addColumn<int>("speed");
        // The category is truncated toward zero, so 2.9 reads as 2 (70 km/h). Categories 1 to 3
        // map to 85, 70 and 55.
        QTest::newRow("0") << 0.0 << false << 0;
        QTest::newRow("1") << 1.0 << false << 85;
        QTest::newRow("2.9 truncated") << 2.9 << false << 70;
        QTest::newRow("3") << 3.0 << false << 55;
        // Category 4 returns the speed the caller passed (42 here) unless otherZero is set, in
        // which case it gives 0.
        QTest::newRow("4 keeps (DTG)") << 4.0 << false << 42;
        QTest::newRow("4 gives 0 (RWA)") << 4.0 << true << 0;
        QTest::newRow("NaN counts as 0") << NaN << false << 0;
    }
    void trainCategory()
    {
        QFETCH(double, zugart);
        QFETCH(bool, otherZero);
        QTEST(TrainCategorySpeed(zugart, 42, otherZero), "speed");
    }

    // The RWA line over four passes: 1000 Hz, then 70 alone, then 500 Hz, then all dark.
    void supervisionSequence()
    {
        Supervision state;
        // The 45 km/h step only replaces a text that is already standing. Run on an empty state,
        // the same inputs change nothing, as the next test shows, so these calls must share one
        // state in this order.
        QCOMPARE(StepSupervision(0, 1, 0, state), SupervisionChange::Text);
        QCOMPARE(state.text, QString("V-Überwachung 85km/h"));
        QCOMPARE(StepSupervision(0, 0, 1, state), SupervisionChange::Text);
        QCOMPARE(state.text, QString("V-Überwachung 45km/h"));
        QCOMPARE(StepSupervision(1, 0, 1, state), SupervisionChange::Text);
        QCOMPARE(state.text, QString("V-Überwachung 25km/h"));
        QCOMPARE(state.speed, 25);
        // All three inputs at zero clear both the text and the speed, and report Cleared rather
        // than Text.
        QCOMPARE(StepSupervision(0, 0, 0, state), SupervisionChange::Cleared);
        QVERIFY(state.text.isEmpty());
        QCOMPARE(state.speed, 0);
    }
    void supervisionKeepsAStandingText()
    {
        // Aggregate-initialised as speed then text, the fields the sequence test reads back.
        Supervision state{45, "V-Überwachung 45km/h"};
        // 1000 Hz again: substep 1 does not replace a standing text.
        QCOMPARE(StepSupervision(0, 1, 1, state), SupervisionChange::None);
        QCOMPARE(state.speed, 45);
        // 70 alone without a text: nothing starts.
        Supervision empty;
        QCOMPARE(StepSupervision(0, 0, 1, empty), SupervisionChange::None);
        QVERIFY(empty.text.isEmpty());
        // Values no condition names write nothing.
        Supervision odd{85, "V-Überwachung 85km/h"};
        // NaN in all three inputs matches no condition, so the speed keeps its 85.
        QCOMPARE(StepSupervision(NaN, NaN, NaN, odd), SupervisionChange::None);
        QCOMPARE(odd.speed, 85);
    }

    void bLamp_data()
    {
        QTest::addColumn<int>("ctrlId");
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("standard");
        QTest::addColumn<bool>("lit");
        // With a bound CtrlID the lamp follows CtrlValue truncated to int, lit for any nonzero
        // result, including -2. 0.9 truncates to 0 and stays dark.
        QTest::newRow("bound, 1") << 7 << 1.0f << 0.0f << true;
        QTest::newRow("bound, 0.9 truncates to 0") << 7 << 0.9f << 1.0f << false;
        QTest::newRow("bound, -2") << 7 << -2.0f << 0.0f << true;
        // CtrlID -1 counts as unbound, and the lamp then follows CtrlSTD instead of CtrlValue.
        QTest::newRow("unbound uses standard 1") << -1 << 0.0f << 1.0f << true;
        QTest::newRow("unbound uses standard 0") << -1 << 1.0f << 0.0f << false;
        QTest::newRow("NaN counts as 0") << 7 << std::numeric_limits<float>::quiet_NaN() << 0.0f << false;
    }
    void bLamp()
    {
        QFETCH(int, ctrlId);
        QFETCH(float, value);
        QFETCH(float, standard);
        VControllerBase slot;
        slot.CtrlID = ctrlId;
        slot.CtrlValue = value;
        slot.CtrlSTD = standard;
        QTEST(RwaBLampLit(slot), "lit");
    }
};

LOKARION_TEST_MAIN(TestBR442Rules)
#include "tst_BR442Rules.moc"
