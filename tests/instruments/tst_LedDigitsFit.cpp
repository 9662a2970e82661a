#include "CabFaces.h"
#include "InstrumentMath.h"
#include "LZBDisplayBR145.h"
#include "LZBDisplayRailjet.h"
#include "Speedometer.h"
#include "TestMain.h"
#include "WidgetImage.h"

#include <QFontMetrics>
#include <cmath>
#include <limits>

using WidgetImage::Render;

// The LED digits and the LZB scale marks stand whole inside their boxes at the sizes the cab
// displays give the instruments: the seven-segment font is wider than the boxes at its
// nominal sizes, and a cut first or last digit reads as another number.
class TestLedDigitsFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void speedometerDigits_data();
    void speedometerDigits();
    void speedometerValuesStayInTheBox_data();
    void speedometerValuesStayInTheBox();
    void br145Readout_data();
    void br145Readout();
    void railjetReadout_data();
    void railjetReadout();
    void railjetScaleMarks_data();
    void railjetScaleMarks();
};

namespace {
constexpr int kIntMax = std::numeric_limits<int>::max();

// Where the pixels of one colour lie in an image.
struct Ink
{
    QRect bounds;
    // Runs of neighbouring pixel columns that hold the colour, left to right.
    QVector<QPair<int, int>> runs;
};

int Distance(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// Pixels nearer to `color` than to `background` (at least half covered, for antialiased text)
// and not far from it (so that other parts of the instrument do not count); with `coverage`
// below 0.5, also pixels covered that much.
Ink FindInk(const QImage& image, const QColor& color, const QColor& background, const QRect& area,
            double coverage = 0.5)
{
    const int full = Distance(color, background);
    Ink ink;
    const QRect region = area & image.rect();
    QVector<bool> column(region.width(), false);
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const bool near = Distance(pixel, color) < Distance(pixel, background) && Distance(pixel, color) < 160;
            if (near || (coverage < 0.5 && Distance(pixel, background) >= coverage * full)) {
                ink.bounds |= QRect(x, y, 1, 1);
                column[x - region.left()] = true;
            }
        }
    for (int i = 0; i < column.size(); ++i) {
        if (!column[i])
            continue;
        const int start = i;
        while (i + 1 < column.size() && column[i + 1])
            ++i;
        ink.runs.append({region.left() + start, region.left() + i});
    }
    return ink;
}

QString DescribeRuns(const Ink& ink)
{
    QStringList runs;
    for (const auto& run : ink.runs)
        runs << QString("%1-%2").arg(run.first).arg(run.second);
    return runs.join(' ');
}

// The box's pixels, less its outermost row and column on each side (which the digits must
// not touch).
QRect Inner(const QRectF& deviceBox)
{
    const int left = int(std::ceil(deviceBox.left()));
    const int top = int(std::ceil(deviceBox.top()));
    const int right = int(std::floor(deviceBox.right())) - 1;
    const int bottom = int(std::floor(deviceBox.bottom())) - 1;
    return QRect(QPoint(left + 1, top + 1), QPoint(right - 1, bottom - 1));
}

// `count` digits: that many column runs (of about one width, for a row of "8"), every lit pixel
// inside `inner`.
enum class Widths { Equal, Any };
void VerifyDigits(const QImage& image, const QColor& color, const QColor& background, const QRect& searched,
                  const QRect& inner, int count, Widths widths = Widths::Equal)
{
    const Ink ink = FindInk(image, color, background, searched);
    QVERIFY2(!ink.bounds.isEmpty(), "no digit drawn");
    QVERIFY2(inner.contains(ink.bounds),
             qPrintable(QString("digits at %1,%2 %3x%4 leave the box %5,%6 %7x%8")
                            .arg(ink.bounds.x()).arg(ink.bounds.y()).arg(ink.bounds.width()).arg(ink.bounds.height())
                            .arg(inner.x()).arg(inner.y()).arg(inner.width()).arg(inner.height())));
    QVERIFY2(ink.runs.size() == count, qPrintable("digit columns: " + DescribeRuns(ink)));
    if (widths == Widths::Any)
        return;
    const int width = ink.runs.first().second - ink.runs.first().first;
    for (const auto& run : ink.runs)
        QVERIFY2(qAbs(run.second - run.first - width) <= 1, qPrintable("unequal digits: " + DescribeRuns(ink)));
}

void Save(const QImage& image, const QString& name)
{
    if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
        image.save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/" + name + ".png");
}

QString Tag() { return QString(QTest::currentTestFunction()) + "_" + QTest::currentDataTag(); }

// The dial sizes the cab displays give the speedometer at their opening and minimum sizes,
// with fonts scaled by 1 and 1.5.
void AddDialSizes()
{
    QTest::addColumn<QSize>("size");
    const QList<QPair<const char*, QSize>> sizes{
        {"BR 101", {381, 381}},         {"BR 145", {228, 347}},         {"BR 155", {389, 364}},
        {"Railjet", {341, 330}},        {"Railjet minimum", {241, 311}}, {"Railjet 1.5", {332, 324}},
        {"OEBB 8090", {324, 384}},      {"OEBB 8090 minimum", {240, 260}}, {"OEBB 8090 1.5", {324, 334}},
        {"BR 442", {244, 289}},         {"BR 442 minimum", {263, 230}}, {"BR 442 1.5", {305, 242}},
        {"BR 442 minimum 1.5", {314, 198}},
    };
    for (const auto& size : sizes)
        QTest::newRow(size.first) << size.second;
}

// The box's pixels and a margin around them, where digits that leave the box would show.
QRect AroundBox(const QRectF& deviceBox) { return deviceBox.toAlignedRect().adjusted(-8, -8, 8, 8); }

QRectF DialDigitBox(const QSize& size)
{
    const double scale = qMin(size.width(), size.height()) / 400.0;
    return QTransform::fromTranslate(size.width() / 2, size.height() / 2).scale(scale, scale).mapRect(QRectF(-30, 130, 60, 35));
}
}

