#include "Speedometer.h"

#include "InstrumentFont.h"
#include "InstrumentMath.h"
#include "TextContrast.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <cmath>

using namespace InstrumentMath;

namespace {
constexpr int kTickRadius = 190;
constexpr int kNumberRadius = kTickRadius - 50;
constexpr double kPi = 3.14159265358979323846;
const QRectF kDigitBox(-30, 130, 60, 35);
const QString kGhostDigits = QStringLiteral("888");
// Numbers and unit keep clear of the longest ticks (190 - 24), the speed of the hub's rim.
constexpr double kScaleTextRadius = kTickRadius - 26;
constexpr double kUnitBaseline = 60;

// Digits stand in the middle of the box: shrunk to fit, they would otherwise cling to a corner.
LedTextFit::DrawFunction DrawInBox(const QString& text)
{
    return [text](QPainter& painter, const QFont& font) {
        painter.setFont(font);
        painter.drawText(LedTextFit::Inset(kDigitBox, painter, 2), Qt::AlignCenter | Qt::TextDontClip, text);
    };
}

}

Speedometer::Speedometer(QWidget* parent)
    : QWidget(parent)
{
    ledFont = LedFont(35);
    setMinimumSize(80, 80);
}

void Speedometer::setSpeed(float kmh)
{
    const float target = static_cast<float>(Finite(kmh));
    // Events run between the steps of a sweep, and in them the window may ask for another
    // speed (a display that reads the train's values at once before it is unveiled): that call
    // takes over, and a sweep still running, towards a speed no longer the train's, ends where
    // it stands.
    const quint64 sweep = ++sweepCount;
    // The dial always ends on the magnitude, so a reversing train that reports -v while v is
    // shown must not sweep the needle through zero and back on every tick.
    if (target == speedValue || std::fabs(target) == speedValue)
        return;
    const double difference = double(target) - double(speedValue);
    const float step = speedValue < target ? 0.5f : -0.5f;
    const qint64 steps = StepCount(difference, maximum);
    // Events run between the steps; they may close the window and delete this dial.
    const QPointer<Speedometer> alive(this);
    for (qint64 i = 0; i < steps; ++i) {
        speedValue += step;
        update();
        QCoreApplication::processEvents();
        if (!alive || sweep != sweepCount)
            return;
    }
    speedValue = std::fabs(target);
    update();
}

void Speedometer::setMaxSpeed(int kmh)
{
    if (kmh < 20 || kmh == maximum)
        return;
    maximum = kmh;
    update();
}

void Speedometer::setColors(const QColor& background, const QColor& foreground)
{
    if (background == backgroundColor && foreground == foregroundColor)
        return;
    backgroundColor = background;
    foregroundColor = foreground;
    update();
}

void Speedometer::setDigitBoxColors(const QColor& background, const QColor& digits)
{
    boxColor = background;
    digitColor = digits;
}

void Speedometer::setBrightness(int value)
{
    brightness = value;
    update();
}

void Speedometer::setSpeedTextVisible(bool visible)
{
    if (speedTextVisible == visible)
        return;
    speedTextVisible = visible;
    update();
}

void Speedometer::setDigitBoxVisible(bool visible)
{
    if (digitBoxVisible == visible)
        return;
    digitBoxVisible = visible;
    update();
}

void Speedometer::setVsollMarkerVisible(bool visible)
{
    if (vsollMarkerVisible == visible)
        return;
    vsollMarkerVisible = visible;
    update();
}

void Speedometer::setVsollMarker(int kmh)
{
    if (vsollMarkerValue == kmh)
        return;
    vsollMarkerValue = kmh;
    update();
}

void Speedometer::setVsollDigits(int kmh)
{
    if (vsollDigitsValue == kmh)
        return;
    vsollDigitsValue = kmh;
    update();
}

void Speedometer::setTargetMarkerVisible(bool visible)
{
    if (targetMarkerVisible == visible)
        return;
    targetMarkerVisible = visible;
    update();
}

void Speedometer::setTargetMarker(int kmh)
{
    if (targetMarkerValue == kmh)
        return;
    targetMarkerValue = kmh;
    update();
}

void Speedometer::setTargetDigits(int kmh) { targetDigitsValue = kmh; }

void Speedometer::setScaleStep(int kmh) { scaleStep = kmh; }

