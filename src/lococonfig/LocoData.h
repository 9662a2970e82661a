#pragma once

#include "BrakeTableRow.h"
#include "LocoAssignment.h"
#include "VControllerBase.h"

#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>
#include <utility>

class QTextStream;

// One loco configuration: header values, 68 function slots that tie the cab displays'
// functions to simulator controllers, a brake table, and the slots the last file read
// named. The in-memory form of one ".cfg" file. Fields are public: the main window, the
// configurator and the displays read and write them directly, on the GUI thread only.
class LocoData
{
public:
    static constexpr int SlotCount = 68;

    LocoData() = default;
    ~LocoData() = default;

    // `configuredSlots` points into this very record: a copy or a move would leave it
    // pointing into another one.
    LocoData(const LocoData&) = delete;
    LocoData& operator=(const LocoData&) = delete;
    LocoData(LocoData&&) = delete;
    LocoData& operator=(LocoData&&) = delete;

    // The function slots in declaration order, by index (0 to SlotCount - 1) or file key.
    static QString SlotKey(int index);
    // The file keys in the order the writer puts the controller lines.
    static QStringList FileKeyOrder();
    VControllerBase* Slot(int index);
    const VControllerBase* Slot(int index) const;
    VControllerBase* SlotByKey(const QString& key);
    const VControllerBase* SlotByKey(const QString& key) const;

    // ".cfg" file. ReadFile is true when the file could be opened, whatever it held;
    // WriteFile replaces the file atomically and is true only when all of it was written; it
    // refuses a record with a controller name the file cannot keep, leaving the file as it was;
    // on failure `errorText` (when given) holds the system's reason for the user's message.
    bool ReadFile(QString path);
    bool WriteFile(QString path, QString* errorText = nullptr) const;
    // The same on a stream. Files are in the platform's locale encoding (the stream's
    // default): UTF-8 on Linux, the ANSI code page on Windows, so names with non-ASCII
    // letters differ between files made on the two.
    void ReadText(QTextStream& in);
    void WriteText(QTextStream& out) const;
    // What the last read could not take: the first few lines holding a value that is no number
    // or a controller line short of fields (their values read as 0 or stay as they were), or
    // that the file held no line of a configuration at all. Empty for a sound file.
    QStringList ReadDamage() const;
    // One controller line offered to one key: false unless the line starts with key + "=".
    // A matching line is listed as configured even when it is malformed (and noted as damage).
    bool ParseControllerLine(const QString& line, const QString& key, VControllerBase* slot);

    // Brake table; columns count from 1 ("BRA 1").
    void AddBrakeTableRow(const BrakeTableRow& row);
    QVector<BrakeTableRow> GetBrakeTable() const;
    QVector<BrakeTableRow> FilterBrakeTable(int column) const;
    int LookupBrakeTable(int value, int column) const;

    // Assignments ("locos.cfg") and loading the configuration assigned to a loco name.
    bool LoadConfigForLoco(QString workFolder, const QString& locoName, QString& fileName);
    static bool ReadLocoAssignments(QString path, QVector<LocoAssignment>& out);
    static bool WriteLocoAssignments(QString path, const QVector<LocoAssignment>& list);

    // Live values: the ids of the configured controllers joined by ":", and the update of
    // every configured slot from the values the simulator returned.
    QString GetControllerIdList() const;
    void UpdateControllerValues(const QVector<VControllerBase>& controllers);
    // The same update from (id, value) pairs, for callers that have no controller records.
    using IdValues = QVarLengthArray<std::pair<int, float>, 2 * SlotCount>;
    void UpdateControllerValues(IdValues values);

    // LZB readings of the classic MFA displays; what they read depends on ConfigTyp.
    int GetLzbTargetDistance() const;   // metres, 9900 = no target distance
    int GetLzbTargetSpeed() const;      // km/h, 0 = none
    bool IsLzbPanelOn() const;
    bool IsLzbLampB() const;
    bool IsLzbLampEnde() const;
    quint8 GetLzbLampG() const;         // 0 off, 1 on, 2 on through the inverted controller
    quint8 GetLzbLampS() const;