void TestLedDigitsFit::initTestCase()
{
    bool loaded = false;
    InstrumentMath::LedFont(35, &loaded);
    QVERIFY2(loaded, "the LED font is not in the resources");
}

void TestLedDigitsFit::speedometerDigits_data() { AddDialSizes(); }

// "888" in the digit colour, and the ghost "888" alone (one shade above the box), are three
// digits of one width inside the box.
void TestLedDigitsFit::speedometerDigits()
{
    QFETCH(QSize, size);
    const QColor digitColor(177, 145, 83);
    const QRect inner = Inner(DialDigitBox(size));
    const QRect searched = AroundBox(DialDigitBox(size));
    const QColor box(40, 40, 40);
    Speedometer dial;
    dial.setDigitBoxVisible(true);
    dial.setTargetDigits(888);
    QImage image = Render(dial, size);
    Save(image, Tag());
    VerifyDigits(image, digitColor, box, searched, inner, 3);

    dial.setTargetDigits(-1);
    image = Render(dial, size);
    VerifyDigits(image, QColor(50, 50, 50), box, searched, inner, 3);
}

void TestLedDigitsFit::speedometerValuesStayInTheBox_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("value");
    // Whole digits to count; 0 where they are too many to tell apart at this size.
    QTest::addColumn<int>("digits");
    for (const QSize& size : {QSize(381, 381), QSize(241, 311), QSize(314, 198)}) {
        const QByteArray tag = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
        QTest::newRow("0 at " + tag) << size << 0 << 3;
        QTest::newRow("999 at " + tag) << size << 999 << 3;
        QTest::newRow("1234 at " + tag) << size << 1234 << 0;
        QTest::newRow("-5 at " + tag) << size << -5 << 0;
        QTest::newRow("int max at " + tag) << size << kIntMax << 0;
    }
}

