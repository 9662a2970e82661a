#pragma once

#include <QPoint>
#include <QString>
#include <QVector>

class QTableWidget;
class QWidget;

// The cell menus both plan editors offer: the usual values of the operating-point, symbol and
// gradient columns, the empty-line marker of the distance, and deleting the selected rows.
// The entries are built apart from showing the menu, so that tests choose without a menu.
class PlanCellMenu
{
public:
    // One entry of a cell menu: its text, and what choosing it does.
    struct Entry
    {
        enum Action { FillCell, DeleteSelectedRows };
        QString text;
        QString cellText;     // what the clicked cell receives (FillCell)
        QString toolTip;      // of the menu entry
        Action action = FillCell;
        QString cellToolTip;  // what the cell's new item carries as tool tip
    };

    static QVector<Entry> StationEntries();
    static QVector<Entry> SymbolEntries();
    static QVector<Entry> GradientEntries();
    static QVector<Entry> DistanceEntries();
    // The single entry offered while more than one row is selected.
    static Entry DeleteRowsEntry();
    // An entry whose text is also what the cell receives.
    static Entry Fill(const QString& text, const QString& toolTip = QString());

    // Shows the entries at `globalPos` and waits for a choice: its index, or -1.
    static int Exec(QWidget* parent, const QVector<Entry>& entries, QPoint globalPos);
    // Removes every selected row, the highest first, so that the numbers still to be removed
    // stay valid.
    static void DeleteSelectedRows(QTableWidget* table);
};
