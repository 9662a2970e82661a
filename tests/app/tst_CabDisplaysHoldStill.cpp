// No cab display moves while driving: the window's size and the place and size of every
// instrument, lamp and label stay as they were when lamps, status lines, messages and
// pictures light, and again when they go out; nor after a page and back, or a new layout.
// Every display family is driven through its own update path, with configured loco slots
// and train data, as the simulator drives it.

#include "CabDisplayFamilies.h"
#include "Clock.h"
#include "EbulaGraphicsScene.h"
#include "ScreenInfo.h"
#include "TestMain.h"
#include "WidgetDisplayIndicator.h"
#include "WidgetMFA.h"
#include "WidgetMFA_Railjet.h"
#include "WidgetMTD.h"
#include "WidgetMainUsDisplay.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

// One slot write: the key that LocoData::SlotByKey looks up, and the value that goes into the
// slot's CtrlValue.
struct Value
{
    const char* slot;
    float value;
};
using Values = QVector<Value>;

// What one step lights (or writes) beyond the slot values: a message, train data.
using Action = std::function<void(QWidget* window, CabDisplayFamilies& data)>;

// One thing the test lights: slot values laid over the dark ones, an optional action run after
// them, and an optional `out` run once the dark values are back; empty actions are skipped.
struct Step
{
    // The trailing actions default to empty, so the brace lists in Cases() can give a step its
    // values alone or with one or two actions.
    Step(const char* name, Values values, Action action = {}, Action out = {})
        : name(name), values(std::move(values)), action(std::move(action)), out(std::move(out))
    {
    }
    const char* name;
    Values values;
    Action action;
    // What puts out what `action` lit.
    Action out;
};

// One display under test, found in CabDisplayFamilies::All() by `family`; ConfigTyp and Display go
// into the loco before the window opens, so one family can appear several times, as BR 442 does
// three times.
struct Case
{
    const char* family;
    int configTyp;
    int display;
    // Every slot the case drives, in the order of the configuration, at its dark value.
    Values dark;
    // What lights; slots not named keep their dark value.
    QVector<Step> lit;
    // Keys (captions separated by blanks) that leave the first page and come back to it.
    QStringList pageRoundTrips = {};
};

// Indexes into SizeNames; Open turns them into the minimum size, the opening size, or the opening
// size grown by 123 x 97.
enum { OpeningSize, SmallestSize, LargerSize };
const char* const SizeNames[] = {"opening size", "smallest size", "larger size"};

// The Railjet MFA's message step adds this text under id 1, and its `out` deletes that id again.
const char* const RailjetMessage = "Zugdaten begrenzt. Wachsamkeitstaste erwartet";

