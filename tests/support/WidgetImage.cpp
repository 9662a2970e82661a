#include "WidgetImage.h"

#include <QHash>
#include <QLabel>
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

Look LookOf(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    auto distance = [background](QRgb c) {
        return qAbs(qRed(c) - qRed(background)) + qAbs(qGreen(c) - qGreen(background))
               + qAbs(qBlue(c) - qBlue(background));
    };
    QRgb ink = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (distance(it.key()) > distance(ink))
            ink = it.key();
    return {QColor(background), QColor(ink)};
}

double Contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto linear = [](int channel) {
            const double v = channel / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

QStringList FaintTexts(QWidget& window, double minimum, int* shown)
{
    const QImage image = window.grab().toImage();
    QStringList faint;
    int count = 0;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().trimmed().isEmpty() || !label->isVisibleTo(&window) || !label->isEnabled())
            continue;
        ++count;
        const QRect inside = label->contentsRect().translated(label->mapTo(&window, QPoint(0, 0)));
        const Look look = LookOf(image, inside);
        const double contrast = Contrast(look.ink, look.background);
        if (contrast < minimum)
            faint << QString("%1 \"%2\": %3 on %4, %5:1")
                         .arg(label->objectName(), label->text(), look.ink.name(), look.background.name())
                         .arg(contrast, 0, 'f', 1);
    }
    if (shown)
        *shown = count;
    return faint;
}
}
