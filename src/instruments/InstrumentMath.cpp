/*
 * Integer conversions that avoid undefined behaviour on NaN, infinity or values out of range, a
 * few formatting helpers, the LED font, the BR 101 needle and the dimming colour. The LED font
 * family is registered once per process in a function-local static, and LedFont reports whether it
 * was found.
 */
#include "InstrumentMath.h"

#include "CoreResources.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <cmath>
#include <limits>

namespace InstrumentMath {

namespace {
int ClampedInt(double value)
{
    if (!std::isfinite(value))
        return 0;
    // Both bounds of int are exact as doubles. Testing with <= and >= catches every value whose
    // cast would overflow before static_cast runs.
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (value <= lowest)
        return std::numeric_limits<int>::min();
    if (value >= highest)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// The family of the LED font, or an empty text when the resource could not be loaded.
// Looked up once: registering the same font for every widget would fill the font database.
QString LedFamily()
{
    // A function-local static is initialised only once, even across threads. A failed load is kept
    // as the empty family and is not tried again.
    static const QString family = [] {
        // Whoever draws with it first finds the resource, whether main() referenced it or not.
        InitCoreResources();
        const int id = QFontDatabase::addApplicationFont(":/fonts/ledfont");
        if (id < 0)
            return QString();
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}
}

double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

int SafeInt(double value) { return ClampedInt(std::trunc(Finite(value))); }

int SafeRound(double value) { return ClampedInt(std::round(Finite(value))); }

int SafeRoundHalfUp(double value) { return ClampedInt(std::floor(Finite(value) + 0.5)); }

int ClampToInt(qint64 value)
{
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// Example: 250 becomes 2.5, then 3, then 300, and -250 gives -300. The product is formed in 64
// bits and then clamped, so values near the limits of int cannot overflow.
int RoundToHundreds(int value) { return ClampToInt(qint64(SafeRound(value / 100.0)) * 100); }

QString ZeroPadded(int value, int width) { return QString("%1").arg(value, width, 10, QChar('0')); }

QFont LedFont(int pixelSize, bool* loaded)
{
    const QString family = LedFamily();
    if (loaded)
        *loaded = !family.isEmpty();
    if (family.isEmpty())
        return QFont();
    QFont font(family, -1, -1, false);
    font.setPixelSize(pixelSize);
    return font;
}

void DrawBr101Needle(QPainter& painter)
{
    const QColor shaft(158, 149, 52);
    painter.setPen(QPen(shaft, 1));
    painter.setBrush(shaft);
    // A negative height makes the shaft reach upward from y 0 to -80. The white band covers -80 to
    // -100, and the tip starts at -99 and reaches -150, overlapping the band by one unit so no gap
    // shows. The centre line is drawn last, over the shaft.
    painter.drawRect(QRectF(-9, 0, 18, -80));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(-9, -80, 18, -20));
    QPainterPath tip;
    tip.moveTo(-9, -99);
    tip.lineTo(-1, -120);
    tip.lineTo(0, -150);
    tip.lineTo(1, -120);
    tip.lineTo(9, -99);
    tip.lineTo(-9, -99);
    painter.fillPath(tip, Qt::white);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(QPointF(0, 0), QPointF(0, -80));
}

QColor DimmingColor(int brightness)
{
    // Example: brightness 200 gives alpha 55. 255 gives a fully transparent overlay and 0 an
    // opaque black one.
    const int clamped = brightness < 0 ? 0 : (brightness > 255 ? 255 : brightness);
    return QColor(0, 0, 0, 255 - clamped);
}

}