// Every value the box can be given stays inside it; wider ones are shrunk further.
void TestLedDigitsFit::speedometerValuesStayInTheBox()
{
    QFETCH(QSize, size);
    QFETCH(int, value);
    QFETCH(int, digits);
    Speedometer dial;
    dial.setDigitBoxVisible(true);
    dial.setTargetDigits(value);
    const QImage image = Render(dial, size);
    const QRectF box = DialDigitBox(size);
    const QColor digitColor(177, 145, 83);
    if (digits > 0) {
        VerifyDigits(image, digitColor, QColor(40, 40, 40), AroundBox(box), Inner(box), digits);
        return;
    }
    // Shrunk into the box, ten digits may be too small to show at all; nothing shows outside.
    const Ink ink = FindInk(image, digitColor, QColor(40, 40, 40), AroundBox(box));
    QVERIFY(ink.bounds.isEmpty() || Inner(box).contains(ink.bounds));
}

void TestLedDigitsFit::br145Readout_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("metres");
    QTest::addColumn<QString>("text");
    const QList<QPair<const char*, QSize>> sizes{{"BR 101", {152, 381}}, {"BR 145", {122, 347}}, {"BR 155", {130, 364}}};
    for (const auto& size : sizes) {
        QTest::newRow(QByteArray(size.first) + " 8800") << size.second << 8800 << "8800";
        QTest::newRow(QByteArray(size.first) + " 9900") << size.second << 9900 << "9900";
        QTest::newRow(QByteArray(size.first) + " 10000") << size.second << 10000 << "9900";
        QTest::newRow(QByteArray(size.first) + " int max") << size.second << kIntMax << "9900";
    }
}

// The readout and its ghost "8888" are four digits of one width inside the readout box.
void TestLedDigitsFit::br145Readout()
{
    QFETCH(QSize, size);
    QFETCH(int, metres);
    QFETCH(QString, text);
    QCOMPARE(LZBDisplayBR145::ReadoutText(metres), text);
    LZBDisplayBR145 display;
    display.setDistance(metres);
    const QImage image = Render(display, size);
    Save(image, Tag());
    const QRectF box = QTransform::fromScale(size.width() / 400.0, size.height() / 800.0).mapRect(QRectF(80, 80, 240, 80));
    const QRect searched = AroundBox(box);
    const QColor background(40, 40, 40);
    VerifyDigits(image, QColor(177, 145, 83), background, searched, Inner(box), 4);
    // The ghost: one shade above the box, in the colour of the scale marks below it.
    display.setDistance(4000);
    VerifyDigits(Render(display, size), QColor(50, 50, 50), background, box.toAlignedRect(), Inner(box), 4);
}

namespace {
// The Railjet-type column at the sizes the BR 442, Railjet MFA and OEBB 8090 give it, with the
// font of each form; only columns at least `minimumHeight` pixels high.
void AddColumnSizes(int minimumHeight = 0)
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("family");
    const QList<QPair<const char*, QSize>> railjet{{"Railjet", {60, 275}}, {"Railjet minimum", {60, 259}},
                                                   {"Railjet 1.5", {60, 273}}};
    for (const auto& size : railjet)
        if (size.second.height() >= minimumHeight)
            QTest::newRow(size.first) << size.second << CabFaces::Family("Arial");
    const QList<QPair<const char*, QSize>> others{
        {"OEBB 8090", {60, 160}}, {"OEBB 8090 1.5", {60, 240}},    {"BR 442", {60, 242}},
        {"BR 442 minimum", {60, 188}}, {"BR 442 1.5", {60, 200}}, {"BR 442 minimum 1.5", {60, 156}}};
    for (const auto& size : others)
        if (size.second.height() >= minimumHeight)
            QTest::newRow(size.first) << size.second << CabFaces::Sans();
}

const QColor kPanel(20, 20, 60);
const QColor kFrame(0, 200, 200);

void Prepare(LZBDisplayRailjet& display, const QString& family)
{
    display.setFont(QFont(family, 10));
    QPalette palette = display.palette();
    palette.setColor(QPalette::Window, kPanel);
    palette.setColor(QPalette::Light, kFrame);
    display.setPalette(palette);
    display.setActive(true);
}
}

void TestLedDigitsFit::railjetReadout_data()
{
    AddColumnSizes();
}

