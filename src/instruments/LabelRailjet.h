#pragma once

#include <QLabel>

// Text, value and lamp label of the Railjet-style screens: a plain label with a frame of
// its own and a dimming overlay for the screen brightness levels. A dimmed text is written
// over its dimmed cell in a colour that still reads there (RailjetLabelLook::PaintDimmedText).
//
// setText, setFont and setFrameShape hide the Qt setters of the same name: the forms and
// the displays hold these labels by their own type and so reach these versions.
class LabelRailjet : public QLabel
{
    Q_OBJECT
    // The screen brightness the widget is dimmed to.
    Q_PROPERTY(int brightness READ brightness WRITE setBrightness)

public:
    explicit LabelRailjet(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Passes the text on only when it differs: the displays set every label on every
    // tick, and an unchanged text must cost neither a relayout nor a repaint.
    void setText(const QString& text);
    // The font as given: the Railjet display hands over fonts already scaled to the screen.
    void setFont(const QFont& font);
    // 0 no frame, any other value the frame rectangle. Stored only.
    void setFrameShape(int shape);
    void setBrightness(int brightness);

    int brightness() const { return brightnessLevel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int frameFlag = 0;
    int brightnessLevel = 255;
};
