/*
 * Builds a text item and keeps its stored font and property rows in step with the
 * QGraphicsTextItem. Every edit that can change the text's size, meaning the text, font, point
 * size, bold and italic, goes through ApplyFont. ApplyFont sets the font, rewrites the font, size
 * and position rows from the item and resizes the selection frame. Colour and position edits
 * change the item directly, and PositionChanged only writes the position rows.
 */
#include "CabItemText.h"

#include "ModelCabWindowItem.h"

#include <QColor>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>

namespace {
// Indices of the rows in the order the constructor adds them.
enum TextRow {
    RowName = 0,
    RowText = 1,
    RowFont = 2,
    RowFamily = 3,
    RowPointSize = 4,
    RowBold = 5,
    RowItalic = 6,
    RowColor = 7,
    RowSize = 8,
    RowWidth = 9,
    RowHeight = 10,
    RowPos = 11,
    RowX = 12,
    RowY = 13,
};

// Any weight above Medium counts as bold, so DemiBold and heavier show as checked.
bool IsBold(const QFont& font)
{
    return font.weight() > QFont::Medium;
}

bool IsItalic(const QFont& font)
{
    // Any style other than normal, oblique included, shows as italic.
    return font.style() != QFont::StyleNormal;
}
}

CabItemText::CabItemText(QObject* parent, QString text, QString name, QSize size)
    : CabWindowItem(parent, TypeText, std::move(name), size)
{
    classLabel = "Text";
    auto* textItem = new QGraphicsTextItem();
    textItem->setPlainText(text);
    textItem->setPos(0, 0);
    textItem->setZValue(1);
    graphicsItem = textItem;

    // The stored font starts as the item's default font, and the font rows are filled from it.
    font = textItem->font();
    const QRectF bounds = textItem->boundingRect();
    const QPointF pos = textItem->pos();
    AddRow(ModelCabWindowItem::EditText, "Object Name", this->name);
    AddRow(ModelCabWindowItem::EditText, "Text", text);
    AddRow(ModelCabWindowItem::EditFont, "Font", font, false, true);
    AddRow(ModelCabWindowItem::EditText, "Font Family", font.family(), true);
    AddRow(ModelCabWindowItem::EditText, "Font Size", font.pointSize());
    AddRow(ModelCabWindowItem::EditCheckBox, "Font Bold", IsBold(font));
    AddRow(ModelCabWindowItem::EditCheckBox, "Font Italic", IsItalic(font));
    AddRow(ModelCabWindowItem::EditColor, "Font Color", textItem->defaultTextColor());
    AddRow(ModelCabWindowItem::EditText, "Size", GroupText(bounds.width(), bounds.height()), true, true);
    AddRow(ModelCabWindowItem::EditText, "Size Width", bounds.width());
    AddRow(ModelCabWindowItem::EditText, "Size Height", bounds.height());
    AddRow(ModelCabWindowItem::EditText, "Pos", GroupText(pos.x(), pos.y()), true, true);
    AddRow(ModelCabWindowItem::EditText, "Pos X", pos.x());
    AddRow(ModelCabWindowItem::EditText, "Pos Y", pos.y());

    MakeSelectionFrame();
}

QGraphicsTextItem* CabItemText::TextItem() const
{
    return static_cast<QGraphicsTextItem*>(graphicsItem);
}

void CabItemText::ApplyProperty(ModelCabWindowItem* row)
{
    if (!row)
        return;
    switch (row->Index()) {
    case RowName:
        Rename(row->ValueText());
        break;
    // The text is replaced first, and the stored font is then applied again so that the size rows
    // describe the new text.
    case RowText:
        TextItem()->setPlainText(row->ValueText());
        ApplyFont(font);
        break;
    case RowFont: {
        // A text that is no font description leaves the default font.
        QFont chosen;
        chosen.fromString(row->ValueText());
        ApplyFont(chosen);
        break;
    }
    case RowPointSize: {
        // The edit starts from the item's current font, so family, weight and style are kept.
        QFont changed = TextItem()->font();
        changed.setPointSize(row->Value().toInt());
        ApplyFont(changed);
        break;
    }
    case RowBold: {
        QFont changed = TextItem()->font();
        // The check box stores its state, 0 or 2, which toBool reads as false or true.
        changed.setWeight(row->Value().toBool() ? QFont::Bold : QFont::Normal);
        ApplyFont(changed);
        break;
    }
    case RowItalic: {
        QFont changed = TextItem()->font();
        changed.setStyle(row->Value().toBool() ? QFont::StyleItalic : QFont::StyleNormal);
        ApplyFont(changed);
        break;
    }
    case RowColor:
        // An unknown colour name gives an invalid colour, which is passed on unchanged.
        TextItem()->setDefaultTextColor(QColor(row->ValueText()));
        break;
    case RowX:
    case RowY: {
        // Both coordinates come from their rows; the selection frame follows to the same point.
        const QPointF pos(Row(RowX)->Value().toInt(), Row(RowY)->Value().toInt());
        TextItem()->setPos(pos);
        selectionFrame->setPos(pos);
        break;
    }
    default:
        break;
    }
}

void CabItemText::ApplyFont(QFont newFont)
{
    // The stored font is replaced as well, so a later text edit applies this font.
    font = newFont;
    QGraphicsTextItem* textItem = TextItem();
    textItem->setFont(font);
    const QRectF bounds = textItem->boundingRect();
    const QPointF pos = textItem->pos();
    Row(RowFont)->SetValue(font);
    Row(RowFamily)->SetValue(font.family());
    Row(RowPointSize)->SetValue(font.pointSize());
    Row(RowBold)->SetValue(IsBold(font));
    Row(RowItalic)->SetValue(IsItalic(font));
    Row(RowSize)->SetValue(GroupText(bounds.width(), bounds.height()));
    Row(RowWidth)->SetValue(bounds.width());
    Row(RowHeight)->SetValue(bounds.height());
    // The position rows are rewritten from the item, replacing any typed values that were not
    // applied.
    Row(RowX)->SetValue(pos.x());
    Row(RowY)->SetValue(pos.y());
    // Only the frame's rectangle changes; its position stays where the last move put it.
    selectionFrame->setRect(textItem->boundingRect());
}

void CabItemText::PositionChanged(QPointF pos)
{
    Row(RowPos)->SetValue(GroupText(pos.x(), pos.y()));
    Row(RowX)->SetValue(pos.x());
    Row(RowY)->SetValue(pos.y());
}
