#include "CabPalette.h"

#include <QGuiApplication>
#include <cmath>

namespace CabPalette {

QPalette Make(std::initializer_list<Entry> entries)
{
    QPalette palette;
    for (const Entry& entry : entries) {
        const QBrush brush(entry.color, Qt::SolidPattern);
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

namespace {
// A text under this ratio to its cell is hard to read on a cab screen, the more so by night.
constexpr double LeastContrast = 3.0;

double Luminance(const QColor& colour)
{
    auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a) + 0.05;
    const double lb = Luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

QColor ReadableText(const QColor& background, const QColor& given)
{
    if (Contrast(background, given) >= LeastContrast)
        return given;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return Contrast(background, black) >= Contrast(background, white) ? black : white;
}

QPalette ReadableLabel(const QColor& background, const QColor& given)
{
    return Label(background, ReadableText(background, given));
}

}
