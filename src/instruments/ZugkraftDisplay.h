#pragma once

#include "FaceCache.h"

#include <QString>
#include <QVector>
#include <QWidget>

// The tractive and braking effort ring of the Railjet-style screens: traction fills the ring
// clockwise from the top in blue, braking anticlockwise in yellow; a triangle marks the
// setpoint, a box under the dial shows the throttle percent.
class ZugkraftDisplay : public QWidget
{
    Q_OBJECT
public:
    explicit ZugkraftDisplay(QWidget* parent = nullptr);

    void setRange(int brakingMaximum, int tractionMaximum);
    void setScaleSteps(int brakingStep, int tractionStep);
    void setValue(double kN);
    void setBrightness(int brightness);
    void setSetpoint(double kN);
    void setThrottlePercent(int percent);

    double value() const { return effort; }
    int brakeMaximum() const { return brakingMaximum; }
    int tractionMaximum() const { return tractionMax; }
    int throttlePercent() const { return throttle; }
    double setpoint() const { return setpointValue; }

    // A scale number: its angle (degrees clockwise from the positive x axis, -90 is up)
    // and the value written there.
    struct Mark
    {
        double angle;
        qint64 value;
    };
    // Sweep of the effort sector in degrees (negative = clockwise, Qt's arc convention).
    static double SectorSweep(double value, int brakingMaximum, int tractionMaximum);
    // Whole-degree rotation of the setpoint triangle (clockwise for traction).
    static int SetpointAngle(double setpoint, int brakingMaximum, int tractionMaximum);
    // The numbers of one side. A side whose end is 0 or smaller than its step has only "0".
    static QVector<Mark> NumberMarks(int end, int step, bool traction);
    // The angles of the gap lines that cut one side of the ring into half-step segments.
    static QVector<double> GapAngles(int end, int step, bool traction);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTransform LogicalTransform() const;
    QByteArray FaceLook() const;
    // Paints the effort sector; returns the colour of its pen, which outlines the inner disc.
    QColor PaintSector(QPainter& painter) const;
    void PaintSetpoint(QPainter& painter) const;
    void PaintScale(QPainter& painter) const;
    void PaintLabels(QPainter& painter) const;
    void PaintThrottle(QPainter& painter) const;

    int brakingStep = 50;
    int tractionStep = 50;
    QString unit = "kN";
    int brightness = 255;
    double effort = 0;
    int brakingMaximum = 240;
    int tractionMax = 300;
    double setpointValue = 0;
    int throttle = 0;

    FaceCache ring;
    FaceCache scale;
    FaceCache throttleLayer;
    FaceCache disc;
};