void Speedometer::setStyle(int value) { style = value; }

double Speedometer::NeedleAngle(double speed, int maximum)
{
    if (maximum == 0)
        return -140;
    return Finite(speed * 280 / maximum - 140);
}

int Speedometer::MarkerAngle(int kmh, int maximum)
{
    if (maximum == 0)
        return -140;
    return SafeInt(double(kmh) * 280 / maximum - 140);
}

int Speedometer::TickCount(int maximum)
{
    if (maximum < 0)
        return 0;
    return int(qMin<qint64>(qint64(maximum) / 5 + 1, kMaxScaleMarks));
}

double Speedometer::TickAngleStep(int maximum)
{
    if (maximum == 0)
        return 0;
    return 280 / (maximum / 5.0);
}

Speedometer::Tick Speedometer::TickShape(int index)
{
    switch (index % 4) {
    case 0:
        return {20, 1};
    case 2:
        return {24, 1};
    default:
        return {10, 0.5};
    }
}

int Speedometer::NumberCount(int maximum, int scaleStep)
{
    // A step of 0 or below would never reach the maximum: only the "0" is drawn.
    if (scaleStep <= 0 || maximum < 0)
        return 1;
    return int(qMin<qint64>(qint64(maximum) / scaleStep + 1, kMaxScaleMarks));
}

QPoint Speedometer::NumberAnchor(int index, int maximum, int scaleStep)
{
    const double n = scaleStep > 0 ? double(maximum) / scaleStep : 0;
    const double degrees = index == 0 || n == 0 ? 128 : 128 + index * 285 / n;
    const double phi = degrees * kPi / 180;
    return QPoint(SafeInt(kNumberRadius * std::cos(phi)), SafeInt(kNumberRadius * std::sin(phi)));
}

qint64 Speedometer::StepCount(double difference, int maximum)
{
    const double steps = std::fabs(2 * Finite(difference));
    const double scaleSteps = 2.0 * std::fabs(double(maximum));
    return qMin(static_cast<qint64>(std::ceil(qMin(steps, scaleSteps))), kMaxNeedleSteps);
}

QString Speedometer::DigitText(int targetDigits, bool vsollMarkerVisible, int vsollDigits)
{
    if (targetDigits != -1)
        return ZeroPadded(targetDigits, 3);
    if (vsollMarkerVisible)
        return ZeroPadded(vsollDigits, 3);
    return QString();
}

QTransform Speedometer::LogicalTransform() const
{
    const qreal scale = qMin(width(), height()) / 400.0;
    return QTransform::fromTranslate(width() / 2, height() / 2).scale(scale, scale);
}

QByteArray Speedometer::FaceLook() const
{
    return QString("%1|%2|%3|%4|%5")
        .arg(backgroundColor.rgba())
        .arg(foregroundColor.rgba())
        .arg(maximum)
        .arg(scaleStep)
        .arg(font().key())
        .toUtf8();
}

void Speedometer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform logical = LogicalTransform();
    const QTransform base = painter.transform();
    const QTransform dial = logical * base;
    const QByteArray look = FaceLook();
    // Face, ticks and numbers change only with the size or the look: painted once, blitted.
    face.Draw(painter, *this, logical, look, [this](QPainter& layer) {
        PaintFace(layer);
        PaintTicks(layer);
        PaintNumbers(layer);
    });
    painter.setTransform(dial);
    PaintNeedle(painter);
    painter.setTransform(base);
    // Hub and unit lie over the needle and never move: a small layer of their own.
    hub.Draw(
        painter, *this, logical, look + QByteArray::number(style),
        [this](QPainter& layer) {
            PaintHub(layer);
            PaintUnit(layer);
        },
        QRectF(-100, -30, 200, 130));
    painter.setTransform(dial);
    PaintMarkers(painter);
    if (speedTextVisible)
        PaintSpeedText(painter);
    painter.setTransform(base);
    // The box with its digits changes far less often than the needle: cached by its text and
    // colours. It stays above the needle, which reaches into it beyond the scale end.
    if (digitBoxVisible) {
        const QString digits = DigitText(targetDigitsValue, vsollMarkerVisible, vsollDigitsValue);
        const QByteArray boxLook = look + '|' + digits.toUtf8() + '|' + QByteArray::number(boxColor.rgba()) + '|'
                                   + QByteArray::number(digitColor.rgba());
        digitLayer.Draw(
            painter, *this, logical, boxLook,
            [this](QPainter& layer) {
                PaintDigitBox(layer);
                PaintDigits(layer);
            },
            kDigitBox.adjusted(-10, -10, 100, 10));
    }
    painter.setTransform(dial);
    // The numbers dim with the face no further than they read on it.
    if (brightness < 255)
        painter.fillRect(QRectF(-200, -200, 400, 400),
                         DimmingColor(TextContrast::ReadableDimming(backgroundColor, foregroundColor, brightness)));
}

