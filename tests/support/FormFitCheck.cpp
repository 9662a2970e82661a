/*
 * Walks a window's visible widget tree and reports text that does not fit its widget, children
 * reaching outside their parent and overlapping siblings. Walk visits widgets depth-first from the
 * window, chooses a text check by widget class, measures the needed size with the widget's font
 * metrics and style, and compares it with the room available, allowing options.tolerance. Each
 * problem becomes one readable line in `texts` or `layout`. Problems, TextProblems and
 * LayoutProblems each run a fresh walk; the screen helpers choose a size limit by logical DPI, and
 * ColumnsCut explains a table whose columns are cut.
 */
#include "FormFitCheck.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QToolButton>

namespace {

// "window/frame/label_speed (QLabel)": the object names from the window down, the class of
// the widget itself.
QString PathOf(const QWidget* widget, const QWidget* window)
{
    // Climbs parents up to `window`, or to the top when the widget is outside it; an unnamed label
    // in an unnamed frame of window "w" gives "w/<QFrame>/<QLabel> (QLabel)".
    QStringList parts;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        parts.prepend(name.isEmpty() ? QStringLiteral("<%1>").arg(w->metaObject()->className()) : name);
        if (w == window)
            break;
    }
    return QStringLiteral("%1 (%2)").arg(parts.join(QLatin1Char('/')), widget->metaObject()->className());
}

