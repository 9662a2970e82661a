#pragma once

#include <QColor>
#include <QPalette>
#include <initializer_list>

// Palettes of the uic-style cab screens. uic writes every brush of a palette out by hand;
// the screens say only which roles they change and get them from here.
namespace CabPalette {

// One role's colour, in one colour group or (group All) in the active, inactive and
// disabled groups alike.
struct Entry
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QColor color;
};

// A palette built from the application's default with the given entries applied in order,
// so that a later entry for one group overrides an earlier one for All.
QPalette Make(std::initializer_list<Entry> entries);

// Foreground roles (window text, text, button text) and background roles (window, base,
// button) in every group; the disabled group's foreground becomes `disabledForeground`.
QPalette Dark(const QColor& background, const QColor& foreground,
              const QColor& disabledForeground = QColor(120, 120, 120));

// The palette of the classic MFA windows: window text and base white, window rgb(11,11,11);
// disabled: window text rgb(120,120,120), base and window rgb(11,11,11).
QPalette ClassicMfa();

// A label's colours: text in `foreground` on `background` (window text, text, window, base).
QPalette Label(const QColor& background, const QColor& foreground);

// The contrast ratio of two colours by their relative luminance, from 1 (none) to 21.
double Contrast(const QColor& a, const QColor& b);
// The colour a text on a cell of `background` is drawn in: `given`, the colour the form or the
// screen's mode gives it, where that stands out by at least 3:1; else black on a light cell and
// white on a dark one. Used wherever a cell's colour and its text's colour come from different
// places (a cell of the form or of a state, a text colour of the mode), so that no mode or
// state leaves a text the colour of its cell.
QColor ReadableText(const QColor& background, const QColor& given);
// A label's colours with the text readable on `background` (ReadableText).
QPalette ReadableLabel(const QColor& background, const QColor& given);

}