void Speedometer::PaintFace(QPainter& painter) const
{
    painter.setPen(backgroundColor);
    painter.setBrush(backgroundColor);
    painter.drawEllipse(QRectF(-200, -200, 400, 400));
}

void Speedometer::PaintTicks(QPainter& painter) const
{
    painter.setBrush(Qt::NoBrush);
    const double step = TickAngleStep(maximum);
    const int count = TickCount(maximum);
    painter.rotate(-140);
    for (int i = 0; i < count; ++i) {
        const Tick tick = TickShape(i);
        painter.rotate(i * step);
        painter.setPen(QPen(foregroundColor, tick.width));
        painter.drawLine(QPointF(0, -kTickRadius), QPointF(0, -kTickRadius + tick.length));
        painter.rotate(-i * step);
    }
    painter.rotate(140);
}

void Speedometer::PaintNumbers(QPainter& painter) const
{
    painter.setPen(QPen(foregroundColor, 1));
    const int count = NumberCount(maximum, scaleStep);
    const auto anchorOf = [this](const QFontMetrics& metrics, int i, const QString& text) {
        const QPoint anchor = NumberAnchor(i, maximum, scaleStep);
        return QPointF(anchor.x() - metrics.horizontalAdvance(text) / 2, anchor.y());
    };
    // One size for all numbers: the largest at which each stays inside the ticks.
    const QFont numbers = InstrumentFont::Fitted(font(), [&](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        for (int i = 0; i < count; ++i) {
            const QString text = QString::number(qint64(scaleStep) * i);
            if (!InstrumentFont::InsideCircle(InstrumentFont::InkRect(candidate, text, anchorOf(metrics, i, text)),
                                              kScaleTextRadius))
                return false;
        }
        return true;
    });
    painter.setFont(numbers);
    const QFontMetrics metrics(numbers);
    for (int i = 0; i < count; ++i) {
        const QString text = QString::number(qint64(scaleStep) * i);
        painter.drawText(anchorOf(metrics, i, text), text);
    }
}

void Speedometer::PaintNeedle(QPainter& painter) const
{
    painter.setPen(QPen(foregroundColor, 1));
    painter.setBrush(foregroundColor);
    const double angle = NeedleAngle(speedValue, maximum);
    painter.rotate(angle);
    if (style == 1)
        DrawBr101Needle(painter);
    else
        painter.drawRect(QRectF(-2, 0, 4, -130));
    painter.rotate(-angle);
}

void Speedometer::PaintHub(QPainter& painter) const
{
    if (style == 1) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(-30, -30, 60, 60));
    } else {
        painter.setPen(QPen(foregroundColor, 1));
        painter.setBrush(foregroundColor);
        painter.drawEllipse(QRectF(-25, -25, 50, 50));
    }
}

void Speedometer::PaintUnit(QPainter& painter) const
{
    painter.setPen(QPen(foregroundColor, 1));
    painter.setBrush(foregroundColor);
    const QString unit = "km/h";
    const auto originOf = [&unit](const QFont& font) {
        return QPointF(-(QFontMetrics(font).horizontalAdvance(unit) / 2), kUnitBaseline);
    };
    const QFont fitted = InstrumentFont::Fitted(font(), [&](const QFont& candidate) {
        return InstrumentFont::InsideCircle(InstrumentFont::InkRect(candidate, unit, originOf(candidate)),
                                            kScaleTextRadius);
    });
    painter.setFont(fitted);
    painter.drawText(originOf(fitted), unit);
}

