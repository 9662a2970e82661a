#include "LZBDisplayRailjet.h"

#include "InstrumentFont.h"
#include "InstrumentMath.h"

#include <QFontMetrics>
#include <QPainter>

using namespace InstrumentMath;

namespace {
const QColor kReadoutColor(143, 153, 48);
const QColor kBarColor(227, 219, 65);
constexpr int kPositions = 39;

// The scale positions that carry a number, top to bottom.
struct ScaleMark
{
    int position;
    const char* text;
};
const ScaleMark kMarks[] = {{0, "4000"}, {5, "3000"}, {10, "2000"}, {15, "1000"}, {20, "750"},
                            {25, "500"}, {30, "250"},  {33, "100"},  {38, "0"}};

// The widest mark: one font size for all marks, so that they read as one scale.
const QString kWidestMark = QStringLiteral("4000");
// Marks end left of the scale lines.
constexpr double kMarkRight = 45;
const QString kGhostDigits = QStringLiteral("8888");

LedTextFit::DrawFunction DrawReadout(const QString& text, int ledFontHeight)
{
    return [text, ledFontHeight](QPainter& painter, const QFont& font) {
        painter.setFont(font);
        const QRectF room = LedTextFit::Inset(LZBDisplayRailjet::ReadoutBox(ledFontHeight), painter, 2);
        painter.drawText(room, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, text);
    };
}

// A mark's text ends at kMarkRight, its baseline a quarter of the font's height below the line.
void DrawMark(QPainter& painter, const QFont& font, const QString& text, double y)
{
    const QFontMetricsF metrics(font, painter.device());
    painter.setFont(font);
    painter.drawText(QPointF(kMarkRight - metrics.horizontalAdvance(text), SafeInt(y + int(metrics.height()) / 4)),
                     text);
}

const char* MarkAt(int position)
{
    for (const ScaleMark& mark : kMarks)
        if (mark.position == position)
            return mark.text;
    return nullptr;
}
}

LZBDisplayRailjet::LZBDisplayRailjet(QWidget* parent)
    : QLabel(parent)
{
    ledFont = LedFont(35);
}

void LZBDisplayRailjet::setDistance(int metres)
{
    distance = metres;
    update();
}

void LZBDisplayRailjet::setActive(bool value)
{
    active = value;
    update();
}

void LZBDisplayRailjet::setMode(int value) { mode = value; }

double LZBDisplayRailjet::BarValue(int metres)
{
    const double d = metres;
    if (metres <= 0)
        return 0;
    if (metres > 3900)
        return 38;
    if (metres <= 100)
        return d / 20;
    if (metres <= 1000)
        return 5 + (d - 100) / 50;
    return 23 + (d - 1000) / 200;
}

bool LZBDisplayRailjet::ReadoutVisible(int metres, int mode)
{
    return RoundToHundreds(qMax(metres, 0)) > 4000 || mode == 5;
}

QString LZBDisplayRailjet::ReadoutText(int metres) { return ZeroPadded(RoundToHundreds(qMax(metres, 0)), 4); }

QRectF LZBDisplayRailjet::ReadoutBox(int ledFontHeight) { return QRectF(2, 1, 96, ledFontHeight + 4); }

double LZBDisplayRailjet::ScaleTop(int ledFontHeight) { return ledFontHeight + 20; }

double LZBDisplayRailjet::ScaleSpacing(int ledFontHeight) { return (400 - ScaleTop(ledFontHeight)) / kPositions; }

QTransform LZBDisplayRailjet::LogicalTransform() const
{
    return QTransform::fromScale(width() / 100.0, height() / 400.0);
}

QByteArray LZBDisplayRailjet::FaceLook(int ledFontHeight) const
{
    return QString("%1|%2|%3|%4|%5")
        .arg(palette().color(QPalette::Window).rgba())
        .arg(palette().color(QPalette::Light).rgba())
        .arg(font().key())
        .arg(active)
        .arg(ledFontHeight)
        .toUtf8();
}

