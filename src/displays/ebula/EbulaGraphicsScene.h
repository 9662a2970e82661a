#pragma once

#include "EbulaPage.h"
#include "TrainTimeTable.h"

#include <QFont>
#include <QGraphicsScene>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QVector>

class AppSettings;
class QGraphicsLineItem;
class QGraphicsPolygonItem;
class QGraphicsProxyWidget;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QGraphicsTextItem;
class WidgetEbulaFSD;
class WidgetEbulaHalte;
class WidgetLoadTimeTable;
class WidgetMFD;
struct TrainData;

// The electronic timetable book: a page of twelve timetable rows read from the bottom up,
// drawn into the graphics view of a cab display frame and kept up to date with the train
// once a second. The frame's soft keys switch between the page, the timetable choice and
// the pages "FSD" and "Halte", which are embedded over the drawing.
//
// The scene is a child of its window, so that closing the window in any way ends it.
class EbulaGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    EbulaGraphicsScene(AppSettings* settings, WidgetMFD* host, TrainData* trainData);
    ~EbulaGraphicsScene() override;

    void Init();
    void PageForward();
    void PageBack();
    void RowForward();
    void RowBack();
    void Redraw();
    void DrawHeader();
    void RenderTimeTable(int firstRow);
    void DrawStatusLine();
    void BuildMenuButtons();
    void FitTextWidth(QString text);

    // For tests and the benchmark.
    const TrainTimeTable& TimeTable() const { return timeTable; }
    void SetTimeTable(const TrainTimeTable& table);
    const QStringList& MenuLabels() const { return menuLabels; }
    const QList<QGraphicsProxyWidget*>& MenuButtons() const { return menuButtons; }
    bool ClockRunning() const { return clockTimer.isActive(); }
    bool PageTimerRunning() const { return pageTimer.isActive(); }
    WidgetLoadTimeTable* ChoicePage() const { return loadTimeTable; }
    WidgetEbulaFSD* FsdPage() const { return fsdPage; }
    WidgetEbulaHalte* HaltePage() const { return haltePage; }
    int ManualFirstRow() const { return manualFirstRow; }
    const QList<int>& RowIndexes() const { return rowIndexes; }
    const EbulaGeometry& Geometry() const { return geometry; }
    bool DayMode() const { return dayMode; }
    QGraphicsPolygonItem* Marker() const { return positionMarker; }
    bool TimesCorrected() const { return timesCorrected; }
    int MessageCounter() const { return messageCounter; }
    QGraphicsSimpleTextItem* NumberItem() const { return numberItem; }
    QGraphicsSimpleTextItem* MessageItem() const { return messageItem; }
    QGraphicsSimpleTextItem* ClockItem() const { return clockItem; }
    QGraphicsSimpleTextItem* ReserveItem() const { return reserveItem; }
    QGraphicsSimpleTextItem* SpeedLimitItem() const { return speedLimitItem; }
    QGraphicsSimpleTextItem* NextStopItem() const { return nextStopItem; }
    QGraphicsSimpleTextItem* DateItem() const { return dateItem; }
    QGraphicsSimpleTextItem* ValidityItem() const { return validityDateItem; }
    const QList<QGraphicsSimpleTextItem*>& StationTexts() const { return stationTexts; }
    const QList<QGraphicsSimpleTextItem*>& SymbolTexts() const { return symbolTexts; }
    const QList<QGraphicsSimpleTextItem*>& GradientTexts() const { return gradientTexts; }
    const QList<QGraphicsSimpleTextItem*>& DepartureTexts() const { return departureTexts; }
    const QList<QGraphicsSimpleTextItem*>& DistanceTexts() const { return distanceTexts; }
    const QList<QGraphicsSimpleTextItem*>& SpeedTexts() const { return speedTexts; }
    const QList<QGraphicsSimpleTextItem*>& ArrivalTexts() const { return arrivalTexts; }
    const QList<QGraphicsLineItem*>& SpeedBars() const { return speedBars; }
    const QList<QGraphicsLineItem*>& SpeedChangeLines() const { return speedChangeLines; }
    const QVector<QString>& PassingTimes() const { return passingTimes; }

signals:
    // Log lines for the main window's pane (a plan loaded or not).
    void sigDebugString(QString text, int level);

public slots:
    void OnTimeOneSeconds();
    void OnTimerPageButtonClicked();
    void OnButtonMenuClicked(QString key);

