/*
 * Helpers for widget tests that render widgets to images and read colours, line boxes of text and
 * contrast back out of the pixels. The basic probes (LookOf, Commonest, Farthest, Contrast) each
 * work on one grabbed image. The Faint and Unseen checks grab a window or a view's viewport once,
 * walk its labels, buttons, tables and scene items, and map each one's rectangle into that image.
 * They then report each item whose ink and background give a contrast below the caller's minimum,
 * and the optional shown counters tell a test how much was looked at. DimmedTextsMoved instead
 * grabs the window twice, changing the labels' brightness property in between, and compares the
 * InkLines boxes of the two images.
 */
#include "WidgetImage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QToolButton>
#include <QVariant>
#include <QWidget>
#include <climits>
#include <cmath>

namespace WidgetImage {

QImage Render(QWidget& widget, const QColor& fill)
{
    // Pixels the widget does not paint keep the fill colour. The window background is drawn only
    // when autoFillBackground is set; otherwise only the widget and its children are painted over
    // the fill.
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    const QWidget::RenderFlags flags =
        widget.autoFillBackground() ? QWidget::DrawWindowBackground | QWidget::DrawChildren : QWidget::DrawChildren;
    widget.render(&image, QPoint(), QRegion(), flags);
    return image;
}

QImage Render(QWidget& widget, const QSize& size, const QColor& fill)
{
    // Resizes first so the render uses the new size; the widget keeps that size after the call.
    widget.resize(size);
    return Render(widget, fill);
}

QPoint Polar(const QPointF& centre, double scale, double radius, double degrees)
{
    // Angle 0 points up and grows clockwise because image y grows downward. With centre (50,50),
    // scale 2 and radius 10, 0 degrees gives (50,30) and 90 degrees gives (70,50), each coordinate
    // rounded to the nearest pixel.
    const double phi = degrees * M_PI / 180;
    return QPoint(int(std::lround(centre.x() + scale * radius * std::sin(phi))),
                  int(std::lround(centre.y() - scale * radius * std::cos(phi))));
}

QPoint PolarFromX(const QPointF& centre, double scale, double radius, double degrees)
{
    // Adding 90 moves the zero direction from straight up to the positive x axis: with centre
    // (50,50), scale 2 and radius 10, 0 degrees here gives (70,50).
    return Polar(centre, scale, radius, degrees + 90);
}

QColor Brightest(const QImage& image, const QPoint& point, int radius)
{
    // Scans the square of side 2·radius+1 row by row, so radius 1 reads 3×3 pixels. Pixels outside
    // the image are skipped, and ties keep the first pixel found. Black comes back when no pixel
    // of the square lies in the image; best starting at -1 makes a black first pixel count too.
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
    // Alpha is not compared, and each channel is checked separately, so tolerance 0 demands equal
    // RGB.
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
    // Counts each exact ARGB value only in the part of `area` inside the image.
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    // The background is the value with the highest count; among equal counts the winner depends on
    // QHash iteration order.
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    // Sum of absolute red, green and blue differences, from 0 to 765; alpha is ignored.
    auto distance = [background](QRgb c) {
        return qAbs(qRed(c) - qRed(background)) + qAbs(qGreen(c) - qGreen(background))
               + qAbs(qBlue(c) - qBlue(background));
    };
    // Starting from the background makes the ink the background itself when every pixel has that
    // colour. Example: white with grey antialiasing and black glyph cores gives white background
    // and black ink, since black is 765 away and grey less.
    QRgb ink = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (distance(it.key()) > distance(ink))
            ink = it.key();
    return {QColor(background), QColor(ink)};
}

QColor Commonest(const QImage& image, const QRect& area, const QRect& leftOut)
{
    // Pixels inside `leftOut` are skipped; the default empty QRect contains no point, so then all
    // of `area` counts. `area` is read as given, without clipping to the image.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!leftOut.contains(x, y))
                ++counts[image.pixel(x, y)];
    // Same choice as in LookOf: the highest count, with ties decided by hash order.
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(most))
            most = it.key();
    return QColor(most);
}

double Contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        // Each channel is scaled to 0..1 and linearised, by a plain division at or below 0.03928
        // and by a 2.4 power curve above it.
        auto linear = [](int channel) {
            const double v = channel / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        // Weights 0.2126, 0.7152 and 0.0722 for red, green and blue give the luminance from 0 to
        // 1.
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    // Adding 0.05 to both keeps the ratio finite for black, and dividing brighter by darker makes
    // it at least 1. Example: white gives 1.05 and black 0.05, so 21; equal colours give 1.
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

namespace {
int Distance(QRgb a, QRgb b)
{
    // The same sum of channel differences as LookOf's lambda, for raw QRgb values.
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}
}

QVector<QRect> InkLines(const QImage& image, const QRect& area)
{
    // Clipping first means rows and columns outside the image are never read.
    const QRect inside = area.intersected(image.rect());
    const Look look = LookOf(image, inside);
    const QRgb background = look.background.rgb();
    // full is the largest difference found in the area, and a pixel is ink when its distance is at
    // least half of it, so fainter antialiased edges are left out. Example: black on white gives
    // full 765, and a pixel counts at distance 383 or more.
    const int full = Distance(look.ink.rgb(), background);
    QVector<QRect> lines;
    // An area of a single colour has no ink and gives no lines.
    if (full == 0)
        return lines;
    // Rows fewer than three blank rows apart belong to one line: an umlaut's dots stand one
    // or two rows above their letter, and which of those rows hold half the ink's colour
    // depends on the colour the text is drawn in.
    const int gap = 3;
    QRect band;
    // blank counts consecutive rows without ink; band is the line being built, null until its
    // first inked row.
    int blank = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        int left = INT_MAX;
        int right = -1;
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (2 * Distance(image.pixel(x, y), background) >= full) {
                left = qMin(left, x);
                right = x;
            }
        if (right < 0) {
            // The band closes exactly when the third consecutive blank row is reached; later blank
            // rows only keep counting. Example: ink on rows 10–18, blank rows 19–20 and ink on
            // 21–25 give one band 10–25, while a third blank row would have closed 10–18.
            if (++blank == gap && !band.isNull()) {
                lines << band;
                band = QRect();
            }
            continue;
        }
        blank = 0;
        const QRect row(QPoint(left, y), QPoint(right, y));
        // Each inked row widens the band by union, so a line's box spans the widest ink of any of
        // its rows.
        band = band.isNull() ? row : band.united(row);
    }
    // A band still open at the bottom of the area is kept.
    if (!band.isNull())
        lines << band;
    return lines;
}

bool SameLines(const QVector<QRect>& a, const QVector<QRect>& b, int tolerance)
{
    // Lines are paired by position, so different counts never match and order matters; each of the
    // four edges is compared on its own.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (qAbs(a[i].left() - b[i].left()) > tolerance || qAbs(a[i].right() - b[i].right()) > tolerance
            || qAbs(a[i].top() - b[i].top()) > tolerance || qAbs(a[i].bottom() - b[i].bottom()) > tolerance)
            return false;
    return true;
}

QString Describe(const QVector<QRect>& lines)
{
    QStringList boxes;
    // Each box as x,y and width×height, joined by semicolons inside brackets; an empty list gives
    // "[]".
    for (const QRect& line : lines)
        boxes << QString("%1,%2 %3x%4").arg(line.x()).arg(line.y()).arg(line.width()).arg(line.height());
    return "[" + boxes.join("; ") + "]";
}

