/*
 * Draws a needle gauge for signed effort in a 400 x 400 logical square centred on the widget. Zero
 * is at the top, positive values turn clockwise and negative values anticlockwise, and each side
 * reaches 140 degrees at its end. setColors, setRange, the tick and label setters and setSetpoint
 * return at once when nothing changed and otherwise request a repaint. setValue walks the shown
 * value towards its target one unit per pass of the event loop. paintEvent draws face, ticks,
 * numbers and hub through a FaceCache keyed by FaceLook, then paints the needle, its hub and the
 * setpoint marker over them.
 */
#include "ZugkraftDisplayAnalog.h"

#include "InstrumentFont.h"
#include "InstrumentMath.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

using namespace InstrumentMath;

namespace {
constexpr double kPi = 3.14159265358979323846;
// Dark red for the setpoint marker at the rim.
const QColor kSetpointColor(128, 0, 0);

// A side has a scale only with a positive step no larger than the magnitude of its end.
bool HasScale(int end, int step) { return step > 0 && std::llabs(qint64(end)) >= step; }

// Rotation for a value on one side of the scale: `end` is the side's end, whose sign turns
// the needle anticlockwise for the braking side.
double SideAngle(int value, int end)
{
    // The end's sign sets the direction: value -60 on a side ending at -120 gives -70 degrees, and
    // 150 of 300 gives 70. A value past its end turns past 140.
    if (end == 0)
        return 0;
    return std::llabs(qint64(value)) * 140.0 / end;
}
}

ZugkraftDisplayAnalog::ZugkraftDisplayAnalog(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(80, 80);
}

void ZugkraftDisplayAnalog::setColors(const QColor& background, const QColor& foreground)
{
    if (background == backgroundColor && foreground == foregroundColor)
        return;
    backgroundColor = background;
    foregroundColor = foreground;
    update();
}

void ZugkraftDisplayAnalog::setRange(int minimum, int maximum)
{
    if (minimum == minimumValue && maximum == maximumValue)
        return;
    minimumValue = minimum;
    maximumValue = maximum;
    update();
}

void ZugkraftDisplayAnalog::setTickPatterns(const QString& negative, const QString& positive)
{
    if (negative == negativePattern && positive == positivePattern)
        return;
    negativePattern = negative;
    positivePattern = positive;
    update();
}

void ZugkraftDisplayAnalog::setTickSteps(int negative, int positive)
{
    if (negative == negativeTickStep && positive == positiveTickStep)
        return;
    negativeTickStep = negative;
    positiveTickStep = positive;
    update();
}

void ZugkraftDisplayAnalog::setLabelSteps(int negative, int positive)
{
    if (negative == negativeNumberStep && positive == positiveNumberStep)
        return;
    negativeNumberStep = negative;
    positiveNumberStep = positive;
    update();
}

void ZugkraftDisplayAnalog::setSetpoint(int newSetpoint)
{
    if (newSetpoint == setpoint)
        return;
    setpoint = newSetpoint;
    update();
}

void ZugkraftDisplayAnalog::setValue(int target)
{
    // A value asked for in the events between the steps of a sweep takes over: the sweep
    // still running, towards a value no longer the train's, ends where it stands.
    const quint64 sweep = ++sweepCount;
    if (target == shownValue)
        return;
    // The step count is capped by the range's span and by kMaxNeedleSteps.
    const qint64 steps = StepCount(shownValue, target, minimumValue, maximumValue);
    // Events run between the steps; they may close the window and delete this gauge.
    const QPointer<ZugkraftDisplayAnalog> alive(this);
    for (qint64 i = 0; i < steps; ++i) {
        // Moves one unit per step. update only schedules a repaint, and processEvents lets that
        // repaint run between the steps.
        shownValue += shownValue < target ? 1 : (shownValue > target ? -1 : 0);
        update();
        QCoreApplication::processEvents();
        // If the gauge was deleted or a newer setValue began, this call returns without touching
        // the members again.
        if (!alive || sweep != sweepCount)
            return;
    }
    // When the capped count ran out before the target, the needle jumps the rest of the way here.
    shownValue = target;
    update();
}

void ZugkraftDisplayAnalog::setStyle(int newStyle) { style = newStyle; }

int ZugkraftDisplayAnalog::TickCount(int end, int step)
{
    // Without a scale only the zero tick is drawn.
    if (!HasScale(end, step))
        return 1;
    // For 300 and 50 this gives 7 ticks, from 0 to 300.
    return int(qMin<qint64>(std::llabs(qint64(end)) / step + 1, kMaxScaleMarks));
}

double ZugkraftDisplayAnalog::TickAngleStep(int end, int step)
{
    if (!HasScale(end, step))
        return 0;
    // Sets the spacing so the side's end would fall at 140 degrees. 300 and 50 give 23.3 degrees;
    // 240 and 50 give about 29.2, which puts the last tick, at 200, near 116.7 degrees.
    return 140 / (std::llabs(qint64(end)) / double(step));
}

