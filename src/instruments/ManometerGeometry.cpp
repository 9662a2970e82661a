#include "ManometerGeometry.h"

#include "InstrumentMath.h"

#include <QLocale>
#include <QtMath>
#include <cmath>

double ManometerGeometry::NeedleAngle(double bar) { return SweepDegrees / ScaleEnd * InstrumentMath::Finite(bar) + StartDegrees; }

int ManometerGeometry::TickCount() { return static_cast<int>(ScaleEnd * 5) + 1; }

double ManometerGeometry::TickAngle(int index) { return StartDegrees + index * (SweepDegrees / (ScaleEnd * 5)); }

bool ManometerGeometry::IsLongTick(int index) { return index % 5 == 0; }

int ManometerGeometry::NumberCount() { return static_cast<int>(ScaleEnd / NumberStep) + 1; }

QString ManometerGeometry::NumberText(int index)
{
    return QString::number(index * NumberStep, 'g', QLocale::FloatingPointShortest);
}

QPoint ManometerGeometry::NumberAnchor(int index)
{
    // The numbers run on a slightly wider arc than the ticks (128 to 413 degrees from the
    // positive x axis) so that they sit clear of the long ticks at both ends.
    const double n = ScaleEnd / NumberStep;
    const double phi = qDegreesToRadians(128.0 + index * 285.0 / n);
    return QPoint(static_cast<int>(std::trunc(140 * std::cos(phi))), static_cast<int>(std::trunc(140 * std::sin(phi))));
}
