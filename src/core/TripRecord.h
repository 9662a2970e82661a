#pragma once

#include <QDateTime>
#include <QString>

// The trip record: one line per driver-status tick while the user records, in
// "<work folder>/records/<user name>_<record id>.rec". Also the numbers of the
// driver-status report, which sends the same values.
class TripRecord
{
public:
    // The simulator's miles per hour as km/h, in double precision.
    static double SpeedKmh(float milesPerHour);

    // The record's start in whole seconds since 1970 UTC, as the service's record id.
    static quint32 RecordId(const QDateTime& start);

    // "<user name>_<record id>.rec". Path separators in the user name become "_", so the
    // name always stays a plain file name inside the records folder.
    static QString FileName(const QString& userName, quint32 recordId);

    // The file's path under `workFolder`.
    static QString PathFor(const QString& workFolder, const QString& userName, quint32 recordId);

    // One line: latitude, longitude, km/h and loco name joined by ";", ending in "\n"; the
    // numbers in the general format with 6 significant digits.
    static QString Line(float latitude, float longitude, float milesPerHour, const QString& locoName);

    // A coordinate of the driver-status report: general format, 10 significant digits.
    static QString ReportCoordinate(float degrees);
    // The speed of the driver-status report: km/h, general format, 6 significant digits.
    static QString ReportSpeed(float milesPerHour);
};
