#include "ValueBar.h"

#include "InstrumentFont.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
const QColor PositiveColour(0, 0, 255);
const QColor NegativeColour(255, 255, 0);

int Trunc(double value) { return static_cast<int>(std::trunc(value)); }
}

ValueBar::ValueBar(QWidget* parent) : QLabel(parent), caption(new QLabel(this))
{
    caption->setFrameShape(QFrame::WinPanel);
    caption->setFrameShadow(QFrame::Raised);
    caption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    caption->hide();
    caption->setFont(InstrumentFont::InPixels(font()));
}

void ValueBar::setRange(int minimum, int maximum)
{
    rangeMinimum = minimum;
    rangeMaximum = maximum;
    computeLayout();
    moveCaption();
    update();
}

void ValueBar::setValue(int value)
{
    currentValue = value;
    update();
}

void ValueBar::setUnit(const QString& text)
{
    unit = text;
    update();
}

void ValueBar::setMarkerSide(int side)
{
    markerSide = side;
    update();
}

void ValueBar::setMarkerShape(int shape)
{
    markerShape = shape;
    update();
}

void ValueBar::setTickSteps(int minor, int major)
{
    minorStep = minor;
    majorStep = major;
}

void ValueBar::setMarkerVisible(bool visible) { markerVisible = visible; }

void ValueBar::setMarkerValue(int value) { markerValue = value; }

void ValueBar::setFont(const QFont& font)
{
    // The layout is taken before the font changes, as the screens were designed with it.
    computeLayout();
    QWidget::setFont(font);
    // Also when the font came the same (no change event): the caption follows the bar.
    caption->setFont(InstrumentFont::InPixels(this->font()));
    moveCaption();
    update();
}

void ValueBar::setText(const QString& text)
{
    caption->setText(text);
    QLabel::setText(QString());
    const int textWidth = QFontMetrics(caption->font()).horizontalAdvance(text);
    if (width() < textWidth + 4 * margin())
        setMinimumWidth(textWidth + 4 * margin());
    caption->setMinimumWidth(textWidth);
    moveCaption();
    if (!text.isEmpty())
        caption->show();
    update();
}

int ValueBar::minimumHeightForScale() const
{
    if (caption->text().isEmpty())
        return 0;
    const QFontMetrics metrics(ScaleFont());
    // The caption takes its size hint when it is shown.
    return ValueBarGeometry::MinimumHeight(margin(), metrics.height(), metrics.ascent(), caption->sizeHint().height());
}

QFont ValueBar::ScaleFont() const { return InstrumentFont::InPixels(font()); }

void ValueBar::changeEvent(QEvent* event)
{
    // A font given to the bar, or inherited from its form, reaches the caption in pixels.
    if (event->type() == QEvent::FontChange)
        caption->setFont(InstrumentFont::InPixels(font()));
    QLabel::changeEvent(event);
}

void ValueBar::computeLayout()
{
    const QFontMetrics metrics(ScaleFont());
    layout = ValueBarGeometry::ComputeLayout(margin(), metrics.horizontalAdvance(QString::number(rangeMaximum)),
                                             metrics.height(), caption->height());
}

void ValueBar::moveCaption() { caption->move(margin(), height() - caption->height() - margin()); }

void ValueBar::resizeEvent(QResizeEvent* event)
{
    setMinimumWidth(caption->width() + 4 * margin());
    moveCaption();
    QLabel::resizeEvent(event);
}

bool ValueBar::FaceKey::operator==(const FaceKey& o) const
{
    return size == o.size && pixelRatio == o.pixelRatio && frameStyle == o.frameStyle && lineWidth == o.lineWidth
           && midLineWidth == o.midLineWidth && style == o.style && margin == o.margin && left == o.left && top == o.top
           && right == o.right && bottom == o.bottom && minimum == o.minimum && maximum == o.maximum
           && minorStep == o.minorStep && majorStep == o.majorStep && unit == o.unit && font == o.font
           && palette == o.palette && colorGroup == o.colorGroup;
}

ValueBar::FaceKey ValueBar::currentFaceKey() const
{
    FaceKey key;
    key.size = size();
    key.pixelRatio = devicePixelRatioF();
    key.frameStyle = frameStyle();
    key.lineWidth = lineWidth();
    key.midLineWidth = midLineWidth();
    key.style = style();
    key.margin = margin();
    key.left = layout.left;
    key.top = layout.top;
    key.right = layout.right;
    key.bottom = layout.bottom;
    key.minimum = rangeMinimum;
    key.maximum = rangeMaximum;
    key.minorStep = minorStep;
    key.majorStep = majorStep;
    key.unit = unit;
    key.font = font();
    key.palette = palette().cacheKey();
    key.colorGroup = palette().currentColorGroup();
    return key;
}

const QPixmap& ValueBar::face()
{
    const FaceKey key = currentFaceKey();
    if (faceCache.isNull() || !(faceKey == key)) {
        faceKey = key;
        faceCache = QPixmap(size() * key.pixelRatio);
        faceCache.setDevicePixelRatio(key.pixelRatio);
        faceCache.fill(Qt::transparent);
        QPainter painter(&faceCache);
        // The label part: its own text is always empty, so only the QFrame frame shows.
        drawFrame(&painter);
        setupPainter(painter);
        paintFace(painter);
    }
    return faceCache;
}

void ValueBar::setupPainter(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(width() / double(ValueBarGeometry::Width), height() / double(ValueBarGeometry::Height));
    painter.setBrush(Qt::NoBrush);
}

