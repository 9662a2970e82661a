#pragma once

#include "FaceCache.h"
#include "LedTextFit.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QRect>
#include <QString>

// The LZB target-distance bar of the classic MFA displays: 38 segments on a scale from 0 to
// 4000 m that is linear within three ranges, and an LED readout for distances above 4000 m.
class LZBDisplayBR145 : public QFrame
{
    Q_OBJECT
public:
    explicit LZBDisplayBR145(QWidget* parent = nullptr);

    void setDistance(int metres);
    void setActive(bool active);
    int distanceValue() const { return distance; }
    bool isActive() const { return active; }

    static constexpr int kSegments = 38;
    // The rounded lit level for a distance: segment i (0 at the top) is lit while the level
    // is above 38 - i.
    static int LitLevel(int metres);
    static bool IsSegmentLit(int index, int metres);
    // Segment i in the logical 400 x 800 coordinates.
    static QRect SegmentRect(int index);
    // The readout above 4000 m (capped at "9900"), else empty.
    static QString ReadoutText(int metres);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTransform LogicalTransform() const;
    QByteArray FaceLook() const;
    void PaintPanel(QPainter& painter) const;
    void PaintSegments(QPainter& painter, const QTransform& logical, const QByteArray& look);
    static void DrawSegment(QPainter& painter, int index, bool lit);
    void PaintScale(QPainter& painter) const;
    // The font of the thousands marks: 40 points at 96 dpi in the panel's units, shrunk where
    // "4000" would reach over the bar or into the readout.
    QFont LargeMarkFont() const;
    // The LED font at the size at which the ghost "8888" fits the readout box.
    QFont ReadoutFont(const QPainter& painter) const;

    bool active = false;
    QFont ledFont;
    QColor backgroundColor = QColor(20, 20, 20);
    int distance = 4000;

    FaceCache panel;
    FaceCache readout;
    FaceCache unlitColumn;
    FaceCache litColumn;
    FaceCache scale;
    mutable LedTextFit readoutFit;
};
