#pragma once

#include <QString>

// Train data a driver enters in a cab display and sends to the bridge; the bridge's own
// train-data answer fills it too. Lives inside TrainData.
struct TrainDataIntern
{
    QString trainNumber;
    QString trainText;           // only the bridge's answer fills it, only job 14 sends it
    float runningDistance = 0;   // km
    int brakeType = 9;
    int brakePercentage = 169;
    int trainLength = 300;       // m
    int maxSpeed = 200;          // km/h
    int trainMass = 200;         // t
    int systemIndex = 0;         // country system of the Railjet MTD (0 to 3)
    int extraValue1 = 0;
    int heatingVoltage = 1000;   // V
    int extraValue2 = 2;
};

// What the simulator reports about the player's train. The main window owns the one record
// of the program and lends it by pointer to displays and editors.
struct TrainData
{
    float latitude = 0;          // degrees
    float longitude = 0;         // degrees
    float gradient = 0;
    int hour = -1;               // -1 until the first train data arrived
    int minute = 0;
    int second = 0;
    float speed = 0;             // miles per hour
    float railSimValue2 = 0;
    float railSimValue7 = 0;     // whole-numbered
    int doorLeft = 0;            // 1 = open; no result of the simulator fills it
    int doorRight = 0;
    QString locoName;
    TrainDataIntern intern;
};
