#pragma once

#include <functional>

class QWidget;

// The pages embedded in the EbuLa scene draw in pixels worked out from the scene, as the
// drawing around them does. Given in points they would grow with the desktop's DPI while the
// room the scene gives them does not.
namespace PageFont {
// Gives `page` and every widget in it its own font at `pixelSize` (weights kept), one pixel
// smaller at a time while `fits` says no, down to a least readable size.
void Fit(QWidget* page, int pixelSize, const std::function<bool()>& fits);
// Whether the page's layout has the room it needs at its present fonts.
bool LayoutFits(QWidget* page);
// The size every widget of the page draws in (the page's own font).
void Set(QWidget* page, int pixelSize);
}
