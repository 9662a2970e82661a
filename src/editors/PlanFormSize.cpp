#include "PlanFormSize.h"

#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <algorithm>
#include <memory>

namespace {
// QLineEdit keeps two pixels beside its text on each side and one for the cursor.
constexpr int lineEditTextMargins = 2 * 2 + 1;

int LineEditWidthFor(const QLineEdit* field, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QMargins margins = field->textMargins();
    const QSize contents(field->fontMetrics().horizontalAdvance(text) + lineEditTextMargins + margins.left()
                             + margins.right(),
                         field->fontMetrics().height());
    return field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, field).width();
}
}

void PlanFormSize::FitField(QLineEdit* field, const QString& sample)
{
    const int needed = std::max(LineEditWidthFor(field, sample), LineEditWidthFor(field, field->placeholderText()));
    field->setMinimumWidth(std::min(std::max(field->minimumWidth(), needed), field->maximumWidth()));
}

void PlanFormSize::FitColumns(QTableWidget* table, const QHash<int, QString>& samples)
{
    const QFontMetrics metrics(table->font());
    // The item view's margin beside a cell's text on each side, and the grid line.
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 2;
    for (auto sample = samples.cbegin(); sample != samples.cend(); ++sample) {
        const int needed = metrics.horizontalAdvance(sample.value()) + margin;
        if (table->columnWidth(sample.key()) < needed)
            table->setColumnWidth(sample.key(), needed);
    }
    // Every column shows its header text whole, in the header's font.
    QHeaderView* header = table->horizontalHeader();
    const QFontMetrics headerMetrics(header->font());
    const int headerMargin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem* item = table->horizontalHeaderItem(column);
        const int needed = item ? headerMetrics.horizontalAdvance(item->text()) + headerMargin : 0;
        if (table->columnWidth(column) < needed)
            table->setColumnWidth(column, needed);
    }
}

void PlanFormSize::FitColumnToWidget(QTableWidget* table, int column, QWidget* probe)
{
    const std::unique_ptr<QWidget> owned(probe);
    probe->setFont(table->font());
    probe->ensurePolished();
    const QSize hint = probe->sizeHint();
    if (table->columnWidth(column) < hint.width())
        table->setColumnWidth(column, hint.width());
    QHeaderView* rows = table->verticalHeader();
    if (rows->defaultSectionSize() < hint.height())
        rows->setDefaultSectionSize(hint.height());
}

void PlanFormSize::ShowRowsAtLeast(QTableWidget* table, int rows)
{
    const int scrollBar = table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    table->setMinimumHeight(table->horizontalHeader()->sizeHint().height()
                            + rows * table->verticalHeader()->defaultSectionSize() + scrollBar
                            + 2 * table->frameWidth());
}

void PlanFormSize::OpenAt(QMainWindow* window, const QSize& designed)
{
    if (QLayout* layout = window->layout())
        layout->activate();
    window->resize(window->minimumSizeHint().expandedTo(designed));
}
