/*
 * Attaches validators to the plan editing widgets. A delegate gives each line-edit cell editor
 * either its column's number validator or a pattern that refuses ";" and line breaks, and header
 * fields get a validator directly. The delegate then refuses to commit a number cell whose text is
 * not acceptable.
 */
#include "PlanCellGuard.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolTip>

namespace {
// U+2028 and U+2029 count as line breaks too: text tools turn them into real ones.
const QString cellPattern = QStringLiteral("[^;\\r\\n\\x{2028}\\x{2029}]*");
const QString headerPattern = QStringLiteral("[^\\r\\n\\x{2028}\\x{2029}]*");

// The validator becomes the edit's child and goes with it. It accepts only text the whole pattern
// matches, so a ";" anywhere in a cell is refused.
void SetPattern(QLineEdit* edit, const QString& pattern)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}
}

PlanCellGuard::PlanCellGuard(const NumberColumns& numberColumns, QObject* parent)
    : QStyledItemDelegate(parent)
    , numberColumns(numberColumns)
{
}

void PlanCellGuard::GuardTable(QTableWidget* table, const NumberColumns& numberColumns)
{
    // The table owns the delegate, so it lives as long as the table.
    table->setItemDelegate(new PlanCellGuard(numberColumns, table));
}

void PlanCellGuard::GuardHeaderField(QLineEdit* field)
{
    SetPattern(field, headerPattern);
}

void PlanCellGuard::GuardNumberField(QLineEdit* field, const PlanNumberFormat& format)
{
    field->setValidator(new PlanNumberValidator(format, field));
}

QWidget* PlanCellGuard::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Editors that are not line edits, as the base may create for non-text data, get no validator.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const auto number = numberColumns.constFind(index.column());
        if (number != numberColumns.constEnd())
            line->setValidator(new PlanNumberValidator(*number, line));
        else
            SetPattern(line, cellPattern);
    }
    return editor;
}

void PlanCellGuard::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Leaving the cell commits whatever it holds; only a whole number may replace the old one.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        const auto number = numberColumns.constFind(index.column());
        if (number != numberColumns.constEnd() && !line->hasAcceptableInput()) {
            ShowRefusal(line, *number);
            // Not calling the base leaves the model untouched, and that is what keeps the old
            // value.
            return;
        }
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void PlanCellGuard::ShowRefusal(QLineEdit* editor, const PlanNumberFormat& format)
{
    // The cell goes back to its old value: the user must see that the entry was not taken.
    const QString reason = format.decimals == 0 ? QString::fromUtf8("hier steht eine ganze Zahl")
                                                : QString::fromUtf8("die Zahl ist nicht vollständig");
    // The tip appears just under the editor's lower left corner.
    QToolTip::showText(editor->mapToGlobal(QPoint(0, editor->height())),
                       QString::fromUtf8("„%1“ wird nicht übernommen: %2.").arg(editor->text(), reason),
                       editor->parentWidget());
}
