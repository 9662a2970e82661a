#pragma once

#include "FaceCache.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

// The needle gauge of tractive and braking effort in the classic MFA displays: traction
// clockwise and braking anticlockwise from the top over 140 degrees each, ticks after
// configurable patterns, a needle that moves in steps of 1 and a dark red setpoint mark.
class ZugkraftDisplayAnalog : public QWidget
{
    Q_OBJECT
public:
    explicit ZugkraftDisplayAnalog(QWidget* parent = nullptr);

    void setColors(const QColor& background, const QColor& foreground);
    void setRange(int minimum, int maximum);
    void setTickPatterns(const QString& negative, const QString& positive);
    void setTickSteps(int negative, int positive);
    void setLabelSteps(int negative, int positive);
    void setSetpoint(int value);
    void setValue(int value);
    void setStyle(int style);

    int minimum() const { return minimumValue; }
    int maximum() const { return maximumValue; }
    // The value the needle shows now (between the steps of setValue, the step reached).
    int value() const { return shownValue; }
    int setpointValue() const { return setpoint; }
    QColor faceColor() const { return backgroundColor; }
    QColor scaleColor() const { return foregroundColor; }
    int gaugeStyle() const { return style; }
    QPoint labelSteps() const { return QPoint(negativeNumberStep, positiveNumberStep); }
    QPoint tickSteps() const { return QPoint(negativeTickStep, positiveTickStep); }
    QString negativeTickPattern() const { return negativePattern; }
    QString positiveTickPattern() const { return positivePattern; }

    enum class TickKind { None, Short, Medium, Long };
    // Ticks of one side, zero included; a side whose end is 0 or smaller than its step has
    // only the zero tick. `end` is the side's scale end (its magnitude is used).
    static int TickCount(int end, int step);
    static double TickAngleStep(int end, int step);
    // Tick i of a side: the zero tick is long, the others follow the pattern's letters.
    static TickKind TickKindAt(int index, const QString& pattern);
    // Numbers of one side, zero included, spread evenly over 140 degrees.
    static int NumberCount(int end, int step);
    static QPoint NumberAnchor(int index, int count, bool positive);
    // Needle rotation (degrees, clockwise from the top) and the setpoint's whole degrees.
    static double NeedleAngle(int value, int minimum, int maximum);
    static int SetpointAngle(int value, int minimum, int maximum);
    // Steps of 1 the needle makes: at most a sweep across the whole scale.
    static qint64 StepCount(int from, int to, int minimum, int maximum);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTransform LogicalTransform() const;
    QByteArray FaceLook() const;
    void PaintFace(QPainter& painter) const;
    void PaintTicks(QPainter& painter, int end, int step, const QString& pattern, bool positive) const;
    // The widget's font in pixels, shrunk where a number would reach the ticks.
    QFont NumberFont() const;
    void PaintNumbers(QPainter& painter, int end, int step, bool positive) const;
    void PaintHub(QPainter& painter, bool needleHub) const;
    void PaintNeedle(QPainter& painter) const;
    void PaintSetpoint(QPainter& painter) const;

    int style = 0;
    QColor backgroundColor = Qt::black;
    QColor foregroundColor = Qt::white;
    int negativeNumberStep = 50;
    int positiveNumberStep = 50;
    int negativeTickStep = 10;
    int positiveTickStep = 10;
    QString negativePattern = "ssssl";
    QString positivePattern = "ssssl";
    int minimumValue = -150;
    int maximumValue = 80;
    int shownValue = 0;
    // Counts the sweeps begun; a sweep that sees a later one begun stops.
    quint64 sweepCount = 0;
    int setpoint = 0;

    FaceCache face;
};
