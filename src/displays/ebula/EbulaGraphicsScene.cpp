#include "EbulaGraphicsScene.h"

#include "AppSettings.h"
#include "CabFaces.h"
#include "Clock.h"
#include "EbulaLogging.h"
#include "GeoHelpers.h"
#include "PageColours.h"
#include "PageFont.h"
#include "PlanMarks.h"
#include "ScreenInfo.h"
#include "TrainData.h"
#include "WidgetEbulaFSD.h"
#include "WidgetEbulaHalte.h"
#include "WidgetLoadTimeTable.h"
#include "WidgetMFD.h"

#include <QDate>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QMessageBox>
#include <QPen>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <exception>

using namespace EbulaPage;

namespace {
const QColor Red(255, 0, 0);
const QColor DarkGreen(0, 128, 0);

// A shown page lies above whatever the table draws later (a redraw, a load), and the soft
// keys above the page, whatever order the items were added in.
const double PageLayer = 1;
const double MenuLayer = 2;

template<class T> void DeleteAll(QList<T*>& items)
{
    qDeleteAll(items);
    items.clear();
}

// Takes the page's proxy out of the scene without freeing it: the page owns its proxy.
void Detach(QWidget* page)
{
    if (!page)
        return;
    if (QGraphicsProxyWidget* proxy = page->graphicsProxyWidget()) {
        if (proxy->scene())
            proxy->scene()->removeItem(proxy);
    }
}

// A page's proxy goes with the page.
template<class T> void ClosePage(T*& page)
{
    delete page;
    page = nullptr;
}

// The text as it fits `width` in `font`: whole, or cut with an ellipsis.
QString Elided(const QString& text, const QFont& font, double width)
{
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max(0.0, width));
}

// The widest of `texts` in `font`, at most `limit`.
double WidestOf(const QStringList& texts, const QFont& font, double limit)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return std::min(widest, limit);
}

// `font` at the largest pixel size, up to its own, at which a line of `sample` fits `room`;
// never below 3 pixels.
QFont FittedFont(QFont font, const QString& sample, const QSizeF& room)
{
    while (font.pixelSize() > 3) {
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(sample) <= room.width() && metrics.height() <= room.height())
            break;
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

// The widest date the header shows.
QString DateSample() { return QStringLiteral("00.00.0000"); }

// The FSD page's font at a 96 dpi desktop, 10 points in a row of 27 pixels: the pages keep
// that proportion to the rows of the scene.
const double PageFontPerRow = 10.0 * 96.0 / 72.0 / 27.0;

void CriticalBox(const QString& text)
{
    QMessageBox::critical(nullptr, QStringLiteral("Lokarion"), text, QMessageBox::Ok);
}
}

EbulaGraphicsScene::EbulaGraphicsScene(AppSettings* settings, WidgetMFD* host, TrainData* trainData)
    : QGraphicsScene(host)
    , settings(settings)
    , host(host)
    , trainData(trainData)
{
    menuLabels = QVector<QString>(10).toList();
    // Texts that name no font draw with the cab face, as the window around them does.
    setFont(QFont(CabFaces::Sans()));
    Init();
}

EbulaGraphicsScene::~EbulaGraphicsScene()
{
    clockTimer.stop();
    pageTimer.stop();
    // A page whose proxy a redraw took out of the scene would not go with the scene.
    delete loadTimeTable;
    delete fsdPage;
    delete haltePage;
    DeleteAll(menuButtons);
}

void EbulaGraphicsScene::Init()
{
    QSize viewSize;
    if (host && host->GetGraphicsView())
        viewSize = host->GetGraphicsView()->size();
    const ScreenDpi dpi = ScreenInfo::PrimaryDpi();
    dpiRatio = ScreenInfo::DpiRatio();
    qCDebug(ebulaDebug) << "Scene ScreenDPI: " << dpi.physical;
    qCDebug(ebulaDebug) << "Scene RenderDPI: " << dpi.logical;

    SetLabels({"Zug", "FSD"});
    positionMarker = nullptr;
    clockTimer.setInterval(1000);
    pageTimer.setInterval(10000);
    connect(&clockTimer, &QTimer::timeout, this, &EbulaGraphicsScene::OnTimeOneSeconds);
    connect(&pageTimer, &QTimer::timeout, this, &EbulaGraphicsScene::OnTimerPageButtonClicked);

    smallFont = QFont(CabFaces::Family(QStringLiteral("Arial")), 11, 3, false);
    bigFont = QFont(CabFaces::Family(QStringLiteral("Arial")), 13, 3, false);
    columnInset = baseInset * dpiRatio;
    // Air a glance needs between a rule and a text: 3 pixels of a 96 dpi desktop, grown with
    // the window, on the screen however narrow the view draws the scene, and one more for the
    // pixel its rounding may take; in whole pixels so that the texts stand on whole pixels.
    headerMargin = std::ceil((3.0 * ScreenInfo::ViewGrowth() + 1) / NarrowestScale());
    smallFont.setPointSize(ScreenInfo::ScaledFontSize(smallFont.pointSize(), dpiRatio));
    bigFont.setPointSize(ScreenInfo::ScaledFontSize(bigFont.pointSize(), dpiRatio));
    qCDebug(ebulaDebug) << "Scene Font small point size: " << smallFont.pointSize();
    qCDebug(ebulaDebug) << "Scene Font big point size: " << bigFont.pointSize();

    setSceneRect(0, 0, viewSize.width(), viewSize.height());
    Redraw();
}

