/*
 * Draws a round effort dial in a 400 x 400 logical square centred on the widget. A ring is filled
 * from the top, clockwise for traction and anticlockwise for braking, and reaches 154 degrees at
 * each side's maximum; a triangle marks the setpoint, and a box holds the throttle number.
 * paintEvent stacks layers in a fixed order: the full ring, the sector and setpoint, the inner
 * disc, the scale and labels, the throttle number, and then a dimming wash. The layers other than
 * sector and setpoint go through FaceCache objects, with FaceLook as their key. The static angle
 * helpers are pure functions of range and step.
 */
#include "ZugkraftDisplay.h"

#include "InstrumentFont.h"
#include "InstrumentMath.h"
#include "TextContrast.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

using namespace InstrumentMath;

namespace {
// Sector colours: blue for traction and yellow for braking; the yellow also marks a negative
// setpoint.
const QColor kTractionColor(0, 54, 253);
const QColor kBrakingColor(255, 255, 0);
constexpr double kPi = 3.14159265358979323846;
// The outer ring has radius 160 around the logical origin; the full ring and the sector are both
// drawn on it.
const QRectF kRing(-160, -160, 320, 320);
// The numbers stand on the inner disc (radius 125); white on the white ring they would vanish.
constexpr double kNumberRadius = 105;
// Every number's ink must stay inside this radius when the font is fitted, just within the inner
// disc's 125.
constexpr double kNumberRoom = 123;

// Screen y grows downward, so a growing angle turns clockwise and -90 degrees points straight up;
// for example, radius 105 at -90 gives (0, -105).
QPoint OnCircle(double radius, double degrees)
{
    const double phi = degrees * kPi / 180;
    return QPoint(SafeInt(radius * std::cos(phi)), SafeInt(radius * std::sin(phi)));
}

// Positions of one side: `count` marks from -90 degrees, `spacing` apart, clockwise for
// traction and anticlockwise for braking, while the angle stays within `limit`.
template <typename Within>
QVector<double> SideAngles(double spacing, bool traction, Within within)
{
    // The zero mark at the top is always the first entry, so even a side without steps keeps one
    // angle; at most kMaxScaleMarks angles come back.
    QVector<double> angles{-90};
    for (int k = 1; k < kMaxScaleMarks; ++k) {
        const double angle = traction ? -90 + k * spacing : -90 - k * spacing;
        // The first angle past the limit ends the side; no later one is tried.
        if (!within(angle))
            break;
        angles.append(angle);
    }
    return angles;
}

// The end must reach at least one whole step, and step 0 is refused because callers divide by it.
bool HasScale(qint64 end, qint64 step) { return step != 0 && std::llabs(end) >= std::llabs(step); }
}

ZugkraftDisplay::ZugkraftDisplay(QWidget* parent)
    : QWidget(parent)
{
}

void ZugkraftDisplay::setRange(int braking, int traction)
{
    // A traction maximum below 10 leaves the whole range unchanged, braking included, and asks for
    // no repaint.
    if (traction < 10)
        return;
    brakingMaximum = braking;
    tractionMax = traction;
    update();
}

void ZugkraftDisplay::setScaleSteps(int braking, int traction)
{
    // Both steps are read at the next paint through NumberMarks and GapAngles, and both are part
    // of FaceLook.
    brakingStep = braking;
    tractionStep = traction;
}

void ZugkraftDisplay::setValue(double kN)
{
    effort = Finite(kN);
    update();
}

void ZugkraftDisplay::setBrightness(int value)
{
    brightness = value;
    update();
}

void ZugkraftDisplay::setSetpoint(double kN) { setpointValue = Finite(kN); }

void ZugkraftDisplay::setThrottlePercent(int percent) { throttle = percent; }

double ZugkraftDisplay::SectorSweep(double value, int brakingMaximum, int tractionMaximum)
{
    // Traction gives a negative (clockwise) sweep of 154 degrees at the maximum, so 150 of 300
    // gives -77. Braking uses magnitudes and sweeps positive, so -120 of 240 gives 77. A value
    // past its maximum sweeps past 154, and a zero maximum gives no sector.
    if (value > 0 && tractionMaximum != 0)
        return -(value * 154 / std::fabs(double(tractionMaximum)));
    if (value < 0 && brakingMaximum != 0)
        return std::fabs(value) * 154 / std::fabs(double(brakingMaximum));
    return 0;
}

