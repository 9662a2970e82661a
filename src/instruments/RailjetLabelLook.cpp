#include "RailjetLabelLook.h"

#include "InstrumentMath.h"
#include "TextContrast.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>
#include <cmath>

QFont RailjetLabelLook::ScaledFont(const QFont& font)
{
    QFont scaled(font);
    // A pixel-sized font reports no point size.
    if (font.pointSizeF() > 0)
        scaled.setPointSize(ScreenInfo::ScaledFontSize(font.pointSizeF()));
    return scaled;
}

void RailjetLabelLook::PaintFrame(QPainter& painter, const QSize& size, int frameFlag, const QColor& colour,
                                  int lineWidth)
{
    if (frameFlag == 0)
        return;
    painter.setPen(QPen(QBrush(colour, Qt::SolidPattern), lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, size.width(), size.height());
}

void RailjetLabelLook::PaintDimming(QPainter& painter, const QSize& size, int brightness)
{
    const QColor dimming = InstrumentMath::DimmingColor(brightness);
    if (dimming.alpha() > 0)
        painter.fillRect(0, 0, size.width(), size.height(), dimming);
}

bool RailjetLabelLook::DimsTextApart(const QLabel& label, int brightness)
{
    return brightness < 255 && label.isEnabled() && !label.text().isEmpty();
}

QColor RailjetLabelLook::CellColour(const QLabel& label)
{
    const QWidget* widget = &label;
    while (widget->parentWidget() && !widget->autoFillBackground() && !widget->isWindow())
        widget = widget->parentWidget();
    return widget->palette().color(widget->backgroundRole());
}

namespace {
// Where QLabel lays out its text: the contents less the margin, and less the indent on the
// side the text is aligned to; a label with a frame and no indent of its own keeps half an
// "x" there, less the margin.
QRect TextRect(const QLabel& label)
{
    const int margin = label.margin();
    QRect rect = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent <= 0)
        return rect;
    const Qt::Alignment align = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    if (align & Qt::AlignLeft)
        rect.setLeft(rect.left() + indent);
    if (align & Qt::AlignRight)
        rect.setRight(rect.right() - indent);
    if (align & Qt::AlignTop)
        rect.setTop(rect.top() + indent);
    if (align & Qt::AlignBottom)
        rect.setBottom(rect.bottom() - indent);
    return rect;
}

bool IsRichText(const QLabel& label)
{
    const Qt::TextFormat format = label.textFormat();
    return format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

// A rich text laid out as QLabel lays out its own document, so that only its colour differs
// from the undimmed label: no document margin, the label's alignment as the paragraphs'
// default, wrapped only where the label wraps, as wide as the text rectangle; moved down only
// where it is shorter than the rectangle (centred or at the bottom, as the label aligns), and
// cut at the rectangle's bottom where it is taller. `colour` where the text names none.
void DrawRichText(QPainter& painter, const QLabel& label, const QColor& colour)
{
    const QRect rect = TextRect(label);
    QTextDocument document;
    document.setDefaultFont(label.font());
    document.setHtml(label.text());
    QTextOption option = document.defaultTextOption();
    option.setAlignment(label.alignment());
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    document.setDefaultTextOption(option);
    document.setDocumentMargin(0);
    document.setTextWidth(rect.width());
    const double free = rect.height() - document.documentLayout()->documentSize().height();
    double top = rect.top();
    if (label.alignment() & Qt::AlignVCenter)
        top += std::max(free / 2, 0.0);
    else if (label.alignment() & Qt::AlignBottom)
        top += std::max(free, 0.0);
    const QRect placed = QRectF(rect.left(), top, rect.width(), rect.height()).toAlignedRect();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, colour);
    painter.save();
    painter.translate(placed.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), placed.size()));
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}
}

void RailjetLabelLook::PaintDimmedText(QPainter& painter, const QLabel& label, int frameFlag,
                                       const QColor& frameColour, int brightness)
{
    PaintFrame(painter, label.size(), frameFlag, frameColour, label.lineWidth());
    PaintDimming(painter, label.size(), brightness);
    QPalette palette = label.palette();
    const QColor given = palette.color(label.foregroundRole());
    const QColor colour = TextContrast::DimmedReadable(CellColour(label), given, brightness);
    painter.setFont(label.font());
    if (IsRichText(label)) {
        DrawRichText(painter, label, colour);
        return;
    }
    palette.setColor(label.foregroundRole(), colour);
    int flags = int(QStyle::visualAlignment(label.layoutDirection(), label.alignment()));
    if (label.wordWrap())
        flags |= Qt::TextWordWrap;
    label.style()->drawItemText(&painter, TextRect(label), flags, palette, true, label.text(), label.foregroundRole());
}
