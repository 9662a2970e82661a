#pragma once

#include "PlanNumberValidator.h"

#include <QHash>
#include <QStyledItemDelegate>

class QLineEdit;
class QTableWidget;

// Plan files hold one entry per line with ";" between its fields and one header value per
// line, and their writers write texts as they are. So the table's in-place editors refuse ";"
// and line breaks, and the header fields refuse line breaks, typed or pasted alike. Number
// columns and fields take only numbers as the files write them (PlanNumberValidator): a text
// that is no number never reaches the table, so the file never holds a 0 the table does not
// show.
class PlanCellGuard : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using NumberColumns = QHash<int, PlanNumberFormat>;

    explicit PlanCellGuard(const NumberColumns& numberColumns = {}, QObject* parent = nullptr);

    // Guards every cell of `table` (the guard becomes the table's child); the columns in
    // `numberColumns` take numbers of their format only.
    static void GuardTable(QTableWidget* table, const NumberColumns& numberColumns = {});
    // Guards a one-line header field.
    static void GuardHeaderField(QLineEdit* field);
    // Guards a header field that holds a number.
    static void GuardNumberField(QLineEdit* field, const PlanNumberFormat& format);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // A number left half-typed ("-", ".") or with a decimal part in a whole-number column is not
    // taken: the cell keeps what it showed before, and a tool tip at the cell says so.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    static void ShowRefusal(QLineEdit* editor, const PlanNumberFormat& format);

    NumberColumns numberColumns;
};