int ZugkraftDisplay::SetpointAngle(double setpoint, int brakingMaximum, int tractionMaximum)
{
    // A zero setpoint counts as traction and gives 0. Traction reaches 155 degrees at the maximum,
    // so 150 of 300 gives SafeInt(77.5). A negative setpoint over a positive braking maximum ends
    // up as a negative angle, which turns the triangle anticlockwise.
    if (setpoint >= 0)
        return tractionMaximum == 0 ? 0 : SafeInt(155.0 / tractionMaximum * setpoint);
    return brakingMaximum == 0 ? 0 : -SafeInt(155.0 / brakingMaximum * setpoint);
}

QVector<ZugkraftDisplay::Mark> ZugkraftDisplay::NumberMarks(int end, int step, bool traction)
{
    // Without a usable scale the side shows only 0 at the top.
    if (!HasScale(end, step))
        return {{-90, 0}};
    // Counts the whole steps that fit into the end and shares the end evenly among them, so an
    // even division makes the last number equal the end. For 300 and 50 this gives 6 positions,
    // value step 50 and about 25.7 degrees of spacing. For 240 and 50 it gives 4 positions, value
    // step 60, spacing 38.5 and numbers from 0 to 240.
    const qint64 positions = std::llabs(qint64(end) / step);
    const qint64 valueStep = std::llabs(qint64(end) / positions);
    const double spacing = 154.0 / positions;
    // The last mark falls at 64 degrees for traction and at -244 for braking. The limits sit one
    // degree beyond, so floating-point error in k * spacing cannot drop the end mark.
    const QVector<double> angles = SideAngles(spacing, traction, [traction](double angle) {
        return traction ? angle <= 65 : angle > -245;
    });
    QVector<Mark> marks;
    for (int k = 0; k < angles.size(); ++k)
        marks.append({angles[k], k * valueStep});
    return marks;
}

QVector<double> ZugkraftDisplay::GapAngles(int end, int step, bool traction)
{
    // Gap lines fall every half step. A step of 1 or -1 halves to 0 and, like a missing scale,
    // leaves only the line at the top.
    const qint64 half = step / 2;
    if (!HasScale(end, step) || half == 0)
        return {-90};
    // For 300 and 50 the half step is 25, which gives 12 segments about 12.8 degrees apart. The
    // limits 90 and -270 let the lines continue past each side's end towards the bottom.
    const double spacing = 154.0 / std::llabs(qint64(end) / half);
    return SideAngles(spacing, traction, [traction](double angle) { return traction ? angle <= 90 : angle >= -270; });
}

QTransform ZugkraftDisplay::LogicalTransform() const
{
    // Fits 400 logical units across the shorter side with the origin at the widget's centre; a 600
    // x 400 widget gives scale 1 and origin (300, 200).
    const qreal scale = qMin(width(), height()) / 400.0;
    return QTransform::fromTranslate(width() / 2, height() / 2).scale(scale, scale);
}

