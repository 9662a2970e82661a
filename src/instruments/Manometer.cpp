#include "Manometer.h"

#include "InstrumentFont.h"
#include "InstrumentMath.h"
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

// The pointer, pointing up, and the pointer extended by the broad tail behind the hub.
// Both are filled, one after the other, so the pointer's antialiased edges are blended twice
// as in the gauge's look.
const QPainterPath& PointerPath()
{
    static const QPainterPath path = [] {
        QPainterPath pointer(QPointF(-3, 0));
        pointer.lineTo(0, -150);
        pointer.lineTo(3, 0);
        return pointer;
    }();
    return path;
}

const QPainterPath& NeedlePath()
{
    static const QPainterPath path = [] {
        QPainterPath needle = PointerPath();
        for (const QPointF& point : {QPointF(-10, 10), QPointF(-15, 40), QPointF(-30, 80), QPointF(30, 80),
                                     QPointF(15, 40), QPointF(10, 10)})
            needle.lineTo(point);
        return needle;
    }();
    return path;
}
}

Manometer::Manometer(QWidget* parent) : QLabel(parent) {}

void Manometer::setValues(double firstBar, double secondBar)
{
    first = InstrumentMath::Finite(firstBar);
    second = InstrumentMath::Finite(secondBar);
    needlesShown = true;
    update();
}

void Manometer::clearValues()
{
    if (!needlesShown)
        return;
    needlesShown = false;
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
    if (!needlesShown)
        return;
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
    // Turned there and back for every tick, from the zero mark, as the dial was always drawn:
    // composing the rotations otherwise moves the antialiased tick edges slightly.
    const double step = ManometerGeometry::TickAngle(1) - ManometerGeometry::TickAngle(0);
    painter.rotate(ManometerGeometry::StartDegrees);
    for (int i = 0; i < ManometerGeometry::TickCount(); ++i) {
        painter.rotate(i * step);
        if (ManometerGeometry::IsLongTick(i)) {
            painter.setPen(longPen);
            painter.drawLine(0, -190, 0, -170);
        } else {
            painter.setPen(shortPen);
            painter.drawLine(0, -190, 0, -180);
        }
        painter.rotate(-i * step);
    }
    painter.rotate(-ManometerGeometry::StartDegrees);
}

void Manometer::paintNumbers(QPainter& painter) const
{
    // In pixels of the dial, the largest size up to the widget's at which every number stays
    // inside the long ticks (190 to 170).
    constexpr double room = 168;
    const auto originOf = [](const QFontMetrics& metrics, int i, const QString& text) {
        const QPoint anchor = ManometerGeometry::NumberAnchor(i);
        return QPointF(anchor.x() - metrics.horizontalAdvance(text) / 2, anchor.y());
    };
    const QFont numbers = InstrumentFont::Fitted(font(), [&](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        for (int i = 0; i < ManometerGeometry::NumberCount(); ++i) {
            const QString text = ManometerGeometry::NumberText(i);
            const QRectF ink = InstrumentFont::InkRect(candidate, text, originOf(metrics, i, text));
            if (!InstrumentFont::InsideCircle(ink, room))
                return false;
        }
        return true;
    });
    painter.setFont(numbers);
    const QFontMetrics metrics(numbers);
    for (int i = 0; i < ManometerGeometry::NumberCount(); ++i) {
        const QString text = ManometerGeometry::NumberText(i);
        painter.drawText(originOf(metrics, i, text), text);
    }
}

void Manometer::paintNeedle(QPainter& painter, double value, const QColor& colour) const
{
    painter.save();
    painter.rotate(ManometerGeometry::NeedleAngle(value));
    painter.setPen(DialPen(colour, 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(-15, -15, 30, 30));
    painter.fillPath(PointerPath(), colour);
    painter.fillPath(NeedlePath(), colour);
    painter.restore();
}
