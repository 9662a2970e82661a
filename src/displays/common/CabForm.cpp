/*
 * Helpers for the uic-style cab screen builders: fonts through CabFaces, minimum sizes grown by
 * ScreenInfo's DPI ratio, layout invalidation, size policies, named label and lamp creation, and
 * translation. Each helper works only on what it is handed and keeps no state of its own.
 */
#include "CabForm.h"

#include "CabFaces.h"
#include "ControlLight.h"
#include "ScreenInfo.h"

#include <QCoreApplication>
#include <QLayout>
#include <QWidget>
#include <cmath>

namespace CabForm {

QFont Font(int pointSize, const QString& family, bool bold)
{
    QFont font;
    // The point size and bold weight are set only when asked for, so Font(0) is the application's
    // default font.
    if (!family.isEmpty())
        font.setFamily(CabFaces::Family(family));
    if (pointSize > 0)
        font.setPointSize(pointSize);
    if (bold)
        font.setBold(true);
    return font;
}

void SetScaledMinimumSize(QWidget* widget, const QSize& design)
{
    const double ratio = ScreenInfo::DpiRatio();
    // A ratio that is not finite, not positive, or 100 and over leaves the design size. For
    // example, 200 x 40 at 1.25 becomes 250 x 50.
    const QSize scaled = std::isfinite(ratio) && ratio > 0 && ratio < 100 ? (QSizeF(design) * ratio).toSize() : design;
    widget->setMinimumSize(scaled.expandedTo(widget->minimumSizeHint()));
}

void KeepMinimumForLayout(QWidget* window, const QSize& formMinimum)
{
    QLayout* layout = window->layout();
    // Without a layout the needed size is invalid (-1 x -1), so expandedTo keeps formMinimum.
    const QSize needed = layout ? layout->totalMinimumSize() : QSize();
    window->setMinimumSize(formMinimum.expandedTo(needed));
}

void SettleLayouts(QWidget* window)
{
    // All layouts are invalidated first; then each widget reports a changed size hint, so its
    // parent layout measures it anew.
    for (QLayout* layout : window->findChildren<QLayout*>())
        layout->invalidate();
    for (QWidget* widget : window->findChildren<QWidget*>())
        widget->updateGeometry();
}

QSizePolicy Policy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, int horizontalStretch,
                   int verticalStretch, const QWidget* heightForWidthOf)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setHorizontalStretch(horizontalStretch);
    policy.setVerticalStretch(verticalStretch);
    if (heightForWidthOf)
        policy.setHeightForWidth(heightForWidthOf->sizePolicy().hasHeightForWidth());
    return policy;
}

namespace {
void SetUpCell(QLabel* label, const char* objectName, int pointSize, Qt::Alignment alignment)
{
    label->setObjectName(QString::fromLatin1(objectName));
    if (pointSize > 0)
        label->setFont(Font(pointSize));
    label->setFrameShape(QFrame::NoFrame);
    label->setAlignment(alignment);
}
}

QLabel* MakeLabel(QWidget* parent, const char* objectName, int pointSize, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    SetUpCell(label, objectName, pointSize, alignment);
    return label;
}

ControlLight* MakeLamp(QWidget* parent, const char* objectName, int pointSize)
{
    auto* lamp = new ControlLight(parent);
    SetUpCell(lamp, objectName, pointSize, Qt::AlignCenter);
    return lamp;
}

QString Tr(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

}