// The view stretches the scene, made at the view's size, to its viewport, which lies inside
// the view's frame and shrinks with the window down to the window's minimum: the screen
// pixels a scene pixel takes at the least, across. Made before the scene has its size.
double EbulaGraphicsScene::NarrowestScale() const
{
    const QGraphicsView* view = host ? host->GetGraphicsView() : nullptr;
    if (!view || view->width() < 1)
        return 1.0;
    // The view shrinks at most by as much as its window can.
    const int shrink = std::max(0, host->width() - host->minimumWidth());
    const int narrowest = view->viewport()->width() - shrink;
    // A view that could vanish altogether gets no air beyond a scene pixel in four.
    return std::clamp(double(narrowest) / view->width(), 0.25, 1.0);
}

int EbulaGraphicsScene::PagePixels(double scale) const
{
    return std::max(1, int(geometry.rh * PageFontPerRow * scale));
}

QColor EbulaGraphicsScene::TextColour() const
{
    return PageColours::Text(dayMode);
}

QGraphicsSimpleTextItem* EbulaGraphicsScene::AddText(const QString& text, const QFont& font, const QPointF& pos,
                                                     const QColor& colour)
{
    auto* item = new QGraphicsSimpleTextItem(text);
    item->setFont(font);
    item->setBrush(colour);
    item->setPos(pos);
    addItem(item);
    return item;
}

QGraphicsLineItem* EbulaGraphicsScene::AddLine(double x1, double y1, double x2, double y2, int width)
{
    QPen pen(TextColour(), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // A rule that runs to the scene's edge ends there: its square cap would reach beyond it.
    const double cap = width / 2.0;
    if (y1 == y2) {
        x1 = std::clamp(x1, cap, std::max(cap, this->width() - cap));
        x2 = std::clamp(x2, cap, std::max(cap, this->width() - cap));
    } else if (x1 == x2) {
        y1 = std::clamp(y1, cap, std::max(cap, height() - cap));
        y2 = std::clamp(y2, cap, std::max(cap, height() - cap));
    }
    return addLine(x1, y1, x2, y2, pen);
}

// Where a header text starts that follows the rule at `rule` (2 pixels wide, its last pixel
// the one at `rule`), or the scene's left edge for 0: the header margin after it.
double EbulaGraphicsScene::AfterRule(double rule) const
{
    return (rule > 0 ? rule + 1 : 0) + headerMargin;
}

// The room of the first header strip's cell `cell` (0 to 3) from its text's left to the
// header margin before the next rule (its first pixel one before it), and from `top` to `bottom`.
QSizeF EbulaGraphicsScene::CellRoom(int cell, double top, double bottom) const
{
    const EbulaGeometry& g = geometry;
    const double left = AfterRule(cell * g.q);
    const double right = (cell < 3 ? (cell + 1) * g.q - 1 : g.W) - headerMargin;
    return QSizeF(right - left, bottom - top);
}

// Puts a header text at `x`, its line centred between `top` and `bottom`.
void EbulaGraphicsScene::PlaceInBand(QGraphicsSimpleTextItem* item, double x, double top, double bottom)
{
    const double line = QFontMetricsF(item->font()).height();
    item->setPos(x, std::max(top, top + (bottom - top - line) / 2));
}

void EbulaGraphicsScene::SetLabels(const QStringList& labels)
{
    menuLabels = QVector<QString>(10).toList();
    for (int i = 0; i < labels.size() && i < 10; ++i)
        menuLabels[i] = labels[i];
}

void EbulaGraphicsScene::SetTimeTable(const TrainTimeTable& table)
{
    timeTable = table;
    timesCorrected = false;
    columnsStale = true;
    passingTimes = EbulaPage::PassingTimes(timeTable.Entries, timeTable.Vmax);
}

// ---- drawing ----

void EbulaGraphicsScene::Redraw()
{
    setBackgroundBrush(PageColours::Background(dayMode));
    DrawHeader();
    RenderTimeTable(0);
}

// Day and night differ in their colours only: what the header, the rows and a shown page say
// stays, and so do the texts in colours of their own (the reserve, the messages). Drawing
// anew would bring back the header's placeholders, which only the next tick fills again.
void EbulaGraphicsScene::SwitchDayNight()
{
    const QColor from = TextColour();
    dayMode = !dayMode;
    const QColor to = TextColour();
    setBackgroundBrush(PageColours::Background(dayMode));
    for (QGraphicsItem* item : items()) {
        if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(item)) {
            QPen pen = line->pen();
            if (pen.color() == from) {
                pen.setColor(to);
                line->setPen(pen);
            }
        } else if (auto* shape = dynamic_cast<QAbstractGraphicsShapeItem*>(item)) {
            // Texts and the marker fill with the text colour, the table's frame draws with it.
            QBrush brush = shape->brush();
            if (brush.style() != Qt::NoBrush && brush.color() == from) {
                brush.setColor(to);
                shape->setBrush(brush);
            }
            QPen pen = shape->pen();
            if (pen.style() != Qt::NoPen && pen.color() == from) {
                pen.setColor(to);
                shape->setPen(pen);
            }
        }
    }
    for (QWidget* page : {static_cast<QWidget*>(loadTimeTable), static_cast<QWidget*>(fsdPage),
                          static_cast<QWidget*>(haltePage)})
        if (page)
            PageColours::Set(page, dayMode);
}

