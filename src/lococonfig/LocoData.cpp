#include "LocoData.h"

#include "AtomicFileWrite.h"
#include "LocoAssignmentFile.h"

#include <QDebug>
#include <QFile>
#include <QTextCodec>
#include <QTextStream>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct SlotEntry
{
    const char* key;
    VControllerBase LocoData::*member;
};

// Declaration order of the slots; the key is the field's name and its line key in the file.
const SlotEntry kSlots[LocoData::SlotCount] = {
    {"Hauptschalter", &LocoData::Hauptschalter},
    {"Batterieschalter", &LocoData::Batterieschalter},
    {"Spannung", &LocoData::Spannung},
    {"Oberstrom", &LocoData::Oberstrom},
    {"StromabnehmerStatus", &LocoData::StromabnehmerStatus},
    {"EbulaDayNight", &LocoData::EbulaDayNight},
    {"Fuehrerstand", &LocoData::Fuehrerstand},
    {"Zugart", &LocoData::Zugart},
    {"VBrakeControl", &LocoData::VBrakeControl},
    {"VThrottleControl", &LocoData::VThrottleControl},
    {"Teilnehmer", &LocoData::Teilnehmer},
    {"System_Land", &LocoData::System_Land},
    {"Zugsammelschiene", &LocoData::Zugsammelschiene},
    {"Reverser", &LocoData::Reverser},
    {"Zugkraftvorwahl", &LocoData::Zugkraftvorwahl},
    {"Beschleunigungsmesser", &LocoData::Beschleunigungsmesser},
    {"Batteriespannung", &LocoData::Batteriespannung},
    {"Speedometer", &LocoData::Speedometer},
    {"SpeedometerVsoll", &LocoData::SpeedometerVsoll},
    {"Vsollsteller", &LocoData::Vsollsteller},
    {"Tuer_LM", &LocoData::Tuer_LM},
    {"Tuer_LM_R", &LocoData::Tuer_LM_R},
    {"AFB_Active", &LocoData::AFB_Active},
    {"PZB_Active", &LocoData::PZB_Active},
    {"PZB_State", &LocoData::PZB_State},
    {"PZB85", &LocoData::PZB85},
    {"PZB85_inv", &LocoData::PZB85_inv},
    {"PZB70", &LocoData::PZB70},
    {"PZB70_inv", &LocoData::PZB70_inv},
    {"PZB55", &LocoData::PZB55},
    {"PZB55_inv", &LocoData::PZB55_inv},
    {"PZB1000Hz", &LocoData::PZB1000Hz},
    {"PZB1000Hz_inv", &LocoData::PZB1000Hz_inv},
    {"PZB500Hz", &LocoData::PZB500Hz},
    {"PZB500Hz_inv", &LocoData::PZB500Hz_inv},
    {"PZBBefehl40", &LocoData::PZBBefehl40},
    {"PZB_wach", &LocoData::PZB_wach},
    {"PZB_zwang", &LocoData::PZB_zwang},
    {"PZB_restriction", &LocoData::PZB_restriction},
    {"LZBOnOff", &LocoData::LZBOnOff},
    {"LZBPanelStatus", &LocoData::LZBPanelStatus},
    {"LZBDistance", &LocoData::LZBDistance},
    {"LZBDistance_100", &LocoData::LZBDistance_100},
    {"LZBBalken", &LocoData::LZBBalken},
    {"LZBSpeed", &LocoData::LZBSpeed},
    {"LZBTargetSpeed", &LocoData::LZBTargetSpeed},
    {"LZBTargetSpeedH", &LocoData::LZBTargetSpeedH},
    {"LZBTargetSpeedZ", &LocoData::LZBTargetSpeedZ},
    {"LZBTargetSpeedE", &LocoData::LZBTargetSpeedE},
    {"LZB_ML_B", &LocoData::LZB_ML_B},
    {"LZB_ML_S", &LocoData::LZB_ML_S},
    {"LZB_ML_S_inv", &LocoData::LZB_ML_S_inv},
    {"LZB_ML_G", &LocoData::LZB_ML_G},
    {"LZB_ML_G_inv", &LocoData::LZB_ML_G_inv},
    {"LZB_ML_H", &LocoData::LZB_ML_H},
    {"LZB_ML_H_inv", &LocoData::LZB_ML_H_inv},
    {"LZB_ML_UE", &LocoData::LZB_ML_UE},
    {"LZB_ML_ENDE", &LocoData::LZB_ML_ENDE},
    {"Sifa_Active", &LocoData::Sifa_Active},
    {"Sifa_Weg", &LocoData::Sifa_Weg},
    {"Sifa_zwang", &LocoData::Sifa_zwang},
    {"LocoBrakeCylinderBar", &LocoData::LocoBrakeCylinderBar},
    {"TrainBrakeCylinderBar", &LocoData::TrainBrakeCylinderBar},
    {"HLL", &LocoData::HLL},
    {"HBL", &LocoData::HBL},
    {"Federspeicherbremse", &LocoData::Federspeicherbremse},
    {"HoheAbbremsung", &LocoData::HoheAbbremsung},
    {"Bremsart", &LocoData::Bremsart},};

