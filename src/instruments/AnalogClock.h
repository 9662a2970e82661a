#pragma once

#include "FaceCache.h"

#include <QDateTime>
#include <QLabel>

class QTimer;

// The analog clock of the MTD screens. It shows the time the display gives it (the
// simulator's clock) and repaints once a second; it never advances the time by itself.
class AnalogClock : public QLabel
{
    Q_OBJECT
public:
    explicit AnalogClock(QWidget* parent = nullptr);

    // An invalid date-time shows the face without hands.
    void setDateTime(const QDateTime& dateTime);

    // Hand rotations in degrees, clockwise from 12 o'clock. The hour hand takes the hour as
    // it is (0..23), so it turns twice a day.
    static double HourAngle(const QTime& time);
    static double MinuteAngle(const QTime& time);
    static double SecondAngle(const QTime& time);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTransform LogicalTransform() const;
    void PaintMarks(QPainter& painter, const QColor& color) const;

    QDateTime shownTime;
    QTimer* repaintTimer;

    FaceCache marks;
};
