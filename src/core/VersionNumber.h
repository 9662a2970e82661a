#pragma once

#include <QString>
#include <QVector>
#include <optional>

// A program version such as "1.1.1.279": dot-separated whole numbers, compared part by
// part, a missing part counting as 0 (so "1.1.2" is newer than "1.1.1.279", and "1.2"
// equals "1.2.0.0").
class VersionNumber
{
public:
    // Reads `text` after trimming white space around it. Anything but whole numbers
    // (digits 0-9 only) separated by single dots gives no version.
    static std::optional<VersionNumber> Parse(const QString& text);

    // Negative when this version is older than `other`, 0 when equal, positive when newer.
    int Compare(const VersionNumber& other) const;

    QVector<quint64> Parts() const { return parts; }

private:
    QVector<quint64> parts;
};
