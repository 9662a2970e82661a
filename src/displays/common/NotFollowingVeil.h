#pragma once

#include <QFont>
#include <QRect>

class QSize;
class QWidget;

// What an open display window shows while it does not follow the train (the connection to the
// simulator is lost or stopped, and no data has come since): a dark veil over the whole window,
// which dims every needle, lamp and readout, with "KEINE VERBINDUNG" and "Anzeige folgt dem Zug
// nicht" in its middle. The keys under it still work (it lets every click through), so the
// display can be closed or paged as usual. One place for every display: the display opener
// (src/app) sets it on each window it keeps, no display class knows of it.
namespace NotFollowingVeil {

// Puts the veil over `window` (a top-level display window) or takes it away.
void Set(QWidget* window, bool shown);
// Whether the veil is over `window` now (also while the window itself is hidden).
bool IsSet(const QWidget* window);

// The texts in its middle, first line and second line.
extern const char* const Title;
extern const char* const Detail;

// Where the box and its two lines lie on a window of `size`, and the fonts they are drawn in
// (both made from `base`). The texts grow with the window's shorter side, and shrink until
// each fits inside the box's frame: a tall narrow window (the brake-pressure gauges) would
// otherwise get a title wider than the box.
struct Layout
{
    QRect box;
    // The space inside the amber frame; the texts' lines are centred in it.
    QRect inside;
    QRect title;
    QRect detail;
    QFont titleFont;
    QFont detailFont;
};
Layout LayoutFor(const QSize& size, const QFont& base);

// The width of the box's amber frame.
constexpr int FrameWidth = 3;

}