void EbulaGraphicsScene::DrawHeader()
{
    smallFont = QFont(CabFaces::Family(QStringLiteral("Arial")), 11, 3, false);
    smallFont.setPointSize(ScreenInfo::ScaledFontSize(smallFont.pointSize(), dpiRatio));
    columnInset = baseInset * dpiRatio;

    Detach(loadTimeTable);
    Detach(fsdPage);
    Detach(haltePage);
    // Every other item is ours: the lists only name items that clear() frees.
    stationTexts.clear();
    symbolTexts.clear();
    distanceTexts.clear();
    arrivalTexts.clear();
    departureTexts.clear();
    gradientTexts.clear();
    speedBars.clear();
    speedChangeLines.clear();
    speedTexts.clear();
    menuButtons.clear();
    positionMarker = nullptr;
    menuBar = nullptr;
    clear();

    geometry = EbulaGeometry::For(width(), height());
    const EbulaGeometry& g = geometry;
    const double W = g.W;
    const QColor colour = TextColour();

    AddLine(0, g.y1, W, g.y1, 2);
    for (int i = 1; i <= 3; ++i)
        AddLine(i * g.q, 0, i * g.q, g.y1, 2);

    bigFont.setPixelSize(std::max(1, int(g.h1 / 1.7)));
    smallFont.setPixelSize(std::max(1, int(g.h1 / 2.5)));

    // The first strip's texts stand inside their cells, between the rules, in a font as large
    // as the strip lets it be: the validity caption and its date share their cell in two lines.
    const double top = 0;
    const double strip = g.y1 - 1;
    const double half = top + strip / 2;
    numberItem = AddText(QStringLiteral("Number:"), FittedFont(bigFont, QString(), CellRoom(0, top, strip)),
                         QPointF(), colour);
    const QString caption = QStringLiteral("EBula-Karte gültig bis");
    validityCaptionItem = AddText(caption, FittedFont(smallFont, caption, CellRoom(1, top, half)), QPointF(), colour);
    validityDateItem = AddText(QStringLiteral("Date"), FittedFont(smallFont, DateSample(), CellRoom(1, half, strip)),
                               QPointF(), colour);
    const QFont dateFont = FittedFont(bigFont, DateSample(), CellRoom(2, top, strip));
    dateItem = AddText(QStringLiteral("Date"), dateFont, QPointF(), colour);
    clockItem = AddText(QStringLiteral("Time"), FittedFont(dateFont, QStringLiteral("00:00:00"), CellRoom(3, top, strip)),
                        QPointF(), colour);
    PlaceInBand(numberItem, AfterRule(0), top, strip);
    PlaceInBand(validityCaptionItem, AfterRule(g.q), top, half);
    PlaceInBand(validityDateItem, AfterRule(g.q), half, strip);
    PlaceInBand(dateItem, AfterRule(2 * g.q), top, strip);
    PlaceInBand(clockItem, AfterRule(3 * g.q), top, strip);

    AddLine(0, g.y2, W, g.y2, 2);
    AddLine(g.t, g.y1, g.t, g.y2, 2);
    AddLine(2 * g.t, g.y1, 2 * g.t, g.y2, 2);

    // The second strip's, between its two rules.
    const double stripTop = g.y1 + 1;
    const double stripBottom = g.y2 - 1;
    const QFont lineFont = FittedFont(smallFont, QString(), QSizeF(W, stripBottom - stripTop));
    speedLimitItem = AddText(QStringLiteral("ab km"), lineFont, QPointF(), colour);
    nextStopItem = AddText(QStringLiteral("Nächster Halt: "), lineFont, QPointF(), colour);
    messageItem = AddText(QString(), lineFont, QPointF(), QColor(0, 255, 0));
    PlaceInBand(speedLimitItem, std::max(10.0, AfterRule(0)), stripTop, stripBottom);
    PlaceInBand(nextStopItem, AfterRule(2 * g.t), stripTop, stripBottom);
    PlaceInBand(messageItem, AfterRule(g.t), stripTop, stripBottom);

    tableRect = g.table;
    addRect(tableRect, QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin), Qt::NoBrush);
    const int bottom = g.TableBottom();
    for (int x : {g.w7, 2 * g.w7, 5 * g.w7, 6 * g.w7})
        AddLine(x, tableRect.top(), x, bottom, 2);
    for (int i = 1; i < rowsPerPage; ++i) {
        const double y = tableRect.top() + i * g.rh;
        AddLine(2 * g.w7 + columnInset, y, 5 * g.w7 - columnInset, y, 1);
    }
    DrawStatusLine();
    BuildMenuButtons();
}

