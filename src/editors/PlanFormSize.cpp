#include "PlanFormSize.h"

#include "ScreenFit.h"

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

// The window is not shown yet, so its layouts have not placed anything: they place the
// widgets from the window down to `widget` now, at the window's present size.
void LayOutDownTo(QWidget* window, const QWidget* widget)
{
    QList<QWidget*> chain;
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        chain.prepend(parent);
        if (parent == window)
            break;
    }
    for (QWidget* parent : chain)
        if (QLayout* layout = parent->layout())
            layout->setGeometry(parent->rect());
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
    // Measured in the fonts and margins the window is shown with.
    window->ensurePolished();
    QLayout* layout = window->layout();
    if (layout)
        layout->activate();
    QSize size = window->minimumSizeHint().expandedTo(designed);
    // Wider where a table needs it to show every column whole, beside the vertical scroll bar
    // that its rows will bring: the designed size was measured with other fonts.
    window->resize(size);
    int wider = 0;
    for (const QTableWidget* table : window->findChildren<QTableWidget*>()) {
        if (table->isHidden())
            continue;
        LayOutDownTo(window, table);
        const QHeaderView* columns = table->horizontalHeader();
        const QHeaderView* rows = table->verticalHeader();
        // The row numbers at their widest look (four digits), which the rows bring later.
        const int numbers = rows->fontMetrics().horizontalAdvance(QStringLiteral("8888"))
                            + 2 * rows->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rows) + 2;
        int needed = 2 * table->frameWidth() + (rows->isHidden() ? 0 : std::max(rows->sizeHint().width(), numbers))
                     + table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
        const int last = columns->logicalIndex(columns->count() - 1);
        for (int column = 0; column < columns->count(); ++column) {
            if (columns->isSectionHidden(column))
                continue;
            // A stretched last column takes what is left, but never less than its header text
            // or the header's default size (which the header keeps it at when less is left).
            needed += column == last && columns->stretchLastSection()
                          ? std::max({columns->sectionSizeHint(column), columns->minimumSectionSize(),
                                      columns->defaultSectionSize()})
                          : columns->sectionSize(column);
        }
        wider = std::max(wider, needed - table->width());
    }
    size.rwidth() += wider;
    window->resize(size);
    // Never beyond the screen, though: there the table scrolls.
    ScreenFit::Limit(window);
}
