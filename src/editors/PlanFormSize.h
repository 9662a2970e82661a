#pragma once

#include <QHash>
#include <QSize>
#include <QString>

class QLineEdit;
class QMainWindow;
class QTableWidget;
class QWidget;

// Sizes of the plan editors taken from what their fields and cells show in the fonts at hand,
// instead of fixed pixels that were measured with other fonts: a field as wide as its usual
// content (and its placeholder), a column as wide as its widest usual text or cell widget,
// and a window at its designed size where that shows everything, else at its smallest size
// that does.
class PlanFormSize
{
public:
    // The field is at least wide enough for `sample` and for its placeholder.
    static void FitField(QLineEdit* field, const QString& sample = QString());
    // Each column in `samples` is at least wide enough for its text in the table's font, and
    // every column for its header text.
    static void FitColumns(QTableWidget* table, const QHash<int, QString>& samples);
    // The column is at least as wide as the widget's size hint, and the rows at least as
    // tall; `probe` stands for the widgets the column's cells hold and is deleted.
    static void FitColumnToWidget(QTableWidget* table, int column, QWidget* probe);
    // The table shows at least `rows` whole rows below its header, also at the window's
    // smallest size.
    static void ShowRowsAtLeast(QTableWidget* table, int rows);
    // Resizes the window to `designed`, grown to the size its layout needs and as wide as its
    // tables need to show every column whole, as far as the screen's available area allows.
    static void OpenAt(QMainWindow* window, const QSize& designed);
};

// The usual content that the plan editors' fields and number columns are made wide enough for.
namespace PlanFormSamples {
// The position line with a train far south and west.
inline const QString PositionLine = QStringLiteral("Lat:-50.1234567, Lon:-123.4567890, Slope:-0.0125000");
inline const QString RouteName = QStringLiteral("Streckenabschnitt Köln-Koblenz");  // 30 characters
inline const QString Version = QStringLiteral("8888888888");  // ten digits, as a version may have
inline const QString Uid = QStringLiteral("{8e4bd2a0-6c3f-4d9e-b1a7-5f0c2e9d8b64}");
inline const QString FourDigits = QStringLiteral("8888");
inline const QString Latitude = QStringLiteral("-50.1234");
inline const QString Longitude = QStringLiteral("-123.457");
inline const QString Elevation = QStringLiteral("-1234.56");
inline const QString Slope = QStringLiteral("-0.0012345");
inline const QString Distance = QStringLiteral("-1234.56");
inline const QString Speed = QStringLiteral("888");
}