void EbulaGraphicsScene::DrawStatusLine()
{
    const QRect& s = geometry.status;
    const int right = s.left() + s.width() - 1;
    AddLine(right, s.top(), right, s.top() + s.height() - 1, 2);
    QFont bold = smallFont;
    bold.setWeight(75);
    reserveItem = AddText(QStringLiteral("0min"), bold, QPointF(geometry.reserveX, s.top()), TextColour());
}

void EbulaGraphicsScene::BuildMenuButtons()
{
    if (width() < 1)
        return;
    DeleteAll(menuButtons);
    geometry = EbulaGeometry::For(width(), height());
    const EbulaGeometry& g = geometry;
    delete menuBar;
    menuBar = addRect(QRectF(0, g.H - g.barHeight, g.W, g.barHeight), QPen(QColor("gray")), QBrush(QColor(Qt::gray)));
    menuBar->setZValue(MenuLayer);
    for (int i = 0; i < menuLabels.size(); ++i) {
        if (menuLabels[i].isEmpty())
            continue;
        auto* button = new QToolButton;
        button->setFont(CaptionFont());
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setSizeIncrement(1, 1);
        button->setProperty("id", i);
        button->setText(menuLabels[i]);
        button->setEnabled(false);
        button->setStyleSheet(QStringLiteral("background-color:grey; color:black"));
        button->setGeometry(0, 0, g.buttonWidth, g.barHeight);
        QGraphicsProxyWidget* proxy = addWidget(button);
        proxy->setPos(g.ButtonPos(i));
        proxy->setZValue(MenuLayer);
        menuButtons.append(proxy);
    }
}

// The captions in the header's small size, whatever the rows last set the small font to: a
// caption keeps its size whichever key built the bar.
QFont EbulaGraphicsScene::CaptionFont() const
{
    QFont font = smallFont;
    font.setPixelSize(std::max(1, int(geometry.h1 / 2.5)));
    return font;
}

void EbulaGraphicsScene::FitTextWidth(QString text)
{
    if (!numberItem)
        return;
    // Within its cell of the first header strip, clear of the rule.
    const double limit = CellRoom(0, 0, 1).width();
    QFont font = numberItem->font();
    // Never below 3 pixels, also when an earlier text has shrunk the font already.
    while (font.pixelSize() > 3 && QFontMetricsF(font).horizontalAdvance(text) > limit)
        font.setPixelSize(font.pixelSize() - 1);
    numberItem->setFont(font);
    numberItem->setText(text);
    // A smaller font stands in the middle of the strip, as the larger one did.
    PlaceInBand(numberItem, numberItem->x(), 0, geometry.y1 - 1);
}

void EbulaGraphicsScene::ClearRows()
{
    rowIndexes.clear();
    rowLats.clear();
    rowLons.clear();
    DeleteAll(stationTexts);
    DeleteAll(symbolTexts);
    DeleteAll(distanceTexts);
    DeleteAll(arrivalTexts);
    DeleteAll(departureTexts);
    DeleteAll(gradientTexts);
    DeleteAll(speedBars);
    DeleteAll(speedChangeLines);
    DeleteAll(speedTexts);
}

