/*
 * Builds the editors' two fixed mark lists afresh on each call, in menu order.
 */
#include "PlanMarks.h"

QStringList PlanMarks::Symbols()
{
    QStringList marks;
    // The UTF-16 literals are converted in list order, so the menu shows them exactly as listed.
    for (const char16_t* text : {u"\u00A5", u"\u2B62", u"\u2B60", u"\u2706", u"\u25BD", u"(\u25BD)", u"\u22A2", u"LZB",
                                 u"\u2016"})
        marks << QString::fromUtf16(text);
    return marks;
}

QStringList PlanMarks::Gradients() { return {QString(), QStringLiteral("<"), QStringLiteral("<<")}; }
