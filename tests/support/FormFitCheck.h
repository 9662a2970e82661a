#pragma once

#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

class QTableView;
class QWidget;

// Walks a rendered window and reports what a person would see as broken: a visible label,
// button, check box, line edit or combo box whose text does not fit its contents rectangle,
// a visible widget that reaches outside its parent (and is cut there), and two visible
// sibling widgets that overlap.
//
// Lay the window out before the walk (show it, or call `ensurePolished()` and let its
// layouts activate): the check reads the widgets' present geometry.
namespace FormFitCheck {
struct Options
{
    // Object names of widgets that the walk skips, with their children (for example a
    // painted instrument made of stacked layers, or a field that shows the end of a path
    // on purpose).
    QSet<QString> skipped;
    // Object names of widgets whose overlap with a sibling is part of the design (a text
    // laid over a picture); they are still checked for fitting text.
    QSet<QString> mayOverlap;
    // Pixels a text may exceed its rectangle by before it counts as cut (antialiasing of
    // the last glyph).
    int tolerance = 1;
};

// Every problem found, one line each, naming the widget by its path of object names.
QStringList Problems(QWidget* window, const Options& options = {});
// Only texts that do not fit.
QStringList TextProblems(QWidget* window, const Options& options = {});
// Only overlapping siblings and widgets outside their parent.
QStringList LayoutProblems(QWidget* window, const Options& options = {});

// True on a real screen above 96 dpi (the fit tests run there too): fonts given in points
// already grow with it, so a test row that emulates a larger screen scale would scale twice.
bool OnScaledScreen();
// The screen every window must fit: 1280 x 800 at 96 dpi; on a scaled screen the 1920 x 1080
// that a 150 % desktop has at least.
QSize ScreenLimit();
bool FitsScreen(const QSize& size);

// What keeps a table's columns from showing whole in its viewport (the header wider than the
// viewport, or the last column below its header's width); empty when every column shows.
QString ColumnsCut(const QTableView* table);
}

// Skips a test row that emulates a screen scale when the screen itself is scaled.
#define SKIP_EMULATED_SCALE_ON_SCALED_SCREEN(emulated)                                            \
    do {                                                                                          \
        if ((emulated) && FormFitCheck::OnScaledScreen())                                         \
            QSKIP("the screen itself is scaled: an emulated scale would scale twice");           \
    } while (false)

// Fails the test with the list of problems when the window has any.
#define VERIFY_FORM_FITS_WITH(window, options)                                                   \
    do {                                                                                         \
        const QStringList problems_ = FormFitCheck::Problems((window), (options));               \
        if (!problems_.isEmpty())                                                                \
            QFAIL(qPrintable(QStringLiteral("%1 problem(s) in %2:\n  ")                          \
                                 .arg(problems_.size())                                          \
                                 .arg(QString::fromLatin1(#window))                              \
                             + problems_.join(QStringLiteral("\n  "))));                         \
    } while (false)
#define VERIFY_FORM_FITS(window) VERIFY_FORM_FITS_WITH(window, FormFitCheck::Options())
