#include "PlanCellGuard.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace {
// U+2028 and U+2029 count as line breaks too: text tools turn them into real ones.
const QString cellPattern = QStringLiteral("[^;\\r\\n\\x{2028}\\x{2029}]*");
const QString headerPattern = QStringLiteral("[^\\r\\n\\x{2028}\\x{2029}]*");

void SetPattern(QLineEdit* edit, const QString& pattern)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}
}

PlanCellGuard::PlanCellGuard(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void PlanCellGuard::GuardTable(QTableWidget* table)
{
    table->setItemDelegate(new PlanCellGuard(table));
}

void PlanCellGuard::GuardHeaderField(QLineEdit* field)
{
    SetPattern(field, headerPattern);
}

QWidget* PlanCellGuard::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        SetPattern(line, cellPattern);
    return editor;
}