QByteArray ZugkraftDisplay::FaceLook() const
{
    // Joins everything the cached layers are drawn from, apart from what a call site appends.
    // Effort, setpoint and brightness stay out because they are painted or applied outside those
    // layers.
    return QString("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(palette().color(QPalette::Window).rgba())
        .arg(palette().color(QPalette::WindowText).rgba())
        .arg(font().key())
        .arg(brakingMaximum)
        .arg(tractionMax)
        .arg(brakingStep)
        .arg(tractionStep)
        .arg(unit)
        .toUtf8();
}

void ZugkraftDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform logical = LogicalTransform();
    const QColor foreground = palette().color(QPalette::WindowText);
    // Paints the full ring in the text colour; the sector is laid over it and the gap lines later
    // cut it into segments.
    ring.Draw(painter, *this, logical, FaceLook(), [foreground](QPainter& layer) {
        layer.setPen(QPen(foreground, 1));
        layer.setBrush(foreground);
        layer.drawEllipse(kRing);
    }, kRing);
    painter.save();
    painter.setTransform(logical, true);
    // Sector and setpoint are painted fresh on each paint, between the cached ring and the cached
    // disc that hides the sector's inner part.
    const QColor outline = PaintSector(painter);
    PaintSetpoint(painter);
    painter.restore();
    // The inner disc keeps the sector's pen, so its outline takes the effort's colour: one
    // cached disc per outline colour.
    disc.Draw(
        painter, *this, logical, FaceLook() + QByteArray::number(outline.rgba()),
        [this, outline](QPainter& layer) {
            layer.setPen(QPen(outline, 1));
            layer.setBrush(palette().color(QPalette::Window));
            layer.drawEllipse(QRectF(-125, -125, 250, 250));
        },
        QRectF(-126, -126, 252, 252));
    scale.Draw(
        painter, *this, logical, FaceLook(),
        [this](QPainter& layer) {
            PaintScale(layer);
            PaintLabels(layer);
        },
        QRectF(-170, -170, 340, 340));
    // The throttle number changes seldom: cached by its value.
    throttleLayer.Draw(
        painter, *this, logical, FaceLook() + QByteArray::number(throttle),
        [this](QPainter& layer) { PaintThrottle(layer); }, QRectF(-40, 110, 60, 35));
    painter.setTransform(logical, true);
    // The labels dim with the face no further than they read on it.
    if (brightness < 255) {
        const int level = TextContrast::ReadableDimming(palette().color(QPalette::Window),
                                                        palette().color(QPalette::WindowText), brightness);
        painter.fillRect(QRectF(-200, -200, 400, 400), DimmingColor(level));
    }
}

QColor ZugkraftDisplay::PaintSector(QPainter& painter) const
{
    // With no effort nothing is drawn, and the disc gets an outline in the text colour.
    if (effort == 0)
        return palette().color(QPalette::WindowText);
    const QColor color = effort > 0 ? kTractionColor : kBrakingColor;
    const double sweep = SectorSweep(effort, brakingMaximum, tractionMax);
    // A zero maximum on the effort's side draws no sector but still colours the disc's outline.
    if (sweep == 0)
        return color;
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
    // A translucent window colour would let the centre show through the disc, so the whole pie
    // from the centre is drawn instead.
    if (palette().color(QPalette::Window).alpha() != 255) {
        QPainterPath sector(QPointF(0, 0));
        sector.arcTo(kRing, 90, sweep);
        painter.drawPath(sector);
        return color;
    }
    // Inside radius 124 the opaque inner disc covers the sector whole, so only its ring part
    // is filled and stroked: the same edges for a fraction of the pixels. The stroke is open
    // like the full sector's (the radial edge at its end is not stroked).
    const QRectF inner(-120, -120, 240, 240);
    QPainterPath outline;
    // Starts on the inner circle at the top and runs out along the ring to the sector's end, which
    // gives the start's radial edge and the outer arc.
    outline.arcMoveTo(inner, 90);
    outline.arcTo(kRing, 90, sweep);
    QPainterPath ring = outline;
    // The line to the inner circle and the arc back to the top close the band for filling.
    ring.arcTo(inner, 90 + sweep, -sweep);
    painter.fillPath(ring, color);
    painter.strokePath(outline, painter.pen());
    return color;
}

void ZugkraftDisplay::PaintSetpoint(QPainter& painter) const
{
    const int angle = SetpointAngle(setpointValue, brakingMaximum, tractionMax);
    // The tip sits on the ring's edge at radius 160 and the base outside at 180; rotating the
    // painter about the centre carries the triangle to the setpoint's angle.
    QPainterPath triangle(QPointF(0, -160));
    triangle.lineTo(-10, -180);
    triangle.lineTo(10, -180);
    triangle.closeSubpath();
    painter.rotate(angle);
    painter.fillPath(triangle, setpointValue >= 0 ? palette().color(QPalette::WindowText) : kBrakingColor);
    painter.rotate(-angle);
}

