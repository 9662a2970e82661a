/*
 * Draws the US speed dial: a cached layer holds the 200 degree arc, ticks every 5, numbers every
 * 10 and the hub. Each paint then adds the needle and the whole-number readout on top of it. The
 * static helpers give angles and positions in a logical square where 200 units span the smaller
 * side, and LogicalTransform maps that square onto the widget. setValue stores the value and asks
 * for a repaint.
 */
#include "SpeedometerUsDigital.h"

#include "InstrumentFont.h"
#include "InstrumentMath.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

using namespace InstrumentMath;

namespace {
constexpr double kPi = 3.14159265358979323846;
const QRectF kReadoutBox(-80, 10, 160, 60);
constexpr double kNumberBox = 40;

// The font at most `font`'s size in pixels at which `text` fits a box of `size`.
QFont FittedToBox(const QFont& font, const QString& text, const QSizeF& size)
{
    return InstrumentFont::Fitted(font, [&](const QFont& candidate) {
        const QFontMetricsF metrics(candidate);
        return metrics.horizontalAdvance(text) <= size.width() && metrics.height() <= size.height();
    });
}
}

SpeedometerUsDigital::SpeedometerUsDigital(QWidget* parent)
    : QWidget(parent)
{
    // The left and top margins move the dial's centre in LogicalTransform.
    setContentsMargins(5, 10, 5, 0);
}

QSize SpeedometerUsDigital::minimumSizeHint() const { return QSize(170, 120); }

void SpeedometerUsDigital::setValue(double newValue)
{
    value = Finite(newValue);
    update();
}

// Maps 0 to -100 degrees, 40 to 0 and 80 to +100, the two ends of the arc.
double SpeedometerUsDigital::NeedleAngle(double value) { return 200.0 / kMaximum * value - 100; }

int SpeedometerUsDigital::NumberCount() { return int(kMaximum / kNumberStep) + 1; }

QPoint SpeedometerUsDigital::NumberCentre(int index)
{
    const double n = kMaximum / kNumberStep;
    // Numbers sit every 25 degrees from 170, measured clockwise from the right with y pointing
    // down. Index 0 lands at about (-108, 19), left of and just below the centre, where the needle
    // points at 0.
    const double phi = (170 + index * 200 / n) * kPi / 180;
    return QPoint(SafeInt(110 * std::cos(phi)), SafeInt(110 * std::sin(phi)));
}

QString SpeedometerUsDigital::ReadoutText(double value) { return QString::number(SafeInt(value)); }

QTransform SpeedometerUsDigital::LogicalTransform() const
{
    const QMargins margins = contentsMargins();
    // 200 design units of height; the arc reaches 130 units left and right of a centre that
    // sits right of the middle by the left margin, and must not leave a narrow widget.
    const qreal widthScale = (width() / 2.0 - margins.left() - 2) / 130.0;
    // For example, a 300 x 200 widget with a left margin of 5 gives widthScale (150 - 5 - 2) / 130
    // = 1.1 and a height scale of 1, so the scale is 1. qMax holds a widget too narrow for the arc
    // at 0 instead of mirroring it.
    const qreal scale = qMax(0.0, qMin(qMin(width(), height()) / 200.0, widthScale));
    return QTransform::fromTranslate(width() / 2 + margins.left(), height() / 2 + margins.top() + 20)
        .scale(scale, scale);
}

void SpeedometerUsDigital::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform logical = LogicalTransform();
    // The cached face is keyed on the text colour and font, so a palette or font change redraws
    // it.
    const QByteArray look =
        QString("%1|%2").arg(palette().color(QPalette::WindowText).rgba()).arg(font().key()).toUtf8();
    // Arc, ticks, numbers and hub lie under the needle and change only with size and look.
    face.Draw(painter, *this, logical, look, [this](QPainter& layer) { PaintScale(layer); });
    // Combined with the painter's existing transform rather than replacing it.
    painter.setTransform(logical, true);
    const double angle = NeedleAngle(value);
    painter.rotate(angle);
    const QPointF needle[] = {{-5, 0}, {0, -80}, {5, 0}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPolygon(needle, 3);
    // Rotating back leaves the readout box upright.
    painter.rotate(-angle);
    // Sized for the scale's end; a speed beyond it may be wider.
    painter.setFont(FittedToBox(font(), ReadoutText(kMaximum), kReadoutBox.size()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(kReadoutBox, Qt::AlignCenter, ReadoutText(value));
}

void SpeedometerUsDigital::PaintScale(QPainter& painter) const
{
    const QColor foreground = palette().color(QPalette::WindowText);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(foreground);
    // Qt arc angles are in sixteenths of a degree, counter-clockwise from 3 o'clock. Starting at
    // 190 degrees and going 200 clockwise ends at -10, the same ends as the needle.
    painter.drawArc(QRectF(-130, -130, 260, 260), 190 * 16, -200 * 16);

    // Each tick covers 12.5 degrees per 5 km/h, giving 17 ticks; every even one (each 10 km/h) is
    // longer and thicker.
    const double step = 200 / (kMaximum / 5.0);
    painter.rotate(-100);
    for (int i = 0; i <= kMaximum / 5; ++i) {
        // Each tick is rotated in and back out from the -100 base, so no rounding builds up over
        // the loop.
        painter.rotate(i * step);
        const bool even = i % 2 == 0;
        painter.setPen(QPen(foreground, even ? 1 : 0.5));
        painter.drawLine(QPointF(0, -130), QPointF(0, even ? -120 : -125));
        painter.rotate(-i * step);
    }
    painter.rotate(100);

    const QString widest = QString::number(kMaximum, 'g', -1);
    // One font serves all numbers, sized so that the widest, the maximum, fits its 40-unit box.
    painter.setFont(FittedToBox(InstrumentFont::AtPoints(font(), 12), widest, QSizeF(kNumberBox, kNumberBox)));
    painter.setPen(foreground);
    for (int i = 0; i < NumberCount(); ++i) {
        const QPoint centre = NumberCentre(i);
        painter.drawText(QRectF(centre.x() - kNumberBox / 2, centre.y() - kNumberBox / 2, kNumberBox, kNumberBox),
                         Qt::AlignCenter,
                         QString::number(i * kNumberStep, 'g', -1));
    }

    painter.setPen(QPen(foreground, 1));
    painter.setBrush(foreground);
    painter.drawEllipse(QRectF(-5, -5, 10, 10));
}
