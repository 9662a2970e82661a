#pragma once

#include <QLabel>

// Touch key of the Railjet-style screens: a label that reports every press, can be shown
// selected (inverted) and dims with the screen brightness, its caption no further than it
// reads on the dimmed key (RailjetLabelLook::PaintDimmedText).
//
// setFont and setFrameShape hide the Qt setters of the same name for callers that hold the
// key by its own type, as the forms do.
class ClickedLabelRailjet : public QLabel
{
    Q_OBJECT
    // The screen brightness the widget is dimmed to.
    Q_PROPERTY(int brightness READ brightness WRITE setBrightness)

public:
    explicit ClickedLabelRailjet(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Forms give key fonts in design points; the key shows them at the screen's
    // physical/logical DPI, truncated to whole points.
    void setFont(const QFont& font);
    // 0 no frame, any other value the frame rectangle. Stored only.
    void setFrameShape(int shape);
    void setBrightness(int brightness);
    // Selected: white background with black text; otherwise black with white text.
    void setInverted(bool inverted);

    int brightness() const { return brightnessLevel; }
    bool isInverted() const { return inverted; }

    // The label's hints with air around a caption (InstrumentFont::CaptionAir).
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // Public: the displays press keys from the program through it. The event is not read.
    void mousePressEvent(QMouseEvent* event) override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize WithAir(const QSize& labelHint) const;

    int frameFlag = 0;
    int brightnessLevel = 255;
    bool inverted = false;
};
