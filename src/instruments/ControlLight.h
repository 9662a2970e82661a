#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>

// Indicator lamp of the classic MFA displays (PZB, LZB, Sifa, ...): an ellipse or
// rectangle in its on or off colour with the label's text centred on it. A dark lamp is
// drawn dimmed, text included. Nothing is drawn outside the shape, and a round lamp asks
// the layout for room enough that its caption lies wholly inside the ellipse.
//
// The displays set every lamp on every tick, mostly to the state it already shows, so
// both looks are kept as pixmaps and a repaint is one blit until the look changes.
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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything a lamp's look depends on besides on/off.
    struct Look
    {
        QSize size;
        qreal pixelRatio = 0;
        QString text;
        QFont font;
        bool round = true;
        QColor textColor, onColor, offColor;
        bool operator==(const Look& other) const;
    };
    struct CachedLook
    {
        Look look;
        QPixmap pixmap;
    };

    Look currentLook() const;
    const QPixmap& lookPixmap(bool lit);
    void paintLamp(QPainter& painter, bool lit) const;
    void drawShape(QPainter& painter) const;
    QSize captionSize() const;
    // A rectangular lamp's QLabel hint with air around its caption (InstrumentFont::CaptionAir).
    QSize sizeWithAir(const QSize& labelHint) const;
    // The smallest size of a round lamp whose ellipse holds the caption (empty otherwise).
    QSize sizeForCaption() const;

    bool round = true;
    bool on = false;
    QColor textColor = Qt::white;
    QColor onColor = Qt::white;
    QColor offColor = Qt::black;
    CachedLook cache[2];  // [0] dark, [1] lit
};