    QVector<BrakeTableRow> brakeTable;
    QString configName;
    QString Version = QStringLiteral("0");
    QString Autor;
    bool configLoaded = false;
    int Display = -1;
    int ConfigTyp = -1;
    bool IsEbula = false;
    bool IsDDI = false;
    bool IsDMI = false;
    QString Loconame;

    VControllerBase Hauptschalter{62};
    VControllerBase Batterieschalter;
    VControllerBase Spannung{8};
    VControllerBase Oberstrom{7};
    VControllerBase StromabnehmerStatus;
    VControllerBase EbulaDayNight;
    VControllerBase Fuehrerstand;
    VControllerBase Zugart;
    VControllerBase VBrakeControl;
    VControllerBase VThrottleControl;
    VControllerBase Teilnehmer;
    VControllerBase System_Land;
    VControllerBase Zugsammelschiene;
    VControllerBase Reverser;
    VControllerBase Zugkraftvorwahl;
    VControllerBase Beschleunigungsmesser;
    VControllerBase Batteriespannung;
    VControllerBase Speedometer;
    VControllerBase SpeedometerVsoll;
    VControllerBase Vsollsteller;
    VControllerBase Tuer_LM;
    VControllerBase Tuer_LM_R;
    VControllerBase AFB_Active;
    VControllerBase PZB_Active;
    VControllerBase PZB_State;
    VControllerBase PZB85;
    VControllerBase PZB85_inv;
    VControllerBase PZB70;
    VControllerBase PZB70_inv;
    VControllerBase PZB55;
    VControllerBase PZB55_inv;
    VControllerBase PZB1000Hz;
    VControllerBase PZB1000Hz_inv;
    VControllerBase PZB500Hz;
    VControllerBase PZB500Hz_inv;
    VControllerBase PZBBefehl40;
    VControllerBase PZB_wach;
    VControllerBase PZB_zwang;
    VControllerBase PZB_restriction;
    VControllerBase LZBOnOff;
    VControllerBase LZBPanelStatus;
    VControllerBase LZBDistance;
    VControllerBase LZBDistance_100;
    VControllerBase LZBBalken;
    VControllerBase LZBSpeed;
    VControllerBase LZBTargetSpeed;
    VControllerBase LZBTargetSpeedH;
    VControllerBase LZBTargetSpeedZ;
    VControllerBase LZBTargetSpeedE;
    VControllerBase LZB_ML_B;
    VControllerBase LZB_ML_S;
    VControllerBase LZB_ML_S_inv;
    VControllerBase LZB_ML_G;
    VControllerBase LZB_ML_G_inv;
    VControllerBase LZB_ML_H;
    VControllerBase LZB_ML_H_inv;
    VControllerBase LZB_ML_UE;
    VControllerBase LZB_ML_ENDE;
    VControllerBase Sifa_Active;
    VControllerBase Sifa_Weg;
    VControllerBase Sifa_zwang;
    VControllerBase LocoBrakeCylinderBar;
    VControllerBase TrainBrakeCylinderBar;
    VControllerBase HLL;
    VControllerBase HBL;
    VControllerBase Federspeicherbremse;
    VControllerBase HoheAbbremsung;
    VControllerBase Bremsart;
    // Non-owning pointers to the slots above, one per controller line of the file last
    // read, in line order.
    QVector<VControllerBase*> configuredSlots;

private:
    // Each true when the line was one of its kind.
    bool ReadHeaderLine(const QString& line);
    bool ReadControllerLine(const QString& line);
    // The line's value after "=" as an integer; a value that is none is noted as damage.
    int ReadInteger(const QString& line);
    void NoteDamage(const QString& line);
    // Why a controller name cannot be written as it is (a line break, a character the file's
    // encoding lacks); empty when every name can. A ":" in a name is kept: the reader finds
    // the name's end by the seven numbers after it.
    QString NameTheFileCannotKeep() const;
    // Whether idListText was made from the ids the configured slots hold now.
    bool IdListIsCurrent() const;

    // GetControllerIdList's last text and the ids it was made from. Slots and the list are
    // written directly from outside, so the ids are compared on every call instead of being
    // invalidated by setters that do not exist.
    mutable QVector<int> idListIds;
    mutable QString idListText;
    QStringList readDamage;
};