namespace {
QString Faint(const QString& name, const QString& text, const QColor& ink, const QColor& background)
{
    // Ink and background are printed as #rrggbb names, and the ratio with two decimals.
    return QString("%1 \"%2\": %3 on %4, %5:1")
        .arg(name, text, ink.name(), background.name())
        .arg(Contrast(ink, background), 0, 'f', 2);
}

// Whether an embedded widget or a filled box lies over the middle of `item`.
bool Covered(const QGraphicsItem& item)
{
    // Only the centre of the item's scene box is tested. Items at that point are walked topmost
    // first until the item itself turns up, so only items stacked above it can cover it.
    const QPointF middle = item.sceneBoundingRect().center();
    for (QGraphicsItem* above : item.scene()->items(middle, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder)) {
        if (above == &item)
            return false;
        if (!above->isVisible())
            continue;
        // Any visible embedded widget over the centre counts, whatever it paints; a rectangle item
        // counts only with a brush, so an outline-only box leaves the text in sight.
        if (qgraphicsitem_cast<QGraphicsProxyWidget*>(above))
            return true;
        if (auto* box = qgraphicsitem_cast<QGraphicsRectItem*>(above))
            if (box->brush().style() != Qt::NoBrush)
                return true;
    }
    return false;
}

// `rect` of `child` (the widget `proxy` embeds, or a widget inside it) as `view` shows it.
QRect InView(QGraphicsView& view, const QImage& image, QGraphicsProxyWidget& proxy, QWidget* child,
             const QRect& rect)
{
    // Only the top-left corner is mapped into the embedded widget, keeping the size; then the
    // proxy maps to the scene and the view to viewport pixels. The bounding box is clipped to the
    // grabbed image and is empty when off view.
    const QRectF inWidget(child->mapTo(proxy.widget(), rect.topLeft()), QSizeF(rect.size()));
    return view.mapFromScene(proxy.mapRectToScene(inWidget)).boundingRect().intersected(image.rect());
}

// The colour in `area` that differs most from `reference`.
QColor Farthest(const QImage& image, const QRect& area, const QColor& reference)
{
    // Starting from the reference makes an area that shows only that colour, or an empty area,
    // give the reference back; ties keep the first pixel in row order.
    QRgb farthest = reference.rgb();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Distance(image.pixel(x, y), reference.rgb()) > Distance(farthest, reference.rgb()))
                farthest = image.pixel(x, y);
    return QColor(farthest);
}

// The colour most of the three pixels around `area` show: what a control stands on.
QColor Around(const QImage& image, const QRect& area)
{
    // The area grown by three pixels on each side and clipped to the image, with the area itself
    // left out, leaves a ring whose commonest colour is taken.
    return WidgetImage::Commonest(image, area.adjusted(-3, -3, 3, 3).intersected(image.rect()), area);
}

// The two pixels inside each edge of `area`.
QColor FarthestAlongEdge(const QImage& image, const QRect& area, const QColor& reference)
{
    // Top, bottom, left and right strips, each two pixels deep along the full side; the corners
    // are read twice, which cannot change the result.
    const QRect edges[] = {QRect(area.left(), area.top(), area.width(), 2),
                           QRect(area.left(), area.bottom() - 1, area.width(), 2),
                           QRect(area.left(), area.top(), 2, area.height()),
                           QRect(area.right() - 1, area.top(), 2, area.height())};
    // Keeps the strip result farthest from the reference; a rim in the reference colour on every
    // edge gives the reference and contrast 1.
    QColor farthest = reference;
    for (const QRect& edge : edges) {
        const QColor found = Farthest(image, edge, reference);
        if (Distance(found.rgb(), reference.rgb()) > Distance(farthest.rgb(), reference.rgb()))
            farthest = found;
    }
    return farthest;
}