// Controller lines are written in this order, which differs from the slot order; files
// exchanged between users depend on it.
const char* const kFileKeyOrder[LocoData::SlotCount] = {
    "Hauptschalter",
    "Batterieschalter",
    "Spannung",
    "Oberstrom",
    "StromabnehmerStatus",
    "EbulaDayNight",
    "Fuehrerstand",
    "Reverser",
    "Zugkraftvorwahl",
    "Zugart",
    "VBrakeControl",
    "VThrottleControl",
    "Teilnehmer",
    "System_Land",
    "Zugsammelschiene",
    "Beschleunigungsmesser",
    "Batteriespannung",
    "Speedometer",
    "SpeedometerVsoll",
    "Vsollsteller",
    "Tuer_LM",
    "Tuer_LM_R",
    "Sifa_Active",
    "Sifa_Weg",
    "Sifa_zwang",
    "AFB_Active",
    "PZB_Active",
    "PZB_State",
    "PZB85",
    "PZB85_inv",
    "PZB70",
    "PZB70_inv",
    "PZB55",
    "PZB55_inv",
    "PZB_wach",
    "PZB_zwang",
    "PZB1000Hz",
    "PZB1000Hz_inv",
    "PZB500Hz",
    "PZB500Hz_inv",
    "PZBBefehl40",
    "PZB_restriction",
    "LZBOnOff",
    "LZBPanelStatus",
    "LZBDistance",
    "LZBDistance_100",
    "LZBBalken",
    "LZBSpeed",
    "LZBTargetSpeed",
    "LZBTargetSpeedH",
    "LZBTargetSpeedZ",
    "LZBTargetSpeedE",
    "LZB_ML_B",
    "LZB_ML_ENDE",
    "LZB_ML_S",
    "LZB_ML_S_inv",
    "LZB_ML_G",
    "LZB_ML_G_inv",
    "LZB_ML_H",
    "LZB_ML_H_inv",
    "LZB_ML_UE",
    "LocoBrakeCylinderBar",
    "TrainBrakeCylinderBar",
    "HLL",
    "HBL",
    "Federspeicherbremse",
    "HoheAbbremsung",
    "Bremsart",};

const char kCommentLine[] = "#ConfigName=CtrlID:CtrlName:CtrlValue:CtrlMin:CtrlMax:CtrlSTD:CtrlOverMin:CtrolOverMax";

int SlotIndex(const QString& key)
{
    for (int i = 0; i < LocoData::SlotCount; ++i)
        if (key == QLatin1String(kSlots[i].key))
            return i;
    return -1;
}

QString AfterFirstEquals(const QString& line)
{
    return line.mid(line.indexOf('=') + 1);
}

