#pragma once

#include <QColor>

class QWidget;

// The colours of the EbuLa: its drawing's, and those of the pages embedded over it, which a
// driver must meet in the same colours as the drawing around them.
namespace PageColours {
// The drawing's background and text: white and black by day, rgb(30, 30, 30) and white by night.
QColor Background(bool day);
QColor Text(bool day);
// By night gives `page` and every widget in it the night's background and text in every role
// a widget fills or writes with (other roles of its own, a highlight, stay), and its controls
// (buttons and check boxes, fields, tables, sliders) rims and faces that can be seen on the
// night's grey; by day the colours each widget was built with.
void Set(QWidget* page, bool day);
}
