#pragma once

#include "TrainData.h"

#include <QColor>
#include <QTimer>
#include <QWidget>

class AppSettings;
class LocoData;
class QCloseEvent;

// Base of the MFA driver's display windows: the update timer, the non-owning pointers to
// the main window's settings, train data and loco configuration, the window geometry kept
// under "windowgeometry/" + title, and the two signals that write values back.
//
// Needles step while processing events, and Delay() waits the same way, so a window can be
// closed while one of its own calls is still on the stack. Such calls run inside a
// BusyScope; a close that arrives meanwhile saves the geometry and hides the window at once
// (IsClosing() turns true, the caller returns without doing more), and the window is
// deleted only after the outermost scope has ended.
class WidgetMFA : public QWidget
{
    Q_OBJECT
    friend class ClassicMfaWalk;

public:
    WidgetMFA(AppSettings* settings, TrainData* trainData, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~WidgetMFA() override;

    virtual void SetLocoData(LocoData* locoData);
    // One update of the whole display from the train data and the configuration.
    virtual void UpdateDisplay() = 0;

    // Waits about `milliseconds` in steps of 100 ms (whole steps only), processing events
    // after each; returns early when the window is closed meanwhile.
    void Delay(int milliseconds);
    // Sleeps `milliseconds` times the pause scale: the steps of Delay() and of the needle sweeps.
    static void Pause(int milliseconds);
    // For tests that check what a long sequence does, not how long it takes: every pause
    // lasts `scale` times as long (1 by default).
    static void SetPauseScale(double scale);

    // The window was closed during one of its own calls and goes away once they have ended.
    bool IsClosing() const { return closing; }

    // Marks a call of this window that may process events. Nested scopes count.
    class BusyScope
    {
    public:
        explicit BusyScope(WidgetMFA& window);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        WidgetMFA& window;
    };

signals:
    void sigWriteControllerValue(int ctrlId, float value);
    void sigWriteTrainDataIntern(TrainDataIntern& data);

public slots:
    void OnUpdateSecondTimer();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Puts the window where the same title was last closed; needs the form's title.
    void RestoreGeometry();

    QTimer updateTimer;
    bool speedFromController = false;
    TrainData* trainData = nullptr;
    LocoData* locoData = nullptr;
    QColor backgroundColor;
    AppSettings* settings = nullptr;

private:
    int busyDepth = 0;
    bool closing = false;
};