void EbulaGraphicsScene::RenderTimeTable(int firstRow)
{
    const QVector<TimeTableEntry>& rows = timeTable.Entries;
    const int S = rows.size();
    const EbulaGeometry& g = geometry;
    qCDebug(ebulaDebug) << "ID:" << timeTable.ScheduleID;
    FitTextWidth(timeTable.ScheduleID);
    if (validityDateItem)
        validityDateItem->setText(
            Elided(timeTable.ExpiryDate, validityDateItem->font(), CellRoom(1, 0, 1).width()));
    if (dateItem)
        dateItem->setText(Clock::Now().date().toString(QStringLiteral("dd.MM.yyyy")));

    const int m = std::min(rowsPerPage, S);
    qCDebug(ebulaDebug) << "Table Row height: " << g.rh;
    ClearRows();

    int start = firstRow;
    if (firstRow == 0 && trainData && trainData->latitude != 0 && trainData->longitude != 0)
        start = std::max(0, NearestRow(rows, trainData->latitude, trainData->longitude, 50.0f));
    smallFont.setPixelSize(std::max(1, int(g.rh / 1.7)));
    qCDebug(ebulaDebug) << "Table Font pixel size: " << smallFont.pixelSize();
    qCDebug(ebulaDebug) << "Table Font point size: " << smallFont.pointSize();
    start = PageStartRow(start, S);

    const QColor colour = TextColour();
    QFont bold = smallFont;
    bold.setWeight(75);
    const QFontMetricsF boldMetrics(bold);
    const double m_ = columnInset;
    const int w7 = g.w7;
    // Worked out once per plan and font size: they depend on every row of the plan.
    if (columnsStale || columnsFontSize != smallFont.pixelSize() || columnsW7 != w7) {
        pageColumns = ColumnsFor(rows, w7);
        columnsStale = false;
        columnsFontSize = smallFont.pixelSize();
        columnsW7 = w7;
    }
    const RowColumns& columns = pageColumns;
    bool havePrevious = false;
    int previousSpeed = 0;
    for (int k = 0; k < m; ++k) {
        const int e = start + m - 1 - k;
        if (e < 0 || e >= S)
            continue;
        const TimeTableEntry& row = rows[e];
        const double y = tableRect.top() + k * g.rh;
        rowIndexes.append(row.Index);
        rowLats.append(row.Lat);
        rowLons.append(row.Lon);

        // Every text stays inside its own column: cut with an ellipsis where it is wider.
        const double distanceRight = 2 * w7 - m_;
        auto* distance = AddText(Elided(DistanceText(row.Distance), smallFont, distanceRight - (w7 + columnGap)),
                                 smallFont, QPointF(0, y), colour);
        distance->setX(distanceRight - distance->boundingRect().width());
        distanceTexts.append(distance);

        QFont weighted = smallFont;
        weighted.setWeight(IsBoldRow(row.Type) ? 75 : 0);
        symbolTexts.append(AddText(Elided(row.Symbol, smallFont, columns.symbolWidth), smallFont,
                                   QPointF(columns.symbolLeft, y), colour));
        stationTexts.append(AddText(Elided(row.Station, weighted, columns.stationRight - columns.stationLeft), weighted,
                                    QPointF(columns.stationLeft, y), colour));
        auto* gradient = AddText(Elided(row.Gradient, smallFont, columns.gradientWidth), smallFont, QPointF(0, y), colour);
        gradient->setX(columns.gradientRight - gradient->boundingRect().width());
        gradientTexts.append(gradient);
        arrivalTexts.append(AddText(Elided(row.Arrival, weighted, w7 - 10 - columnGap), weighted,
                                    QPointF(5 * w7 + 10, y), colour));
        departureTexts.append(AddText(Elided(row.Departure, weighted, g.W - 6 * w7 - 10 - columnGap), weighted,
                                      QPointF(6 * w7 + 10, y), colour));

        const int x = SpeedBarX(row.Speed, w7);
        speedBars.append(AddLine(x, y + 2, x, y + g.rh - 2, 5));

        if (havePrevious && previousSpeed != row.Speed) {
            const QString text = QString::number(previousSpeed);
            const double tw = boldMetrics.horizontalAdvance(text);
            speedTexts.append(AddText(text, bold, QPointF(w7 - tw - 10, y - g.rh), colour));
            speedChangeLines.append(AddLine(0, y, w7, y, 2));
        } else if (havePrevious && k == m - 1) {
            const QString text = QString::number(row.Speed);
            const double tw = boldMetrics.horizontalAdvance(text);
            speedTexts.append(AddText(text, bold, QPointF(w7 - tw - 10, y), colour));
        }
        havePrevious = true;
        previousSpeed = row.Speed;
    }
}

// The symbol, station and gradient texts share the columns from 2 w7 to 5 w7: the symbol
// column is as wide as the widest mark of the editors' list or of the plan (at most a column
// unit), the gradient column likewise, and the station takes what lies between, a gap away
// from both. A page keeps these columns whatever rows it shows.
EbulaGraphicsScene::RowColumns EbulaGraphicsScene::ColumnsFor(const QVector<TimeTableEntry>& rows, int w7) const
{
    QStringList symbols = PlanMarks::Symbols();
    QStringList gradients = PlanMarks::Gradients();
    for (const TimeTableEntry& row : rows) {
        symbols << row.Symbol;
        gradients << row.Gradient;
    }
    RowColumns columns;
    columns.symbolLeft = 2 * w7 + 10;
    columns.symbolWidth = WidestOf(symbols, smallFont, w7);
    columns.gradientWidth = WidestOf(gradients, smallFont, w7);
    const double afterSymbols = columns.symbolLeft + columns.symbolWidth + (columns.symbolWidth > 0 ? columnGap : 0);
    columns.stationLeft = std::max(2 * w7 + columnInset, afterSymbols);
    // The gradient keeps half a gap from the column's rule.
    columns.gradientRight = 5 * w7 - columnGap / 2;
    columns.stationRight = columns.gradientRight - columns.gradientWidth - columnGap;
    return columns;
}

// ---- keys ----