// The controls of the widget `proxy` embeds, as UnseenControls measures them.
QStringList UnseenEmbedded(QGraphicsView& view, const QImage& image, QGraphicsProxyWidget& proxy, double minimum,
                           int* shown)
{
    QWidget* widget = proxy.widget();
    QStringList unseen;
    // Every measurement raises *shown, so a table adds one per row it checks; shown is
    // dereferenced without a check.
    auto measure = [&](QWidget* control, const QString& what, const QColor& drawn, const QColor& page) {
        ++*shown;
        if (Contrast(drawn, page) < minimum)
            unseen << QString("%1: %2, %3 on %4, %5:1")
                          .arg(control->objectName(), what, drawn.name(), page.name())
                          .arg(Contrast(drawn, page), 0, 'f', 2);
    };
    QList<QWidget*> controls = widget->findChildren<QWidget*>();
    // The embedded widget is checked first, because findChildren lists only its descendants.
    controls.prepend(widget);
    for (QWidget* control : controls) {
        // A control that cannot be used is drawn faint on purpose.
        if (!control->isVisibleTo(widget) || !control->isEnabled())
            continue;
        const QRect area = InView(view, image, proxy, control, control->rect());
        // Controls whose box falls wholly outside the viewport are skipped.
        if (area.isEmpty())
            continue;
        // Tested before QAbstractButton because a check box is also one; in the other order check
        // boxes would be measured by their face. The indicator rectangle comes from the style, and
        // its colour farthest from the page stands for the box.
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            const QColor page = Around(image, area);
            measure(box, box->isChecked() ? "checked box" : "unchecked box",
                    Farthest(image, InView(view, image, proxy, box, indicator), page), page);
        } else if (qobject_cast<QAbstractButton*>(control)) {
            // Three pixels in from each side leave the button's border out, so the commonest
            // colour there is the face, compared with the ring around the whole button.
            const QRect face = InView(view, image, proxy, control, control->rect().adjusted(3, 3, -3, -3));
            measure(control, "face", LookOf(image, face).background, Around(image, area));
        } else if (qobject_cast<QLineEdit*>(control)) {
            const QColor page = Around(image, area);
            // A field is judged by its edge: the colour along its sides farthest from the
            // surrounding ring.
            measure(control, "rim", FarthestAlongEdge(image, area, page), page);
        } else if (auto* table = qobject_cast<QTableView*>(control)) {
            // Needs a drawn grid, a model and a second column, since the measured line is the one
            // right of column 0.
            if (!table->showGrid() || !table->model() || table->model()->columnCount() < 2)
                continue;
            QWidget* port = table->viewport();
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                // Selected rows are skipped, as their selection colours take the place of the cell
                // background the line is compared with.
                if (table->selectionModel() && table->selectionModel()->isRowSelected(row, QModelIndex()))
                    continue;
                const QRect cell = table->visualRect(table->model()->index(row, 0)).intersected(port->rect());
                // Rows clipped to fewer than four pixels are skipped.
                if (cell.height() < 4)
                    continue;
                // A one-pixel column just right of the cell, covering its middle half: a cell at
                // top 20 with height 24 gives rows 26 to 37, away from the cell's top and bottom
                // edges.
                const QRect line(cell.right() + 1, cell.top() + cell.height() / 4, 1, cell.height() / 2);
                // The cell's commonest colour in the view is what the grid line must stand out
                // from.
                const QColor cells = LookOf(image, InView(view, image, proxy, port, cell)).background;
                measure(table, QString("grid in row %1").arg(row),
                        Farthest(image, InView(view, image, proxy, port, line), cells), cells);
            }
        }
    }
    return unseen;
}

