#pragma once

#include "FaceCache.h"
#include "LedTextFit.h"

#include <QFont>
#include <QLabel>
#include <QString>

// The LZB target-distance bar of the Railjet-style screens: a yellow bar rising on a scale
// from 0 to 4000 m (linear within three ranges) with an LED readout of the distance.
class LZBDisplayRailjet : public QLabel
{
    Q_OBJECT
public:
    explicit LZBDisplayRailjet(QWidget* parent = nullptr);

    void setDistance(int metres);
    void setActive(bool active);
    void setMode(int mode);

    bool isActive() const { return active; }

    // The bar's height in scale positions (0..38) for a distance; 0 draws no bar.
    static double BarValue(int metres);
    // Whether the readout is drawn: above 4000 m (after rounding) or always in mode 5.
    static bool ReadoutVisible(int metres, int mode);
    // The distance rounded to 100 m, at least four digits; negative distances count as 0.
    static QString ReadoutText(int metres);
    // The room of the readout: right-aligned above the scale, inside the panel's edge, clear
    // of the first mark.
    static QRectF ReadoutBox(int ledFontHeight);
    // Top of the scale and the distance between its 39 positions, from the LED font height.
    static double ScaleTop(int ledFontHeight);
    static double ScaleSpacing(int ledFontHeight);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTransform LogicalTransform() const;
    QByteArray FaceLook(int ledFontHeight) const;
    void PaintPanel(QPainter& painter) const;
    void PaintScale(QPainter& painter, int ledFontHeight) const;
    void PaintReadout(QPainter& painter, const QFont& led, int ledFontHeight, const QString& text) const;

    int mode = 0;
    bool active = false;
    int distance = 0;
    QFont ledFont;

    FaceCache face;
    FaceCache readout;
    mutable LedTextFit textFit;
};
