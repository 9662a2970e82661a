#pragma once

#include "FaceCache.h"

#include <QPoint>
#include <QString>
#include <QWidget>

// The speed dial of the US locomotive screen: 0 to 80 over 200 degrees, a white needle and
// the speed as a whole number under the centre.
class SpeedometerUsDigital : public QWidget
{
public:
    explicit SpeedometerUsDigital(QWidget* parent = nullptr);

    // The dial is drawn at min(width, height) / 200 of its design size: below this its scale
    // numbers run together and the window's layout would squeeze it to nothing.
    QSize minimumSizeHint() const override;
    void setValue(double value);

    static constexpr int kMaximum = 80;
    static constexpr double kNumberStep = 10.0;
    // Needle rotation in degrees (0 up, clockwise).
    static double NeedleAngle(double value);
    // Centre of scale number i in the dial's logical coordinates.
    static QPoint NumberCentre(int index);
    static int NumberCount();
    // The readout: the value truncated to a whole number.
    static QString ReadoutText(double value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTransform LogicalTransform() const;
    void PaintScale(QPainter& painter) const;

    double value = 0;

    FaceCache face;
};
