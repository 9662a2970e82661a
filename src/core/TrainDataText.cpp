#include "TrainDataText.h"

#include "GeoHelpers.h"
#include "PlainDecimal.h"

#include <QStringList>
#include <cmath>

namespace {
// Qt's conversions are locale-independent; anything that is not a number reads as 0.
float Decimal(const QStringRef& part)
{
    return ReadPlainDecimal(part);
}

int Integer(const QStringRef& part)
{
    return part.toInt();
}
}

bool TrainDataText::Apply(const QString& text, TrainData& data)
{
    // Runs on every poll tick: the fields are read in place, only the two texts are copied.
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char(':'));
    const int count = parts.size();
    if (count != 6 && count != 9 && count != 17)
        return false;

    data.latitude = Decimal(parts[0]);
    data.longitude = Decimal(parts[1]);
    data.gradient = Decimal(parts[2]);
    data.hour = Integer(parts[3]);
    data.minute = Integer(parts[4]);
    data.second = Integer(parts[5]);
    if (count == 9) {
        data.speed = Decimal(parts[6]);
        data.railSimValue2 = Decimal(parts[7]);
        data.railSimValue7 = static_cast<float>(Integer(parts[8]));
    } else if (count == 17) {
        // Fields 6 to 8 of the bridge's text are left alone: speed and the two simulator
        // values keep what they had.
        ApplyIntern(parts, data.intern);
    }
    AddRunningDistance(data);
    return true;
}

void TrainDataText::ApplyIntern(const QVector<QStringRef>& parts, TrainDataIntern& intern) const
{
    intern.trainNumber = parts[9].toString();
    intern.trainText = parts[10].toString();
    intern.runningDistance = Decimal(parts[11]);
    intern.brakeType = Integer(parts[12]);
    intern.brakePercentage = Integer(parts[13]);
    intern.trainLength = Integer(parts[14]);
    intern.maxSpeed = Integer(parts[15]);
    intern.trainMass = Integer(parts[16]);
}

void TrainDataText::AddRunningDistance(TrainData& data)
{
    // A position that is not finite ("nan" reads as NaN) is passed over: it would make this
    // and, as the last position, every later step non-finite and the sum with it.
    if (!std::isfinite(data.latitude) || !std::isfinite(data.longitude))
        return;
    // Latitude 0 stands for "no position yet"; a train exactly on the equator loses a step.
    if (lastLatitude != 0.0f)
        data.intern.runningDistance += GreatCircleDistance(lastLatitude, lastLongitude, data.latitude, data.longitude);
    lastLatitude = data.latitude;
    lastLongitude = data.longitude;
}

QString TrainDataText::EnteredText(const TrainDataIntern& intern)
{
    // Joined rather than arg()-chained, so that a "%1" typed into the train number stays text.
    return QStringList{intern.trainNumber,
                       intern.trainText,
                       QString::number(double(intern.runningDistance), 'g', 6),
                       QString::number(intern.brakeType),
                       QString::number(intern.brakePercentage),
                       QString::number(intern.trainLength),
                       QString::number(intern.maxSpeed),
                       QString::number(intern.trainMass)}
        .join(QLatin1Char(':'));
}
