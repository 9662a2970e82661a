#pragma once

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

}
