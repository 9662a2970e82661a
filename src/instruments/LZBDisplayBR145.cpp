#include "LZBDisplayBR145.h"

#include "InstrumentFont.h"
#include "InstrumentMath.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

using namespace InstrumentMath;

namespace {
const QColor kBarColor(40, 40, 40);
const QColor kUnlitColor(50, 50, 50);
const QColor kLitColor(177, 145, 83);
constexpr double kSegmentHeight = 515 / 38.0;
const QRectF kReadoutBox(80, 80, 240, 80);
const QString kGhostDigits = QStringLiteral("8888");

// Right-aligned as the readout is read from its last digit; centred in the box's height.
LedTextFit::DrawFunction DrawInBox(const QString& text)
{
    return [text](QPainter& painter, const QFont& font) {
        painter.setFont(font);
        const QRectF room = LedTextFit::Inset(kReadoutBox, painter, 2);
        painter.drawText(room, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, text);
    };
}

struct ScaleMark
{
    const char* text;
    int minorLines;
    int minorEnd;
};
const ScaleMark kMarks[] = {{"4000", 4, 200}, {"3000", 4, 200}, {"2000", 4, 200},
                            {"1000", 4, 190}, {"750", 4, 190},  {"500", 4, 190},
                            {"250", 2, 190},  {"100", 3, 200},  {"0", 0, 0}};
// The marks end here, right of the scale lines.
constexpr int kMarkRight = 325;
// The marks stand right of the bar (its edge at 150) and below the readout box (bottom 160).
constexpr double kMarkLeftmost = 152;
constexpr double kMarkTopmost = 162;
constexpr qreal kLargeMarkPoints = 40;
constexpr qreal kSmallMarkPoints = 20;

double MarkBaseline(double y) { return SafeInt(y - 4); }
}

LZBDisplayBR145::LZBDisplayBR145(QWidget* parent)
    : QFrame(parent)
{
    ledFont = LedFont(80);
}

void LZBDisplayBR145::setDistance(int metres)
{
    if (metres == distance)
        return;
    distance = metres;
    update();
}

void LZBDisplayBR145::setActive(bool value)
{
    if (value == active)
        return;
    active = value;
    update();
}

int LZBDisplayBR145::LitLevel(int metres)
{
    const double d = metres;
    double level;
    if (metres <= 0)
        level = 1;
    else if (metres <= 100)
        level = 1 + d / 25;
    else if (metres <= 1000)
        level = 6 + (d - 100) / 50;
    else
        level = 24 + (d - 1100) / 200;
    return SafeRound(level);
}

bool LZBDisplayBR145::IsSegmentLit(int index, int metres) { return LitLevel(metres) > kSegments - index; }

QRect LZBDisplayBR145::SegmentRect(int index)
{
    return QRect(82, SafeInt(210 + index * kSegmentHeight), 65, SafeInt(kSegmentHeight - 3));
}

QString LZBDisplayBR145::ReadoutText(int metres)
{
    if (metres <= 4000)
        return QString();
    return ZeroPadded(qMin(RoundToHundreds(metres), 9900), 4);
}

QTransform LZBDisplayBR145::LogicalTransform() const { return QTransform::fromScale(width() / 400.0, height() / 800.0); }

QByteArray LZBDisplayBR145::FaceLook() const { return font().key().toUtf8(); }

void LZBDisplayBR145::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform logical = LogicalTransform();
    const QByteArray look = FaceLook();
    panel.Draw(painter, *this, logical, look, [this](QPainter& layer) { PaintPanel(layer); },
               QRectF(70, 70, 260, 660));
    // The readout changes with every 100 m at most: cached by its text.
    const QString text = ReadoutText(distance);
    if (!text.isEmpty())
        readout.Draw(
            painter, *this, logical, look + text.toUtf8(),
            [this, text](QPainter& layer) {
                layer.setPen(kLitColor);
                // The text is never wider than the ghost: at most "9900".
                DrawInBox(text)(layer, ReadoutFont(layer));
            },
            kReadoutBox);
    PaintSegments(painter, logical, look);
    // The scale lines start on the bar's edge, so they go over the segments.
    scale.Draw(painter, *this, logical, look, [this](QPainter& layer) { PaintScale(layer); },
               QRectF(140, 150, 200, 600));
}

