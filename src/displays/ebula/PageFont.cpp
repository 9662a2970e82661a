#include "PageFont.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace {
// Below this a page is no longer read at a glance; it then shows less (and cuts) instead.
const int LeastPixels = 7;
}

void PageFont::Set(QWidget* page, int pixelSize)
{
    QList<QWidget*> widgets = page->findChildren<QWidget*>();
    widgets.prepend(page);
    for (QWidget* widget : widgets) {
        QFont font = widget->font();
        font.setPixelSize(std::max(1, pixelSize));
        widget->setFont(font);
    }
}

bool PageFont::LayoutFits(QWidget* page)
{
    QLayout* layout = page->layout();
    if (!layout)
        return true;
    layout->invalidate();
    const QSize needed = layout->totalMinimumSize();
    return needed.width() <= page->width() && needed.height() <= page->height();
}

void PageFont::Fit(QWidget* page, int pixelSize, const std::function<bool()>& fits)
{
    int size = std::max(LeastPixels, pixelSize);
    Set(page, size);
    while (size > LeastPixels && !fits())
        Set(page, --size);
    // The layout takes the fonts' sizes now, not at the next event loop pass.
    if (QLayout* layout = page->layout())
        layout->activate();
}