// A value that holds a line break would start a line of its own (a forged controller or
// brake-table line) when read back; one line per value is all the format can carry.
QString OneLine(QString text)
{
    text.replace('\r', ' ');
    text.replace('\n', ' ');
    return text;
}

// `readable` turns false when a field holds something other than a number; an empty field is
// an empty cell and reads as 0.
BrakeTableRow ParseBrakeTableRow(const QString& text, bool* readable)
{
    const QStringList parts = text.split(':', Qt::KeepEmptyParts);
    const auto number = [readable](const QString& part) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok && !part.isEmpty())
            *readable = false;
        return value;
    };
    BrakeTableRow row;
    // Fields a short line lacks stay empty (-1), like a blank cell.
    if (parts.size() > 0)
        row.bhFrom = number(parts[0]);
    if (parts.size() > 1)
        row.bhTo = number(parts[1]);
    if (parts.size() > 2)
        row.brakeHundredths = number(parts[2]);
    for (int i = 3; i < parts.size(); ++i)
        row.columns.append(number(parts[i]));
    return row;
}

QString BrakeTableLine(int index, const BrakeTableRow& row)
{
    QString line = QString("BRT%1=%2:%3:%4").arg(index).arg(row.bhFrom).arg(row.bhTo).arg(row.brakeHundredths);
    for (int column : row.columns)
        line += QString(":%1").arg(column);
    return line;
}

// Truncation toward zero that stays defined for live values out of int range, infinities
// and NaN (a garbage file or a strange controller must not make the getters undefined).
int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

// Halves upward, as the displays round their digits.
int RoundHalfUp(float x)
{
    if (x >= 0)
        return TruncateToInt(x + 0.5f);
    const int n = TruncateToInt(x - 1);
    // Added up wide: far below the int range both parts are large negative numbers.
    return TruncateToInt(double(TruncateToInt(x - float(n) + 0.5f)) + n);
}

bool IsAssigned(const VControllerBase& slot)
{
    return slot.CtrlID != -1;
}

bool IsOn(const VControllerBase& slot)
{
    return IsAssigned(slot) && slot.CtrlValue > 0;
}

bool HasLzbLamps(int configTyp)
{
    return configTyp >= 1 && configTyp <= 6;
}

quint8 LampState(int configTyp, const VControllerBase& lamp, const VControllerBase& inverted)
{
    if (!HasLzbLamps(configTyp))
        return 0;
    if (IsOn(lamp))
        return 1;
    if (IsOn(inverted))
        return 2;
    return 0;
}

} // namespace

QString LocoData::SlotKey(int index)
{
    if (index < 0 || index >= SlotCount)
        return QString();
    return QLatin1String(kSlots[index].key);
}

QStringList LocoData::FileKeyOrder()
{
    QStringList keys;
    for (const char* key : kFileKeyOrder)
        keys.append(QLatin1String(key));
    return keys;
}

VControllerBase* LocoData::Slot(int index)
{
    if (index < 0 || index >= SlotCount)
        return nullptr;
    return &(this->*kSlots[index].member);
}

const VControllerBase* LocoData::Slot(int index) const
{
    return const_cast<LocoData*>(this)->Slot(index);
}

VControllerBase* LocoData::SlotByKey(const QString& key)
{
    return Slot(SlotIndex(key));
}

const VControllerBase* LocoData::SlotByKey(const QString& key) const
{
    return Slot(SlotIndex(key));
}

bool LocoData::ReadFile(QString path)
{
    configuredSlots.clear();
    readDamage.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    ReadText(in);
    return true;
}

void LocoData::ReadText(QTextStream& in)
{
    configuredSlots.clear();
    brakeTable.clear();
    readDamage.clear();
    bool anyLineRead = false;
    QString line;
    while (in.readLineInto(&line)) {
        const bool header = ReadHeaderLine(line);
        const bool controller = ReadControllerLine(line);
        anyLineRead = anyLineRead || header || controller;
    }
    if (!anyLineRead)
        readDamage.append(QStringLiteral("no line of a configuration"));
}

