#pragma once

#include <QPoint>
#include <QString>

// The pressure gauge's dial as pure functions, in its logical units (a 400-unit circle
// around the origin, y downwards, angles clockwise with 0 pointing up).
namespace ManometerGeometry {

constexpr double ScaleEnd = 12.0;   // bar
constexpr double NumberStep = 1.0;  // bar between numbers
constexpr double SweepDegrees = 280.0;
constexpr double StartDegrees = -140.0;

// The needle's rotation from the upward direction for a pressure; beyond the scale's
// ends the needle keeps turning (13 bar is past the end, -1 bar before the zero mark);
// a value that is not finite counts as 0.
double NeedleAngle(double bar);

// Ticks, one every 0.2 bar: how many, and the rotation of tick i.
int TickCount();
double TickAngle(int index);
bool IsLongTick(int index);

// The scale numbers: their count, their text and their baseline centre (before the text
// is shifted left by half its width).
int NumberCount();
QString NumberText(int index);
QPoint NumberAnchor(int index);

}
