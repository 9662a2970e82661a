#pragma once

#include "WidgetMainUsBase.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class AppSettings;
class LocoData;
class QCloseEvent;
class QResizeEvent;

struct TrainData;

// The window of the US locomotive display: one cab screen filling the window, fed from the
// loco configuration and the train data every 200 ms. Nothing is written back.
class WidgetMainUsDisplay : public QWidget
{
    Q_OBJECT

public:
    WidgetMainUsDisplay(AppSettings* settings, TrainData* trainData, LocoData* locoData, QWidget* parent,
                        Qt::WindowFlags flags);

    WidgetMainUsBase* Screen() const { return screen; }

    // The window has no layout: it needs what its screen's layout needs.
    QSize minimumSizeHint() const override;
    const QTimer& UpdateTimer() const { return updateTimer; }

    // The effort handed to the screen for a value of the effort slot.
    static double EffortValue(double value, int adjust, int ctrlOverMax, int ctrlMax);

signals:
    // Declared for the main window's connection; the US screens write nothing back.
    void sigWriteControllerValue(int controllerId, float value);

public slots:
    void OnUpdateTimer();

protected:
    using ScreenMaker = std::function<WidgetMainUsBase*(WidgetMainUsDisplay* window)>;
    // For a screen other than the ES44AC (tests).
    WidgetMainUsDisplay(AppSettings* settings, TrainData* trainData, LocoData* locoData, const ScreenMaker& makeScreen,
                        QWidget* parent, Qt::WindowFlags flags);

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    LocoData* locoData;
    TrainData* trainData;
    AppSettings* settings;
    // Deleted with the window's close, possibly before the window itself.
    QPointer<WidgetMainUsBase> screen;
    QTimer updateTimer;
};