void ValueBar::paintFace(QPainter& painter) const
{
    drawBarFrame(painter, ValueBarGeometry::Frame(layout, margin()));
    drawUnit(painter);
    drawScale(painter);
}

void ValueBar::paintEvent(QPaintEvent*)
{
    moveCaption();
    if (width() <= 0 || height() <= 0)
        return;

    const QRectF fill = ValueBarGeometry::FillRect(layout, margin(), currentValue, rangeMinimum, rangeMaximum);
    QPainter painter(this);
    if (fill.isNull() || fill.top() >= layout.top) {
        // A fill inside the bar never meets the unit or the scale: the kept face can go
        // first and the fill over it.
        painter.drawPixmap(0, 0, face());
        setupPainter(painter);
        drawFill(painter, fill);
    } else {
        // A value far beyond the range reaches over the unit, which is drawn over the fill.
        drawFrame(&painter);
        setupPainter(painter);
        drawBarFrame(painter, ValueBarGeometry::Frame(layout, margin()));
        drawFill(painter, fill);
        drawUnit(painter);
        drawScale(painter);
    }
    drawMarker(painter);
}

void ValueBar::drawBarFrame(QPainter& painter, const ValueBarFrame& f) const
{
    const QPalette& look = palette();
    painter.setPen(QPen(look.color(QPalette::Dark), 1));
    painter.drawLine(f.x0, f.top, f.x1, f.top);
    painter.drawLine(f.x0, f.top, f.x0, f.y1);
    painter.setPen(QPen(look.color(QPalette::Light), 1));
    painter.drawLine(f.x1, f.top, f.x1, f.y1);
    painter.drawLine(f.x1, f.y1, f.x0, f.y1);
    painter.setPen(QPen(look.color(QPalette::Shadow), 1));
    painter.drawLine(f.innerLeft, f.innerTop, f.innerRight, f.innerTop);
    painter.drawLine(f.innerLeft, f.innerTop, f.innerLeft, f.innerBottom);
    painter.setPen(QPen(look.color(QPalette::Midlight), 1));
    painter.drawLine(f.innerRight, f.innerTop, f.innerRight, f.innerBottom);
    painter.drawLine(f.innerRight, f.innerBottom, f.innerLeft, f.innerBottom);
}

void ValueBar::drawFill(QPainter& painter, const QRectF& fill) const
{
    if (fill.isNull())
        return;
    // The rectangle with its one-unit outline in the same colour, filled as one shape:
    // half the cost of stroking the outline under the bar's uneven scale.
    const QColor colour = currentValue > 0 ? PositiveColour : NegativeColour;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRect(fill.adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.restore();
}

void ValueBar::drawUnit(QPainter& painter) const
{
    const QFont scaleFont = ScaleFont();
    painter.setFont(scaleFont);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    const QFontMetrics metrics(scaleFont);
    const int baseline = metrics.height() / 2 + margin();
    drawUpright(painter, QRectF(margin(), baseline - metrics.ascent(), metrics.horizontalAdvance(unit), metrics.height()),
                Qt::AlignLeft | Qt::AlignVCenter, unit);
}

void ValueBar::drawUpright(QPainter& painter, const QRectF& box, int flags, const QString& text) const
{
    // The field is scaled unevenly to the widget (wider than tall or the other way round):
    // text drawn through that scale would be squeezed. It is drawn at the smaller of the two
    // scales instead, in its own proportions, which keeps it inside the room the field gives it.
    const QTransform field = painter.transform();
    const double scale = std::min(std::abs(field.m11()), std::abs(field.m22()));
    if (!(scale > 0)) {
        painter.drawText(box, flags, text);
        return;
    }
    const QRectF onWidget = field.mapRect(box);
    painter.save();
    painter.setTransform(QTransform::fromTranslate(onWidget.left(), onWidget.top()));
    painter.scale(scale, scale);
    painter.drawText(QRectF(0, 0, onWidget.width() / scale, onWidget.height() / scale), flags, text);
    painter.restore();
}

void ValueBar::drawScale(QPainter& painter) const
{
    const QVector<ValueBarTick> ticks =
        ValueBarGeometry::ScaleTicks(layout, margin(), rangeMinimum, rangeMaximum, minorStep, majorStep);
    const QFontMetrics metrics(ScaleFont());
    const int textWidth = metrics.horizontalAdvance(QString::number(rangeMaximum));
    const int textHeight = metrics.height();
    const int halfText = textHeight / 2;  // whole units, like the ticks
    const int left = layout.left;
    for (const ValueBarTick& tick : ticks) {
        const int y = Trunc(tick.y);
        if (tick.numbered) {
            painter.drawLine(left + 1, y, left + 9, y);
            drawUpright(painter, QRect(margin(), Trunc(tick.y - halfText), textWidth, textHeight),
                        Qt::AlignRight | Qt::AlignVCenter, QString::number(tick.value));
        } else {
            painter.drawLine(left + 5, y, left + 9, y);
        }
    }
}

void ValueBar::drawMarker(QPainter& painter) const
{
    if (!markerVisible || !ValueBarGeometry::HasSpan(rangeMinimum, rangeMaximum))
        return;
    const double y = ValueBarGeometry::MarkerY(layout, margin(), markerValue, rangeMinimum, rangeMaximum);
    const QPolygonF shape = ValueBarGeometry::MarkerPolygon(layout, markerSide, markerShape, y);
    if (shape.isEmpty())
        return;
    QPainterPath path;
    path.addPolygon(shape);
    path.closeSubpath();
    painter.fillPath(path, markerValue >= 0 ? PositiveColour : NegativeColour);
}