ZugkraftDisplayAnalog::TickKind ZugkraftDisplayAnalog::TickKindAt(int index, const QString& pattern)
{
    // The zero tick is always long, and the pattern repeats from index 1. For example, "sml" gives
    // short, medium, long, short and so on. An empty pattern or an unknown letter draws nothing.
    if (index == 0)
        return TickKind::Long;
    if (pattern.isEmpty())
        return TickKind::None;
    switch (pattern.at((index - 1) % pattern.size()).unicode()) {
    case 'l':
        return TickKind::Long;
    case 'm':
        return TickKind::Medium;
    case 's':
        return TickKind::Short;
    default:
        return TickKind::None;
    }
}

int ZugkraftDisplayAnalog::NumberCount(int end, int step)
{
    if (step == 0)
        return 1;
    // Unlike TickCount, a negative step still gives numbers here; 300 and 50 give 7 numbers.
    return int(qMin<qint64>(std::llabs(qint64(end) / step) + 1, kMaxScaleMarks));
}

QPoint ZugkraftDisplayAnalog::NumberAnchor(int index, int count, bool positive)
{
    // Numbers are spread evenly over 140 degrees whatever the step. With 7 numbers, index 3 stands
    // at 70 degrees: about (132, -48) on the positive side and (-132, -48) on the negative side.
    const double spread = count > 1 ? index * 140.0 / (count - 1) : 0;
    const double phi = (positive ? spread - 90 : -90 - spread) * kPi / 180;
    return QPoint(SafeInt(140 * std::cos(phi)), SafeInt(140 * std::sin(phi)));
}

double ZugkraftDisplayAnalog::NeedleAngle(int value, int minimum, int maximum)
{
    // The value's sign picks the side; zero takes the maximum's side and gives 0.
    return SideAngle(value, value >= 0 ? maximum : minimum);
}

int ZugkraftDisplayAnalog::SetpointAngle(int value, int minimum, int maximum)
{
    return SafeInt(NeedleAngle(value, minimum, maximum));
}

qint64 ZugkraftDisplayAnalog::StepCount(int from, int to, int minimum, int maximum)
{
    // Differences are taken in qint64, so extreme int ranges cannot overflow.
    return std::min({std::llabs(qint64(to) - from), std::llabs(qint64(maximum) - minimum), kMaxNeedleSteps});
}

QTransform ZugkraftDisplayAnalog::LogicalTransform() const
{
    // Fits 400 logical units across the shorter side with the origin at the widget's centre.
    const qreal scale = qMin(width(), height()) / 400.0;
    return QTransform::fromTranslate(width() / 2, height() / 2).scale(scale, scale);
}

QByteArray ZugkraftDisplayAnalog::FaceLook() const
{
    // Holds only what the cached face uses. Value, setpoint and style stay out because the needle,
    // its hub and the marker are painted outside the cache. The last arg fills %10 and %11.
    return QString("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11")
        .arg(backgroundColor.rgba())
        .arg(foregroundColor.rgba())
        .arg(font().key())
        .arg(minimumValue)
        .arg(maximumValue)
        .arg(negativeTickStep)
        .arg(positiveTickStep)
        .arg(negativeNumberStep)
        .arg(positiveNumberStep)
        .arg(negativePattern, positivePattern)
        .toUtf8();
}

void ZugkraftDisplayAnalog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform logical = LogicalTransform();
    // Face, ticks, numbers and the hub under the needle change only with size and look.
    face.Draw(painter, *this, logical, FaceLook(), [this](QPainter& layer) {
        PaintFace(layer);
        PaintTicks(layer, maximumValue, positiveTickStep, positivePattern, true);
        PaintTicks(layer, minimumValue, negativeTickStep, negativePattern, false);
        PaintNumbers(layer, maximumValue, positiveNumberStep, true);
        PaintNumbers(layer, minimumValue, negativeNumberStep, false);
        // The face keeps the plain hub; the needle's hub is painted over it after the needle.
        PaintHub(layer, false);
    });
    painter.setTransform(logical, true);
    // The needle comes first, then its hub over the needle's root, then the setpoint marker on
    // top.
    PaintNeedle(painter);
    PaintHub(painter, true);
    PaintSetpoint(painter);
}

void ZugkraftDisplayAnalog::PaintFace(QPainter& painter) const
{
    painter.setPen(backgroundColor);
    painter.setBrush(backgroundColor);
    painter.drawEllipse(QRectF(-200, -200, 400, 400));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(foregroundColor);
}

