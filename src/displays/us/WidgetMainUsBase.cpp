/*
 * Gives each virtual of the US cab screen base an empty body, so a screen overrides only what it
 * shows; the constructor passes no window flags.
 */
#include "WidgetMainUsBase.h"

WidgetMainUsBase::WidgetMainUsBase(QWidget* parent)
    : QWidget(parent, {})
{
}

void WidgetMainUsBase::SetSpeed(double) {}
void WidgetMainUsBase::SetThrottle(double, double) {}
void WidgetMainUsBase::SetReverser(int) {}
void WidgetMainUsBase::SetEqualizingReservoir(double) {}
void WidgetMainUsBase::SetBrakePipe(double) {}
void WidgetMainUsBase::SetMainReservoir(double) {}
void WidgetMainUsBase::SetBrakeCylinder(double) {}
void WidgetMainUsBase::SetEffort(double) {}
void WidgetMainUsBase::SetGrade(double) {}
void WidgetMainUsBase::Update() {}
