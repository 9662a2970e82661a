#pragma once

#include <QString>

class VControllerBase;

// The arithmetic of the BR 442 display, apart from any widget: how efforts are scaled, the
// throttle percent, the LZB distance of the vR lines and the speed supervision text of the
// RWA lines.
namespace BR442Rules {

// An effort reading of a slot with `adjust` 1: above 0 times CtrolOverMax / CtrlMax, at or
// below 0 times CtrlOverMin / CtrlMin. A divisor of 0 leaves the value unscaled, as does
// `keepNonPositive` for values at or below 0. Slots without `adjust` 1 give the value as is.
double ScaledEffort(double value, const VControllerBase& slot, bool keepNonPositive = false);

// The BR 189 under "vR ": a quarter of a traction value, half of a braking value.
double Display9VrEffort(double value);

// t x 100 rounded half up (0.456 gives 46, -0.025 gives -2); non-finite values give 0.
int ThrottlePercent(double throttle);

// Metres shown by the LZB bar of the vR lines. `distanceKm` is the LZBDistance value,
// `hundreds` the LZBDistance_100 value when that slot is configured, `bar` the LZBBalken value.
int VrDistance(double distanceKm, bool hasHundreds, double hundreds, double bar);

// 85, 70, 55 for train categories 1, 2, 3; 0 for 0. Other values return `current`.
int TrainCategorySpeed(double zugart, int current, bool otherValuesGiveZero);

// The speed supervision of the RWA lines, kept between passes.
struct Supervision
{
    int speed = 0;
    QString text;
};

// The status line of a supervised speed: "V-Überwachung 85km/h".
QString SupervisionText(int speed);

enum class SupervisionChange { None, Text, Cleared };

// One pass over the 500 Hz, 1000 Hz and 70 values; the state is updated in place. Returns
// whether the status line gets the (new or kept) text, is cleared, or stays as it is.
SupervisionChange StepSupervision(double f500, double f1000, double f70, Supervision& state);

// Whether the RWA "B" lamp is lit: the whole LZB_ML_B value (its standard value when no
// controller is bound) is not 0.
bool RwaBLampLit(const VControllerBase& lzbMlB);

}
