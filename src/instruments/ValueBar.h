#pragma once

#include "ValueBarGeometry.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>

// Vertical bar gauge of the MTD screens (line current, voltage, tractive effort): a
// sunken bar filled by the value's magnitude (blue from 0 up, yellow below 0), a numbered
// scale on its left, the unit at the top left, a caption label at the bottom and an
// optional marker beside the bar. Drawn in 100 x 300 logical units stretched to the widget.
//
// The label's frame, the bar's frame, the unit and the scale are kept as a pixmap between
// repaints, so that a new value costs one blit and the fill. The bar's own label text stays empty; setText and setFont hide the Qt setters of the
// same name so that the form code, which holds the bar by its own type, reaches them.
class ValueBar : public QLabel
{
    Q_OBJECT

public:
    explicit ValueBar(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    void setValue(int value);
    void setUnit(const QString& unit);
    void setMarkerSide(int side);
    void setMarkerShape(int shape);
    // Stored only: shown at the next repaint.
    void setTickSteps(int minor, int major);
    void setMarkerVisible(bool visible);
    void setMarkerValue(int value);

    // Lays the bar out with the font in use before the call, then takes the new one
    // (which the caption inherits).
    void setFont(const QFont& font);
    // The text goes to the caption label.
    void setText(const QString& text);

    int minimum() const { return rangeMinimum; }
    int maximum() const { return rangeMaximum; }
    int value() const { return currentValue; }
    QLabel* captionLabel() const { return caption; }
    // The least height at which the lowest scale number stays clear of the caption.
    int minimumHeightForScale() const;
    ValueBarLayout barLayout() const { return layout; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Everything the frame, unit and scale depend on.
    struct FaceKey
    {
        QSize size;
        qreal pixelRatio = 0;
        int frameStyle = 0, lineWidth = 0, midLineWidth = 0;
        const QStyle* style = nullptr;
        int margin = 0, left = 0, top = 0, right = 0, bottom = 0;
        int minimum = 0, maximum = 0, minorStep = 0, majorStep = 0;
        QString unit;
        QFont font;
        qint64 palette = 0;
        // The palette's key does not change when the widget is disabled or its window
        // loses focus; the colours it gives then do.
        int colorGroup = 0;
        bool operator==(const FaceKey& other) const;
    };

    // The font of the unit, the scale and the caption: the bar's own, in design pixels.
    QFont ScaleFont() const;
    FaceKey currentFaceKey() const;
    const QPixmap& face();
    void setupPainter(QPainter& painter) const;
    void paintFace(QPainter& painter) const;
    void computeLayout();
    void moveCaption();
    void drawBarFrame(QPainter& painter, const ValueBarFrame& frame) const;
    void drawFill(QPainter& painter, const QRectF& fill) const;
    void drawUnit(QPainter& painter) const;
    // Draws `text` in the scale font into the field's rectangle `box`, at one scale both ways.
    void drawUpright(QPainter& painter, const QRectF& box, int flags, const QString& text) const;
    void drawScale(QPainter& painter) const;
    void drawMarker(QPainter& painter) const;

    QLabel* caption = nullptr;
    QString unit;
    int rangeMinimum = 0;
    int rangeMaximum = 0;
    int currentValue = 0;
    int minorStep = 0;
    int majorStep = 0;
    bool markerVisible = false;
    int markerSide = 0;
    int markerShape = 0;
    int markerValue = 0;
    ValueBarLayout layout;
    FaceKey faceKey;
    QPixmap faceCache;
};
