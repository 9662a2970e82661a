#include "LedTextFit.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {
// A widget resized by hand passes through many sizes; the few of the last ones are enough.
constexpr int kMaxCachedSizes = 256;

QString TransformKey(const QTransform& t)
{
    return QString("%1,%2,%3,%4,%5,%6")
        .arg(t.m11(), 0, 'g', 10)
        .arg(t.m12(), 0, 'g', 10)
        .arg(t.m21(), 0, 'g', 10)
        .arg(t.m22(), 0, 'g', 10)
        .arg(t.dx(), 0, 'g', 10)
        .arg(t.dy(), 0, 'g', 10);
}
}

bool LedTextFit::Fits(const QFont& font, const QRectF& box, const QTransform& transform, qreal ratio,
                      const DrawFunction& draw)
{
    const QTransform toDevice = transform * QTransform::fromScale(ratio, ratio);
    const QRectF deviceBox = toDevice.mapRect(box);
    // The pixels wholly inside the box, less one on each side.
    const int left = int(std::ceil(deviceBox.left())) + 1;
    const int top = int(std::ceil(deviceBox.top())) + 1;
    const int right = int(std::floor(deviceBox.right())) - 2;
    const int bottom = int(std::floor(deviceBox.bottom())) - 2;
    if (right < left || bottom < top)
        return false;
    // The image covers the box and a margin as wide as the box around it; text that leaves
    // the box crosses the margin. Its origin is a whole device pixel, so the text is
    // rasterised exactly as on the instrument.
    const int marginX = qMax(8, right - left);
    const int marginY = qMax(8, bottom - top);
    const QPoint origin(left - marginX, top - marginY);
    QImage image(right - left + 1 + 2 * marginX, bottom - top + 1 + 2 * marginY, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setTransform(toDevice * QTransform::fromTranslate(-origin.x(), -origin.y()));
        painter.setPen(Qt::white);
        painter.setBrush(Qt::white);
        draw(painter, font);
    }
    const QRect inside(left - origin.x(), top - origin.y(), right - left + 1, bottom - top + 1);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const bool rowInside = y >= inside.top() && y <= inside.bottom();
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            if (!rowInside || x < inside.left() || x > inside.right())
                return false;
        }
    }
    return true;
}

int LedTextFit::PixelSize(const QString& key, const QFont& font, const QRectF& box, const QTransform& transform,
                          qreal ratio, const DrawFunction& draw)
{
    // A font given in points (the default font, when the LED font did not load) starts from
    // the pixel size it has on the screen.
    const int largest = qMax(1, font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize());
    const QString cacheKey = key + '|' + font.key() + '|' + QString::number(largest) + '|' + TransformKey(transform)
                             + '|' + QString::number(ratio, 'g', 10) + '|' + QString::number(box.x()) + ','
                             + QString::number(box.y()) + ',' + QString::number(box.width()) + ','
                             + QString::number(box.height());
    const auto known = sizes.constFind(cacheKey);
    if (known != sizes.constEnd())
        return *known;
    QFont candidate = font;
    const auto fits = [&](int size) {
        candidate.setPixelSize(size);
        return Fits(candidate, box, transform, ratio, draw);
    };
    int size = largest;
    if (!fits(size)) {
        // Ink grows with the size: the largest fitting size lies between `low` (fits, or 1)
        // and `high` (does not fit).
        int low = 1;
        int high = largest;
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            if (fits(middle))
                low = middle;
            else
                high = middle;
        }
        size = low;
        // Hinting can make a size fit while a smaller one does not: take the first size
        // below that really fits.
        while (size > 1 && !fits(size))
            --size;
    }
    if (sizes.size() >= kMaxCachedSizes)
        sizes.clear();
    sizes.insert(cacheKey, size);
    return size;
}

QRectF LedTextFit::Inset(const QRectF& box, const QPainter& painter, qreal pixels)
{
    const QTransform t = painter.deviceTransform();
    const qreal sx = std::hypot(t.m11(), t.m12());
    const qreal sy = std::hypot(t.m21(), t.m22());
    if (sx <= 0 || sy <= 0)
        return box;
    return box.adjusted(pixels / sx, pixels / sy, -pixels / sx, -pixels / sy);
}

QFont LedTextFit::Fitted(const QString& key, const QFont& font, const QRectF& box, const QTransform& transform,
                         qreal ratio, const DrawFunction& draw)
{
    QFont fitted = font;
    fitted.setPixelSize(PixelSize(key, font, box, transform, ratio, draw));
    return fitted;
}