QStringList LocoData::ReadDamage() const
{
    return readDamage;
}

void LocoData::NoteDamage(const QString& line)
{
    // A few lines say what is wrong; a file of junk must not fill the log.
    constexpr int shownLines = 5;
    constexpr int shownLength = 80;
    if (readDamage.size() < shownLines)
        readDamage.append(line.size() > shownLength ? line.left(shownLength) + "..." : line);
}

int LocoData::ReadInteger(const QString& line)
{
    bool ok = false;
    const int value = AfterFirstEquals(line).toInt(&ok);
    if (!ok)
        NoteDamage(line);
    return value;
}

bool LocoData::ReadHeaderLine(const QString& line)
{
    // The first matching prefix decides.
    if (line.startsWith(QLatin1String("Loconame=")))
        Loconame = AfterFirstEquals(line);
    else if (line.startsWith(QLatin1String("Version=")))
        Version = AfterFirstEquals(line);
    else if (line.startsWith(QLatin1String("Autor=")))
        Autor = AfterFirstEquals(line);
    else if (line.startsWith(QLatin1String("Display=")))
        Display = ReadInteger(line);
    else if (line.startsWith(QLatin1String("ConfigTyp=")))
        ConfigTyp = ReadInteger(line);
    else if (line.startsWith(QLatin1String("IsEbula=")))
        IsEbula = ReadInteger(line) != 0;
    else if (line.startsWith(QLatin1String("IsDDI=")))
        IsDDI = ReadInteger(line) != 0;
    else if (line.startsWith(QLatin1String("IsDMI=")))
        IsDMI = ReadInteger(line) != 0;
    else if (line.startsWith(QLatin1String("BRT")) && line.contains('=')) {
        bool readable = true;
        AddBrakeTableRow(ParseBrakeTableRow(AfterFirstEquals(line), &readable));
        if (!readable)
            NoteDamage(line);
    } else
        return false;
    return true;
}

bool LocoData::ReadControllerLine(const QString& line)
{
    for (int i = 0; i < SlotCount; ++i) {
        // Keys are matched with their "=": a line can be one key's only.
        if (ParseControllerLine(line, QLatin1String(kSlots[i].key), Slot(i)))
            return true;
    }
    return false;
}

bool LocoData::ParseControllerLine(const QString& line, const QString& key, VControllerBase* slot)
{
    if (slot == nullptr || !line.startsWith(key) || line.midRef(key.size(), 1) != QLatin1String("="))
        return false;
    if (!slot->FromString(AfterFirstEquals(line)))
        NoteDamage(line);
    slot->secondId = 1000 + configuredSlots.size();
    configuredSlots.append(slot);
    return true;
}

QString LocoData::NameTheFileCannotKeep() const
{
    const QTextCodec* codec = QTextCodec::codecForLocale();
    for (const char* key : kFileKeyOrder) {
        const QString& name = SlotByKey(QLatin1String(key))->CtrlName;
        // A line break would end the controller's line: the rest would be read as a line of its own.
        if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
            return QString("The controller name of %1 holds a line break, which a configuration file cannot keep")
                .arg(QLatin1String(key));
        if (!codec->canEncode(name))
            return QString("The controller name \"%1\" of %2 holds characters that a configuration file in %3 "
                           "cannot keep")
                .arg(name, QLatin1String(key), QString::fromLatin1(codec->name()));
    }
    return QString();
}

