#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The version a plan is saved with: one more than its version field. The shared-file
// comparison reads a version as a whole number of at most 2147483647 (a larger one counts as
// 0), so a plan must never be saved with a version past that: it would be offered as older
// than the copies it replaces.
class PlanVersion
{
public:
    // The largest version a save counts on from.
    static constexpr qint64 Largest = 2147483646;

    // The version to save for the field's text: the field read as a whole number plus 1, and
    // 1 for a text that is no whole number (which the comparison counts as 0). Nothing for a
    // whole number past Largest: it cannot count on without wrapping.
    static std::optional<QString> Next(const QString& fieldText);
};
