#include "PageColours.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QLineEdit>
#include <QPalette>
#include <QTableView>
#include <QVariant>
#include <QWidget>

namespace {
// The palette a widget was built with, kept on it when it first turns to the night's.
const char* const OwnPalette = "lokarionOwnPalette";

const QPalette::ColorRole Fills[] = {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button};
const QPalette::ColorRole Writes[] = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                      QPalette::BrightText};

// A control's rims by night, and a button's face. The styles draw a control's rim, a field's
// frame and a table's grid in a shade darker than the control's Window colour, and a button's
// face from its Button colour: on the night's dark grey, a darker grey cannot be seen (an
// unchecked box's rim read at 1.05:1). So a control takes a light grey as its Window, whose
// darker shades read at 3:1 or better on the night's grey, and a mid grey face on which the
// night's white caption reads. Neither fills a control's background: its field, and the page
// around it, keep the night's grey.
const QColor NightRims(176, 176, 176);
const QColor NightFace(110, 110, 110);

bool IsControl(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget)
           || qobject_cast<const QTableView*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget);
}

// `palette` with the night's colours over it, set role by role, so that the roles the widget
// set itself (a highlight) stay its own.
QPalette Night(QPalette palette, bool control)
{
    const QColor background = PageColours::Background(false);
    const QColor text = PageColours::Text(false);
    for (QPalette::ColorRole role : Fills)
        palette.setColor(role, background);
    for (QPalette::ColorRole role : Writes)
        palette.setColor(role, text);
    // A hint in an empty field stays fainter than a text typed in.
    QColor hint = text;
    hint.setAlpha(128);
    palette.setColor(QPalette::PlaceholderText, hint);
    // What cannot be used stays as grey as by day.
    for (QPalette::ColorRole role : Writes)
        palette.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    if (control) {
        palette.setColor(QPalette::Window, NightRims);
        palette.setColor(QPalette::Button, NightFace);
    }
    return palette;
}
}

QColor PageColours::Background(bool day)
{
    return day ? QColor(255, 255, 255) : QColor(30, 30, 30);
}

QColor PageColours::Text(bool day)
{
    return day ? QColor(Qt::black) : QColor(Qt::white);
}

void PageColours::Set(QWidget* page, bool day)
{
    // Every widget for itself: a widget under a style sheet does not take its parent's palette.
    QList<QWidget*> widgets = page->findChildren<QWidget*>();
    widgets.prepend(page);
    for (QWidget* widget : widgets) {
        QVariant own = widget->property(OwnPalette);
        if (day) {
            if (own.isValid())
                widget->setPalette(own.value<QPalette>());
            continue;
        }
        // A palette names the roles set on the widget itself: given back, the widget again
        // takes every other role from its parent.
        if (!own.isValid()) {
            own = QVariant::fromValue(widget->palette());
            widget->setProperty(OwnPalette, own);
        }
        widget->setPalette(Night(own.value<QPalette>(), IsControl(*widget)));
    }
}
