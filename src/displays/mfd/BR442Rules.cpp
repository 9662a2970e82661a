/*
 * Implements the BR 442 display's arithmetic as free functions of plain values and VControllerBase
 * slots. They keep no state: StepSupervision changes only the Supervision passed in by reference.
 */
#include "BR442Rules.h"

#include "InstrumentMath.h"
#include "VControllerBase.h"

#include <cmath>

namespace BR442Rules {

double ScaledEffort(double value, const VControllerBase& slot, bool keepNonPositive)
{
    if (slot.adjust != 1)
        return value;
    // value leads each product, so the scaling runs in double even if the slot fields are
    // integers: 50 with CtrolOverMax 300 and CtrlMax 100 gives 150.
    if (value > 0)
        return slot.CtrlMax == 0 ? value : value * slot.CtrolOverMax / slot.CtrlMax;
    if (keepNonPositive || slot.CtrlMin == 0)
        return value;
    return value * slot.CtrlOverMin / slot.CtrlMin;
}

double Display9VrEffort(double value) { return value > 0 ? value * 0.25 : value * 0.5; }

int ThrottlePercent(double throttle) { return InstrumentMath::SafeRoundHalfUp(throttle * 100.0); }

int VrDistance(double distanceKm, bool hasHundreds, double hundreds, double bar)
{
    // Example: 2.5 km gives 2500 m, an LZBDistance_100 of 3 adds 300 for 2800, and a bar value of
    // 12 then replaces that with 1200, because 2800 is within 4000. From 10 km on without
    // hundreds, d stays 10000 and the result is 0.
    int d = 10000;
    if (distanceKm < 10)
        d = InstrumentMath::SafeInt(distanceKm * 1000.0);
    if (hasHundreds)
        d = InstrumentMath::SafeInt(hundreds * 100.0 + d);
    if (bar > 0 && d <= 4000)
        d = InstrumentMath::SafeInt(bar * 100.0);
    if (d >= 10000)
        d = 0;
    return d;
}

int TrainCategorySpeed(double zugart, int current, bool otherValuesGiveZero)
{
    switch (InstrumentMath::SafeInt(zugart)) {
    case 0:
        return 0;
    case 1:
        return 85;
    case 2:
        return 70;
    case 3:
        return 55;
    default:
        return otherValuesGiveZero ? 0 : current;
    }
}

QString SupervisionText(int speed) { return QString::fromUtf8("V-\u00dcberwachung %1km/h").arg(speed); }

SupervisionChange StepSupervision(double f500, double f1000, double f70, Supervision& state)
{
    // Later checks override earlier ones: an f500 above 0 always ends at 25, and three zeros end
    // Cleared even after the 85 branch fired. With f1000 at 0, f70 above 0 and no text yet, the
    // result is None.
    SupervisionChange change = SupervisionChange::None;
    auto show = [&](int speed) {
        state.speed = speed;
        state.text = SupervisionText(speed);
        change = SupervisionChange::Text;
    };
    if (f500 == 0 && (f1000 > 0 || f70 == 0) && state.text.isEmpty())
        show(85);
    if (f500 == 0 && f1000 == 0 && f70 > 0 && !state.text.isEmpty())
        show(45);
    if (f500 > 0)
        show(25);
    if (f500 == 0 && f1000 == 0 && f70 == 0) {
        state.text.clear();
        state.speed = 0;
        change = SupervisionChange::Cleared;
    }
    return change;
}

bool RwaBLampLit(const VControllerBase& lzbMlB)
{
    const double value = lzbMlB.CtrlID == -1 ? lzbMlB.CtrlSTD : lzbMlB.CtrlValue;
    return InstrumentMath::SafeInt(value) != 0;
}

}
