#pragma once

#include "TrainData.h"

#include <QString>
#include <QStringRef>
#include <QVector>

// Reads the simulator's train-data text into TrainData and keeps the running distance.
// Fields are separated by ":" (empty ones count):
//   6 fields  latitude, longitude, gradient, hour, minute, second (library without values)
//   9 fields  the six, speed (mph), railSimValue2, railSimValue7 (library)
//  17 fields  the six, three the program does not read, then the entered train data in the
//             order of EnteredText() (bridge)
// Any other count changes nothing. The main window keeps one instance for the whole run: it
// holds the last position, which neither a disconnect nor a loco change resets.
class TrainDataText
{
public:
    // Fills `data` from `text` and adds the distance from the last position to the running
    // distance. False, and nothing changed, for a text of another field count.
    bool Apply(const QString& text, TrainData& data);

    // The entered train data as sent to the bridge: "%1:%2:%3:%4:%5:%6:%7:%8" with train
    // number, train text, running distance (up to 6 significant digits), brake type, brake
    // percentage, train length, maximum speed and train mass.
    static QString EnteredText(const TrainDataIntern& intern);

private:
    void ApplyIntern(const QVector<QStringRef>& parts, TrainDataIntern& intern) const;
    void AddRunningDistance(TrainData& data);

    float lastLatitude = 0;
    float lastLongitude = 0;
};
