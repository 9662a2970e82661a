#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Keeps top-level windows inside the screen they open on: a window is never larger than the
// screen's available area (the screen less panels and docks) and never opens beyond its edges,
// whatever size its form was designed at or its stored geometry says. A window that needs
// more room than that shows less at once (its scroll areas scroll) instead of putting its
// buttons off the screen.
namespace ScreenFit {

// The available area of the screen `window` is on: the screen under the middle of its
// geometry, else the primary screen. The override, when set, stands for every screen.
QRect AvailableGeometry(const QWidget* window);

// The window frame's widths around `window`: the real ones once the window has a frame, an
// estimate from the style's title-bar height while it has none (before its first showing, or
// on a display without a window manager); none for windows without a title bar.
QMargins FrameMargins(const QWidget* window);

// Shrinks the top-level `window` (and its minimum size) so that it and its frame fit the
// available area, and moves a window that was given a position (a stored geometry) back
// inside. A window manager may place a window beyond the edge (one that names no position
// of its own, or a stored place it shifts for its frame): so once the window is first shown
// on the screen, wherever it was placed, it is moved inside again if it is not.
void Limit(QWidget* window);

// Moves the top-level `window` so that it and its frame lie inside the available area, as
// far as its size lets it; a window that lies inside stays where it is.
void KeepInside(QWidget* window);

// Whether `window` is still being placed: kept inside at every move and resize until a
// moment after it was first shown on the screen.
bool Placing(const QWidget* window);

// Limits every top-level window of the program each time it is shown: installed once by
// the program (and by tests that look at whole windows).
void LimitEveryWindow();

// For tests: report `available` as every screen's available area.
void SetAvailableOverride(const QRect& available);
void ClearAvailableOverride();

}
