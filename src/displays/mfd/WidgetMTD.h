#pragma once

#include "LabelStyle.h"
#include "WidgetMFD.h"

#include <QColor>
#include <QStringList>
#include <initializer_list>


class LocoData;
class QLabel;
class QTimer;
struct TrainData;
struct TrainDataIntern;

// Base of the displays that run in the cab display frame with the MTD key layout: an update
// timer that calls UpdateDisplay, a graphics scene of its own on the graphics page, the
// train data and loco configuration it is lent (not owned), the day and night backgrounds,
// and helpers to mark the live number keys and to style a label in one call.
class WidgetMTD : public WidgetMFD
{
    Q_OBJECT

public:
    WidgetMTD(AppSettings* settings, int formVariant, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~WidgetMTD() override;

    void SetTrainData(TrainData* data) { trainData = data; }
    void SetLocoData(LocoData* data) { locoData = data; }

    // One flag per key, in the order "1" to "9", "0": live keys show the pointing hand.
    virtual void SetButtonsActive(bool key1, bool key2, bool key3, bool key4, bool key5, bool key6, bool key7,
                                  bool key8, bool key9, bool key0);
    virtual void SetLabel(const LabelStyle& style);
    // Font size in points before DPI scaling. A null label is ignored. A text takes
    // `foreground` where it reads on `background` (CabPalette::ReadableText).
    virtual void SetLabel(QLabel* label, const QString& text, QColor background, QColor foreground, int fontSize);

    QTimer* UpdateTimer() const { return updateTimer; }

    // The window was closed during one of its own calls (an instrument that processes
    // events) and goes away once they have ended; the caller returns without doing more.
    bool IsClosing() const { return closing; }

    // Marks a call of this window that may process events. Nested scopes count; the last
    // one to end deletes a window closed meanwhile.
    class BusyScope
    {
    public:
        explicit BusyScope(WidgetMTD& window);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        WidgetMTD& window;
    };

signals:
    void sigWriteControllerValue(int ctrlId, float value);
    void sigWriteTrainDataIntern(TrainDataIntern& data);

public slots:
    void OnUpdateSecondTimer();

protected:
    void HandleMenuButton(QAbstractButton* key) override;
    // The periodic hook of the display.
    virtual void UpdateDisplay();
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Holds `label` at least as large as each of `texts` needs in its own font (LabelLooks),
    // so that a text the display writes later is neither cut nor makes the page move.
    static void ReserveTexts(QLabel* label, const QStringList& texts);
    // The texts a clock label shows in `format` ("ddd, dd.MM.yy", "hh:mm:ss") on the seven
    // days of a week.
    static QStringList ClockTexts(const QString& format);
    // The energy counters' text colours (style sheets), of energy consumed and given back. By
    // night a form's own light hues; the day grey would swallow them, so by day the same hues,
    // darker.
    struct EnergyColours
    {
        const char* consumedByDay;
        const char* consumedByNight;
        const char* regeneratedByDay;
        const char* regeneratedByNight;
    };
    static void ShowEnergyColours(const EnergyColours& colours, bool day, std::initializer_list<QLabel*> consumed,
                                  std::initializer_list<QLabel*> regenerated);

    QTimer* updateTimer;
    TrainData* trainData = nullptr;
    LocoData* locoData = nullptr;
    QColor dayBackground;
    QColor nightBackground = QColor(30, 30, 30);

private:
    int busyDepth = 0;
    bool closing = false;
};
