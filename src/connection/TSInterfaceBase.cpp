#include "TSInterfaceBase.h"

TSInterfaceBase::TSInterfaceBase()
    : QObject(nullptr)
{
}

TSInterfaceBase::~TSInterfaceBase() = default;

int TSInterfaceBase::GetControllerListValues(QString&) { return NotImplemented; }
int TSInterfaceBase::GetControllerValues(QString&) { return NotImplemented; }
int TSInterfaceBase::GetControllerValue(QString&) { return NotImplemented; }
int TSInterfaceBase::SetControllerValue(QString&) { return NotImplemented; }
int TSInterfaceBase::WriteTrainDataIntern(QString&) { return NotImplemented; }
int TSInterfaceBase::SendCommand(QString&) { return NotImplemented; }
int TSInterfaceBase::IsLocoChanged(QString&) { return NotImplemented; }

QString TSInterfaceBase::ErrorText(int) { return QString(); }