void ZugkraftDisplay::PaintScale(QPainter& painter) const
{
    const QColor background = palette().color(QPalette::Window);
    const QColor foreground = palette().color(QPalette::WindowText);
    painter.setPen(background);
    painter.setBrush(background);
    // A wedge in the window colour, from just above the centre down to the bottom, erases the
    // ring's lower part and leaves the gap between the braking and traction sides.
    const QPointF gap[] = {{0, -20}, {-85, 160}, {85, 160}};
    painter.drawPolygon(gap, 3);

    painter.setPen(foreground);
    const QVector<Mark> traction = NumberMarks(tractionMax, tractionStep, true);
    const QVector<Mark> braking = NumberMarks(brakingMaximum, brakingStep, false);
    // Centres the number horizontally on its point at radius 105 and puts the baseline half a line
    // height below that point.
    const auto originOf = [](const QFontMetrics& metrics, const Mark& mark, const QString& text) {
        const QPoint at = OnCircle(kNumberRadius, mark.angle);
        return QPointF(SafeInt(at.x() - metrics.horizontalAdvance(text) / 2.0),
                       SafeInt(at.y() + metrics.height() / 2.0));
    };
    // One size for both sides: the largest at which every number stays on the disc.
    const QFont numbers = InstrumentFont::Fitted(font(), [&](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        for (const QVector<Mark>* marks : {&traction, &braking})
            for (const Mark& mark : *marks) {
                const QString text = QString::number(mark.value);
                const QRectF ink = InstrumentFont::InkRect(candidate, text, originOf(metrics, mark, text));
                if (!InstrumentFont::InsideCircle(ink, kNumberRoom))
                    return false;
            }
        return true;
    });
    painter.setFont(numbers);
    const QFontMetrics metrics(numbers);
    for (const QVector<Mark>* marks : {&traction, &braking})
        for (const Mark& mark : *marks) {
            const QString text = QString::number(mark.value);
            painter.drawText(originOf(metrics, mark, text), text);
        }

    // Radial lines in the window colour cross the ring from the disc's edge at 125 to the ring's
    // edge at 160.
    painter.setPen(QPen(background, 1));
    const auto drawGaps = [&](const QVector<double>& angles) {
        for (double angle : angles)
            painter.drawLine(OnCircle(125, angle), OnCircle(160, angle));
    };
    drawGaps(GapAngles(tractionMax, tractionStep, true));
    drawGaps(GapAngles(brakingMaximum, brakingStep, false));
}

void ZugkraftDisplay::PaintLabels(QPainter& painter) const
{
    const QColor background = palette().color(QPalette::Window);
    const QColor foreground = palette().color(QPalette::WindowText);
    painter.setPen(foreground);
    painter.setBrush(foreground);
    // A box in the text colour below the centre holds the throttle number, and a stem runs from it
    // down to radius 160.
    painter.drawRect(QRectF(-40, 115, 80, 25));
    painter.drawRect(QRectF(-2, 140, 4, 20));

    QFont small = font();
    small.setWeight(50);
    small.setPixelSize(18);
    painter.setFont(small);
    // The braking caption stands on the left and the traction caption on the right, matching the
    // sweep directions.
    painter.drawText(QPoint(-80, 160), "Bremsen");
    painter.drawText(QPoint(10, 160), "Zugkraft");

    painter.setPen(background);
    // A divider in the window colour at x 20 splits the box: the percent sign stands to its right
    // and the throttle number from PaintThrottle to its left.
    painter.drawLine(QPointF(20, 115), QPointF(20, 140));
    painter.drawText(QPoint(22, 135), "%");

    // The unit comes after the throttle number in the dial's order; the two are far apart.
    QFont large = small;
    large.setPixelSize(25);
    painter.setFont(large);
    painter.setPen(foreground);
    const QFontMetrics metrics(large, painter.device());
    // Centres the unit horizontally, with its baseline half a line height above y 20.
    painter.drawText(QPoint(-(metrics.horizontalAdvance(unit) / 2), 20 - metrics.height() / 2), unit);
}

void ZugkraftDisplay::PaintThrottle(QPainter& painter) const
{
    QFont small = font();
    small.setWeight(50);
    small.setPixelSize(18);
    painter.setFont(small);
    painter.setPen(palette().color(QPalette::Window));
    // Writes in the window colour on the box from PaintLabels; this layer's rect (-40, 110, 60,
    // 35) covers the part of the box left of the divider.
    painter.drawText(QPoint(-20, 135), QString::number(throttle));
}