// "3500" (mode 5) and "8800" stand whole in the readout's room above the scale; a distance
// with more digits than four is shrunk into the same room.
void TestLedDigitsFit::railjetReadout()
{
    QFETCH(QSize, size);
    QFETCH(QString, family);
    const QColor readout(143, 153, 48);
    LZBDisplayRailjet display;
    Prepare(display, family);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QFont led = InstrumentMath::LedFont(35);
    led.setWeight(75);
    const QRectF box = QTransform::fromScale(size.width() / 100.0, size.height() / 400.0)
                           .mapRect(LZBDisplayRailjet::ReadoutBox(QFontMetrics(led, &image).height()));
    // Readout text that left its room would show in this margin; below it the marks begin.
    const QRect searched = box.toAlignedRect().adjusted(-2, -1, 2, 1);
    display.setMode(5);
    display.setDistance(3500);
    image = Render(display, size);
    Save(image, Tag());
    // A "3" lacks the left segments: narrower than the others.
    VerifyDigits(image, readout, kPanel, searched, Inner(box), 4, Widths::Any);

    display.setMode(0);
    display.setDistance(8800);
    VerifyDigits(Render(display, size), readout, kPanel, searched, Inner(box), 4);
    display.setDistance(kIntMax);
    const Ink huge = FindInk(Render(display, size), readout, kPanel, searched);
    QVERIFY(!huge.bounds.isEmpty());
    QVERIFY(Inner(box).contains(huge.bounds));
}

void TestLedDigitsFit::railjetScaleMarks_data()
{
    // In a column under 100 pixels high the marks are a few pixels tall: their digits blur
    // into each other whatever their width.
    AddColumnSizes(100);
}

// Each of the nine marks shows all its digits between the panel's edge and the scale lines.
void TestLedDigitsFit::railjetScaleMarks()
{
    QFETCH(QSize, size);
    QFETCH(QString, family);
    LZBDisplayRailjet display;
    Prepare(display, family);
    const QImage image = Render(display, size);
    Save(image, Tag());
    QFont led = InstrumentMath::LedFont(35);
    led.setWeight(75);
    const int ledHeight = QFontMetrics(led, &image).height();
    const double top = LZBDisplayRailjet::ScaleTop(ledHeight);
    const double spacing = LZBDisplayRailjet::ScaleSpacing(ledHeight);
    const double sx = size.width() / 100.0;
    const double sy = size.height() / 400.0;
    // Left of the scale lines (x 50, drawn 3 wide), right of the panel's edge.
    const int lineLeft = int(48 * sx);
    // The marks end at x 45: they are fitted into a box from x 1 to x 47 and, as every fitted
    // text, keep one pixel clear of its edges.
    const int markLeft = int(std::ceil(1 * sx)) + 1;
    const int markRight = int(std::floor(47 * sx)) - 2;
    const QList<QPair<int, QString>> marks{{0, "4000"}, {5, "3000"}, {10, "2000"}, {15, "1000"}, {20, "750"},
                                           {25, "500"}, {30, "250"},  {33, "100"},  {38, "0"}};
    for (const auto& mark : marks) {
        const double y = top + mark.first * spacing;
        const int bandTop = int((y - 1.5 * spacing) * sy);
        const int bandBottom = int(std::ceil((y + 1.5 * spacing) * sy));
        const QRect band(QPoint(1, bandTop), QPoint(lineLeft - 1, bandBottom));
        // Small marks are thin strokes: a digit's columns count from a third covered.
        const Ink ink = FindInk(image, Qt::white, kPanel, band, 0.3);
        QVERIFY2(!ink.bounds.isEmpty(), qPrintable("no mark " + mark.second));
        QVERIFY2(ink.bounds.left() >= markLeft && ink.bounds.right() <= markRight && markRight < lineLeft,
                 qPrintable(QString("mark %1 spans x %2..%3").arg(mark.second).arg(ink.bounds.left()).arg(ink.bounds.right())));
        QVERIFY2(ink.runs.size() == mark.second.size(),
                 qPrintable(QString("mark %1 reads as %2 digits: %3").arg(mark.second).arg(ink.runs.size()).arg(DescribeRuns(ink))));
    }
}

LOKARION_TEST_MAIN(TestLedDigitsFit)
#include "tst_LedDigitsFit.moc"
