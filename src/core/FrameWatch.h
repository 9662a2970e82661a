#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

// Says when the frame around a top-level window changes its widths. A window manager puts its
// frame around a window only once the window is shown, and frames differ from one window
// manager to the next: what was sized for the frame before then was sized for an estimate
// (ScreenFit::FrameMargins), and can be sized again for the real frame.
class FrameWatch : public QObject
{
    Q_OBJECT

public:
    explicit FrameWatch(QWidget* window);

signals:
    void sigChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window;
    QMargins seen;
};