void Speedometer::PaintMarkers(QPainter& painter) const
{
    if (vsollMarkerVisible) {
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(QColor(255, 0, 255));
        const int angle = MarkerAngle(vsollMarkerValue, maximum);
        painter.rotate(angle);
        painter.drawEllipse(QRectF(-5, 5 - kTickRadius, 10, 10));
        painter.rotate(-qreal(angle));
    }
    if (targetMarkerVisible) {
        const QColor red(255, 0, 0);
        painter.setPen(red);
        painter.setBrush(red);
        const int angle = MarkerAngle(targetMarkerValue, maximum);
        painter.rotate(angle);
        const QPointF triangle[] = {{0, 5.0 - kTickRadius}, {-5, -195}, {5, -195}};
        painter.drawPolygon(triangle, 3);
        painter.rotate(-qreal(angle));
    }
}

QFont Speedometer::SpeedFont() const
{
    const QString key = font().key() + '|' + QString::number(maximum) + '|' + QString::number(style);
    if (key == speedFontKey)
        return speedFont;
    // The speed is written in the face's colour on the hub: ink beyond the hub would vanish.
    // Sized for the widest speed the scale shows; digits are all of one width.
    const QString widest = QString::number(qMax(maximum, 100));
    const qreal hubRadius = (style == 1 ? 30 : 25) - 1;
    speedFont = InstrumentFont::Fitted(font(), [&](const QFont& candidate) {
        const QRectF ink = InstrumentFont::InkRect(candidate, widest, SpeedTextOrigin(candidate, widest));
        return InstrumentFont::InsideCircle(ink, hubRadius);
    });
    speedFontKey = key;
    return speedFont;
}

QPointF Speedometer::SpeedTextOrigin(const QFont& speed, const QString& text) const
{
    const int x = SafeInt(0 - QFontMetrics(speed).horizontalAdvance(text) * 0.5);
    // The baseline lies half the font's size in points below the centre; a font shrunk to fit
    // the hub counts by its own size.
    const QFont design = InstrumentFont::InPixels(font());
    const qreal points = speed.pixelSize() == design.pixelSize() ? InstrumentFont::DesignPoints(font())
                                                                 : InstrumentFont::DesignPoints(speed);
    return QPointF(x, SafeInt(points * 0.5));
}

void Speedometer::PaintSpeedText(QPainter& painter) const
{
    const QString text = QString::number(speedValue, 'f', 0);
    painter.setPen(backgroundColor);
    const QFont fitted = SpeedFont();
    painter.setFont(fitted);
    painter.drawText(SpeedTextOrigin(fitted, text), text);
}

QFont Speedometer::DigitFont(const QPainter& painter, const QString& digits) const
{
    const QTransform transform = painter.transform();
    const qreal ratio = painter.device()->devicePixelRatioF();
    // Without the LED font the stand-in starts from its design pixels, not the screen's.
    const QFont led = InstrumentFont::InPixels(ledFont);
    int size = digitFit.PixelSize(kGhostDigits, led, kDigitBox, transform, ratio, DrawInBox(kGhostDigits));
    // A value wider than the ghost (four digits, a sign) is shrunk further; then the ghost
    // shrinks with it, so that the digits still cover it.
    if (!digits.isEmpty())
        size = qMin(size, digitFit.PixelSize(digits, led, kDigitBox, transform, ratio, DrawInBox(digits)));
    QFont font = led;
    font.setPixelSize(size);
    return font;
}

void Speedometer::PaintDigitBox(QPainter& painter) const
{
    painter.setPen(boxColor);
    painter.setBrush(boxColor);
    painter.drawRect(kDigitBox);
    const QColor ghost(qMin(boxColor.red() + 10, 255), qMin(boxColor.green() + 10, 255),
                       qMin(boxColor.blue() + 10, 255), 255);
    painter.setPen(ghost);
    painter.save();
    painter.setClipRect(kDigitBox);
    const QString digits = DigitText(targetDigitsValue, vsollMarkerVisible, vsollDigitsValue);
    DrawInBox(kGhostDigits)(painter, DigitFont(painter, digits));
    painter.restore();
}

void Speedometer::PaintDigits(QPainter& painter) const
{
    const QString digits = DigitText(targetDigitsValue, vsollMarkerVisible, vsollDigitsValue);
    if (digits.isEmpty())
        return;
    painter.setPen(digitColor);
    painter.save();
    painter.setClipRect(kDigitBox);
    DrawInBox(digits)(painter, DigitFont(painter, digits));
    painter.restore();
}
