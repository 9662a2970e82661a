/*
 * Builds the cab screens' palettes from short lists of role entries. Make turns each entry into a
 * solid brush and writes it into one colour group, or into the active, inactive and disabled
 * groups for an entry of group All. Dark, ClassicMfa and Label are fixed entry lists handed to
 * Make. Contrast and ReadableText pass straight through to TextContrast, and ReadableLabel settles
 * the text colour with ReadableText before building the palette with Label.
 */
#include "CabPalette.h"

#include "TextContrast.h"

#include <QGuiApplication>

namespace CabPalette {

QPalette Make(std::initializer_list<Entry> entries)
{
    QPalette palette;
    for (const Entry& entry : entries) {
        const QBrush brush(entry.color, Qt::SolidPattern);
        // An All entry is written group by group, so a later entry for one group replaces only
        // that group's brush.
        if (entry.group == QPalette::All) {
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                palette.setBrush(group, entry.role, brush);
        } else {
            palette.setBrush(entry.group, entry.role, brush);
        }
    }
    return palette;
}

QPalette Dark(const QColor& background, const QColor& foreground, const QColor& disabledForeground)
{
    // The three Disabled entries come after the All ones and so override them: Dark(black, white)
    // gives white text on black when active or inactive, and rgb(120,120,120) text when disabled.
    return Make({{QPalette::All, QPalette::WindowText, foreground},
                 {QPalette::All, QPalette::Text, foreground},
                 {QPalette::All, QPalette::ButtonText, foreground},
                 {QPalette::All, QPalette::Window, background},
                 {QPalette::All, QPalette::Base, background},
                 {QPalette::All, QPalette::Button, background},
                 {QPalette::Disabled, QPalette::WindowText, disabledForeground},
                 {QPalette::Disabled, QPalette::Text, disabledForeground},
                 {QPalette::Disabled, QPalette::ButtonText, disabledForeground}});
}

QPalette ClassicMfa()
{
    // Used both as Window in every group and as the disabled Base, so a disabled field's base
    // blends into the window.
    const QColor window(11, 11, 11);
    return Make({{QPalette::All, QPalette::WindowText, Qt::white},
                 {QPalette::All, QPalette::Base, Qt::white},
                 {QPalette::All, QPalette::Window, window},
                 {QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120)},
                 {QPalette::Disabled, QPalette::Base, window}});
}

QPalette Label(const QColor& background, const QColor& foreground)
{
    return Make({{QPalette::All, QPalette::WindowText, foreground},
                 {QPalette::All, QPalette::Text, foreground},
                 {QPalette::All, QPalette::Window, background},
                 {QPalette::All, QPalette::Base, background}});
}

double Contrast(const QColor& a, const QColor& b) { return TextContrast::Ratio(a, b); }

QColor ReadableText(const QColor& background, const QColor& given) { return TextContrast::Readable(background, given); }

QPalette ReadableLabel(const QColor& background, const QColor& given)
{
    // The text colour is chosen first, so the palette never carries a text colour below 3:1
    // against its own background.
    return Label(background, ReadableText(background, given));
}

}