void LZBDisplayRailjet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without the LED font, the stand-in's points must not size the scale with the screen.
    QFont led = InstrumentFont::InPixels(ledFont);
    led.setWeight(75);
    const int ledHeight = QFontMetrics(led, painter.device()).height();
    const QTransform logical = LogicalTransform();
    // The panel and, while active, the scale: the readout above the scale and the bar
    // beside it never overlap them, so they are painted once and blitted.
    face.Draw(painter, *this, logical, FaceLook(ledHeight), [this, ledHeight](QPainter& layer) {
        PaintPanel(layer);
        if (active)
            PaintScale(layer, ledHeight);
    });
    if (!active)
        return;
    const QTransform base = painter.transform();
    painter.setTransform(logical, true);
    if (ReadoutVisible(distance, mode)) {
        // Text under this unequal scaling is drawn as outlines, which is slow; the readout
        // changes with every 100 m at most, so it is cached by its text.
        const QString text = ReadoutText(distance);
        painter.setTransform(base);
        readout.Draw(
            painter, *this, logical, FaceLook(ledHeight) + text.toUtf8(),
            [this, led, text, ledHeight](QPainter& layer) { PaintReadout(layer, led, ledHeight, text); },
            ReadoutBox(ledHeight));
        painter.setTransform(logical * base);
    }
    const double value = BarValue(distance);
    if (value > 0) {
        painter.setPen(kBarColor);
        painter.setBrush(kBarColor);
        painter.drawRect(QRectF(65, 392, 20, -SafeInt(value * ScaleSpacing(ledHeight))));
    }
}

void LZBDisplayRailjet::PaintPanel(QPainter& painter) const
{
    painter.fillRect(QRectF(0, 0, 100, 400), palette().color(QPalette::Window));
    painter.setPen(QPen(palette().color(QPalette::Light), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, 100, 400));
}

void LZBDisplayRailjet::PaintReadout(QPainter& painter, const QFont& led, int ledFontHeight, const QString& text) const
{
    const QTransform transform = painter.transform();
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QRectF box = ReadoutBox(ledFontHeight);
    // Four digits fit at one size, whatever they are; a longer distance is shrunk further.
    int size = textFit.PixelSize(kGhostDigits, led, box, transform, ratio, DrawReadout(kGhostDigits, ledFontHeight));
    if (text.size() > kGhostDigits.size())
        size = qMin(size, textFit.PixelSize(text, led, box, transform, ratio, DrawReadout(text, ledFontHeight)));
    QFont fitted = led;
    fitted.setPixelSize(size);
    painter.setPen(kReadoutColor);
    painter.save();
    painter.setClipRect(box);
    DrawReadout(text, ledFontHeight)(painter, fitted);
    painter.restore();
}

void LZBDisplayRailjet::PaintScale(QPainter& painter, int ledFontHeight) const
{
    QFont markFont = font();
    markFont.setPixelSize(20);
    // In a narrow column the marks are a few pixels tall, and the digits of the cab face touch:
    // a pixel between them keeps "4000" from reading as one blot.
    markFont.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    const double top = ScaleTop(ledFontHeight);
    // The marks' font shrinks until the widest mark stands whole between the panel's edge and
    // the scale lines, in the column's own width.
    const QRectF markBox(1, top - 40, kMarkRight + 1, 80);
    markFont = textFit.Fitted(kWidestMark, markFont, markBox, painter.transform(), painter.device()->devicePixelRatioF(),
                              [top](QPainter& measure, const QFont& font) { DrawMark(measure, font, kWidestMark, top); });
    const double spacing = ScaleSpacing(ledFontHeight);
    for (int i = 0; i < kPositions; ++i) {
        const double y = top + i * spacing;
        painter.setPen(QPen(Qt::white, 1));
        if (const char* mark = MarkAt(i)) {
            DrawMark(painter, markFont, mark, y);
            painter.setPen(QPen(Qt::white, 3));
        }
        painter.drawLine(QPointF(50, SafeInt(y)), QPointF(60, SafeInt(y)));
    }
}
