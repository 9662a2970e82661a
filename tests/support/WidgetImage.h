#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVector>

class QGraphicsView;
class QWidget;

// Painting a widget offscreen and probing its pixels at computed positions.
namespace WidgetImage {
// Renders the widget at its present size into an image first filled with `fill`, so that
// pixels the widget leaves alone keep that colour. A widget rendered on its own counts as a
// window, whose background Qt would fill: only a widget that fills its background itself
// (auto-fill) gets it, as it would inside its form.
QImage Render(QWidget& widget, const QColor& fill = QColor(0, 128, 0));
// The same after resizing the widget.
QImage Render(QWidget& widget, const QSize& size, const QColor& fill = QColor(0, 128, 0));
// The pixel at `radius` logical units from `centre`, at `degrees` clockwise from straight up,
// in a drawing scaled by `scale`.
QPoint Polar(const QPointF& centre, double scale, double radius, double degrees);
// The same with the angle measured clockwise from the positive x axis.
QPoint PolarFromX(const QPointF& centre, double scale, double radius, double degrees);
// The brightest pixel (by the sum of red, green and blue) within `radius` pixels of `point`:
// a probe on a thin antialiased line that does not depend on where the line falls between
// pixel centres.
QColor Brightest(const QImage& image, const QPoint& point, int radius = 1);
// Whether two colours differ by at most `tolerance` in each of red, green and blue.
bool Near(const QColor& actual, const QColor& expected, int tolerance = 1);
// For failure messages: "rgb(r,g,b)".
QByteArray Describe(const QColor& color);

// How an area of an image is drawn: its background (the colour most of its pixels have) and
// its ink (the colour in it that differs most from the background; the background again
// where nothing is written).
struct Look
{
    QColor background;
    QColor ink;
};
Look LookOf(const QImage& image, const QRect& area);
// The colour most pixels of `area` show, those inside `leftOut` not counted.
QColor Commonest(const QImage& image, const QRect& area, const QRect& leftOut = QRect());
// The contrast ratio of two colours by their relative luminance, from 1 (none) to 21.
double Contrast(const QColor& a, const QColor& b);
// Every label with a text that `window` shows (on the pages shown) whose ink stands out from
// its background by less than `minimum`, as "name "text": ink on background, ratio:1", probed
// in the rendered window as a whole, so that a label without a background of its own is
// measured against what lies behind it. A disabled label (a key that is not available) is
// drawn faint on purpose and not looked at. `shown` counts the labels looked at.
// The texts of the scenes in the window's graphics views are measured too (FaintSceneTexts).
QStringList FaintTexts(QWidget& window, double minimum, int* shown = nullptr);
// Every key of `window` (a push button with a caption, a tool button with an arrow) whose
// caption stands out from the key's background by less than `minimum`, as "name "caption": ink
// on background, ratio:1", probed in the rendered window inside the key's rim and padding
// (`inset` pixels on each side), where only the caption is drawn. A key that cannot be used is
// drawn faint on purpose and not looked at. `shown` counts the keys looked at.
QStringList FaintKeyCaptions(QWidget& window, double minimum, int inset, int* shown = nullptr);
// The lines of text drawn in `area`: one box for each band of rows that hold ink (bands fewer
// than three blank rows apart taken as one), as wide as the ink in it. Ink is what differs
// from the area's background by at least half as much as the colour that differs most, so a
// text drawn twice in other colours (dimmed and undimmed) gives the same boxes where it is
// laid out the same.
QVector<QRect> InkLines(const QImage& image, const QRect& area);
// Whether two sets of line boxes match, each edge within `tolerance` pixels.
bool SameLines(const QVector<QRect>& a, const QVector<QRect>& b, int tolerance = 1);
// For failure messages: "[x,y wxh; ...]".
QString Describe(const QVector<QRect>& lines);
// Every text that `window` shows dimmed with its screen (a label whose "brightness" is below
// 255) in other lines or another place than the same label shows it at full brightness, as
// "name "text" at brightness b: lines [...], at full brightness [...]": each such label is
// drawn once as it is and once at 255 (then set back), and the lines of ink in its contents
// are compared. A dimmed text laid out anew, wider or narrower, higher or lower, wrapped or
// cut, is found however well it reads.
QStringList DimmedTextsMoved(QWidget& window);
// Every control of the widgets embedded in `window`'s graphics views that cannot be told from
// what it stands on at `minimum`, as "name: what, colour on colour, ratio:1", probed in the
// view as drawn: a check box's box (the colour in it that differs most from the page around
// the check box: its rim, or its fill), a button's face (the colour most of it shows), a field's
// rim (the colour that differs most in the two pixels along its edge), and a table's grid (the
// line right of the first column in every row not chosen, against the row's cells). `shown`
// counts the controls looked at.
QStringList UnseenControls(QWidget& window, double minimum, int* shown = nullptr);
// Every text a graphics view shows of its scene that stands out from what is drawn behind it by
// less than `minimum`: a text item in its own colour against the colour most of its box shows
// in the view, and the labels, button captions and table cells of the widgets the scene
// embeds, in the view as drawn. A text item under an embedded widget or a filled box is not in sight.
QStringList FaintSceneTexts(QGraphicsView& view, double minimum, int* shown = nullptr);
}

// Fails the test with both colours when a colour is not near the expected one: within 1 per
// channel, or within `tolerance` for probes on thin antialiased lines.
#define COMPARE_COLOR_WITHIN(actual, expected, tolerance, where)                                       \
    do {                                                                                               \
        const QColor actual_ = (actual);                                                               \
        if (!WidgetImage::Near(actual_, (expected), (tolerance)))                                      \
            QFAIL(QByteArray(QByteArray(where) + " is " + WidgetImage::Describe(actual_) + ", expected " \
                             + WidgetImage::Describe(expected))                                        \
                      .constData());                                                                   \
    } while (false)
#define COMPARE_COLOR(actual, expected) COMPARE_COLOR_WITHIN(actual, expected, 1, #actual)
// Within 3 per channel: for probes on antialiased shapes and text-free label areas whose
// exact blend depends on the style.
#define COMPARE_COLOR_NEAR(actual, expected) COMPARE_COLOR_WITHIN(actual, expected, 3, #actual)
#define COMPARE_PIXEL_WITHIN(image, point, expected, tolerance)                                        \
    COMPARE_COLOR_WITHIN((image).pixelColor(point), expected, tolerance,                               \
                         "pixel at " + QByteArray::number((point).x()) + "," + QByteArray::number((point).y()))
#define COMPARE_PIXEL(image, point, expected) COMPARE_PIXEL_WITHIN(image, point, expected, 1)
