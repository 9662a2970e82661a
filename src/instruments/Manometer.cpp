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

// Hub, pointer and the broad tail behind the hub as one outline, pointing up: filled in a
// single pass, which costs a third of drawing the three parts one after another. The hub
// is the 30-unit circle with its one-unit outline.
const QPainterPath& NeedlePath()
{
    static const QPainterPath path = [] {
        QPainterPath needle;
        needle.setFillRule(Qt::WindingFill);
        needle.addPolygon(QPolygonF({{-3, 0}, {0, -150}, {3, 0}, {-10, 10}, {-15, 40}, {-30, 80}, {30, 80},
                                     {15, 40}, {10, 10}}));
        needle.closeSubpath();
        needle.addEllipse(QRectF(-15.5, -15.5, 31, 31));
        return needle;
    }();
    return path;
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
    // The centre on a whole pixel (integer halves), so that odd sizes do not blur the face.
    const QPoint centre(width() / 2, height() / 2);
    painter.translate(centre);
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
    painter.rotate(ManometerGeometry::NeedleAngle(value));
    painter.fillPath(NeedlePath(), colour);
    painter.restore();
}
