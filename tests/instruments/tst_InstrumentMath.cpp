/*
 * Table-driven checks of InstrumentMath: double-to-int truncation and rounding that map NaN (and,
 * where tested, infinities) to 0 and clamp finite overflow to the int limits, rounding to
 * hundreds, zero padding, the bundled LED font, and the black dimming overlay. Each _data slot
 * fills a table that its partner slot reads row by row through QFETCH and QTEST.
 */
#include "InstrumentMath.h"
#include "TestMain.h"

#include <QFontInfo>
#include <cmath>
#include <limits>

using namespace InstrumentMath;

class TestInstrumentMath : public QObject
{
    Q_OBJECT
private slots:
    void safeInt_data();
    void safeInt();
    void safeRound_data();
    void safeRound();
    void safeRoundHalfUp_data();
    void safeRoundHalfUp();
    void roundToHundreds_data();
    void roundToHundreds();
    void zeroPadded();
    void ledFont();
    void dimmingColor_data();
    void dimmingColor();
};

namespace {
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
}

void TestInstrumentMath::safeInt_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("positive truncates") << 2.9 << 2;
    QTest::newRow("negative truncates toward zero") << -2.9 << -2;
    QTest::newRow("nan") << kNaN << 0;
    // Infinities give 0, unlike huge finite values, which clamp to the int limits.
    QTest::newRow("plus infinity") << kInf << 0;
    QTest::newRow("minus infinity") << -kInf << 0;
    QTest::newRow("huge") << 1e300 << kIntMax;
    QTest::newRow("huge negative") << -1e300 << kIntMin;
    // 2^31 is one past INT_MAX, so it clamps instead of overflowing the conversion.
    QTest::newRow("just above int") << 2147483648.0 << kIntMax;
    QTest::newRow("int max itself") << 2147483647.0 << kIntMax;
}

void TestInstrumentMath::safeInt()
{
    QFETCH(double, value);
    QTEST(SafeInt(value), "expected");
}

void TestInstrumentMath::safeRound_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("half up") << 0.5 << 1;
    // SafeRound takes ties away from zero, so -0.5 becomes -1; compare SafeRoundHalfUp, which
    // gives 0.
    QTest::newRow("half away from zero") << -0.5 << -1;
    QTest::newRow("2.5") << 2.5 << 3;
    QTest::newRow("below half") << 1.49 << 1;
    QTest::newRow("nan") << kNaN << 0;
    QTest::newRow("huge") << 1e20 << kIntMax;
    QTest::newRow("huge negative") << -1e20 << kIntMin;
}

void TestInstrumentMath::safeRound()
{
    QFETCH(double, value);
    QTEST(SafeRound(value), "expected");
}

void TestInstrumentMath::safeRoundHalfUp_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("2.5 up") << 2.5 << 3;
    // Ties go toward plus infinity: -2.5 gives -2 and -0.5 gives 0, while -2.6 still gives -3.
    QTest::newRow("-2.5 up to -2") << -2.5 << -2;
    QTest::newRow("-2.6") << -2.6 << -3;
    QTest::newRow("-0.5 to 0") << -0.5 << 0;
    QTest::newRow("0.5 to 1") << 0.5 << 1;
    QTest::newRow("2.49") << 2.49 << 2;
    QTest::newRow("-2.4") << -2.4 << -2;
    QTest::newRow("nan") << kNaN << 0;
    QTest::newRow("plus infinity") << kInf << 0;
    QTest::newRow("minus infinity") << -kInf << 0;
    QTest::newRow("huge") << 1e20 << kIntMax;
    QTest::newRow("huge negative") << -1e20 << kIntMin;
    // Rounding gives -2147483649, one below INT_MIN, which must clamp rather than wrap.
    QTest::newRow("just below int min") << -2147483648.6 << kIntMin;
}

void TestInstrumentMath::safeRoundHalfUp()
{
    QFETCH(double, value);
    QTEST(SafeRoundHalfUp(value), "expected");
    // Where both are defined, the same as Qt's own rounding.
    if (std::isfinite(value) && std::fabs(value) < 1e9)
        QCOMPARE(SafeRoundHalfUp(value), qRound(value));
}

void TestInstrumentMath::roundToHundreds_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("4049") << 4049 << 4000;
    QTest::newRow("4050") << 4050 << 4100;
    QTest::newRow("350") << 350 << 400;
    // Halves go away from zero here as well: -350 gives -400, not -300.
    QTest::newRow("-350") << -350 << -400;
    // 2147483647 ends in 47, below half a hundred, so it rounds down to 2147483600 and cannot
    // overflow; INT_MIN's trailing 48 does the same downward in size.
    QTest::newRow("int max") << kIntMax << 2147483600;
    QTest::newRow("int min") << kIntMin << -2147483600;
}

void TestInstrumentMath::roundToHundreds()
{
    QFETCH(int, value);
    QTEST(RoundToHundreds(value), "expected");
}

void TestInstrumentMath::zeroPadded()
{
    QCOMPARE(ZeroPadded(5, 3), QString("005"));
    // The width is a minimum: a longer number keeps all its digits.
    QCOMPARE(ZeroPadded(1234, 3), QString("1234"));
    QCOMPARE(ZeroPadded(400, 4), QString("0400"));
}

void TestInstrumentMath::ledFont()
{
    bool loaded = false;
    // The out parameter reports whether the bundled font was loaded; the family check goes through
    // QFontInfo so it sees the font actually matched.
    const QFont font = LedFont(35, &loaded);
    QVERIFY(loaded);
    QVERIFY2(QFontInfo(font).family().contains("DSEG7"), qPrintable(QFontInfo(font).family()));
    QCOMPARE(font.pixelSize(), 35);
    QCOMPARE(font.weight(), int(QFont::Normal));
    QVERIFY(!font.italic());
    // Every size must resolve to the same family.
    QCOMPARE(LedFont(80).family(), font.family());
}

void TestInstrumentMath::dimmingColor_data()
{
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("alpha");
    QTest::newRow("dark") << 0 << 255;
    // The overlay's alpha is 255 minus the brightness, clamped to 0..255: 100 gives 155, 300 gives
    // 0 and -5 gives 255.
    QTest::newRow("half") << 100 << 155;
    QTest::newRow("full") << 255 << 0;
    QTest::newRow("above full") << 300 << 0;
    QTest::newRow("below dark") << -5 << 255;
}

void TestInstrumentMath::dimmingColor()
{
    QFETCH(int, brightness);
    const QColor color = DimmingColor(brightness);
    // Masking off alpha leaves the RGB part, which must be zero, so the overlay is always black.
    QCOMPARE(color.rgb() & 0xffffff, 0u);
    QTEST(color.alpha(), "alpha");
}

LOKARION_TEST_MAIN(TestInstrumentMath)
#include "tst_InstrumentMath.moc"
