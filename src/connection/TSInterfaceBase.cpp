/*
 * Supplies the base interface's parentless construction, the NotImplemented answers of its
 * optional operations and the text for each result code, which the worker appends to its log
 * lines.
 */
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

QString TSInterfaceBase::ErrorText(int code)
{
    switch (code) {
    case Done: return QStringLiteral("done");
    case NotConnected: return QStringLiteral("not connected");
    case LibraryNotLoaded: return QStringLiteral("RailDriver library not loaded");
    case NoInterface: return QStringLiteral("no simulator interface");
    case FunctionMissing: return QStringLiteral("a function of the RailDriver library is missing");
    case NotImplemented: return QStringLiteral("not implemented");
    case MalformedArgument: return QStringLiteral("malformed argument");
    // Any code outside the enum still gets a text that carries its number, so a code of 9 reads
    // "unknown result code 9" rather than an empty string.
    default: return QStringLiteral("unknown result code %1").arg(code);
    }
}
