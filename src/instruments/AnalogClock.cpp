/*
 * Paints an analog clock on a label. The hour and minute marks come from a cached layer, and the
 * three hands are drawn live over them on each repaint. The constructor starts a one-second timer
 * that only schedules repaints; only setDateTime changes the time shown. All drawing uses a
 * logical 200 x 200 square centred on the widget, so the marks reach radius 96 and the hands at
 * most 70.
 */
#include "AnalogClock.h"

#include "Clock.h"

#include <QPainter>
#include <QTimer>

namespace {
// Rotating by the angle and back again returns the painter to its earlier transform, so the hands
// can be drawn one after another from the same centre. Negative y points up, so angle 0 points at
// 12.
void DrawHand(QPainter& painter, const QColor& color, qreal width, double angle, qreal length)
{
    painter.setPen(QPen(color, width));
    painter.rotate(angle);
    painter.drawLine(QPointF(0, 0), QPointF(0, -length));
    painter.rotate(-angle);
}
}

AnalogClock::AnalogClock(QWidget* parent)
    : QLabel(parent)
    , shownTime(Clock::Now())
    , repaintTimer(new QTimer(this))
{
    setText(QString());
    setWindowTitle(tr("Analog Clock"));
    setMinimumSize(150, 150);
    connect(repaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    repaintTimer->start(1000);
}

void AnalogClock::setDateTime(const QDateTime& dateTime)
{
    shownTime = dateTime;
    update();
}

// Example: 14:30 gives 30 * 14.5 = 435 degrees, the same position as 75 degrees.
double AnalogClock::HourAngle(const QTime& time) { return 30 * (time.hour() + time.minute() / 60.0); }

double AnalogClock::MinuteAngle(const QTime& time) { return 6 * (time.minute() + time.second() / 60.0); }

double AnalogClock::SecondAngle(const QTime& time) { return 6 * (time.second() + time.msec() / 1000.0); }

QTransform AnalogClock::LogicalTransform() const
{
    // Example: a 300 x 200 widget gives scale 1.0 and centre (150, 100), so the 200-unit square
    // fits the shorter side.
    const qreal scale = qMin(width(), height()) / 200.0;
    return QTransform::fromTranslate(width() / 2, height() / 2).scale(scale, scale);
}

void AnalogClock::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = palette().color(QPalette::WindowText);
    const QTransform logical = LogicalTransform();
    // The marks lie outside the reach of every hand, so painting them first, once, and
    // blitting them gives the same picture as drawing them between the hands.
    marks.Draw(painter, *this, logical, QByteArray::number(color.rgba()),
               [this, color](QPainter& layer) { PaintMarks(layer, color); });
    // No time known yet (the simulator has not reported one): the face without hands.
    if (!shownTime.isValid())
        return;
    painter.setTransform(logical, true);
    const QTime time = shownTime.time();
    DrawHand(painter, color, 3, HourAngle(time), 40);
    DrawHand(painter, color, 3, MinuteAngle(time), 70);
    DrawHand(painter, color, 1, SecondAngle(time), 70);
}

void AnalogClock::PaintMarks(QPainter& painter, const QColor& color) const
{
    painter.setPen(QPen(color, 3));
    // Twelve hour marks 30 degrees apart, then the minute ticks 6 degrees apart, skipping every
    // fifth where an hour mark stands. Each loop turns a full 360 degrees, so the painter ends as
    // it began.
    for (int i = 0; i < 12; ++i) {
        painter.drawLine(QPointF(88, 0), QPointF(96, 0));
        painter.rotate(30);
    }
    painter.setPen(QPen(color, 2));
    for (int j = 0; j < 60; ++j) {
        if (j % 5 != 0)
            painter.drawLine(QPointF(92, 0), QPointF(96, 0));
        painter.rotate(6);
    }
}
