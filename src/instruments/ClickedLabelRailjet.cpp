/*
 * A touch key that is a QLabel with its frame and dimming painted through RailjetLabelLook. The
 * brightness and frame flag stored by the setters are read only in paintEvent. setInverted swaps
 * the palette between white-on-black and black-on-white. The size hints add caption air only when
 * the key has text.
 */
#include "ClickedLabelRailjet.h"

#include "InstrumentFont.h"
#include "RailjetLabelLook.h"

#include <QPainter>

ClickedLabelRailjet::ClickedLabelRailjet(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags) {}

// The font passes through RailjetLabelLook::ScaledFont before it is stored, so the size hints and
// painting both use the scaled size.
void ClickedLabelRailjet::setFont(const QFont& font) { QWidget::setFont(RailjetLabelLook::ScaledFont(font)); }

QSize ClickedLabelRailjet::minimumSizeHint() const { return WithAir(QLabel::minimumSizeHint()); }

QSize ClickedLabelRailjet::sizeHint() const { return WithAir(QLabel::sizeHint()); }

QSize ClickedLabelRailjet::WithAir(const QSize& labelHint) const
{
    // A caption keeps air inside its key's frame, in proportion to its font.
    return text().isEmpty() ? labelHint : labelHint + InstrumentFont::CaptionAir(font());
}

void ClickedLabelRailjet::setFrameShape(int shape) { frameFlag = shape; }

void ClickedLabelRailjet::setBrightness(int brightness)
{
    brightnessLevel = brightness;
    update();
}

void ClickedLabelRailjet::setInverted(bool value)
{
    inverted = value;
    QPalette look = palette();
    const QColor background = inverted ? Qt::white : Qt::black;
    const QColor foreground = inverted ? Qt::black : Qt::white;
    // QPalette::All gives the active, inactive and disabled groups the same colours. With
    // autoFillBackground set, Qt fills the background with that brush.
    look.setBrush(QPalette::All, backgroundRole(), QBrush(background, Qt::SolidPattern));
    look.setBrush(QPalette::All, foregroundRole(), QBrush(foreground, Qt::SolidPattern));
    setPalette(look);
    setAutoFillBackground(true);
    update();
}

void ClickedLabelRailjet::mousePressEvent(QMouseEvent*)
{
    // Keys act on the press, like the cab's touch screen; the label's own handling
    // (text selection, links) has no use on a key.
    emit clicked();
}

void ClickedLabelRailjet::paintEvent(QPaintEvent* event)
{
    // When DimsTextApart holds for this brightness, the key paints its frame and dimmed caption
    // itself and QLabel draws nothing. Otherwise QLabel paints the text first, and the frame and
    // the dimming overlay go on top of it.
    if (RailjetLabelLook::DimsTextApart(*this, brightnessLevel)) {
        QPainter painter(this);
        drawFrame(&painter);
        painter.setRenderHint(QPainter::Antialiasing);
        RailjetLabelLook::PaintDimmedText(painter, *this, frameFlag, QColor(200, 200, 200), brightnessLevel);
        return;
    }
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setRenderHint(QPainter::Antialiasing);
    RailjetLabelLook::PaintFrame(painter, size(), frameFlag, QColor(200, 200, 200), lineWidth());
    RailjetLabelLook::PaintDimming(painter, size(), brightnessLevel);
}