void EbulaGraphicsScene::ToMain()
{
    SetLabels({"Zug", "FSD"});
    BuildMenuButtons();
}

void EbulaGraphicsScene::OnButtonMenuClicked(QString key)
{
    if (key == QLatin1String("aus")) {
        clockTimer.stop();
        deleteLater();
        return;
    }
    bool isNumber = false;
    const int number = key.toInt(&isNumber);
    if (isNumber && number == 1 && menuLabels[0] == QLatin1String("Zug")) {
        ClosePage(fsdPage);
        ClosePage(haltePage);
        clockTimer.stop();
        if (!loadTimeTable)
            OpenChoicePage();
        return;
    }
    if (isNumber && number == 2 && menuLabels[1] == QLatin1String("FSD")) {
        ClosePage(haltePage);
        if (fsdPage)
            return;
        clockTimer.stop();
        OpenFsdPage();
        return;
    }
    if (isNumber && number == 2 && menuLabels[1] == QLatin1String("Halte")) {
        ClosePage(fsdPage);
        if (haltePage)
            return;
        OpenHaltePage();
        return;
    }
    if (key == QLatin1String("C") || key == QLatin1String("0")) {
        if (loadTimeTable) {
            clockTimer.start(1000);
            ClosePage(loadTimeTable);
            ToMain();
        } else if (key == QLatin1String("0") && fsdPage) {
            ClosePage(fsdPage);
            ToMain();
            clockTimer.start(1000);
        } else if (key == QLatin1String("0") && haltePage) {
            ClosePage(haltePage);
            ToMain();
            clockTimer.start(1000);
        }
        return;
    }
    if (key == QLatin1String("E")) {
        if (loadTimeTable)
            LoadPlan();
        return;
    }
    if (key == QLatin1String("9")) {
        if (loadTimeTable) {
            loadTimeTable->OnRowDoubleClicked();
            LoadPlan();
        }
        return;
    }
    // The paging keys page the table only while it is in sight: over the FSD and Halte
    // pages they would draw the rows of the hidden table into the page.
    if (key == QLatin1String("top")) {
        if (loadTimeTable)
            loadTimeTable->SelectPreviousRow();
        else if (!PageShown())
            PageForward();
        return;
    }
    if (key == QLatin1String("bottom")) {
        if (loadTimeTable)
            loadTimeTable->SelectNextRow();
        else if (!PageShown())
            PageBack();
        return;
    }
    if (key == QLatin1String("right")) {
        if (!PageShown())
            RowForward();
        return;
    }
    if (key == QLatin1String("left")) {
        if (!PageShown())
            RowBack();
        return;
    }
    if (key == QLatin1String("kont"))
        SwitchDayNight();
}

// Shows `page` over the drawing at `pos` with the fixed `size`, in the drawing's colours.
void EbulaGraphicsScene::Embed(QWidget* page, const QPoint& pos, const QSize& size)
{
    EndPaging();
    PageColours::Set(page, dayMode);
    QGraphicsProxyWidget* proxy = addWidget(page);
    proxy->setZValue(PageLayer);
    proxy->setPos(pos);
    page->setFixedSize(size);
    page->show();
}

void EbulaGraphicsScene::OpenChoicePage()
{
    loadTimeTable = new WidgetLoadTimeTable(settings, settings ? settings->GetWorkFolder() + "/traintimetables" : QString(),
                                            nullptr, Qt::Dialog);
    connect(loadTimeTable, &WidgetLoadTimeTable::sigDebugString, this, &EbulaGraphicsScene::sigDebugString);
    PageFont::Set(loadTimeTable, PagePixels(1.0));
    QTableWidget* table = loadTimeTable->tableWidget_files();
    for (int column = 0; column < table->columnCount() && column < 3; ++column)
        if (QTableWidgetItem* header = table->horizontalHeaderItem(column))
            header->setFont(bigFont);
    table->setFont(smallFont);
    // The header's height follows its own font: the big one its captions are drawn in.
    table->horizontalHeader()->setFont(bigFont);
    // Rows as high as their font's line with some air: the style's default is for its own font.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(QFontMetrics(smallFont).height() + 8);
    Embed(loadTimeTable, QPoint(0, 0), QSize(int(width()), int(height())));
    SetLabels({"", "", "", "", "", "", "", "Filter", "OK", "C"});
    BuildMenuButtons();
    loadTimeTable->RefreshTable();
}

void EbulaGraphicsScene::OpenFsdPage()
{
    fsdPage = new WidgetEbulaFSD(timeTable, nullptr, Qt::Dialog);
    Embed(fsdPage, QPoint(0, tableRect.top()), QSize(int(width()), tableRect.height()));
    SetLabels({"", "Halte", "", "", "", "", "", "Plan", "", "G"});
    BuildMenuButtons();
    fsdPage->ShowTimeTable();
    WidgetEbulaFSD* page = fsdPage;
    PageFont::Fit(page, PagePixels(1.0), [page] { return PageFont::LayoutFits(page); });
}