QString Quoted(const QString& text)
{
    QString shown = text;
    // Newlines shown as "\n" keep each report on one line.
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString SizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

bool Fits(const QSize& needed, const QSize& available, int tolerance)
{
    // The tolerance is in pixels on each axis: needed 105x20 fits 100x20 with tolerance 5, while
    // 106x20 does not.
    return needed.width() <= available.width() + tolerance && needed.height() <= available.height() + tolerance;
}

class Walk
{
public:
    // options_ refers to the caller's Options, which must outlive the walk.
    Walk(QWidget* window, const FormFitCheck::Options& options) : window_(window), options_(options) {}

    QStringList texts;
    QStringList layout;

    void Visit(QWidget* widget)
    {
        // A skipped name leaves out the widget and everything beneath it.
        if (options_.skipped.contains(widget->objectName()))
            return;
        CheckText(widget);
        const QList<QWidget*> children = VisibleChildren(widget);
        CheckChildrenInside(widget, children);
        CheckSiblings(children);
        for (QWidget* child : children)
            Visit(child);
    }

private:
    QWidget* window_;
    const FormFitCheck::Options& options_;

    QList<QWidget*> VisibleChildren(QWidget* widget) const
    {
        QList<QWidget*> visible;
        for (QObject* object : widget->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // Separate windows, widgets hidden when `window` is shown and widgets of empty size
            // are neither checked nor descended into.
            if (!child || child->isWindow() || !child->isVisibleTo(window_) || child->size().isEmpty())
                continue;
            if (options_.skipped.contains(child->objectName()))
                continue;
            visible.append(child);
        }
        return visible;
    }

    void CheckText(QWidget* widget)
    {
        // The first matching cast wins: QHeaderView is a QAbstractItemView, so headers must be
        // tested before other views, and QAbstractButton covers push, tool, check and radio
        // buttons.
        if (auto* label = qobject_cast<QLabel*>(widget))
            CheckLabel(label);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            CheckButton(button);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            CheckLineEdit(edit);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            CheckComboBox(combo);
        else if (auto* header = qobject_cast<QHeaderView*>(widget))
            CheckHeader(header);
        else if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            CheckCells(view);
    }

    void ReportText(const QWidget* widget, const QString& text, const QSize& needed, const QSize& available)
    {
        texts.append(QStringLiteral("%1: text %2 needs %3, has %4")
                         .arg(PathOf(widget, window_), Quoted(text), SizeText(needed), SizeText(available)));
    }

    // A label's own size hints already hold its margins, indent, frame and (for rich text)
    // its document layout: the text fits when the label is at least that large.
    void CheckLabel(QLabel* label)
    {
        // Labels without text or showing a picture are not checked.
        if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
            return;
        QSize needed;
        if (label->wordWrap())
            needed = QSize(WrappedWidth(label), label->heightForWidth(label->width()));
        else
            needed = label->minimumSizeHint();
        if (!Fits(needed, label->size(), options_.tolerance))
            ReportText(label, label->text(), needed, label->size());
    }

    // The width a wrapped label cannot go below: its longest word, beside its margins.
    static int WrappedWidth(const QLabel* label)
    {
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        // Words cannot be measured in markup, so rich text falls back to the size hint's width.
        if (rich)
            return label->minimumSizeHint().width();
        int longest = 0;
        for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            longest = qMax(longest, label->fontMetrics().horizontalAdvance(word));
        const QMargins margins = label->contentsMargins();
        // E.g. longest word 60, contents margins 2 and 2, margin 1, indent -1: 60 + 4 + 2 + 0 =
        // 66; a negative indent counts as 0.
        return longest + margins.left() + margins.right() + 2 * label->margin() + qMax(0, label->indent());
    }

    // A tool button that shows only its arrow or icon keeps its text for its signals.
    static bool ShowsText(const QAbstractButton* button)
    {
        const auto* tool = qobject_cast<const QToolButton*>(button);
        if (!tool || tool->toolButtonStyle() != Qt::ToolButtonIconOnly)
            return true;
        return tool->arrowType() == Qt::NoArrow && tool->icon().isNull();
    }

    void CheckButton(QAbstractButton* button)
    {
        const QString text = button->text();
        if (text.isEmpty() || !ShowsText(button))
            return;
        // Filled from the button, so the style computes the contents rectangle for its actual
        // state, icon and text.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        // Buttons other than push, check and radio buttons fall back to their rectangle less 2
        // pixels on each side.
        QRect contents = button->rect().adjusted(2, 2, -2, -2);
        if (qobject_cast<QPushButton*>(button))
            contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        else if (qobject_cast<QCheckBox*>(button))
            contents = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
        else if (qobject_cast<QRadioButton*>(button))
            contents = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
        // TextShowMnemonic keeps the "&" marker from being counted; text with several lines counts
        // each.
        QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, text);
        if (!button->icon().isNull() && !qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button))
            needed.rwidth() += button->iconSize().width() + 4;
        if (!Fits(needed, contents.size(), options_.tolerance))
            ReportText(button, text, needed, contents.size());
    }

    void CheckLineEdit(QLineEdit* edit)
    {
        // Password and no-echo modes do not show text() as it is.
        if (edit->echoMode() != QLineEdit::Normal)
            return;
        const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
        if (text.isEmpty())
            return;
        // Rebuilds the frame option so that the style's contents rectangle uses the same frame
        // width and state; with 120 pixels of contents, 115 are left for text.
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        option.features = QStyleOptionFrame::None;
        QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        contents = contents.marginsRemoved(edit->textMargins());
        // QLineEdit keeps two pixels on each side of the text, and one for the cursor.
        const QSize available(contents.width() - 2 * 2 - 1, contents.height());
        const QSize needed(edit->fontMetrics().horizontalAdvance(text), edit->fontMetrics().height());
        if (!Fits(needed, available, options_.tolerance))
            ReportText(edit, text, needed, available);
    }

    // A closed selector must show whichever entry the user picks: its longest one fits.
    void CheckComboBox(QComboBox* combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        option.subControls = QStyle::SC_All;
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // Reports only the first entry that does not fit, so each selector gives at most one line.
        for (int i = 0; i < combo->count(); ++i) {
            const QString text = combo->itemText(i);
            QSize needed(combo->fontMetrics().horizontalAdvance(text), combo->fontMetrics().height());
            if (!combo->itemIcon(i).isNull())
                needed.rwidth() += combo->iconSize().width() + 4;
            if (!Fits(needed, field.size(), options_.tolerance)) {
                ReportText(combo, text, needed, field.size());
                return;
            }
        }
    }

    void CheckHeader(QHeaderView* header)
    {
        QAbstractItemModel* model = header->model();
        if (!model)
            return;
        // Horizontal headers have one section per column, vertical ones one per row.
        const int count = header->orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int section = 0; section < count; ++section) {
            // Hidden sections, empty sections and sections not wholly in view are skipped.
            if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
                continue;
            const QString text = model->headerData(section, header->orientation()).toString();
            if (text.isEmpty() || !SectionInView(header, section))
                continue;
            // The header margin lies on both sides of the text.
            const QSize needed(header->fontMetrics().horizontalAdvance(text) + 2 * margin,
                               header->fontMetrics().height());
            const QSize available = header->orientation() == Qt::Horizontal
                                        ? QSize(header->sectionSize(section), header->height())
                                        : QSize(header->width(), header->sectionSize(section));
            if (!Fits(needed, available, options_.tolerance))
                ReportText(header, text, needed, available);
        }
    }

    static bool SectionInView(const QHeaderView* header, int section)
    {
        // E.g. viewport width 300: a section starting at 250 with size 80 ends at 330 and is not
        // in view.
        const int start = header->sectionViewportPosition(section);
        const int end = start + header->sectionSize(section);
        const int length = header->orientation() == Qt::Horizontal ? header->viewport()->width()
                                                                     : header->viewport()->height();
        return start >= 0 && end <= length;
    }

    // The text of every cell that lies wholly in view, except cells that hold a widget of
    // their own (checked as widgets) or a picture or check box beside the text.
    void CheckCells(QAbstractItemView* view)
    {
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        const QRect viewport = view->viewport()->rect();
        // Room is kept on both sides of the text: the style's focus-frame margin plus one pixel.
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        // At most 200 rows under the root index are checked, which bounds the walk on large
        // models.
        const int rows = qMin(model->rowCount(view->rootIndex()), 200);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
                const QModelIndex index = model->index(row, column, view->rootIndex());
                const QRect cell = view->visualRect(index);
                // Cells cut by the viewport's edge are skipped; only cells wholly in view are
                // measured.
                if (cell.isEmpty() || cell.left() < viewport.left() || cell.right() > viewport.right()
                    || cell.top() < viewport.top() || cell.bottom() > viewport.bottom())
                    continue;
                if (view->indexWidget(index) || index.data(Qt::DecorationRole).isValid()
                    || index.data(Qt::CheckStateRole).isValid())
                    continue;
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                const QVariant font = index.data(Qt::FontRole);
                // The cell's own font when the model gives one, otherwise the view's.
                const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
                // Without flags every line of the text counts toward its height.
                const QSize needed = metrics.size(0, text) + QSize(2 * margin, 0);
                if (!Fits(needed, CellArea(view, cell), options_.tolerance))
                    texts.append(QStringLiteral("%1: cell %2,%3 text %4 needs %5, has %6")
                                     .arg(PathOf(view, window_))
                                     .arg(row)
                                     .arg(column)
                                     .arg(Quoted(text), SizeText(needed), SizeText(CellArea(view, cell))));
            }
        }
    }

    // A table's grid line takes the last pixel of each cell from its text.
    static QSize CellArea(const QAbstractItemView* view, const QRect& cell)
    {
        const auto* table = qobject_cast<const QTableView*>(view);
        // A 100x30 cell in a table showing its grid leaves 99x29 for the text.
        return table && table->showGrid() ? cell.size() - QSize(1, 1) : cell.size();
    }

    // A child reaching past its parent's edge is cut there; the content widget of a scroll
    // area is meant to be larger than its viewport.
    void CheckChildrenInside(QWidget* parent, const QList<QWidget*>& children)
    {
        // Only a scroll area's viewport is excused; its children are still checked against each
        // other.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(parent->parentWidget()))
            if (area->viewport() == parent)
                return;
        const QRect bounds = parent->rect();
        for (QWidget* child : children) {
            // Geometry is in the parent's coordinates: a 60x20 child at 150,10 in a 200x100 parent
            // ends at x 209, past 199, and is reported.
            if (!bounds.contains(child->geometry()))
                layout.append(QStringLiteral("%1 at %2,%3 %4 reaches outside its parent (%5)")
                                  .arg(PathOf(child, window_))
                                  .arg(child->x())
                                  .arg(child->y())
                                  .arg(SizeText(child->size()), SizeText(bounds.size())));
        }
    }

    void CheckSiblings(const QList<QWidget*>& children)
    {
        // Each pair is checked once; a mayOverlap name on either side excuses the pair. Widgets
        // that only touch, such as one ending at x 99 and one starting at x 100, do not overlap.
        for (int i = 0; i < children.size(); ++i) {
            for (int j = i + 1; j < children.size(); ++j) {
                QWidget* a = children.at(i);
                QWidget* b = children.at(j);
                if (options_.mayOverlap.contains(a->objectName()) || options_.mayOverlap.contains(b->objectName()))
                    continue;
                const QRect shared = a->geometry().intersected(b->geometry());
                if (!shared.isEmpty())
                    layout.append(QStringLiteral("%1 and %2 overlap by %3")
                                      .arg(PathOf(a, window_), PathOf(b, window_), SizeText(shared.size())));
            }
        }
    }
};

