/*
 * Builds the entry lists of the plan editors' cell menus, shows a list as a menu, and deletes the
 * selected table rows. Callers build the entries, pass them to Exec, and act on the entry at the
 * returned index by its action.
 */
#include "PlanCellMenu.h"

#include "PlanMarks.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTableWidget>
#include <algorithm>
#include <functional>

PlanCellMenu::Entry PlanCellMenu::Fill(const QString& text, const QString& toolTip)
{
    // The label and the cell text are the same; the cell's tool tip stays empty.
    return {text, text, toolTip, Entry::FillCell, QString()};
}

QVector<PlanCellMenu::Entry> PlanCellMenu::StationEntries()
{
    QVector<Entry> entries;
    for (const char* text : {"Asig", "Bksig", "Esig", "Zsig", "Sbk", "Vsig", "Bü", "Ne1"})
        entries.append(Fill(QString::fromUtf8(text)));
    return entries;
}

QVector<PlanCellMenu::Entry> PlanCellMenu::SymbolEntries()
{
    QVector<Entry> entries;
    for (const QString& mark : PlanMarks::Symbols())
        entries.append(Fill(mark));
    return entries;
}

QVector<PlanCellMenu::Entry> PlanCellMenu::GradientEntries()
{
    // The first entry's text is empty, so it empties the cell and shows a blank label that only
    // its tool tip tells apart.
    return {Fill(QString(), QString::fromUtf8("0-10‰")), Fill("<", QString::fromUtf8("10-20‰")),
            Fill("<<", QString::fromUtf8("mehr als 20‰"))};
}

QVector<PlanCellMenu::Entry> PlanCellMenu::DistanceEntries()
{
    return {{"leere Zeile, Wert:-99.9", "-99.9", QString(), Entry::FillCell, QString()}};
}

PlanCellMenu::Entry PlanCellMenu::DeleteRowsEntry()
{
    return {QCoreApplication::translate("PlanCellMenu", "delete Rows"), QString(), QString(),
            Entry::DeleteSelectedRows, QString()};
}

int PlanCellMenu::Exec(QWidget* parent, const QVector<Entry>& entries, QPoint globalPos)
{
    QMenu menu(parent);
    for (const Entry& entry : entries) {
        QAction* action = menu.addAction(entry.text);
        action->setToolTip(entry.toolTip);
    }
    QAction* chosen = menu.exec(globalPos);
    // There is one action per entry, added in order, so the action's index is the entry's index.
    return chosen ? menu.actions().indexOf(chosen) : -1;
}

void PlanCellMenu::DeleteSelectedRows(QTableWidget* table)
{
    QVector<int> rows;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        rows.append(index.row());
    // E.g. rows 2 and 5: removing 5 first leaves 2 in place, while removing 2 first would move 5
    // to 4.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int selected : rows)
        table->removeRow(selected);
}
