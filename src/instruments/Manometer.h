#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>

// Round two-needle pressure gauge from 0 to 12 bar: the first needle (dark red) is drawn
// over the second (dark yellow). The dial face is drawn once into a pixmap and reused
// until the size or the font changes; each repaint then only draws the needles.
class Manometer : public QLabel
{
    Q_OBJECT

public:
    explicit Manometer(QWidget* parent = nullptr);

    // Pressures in bar; values that are not finite count as 0. Shows the needles.
    void setValues(double first, double second);
    // No needle at all until the next setValues: the gauge has nothing to show (a pressure
    // that no controller serves is not 0 bar).
    void clearValues();
    bool showsNeedles() const { return needlesShown; }

    double firstValue() const { return first; }
    double secondValue() const { return second; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setupDial(QPainter& painter) const;
    void paintFace(QPainter& painter) const;
    void paintTicks(QPainter& painter) const;
    void paintNumbers(QPainter& painter) const;
    void paintNeedle(QPainter& painter, double value, const QColor& colour) const;
    const QPixmap& face();

    QColor background = Qt::black;
    QColor foreground = Qt::white;
    double first = 0;
    double second = 0;
    bool needlesShown = true;
    QPixmap faceCache;
};
