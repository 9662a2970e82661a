/*
 * Paints a label one of two ways, chosen per paint by RailjetLabelLook::DimsTextApart: the helper
 * writes dimmed text itself, or QLabel paints and the helper's frame and dimming overlay go on
 * top. The text, font and brightness setters schedule a repaint.
 */
#include "LabelRailjet.h"

#include "RailjetLabelLook.h"

#include <QPainter>

LabelRailjet::LabelRailjet(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags) {}

void LabelRailjet::setText(const QString& text)
{
    if (text != QLabel::text())
        QLabel::setText(text);
}

void LabelRailjet::setFont(const QFont& font)
{
    // QWidget's setter is named explicitly, as an unqualified call would reach this hiding method
    // again.
    QWidget::setFont(font);
    update();
}

void LabelRailjet::setFrameShape(int shape) { frameFlag = shape; }

void LabelRailjet::setBrightness(int brightness)
{
    brightnessLevel = brightness;
    update();
}

void LabelRailjet::paintEvent(QPaintEvent* event)
{
    if (RailjetLabelLook::DimsTextApart(*this, brightnessLevel)) {
        QPainter painter(this);
        drawFrame(&painter);
        painter.setRenderHint(QPainter::Antialiasing);
        RailjetLabelLook::PaintDimmedText(painter, *this, frameFlag, palette().color(QPalette::Light), brightnessLevel);
        return;
    }
    // The overlays follow QLabel's paint so the dimming covers its text.
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    painter.setRenderHint(QPainter::Antialiasing);
    RailjetLabelLook::PaintFrame(painter, size(), frameFlag, palette().color(QPalette::Light), lineWidth());
    RailjetLabelLook::PaintDimming(painter, size(), brightnessLevel);
}
