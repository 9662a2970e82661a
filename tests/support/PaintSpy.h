#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Calls `onPaint` each time the watched widget receives a paint event, before the widget
// paints. Used to see the intermediate values of a needle that steps inside its setter.
class PaintSpy : public QObject
{
public:
    PaintSpy(QWidget* widget, std::function<void()> onPaint);

    int Count() const { return count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onPaint;
    int count = 0;
};
