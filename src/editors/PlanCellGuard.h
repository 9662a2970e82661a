#pragma once

#include <QStyledItemDelegate>

class QLineEdit;
class QTableWidget;

// Plan files hold one entry per line with ";" between its fields and one header value per
// line, and their writers write texts as they are. So the table's in-place editors refuse ";"
// and line breaks, and the header fields refuse line breaks, typed or pasted alike.
class PlanCellGuard : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit PlanCellGuard(QObject* parent = nullptr);

    // Guards every cell of `table` (the guard becomes the table's child).
    static void GuardTable(QTableWidget* table);
    // Guards a one-line header field.
    static void GuardHeaderField(QLineEdit* field);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};
