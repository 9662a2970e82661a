#pragma once

#include <QMetaType>
#include <QString>

// One controller of the simulator's loco (lever, switch, gauge), and also one function slot
// of a loco configuration: which controller feeds a display function and how its value is
// scaled. Copied by value.
class VControllerBase
{
public:
    VControllerBase() = default;
    VControllerBase(const QString& name, int id, int min, int max);
    explicit VControllerBase(int kind);
    virtual ~VControllerBase() = default;

    VControllerBase(const VControllerBase&) = default;
    VControllerBase& operator=(const VControllerBase&) = default;

    QString GetName() const { return CtrlName; }

    // The text form "id:name:value:min:max:std:overMin:overMax:adjust"; the name may hold ":".
    // Reading needs at least eight fields (adjust is optional); a shorter text changes nothing.
    // False when a field that should be a number is none (it reads as 0) or fields are missing.
    bool FromString(const QString& text);
    QString ToString() const;

    virtual QString GetWriteCommand() const;

    QString CtrlName;
    int CtrlID = -1;
    int secondId = -1;      // configured slots: 1000 + position among the slots of the file
    int kind = 0;
    int CtrlMin = 0;
    int CtrlMax = 0;
    float CtrlSTD = 0;
    float CtrlValue = 0;
    int CtrlOverMin = 0;
    int CtrolOverMax = 0;
    int adjust = 0;         // 1 = scale the shown value by CtrlOverMin/CtrolOverMax
};

Q_DECLARE_METATYPE(VControllerBase)