private:
    // Where a page's symbol, station and gradient texts stand (scene x).
    struct RowColumns
    {
        double symbolLeft = 0;
        double symbolWidth = 0;
        double stationLeft = 0;
        double stationRight = 0;
        double gradientWidth = 0;
        double gradientRight = 0;  // right-aligned here, clear of the rule at 5 w7
    };
    RowColumns ColumnsFor(const QVector<TimeTableEntry>& rows, int w7) const;
    QString CellText(const QGraphicsSimpleTextItem* item, const QString& text) const;

    QColor TextColour() const;
    void SwitchDayNight();
    QFont CaptionFont() const;
    double NarrowestScale() const;
    // The pixel size of an embedded page's font, `scale` times the FSD page's.
    int PagePixels(double scale) const;
    QGraphicsSimpleTextItem* AddText(const QString& text, const QFont& font, const QPointF& pos, const QColor& colour);
    QGraphicsLineItem* AddLine(double x1, double y1, double x2, double y2, int width);
    double AfterRule(double rule) const;
    QSizeF CellRoom(int cell, double top, double bottom) const;
    void PlaceInBand(QGraphicsSimpleTextItem* item, double x, double top, double bottom);
    void SetLabels(const QStringList& labels);
    bool PageShown() const;
    void EndPaging();
    void ToMain();
    void Embed(QWidget* page, const QPoint& pos, const QSize& size);
    void OpenChoicePage();
    void OpenFsdPage();
    void OpenHaltePage();
    void LoadPlan();
    void AfterPaging();
    void ClearRows();
    void RemoveMarker();
    void SetMessage(const QString& text, const QColor& colour);
    void SetItemText(QGraphicsSimpleTextItem* item, const QString& text, const QColor& colour);
    void Correct(int r, const QString& now);

    AppSettings* settings;
    WidgetMFD* host;
    WidgetLoadTimeTable* loadTimeTable = nullptr;
    WidgetEbulaFSD* fsdPage = nullptr;
    WidgetEbulaHalte* haltePage = nullptr;
    const int rowsPerPage = EbulaPage::RowsPerPage;
    int manualFirstRow = 0;
    double columnInset = 40.0;
    double baseInset = 40.0;
    // The least room between two texts of neighbouring columns.
    const double columnGap = 10.0;
    // The least room between a header text and the rule before it.
    double headerMargin = 3.0;
    QList<int> rowIndexes;
    QVector<float> rowLats;
    QVector<float> rowLons;
    QList<QGraphicsSimpleTextItem*> stationTexts;
    QList<QGraphicsSimpleTextItem*> symbolTexts;
    QList<QGraphicsSimpleTextItem*> distanceTexts;
    QList<QGraphicsSimpleTextItem*> arrivalTexts;
    QList<QGraphicsSimpleTextItem*> departureTexts;
    QList<QGraphicsSimpleTextItem*> gradientTexts;
    QList<QGraphicsLineItem*> speedBars;
    QList<QGraphicsLineItem*> speedChangeLines;
    QList<QGraphicsSimpleTextItem*> speedTexts;
    QList<QGraphicsProxyWidget*> menuButtons;
    QStringList menuLabels;
    QGraphicsPolygonItem* positionMarker = nullptr;
    QGraphicsRectItem* menuBar = nullptr;
    TrainTimeTable timeTable;
    QGraphicsSimpleTextItem* messageItem = nullptr;
    QGraphicsSimpleTextItem* numberItem = nullptr;
    QGraphicsSimpleTextItem* validityCaptionItem = nullptr;
    QGraphicsSimpleTextItem* validityDateItem = nullptr;
    QGraphicsSimpleTextItem* dateItem = nullptr;
    QGraphicsSimpleTextItem* clockItem = nullptr;
    QGraphicsSimpleTextItem* speedLimitItem = nullptr;
    QGraphicsSimpleTextItem* nextStopItem = nullptr;
    QGraphicsSimpleTextItem* reserveItem = nullptr;
    QRect tableRect;
    TrainData* trainData;
    QTimer clockTimer;
    QTimer pageTimer;
    QFont smallFont;
    QFont bigFont;
    bool doorsOpen = false;
    bool timesCorrected = false;
    bool dayMode = true;
    int messageCounter = 0;

    // Worked out once per plan (after a load or a correction): they depend on the plan only.
    QVector<QString> passingTimes;
    EbulaGeometry geometry;
    double dpiRatio = 1.0;
    RowColumns pageColumns;
    bool columnsStale = true;
    int columnsFontSize = -1;
    int columnsW7 = -1;
};
