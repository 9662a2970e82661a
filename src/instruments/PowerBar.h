#pragma once

#include <QLabel>

// The effort bar of the US locomotive screen: fills a percentage of its width from the left.
class PowerBar : public QLabel
{
public:
    explicit PowerBar(QWidget* parent = nullptr);

    // Repaints only when the value changes (non-finite values count as 0).
    void setPercent(double percent);

    // Width in pixels of the filled part; may exceed the widget (the painter clips it).
    static int BarWidth(int widgetWidth, double percent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double percent = 0;
};