bool LocoData::WriteFile(QString path, QString* errorText) const
{
    // Refused whole: a name stored changed would no longer find its controller.
    QString error = NameTheFileCannotKeep();
    if (!error.isEmpty()) {
        qDebug().noquote() << "LocoData::WriteFile can not write file " + path + "\n" + error;
        if (errorText)
            *errorText = error;
        return false;
    }
    // Written beside the old file and renamed over it only when complete: a full disk or a
    // crash must not leave a user's configuration half written.
    const bool written = WriteFileAtomically(
        path,
        [this](QTextStream& out) {
            // Configurations are text in the platform's encoding.
            out.setCodec(QTextCodec::codecForLocale());
            WriteText(out);
        },
        &error);
    if (!written) {
        qDebug().noquote() << "LocoData::WriteFile can not write file " + path + "\n" + error;
        if (errorText)
            *errorText = error;
    }
    return written;
}

void LocoData::WriteText(QTextStream& out) const
{
    out << kCommentLine << '\n';
    out << "Loconame=" << OneLine(Loconame) << '\n';
    out << "Version=" << OneLine(Version) << '\n';
    out << "Autor=" << OneLine(Autor) << '\n';
    out << "Display=" << Display << '\n';
    out << "ConfigTyp=" << ConfigTyp << '\n';
    out << "IsEbula=" << (IsEbula ? 1 : 0) << '\n';
    out << "IsDMI=" << (IsDMI ? 1 : 0) << '\n';
    out << "IsDDI=" << (IsDDI ? 1 : 0) << '\n';
    for (const char* key : kFileKeyOrder)
        out << key << '=' << OneLine(SlotByKey(QLatin1String(key))->ToString()) << '\n';
    for (int i = 0; i < brakeTable.size(); ++i)
        out << BrakeTableLine(i, brakeTable[i]) << '\n';
}

void LocoData::AddBrakeTableRow(const BrakeTableRow& row)
{
    brakeTable.append(row);
}

QVector<BrakeTableRow> LocoData::GetBrakeTable() const
{
    return brakeTable;
}

QVector<BrakeTableRow> LocoData::FilterBrakeTable(int column) const
{
    QVector<BrakeTableRow> result;
    if (column < 1)
        return result;
    for (const BrakeTableRow& row : brakeTable) {
        if (row.columns.size() < column || row.columns[column - 1] == 0)
            continue;
        BrakeTableRow filtered = row;
        filtered.value = row.columns[column - 1];
        filtered.columns.clear();
        result.append(filtered);
    }
    return result;
}

int LocoData::LookupBrakeTable(int value, int column) const
{
    // The last matching row wins.
    int result = -1;
    for (const BrakeTableRow& row : FilterBrakeTable(column))
        if (row.bhFrom <= value && value <= row.bhTo)
            result = row.value;
    return result;
}

bool LocoData::LoadConfigForLoco(QString workFolder, const QString& locoName, QString& fileName)
{
    const LocoAssignment* chosen = nullptr;
    const QVector<LocoAssignment> list = LocoAssignmentFile::Read(workFolder + "/locos.cfg");
    for (const LocoAssignment& entry : list) {
        if (entry.locos.contains(locoName)) {
            chosen = &entry;
            break;
        }
    }
    if (chosen == nullptr)
        return false;
    // Only the file's own name counts: the stored name may carry another machine's folders,
    // and it must never lead out of the configuration folder.
    const QString plainName = LocoAssignmentFile::PlainFileName(chosen->fileName);
    if (plainName.isEmpty()) {
        configuredSlots.clear();
        return false;
    }
    if (!ReadFile(workFolder + "/lococonfig/" + plainName))
        return false;
    fileName = chosen->fileName;
    configName = LocoAssignmentFile::BaseName(plainName);
    return true;
}

bool LocoData::ReadLocoAssignments(QString path, QVector<LocoAssignment>& out)
{
    out += LocoAssignmentFile::Read(path);
    return true;
}

bool LocoData::WriteLocoAssignments(QString path, const QVector<LocoAssignment>& list)
{
    return LocoAssignmentFile::Write(path, list);
}

