#pragma once

#include "BrakeTableRow.h"
#include "LabelLooks.h"
#include "RailjetMessage.h"
#include "Ui_WidgetMFA.h"
#include "WidgetMFA.h"

#include <QFont>
#include <QVector>
#include <limits>

class VControllerBase;

// The Railjet cab's touch display: speedometer with set-speed and LZB markers, effort dial,
// LZB distance bar, lamp row, simulator clock, message list and brightness keys, on the
// form "WidgetMFA". Driven on every tick from the configuration's function slots.
class WidgetMFA_Railjet : public WidgetMFA
{
    Q_OBJECT

public:
    WidgetMFA_Railjet(AppSettings* settings, TrainData* trainData, QWidget* parent = nullptr,
                      Qt::WindowFlags flags = {});
    ~WidgetMFA_Railjet() override;

    void UpdateDisplay() override;

    // One lamp or text field in one call; font, palette and text are touched only when they
    // change. An empty text is painted on the display's background, whatever is given.
    void SetLabel(QLabel* label, const QString& text, const QColor& background, const QColor& foreground,
                  int fontSize);
    // The same with the text and point size of a look of the display's own table.
    void SetLabel(QLabel* label, const LabelLooks::Look& look, const QColor& background, const QColor& foreground);
    void AddMessage(const QString& text, int id);

public slots:
    void OnTimerSimulationStartup();
    // Removes the entries with `msgId` and every entry older than 60 s of simulator time.
    void OnUdpateMessageDeleteItem(int msgId = -1);
    void OnClickedScrollButton();
    void OnClickedHell();
    void OnClickedDunkel();
    void OnClickedNacht();
    void OnRestoreButtonHellPixmap();
    void OnRestoreButtonDunkelPixmap();
    // Menu keys beside the screen.
    void OnClickedRightButton();
    // Cancel keys of the menus, the train-number keypad, the function test and the ways
    // into and out of the train-data entry.
    void OnClickedPushButtonCancel();
    void OnClickedBremsart();
    // Keypad, overview, error page and brake-table page of the train-data entry.
    void OnClickedEingabe();
    // The train protection has "taken over" the entered values: show them, allow confirming.
    void OnTimerPZBApply();

protected:
    void resizeEvent(QResizeEvent* event) override;

    // Waits of the train-data entry; tests shorten them.
    int pzbApplyWaitMs = 2000;
    int messageCleanupWaitMs = 30000;

private:
    void UpdateValues();
    void UpdatePZBLZB(VControllerBase* entry);
    void ApplyBrightness();
    // Today's date with the simulator's time of day (midnight before the first train data).
    QDateTime SimulatorTime() const;
    void ReadScreenDpi();
    // physical / logical of the values last read; 1 without a logical DPI.
    double DpiRatio() const;
    // Keys and lamp cells as large as their captions at the screen's scale.
    void ReserveKeysAndLamps();
    // The message list wraps its messages and keeps room for the longest.
    void ReserveMessages();

    void ConnectKeys();
    void SetMenuKeys(bool first, bool second, bool third, bool fourth);
    void ShowPages(int right, int left);
    void RunFunctionTest();
    void StartDataEntry();
    void ChooseBrakeType(ClickedLabelRailjet* key, int type);
    void AskForField(const QString& type, const QString& title, const QString& text);
    void ShowOverview();
    void ConfirmTrainData();
    void TakeBrakeTableRow(bool all);
    // What the overview shows of the entry: the brake type's digit and the four values.
    QStringList OverviewTexts() const;

    QVector<BrakeTableRow> brhRows;
    int startupState = 0;
    bool functionTestRunning = false;
    QVector<RailjetMessage> messages;
    float brightness = 255.0f;
    bool afbActive = false;
    int pzbMode = 0;
    bool lzbActive = false;
    Ui::WidgetMFA ui;
    QFont ledFont;
    double dpiPhysical = 96.0;
    double dpiLogical = 96.0;
    // The distance last handed to the LZB bar, which repaints on every call.
    int shownLzbDistance = std::numeric_limits<int>::min();
};
