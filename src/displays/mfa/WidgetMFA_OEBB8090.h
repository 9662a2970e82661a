#pragma once

#include "LabelStyle.h"
#include "Ui_Widget_OEBB8090.h"
#include "WidgetMFA.h"

#include <QString>
#include <limits>

class QLabel;

// The ÖBB 8090 driver's touch display: speedometer with the simulator clock, effort dial,
// LZB distance bar, indicator row and two status lines, read on every tick straight from
// the configuration's function slots. Only the operating page is ever shown and no key is
// connected; it writes nothing back.
//
// No meta-object of its own: to Qt it is a WidgetMFA.
class WidgetMFA_OEBB8090 : public WidgetMFA
{
public:
    WidgetMFA_OEBB8090(AppSettings* settings, TrainData* trainData, QWidget* parent = nullptr,
                       Qt::WindowFlags flags = {});
    ~WidgetMFA_OEBB8090() override;

    void UpdateDisplay() override;

    const Ui::Widget_OEBB8090& Form() const { return ui; }

private:
    // Gives the indicator row and the status lines the height of their tallest look.
    void ReserveIndicatorRows();
    void UpdateFromConfig();
    void UpdatePzbLzbLamps();
    // One field's look in one call: font size (scaled by the screen), colours and text. An
    // empty text shows the window's background colour behind it, whatever is given.
    void SetLabel(QLabel* label, const QString& text, QColor background, QColor foreground, int fontSize);

    Ui::Widget_OEBB8090 ui;
    bool lzbActive = false;
    int zugartSpeed = 0;
    bool afbActive = false;
    // The last state of the two status lines, applied again on every update once set.
    LabelStyle statusLine1;
    LabelStyle statusLine2;
    // The distance last handed to the LZB bar, which repaints on every call.
    int shownLzbDistance = std::numeric_limits<int>::min();
};
