#pragma once

#include "FaceCache.h"
#include "LedTextFit.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>

// The round speed dial of the MFA and BR 442 displays: a 280 degree km/h scale, a needle that
// sweeps in steps of 0.5 km/h, set-speed and LZB target markers, the speed in the centre, an
// optional box of LED digits and a dimming overlay. The display feeds it from its update timer.
class Speedometer : public QWidget
{
    Q_OBJECT
public:
    explicit Speedometer(QWidget* parent = nullptr);

    void setSpeed(float kmh);
    void setMaxSpeed(int kmh);
    void setColors(const QColor& background, const QColor& foreground);
    void setDigitBoxColors(const QColor& background, const QColor& digits);
    void setBrightness(int brightness);
    void setSpeedTextVisible(bool visible);
    void setDigitBoxVisible(bool visible);
    void setVsollMarkerVisible(bool visible);
    void setVsollMarker(int kmh);
    void setVsollDigits(int kmh);
    void setTargetMarkerVisible(bool visible);
    void setTargetMarker(int kmh);
    void setTargetDigits(int kmh);
    void setScaleStep(int kmh);
    void setStyle(int style);

    float speed() const { return speedValue; }
    int maxSpeed() const { return maximum; }
    int vsollMarker() const { return vsollMarkerValue; }
    bool isVsollMarkerVisible() const { return vsollMarkerVisible; }
    int targetMarker() const { return targetMarkerValue; }
    bool isTargetMarkerVisible() const { return targetMarkerVisible; }
    int targetDigits() const { return targetDigitsValue; }
    int vsollDigits() const { return vsollDigitsValue; }
    bool isDigitBoxVisible() const { return digitBoxVisible; }
    bool isSpeedTextVisible() const { return speedTextVisible; }
    QColor faceColor() const { return backgroundColor; }
    QColor scaleColor() const { return foregroundColor; }
    int needleStyle() const { return style; }

    // The geometry of the dial in its logical coordinates (the square -200..200).
    struct Tick
    {
        qreal length;
        qreal width;
    };
    // Needle rotation in degrees (0 up, clockwise) for a speed on a scale ending at `maximum`.
    static double NeedleAngle(double speed, int maximum);
    // Whole-degree rotation of the set-speed and target markers.
    static int MarkerAngle(int kmh, int maximum);
    // Number of ticks (one every 5 km/h, both ends included) and the angle between them.
    static int TickCount(int maximum);
    static double TickAngleStep(int maximum);
    // Length and width of tick i: every fourth long, the odd tens medium, the rest short.
    static Tick TickShape(int index);
    // Number of scale numbers (0, step, 2 step, ... up to the maximum) and the baseline
    // anchor of number i, before centring the text on it.
    static int NumberCount(int maximum, int scaleStep);
    static QPoint NumberAnchor(int index, int maximum, int scaleStep);
    // Steps of 0.5 km/h the needle makes for a change of `difference`: at most a sweep
    // across the whole scale, after which the value is set directly.
    static qint64 StepCount(double difference, int maximum);
    // The text of the digit box: the target digits, else the set-speed digits while the
    // set-speed marker is visible, else nothing.
    static QString DigitText(int targetDigits, bool vsollMarkerVisible, int vsollDigits);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTransform LogicalTransform() const;
    QByteArray FaceLook() const;
    void PaintFace(QPainter& painter) const;
    void PaintTicks(QPainter& painter) const;
    void PaintNumbers(QPainter& painter) const;
    void PaintNeedle(QPainter& painter) const;
    void PaintHub(QPainter& painter) const;
    void PaintUnit(QPainter& painter) const;
    void PaintMarkers(QPainter& painter) const;
    void PaintSpeedText(QPainter& painter) const;
    // The centre text's font: the widget's, shrunk where the widest speed would leave the hub.
    QFont SpeedFont() const;
    QPointF SpeedTextOrigin(const QFont& speed, const QString& text) const;
    void PaintDigitBox(QPainter& painter) const;
    void PaintDigits(QPainter& painter) const;
    // The LED font at the size at which the ghost digits and `digits` fit the box.
    QFont DigitFont(const QPainter& painter, const QString& digits) const;

    int style = 0;
    int brightness = 255;
    bool speedTextVisible = true;
    bool digitBoxVisible = false;
    bool vsollMarkerVisible = false;
    bool targetMarkerVisible = false;
    int vsollDigitsValue = 0;
    float speedValue = 0;
    // Counts the sweeps begun; a sweep that sees a later one begun stops.
    quint64 sweepCount = 0;
    int targetDigitsValue = -1;
    QFont ledFont;
    int scaleStep = 20;
    int maximum = 240;
    int vsollMarkerValue = 0;
    int targetMarkerValue = 0;
    QColor backgroundColor = Qt::black;
    QColor foregroundColor = Qt::white;
    QColor boxColor = QColor(40, 40, 40);
    QColor digitColor = QColor(177, 145, 83);

    FaceCache face;
    FaceCache hub;
    FaceCache digitLayer;
    mutable LedTextFit digitFit;
    mutable QString speedFontKey;
    mutable QFont speedFont;
};
