#pragma once

#include <QColor>
#include <QLabel>

// Indicator lamp of the classic MFA displays (PZB, LZB, Sifa, ...): an ellipse or
// rectangle in its on or off colour with the label's text centred on it. A dark lamp is
// drawn dimmed, text included.
class ControlLight : public QLabel
{
    Q_OBJECT

public:
    explicit ControlLight(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void setColors(const QColor& on, const QColor& off, const QColor& text);
    void setOn(bool on);
    void setRound(bool round);

    bool isOn() const { return on; }
    bool isRound() const { return round; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawShape(QPainter& painter) const;

    bool round = true;
    bool on = false;
    QColor textColor = Qt::white;
    QColor onColor = Qt::white;
    QColor offColor = Qt::black;
};