// The texts of the widget a proxy embeds: its labels as it draws them itself, and the captions
// of its buttons (the widget itself may be one) and the cells of its tables where the view
// shows them.
QStringList FaintEmbedded(QGraphicsView& view, const QImage& image, QGraphicsProxyWidget& proxy, double minimum,
                          int* shown)
{
    QWidget* widget = proxy.widget();
    int labels = 0;
    // Labels are checked by FaintTexts in the embedded widget's own grab, not in the view, and
    // their count is added to *shown.
    QStringList faint = FaintTexts(*widget, minimum, &labels);
    *shown += labels;
    auto inView = [&](QWidget* child, const QRect& rect) { return InView(view, image, proxy, child, rect); };
    auto measure = [&](const QString& name, const QString& text, const QRect& area) {
        ++*shown;
        const Look look = LookOf(image, area);
        if (Contrast(look.ink, look.background) < minimum)
            faint << Faint(name, text, look.ink, look.background);
    };
    QList<QAbstractButton*> buttons = widget->findChildren<QAbstractButton*>();
    // The embedded widget may itself be a button, which findChildren would not list.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        buttons.prepend(button);
    // Buttons with blank text or hidden within the embedded widget are skipped; each other one is
    // measured by LookOf over its whole box in the view.
    for (QAbstractButton* button : buttons)
        if (!button->text().trimmed().isEmpty() && button->isVisibleTo(widget))
            measure(button->objectName(), button->text(), inView(button, button->rect()));
    for (QTableView* table : widget->findChildren<QTableView*>()) {
        if (!table->isVisibleTo(widget) || !table->model())
            continue;
        const QAbstractItemModel& model = *table->model();
        // Every cell of the model is tried. Cells scrolled out of the viewport clip to empty and
        // are skipped, as are blank texts, and names read as table[row,column].
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column) {
                const QModelIndex index = model.index(row, column);
                const QString text = index.data().toString();
                const QRect cell = table->visualRect(index).intersected(table->viewport()->rect());
                if (!text.trimmed().isEmpty() && !cell.isEmpty())
                    measure(QString("%1[%2,%3]").arg(table->objectName()).arg(row).arg(column), text,
                            inView(table->viewport(), cell));
            }
    }
    return faint;
}
}

QStringList DimmedTextsMoved(QWidget& window)
{
    // Each dimmed label, mapped to its level so that the level can be restored.
    QHash<QLabel*, int> levels;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const QVariant level = label->property("brightness");
        if (level.isValid() && level.toInt() < 255 && label->isVisibleTo(&window)
            && !label->text().trimmed().isEmpty())
            levels.insert(label, level.toInt());
    }
    if (levels.isEmpty())
        return {};
    // Both grabs are taken before any level is restored, first as shown and then with every dimmed
    // label at 255, so the two images differ only in those labels' brightness.
    const QImage dimmed = window.grab().toImage();
    for (auto it = levels.cbegin(); it != levels.cend(); ++it)
        it.key()->setProperty("brightness", 255);
    const QImage full = window.grab().toImage();
    // Each label gets back the exact level it had.
    for (auto it = levels.cbegin(); it != levels.cend(); ++it)
        it.key()->setProperty("brightness", it.value());
    QStringList moved;
    for (auto it = levels.cbegin(); it != levels.cend(); ++it) {
        QLabel* label = it.key();
        // Inside the frame the label may draw along its edges.
        const int edge = label->lineWidth() + 1;
        // The contents rect is shrunk by lineWidth+1 pixels on each side, so a line width of 1
        // trims two pixels, and is then moved to window coordinates.
        const QRect area = label->contentsRect()
                               .adjusted(edge, edge, -edge, -edge)
                               .translated(label->mapTo(&window, QPoint(0, 0)));
        const QVector<QRect> asDimmed = InkLines(dimmed, area);
        const QVector<QRect> asFull = InkLines(full, area);
        // Uses the default tolerance of one pixel per edge; a change in the number of lines, or a
        // shift beyond that, is reported with both box lists.
        if (!SameLines(asDimmed, asFull))
            moved << QString("%1 \"%2\" at brightness %3: lines %4, at full brightness %5")
                         .arg(label->objectName(), label->text().simplified())
                         .arg(it.value())
                         .arg(Describe(asDimmed), Describe(asFull));
    }
    return moved;
}

QStringList UnseenControls(QWidget& window, double minimum, int* shown)
{
    QStringList unseen;
    int count = 0;
    // Each visible view with a scene is grabbed once from its viewport, and each proxy in it is
    // measured in that image when the proxy and its widget are both visible.
    for (QGraphicsView* view : window.findChildren<QGraphicsView*>()) {
        if (!view->isVisibleTo(&window) || !view->scene())
            continue;
        const QImage image = view->viewport()->grab().toImage();
        for (QGraphicsItem* item : view->scene()->items()) {
            auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(item);
            if (proxy && proxy->isVisible() && proxy->widget() && proxy->widget()->isVisible())
                unseen << UnseenEmbedded(*view, image, *proxy, minimum, &count);
        }
    }
    // The total is written only when the caller passes a counter.
    if (shown)
        *shown = count;
    return unseen;
}