void ZugkraftDisplayAnalog::PaintTicks(QPainter& painter, int end, int step, const QString& pattern,
                                       bool positive) const
{
    const int count = TickCount(end, step);
    // The braking side turns anticlockwise, so its spacing is negated.
    const double spacing = positive ? TickAngleStep(end, step) : -TickAngleStep(end, step);
    for (int i = 0; i < count; ++i) {
        const double angle = i * spacing;
        // Each tick is drawn straight up from the origin and carried to its angle by rotating the
        // painter, which is turned back afterwards.
        painter.rotate(angle);
        painter.setPen(QPen(foregroundColor, 2));
        // The braking side's zero only adds a short line inside the long zero tick.
        const TickKind kind = !positive && i == 0 ? TickKind::Short : TickKindAt(i, pattern);
        switch (kind) {
        case TickKind::Long:
            // A long tick is 20 units at width 2, a medium tick 14 at width 1, and a short tick 10
            // at width 0.5.
            painter.drawLine(QPointF(0, -190), QPointF(0, -170));
            break;
        case TickKind::Medium:
            painter.setPen(QPen(foregroundColor, 1));
            painter.drawLine(QPointF(0, -190), QPointF(0, -176));
            break;
        case TickKind::Short:
            // The braking zero keeps the width-2 pen, so it draws a thick short line inside the
            // traction side's long zero tick.
            if (i != 0)
                painter.setPen(QPen(foregroundColor, 0.5));
            painter.drawLine(QPointF(0, -190), QPointF(0, -180));
            break;
        case TickKind::None:
            break;
        }
        painter.rotate(-angle);
    }
}

void ZugkraftDisplayAnalog::PaintNumbers(QPainter& painter, int end, int step, bool positive) const
{
    painter.setPen(foregroundColor);
    painter.setFont(NumberFont());
    const QFontMetrics metrics(painter.font());
    const int count = NumberCount(end, step);
    for (int i = 0; i < count; ++i) {
        // Computes i times step in qint64 and writes its magnitude, so the braking side shows
        // positive numbers.
        const QString text = QString::number(std::llabs(qint64(i) * step));
        const QPoint anchor = NumberAnchor(i, count, positive);
        // The anchor's y is the baseline, and the text is centred horizontally on the anchor.
        painter.drawText(QPoint(anchor.x() - metrics.horizontalAdvance(text) / 2, anchor.y()), text);
    }
}

QFont ZugkraftDisplayAnalog::NumberFont() const
{
    // Inside the long ticks (190 to 170): one size for both sides, the largest at which every
    // number stays clear of them.
    constexpr double room = 168;
    const auto inside = [](const QFont& font, int end, int step, bool positive) {
        const QFontMetrics metrics(font);
        const int count = NumberCount(end, step);
        for (int i = 0; i < count; ++i) {
            const QString text = QString::number(std::llabs(qint64(i) * step));
            const QPoint anchor = NumberAnchor(i, count, positive);
            const QPointF origin(anchor.x() - metrics.horizontalAdvance(text) / 2, anchor.y());
            if (!InstrumentFont::InsideCircle(InstrumentFont::InkRect(font, text, origin), room))
                return false;
        }
        return true;
    };
    return InstrumentFont::Fitted(font(), [&](const QFont& candidate) {
        return inside(candidate, maximumValue, positiveNumberStep, true)
               && inside(candidate, minimumValue, negativeNumberStep, false);
    });
}

void ZugkraftDisplayAnalog::PaintHub(QPainter& painter, bool needleHub) const
{
    // The style-1 needle hub is black with radius 30, so it covers the face's radius-25 hub.
    if (needleHub && style == 1) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(-30, -30, 60, 60));
        return;
    }
    painter.setPen(QPen(foregroundColor, 1));
    painter.setBrush(foregroundColor);
    painter.drawEllipse(QRectF(-25, -25, 50, 50));
}

void ZugkraftDisplayAnalog::PaintNeedle(QPainter& painter) const
{
    const double angle = NeedleAngle(shownValue, minimumValue, maximumValue);
    painter.rotate(angle);
    if (style == 1) {
        DrawBr101Needle(painter);
    } else {
        painter.setPen(QPen(foregroundColor, 1));
        painter.setBrush(foregroundColor);
        // A negative height runs the 4-wide bar from the hub up to radius 130.
        painter.drawRect(QRectF(-2, 0, 4, -130));
    }
    painter.rotate(-angle);
}

void ZugkraftDisplayAnalog::PaintSetpoint(QPainter& painter) const
{
    painter.setPen(QPen(kSetpointColor, 1));
    painter.setBrush(kSetpointColor);
    // Rotates by the setpoint's whole-degree angle; the marker sits at the rim, from radius 180 to
    // 200, outside the ticks.
    painter.rotate(SetpointAngle(setpoint, minimumValue, maximumValue));
    painter.drawRect(QRectF(-2, -180, 4, -20));
}