// Built anew on each call, so every row works on its own copy; everyFamilyIsDriven requires every
// family of All() to appear here at least once.
QVector<Case> Cases()
{
    // The lamps of the classic MFA panel light by their colour; the BR 155 writes its
    // preselection into two cells.
    const Values classicDark{{"Sifa_Weg", 0}, {"Hauptschalter", 1}, {"PZB85", 0}, {"PZB70", 0}, {"PZB55", 0},
                             {"PZB1000Hz", 0}, {"PZB500Hz", 0}, {"PZBBefehl40", 0}, {"LZBPanelStatus", 0},
                             {"LZB_ML_ENDE", 0}, {"LZB_ML_G", 0}, {"LZB_ML_S", 0}, {"AFB_Active", 0},
                             {"Zugkraftvorwahl", 0}};
    // These steps are shared by the three classic-style MFA families. Every step starts from the
    // whole dark list, so Hauptschalter goes from 1 to 0 in the first step and is back at 1 in the
    // second, while Zugkraftvorwahl swings from -300 to 300.
    const QVector<Step> classicLit{
        {"PZB and Sifa",
         {{"Sifa_Weg", 1}, {"Hauptschalter", 0}, {"PZB85", 1}, {"PZB1000Hz", 1}, {"PZB500Hz", 1},
          {"PZBBefehl40", 1}, {"Zugkraftvorwahl", -300}}},
        {"LZB", {{"LZBPanelStatus", 1}, {"LZB_ML_ENDE", 1}, {"LZB_ML_G", 1}, {"LZB_ML_S", 1}, {"AFB_Active", 1},
                 {"Zugkraftvorwahl", 300}}},
    };

    // Tuer_LM is dark at 0.5, and the Railjet steps set it to 1 and then 0, so it is driven to
    // both sides of its dark value.
    const Values railjetMfaDark{
        {"Zugart", 1},         {"LZBPanelStatus", 0}, {"Tuer_LM", 0.5f},     {"Sifa_Weg", 0},
        {"Zugsammelschiene", 1}, {"Hauptschalter", 1}, {"LocoBrakeCylinderBar", 0}, {"LZB_ML_B", 0},
        {"PZB_Active", 0},     {"PZB_State", 0},      {"PZB85", 0},          {"PZB70", 0},
        {"PZB1000Hz", 0},      {"PZB500Hz", 0},       {"PZBBefehl40", 0},    {"LZB_ML_S", 0},
        {"LZB_ML_G", 0},       {"LZB_ML_ENDE", 0},    {"Beschleunigungsmesser", 0}};
    const Values oebbDark{{"Zugart", 1},       {"LZBPanelStatus", 0}, {"Hauptschalter", 1}, {"Zugsammelschiene", 1},
                          {"LocoBrakeCylinderBar", 0}, {"Sifa_Weg", 0}, {"LZB_ML_B", 0},     {"PZB_Active", 0},
                          {"PZB85", 0},        {"PZB1000Hz", 0},      {"PZB70", 0},         {"PZB500Hz", 0},
                          {"PZBBefehl40", 0},  {"PZB_State", 0},      {"PZB_zwang", 0},     {"LZB_ML_S", 0},
                          {"LZB_ML_G", 0},     {"LZB_ML_ENDE", 0},    {"Beschleunigungsmesser", 0}};
    // Shared by three BR 442 cases that differ only in ConfigTyp and Display.
    const Values br442Dark{{"Zugart", 1},         {"LZBOnOff", 1},       {"LZBPanelStatus", 0}, {"Hauptschalter", 1},
                           {"Zugsammelschiene", 1}, {"LocoBrakeCylinderBar", 0}, {"Sifa_Weg", 0}, {"Sifa_zwang", 0},
                           {"PZB_Active", 0},     {"PZB85", 0},          {"PZB85_inv", 0},      {"PZB70", 0},
                           {"PZB70_inv", 0},      {"PZB55", 0},          {"PZB55_inv", 0},      {"PZB1000Hz", 0},
                           {"PZB1000Hz_inv", 0},  {"PZB500Hz", 0},       {"PZB500Hz_inv", 0},   {"PZBBefehl40", 0},
                           {"PZB_restriction", 0}, {"PZB_zwang", 0},     {"LZB_ML_B", 0},       {"LZB_ML_S", 0},
                           {"LZB_ML_S_inv", 0},   {"LZB_ML_G", 0},       {"LZB_ML_G_inv", 0},   {"LZB_ML_ENDE", 0},
                           {"Beschleunigungsmesser", 0}};
    // The plain and _inv slots are lit in different steps; PZB_restriction goes to 160 and then to
    // 1, and Beschleunigungsmesser goes to -300 and then to 300.
    const QVector<Step> br442Lit{
        {"PZB, switches, brake and status lines",
         {{"Hauptschalter", 0}, {"Zugsammelschiene", 0}, {"LocoBrakeCylinderBar", 3}, {"Sifa_Weg", 1},
          {"Sifa_zwang", 2}, {"PZB_Active", 1}, {"PZB85", 1}, {"PZB1000Hz", 1}, {"PZBBefehl40", 1},
          {"PZB_restriction", 160}, {"PZB_zwang", 1}, {"LZB_ML_B", 1}, {"LZB_ML_S", 1},
          {"Beschleunigungsmesser", -300}}},
        {"PZB 70, 55 and 500 Hz",
         {{"PZB_Active", 3}, {"PZB70", 1}, {"PZB55", 1}, {"PZB500Hz", 2}, {"PZB85_inv", 1}, {"PZB55_inv", 1},
          {"PZB500Hz_inv", 1}, {"PZB_restriction", 1}, {"Beschleunigungsmesser", 300}}},
        {"LZB", {{"LZBPanelStatus", 1}, {"LZB_ML_ENDE", 1}, {"LZB_ML_G", 1}, {"LZB_ML_G_inv", 1},
                 {"LZB_ML_S_inv", 1}, {"PZB_zwang", 1}}},
    };

    // Shared by BR 145 MTD and Railjet MTD.
    const Values mtdDark{{"Hauptschalter", 1},   {"StromabnehmerStatus", 1}, {"Zugsammelschiene", 1},
                         {"Federspeicherbremse", 0}, {"LocoBrakeCylinderBar", 0}, {"Bremsart", 2},
                         {"PZB_zwang", 0},       {"AFB_Active", 0},          {"SpeedometerVsoll", 0},
                         {"Spannung", 15},       {"Oberstrom", 0},           {"Zugkraftvorwahl", 0},
                         {"Beschleunigungsmesser", 0}};
    // The second step's action changes the train number from the constructor's 83538 to 12345, and
    // it has no `out`, so the new number stays for every later check in that row.
    const QVector<Step> mtdLit{
        {"pictures and status line",
         {{"Hauptschalter", 0}, {"StromabnehmerStatus", 0}, {"Zugsammelschiene", 0}, {"Federspeicherbremse", 1},
          {"LocoBrakeCylinderBar", 3}, {"PZB_zwang", 1}, {"AFB_Active", 1}, {"SpeedometerVsoll", 160},
          {"Oberstrom", 400}, {"Zugkraftvorwahl", 300}, {"Beschleunigungsmesser", 300}}},
        {"brake letter and pantograph up", {{"Bremsart", 0}, {"LocoBrakeCylinderBar", 1}, {"StromabnehmerStatus", 1},
                                            {"Hauptschalter", 0}, {"Beschleunigungsmesser", -300}},
         [](QWidget*, CabDisplayFamilies& data) { data.train.intern.trainNumber = "12345"; }},
    };

    const Values usDark{{"LocoBrakeCylinderBar", 0}, {"HBL", 0}, {"HLL", 0}, {"TrainBrakeCylinderBar", 0},
                        {"Zugkraftvorwahl", 0},      {"Reverser", 0}, {"Beschleunigungsmesser", 0}};
    // The gradient set by the first step's action has no `out` either, so it stays at -2.5 through
    // the reverse step.
    const QVector<Step> usLit{
        {"brakes, notch and reverser",
         {{"LocoBrakeCylinderBar", 72}, {"HBL", 140}, {"HLL", 90}, {"TrainBrakeCylinderBar", 90},
          {"Zugkraftvorwahl", 8}, {"Reverser", 1}, {"Beschleunigungsmesser", -300}},
         [](QWidget*, CabDisplayFamilies& data) { data.train.gradient = -2.5f; }},
        {"reverse", {{"Reverser", -1}, {"Beschleunigungsmesser", 300}}},
    };

    // The pipe values are dark at 5 and 10 rather than zero, and braking lowers them to 3.5 and 8.
    const Values gaugesDark{{"LocoBrakeCylinderBar", 0}, {"TrainBrakeCylinderBar", 0}, {"HLL", 5}, {"HBL", 10}};
    const QVector<Step> gaugesLit{
        {"braking", {{"LocoBrakeCylinderBar", 3.8f}, {"TrainBrakeCylinderBar", 3.8f}, {"HLL", 3.5f}, {"HBL", 8}}}};

    // The EbuLa has no slots, so Open configures none; its only step moves the train clock from
    // Open's 10:00:00 to 23:58:08 and the speed to 99.
    const QVector<Step> ebulaLit{{"train moves on", {},
                                  [](QWidget*, CabDisplayFamilies& data) {
                                      data.train.hour = 23;
                                      data.train.minute = 58;
                                      data.train.second = 8;
                                      data.train.speed = 99;
                                  }}};

    // Each first field must equal a name in All(), or Open warns "no family" and the row fails;
    // each pageRoundTrips entry is a list of captions pressed in order.
    return {
        {"classic MFA", 0, 0, classicDark, classicLit},
        {"BR 145 MFA", 0, 0, classicDark, classicLit},
        {"BR 155 MFA", 0, 0, classicDark, classicLit},
        {"Railjet MFA", 1, 0, railjetMfaDark,
         {{"PZB lamps, switches and brake",
           {{"Tuer_LM", 1}, {"Sifa_Weg", 1}, {"Zugsammelschiene", 0}, {"Hauptschalter", 0},
            {"LocoBrakeCylinderBar", 3}, {"LZB_ML_B", 1}, {"PZB_Active", 1}, {"PZB_State", 1}, {"PZB1000Hz", 2},
            {"PZB500Hz", 1}, {"PZBBefehl40", 1}, {"Beschleunigungsmesser", -300}}},
          {"PZB 70 and 55", {{"PZB85", 3}, {"PZB70", 1}, {"Tuer_LM", 0}, {"Beschleunigungsmesser", 300}}},
          {"LZB", {{"LZBPanelStatus", 1}, {"PZB85", 2}, {"LZB_ML_ENDE", 1}, {"LZB_ML_G", 1}}},
          {"message", {},
           [](QWidget* window, CabDisplayFamilies&) {
               // This cast holds only because the step belongs to the Railjet MFA case, whose
               // window All() makes as a WidgetMFA_Railjet.
               static_cast<WidgetMFA_Railjet*>(window)->AddMessage(QString::fromUtf8(RailjetMessage), 1);
           },
           [](QWidget* window, CabDisplayFamilies&) {
               // Deletes by id 1, the id that the action's AddMessage used.
               static_cast<WidgetMFA_Railjet*>(window)->OnUdpateMessageDeleteItem(1);
           }}}},
        {"OEBB 8090", 1, 11, oebbDark,
         {{"PZB lamps, main switch, brake and status lines",
           {{"Hauptschalter", 0}, {"LocoBrakeCylinderBar", 3}, {"Sifa_Weg", 1}, {"LZB_ML_B", 1}, {"PZB_Active", 1},
            {"PZB1000Hz", 2}, {"PZB500Hz", 1}, {"PZBBefehl40", 1}, {"PZB_State", 3}, {"PZB_zwang", 1},
            {"Beschleunigungsmesser", -300}}},
          {"train bus and PZB 70", {{"Zugsammelschiene", 0}, {"PZB85", 3}, {"PZB70", 1}, {"PZB_State", 2},
                                    {"Beschleunigungsmesser", 300}}},
          {"LZB", {{"LZBPanelStatus", 1}, {"LZB_ML_ENDE", 2}, {"LZB_ML_S", 1}}}}},
        {"BR 442", 3, 10, br442Dark, br442Lit, {"kont kont"}},
        {"BR 442", 2, 11, br442Dark, br442Lit},
        {"BR 442", 1, 11, br442Dark, br442Lit},
        {"BR 145 MTD", 0, 0, mtdDark, mtdLit, {"7 0", "2 0", "4 0", "kont kont"}},
        {"Railjet MTD", 0, 0, mtdDark, mtdLit, {"3 0", "2 0", "8 0", "8 6 C", "0 0", "kont kont"}},
        {"EbuLa", 0, 0, {}, ebulaLit},
        {"US", 0, 0, usDark, usLit},
        {"brake gauges", 0, 0, gaugesDark, gaugesLit},
    };
}

