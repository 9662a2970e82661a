/*
 * Stateless helpers for the trip record and the driver-status report. They turn float coordinates
 * and the simulator's mph into the record's file name, path and text lines, and into the report's
 * numbers. Every speed goes through SpeedKmh.
 */
#include "TripRecord.h"

double TripRecord::SpeedKmh(float milesPerHour)
{
    // For example, 100 mph gives 160.9344 km/h.
    return double(milesPerHour) * 1.609344;
}

quint32 TripRecord::RecordId(const QDateTime& start)
{
    // An invalid start gives record id 0.
    if (!start.isValid())
        return 0;
    return quint32(start.toSecsSinceEpoch());
}

QString TripRecord::FileName(const QString& userName, quint32 recordId)
{
    QString name = userName;
    name.replace('/', '_').replace('\\', '_');
    return QString("%1_%2.rec").arg(name).arg(recordId);
}

QString TripRecord::PathFor(const QString& workFolder, const QString& userName, quint32 recordId)
{
    return workFolder + "/records/" + FileName(userName, recordId);
}

QString TripRecord::Line(float latitude, float longitude, float milesPerHour, const QString& locoName)
{
    return QString("%1;%2;%3;%4\n")
        .arg(QString::number(double(latitude), 'g', 6), QString::number(double(longitude), 'g', 6),
             QString::number(SpeedKmh(milesPerHour), 'g', 6), locoName);
}

QString TripRecord::ReportCoordinate(float degrees)
{
    return QString::number(double(degrees), 'g', 10);
}

QString TripRecord::ReportSpeed(float milesPerHour)
{
    return QString::number(SpeedKmh(milesPerHour), 'g', 6);
}
