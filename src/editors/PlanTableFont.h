#pragma once

class QTableWidget;

// The plan tables' fonts follow the screen: point size x physical / logical DPI of the primary
// screen (truncated, at least 1), for the table and its column header. Both DPI values go to
// the debug output.
class PlanTableFont
{
public:
    static void ScaleToScreen(QTableWidget* table);
};
