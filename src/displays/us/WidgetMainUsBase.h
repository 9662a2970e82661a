#pragma once

#include <QWidget>

// Base of a US cab screen. The window feeds it once per tick through these operations, in
// this order, and calls Update() last; every default does nothing.
class WidgetMainUsBase : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetMainUsBase(QWidget* parent = nullptr);

    virtual void SetSpeed(double speed);
    virtual void SetThrottle(double value, double maximum);
    virtual void SetReverser(int position);
    virtual void SetEqualizingReservoir(double pressure);
    virtual void SetBrakePipe(double pressure);
    virtual void SetMainReservoir(double pressure);
    virtual void SetBrakeCylinder(double pressure);
    virtual void SetEffort(double value);
    virtual void SetGrade(double grade);
    virtual void Update();
};
