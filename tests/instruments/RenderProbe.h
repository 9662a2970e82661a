#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// Helpers for probing painted widgets: render into an image of the widget's size over a
// known background, and compare colours with a tolerance for antialiasing and rounding.
namespace RenderProbe {

// A widget rendered on its own counts as a window, whose background Qt fills unless it is
// told not to: only widgets that fill their background themselves do so here.
inline QImage Render(QWidget& widget, const QColor& background = QColor(255, 0, 255))
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    const QWidget::RenderFlags flags =
        widget.autoFillBackground() ? QWidget::DrawWindowBackground | QWidget::DrawChildren : QWidget::DrawChildren;
    widget.render(&image, QPoint(), QRegion(), flags);
    return image;
}

inline bool Near(const QColor& actual, const QColor& expected, int tolerance = 3)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

inline QString Describe(const QColor& colour)
{
    return QString("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

}

#define QCOMPARE_COLOUR(actual, expected)                                                                    \
    QVERIFY2(RenderProbe::Near((actual), (expected)),                                                        \
             qPrintable(RenderProbe::Describe(actual) + " expected " + RenderProbe::Describe(expected)))