QStringList FaintSceneTexts(QGraphicsView& view, double minimum, int* shown)
{
    QStringList faint;
    int count = 0;
    QGraphicsScene* scene = view.scene();
    // Without a scene nothing is measured and *shown is left as it was.
    if (!scene)
        return faint;
    const QImage image = view.viewport()->grab().toImage();
    for (QGraphicsItem* item : scene->items()) {
        if (!item->isVisible())
            continue;
        // Embedded widgets go to FaintEmbedded and are never measured as text items.
        if (auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(item)) {
            if (proxy->widget() && proxy->widget()->isVisible())
                faint << FaintEmbedded(view, image, *proxy, minimum, &count);
            continue;
        }
        auto* text = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item);
        // Only simple text items are measured; other item types, blank texts and covered texts are
        // skipped.
        if (!text || text->text().trimmed().isEmpty() || Covered(*text))
            continue;
        const QRect area = view.mapFromScene(text->sceneBoundingRect()).boundingRect().intersected(image.rect());
        if (area.isEmpty())
            continue;
        ++count;
        // The ink is the item's brush colour, not a pixel, so antialiasing and thin strokes do not
        // lower the result; the background is the commonest colour of its box in the view.
        const QColor ink = text->brush().color();
        const QColor background = LookOf(image, area).background;
        if (Contrast(ink, background) < minimum)
            faint << Faint("scene text", text->text(), ink, background);
    }
    if (shown)
        *shown = count;
    return faint;
}

QStringList FaintKeyCaptions(QWidget& window, double minimum, int inset, int* shown)
{
    const QImage image = window.grab().toImage();
    QStringList faint;
    int count = 0;
    for (QAbstractButton* key : window.findChildren<QAbstractButton*>()) {
        auto* tool = qobject_cast<QToolButton*>(key);
        // A tool button counts as captioned by its arrow alone, whatever its text; any other
        // button by non-blank text.
        const bool captioned = tool ? tool->arrowType() != Qt::NoArrow : !key->text().trimmed().isEmpty();
        if (!captioned || !key->isVisibleTo(&window) || !key->isEnabled())
            continue;
        ++count;
        // Inset on all sides, then moved to window coordinates: a key of 80×30 with inset 5 is
        // probed over a 70×20 box.
        const QRect inside =
            key->rect().adjusted(inset, inset, -inset, -inset).translated(key->mapTo(&window, QPoint(0, 0)));
        const Look look = LookOf(image, inside);
        if (Contrast(look.ink, look.background) < minimum)
            faint << Faint(key->objectName(), key->text(), look.ink, look.background);
    }
    if (shown)
        *shown = count;
    return faint;
}

QStringList FaintTexts(QWidget& window, double minimum, int* shown)
{
    const QImage image = window.grab().toImage();
    QStringList faint;
    int count = 0;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // Blank, hidden or disabled labels are neither measured nor counted.
        if (label->text().trimmed().isEmpty() || !label->isVisibleTo(&window) || !label->isEnabled())
            continue;
        ++count;
        const QRect inside = label->contentsRect().translated(label->mapTo(&window, QPoint(0, 0)));
        const Look look = LookOf(image, inside);
        if (Contrast(look.ink, look.background) < minimum)
            faint << Faint(label->objectName(), label->text(), look.ink, look.background);
    }
    // Each visible view's scene texts are added with their own count; hidden views are skipped
    // entirely.
    for (QGraphicsView* view : window.findChildren<QGraphicsView*>()) {
        if (!view->isVisibleTo(&window))
            continue;
        int texts = 0;
        faint << FaintSceneTexts(*view, minimum, &texts);
        count += texts;
    }
    if (shown)
        *shown = count;
    return faint;
}
}
