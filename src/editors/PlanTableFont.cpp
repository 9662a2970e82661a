/*
 * Scales a plan table's font and its column header's font to the primary screen through
 * ScreenInfo, after logging both DPI values.
 */
#include "PlanTableFont.h"

#include "ScreenInfo.h"

#include <QDebug>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

void PlanTableFont::ScaleToScreen(QTableWidget* table)
{
    const ScreenDpi dpi = ScreenInfo::PrimaryDpi();
    qDebug() << "Scene ScreenDPI: " << dpi.physical;
    qDebug() << "Scene RenderDPI: " << dpi.logical;
    // A logical DPI of 0 or less leaves both fonts unchanged.
    if (dpi.logical <= 0)
        return;
    const auto scaled = [](QFont font) {
        // A font set in pixels reports a point size of -1 and stays unscaled.
        if (font.pointSize() > 0)
            font.setPointSize(ScreenInfo::ScaledFontSize(font.pointSize()));
        return font;
    };
    table->setFont(scaled(table->font()));
    QHeaderView* header = table->horizontalHeader();
    header->setFont(scaled(header->font()));
}
