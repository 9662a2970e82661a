#include "Manometer.h"

#include "ManometerGeometry.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
const QColor FirstNeedleColour(135, 42, 34);
const QColor SecondNeedleColour(171, 143, 2);

QPen DialPen(const QColor& colour, double width)
{
    return QPen(QBrush(colour, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
}

Manometer::Manometer(QWidget* parent) : QLabel(parent) {}

void Manometer::setValues(double firstBar, double secondBar)
{
    first = ManometerGeometry::SafeValue(firstBar);
    second = ManometerGeometry::SafeValue(secondBar);
    update();
}

void Manometer::resizeEvent(QResizeEvent* event)
{
    faceCache = QPixmap();
    QLabel::resizeEvent(event);
}

void Manometer::changeEvent(QEvent* event)
{
    // The numbers are drawn in the widget's font.
    if (event->type() == QEvent::FontChange)
        faceCache = QPixmap();
    QLabel::changeEvent(event);
}

void Manometer::setupDial(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2, height() / 2);
    const double scale = std::min(width(), height()) / 400.0;
    painter.scale(scale, scale);
}

const QPixmap& Manometer::face()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (faceCache.size() != pixels || faceCache.devicePixelRatioF() != ratio) {
        faceCache = QPixmap(pixels);
        faceCache.setDevicePixelRatio(ratio);
        faceCache.fill(Qt::transparent);
        QPainter painter(&faceCache);
        painter.setFont(font());
        setupDial(painter);
        paintFace(painter);
        paintTicks(painter);
        paintNumbers(painter);
    }
    return faceCache;
}

void Manometer::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, face());
    setupDial(painter);
    paintNeedle(painter, second, SecondNeedleColour);
    paintNeedle(painter, first, FirstNeedleColour);
}

void Manometer::paintFace(QPainter& painter) const
{
    painter.setPen(DialPen(background, 1));
    painter.setBrush(background);
    painter.drawEllipse(-200, -200, 400, 400);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(DialPen(foreground, 1));
}

void Manometer::paintTicks(QPainter& painter) const
{
    const QPen longPen = DialPen(foreground, 1);
    const QPen shortPen = DialPen(foreground, 0.5);
    for (int i = 0; i < ManometerGeometry::TickCount(); ++i) {
        painter.save();
        painter.rotate(ManometerGeometry::TickAngle(i));
        if (ManometerGeometry::IsLongTick(i)) {
            painter.setPen(longPen);
            painter.drawLine(0, -190, 0, -170);
        } else {
            painter.setPen(shortPen);
            painter.drawLine(0, -190, 0, -180);
        }
        painter.restore();
    }
}

void Manometer::paintNumbers(QPainter& painter) const
{
    const QFontMetrics metrics(font(), painter.device());
    for (int i = 0; i < ManometerGeometry::NumberCount(); ++i) {
        const QString text = ManometerGeometry::NumberText(i);
        const QPoint anchor = ManometerGeometry::NumberAnchor(i);
        painter.drawText(anchor.x() - metrics.horizontalAdvance(text) / 2, anchor.y(), text);
    }
}

void Manometer::paintNeedle(QPainter& painter, double value, const QColor& colour) const
{
    painter.save();
    painter.setPen(DialPen(colour, 1));
    painter.setBrush(colour);
    painter.rotate(ManometerGeometry::NeedleAngle(value));
    painter.drawEllipse(-15, -15, 30, 30);
    QPainterPath needle;
    needle.moveTo(-3, 0);
    needle.lineTo(0, -150);
    needle.lineTo(3, 0);
    painter.fillPath(needle, colour);
    // The same outline carried on into the broad tail behind the hub.
    for (const QPointF& point : {QPointF(-10, 10), QPointF(-15, 40), QPointF(-30, 80), QPointF(30, 80),
                                 QPointF(15, 40), QPointF(10, 10)})
        needle.lineTo(point);
    painter.fillPath(needle, colour);
    painter.restore();
}