// A widget's name from the window down: object names, or the class and the place among
// its parent's children for a widget without one.
QString PathOf(QWidget* widget, QWidget* window)
{
    // The walk goes up parentWidget to the window, excluding it, and prepends each name, so the
    // path reads downward. For example, an unnamed QLabel that is third among the children of a
    // widget named frame gives "frame/<QLabel 2>".
    QStringList parts;
    for (QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        QString name = w->objectName();
        if (name.isEmpty())
            name = QStringLiteral("<%1 %2>")
                       .arg(QString::fromLatin1(w->metaObject()->className()))
                       .arg(w->parent() ? w->parent()->children().indexOf(w) : 0);
        parts.prepend(name);
    }
    return parts.join(QLatin1Char('/'));
}

// The window's size and, for every widget shown in it, its place in the window and size.
QMap<QString, QRect> Geometry(QWidget* window)
{
    // Keys come from PathOf; if two widgets share a path, the later one overwrites the earlier one
    // in the map.
    QMap<QString, QRect> geometry;
    geometry.insert(QStringLiteral("(window)"), QRect(QPoint(), window->size()));
    // A window whose minimum grows while driving can no longer be made as small as before.
    geometry.insert(QStringLiteral("(window minimum)"),
                    QRect(QPoint(), window->minimumSize().expandedTo(window->minimumSizeHint())));
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Separate windows and hidden widgets are left out, so a widget that shows or hides while
        // lit appears in Moved as one that came or went.
        if (widget->isWindow() || !widget->isVisibleTo(window))
            continue;
        // The place is mapped into window coordinates, so a parent that moves shows up as a move
        // of every child it holds.
        geometry.insert(PathOf(widget, window), QRect(widget->mapTo(window, QPoint()), widget->size()));
    }
    return geometry;
}

