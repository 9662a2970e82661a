#pragma once

#include <QWidget>

// The grade line of the ES44AC track display: from the left edge at half the widget's height
// to the right edge, rising by four pixels per per mille of grade. (It starts in the middle so
// that it is seen at every height the page gives it.)
class WidgetTrack : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetTrack(QWidget* parent = nullptr);

    void SetGrade(double grade);
    double Grade() const { return grade; }

    // The height of the line's left end in a widget `widgetHeight` pixels high.
    static int StartHeight(int widgetHeight);
    // The height of the line's right end for a grade, from `startHeight`; a non-finite grade
    // counts as level, a huge one is clamped to int.
    static int EndHeight(double grade, int startHeight);

    // High enough that a grade of 1 % rises or falls across the whole width.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double grade = 0;
};
