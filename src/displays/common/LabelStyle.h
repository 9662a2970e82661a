#pragma once

#include <QColor>
#include <QString>

class QLabel;

// The look of one label of a cab screen, applied in one call: text, colours and a font size
// in points before the screen's DPI scaling. Copied by value.
struct LabelStyle
{
    QLabel* label = nullptr;
    QString text;
    QColor background = QColor(Qt::black);
    QColor foreground = QColor(Qt::white);
    int fontSize = 10;
};