void EbulaGraphicsScene::OpenHaltePage()
{
    haltePage = new WidgetEbulaHalte(timeTable, nullptr);
    Embed(haltePage, QPoint(0, tableRect.top()), QSize(int(width()), tableRect.height()));
    SetLabels({"Zug", "FSD", "", "", "", "", "", "", "", "G"});
    BuildMenuButtons();
    haltePage->ShowTimeTable();
    // Its table's font is one tenth larger than the page's.
    WidgetEbulaHalte* page = haltePage;
    PageFont::Fit(page, PagePixels(1.1), [page] { return page->ColumnsFit(); });
}

void EbulaGraphicsScene::LoadPlan()
{
    // A plan that does not load leaves the page empty: the plan shown before is not the one
    // chosen, and its rows and header must not pass for it. The choice page has said why.
    // With no file chosen nothing was asked for, and the plan shown stays.
    if (!loadTimeTable->CurrentFilePath().isEmpty()) {
        TrainTimeTable table;
        loadTimeTable->GetTimtTable(table);
        SetTimeTable(table);
        RenderTimeTable(0);
    }
    clockTimer.start(1000);
    ClosePage(loadTimeTable);
    ToMain();
}

void EbulaGraphicsScene::OnTimerPageButtonClicked()
{
    pageTimer.stop();
    // Behind a page the table does not follow the train; closing the page starts the clock.
    if (!PageShown())
        clockTimer.start(1000);
}

bool EbulaGraphicsScene::PageShown() const
{
    return loadTimeTable || fsdPage || haltePage;
}

// A page opened during manual paging ends it: the page timer would otherwise start the
// clock behind the page, and the next tick would draw rows into it.
void EbulaGraphicsScene::EndPaging()
{
    pageTimer.stop();
}

void EbulaGraphicsScene::AfterPaging()
{
    clockTimer.stop();
    pageTimer.start(10000);
    RenderTimeTable(manualFirstRow);
    RemoveMarker();
}

void EbulaGraphicsScene::PageForward()
{
    manualFirstRow = PageStep(manualFirstRow, rowsPerPage, timeTable.Entries.size());
    AfterPaging();
}

void EbulaGraphicsScene::PageBack()
{
    manualFirstRow = PageStep(manualFirstRow, -rowsPerPage, timeTable.Entries.size());
    AfterPaging();
}

void EbulaGraphicsScene::RowForward()
{
    manualFirstRow = RowStep(manualFirstRow, 1, timeTable.Entries.size());
    AfterPaging();
}

void EbulaGraphicsScene::RowBack()
{
    manualFirstRow = RowStep(manualFirstRow, -1, timeTable.Entries.size());
    AfterPaging();
}

// ---- the tick ----

void EbulaGraphicsScene::RemoveMarker()
{
    delete positionMarker;
    positionMarker = nullptr;
}

void EbulaGraphicsScene::SetItemText(QGraphicsSimpleTextItem* item, const QString& text, const QColor& colour)
{
    // Only what changed is repainted.
    if (!item)
        return;
    if (item->text() != text)
        item->setText(text);
    if (item->brush().color() != colour)
        item->setBrush(colour);
}

// A header text as it fits its cell of the second header strip, from its left to the cell's
// right edge (t, 2 t or W), less the gap.
QString EbulaGraphicsScene::CellText(const QGraphicsSimpleTextItem* item, const QString& text) const
{
    const EbulaGeometry& g = geometry;
    const double x = item->x();
    const double cellRight = x < g.t ? g.t : (x < 2 * g.t ? 2 * g.t : g.W);
    return Elided(text, item->font(), cellRight - x - columnGap / 2);
}

void EbulaGraphicsScene::SetMessage(const QString& text, const QColor& colour)
{
    if (messageItem)
        SetItemText(messageItem, CellText(messageItem, text), colour);
    messageCounter = 1;
}

void EbulaGraphicsScene::Correct(int r, const QString& now)
{
    timesCorrected = true;
    const int offset = SecondsBetween(timeTable.Entries[r].Arrival, now);
    for (TimeTableEntry& row : timeTable.Entries)
        if (!row.Departure.isEmpty())
            row.Departure = AddSeconds(row.Departure, offset);
    for (TimeTableEntry& row : timeTable.Entries)
        if (!row.Arrival.isEmpty())
            row.Arrival = AddSeconds(row.Arrival, offset);
    passingTimes = EbulaPage::PassingTimes(timeTable.Entries, timeTable.Vmax);
    SetMessage(QStringLiteral("Zeiten wurden angepasst"), DarkGreen);
    RenderTimeTable(0);
}

