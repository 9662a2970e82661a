#pragma once

#include <QFont>
#include <QLabel>
#include <QSizePolicy>
#include <QString>

class ControlLight;
class QWidget;

// What the uic-style cab screen builders share: object creation with names, fonts, size
// policies and the translation call, in the shapes uic itself would write them.
namespace CabForm {

// A font of `pointSize` points (unchanged when 0 or below), optionally of `family` and bold.
// A Windows family is drawn with the bundled face that stands for it (CabFaces).
QFont Font(int pointSize, const QString& family = QString(), bool bold = false);

// A minimum size given in design pixels, grown by the primary screen's physical / logical
// DPI as the fonts of the cab screens are, and never below what the widget's own contents
// need (its minimum size hint, a key's caption at its present font).
void SetScaledMinimumSize(QWidget* widget, const QSize& design);
// Raises the window's minimum size to what its layout needs, never below `formMinimum`:
// at a smaller minimum the layout would squeeze widgets over each other and cut texts.
void KeepMinimumForLayout(QWidget* window, const QSize& formMinimum);

// Drops every measure the layouts of `window` took so far, those of pages not shown included,
// so that the next layout measures the window as it is now. A page that has never been shown
// keeps the sizes its layouts measured while it was being built (before the window's fonts
// and reserved sizes); the window's minimum would take them, and the page would push the
// window wider or taller at its first showing.
void SettleLayouts(QWidget* window);

// A size policy with stretch factors; `heightForWidthOf` copies that widget's
// height-for-width flag as uic does.
QSizePolicy Policy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, int horizontalStretch = 0,
                   int verticalStretch = 0, const QWidget* heightForWidthOf = nullptr);

// A plain label on `parent` with its object name, centred text and no frame; a point size
// above 0 sets its font.
QLabel* MakeLabel(QWidget* parent, const char* objectName, int pointSize = 0,
                  Qt::Alignment alignment = Qt::AlignCenter);
// A lamp cell of the classic panels: a ControlLight with its object name, centred text
// and no frame; a point size above 0 sets its font.
ControlLight* MakeLamp(QWidget* parent, const char* objectName, int pointSize = 0);

// Any widget class with its object name, as uic writes `new T(parent)` and setObjectName.
template <typename T>
T* Make(QWidget* parent, const char* objectName)
{
    T* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

// A layout with its object name, as uic writes it: on `parent` when given, else free until
// it is added to another layout.
template <typename T>
T* MakeLayout(QWidget* parent, const char* objectName)
{
    T* layout = parent ? new T(parent) : new T();
    layout->setObjectName(QString::fromLatin1(objectName));
    return layout;
}

// QCoreApplication::translate, as the generated retranslateUi calls it.
QString Tr(const char* context, const char* text);

}
