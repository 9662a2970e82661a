/*
 * Turns one configured function slot into the numbers the classic displays show. Of fills the raw,
 * scaled, rounded and range fields in one pass. EffortValue and EffortValueBR155 scale the effort
 * gauges, and the target helpers assemble LZB digits from the separate digit slots.
 */
#include "SlotReading.h"

#include "InstrumentMath.h"
#include "VControllerBase.h"

using InstrumentMath::ClampToInt;
using InstrumentMath::SafeInt;

SlotReading SlotReading::Of(const VControllerBase& slot)
{
    SlotReading reading;
    reading.raw = slot.CtrlValue;
    const double raw = slot.CtrlValue;
    reading.scaled = raw;
    // For example, with adjust 1, raw 0.5, CtrlMax 1 and CtrolOverMax 300, scaled becomes 150.
    if (slot.adjust == 1) {
        if (raw >= 0) {
            if (slot.CtrlMax != 0)
                reading.scaled = raw * slot.CtrolOverMax / slot.CtrlMax;
        } else if (slot.CtrlMin != 0) {
            reading.scaled = raw * slot.CtrlOverMin / slot.CtrlMin;
        }
    }
    reading.shown = InstrumentMath::SafeRoundHalfUp(reading.scaled);
    // If either over bound is nonzero, both over bounds form the range, so an over range of 0..300
    // is kept whole.
    if (slot.CtrlOverMin != 0 || slot.CtrolOverMax != 0) {
        reading.lo = slot.CtrlOverMin;
        reading.hi = slot.CtrolOverMax;
    } else {
        reading.lo = slot.CtrlMin;
        reading.hi = slot.CtrlMax;
    }
    return reading;
}

double SlotReading::EffortValue(VControllerBase& slot, double hi)
{
    const double raw = slot.CtrlValue;
    if (slot.adjust != 1)
        return raw;
    if (!(raw < 0))  // also a value that is not a number: the minimum stays
        return slot.CtrlMax != 0 ? raw / slot.CtrlMax * hi : raw;
    // Configurations often leave the minimum at 0 for a symmetric gauge; the record keeps
    // the completed value.
    if (slot.CtrlMin == 0)
        slot.CtrlMin = ClampToInt(-qint64(slot.CtrlMax));
    return slot.CtrlMin != 0 ? raw / slot.CtrlMin * slot.CtrlOverMin : raw;
}

double SlotReading::EffortValueBR155(const VControllerBase& slot)
{
    const double raw = slot.CtrlValue;
    if (slot.adjust != 1)
        return raw;
    if (raw >= 0)
        return slot.CtrlMax != 0 ? raw / slot.CtrlMax * slot.CtrolOverMax : raw;
    return slot.CtrlMin != 0 ? raw / slot.CtrlMin * slot.CtrlOverMin : raw;
}

int SlotReading::TwoDigitTarget(float hundreds, float tens)
{
    // The hundreds are converted to an integer before the tens are added. For example, 1 and 6
    // give 100 + 60 = 160.
    const float h = float(SafeInt(hundreds * 100.0f));
    return SafeInt(h + tens * 10.0f);
}

int SlotReading::ThreeDigitTarget(float hundreds, float tens, float units)
{
    // The units are added onto the two-digit result. For example, 1, 6 and 5 give 165.
    return SafeInt(float(TwoDigitTarget(hundreds, tens)) + units);
}