void EbulaGraphicsScene::OnTimeOneSeconds()
{
    // 1. No position.
    if (!trainData || (trainData->latitude == 0 && trainData->longitude == 0)) {
        SetMessage(QStringLiteral("not connected"), Red);
        return;
    }
    const float lat = trainData->latitude;
    const float lon = trainData->longitude;
    const QVector<TimeTableEntry>& rows = timeTable.Entries;
    const int S = rows.size();
    const QColor colour = TextColour();

    // 2. Train number.
    if (!trainData->intern.trainNumber.isEmpty()) {
        const QString number = QStringLiteral("Zug ") + trainData->intern.trainNumber;
        if (numberItem && numberItem->text() != number)
            FitTextWidth(number);
    }

    // 3. Clock.
    const QString now = ClockText(trainData->hour, trainData->minute, trainData->second);
    SetItemText(clockItem, now, clockItem ? clockItem->brush().color() : colour);

    // 4. Nearest drawn row.
    float nearestDistance = 50.0f;
    int n = -1;
    try {
        n = Nearest(rowLats, rowLons, lat, lon, 50.0f, &nearestDistance);
    } catch (const std::exception&) {
        CriticalBox(QStringLiteral("Vector out of range\nGet Speed at row"));
    }

    // 5. Current row.
    const int c = CurrentRow(rows, lat, lon);

    // 6. Reserve.
    if (c >= 0) {
        try {
            const QString reference = IsStop(rows[c].Type) ? rows[c].Departure
                                                           : (c < passingTimes.size() ? passingTimes[c] : QString());
            const int reserve = ReserveMinutes(SecondsBetween(now, reference));
            if (reserve >= 0)
                SetItemText(reserveItem, QStringLiteral("+%1min").arg(reserve), DarkGreen);
            else
                SetItemText(reserveItem, QStringLiteral("%1min").arg(reserve), Red);
        } catch (const std::exception&) {
            CriticalBox(QStringLiteral("Delay Time calculation\nVector out of range\nCorrection Time"));
        }
    }

    // 7. Marker and the one start-time correction.
    const int r = n >= 0 && n < rowIndexes.size() ? rowIndexes[n] : -1;
    const bool rIsRow = r >= 0 && r < S;
    if (n >= 0 && float(settings ? settings->GetEbulaTolerance() : 50) / 1000.0f > nearestDistance) {
        try {
            if (n < distanceTexts.size()) {
                const QGraphicsSimpleTextItem* distance = distanceTexts[n];
                const int w7 = int(width() / 7);
                const double y = distance->y() + distance->boundingRect().height() / 2;
                const QPolygonF polygon({QPointF(int(w7 - 10), int(y)), QPointF(int(w7), int(y - 7)),
                                         QPointF(int(w7 + 10), int(y)), QPointF(int(w7), int(y + 7))});
                // The same marker again would only cost a repaint.
                if (!positionMarker || positionMarker->polygon() != polygon
                    || positionMarker->brush().color() != colour) {
                    RemoveMarker();
                    positionMarker = addPolygon(polygon, Qt::NoPen, QBrush(colour));
                }
            }
            if (rIsRow && settings && settings->GetTimetableCorrectionTime() && !timesCorrected
                && IsStartOrStop(rows[r].Type))
                Correct(r, now);
        } catch (const std::exception&) {
            CriticalBox(QStringLiteral("Vector out of range\nCorrection Time"));
        }
    }

    // 8. Doors.
    if (trainData->doorLeft == 1 || trainData->doorRight == 1) {
        SetMessage(QStringLiteral("Türen geöffnet"), Red);
        doorsOpen = true;
    }
    if (doorsOpen && trainData->doorLeft == 0 && trainData->doorRight == 0) {
        SetMessage(QStringLiteral("Türen geschlossen"), DarkGreen);
        doorsOpen = false;
    }

    // 9. Message time-out.
    if (messageCounter != 0) {
        ++messageCounter;
        if (messageCounter > 5) {
            messageCounter = 0;
            SetItemText(messageItem, QString(), colour);
        }
    }

    // 10. Next speed change, 11. next stop (row indexes may have been redrawn by step 7).
    const int r2 = n >= 0 && n < rowIndexes.size() ? rowIndexes[n] : -1;
    if (r2 >= 0 && r2 < S) {
        const int k = NextSpeedChange(rows, r2);
        if (k >= 0 && speedLimitItem)
            SetItemText(speedLimitItem,
                        CellText(speedLimitItem, QStringLiteral("ab km %1 : %2 km/h")
                                                     .arg(QString::number(rows[k].Distance, 'g', 6))
                                                     .arg(rows[k].Speed)),
                        speedLimitItem->brush().color());
        const int stop = NextStop(rows, r2);
        if (stop >= 0 && nextStopItem)
            SetItemText(nextStopItem, CellText(nextStopItem, QStringLiteral("Nächster Halt: ") + rows[stop].Station),
                        nextStopItem->brush().color());
    }

    // 12. Turning the page.
    const int indexOfN = n >= 0 && n < rowIndexes.size() ? rowIndexes[n] : 0;
    if (TurnPage(n, indexOfN, S)) {
        RemoveMarker();
        RenderTimeTable(0);
    }
}
