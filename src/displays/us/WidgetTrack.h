#pragma once

#include <QWidget>

// The grade line of the ES44AC track display: from (0, 300) to the right edge, rising by
// four pixels per per mille of grade.
class WidgetTrack : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetTrack(QWidget* parent = nullptr);

    void SetGrade(double grade);
    double Grade() const { return grade; }

    // The height of the line's right end for a grade; non-finite or huge grades are made
    // safe (non-finite counts as 0, clamped to int).
    static int EndHeight(double grade);
    static constexpr int kStartHeight = 300;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double grade = 0;
};