Walk RunWalk(QWidget* window, const FormFitCheck::Options& options)
{
    Walk walk(window, options);
    // A null window gives empty lists.
    if (window)
        walk.Visit(window);
    return walk;
}

}

namespace FormFitCheck {

QStringList Problems(QWidget* window, const Options& options)
{
    const Walk walk = RunWalk(window, options);
    // Text problems come first, then layout problems.
    return walk.texts + walk.layout;
}

QStringList TextProblems(QWidget* window, const Options& options)
{
    return RunWalk(window, options).texts;
}

QStringList LayoutProblems(QWidget* window, const Options& options)
{
    return RunWalk(window, options).layout;
}

bool OnScaledScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A logical DPI above 110 counts as scaled; without a screen it does not.
    return screen && screen->logicalDotsPerInch() > 110;
}

QSize ScreenLimit() { return OnScaledScreen() ? QSize(1920, 1080) : QSize(1280, 800); }

bool FitsScreen(const QSize& size)
{
    const QSize limit = ScreenLimit();
    // A size equal to the limit fits.
    return size.width() <= limit.width() && size.height() <= limit.height();
}

QString ColumnsCut(const QTableView* table)
{
    const QHeaderView* columns = table->horizontalHeader();
    // First the total width of the columns against the viewport: 500 pixels of columns in a
    // 400-pixel viewport are reported as such.
    if (columns->length() > table->viewport()->width())
        return QString("the columns need %1 pixels, the table shows %2").arg(columns->length()).arg(table->viewport()->width());
    const int last = columns->count() - 1;
    // With no columns `last` is -1 and nothing more is checked; an empty result means the columns
    // fit.
    if (last >= 0 && columns->sectionSize(last) < columns->sectionSizeHint(last))
        return QString("the last column is %1 pixels wide, its header needs %2")
            .arg(columns->sectionSize(last))
            .arg(columns->sectionSizeHint(last));
    return QString();
}

}