void LZBDisplayBR145::PaintPanel(QPainter& painter) const
{
    painter.setPen(backgroundColor);
    painter.setBrush(backgroundColor);
    painter.drawRect(QRectF(70, 70, 260, 660));
    painter.setPen(kBarColor);
    painter.setBrush(kBarColor);
    painter.drawRect(kReadoutBox);
    painter.setPen(kUnlitColor);
    DrawInBox(kGhostDigits)(painter, ReadoutFont(painter));
    // The bar's background: drawn after the live readout in the dial's order, but the two
    // never overlap, so it can live in this layer.
    painter.setPen(kBarColor);
    painter.setBrush(kBarColor);
    painter.drawRect(QRectF(80, 210, 70, 515));
}

QFont LZBDisplayBR145::ReadoutFont(const QPainter& painter) const
{
    return readoutFit.Fitted(kGhostDigits, InstrumentFont::InPixels(ledFont), kReadoutBox, painter.transform(),
                             painter.device()->devicePixelRatioF(), DrawInBox(kGhostDigits));
}

void LZBDisplayBR145::PaintSegments(QPainter& painter, const QTransform& logical, const QByteArray& look)
{
    const int level = LitLevel(distance);
    const int firstLit = qBound(0, kSegments + 1 - level, kSegments);
    const double scaleY = height() / 800.0;
    // Segments lie about 3.5 units apart. When a whole pixel row boundary falls in the clear
    // gap above the first lit segment, the lit and the unlit part are blits of two
    // pre-rendered columns cut there; otherwise the segments are drawn one by one.
    const QRectF column(80, 200, 70, 540);
    int cut = height();
    if (firstLit > 0 && firstLit < kSegments) {
        const double above = (SegmentRect(firstLit - 1).bottom() + 1 + 0.5) * scaleY;
        const double below = (SegmentRect(firstLit).top() - 0.5) * scaleY;
        cut = int(std::ceil(above));
        if (cut > below) {
            painter.save();
            painter.setTransform(logical, true);
            for (int i = 0; i < kSegments; ++i)
                DrawSegment(painter, i, i >= firstLit);
            painter.restore();
            return;
        }
    } else if (firstLit == 0) {
        cut = 0;
    }
    const auto drawColumn = [&](FaceCache& cache, bool lit, const QRect& clip) {
        painter.save();
        painter.setClipRect(clip, Qt::IntersectClip);
        cache.Draw(
            painter, *this, logical, look,
            [lit](QPainter& layer) {
                for (int i = 0; i < kSegments; ++i)
                    DrawSegment(layer, i, lit);
            },
            column);
        painter.restore();
    };
    if (firstLit > 0)
        drawColumn(unlitColumn, false, QRect(0, 0, width(), cut));
    if (firstLit < kSegments)
        drawColumn(litColumn, true, QRect(0, cut, width(), height() - cut));
}

void LZBDisplayBR145::DrawSegment(QPainter& painter, int index, bool lit)
{
    const QColor color = lit ? kLitColor : kUnlitColor;
    painter.setPen(color);
    painter.setBrush(color);
    painter.drawRect(SegmentRect(index));
}

QFont LZBDisplayBR145::LargeMarkFont() const
{
    // The widest mark stands highest: where it clears the bar and the readout, all do.
    const QString widest = kMarks[0].text;
    const double y = 210 + kSegmentHeight / 2;
    return InstrumentFont::Fitted(InstrumentFont::AtPoints(font(), kLargeMarkPoints), [&](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        const QRectF ink = InstrumentFont::InkRect(
            candidate, widest, QPointF(kMarkRight - metrics.horizontalAdvance(widest), MarkBaseline(y)));
        return ink.left() >= kMarkLeftmost && ink.top() >= kMarkTopmost;
    });
}

void LZBDisplayBR145::PaintScale(QPainter& painter) const
{
    const QFont large = LargeMarkFont();
    QFont small = InstrumentFont::AtPoints(font(), kSmallMarkPoints);
    small.setPixelSize(qMin(small.pixelSize(), large.pixelSize()));
    QFont markFont = large;
    double y = 210 + kSegmentHeight / 2;
    for (const ScaleMark& mark : kMarks) {
        const QString text = mark.text;
        painter.setPen(QPen(kUnlitColor, 2));
        painter.drawLine(QPointF(150, SafeInt(y)), QPointF(320, SafeInt(y)));
        if (text == "100")
            markFont = small;
        else if (text == "0")
            markFont = large;
        painter.setFont(markFont);
        const QFontMetrics metrics(markFont);
        painter.drawText(QPointF(kMarkRight - metrics.horizontalAdvance(text), MarkBaseline(y)), text);
        y += kSegmentHeight;
        painter.setPen(QPen(kUnlitColor, 1));
        for (int i = 0; i < mark.minorLines; ++i) {
            painter.drawLine(QPointF(150, SafeInt(y)), QPointF(mark.minorEnd, SafeInt(y)));
            y += kSegmentHeight;
        }
    }
}
