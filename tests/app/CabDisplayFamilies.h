#pragma once

#include "AppSettings.h"
#include "LocoData.h"
#include "TrainData.h"

#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class QWidget;

// One window of every cab display family, made and shown as the openers make them, with the
// settings, loco and train data they need.
struct CabDisplayFamilies
{
    struct Family
    {
        const char* name;
        std::function<QWidget*(CabDisplayFamilies&)> open;
    };
    static QVector<Family> All();

    CabDisplayFamilies();
    ~CabDisplayFamilies();

    // The window of `family`, shown at the size it opens with and with its layouts settled.
    QWidget* Open(const Family& family);

    std::unique_ptr<AppSettings> settings;
    LocoData loco;
    TrainData train;
};