// Asked for on every poll tick: comparing the ids is far cheaper than formatting them.
QString LocoData::GetControllerIdList() const
{
    if (IdListIsCurrent())
        return idListText;
    QString ids;
    idListIds.clear();
    for (const VControllerBase* slot : configuredSlots) {
        if (IsAssigned(*slot)) {
            ids += QString("%1:").arg(slot->CtrlID);
            idListIds.append(slot->CtrlID);
        }
    }
    ids.chop(1);
    idListText = ids;
    return ids;
}

bool LocoData::IdListIsCurrent() const
{
    int next = 0;
    for (const VControllerBase* slot : configuredSlots) {
        if (!IsAssigned(*slot))
            continue;
        if (next == idListIds.size() || idListIds[next] != slot->CtrlID)
            return false;
        ++next;
    }
    return next == idListIds.size();
}

void LocoData::UpdateControllerValues(const QVector<VControllerBase>& controllers)
{
    IdValues values;
    for (const VControllerBase& controller : controllers)
        values.append({controller.CtrlID, controller.CtrlValue});
    UpdateControllerValues(values);
}

// Runs on every poll tick with a value per configured slot: the values are sorted by id once
// and looked up per slot, instead of a pass over all slots per value. Of several values for
// one id the last one counts; the stable sort keeps it last among its equals.
void LocoData::UpdateControllerValues(IdValues values)
{
    using IdValue = IdValues::value_type;
    const auto idLess = [](const IdValue& a, const IdValue& b) { return a.first < b.first; };
    std::stable_sort(values.begin(), values.end(), idLess);
    for (VControllerBase* slot : configuredSlots) {
        const auto after = std::upper_bound(values.begin(), values.end(), IdValue(slot->CtrlID, 0.0f), idLess);
        if (after != values.begin() && (after - 1)->first == slot->CtrlID)
            slot->CtrlValue = (after - 1)->second;
    }
}

int LocoData::GetLzbTargetDistance() const
{
    if (ConfigTyp == 3 || ConfigTyp == 6)
        return IsAssigned(LZBDistance) ? TruncateToInt(LZBDistance.CtrlValue) : 9900;
    if (ConfigTyp != 5 || !IsAssigned(LZBDistance))
        return 9900;
    // These locos show kilometres below 10 and the hundreds of metres on a second controller.
    int distance = 9900;
    if (LZBDistance.CtrlValue < 10)
        distance = TruncateToInt(LZBDistance.CtrlValue * 1000.0f);
    if (IsAssigned(LZBDistance_100))
        distance = TruncateToInt(LZBDistance_100.CtrlValue * 100.0f + float(distance));
    if (LZBBalken.CtrlValue > 0 && LZBBalken.CtrlValue < 40)
        return TruncateToInt(double(LZBBalken.CtrlValue) * 100.0);
    return distance;
}

int LocoData::GetLzbTargetSpeed() const
{
    if ((ConfigTyp == 5 || ConfigTyp == 6) && IsAssigned(LZBTargetSpeedH)) {
        const int hundreds = TruncateToInt(LZBTargetSpeedH.CtrlValue * 100.0f);
        return TruncateToInt(float(hundreds) + LZBTargetSpeedZ.CtrlValue * 10.0f);
    }
    if (IsAssigned(LZBTargetSpeed))
        return RoundHalfUp(LZBTargetSpeed.CtrlValue);
    return 0;
}

bool LocoData::IsLzbPanelOn() const
{
    return HasLzbLamps(ConfigTyp) && IsOn(LZBPanelStatus);
}

bool LocoData::IsLzbLampB() const
{
    return HasLzbLamps(ConfigTyp) && IsOn(LZB_ML_B);
}

bool LocoData::IsLzbLampEnde() const
{
    return HasLzbLamps(ConfigTyp) && IsOn(LZB_ML_ENDE);
}

quint8 LocoData::GetLzbLampG() const
{
    return LampState(ConfigTyp, LZB_ML_G, LZB_ML_G_inv);
}

quint8 LocoData::GetLzbLampS() const
{
    return LampState(ConfigTyp, LZB_ML_S, LZB_ML_S_inv);
}
