#include "PageColours.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace {
// The palette a widget was built with, kept on it when it first turns to the night's.
const char* const OwnPalette = "lokarionOwnPalette";

const QPalette::ColorRole Fills[] = {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button};
const QPalette::ColorRole Writes[] = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                      QPalette::BrightText};

// `palette` with the night's colours over it, set role by role, so that the roles the widget
// set itself (a highlight) stay its own.
QPalette Night(QPalette palette)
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
        widget->setPalette(Night(own.value<QPalette>()));
    }
}