QString Text(const QRect& rect)
{
    // QMap::value gives a null QRect for a missing name, so an absent widget prints as "(gone)";
    // so does any rect of zero width and height.
    if (rect.isNull())
        return QStringLiteral("(gone)");
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// One line per widget that moved, grew, shrank, came or went.
QStringList Moved(const QMap<QString, QRect>& before, const QMap<QString, QRect>& after)
{
    QStringList moved;
    // The names from both sides are joined, so a widget present on one side only is compared
    // against a null QRect and listed.
    QStringList names = before.keys() + after.keys();
    names.removeDuplicates();
    for (const QString& name : names) {
        const QRect was = before.value(name);
        const QRect is = after.value(name);
        // For example, a label at 10,20 that is 50 wide and 14 high and widens to 60 gives "path:
        // 10,20 50x14 -> 10,20 60x14".
        if (was != is)
            moved << QStringLiteral("%1: %2 -> %3").arg(name, Text(was), Text(is));
    }
    return moved;
}

// Each moved widget on a line of its own: a failure message would cut a long list.
void Report(const QStringList& moved, const QString& when)
{
    // noquote keeps the path text without the quotes and escapes that qWarning would add.
    for (const QString& line : moved)
        qWarning().noquote() << when << line;
}

void SettleLayouts()
{
    for (int level = 0; level < 16; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// One pass of the display's own update, as its timer runs it.
void TickOnce(QWidget* window)
{
    // The casts are tried in this order, and the first match runs that window's own timer slot.
    // The EbuLa window is reached only through the EbulaGraphicsScene it holds, and a window that
    // matches nothing only settles.
    if (auto* mfa = qobject_cast<WidgetMFA*>(window))
        mfa->OnUpdateSecondTimer();
    else if (auto* mtd = qobject_cast<WidgetMTD*>(window))
        mtd->OnUpdateSecondTimer();
    else if (auto* us = qobject_cast<WidgetMainUsDisplay*>(window))
        us->OnUpdateTimer();
    else if (auto* gauges = qobject_cast<WidgetDisplayIndicator*>(window))
        gauges->OnTimerUpdate();
    else if (auto* scene = window->findChild<EbulaGraphicsScene*>())
        scene->OnTimeOneSeconds();
    // Settled after each pass, so a geometry read afterwards reflects what the update changed.
    SettleLayouts();
}

// Several passes: a display that moves a little on every pass must be seen.
void Tick(QWidget* window)
{
    // Callers tick twice in a row, which gives eight passes.
    for (int pass = 0; pass < 4; ++pass)
        TickOnce(window);
}

// Presses the display frame's keys named in `keys`, one after the other, as a mouse does.
void PressKeys(QWidget* window, const QString& keys)
{
    // Captions are split at blanks, and empty parts are skipped, so "kont kont" presses kont
    // twice.
    for (const QString& caption : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QAbstractButton* pressed = nullptr;
        // Only buttons that belong to a button group count, and if several share a caption, the
        // last one in findChildren order is pressed.
        for (QAbstractButton* key : window->findChildren<QAbstractButton*>())
            if (key->text() == caption && key->group())
                pressed = key;
        QVERIFY2(pressed, qPrintable(caption));
        // A press followed by a release, so the button sees a whole click, as it would from a
        // mouse.
        QTest::mousePress(pressed, Qt::LeftButton);
        QTest::mouseRelease(pressed, Qt::LeftButton);
        SettleLayouts();
    }
}

// Every layout of the window worked out anew, as a style or font change or a page that
// shows for the first time makes it.
void Relayout(QWidget* window)
{
    // Every layout is invalidated and every widget asked for its geometry again, so size hints are
    // computed afresh before the settle.
    for (QLayout* layout : window->findChildren<QLayout*>())
        layout->invalidate();
    for (QWidget* widget : window->findChildren<QWidget*>())
        widget->updateGeometry();
    window->updateGeometry();
    SettleLayouts();
}

// The result of SlotByKey is used without a check; Open has already checked each dark key, and
// every step in Cases() names only keys from its own case's dark list.
void Apply(LocoData& loco, const Values& values)
{
    for (const Value& value : values)
        loco.SlotByKey(QString::fromLatin1(value.slot))->CtrlValue = value.value;
}

}

// Both tests run every case at three sizes and two physical dpi values: 13 cases times 3 sizes
// times 2 dpi give 78 rows each.
class TestCabDisplaysHoldStill : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each row starts at 96 dpi on both sides and at one fixed time, so the clock text cannot
        // change between two geometry reads.
        ScreenInfo::SetOverride({96, 96});
        Clock::SetFixedTime(QDateTime(QDate(2026, 1, 5), QTime(12, 34, 56)));
    }
    void cleanup()
    {
        // Objects queued for deferred deletion by a row are deleted before the next row starts,
        // and the dpi override is cleared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenInfo::ClearOverride();
    }

    void everyFamilyIsDriven()
    {
        // A family added to All() without a case here fails this test, with the family's name as
        // the message.
        QStringList driven;
        for (const Case& entry : Cases())
            driven << QString::fromLatin1(entry.family);
        for (const CabDisplayFamilies::Family& family : CabDisplayFamilies::All())
            QVERIFY2(driven.contains(QString::fromLatin1(family.name)), family.name);
    }

    void holdsStill_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("physicalDpi");
        const QVector<Case> cases = Cases();
        // Rows go by dpi, then by case, then by size, named for example "BR 442, type 3, opening
        // size, 96 dpi".
        for (double dpi : {96.0, 144.0})
            for (int i = 0; i < cases.size(); ++i) {
                for (int size : {OpeningSize, SmallestSize, LargerSize})
                    QTest::addRow("%s, type %d, %s, %g dpi", cases[i].family, cases[i].configTyp, SizeNames[size], dpi)
                        << i << size << dpi;
            }
    }
    void holdsStill()
    {
        QFETCH(int, index);
        QFETCH(int, size);
        QFETCH(double, physicalDpi);
        // Only the physical dpi changes between rows; the second value stays at 96.
        ScreenInfo::SetOverride({physicalDpi, 96});
        const Case entry = Cases().at(index);
        CabDisplayFamilies data;
        // This is the class's own Open, which configures the slots and ticks the window dark
        // before returning it.
        std::unique_ptr<QWidget> window(Open(entry, size, data));
        QVERIFY(window);
        // The baseline is taken after Open has ticked the window dark, so changes from its first
        // updates are not counted.
        const QMap<QString, QRect> dark = Geometry(window.get());

        for (const Step& step : entry.lit) {
            // The whole dark list is written first, so a slot lit by an earlier step goes dark
            // before this step's own values are laid over it.
            Apply(data.loco, entry.dark);
            Apply(data.loco, step.values);
            if (step.action)
                step.action(window.get(), data);
            // Two Ticks, eight update passes, so a display that creeps a little on every pass is
            // still caught.
            Tick(window.get());
            Tick(window.get());
            // Compared with the dark baseline, not with the previous step, so small moves cannot
            // add up unseen.
            const QStringList lit = Moved(dark, Geometry(window.get()));
            Report(lit, QStringLiteral("lit \"%1\"").arg(QLatin1String(step.name)));
            // Report comes before QFAIL, so every moved widget is in the log before the row stops.
            if (!lit.isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1 widget(s) moved when \"%2\" lit").arg(lit.size()).arg(step.name)));

            // With the dark values back and `out` run, the geometry must equal the baseline
            // exactly once more.
            Apply(data.loco, entry.dark);
            if (step.out)
                step.out(window.get(), data);
            Tick(window.get());
            Tick(window.get());
            const QStringList out = Moved(dark, Geometry(window.get()));
            Report(out, QStringLiteral("out after \"%1\"").arg(QLatin1String(step.name)));
            if (!out.isEmpty())
                QFAIL(qPrintable(
                    QStringLiteral("%1 widget(s) moved when \"%2\" went out").arg(out.size()).arg(step.name)));
        }
    }

    // Leaving the first page and coming back, a new layout of the whole window, and a
    // window made larger and back to its size leave every widget where it was, with
    // the lamps lit as well as dark.
    void holdsStillAfterPagesAndLayouts_data() { holdsStill_data(); }
    // A leading "dark" step with no values means page trips, relayout and resizing are also tried
    // with nothing lit.
    void holdsStillAfterPagesAndLayouts()
    {
        QFETCH(int, index);
        QFETCH(int, size);
        QFETCH(double, physicalDpi);
        ScreenInfo::SetOverride({physicalDpi, 96});
        const Case entry = Cases().at(index);
        CabDisplayFamilies data;
        std::unique_ptr<QWidget> window(Open(entry, size, data));
        QVERIFY(window);
        const QMap<QString, QRect> before = Geometry(window.get());

        // Compares with the geometry taken just after Open, logs every difference, and returns
        // true only if nothing moved.
        const auto check = [&](const QString& when) {
            const QStringList moved = Moved(before, Geometry(window.get()));
            Report(moved, when);
            return moved.isEmpty();
        };
        // For the classic MFA this gives three rounds: "dark", "PZB and Sifa", then "LZB".
        const QVector<Step> lit = QVector<Step>{{"dark", {}}} + entry.lit;
        for (const Step& step : lit) {
            Apply(data.loco, entry.dark);
            Apply(data.loco, step.values);
            if (step.action)
                step.action(window.get(), data);
            Tick(window.get());
            // An entry such as "7 0" presses 7 and then 0, and each entry is checked on its own;
            // cases without entries skip this loop.
            for (const QString& keys : entry.pageRoundTrips) {
                PressKeys(window.get(), keys);
                Tick(window.get());
                const QString when = QStringLiteral("\"%1\" with \"%2\"").arg(keys, QLatin1String(step.name));
                QVERIFY2(check(when), qPrintable(when));
            }
            Relayout(window.get());
            Tick(window.get());
            QVERIFY2(check(QStringLiteral("relayout")), step.name);
            const QSize opened = window->size();
            // The window grows by 57 x 41 and returns to `opened`; the check then requires every
            // widget back in its first place.
            window->resize(opened + QSize(57, 41));
            SettleLayouts();
            window->resize(opened);
            SettleLayouts();
            Tick(window.get());
            QVERIFY2(check(QStringLiteral("larger and back")), step.name);
            // There is no check after going out; the next round writes the dark list again and
            // runs its own checks.
            Apply(data.loco, entry.dark);
            if (step.out)
                step.out(window.get(), data);
            Tick(window.get());
        }
    }

