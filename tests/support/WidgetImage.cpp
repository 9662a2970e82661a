#include "WidgetImage.h"

#include <QWidget>
#include <cmath>

namespace WidgetImage {

QImage Render(QWidget& widget, const QColor& fill)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    const QWidget::RenderFlags flags =
        widget.autoFillBackground() ? QWidget::DrawWindowBackground | QWidget::DrawChildren : QWidget::DrawChildren;
    widget.render(&image, QPoint(), QRegion(), flags);
    return image;
}

QImage Render(QWidget& widget, const QSize& size, const QColor& fill)
{
    widget.resize(size);
    return Render(widget, fill);
}

QPoint Polar(const QPointF& centre, double scale, double radius, double degrees)
{
    const double phi = degrees * M_PI / 180;
    return QPoint(int(std::lround(centre.x() + scale * radius * std::sin(phi))),
                  int(std::lround(centre.y() - scale * radius * std::cos(phi))));
}

QPoint PolarFromX(const QPointF& centre, double scale, double radius, double degrees)
{
    return Polar(centre, scale, radius, degrees + 90);
}

QColor Brightest(const QImage& image, const QPoint& point, int radius)
{
    QColor brightest(0, 0, 0);
    int best = -1;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint at = point + QPoint(dx, dy);
            if (!image.valid(at))
                continue;
            const QColor color = image.pixelColor(at);
            const int sum = color.red() + color.green() + color.blue();
            if (sum > best) {
                best = sum;
                brightest = color;
            }
        }
    }
    return brightest;
}

bool Near(const QColor& actual, const QColor& expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
           && std::abs(actual.green() - expected.green()) <= tolerance
           && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QByteArray Describe(const QColor& color)
{
    return QString("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue()).toUtf8();
}

}
