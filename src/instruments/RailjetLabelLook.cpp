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
// Where QLabel lays out a plain text: the contents less the margin, and less the indent on
// the side the text is aligned to.
QRect TextRect(const QLabel& label)
{
    const int margin = label.margin();
    QRect rect = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent <= 0)
        return rect;
    const Qt::Alignment align = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    if (align & Qt::AlignLeft)
        rect.setLeft(rect.left() + indent);
    else if (align & Qt::AlignRight)
        rect.setRight(rect.right() - indent);
    if (align & Qt::AlignTop)
        rect.setTop(rect.top() + indent);
    else if (align & Qt::AlignBottom)
        rect.setBottom(rect.bottom() - indent);
    return rect;
}

bool IsRichText(const QLabel& label)
{
    const Qt::TextFormat format = label.textFormat();
    return format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

// A rich text as a document across the label's width, its paragraphs aligned as they say,
// placed up or down as the label aligns, in `colour` where it names no colour of its own.
void DrawRichText(QPainter& painter, const QLabel& label, const QRect& rect, const QColor& colour)
{
    QTextDocument document;
    document.setDefaultFont(label.font());
    document.setHtml(label.text());
    document.setTextWidth(rect.width());
    double top = rect.top();
    const double free = rect.height() - document.size().height();
    if (label.alignment() & Qt::AlignVCenter)
        top += free / 2;
    else if (label.alignment() & Qt::AlignBottom)
        top += free;
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, colour);
    painter.save();
    painter.translate(rect.left(), top);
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
        DrawRichText(painter, label, TextRect(label), colour);
        return;
    }
    palette.setColor(label.foregroundRole(), colour);
    int flags = int(QStyle::visualAlignment(label.layoutDirection(), label.alignment()));
    if (label.wordWrap())
        flags |= Qt::TextWordWrap;
    label.style()->drawItemText(&painter, TextRect(label), flags, palette, true, label.text(), label.foregroundRole());
}
