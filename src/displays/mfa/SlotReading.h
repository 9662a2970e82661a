#pragma once

class VControllerBase;

// How the classic MFA displays read one configured function slot. Pure functions of the
// slot's fields; every value that becomes an integer counts as 0 when it is not finite and
// is clamped to the range of int.
struct SlotReading
{
    float raw = 0;      // the live value
    double scaled = 0;  // scaled by the over range when `adjust` is 1
    int shown = 0;      // scaled, rounded half up
    double lo = 0;      // the gauge range: the over range when set, else min..max
    double hi = 0;

    // An `adjust` 1 slot shows raw x CtrolOverMax / CtrlMax (raw >= 0) or raw x CtrlOverMin /
    // CtrlMin (raw < 0); with a divisor of 0 the raw value stands.
    static SlotReading Of(const VControllerBase& slot);

    // The tractive-effort value of the BR 101 and BR 145 gauge and setpoint: raw / CtrlMax x hi,
    // or raw / CtrlMin x CtrlOverMin for raw < 0, where a CtrlMin of 0 first becomes -CtrlMax in
    // the slot itself. Unscaled when `adjust` is not 1 or the divisor is 0.
    static double EffortValue(VControllerBase& slot, double hi);
    // The BR 155 gauge: raw / CtrlMax x CtrolOverMax, or raw / CtrlMin x CtrlOverMin; the slot
    // is left as it is.
    static double EffortValueBR155(const VControllerBase& slot);

    // LZB target digits from the hundreds, tens and units slots, in single precision.
    static int TwoDigitTarget(float hundreds, float tens);
    static int ThreeDigitTarget(float hundreds, float tens, float units);

    // Lamp rule: on unless exactly 0 (a value that is not a number is not 0).
    static bool LampOn(float raw) { return raw != 0.0f; }
};