private:
    // The case's window at `size`, driven dark until it holds still; null on a fault.
    static QWidget* Open(const Case& entry, int size, CabDisplayFamilies& data)
    {
        // ConfigTyp and Display are set before the window exists.
        data.loco.ConfigTyp = entry.configTyp;
        data.loco.Display = entry.display;
        // The train clock starts at 10:00:00; only the EbuLa step moves it.
        data.train.hour = 10;
        data.train.minute = 0;
        data.train.second = 0;
        // Each dark slot gets its own controller id counting from 1 and a secondId 1000 higher. In
        // the classic MFA, Sifa_Weg gets 1 and 1001, and Zugkraftvorwahl, the fourteenth slot,
        // gets 14 and 1014.
        int controller = 1;
        for (const Value& value : entry.dark) {
            VControllerBase* slot = data.loco.SlotByKey(QString::fromLatin1(value.slot));
            // An unknown key makes Open return null, which fails the row at QVERIFY(window).
            if (!slot) {
                qWarning() << "no slot" << value.slot;
                return nullptr;
            }
            // Controllers of their own: some displays tell the slots apart by the controller.
            slot->CtrlID = controller;
            slot->secondId = 1000 + controller;
            ++controller;
            // Every configured slot gets the same range, from -300 to 300.
            slot->CtrlMin = -300;
            slot->CtrlMax = 300;
            // Slots are appended in dark-list order, which is the order of the configuration; each
            // row has fresh data, so none is appended twice.
            data.loco.configuredSlots.append(slot);
        }
        // The dark values are written after configuration and before the window opens, so its
        // first update already finds them.
        Apply(data.loco, entry.dark);

        for (const CabDisplayFamilies::Family& family : CabDisplayFamilies::All())
            if (QLatin1String(family.name) == QLatin1String(entry.family)) {
                QWidget* window = data.Open(family);
                // The smallest size is the larger of minimumSize and minimumSizeHint in each
                // direction; the larger size is the opening size plus 123 x 97.
                if (size == SmallestSize)
                    window->resize(window->minimumSize().expandedTo(window->minimumSizeHint()));
                else if (size == LargerSize)
                    window->resize(window->size() + QSize(123, 97));
                // Settled and ticked dark twice before returning, so the callers' baselines start
                // from a window that has already run its own updates.
                SettleLayouts();
                Tick(window);
                Tick(window);
                return window;
            }
        // A case whose family is not in All() returns null, and the row fails.
        qWarning() << "no family" << entry.family;
        return nullptr;
    }
};

LOKARION_TEST_MAIN(TestCabDisplaysHoldStill)
#include "tst_CabDisplaysHoldStill.moc"
