// The Railjet MFA's keys: menus, train number, function test and the PZB/LZB train-data
// entry with its check against the brake table, pressed key by key on the real window.

#include "AppSettings.h"
#include "ClickedLabelRailjet.h"
#include "InstrumentMath.h"
#include "LabelRailjet.h"
#include "LocoData.h"
#include "ScreenInfo.h"
#include "Speedometer.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WidgetMFA_Railjet.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextStream>
#include <QTimer>
#include <memory>

namespace {
// The display with its waits and its timer within the test's reach.
class KeyedRailjet : public WidgetMFA_Railjet
{
public:
    using WidgetMFA_Railjet::WidgetMFA_Railjet;
    // Replaces the display's two waits: the first holds back the overview's taken-over values and
    // the enabling of "Übernehmen" (2000 in overviewWaitsTwoSeconds), the second delays the
    // clean-up of the acceptance message (200 in acceptanceCleansUpItsMessage).
    void SetWaits(int pzbApply, int messageCleanup)
    {
        pzbApplyWaitMs = pzbApply;
        messageCleanupWaitMs = messageCleanup;
    }
    // The function-test tests use these three to start the display's own update timer at a known
    // interval and then check that it is stopped during the sequence and running at that interval
    // again afterwards.
    bool TimerActive() const { return updateTimer.isActive(); }
    int Interval() const { return updateTimer.interval(); }
    void StartTimer(int ms) { updateTimer.start(ms); }
};

// One controller write of the display, as "id:value".
QString Write(const QList<QVariant>& arguments)
{
    // The value is converted to double so that arg prints its shortest form, for example (12,
    // 2.0f) gives "12:2" and (102, 0.0f) gives "102:0", which is how the expected lists are
    // written.
    return QString("%1:%2").arg(arguments.at(0).toInt()).arg(double(arguments.at(1).toFloat()));
}

// Every recorded emission of the spy, in the order it was emitted.
QStringList Writes(const QSignalSpy& spy)
{
    QStringList writes;
    for (const QList<QVariant>& arguments : spy)
        writes << Write(arguments);
    return writes;
}

// One display together with the train and loco data it points at; each test builds its own on a
// fresh display. The display is held through a QPointer, so the pointer turns null once a closed
// window has been deleted.
struct Railjet
{
    // Passed by address to the display, so whatever a test writes here (hour, intern values) is
    // what the display reads, and the display's writes show up here.
    TrainData train;
    // Handed to the display through SetLocoData; BrakeTable reads the brake table into it.
    LocoData loco;
    QPointer<KeyedRailjet> display;

    // The fixture's defaults: CtrlID 12 is the id that an accepted confirmation writes the train
    // type to ("12:1", "12:2", "12:3" in the expected writes), and hour 10 gives the "10:00" stamp
    // of the acceptance message.
    explicit Railjet(AppSettings* settings)
    {
        loco.ConfigTyp = 1;
        loco.Zugart.CtrlID = 12;
        train.hour = 10;
        display = new KeyedRailjet(settings, &train);
        // No overview wait, so the taken-over values appear and "Übernehmen" is enabled at once; a
        // 30 s clean-up, so the acceptance message stays for the length of a test unless the test
        // shortens it.
        display->SetWaits(0, 30000);
        display->show();
        display->SetLocoData(&loco);
    }
    // The body runs before the members are destroyed, so the display goes while train and loco
    // still exist; if the window has already deleted itself, data() is null and the delete does
    // nothing.
    ~Railjet() { delete display.data(); }

    // Brake-table lines as the configuration file holds them ("BRT0=from:to:bh:BRA 1:...").
    void BrakeTable(const QStringList& lines)
    {
        // The lines are joined and read through a stream, the same way LocoData reads its
        // configuration text; an empty list gives an empty text and so no brake table at all ("no
        // brake table", "none").
        QString text = lines.join('\n');
        QTextStream in(&text);
        loco.ReadText(in);
    }

    // Looks a widget up by object name and type anywhere below the display; a missing name stops
    // the whole run with qFatal instead of letting a test dereference null.
    template <typename T = QWidget>
    T* Child(const QString& name) const
    {
        T* child = display->findChild<T*>(name);
        if (!child)
            qFatal("no %s", qPrintable(name));
        return child;
    }
    QString Text(const QString& name) const { return Child<QLabel>(name)->text(); }
    ClickedLabelRailjet* Key(const QString& name) const { return Child<ClickedLabelRailjet>(name); }
    // Calls the key's press handler directly with a null event instead of sending a mouse event,
    // so a press does not go through Qt's event delivery.
    void Press(const QString& key) const { Key(key)->mousePressEvent(nullptr); }
    void Press(const QStringList& keys) const
    {
        for (const QString& key : keys)
            Press(key);
    }
    // The current page indices of the right and left stacked widgets, compared with plain numbers
    // in the tests (for example 2 and 0 after "label_menu1").
    int Right() const { return Child<QStackedWidget>("stackedWidget_right")->currentIndex(); }
    int Left() const { return Child<QStackedWidget>("stackedWidget_left")->currentIndex(); }
    QLineEdit* Line() const { return Child<QLineEdit>("lineEdit_eingabe"); }
    // The entry page's current field, kept as the dynamic property "typ" on the title label:
    // "brems%", "zuglaenge", "vmax", "zugmasse", or empty when no field is open.
    QString Typ() const { return Child<QLabel>("label_eingabe_title")->property("typ").toString(); }
    // One character per menu key, 'S' when it is shown inverted, so "S--S" means the first and
    // fourth are selected.
    QString MenuKeys() const
    {
        QString look;
        for (const char* key : {"label_menu1", "label_menu2", "label_menu3", "label_menu4"})
            look += Key(key)->isInverted() ? 'S' : '-';
        return look;
    }

    // Through the keypad: each value typed digit by digit over the selected preset, or the
    // preset cleared for an empty value, then "Übernehmen".
    void Type(const QString& value) const
    {
        // An empty value presses clear until the line is empty; clear drops one digit per press
        // ("clear drops the last digit"), so a preset of "300" takes three presses.
        if (value.isEmpty()) {
            while (!Line()->text().isEmpty())
                Press("label_eingabe_clear");
        }
        // Each character picks its key by name, so only digits can be typed; any other character
        // would reach Child's qFatal. The first digit replaces the selected preset instead of
        // being appended to it.
        for (QChar digit : value)
            Press("label_eingabe_" + QString(digit));
        // "Übernehmen" takes the field over and opens the next one, or the overview after the
        // fourth.
        Press("label_eingabe_apply");
    }
    // A whole entry from the main menu up to the overview, the values taken over.
    void Enter(const QString& typeKey, const QStringList& values) const
    {
        // The values are typed in the order brake percentage, length, vmax, mass.
        Press("label_Dateineingeben");
        Press(typeKey);
        for (const QString& value : values)
            Type(value);
        // Waits until the overview's wait has passed and its "Übernehmen" is enabled, so the
        // caller can press it straight away.
        QTRY_VERIFY(Key("label_eingabe_apply_2")->isEnabled());
    }
};

// Every key of the form and the slot its press reaches; keys not listed reach none.
const QMap<QString, QString>& KeySlots()
{
    // Built once, on first use, by a lambda called in place.
    static const QMap<QString, QString> wiring = [] {
        QMap<QString, QString> map;
        // QMap::insert replaces, so a key listed under two slots would keep only the last one.
        const auto add = [&map](const QStringList& keys, const QString& slot) {
            for (const QString& key : keys)
                map.insert(key, slot);
        };
        add({"label_menu1", "label_menu2", "label_menu3", "label_menu4"}, "OnClickedRightButton()");
        // With the ten "label_nr" digits added below, 22 keys reach the cancel slot; with the ten
        // entry digits, 19 reach OnClickedEingabe.
        QStringList cancel = {"label_hauptmenu_cancel", "label_zugdaten_cancel", "label_Dateineingeben",
                              "label_zugnummer_eingeben", "label_spezial_cancel", "label_funktionstest",
                              "label_BRH_cancel", "label_BRH_back", "label_bremsart_cancel", "label_clear",
                              "label_zugnummer_apply", "label_zugnummer_cancel"};
        QStringList entry = {"label_eingabe_clear", "label_eingabe_apply", "label_eingabe_apply_2",
                             "label_BRH_apply", "label_BRH_allapply", "label_eingabe_cancel",
                             "label_eingabe_back", "label_zugdaten_aendern", "label_zugdaten_wiederholen"};
        // Adds label_nr0 to label_nr9 to the cancel slot and label_eingabe_0 to label_eingabe_9 to
        // the entry slot.
        for (int digit = 0; digit <= 9; ++digit) {
            cancel << QString("label_nr%1").arg(digit);
            entry << QString("label_eingabe_%1").arg(digit);
        }
        add(cancel, "OnClickedPushButtonCancel()");
        add(entry, "OnClickedEingabe()");
        add({"label_guterzug_g", "label_guterzug_p", "label_reisezug", "label_bremsart_apply"}, "OnClickedBremsart()");
        add({"label_hell"}, "OnClickedHell()");
        add({"label_dunkel"}, "OnClickedDunkel()");
        add({"label_nacht"}, "OnClickedNacht()");
        add({"label_scrollBottom", "label_scrollTop", "label_BRH_bottom", "label_BRH_top"}, "OnClickedScrollButton()");
        // 4 menu keys + 22 + 19 + 4 brake-type keys + 3 brightness keys + 4 scroll keys make the
        // 56 entries that keysReachTheirSlots expects.
        return map;
    }();
    return wiring;
}

// A brake table for the columns 2, 4 and 9: the train's bh 0..50 (loco bh 40), 51..70 (60),
// 81..90 (80) and 91..200 (100), with no row for 71..80. Limits in column 9: 120, 140, 160, 200.
const QStringList kTable = {
    "BRT0=0:50:40:0:100:0:90:0:0:0:0:120",
    "BRT1=51:70:60:0:110:0:100:0:0:0:0:140",
    "BRT2=81:90:80:0:120:0:110:0:0:0:0:160",
    "BRT3=91:200:100:0:130:0:120:0:0:0:0:200",
};
}

// QtTest runs each private slot as a test, calling init before and cleanup after each one; a _data
// slot feeds the rows of the test with the same name.
class TestRailjetMfaEntry : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppSettings> settings;

private slots:
    // Pins the screen information to 96, 96, so the display works from the same screen values on
    // every machine.
    void init()
    {
        ScreenInfo::SetOverride({96, 96});
        // The settings file is written before the AppSettings object is constructed, so each test
        // starts from the same settings.
        TestSettingsFile::Write();
        settings = std::make_unique<AppSettings>();
    }
    void cleanup()
    {
        // Delivers pending deferred deletes while the settings still exist, so a window that
        // closed with deleteLater goes before the settings are reset (functionTestClosed expects
        // the window geometry to be saved on close).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settings.reset();
        ScreenInfo::ClearOverride();
    }

    // --- Wiring ---------------------------------------------------------------------------

    // Every key reaches exactly the slot of its row; the others are connected to nothing.
    void keysReachTheirSlots()
    {
        Railjet rj(settings.get());
        // Every clickable label of the form, connected or not.
        const QList<ClickedLabelRailjet*> keys = rj.display->findChildren<ClickedLabelRailjet*>();
        int connected = 0;
        const QStringList candidates = {"OnClickedRightButton()", "OnClickedPushButtonCancel()",
                                        "OnClickedBremsart()", "OnClickedEingabe()", "OnClickedHell()",
                                        "OnClickedDunkel()", "OnClickedNacht()", "OnClickedScrollButton()"};
        for (ClickedLabelRailjet* key : keys) {
            const QString name = key->objectName();
            const QString expected = KeySlots().value(name);
            for (const QString& slot : candidates) {
                // The "1" prefix is the code that the SLOT macro puts in front of a slot's
                // signature, so member matches SLOT(OnClicked...()) exactly.
                const QByteArray member = "1" + slot.toLatin1();
                // disconnect returns true only when that very connection existed, and removes it;
                // each connection is counted once and then no longer seen.
                const bool wired = QObject::disconnect(key, SIGNAL(clicked()), rj.display, member.constData());
                QVERIFY2(wired == (slot == expected), qPrintable(name + " " + slot));
                connected += wired;
            }
            // With the expected connection removed, a wildcard disconnect of clicked() must find
            // nothing, so no key has an extra connection to any receiver.
            QVERIFY2(!QObject::disconnect(key, SIGNAL(clicked()), nullptr, nullptr), qPrintable(name));
        }
        // Every wired key adds exactly one connection, so a key named in KeySlots but missing from
        // the form would leave the count below 56.
        QCOMPARE(connected, 56);
        QCOMPARE(KeySlots().size(), 56);
    }

    // Keys that nothing connects leave the screen as it was.
    void unconnectedKeysDoNothing()
    {
        Railjet rj(settings.get());
        // Starts on the main menu (right page 2, first menu key selected) and checks after each
        // press that the screen is still as it was.
        rj.Press("label_menu1");
        for (const char* key : {"label_menu2", "label_25", "label_26", "label_21", "label_zugdaten_back",
                                "label_zugdaten_weiter", "label_bremsart_select", "label_45", "label_bremsart_back",
                                "label_60", "label_61", "label_eingabe_all_apply", "label_eingabe_change",
                                "label_eingabe_", "label_41", "label_lauter", "label_leiser", "label_bremsart_apply"}) {
            rj.Press(key);
            QCOMPARE(rj.Right(), 2);
            QCOMPARE(rj.Left(), 0);
            QCOMPARE(rj.MenuKeys(), QString("S---"));
        }
    }

    // --- Menus ----------------------------------------------------------------------------

    void menus_data()
    {
        // keys are pressed in order on a fresh display; right and left are the expected page
        // indices, menuKeys the expected MenuKeys() look.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("menuKeys");
        QTest::newRow("main menu") << QStringList{"label_menu1"} << 2 << 0 << "S---";
        QTest::newRow("menu 2 alone") << QStringList{"label_menu2"} << 0 << 0 << "----";
        QTest::newRow("menu 2 changes nothing") << QStringList{"label_menu1", "label_menu2"} << 2 << 0 << "S---";
        QTest::newRow("train data") << QStringList{"label_menu1", "label_menu3"} << 1 << 0 << "--S-";
        QTest::newRow("special") << QStringList{"label_menu4"} << 8 << 0 << "---S";
        QTest::newRow("special keeps main selected") << QStringList{"label_menu1", "label_menu4"} << 8 << 0 << "S--S";
        QTest::newRow("main cancel") << QStringList{"label_menu1", "label_hauptmenu_cancel"} << 0 << 0 << "----";
        QTest::newRow("train data cancel") << QStringList{"label_menu3", "label_zugdaten_cancel"} << 0 << 0 << "----";
        QTest::newRow("special cancel") << QStringList{"label_menu1", "label_menu4", "label_spezial_cancel"} << 0
                                        << 0 << "S---";
        QTest::newRow("train number") << QStringList{"label_menu1", "label_zugnummer_eingeben"} << 4 << 0 << "S---";
        QTest::newRow("train number cancel")
            << QStringList{"label_menu3", "label_menu4", "label_zugnummer_cancel"} << 2 << 0 << "S---";
        QTest::newRow("data entry") << QStringList{"label_menu1", "label_menu4", "label_Dateineingeben"} << 3 << 1
                                    << "----";
        QTest::newRow("brake type cancel") << QStringList{"label_menu1", "label_Dateineingeben", "label_bremsart_cancel"}
                                           << 0 << 0 << "----";
    }
    void menus()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, right);
        QFETCH(int, left);
        QFETCH(QString, menuKeys);
        Railjet rj(settings.get());
        // Each row starts from a new display, so the rows do not affect one another.
        rj.Press(keys);
        QCOMPARE(rj.Right(), right);
        QCOMPARE(rj.Left(), left);
        QCOMPARE(rj.MenuKeys(), menuKeys);
    }

    // "Daten ansehen" shows the train data in effect in the LED font.
    void trainDataPageShowsTheValuesInEffect()
    {
        Railjet rj(settings.get());
        // Set before the page is opened, so its labels show these values when it is entered.
        rj.train.intern.brakeType = 4;
        rj.train.intern.brakePercentage = 85;
        rj.train.intern.trainLength = 412;
        rj.train.intern.maxSpeed = 160;
        rj.Press("label_menu3");
        // The labels are compared with the family of InstrumentMath's 16-point LED font, and their
        // point size with 16.
        const QString ledFamily = InstrumentMath::LedFont(16).family();
        const QStringList labels = {"label_bremsart_3", "label_bremsprozent_3", "label_zuglaenge_3", "label_vmax_3"};
        const QStringList texts = {"4", "85", "412", "160"};
        for (int i = 0; i < labels.size(); ++i) {
            QCOMPARE(rj.Text(labels[i]), texts[i]);
            QCOMPARE(rj.Child<QLabel>(labels[i])->font().family(), ledFamily);
            QCOMPARE(rj.Child<QLabel>(labels[i])->font().pointSize(), 16);
        }
    }

    // --- Train number ---------------------------------------------------------------------

    void trainNumber_data()
    {
        // keys starts with the key that opens the train-number page; line is the expected
        // line-edit text, stored the train number afterwards and sent the number of
        // sigWriteTrainDataIntern emissions.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("sent");
        const QString enter = "label_zugnummer_eingeben";
        // Typing "560" and applying stores it and sends once.
        QTest::newRow("digits") << QStringList{enter, "label_nr5", "label_nr6", "label_nr0", "label_zugnummer_apply"}
                                << "560" << "560" << 1;
        // Clear drops the last digit ("45" to "4"); without "übernehmen" the stored "RJ 1" stays
        // and nothing is sent.
        QTest::newRow("clear") << QStringList{enter, "label_nr4", "label_nr5", "label_clear"} << "4" << "RJ 1" << 0;
        QTest::newRow("clear on empty") << QStringList{enter, "label_clear"} << "" << "RJ 1" << 0;
        // The line is not filled from the stored number: with "RJ 1" stored it starts empty, and
        // applying at once stores and sends the empty number.
        QTest::newRow("empty number sent") << QStringList{enter, "label_zugnummer_apply"} << "" << "" << 1;
        QTest::newRow("cancel keeps the number")
            << QStringList{enter, "label_nr1", "label_zugnummer_cancel"} << "1" << "RJ 1" << 0;
        // The selection made on entering does not make the first digit replace the number.
        QTest::newRow("appended despite the selection")
            << QStringList{enter, "label_nr1", "label_zugnummer_apply", enter, "label_nr2", "label_zugnummer_apply"}
            << "12" << "12" << 2;
    }
    void trainNumber()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, line);
        QFETCH(QString, stored);
        QFETCH(int, sent);
        Railjet rj(settings.get());
        rj.train.intern.trainNumber = "RJ 1";
        // Counts the train-data writes that the number's "übernehmen" emits.
        QSignalSpy spy(rj.display.data(), &WidgetMFA::sigWriteTrainDataIntern);
        rj.Press("label_menu1");
        rj.Press(keys.first());
        // The line edit is read-only, so only the digit keys change its text.
        QVERIFY(rj.Child<QLineEdit>("lineEdit_zugnummer")->isReadOnly());
        rj.Press(keys.mid(1));
        QCOMPARE(rj.Child<QLineEdit>("lineEdit_zugnummer")->text(), line);
        QCOMPARE(rj.train.intern.trainNumber, stored);
        QCOMPARE(spy.size(), sent);
        // A sent number is also shown as "Zug" plus the number and returns to the main menu with
        // its first key selected.
        if (sent > 0) {
            QCOMPARE(rj.Text("label_zugnummer"), "Zug\n" + stored);
            QCOMPARE(rj.Right(), 2);
            QCOMPARE(rj.MenuKeys(), QString("S---"));
        }
    }

    // The signal hands over the train data's own record, not a copy.
    void trainNumberSendsTheRecordItself()
    {
        Railjet rj(settings.get());
        // Records the address of the record that the signal hands over, to compare it with the
        // fixture's own train.intern.
        TrainDataIntern* sent = nullptr;
        connect(rj.display.data(), &WidgetMFA::sigWriteTrainDataIntern, this,
                [&sent](TrainDataIntern& data) { sent = &data; });
        // The train-number key is pressed here straight from the start page, without opening the
        // main menu first.
        rj.Press({"label_zugnummer_eingeben", "label_nr7", "label_zugnummer_apply"});
        QCOMPARE(sent, &rj.train.intern);
    }

    // --- Train-data entry through the keys ------------------------------------------------

    void entryKeys_data()
    {
        // presetType is written to train.intern.brakeType before the keys are pressed; expected
        // maps a check name (right, left, typ, title, line, selected, brakeType, or otherwise a
        // label's object name) to its value.
        QTest::addColumn<int>("presetType");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QVariantMap>("expected");
        const QString start = "label_Dateineingeben";
        // With type 9 in effect the brake-type page shows it, and the overview labels show preset
        // values (169, 300, 200, 200) before anything is typed.
        QTest::newRow("preset type 9")
            << 9 << QStringList{start}
            << QVariantMap{{"right", 3}, {"left", 1}, {"label_bremsart_select", "9 - Reisezug"},
                           {"label_bremsart_2", "9 - Reisezug"}, {"label_bremsprozent_2", "169"},
                           {"label_zuglaenge_2", "300"}, {"label_vmax_2", "200"}, {"label_zugmasse", "200"}};
        QTest::newRow("preset type 4") << 4 << QStringList{start}
                                       << QVariantMap{{"label_bremsart_select", "4 - Güterzug in P"},
                                                      {"label_bremsart_2", "4 - Güterzug in P"}};
        QTest::newRow("preset type 2") << 2 << QStringList{start}
                                       << QVariantMap{{"label_bremsart_2", "2 - Güterzug in G"}};
        // With type 7 no preset is shown: the selection label shows "9 - Reisezug" and the
        // overview labels keep the form's "TextLabel".
        QTest::newRow("no preset for type 7")
            << 7 << QStringList{start}
            << QVariantMap{{"label_bremsart_select", "9 - Reisezug"}, {"label_bremsart_2", "TextLabel"},
                           {"label_bremsprozent_2", "TextLabel"}, {"label_zugmasse", "TextLabel"}};
        // A brake-type key writes its type (2 here) to the train data at once and opens the
        // brake-percentage field with "169" shown and selected.
        QTest::newRow("brake type key")
            << 7 << QStringList{start, "label_guterzug_g"}
            << QVariantMap{{"right", 5}, {"left", 1}, {"typ", "brems%"}, {"title", "Brems-%"}, {"line", "169"},
                           {"selected", "169"}, {"label_bremsart_select", "2 - Güterzug in G"},
                           {"label_bremsart_2", "2 - Güterzug in G"}, {"brakeType", 2}};
        QTest::newRow("first digit replaces the preset")
            << 9 << QStringList{start, "label_reisezug", "label_eingabe_8", "label_eingabe_5"}
            << QVariantMap{{"line", "85"}, {"selected", ""}};
        QTest::newRow("clear drops the last digit")
            << 9 << QStringList{start, "label_reisezug", "label_eingabe_8", "label_eingabe_5", "label_eingabe_clear"}
            << QVariantMap{{"line", "8"}};
        // Applying "8" stores it in the overview label and opens the length field with "300"
        // selected.
        QTest::newRow("brake percentage to length")
            << 9 << QStringList{start, "label_reisezug", "label_eingabe_8", "label_eingabe_apply"}
            << QVariantMap{{"right", 5}, {"typ", "zuglaenge"}, {"title", "Zuglänge"}, {"line", "300"},
                           {"selected", "300"}, {"label_bremsprozent_2", "8"}};
        QTest::newRow("length to speed")
            << 9 << QStringList{start, "label_reisezug", "label_eingabe_apply", "label_eingabe_4", "label_eingabe_apply"}
            << QVariantMap{{"typ", "vmax"}, {"title", "V-Max (km/h)"}, {"line", "200"}, {"label_zuglaenge_2", "4"}};
        QTest::newRow("speed to mass")
            << 9
            << QStringList{start, "label_reisezug", "label_eingabe_apply", "label_eingabe_apply", "label_eingabe_apply"}
            << QVariantMap{{"typ", "zugmasse"}, {"title", "Zugmasse (t)"}, {"line", "200"}};
        QTest::newRow("back from brake percentage")
            << 9 << QStringList{start, "label_reisezug", "label_eingabe_back"} << QVariantMap{{"right", 3}, {"left", 1}};
        // Back from the length field returns to the brake percentage with its applied "7" selected
        // again, and the "5" typed for the length is not stored.
        QTest::newRow("back from length drops the input")
            << 9
            << QStringList{start, "label_reisezug", "label_eingabe_7", "label_eingabe_apply", "label_eingabe_5",
                           "label_eingabe_back"}
            << QVariantMap{{"right", 5}, {"typ", "brems%"}, {"title", "Brems-%"}, {"line", "7"}, {"selected", "7"},
                           {"label_zuglaenge_2", "300"}};
        // Back from the mass field returns to vmax, and the "1" applied for vmax stays both in the
        // line and in its overview label.
        QTest::newRow("back from mass keeps the entry")
            << 9
            << QStringList{start, "label_reisezug", "label_eingabe_apply", "label_eingabe_apply",
                           "label_eingabe_1", "label_eingabe_apply", "label_eingabe_back"}
            << QVariantMap{{"typ", "vmax"}, {"title", "V-Max (km/h)"}, {"line", "1"}, {"label_bremsprozent_2", "169"},
                           {"label_zuglaenge_2", "300"}, {"label_vmax_2", "1"}, {"label_zugmasse", "200"}};
        QTest::newRow("cancel to the main menu")
            << 9 << QStringList{start, "label_reisezug", "label_eingabe_apply", "label_eingabe_cancel"}
            << QVariantMap{{"right", 2}, {"left", 1}};
        // On the brake-type page no field is open (typ empty), so apply, back and cancel of the
        // entry keypad leave the page unchanged.
        QTest::newRow("keys without a field do nothing")
            << 9 << QStringList{start, "label_eingabe_apply", "label_eingabe_back", "label_eingabe_cancel"}
            << QVariantMap{{"right", 3}, {"left", 1}, {"typ", ""}};
        QTest::newRow("cancel of the brake type") << 9 << QStringList{start, "label_bremsart_cancel"}
                                                  << QVariantMap{{"right", 0}, {"left", 0}};
        // Cancel after choosing type 9 leaves type 9 written over the preset type 2.
        QTest::newRow("the brake type stays written when cancelled")
            << 2 << QStringList{start, "label_reisezug", "label_eingabe_cancel"} << QVariantMap{{"brakeType", 9}};
    }
    void entryKeys()
    {
        QFETCH(int, presetType);
        QFETCH(QStringList, keys);
        QFETCH(QVariantMap, expected);
        Railjet rj(settings.get());
        // Set before any key is pressed, so the brake-type page reads it on entry.
        rj.train.intern.brakeType = presetType;
        rj.Press(keys);
        // Each expected entry is checked on its own; QVariantMap is ordered by key, so the order
        // of the checks does not follow the row's order.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QString& what = it.key();
            if (what == "right")
                QCOMPARE(rj.Right(), it->toInt());
            else if (what == "left")
                QCOMPARE(rj.Left(), it->toInt());
            else if (what == "typ")
                QCOMPARE(rj.Typ(), it->toString());
            else if (what == "title")
                QCOMPARE(rj.Text("label_eingabe_title"), it->toString());
            else if (what == "line")
                QCOMPARE(rj.Line()->text(), it->toString());
            else if (what == "selected")
                QCOMPARE(rj.Line()->selectedText(), it->toString());
            else if (what == "brakeType")
                QCOMPARE(rj.train.intern.brakeType, it->toInt());
            else
                QCOMPARE(rj.Text(what), it->toString());
        }
    }

    // The overview shows the entry at once and, two seconds later, the values taken over;
    // until then "Übernehmen" does nothing.
    void overviewWaitsTwoSeconds()
    {
        Railjet rj(settings.get());
        // A 2000 ms overview wait instead of the fixture's zero wait.
        rj.display->SetWaits(2000, 30000);
        rj.BrakeTable(kTable);
        QSignalSpy writes(rj.display.data(), &WidgetMFA::sigWriteControllerValue);
        // "label_guterzug_p" chooses type 4, which the overview shows as its first value.
        rj.Press({"label_Dateineingeben", "label_guterzug_p"});
        for (const char* value : {"90", "250", "100", "500"})
            rj.Type(value);
        // Page 6 is the overview; the typed values appear in the "eingabe" labels at once, while
        // the "werte" labels stay empty until the wait has passed.
        QCOMPARE(rj.Right(), 6);
        const QStringList inputs = {"label_eingabe_bremsart", "label_eingabe_bremsprozent", "label_eingabe_zuglaenge",
                                    "label_eingabe_vmax", "label_eingabe_zugmasse"};
        const QStringList values = {"label_werte_bremsart", "label_werte_bremsprozent", "label_werte_zuglaenge",
                                    "label_werte_vmax", "label_werte_zugmasse"};
        const QStringList texts = {"4", "90", "250", "100", "500"};
        const QString ledFamily = InstrumentMath::LedFont(16).family();
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(rj.Text(inputs[i]), texts[i]);
            QCOMPARE(rj.Text(values[i]), QString());
            QCOMPARE(rj.Child<QLabel>(values[i])->font().family(), ledFamily);
        }
        ClickedLabelRailjet* confirm = rj.Key("label_eingabe_apply_2");
        // Pressed at once and again after 1.5 s: the key stays disabled, the page stays 6 and
        // nothing is written.
        QVERIFY(!confirm->isEnabled());
        rj.Press("label_eingabe_apply_2");
        QTest::qWait(1500);
        QVERIFY(!confirm->isEnabled());
        rj.Press("label_eingabe_apply_2");
        QCOMPARE(rj.Right(), 6);
        QVERIFY(writes.isEmpty());
        // Polls for up to 5 s until the 2 s wait has passed and the key is enabled, after which
        // the "werte" labels show the same five values.
        QTRY_VERIFY_WITH_TIMEOUT(confirm->isEnabled(), 5000);
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(rj.Text(values[i]), texts[i]);
        rj.Press("label_eingabe_apply_2");
        QCOMPARE(rj.Right(), 0);
        // Brake percentage 90 falls in row 81..90 of kTable, whose limit 160 lets vmax 100 pass;
        // the accepted entry writes "102:0" and then the type-4 value "12:2".
        QCOMPARE(Writes(writes), (QStringList{"102:0", "12:2"}));
    }

    // The confirmation against the brake table, at the boundaries of each check.
    void confirmation_data()
    {
        // Each row: the brake table, the brake-type key, the four typed values, the CtrlID set on
        // the loco, the expected refusal text in "label_msg3" (empty when accepted) and the
        // expected controller writes.
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("typeKey");
        QTest::addColumn<QStringList>("values");  // brake %, length, vmax, mass
        QTest::addColumn<int>("zugartId");
        QTest::addColumn<QString>("refusal");     // empty: accepted
        QTest::addColumn<QStringList>("writes");
        const QString noTable = "Keine verbindung zur Lok\nTimeout";
        const QString outOfRange = "Eingabe nicht akzeptiert\nTimeout";
        const QString tooFast = "Eingabe nicht akzeptiert\nTimeout\nVmax zu gross";
        const QString p = "label_reisezug", g = "label_guterzug_g", gp = "label_guterzug_p";
        // 40 and 100 are the lowest and highest loco bh of kTable (first and last row), the edges
        // that 39 and 101 fall outside; 40 lies in row 0..50, whose limit 120 is exactly the vmax
        // entered.
        QTest::newRow("type 9 at the lowest bh and the limit")
            << kTable << p << QStringList{"40", "300", "120", "400"} << 12 << "" << QStringList{"102:1", "12:1"};
        QTest::newRow("type 9 at the highest bh") << kTable << p << QStringList{"100", "300", "200", "400"} << 12 << ""
                                                  << QStringList{"102:0", "12:1"};
        QTest::newRow("below the lowest bh") << kTable << p << QStringList{"39", "300", "100", "400"} << 12 << outOfRange
                                             << QStringList{};
        QTest::newRow("above the highest bh") << kTable << p << QStringList{"101", "300", "100", "400"} << 12
                                              << outOfRange << QStringList{};
        // 121 is one above row 0..50's limit of 120 and is refused with "Vmax zu gross".
        QTest::newRow("vmax one above the limit") << kTable << p << QStringList{"40", "300", "121", "400"} << 12 << tooFast
                                                  << QStringList{};
        // 65 and 66 both lie in row 51..70 (limit 140), yet 102 is written as 1 for 65 and as 0
        // for 66; the other rows agree (40 and 60 give 1, 85, 90 and 100 give 0).
        QTest::newRow("bh 65 writes 1 to 102") << kTable << p << QStringList{"65", "300", "140", "400"} << 12 << ""
                                               << QStringList{"102:1", "12:1"};
        QTest::newRow("bh 66 writes 0 to 102") << kTable << p << QStringList{"66", "300", "140", "400"} << 12 << ""
                                               << QStringList{"102:0", "12:1"};
        // 75 lies between the loco bh 40 and 100 but in none of the rows' ranges, which leaves no
        // limit at all, so even vmax 0 is refused.
        QTest::newRow("in range but in no row: limit -1") << kTable << p << QStringList{"75", "300", "0", "400"} << 12
                                                          << tooFast << QStringList{};
        // The brake-type key decides the value written to CtrlID 12: "label_reisezug" gives 1,
        // "label_guterzug_p" gives 2 and "label_guterzug_g" gives 3.
        QTest::newRow("type 2") << kTable << g << QStringList{"60", "500", "100", "1200"} << 12 << ""
                                << QStringList{"102:1", "12:3"};
        QTest::newRow("type 4") << kTable << gp << QStringList{"85", "500", "110", "1200"} << 12 << ""
                                << QStringList{"102:0", "12:2"};
        // CtrlID -1 drops the train-type write, and only "102:0" goes out.
        QTest::newRow("train category without controller") << kTable << gp << QStringList{"85", "500", "110", "1200"}
                                                            << -1 << "" << QStringList{"102:0"};
        QTest::newRow("no brake table") << QStringList{} << p << QStringList{"80", "300", "100", "400"} << 12 << noTable
                                        << QStringList{};
        // A row without the limit column and a row whose limit is 0 both count as no brake table
        // ("Keine verbindung zur Lok").
        QTest::newRow("no ninth column") << QStringList{"BRT0=0:200:100:80:80"} << p
                                         << QStringList{"100", "300", "80", "400"} << 12 << noTable << QStringList{};
        QTest::newRow("ninth column only 0") << QStringList{"BRT0=0:200:100:0:0:0:0:0:0:0:0:0"} << p
                                             << QStringList{"100", "300", "80", "400"} << 12 << noTable
                                             << QStringList{};
        // A limit of -1 counts as present and is below every speed, so even vmax 0 is refused.
        QTest::newRow("cell -1 is present and refuses")
            << QStringList{"BRT0=0:200:100:0:0:0:0:0:0:0:0:-1"} << p << QStringList{"100", "300", "0", "400"} << 12
            << tooFast << QStringList{};
        // With the rows in descending order, 90 is refused although it lies between the two rows'
        // loco bh 60 and 120.
        QTest::newRow("rows out of order refuse every bh")
            << QStringList{"BRT0=101:200:120:0:0:0:0:0:0:0:0:160", "BRT1=0:100:60:0:0:0:0:0:0:0:0:120"} << p
            << QStringList{"90", "300", "100", "400"} << 12 << outOfRange << QStringList{};
        // The empty field reads as 0, below the lowest loco bh of 40.
        QTest::newRow("empty bh reads 0") << kTable << p << QStringList{"", "300", "100", "400"} << 12 << outOfRange
                                          << QStringList{};
        // Too long for an int: no number, so 0 km/h, which no limit refuses.
        QTest::newRow("vmax too long reads 0") << kTable << p << QStringList{"40", "300", "99999999999", "400"} << 12
                                               << "" << QStringList{"102:1", "12:1"};
    }
    void confirmation()
    {
        QFETCH(QStringList, table);
        QFETCH(QString, typeKey);
        QFETCH(QStringList, values);
        QFETCH(int, zugartId);
        QFETCH(QString, refusal);
        QFETCH(QStringList, writes);
        Railjet rj(settings.get());
        // Set per row; -1 leaves the train-type write out ("train category without controller").
        rj.loco.Zugart.CtrlID = zugartId;
        rj.BrakeTable(table);
        rj.train.intern.trainNumber = "RJ 9";
        // Snapshot taken after the train number is set: a refusal must leave the four values as
        // they were, and neither outcome may touch the number.
        const TrainDataIntern before = rj.train.intern;
        QSignalSpy spy(rj.display.data(), &WidgetMFA::sigWriteControllerValue);
        // Enter waits until "Übernehmen" is enabled, so the press below reaches the confirmation.
        rj.Enter(typeKey, values);
        rj.Press("label_eingabe_apply_2");
        QCOMPARE(Writes(spy), writes);
        auto* messages = rj.Child<QListWidget>("listWidget_message");
        // The type that each brake-type key writes: label_reisezug 9, label_guterzug_g 2,
        // label_guterzug_p 4.
        const int type = typeKey == "label_reisezug" ? 9 : typeKey == "label_guterzug_g" ? 2 : 4;
        const TrainDataIntern& after = rj.train.intern;
        QCOMPARE(after.brakeType, type);  // written by its key, whatever follows
        if (refusal.isEmpty()) {
            QCOMPARE(rj.Right(), 0);
            QCOMPARE(rj.Left(), 0);
            QCOMPARE(messages->count(), 1);
            // The stamp "10:00" comes from the fixture's hour 10, with minute and second left
            // unset by the fixture.
            QCOMPARE(messages->item(0)->text(), QString("10:00 Zugdaten begrenzt. Wachsamkeitstaste erwartet"));
            QCOMPARE(after.brakePercentage, values[0].toInt());
            QCOMPARE(after.trainLength, values[1].toInt());
            QCOMPARE(after.maxSpeed, values[2].toInt());
            QCOMPARE(after.trainMass, values[3].toInt());
        } else {
            // A refusal shows page 7 with left page 1, puts its text into "label_msg3" and adds
            // nothing to the message list.
            QCOMPARE(rj.Right(), 7);
            QCOMPARE(rj.Left(), 1);
            QCOMPARE(rj.Text("label_msg3"), refusal);
            QCOMPARE(messages->count(), 0);
            QCOMPARE(after.brakePercentage, before.brakePercentage);
            QCOMPARE(after.trainLength, before.trainLength);
            QCOMPARE(after.maxSpeed, before.maxSpeed);
            QCOMPARE(after.trainMass, before.trainMass);
        }
        QCOMPARE(after.trainNumber, before.trainNumber);
    }

    // The rows listed for the last confirmation, and the brake-table page behind "Ändern".
    void brakeTablePage()
    {
        Railjet rj(settings.get());
        rj.BrakeTable(kTable);
        // Vmax 999 is above every limit of kTable, so the confirmation is refused with "Vmax zu
        // gross".
        rj.Enter("label_reisezug", {"40", "300", "999", "400"});
        rj.Press("label_eingabe_apply_2");
        QCOMPARE(rj.Text("label_msg3"), QString("Eingabe nicht akzeptiert\nTimeout\nVmax zu gross"));
        auto* list = rj.Child<QListWidget>("listWidget_BRH");
        // After the refusal the list holds one line per table row, as "from - to -> loco bh", with
        // no row selected.
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->item(0)->text(), QString("0 - 50 -> 40"));
        QCOMPARE(list->item(3)->text(), QString("91 - 200 -> 100"));
        QCOMPARE(list->currentRow(), -1);
        // Kept to show that "Ändern" leaves the message alone when two or more rows are listed.
        const QString message = rj.Text("label_BRH_message");

        // "Wiederholen" goes back to the brake-type page; the four applies then take the type-9
        // presets over.
        rj.Press("label_zugdaten_wiederholen");
        QCOMPARE(rj.Right(), 3);
        rj.Press({"label_reisezug", "label_eingabe_apply", "label_eingabe_apply", "label_eingabe_apply",
                  "label_eingabe_apply"});
        QTRY_VERIFY(rj.Key("label_eingabe_apply_2")->isEnabled());
        rj.Press("label_eingabe_apply_2");
        rj.Press("label_zugdaten_aendern");
        // "Ändern" opens the brake-table page, page 9.
        QCOMPARE(rj.Right(), 9);
        QCOMPARE(rj.Text("label_BRH_message"), message);  // two rows or more: left alone

        // Row 1 gives 70; "übernehmen" takes it as brake percentage and asks for the length.
        rj.Press({"label_BRH_bottom", "label_BRH_bottom"});
        QCOMPARE(list->currentRow(), 1);
        // Set just before "übernehmen", so the length field's "640" shows that the field is filled
        // from the train data at that moment.
        rj.train.intern.trainLength = 640;
        rj.Press("label_BRH_apply");
        // 70 is row 1's fixed percentage (see brakeTableRowSettings), not that row's loco bh of
        // 60.
        QCOMPARE(rj.Text("label_bremsprozent_2"), QString("70"));
        QCOMPARE(rj.Right(), 5);
        QCOMPARE(rj.Typ(), QString("zuglaenge"));
        QCOMPARE(rj.Line()->text(), QString("640"));

        // "Alles übern." goes to the overview as it stood, without refreshing it.
        rj.Press({"label_eingabe_cancel", "label_Dateineingeben", "label_reisezug"});
        QCOMPARE(rj.Right(), 5);
        rj.Press({"label_eingabe_apply", "label_eingabe_apply", "label_eingabe_apply", "label_eingabe_apply"});
        QTRY_VERIFY(rj.Key("label_eingabe_apply_2")->isEnabled());
        rj.Press({"label_eingabe_apply_2", "label_zugdaten_aendern", "label_BRH_bottom", "label_BRH_bottom"});
        // The overview still shows the type-9 preset of 169.
        const QString shownPercentage = rj.Text("label_werte_bremsprozent");
        QCOMPARE(shownPercentage, QString("169"));
        // "Alles übern." opens the overview at once with the mass field current and "Übernehmen"
        // already enabled; it writes 70 to the entry label but leaves the overview's "werte"
        // labels as they were.
        rj.Press("label_BRH_allapply");
        QCOMPARE(rj.Right(), 6);
        QCOMPARE(rj.Typ(), QString("zugmasse"));
        QCOMPARE(rj.Text("label_bremsprozent_2"), QString("70"));
        QCOMPARE(rj.Text("label_werte_bremsprozent"), shownPercentage);
        QVERIFY(rj.Key("label_eingabe_apply_2")->isEnabled());

        // "X" back to the brake type, "zurück" back to the message.
        rj.Press({"label_eingabe_apply_2", "label_zugdaten_aendern", "label_BRH_cancel"});
        QCOMPARE(rj.Right(), 3);
        QCOMPARE(rj.Left(), 1);
        rj.Press({"label_reisezug", "label_eingabe_apply", "label_eingabe_apply", "label_eingabe_apply",
                  "label_eingabe_apply"});
        QTRY_VERIFY(rj.Key("label_eingabe_apply_2")->isEnabled());
        // "zurück" returns to the message page (page 7) of the refused confirmation.
        rj.Press({"label_eingabe_apply_2", "label_zugdaten_aendern", "label_BRH_back"});
        QCOMPARE(rj.Right(), 7);
        QCOMPARE(rj.Left(), 1);
    }

    // With fewer than two rows listed, "Ändern" says there are no brake-table data.
    void brakeTablePageWithoutRows_data()
    {
        // Each row is a brake table with fewer than two lines.
        QTest::addColumn<QStringList>("table");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one") << QStringList{"BRT0=0:200:100:0:0:0:0:0:0:0:0:100"};
    }
    void brakeTablePageWithoutRows()
    {
        QFETCH(QStringList, table);
        Railjet rj(settings.get());
        rj.BrakeTable(table);
        // Vmax 999 is refused, which makes "Ändern" reachable.
        rj.Enter("label_reisezug", {"100", "300", "999", "400"});
        rj.Press({"label_eingabe_apply_2", "label_zugdaten_aendern"});
        QCOMPARE(rj.Right(), 9);
        // The list holds every line there is (zero or one), yet the page reports "Keine
        // BRH-Daten".
        QCOMPARE(rj.Child<QListWidget>("listWidget_BRH")->count(), table.size());
        QCOMPARE(rj.Text("label_BRH_message"), QString("Keine BRH-Daten\nTimeout"));
    }

    // The fixed brake percentage of each row, whatever the row says.
    void brakeTableRowSettings_data()
    {
        // row is the selected line of the list, percentage the value it must give.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("percentage");
        // The local array shadows the class member of the same name inside this function; each
        // entry is the fixed percentage of the row at that index.
        const int settings[] = {50, 70, 70, 80, 100, 120, 120, 130, 140, 150, 180, 200, 220, 150, 0};
        for (int row = 0; row < 15; ++row)
            QTest::addRow("row %d", row) << row << QString::number(settings[row]);
        // With no row selected the value given is 0.
        QTest::newRow("no current row") << -1 << "0";
    }
    void brakeTableRowSettings()
    {
        QFETCH(int, row);
        QFETCH(QString, percentage);
        Railjet rj(settings.get());
        QStringList table;
        // 15 rows with ascending ranges (row 3 is 30..39 with loco bh 30), all with limit 100; the
        // percentages given do not follow any of these numbers.
        for (int i = 0; i < 15; ++i)
            table << QString("BRT%1=%2:%3:%4:0:0:0:0:0:0:0:0:100").arg(i).arg(i * 10).arg(i * 10 + 9).arg(i * 10);
        rj.BrakeTable(table);
        // Brake percentage 50 lies in row 50..59, whose limit 100 refuses vmax 999, so the message
        // page with "Ändern" follows.
        rj.Enter("label_reisezug", {"50", "300", "999", "400"});
        rj.Press({"label_eingabe_apply_2", "label_zugdaten_aendern"});
        auto* list = rj.Child<QListWidget>("listWidget_BRH");
        QCOMPARE(list->count(), 15);
        // The row is selected directly on the list, without the scroll keys.
        list->setCurrentRow(row);
        // "Alles übern." puts the row's fixed percentage both into the overview label and into the
        // entry line.
        rj.Press("label_BRH_allapply");
        QCOMPARE(rj.Text("label_bremsprozent_2"), percentage);
        QCOMPARE(rj.Line()->text(), percentage);
        // "übernehmen" applies it as the brake percentage and moves on to the length.
        rj.Press("label_zugdaten_aendern");
        list->setCurrentRow(row);
        rj.Press("label_BRH_apply");
        QCOMPARE(rj.Text("label_bremsprozent_2"), percentage);
        QCOMPARE(rj.Typ(), QString("zuglaenge"));
    }

    // The clean-up 30 s after an acceptance removes the message once it is a minute old.
    void acceptanceCleansUpItsMessage()
    {
        Railjet rj(settings.get());
        // A 200 ms clean-up instead of the fixture's 30 s.
        rj.display->SetWaits(0, 200);
        rj.BrakeTable(kTable);
        // Brake percentage 50 lies in row 0..50 (limit 120), so vmax 100 is accepted and the
        // message is added, stamped at 10:00:00.
        rj.Enter("label_reisezug", {"50", "300", "100", "400"});
        rj.Press("label_eingabe_apply_2");
        auto* messages = rj.Child<QListWidget>("listWidget_message");
        QCOMPARE(messages->count(), 1);
        // The clock is moved to 10:01:01, more than a minute after the message's stamp, so the
        // clean-up that runs after the 200 ms removes it; QTRY_COMPARE keeps polling until it has.
        rj.train.minute = 1;
        rj.train.second = 1;
        QTRY_COMPARE(messages->count(), 0);
    }

    // Closed during the overview's wait or before the clean-up: the waits die with the window.
    void closedWhileEntryWaits()
    {
        Railjet rj(settings.get());
        // A 100 ms overview wait and a 150 ms clean-up, short enough to fall after the window is
        // gone.
        rj.display->SetWaits(100, 150);
        rj.BrakeTable(kTable);
        rj.Press({"label_Dateineingeben", "label_reisezug"});
        for (const char* value : {"50", "300", "100", "400"})
            rj.Type(value);
        // Closed while the overview's wait is still pending; once the deferred deletes are
        // delivered, the QPointer shows that the window has been deleted.
        rj.display->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!rj.display);
        // Lets the 100 ms wait come due with the window already deleted; the test passes if
        // nothing then runs on it.
        QTest::qWait(300);

        Railjet second(settings.get());
        second.display->SetWaits(0, 100);
        second.BrakeTable(kTable);
        // Accepted with no overview wait, which leaves only the 100 ms clean-up pending when the
        // window is closed.
        second.Enter("label_reisezug", {"50", "300", "100", "400"});
        second.Press("label_eingabe_apply_2");
        second.display->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!second.display);
        // Covers the 100 ms clean-up after the second window has been deleted.
        QTest::qWait(250);
    }

    // --- Function test --------------------------------------------------------------------

    // The fixed sequence with its 2 s waits, the needle swept up and down, the display's own
    // updates stopped meanwhile and running again at their interval afterwards.
    void functionTest()
    {
        Railjet rj(settings.get());
        // A known interval, so the end of the test can check that the update timer is running
        // again at 300 ms.
        rj.display->StartTimer(300);
        QElapsedTimer clock;
        QVector<qint64> times;
        QStringList writes;
        bool timerRanDuringTest = false;
        // Each write is recorded with the time since the key press, and with whether the display's
        // own timer was running at that moment.
        connect(rj.display.data(), &WidgetMFA::sigWriteControllerValue, this, [&](int id, float value) {
            times << clock.elapsed();
            writes << Write({id, value});
            // Stays true once any write has seen the timer running.
            timerRanDuringTest |= rj.display->TimerActive();
        });
        float highest = 0;
        QTimer sampler;
        // Samples the needle every 20 ms while the key's handler runs; press returns only after
        // the whole sequence, so the sampler fires during the handler's waits and records the
        // highest speed the needle reached.
        connect(&sampler, &QTimer::timeout, this, [&] { highest = qMax(highest, rj.Child<Speedometer>("widget_speedometer")->speed()); });
        sampler.start(20);
        rj.Press({"label_menu1", "label_menu4"});
        QCOMPARE(rj.Right(), 8);
        clock.start();
        // The whole sequence runs inside this press; total is its full length.
        rj.Press("label_funktionstest");
        const qint64 total = clock.elapsed();

        QCOMPARE(writes, (QStringList{"84:1", "84:0", "103:1", "103:0", "142:1", "142:0", "101:0", "101:1", "101:2",
                                      "101:3", "101:1"}));
        // A 2 s wait follows the writes 1, 3, 5, 7, 8, 9 and 10 (counted from 1).
        const QVector<int> waitsAfter = {0, 2, 4, 6, 7, 8, 9};
        for (int i = 1; i < times.size(); ++i) {
            const qint64 gap = times[i] - times[i - 1];
            if (waitsAfter.contains(i - 1))
                QVERIFY2(gap >= 2000, qPrintable(QString("gap before write %1: %2 ms").arg(i + 1).arg(gap)));
            else
                QVERIFY2(gap < 1000, qPrintable(QString("gap before write %1: %2 ms").arg(i + 1).arg(gap)));
        }
        // After the last write the sweep keeps the handler busy for at least 4810 ms more.
        QVERIFY(total - times.last() >= 481 * 10);  // the sweep's pauses
        QVERIFY(!timerRanDuringTest);
        // The needle reached at least 230 during the sweep and rests at 0 at the end.
        QVERIFY(highest >= 230);
        QCOMPARE(rj.Child<Speedometer>("widget_speedometer")->speed(), 0.0f);
        // The test ends on the start page with the first menu key selected, and the update timer
        // running again at 300 ms.
        QCOMPARE(rj.Right(), 0);
        QCOMPARE(rj.Left(), 0);
        QCOMPARE(rj.MenuKeys(), QString("S---"));
        QVERIFY(rj.display->TimerActive());
        QCOMPARE(rj.display->Interval(), 300);
    }

    // The key pressed again while the test runs, in a wait and during the needle's sweep:
    // ignored, so the sequence is written once and the needle ends at rest, not at a speed
    // left over from a second sweep.
    void functionTestPressedAgain()
    {
        // What the second press does, not how long the test takes: its pauses a tenth as long.
        WidgetMFA::SetPauseScale(0.1);
        const auto fullPauses = qScopeGuard([] { WidgetMFA::SetPauseScale(1.0); });
        Railjet rj(settings.get());
        rj.display->StartTimer(300);
        QStringList writes;
        connect(rj.display.data(), &WidgetMFA::sigWriteControllerValue, this, [&](int id, float value) {
            writes << Write({id, value});
            // The second press lands during the wait after the first write.
            if (writes.size() == 1)
                rj.Press("label_funktionstest");
        });
        auto* speedometer = rj.Child<Speedometer>("widget_speedometer");
        bool pressedInSweep = false;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, [&] {
            // A third press lands once during the sweep, when the needle first reaches 100.
            if (!pressedInSweep && speedometer->speed() >= 100) {
                pressedInSweep = true;
                rj.Press("label_funktionstest");
            }
        });
        sampler.start(20);
        rj.Press({"label_menu1", "label_menu4"});
        // Both extra presses happen inside this press; they must be ignored, so the same eleven
        // writes come out once and the needle ends at 0.
        rj.Press("label_funktionstest");
        sampler.stop();
        QVERIFY(pressedInSweep);
        QCOMPARE(writes, (QStringList{"84:1", "84:0", "103:1", "103:0", "142:1", "142:0", "101:0", "101:1", "101:2",
                                      "101:3", "101:1"}));
        QCOMPARE(speedometer->speed(), 0.0f);
        QVERIFY(rj.display->TimerActive());

        // Once it has ended, the key starts it again.
        writes.clear();
        // Queued to run on the next turn of the event loop, which falls in the wait after the
        // first write of the sequence started below; the close stops it there, so a single write
        // shows that the key started the test again.
        QTimer::singleShot(0, rj.display.data(), [&] { rj.display->close(); });
        rj.Press("label_funktionstest");
        QCOMPARE(writes.size(), 1);
    }

    // Closed during the test: nothing more is written, the timer stays stopped, and the
    // window goes once the key's handler has returned.
    void functionTestClosed_data()
    {
        // The number of the write after which the window is closed; after write 11 the close falls
        // in the sweep.
        QTest::addColumn<int>("closeAfterWrites");  // 11: during the sweep
        QTest::newRow("first wait") << 1;
        QTest::newRow("wait after 101:0") << 7;
        QTest::newRow("sweep") << 11;
    }
    void functionTestClosed()
    {
        QFETCH(int, closeAfterWrites);
        // Where the close lands, not how long the test takes: its pauses a tenth as long, and the
        // close a tenth as late, still inside the 200 ms wait (or the sweep) it was meant for.
        WidgetMFA::SetPauseScale(0.1);
        const auto fullPauses = qScopeGuard([] { WidgetMFA::SetPauseScale(1.0); });
        Railjet rj(settings.get());
        // A second guarded pointer, copied into the close lambda, so the checks after the press
        // still see whether the window exists.
        QPointer<KeyedRailjet> display = rj.display;
        int writes = 0;
        bool timerRunsAfterClose = false;
        connect(display.data(), &WidgetMFA::sigWriteControllerValue, this, [&](int, float) {
            if (++writes != closeAfterWrites)
                return;
            // 30 ms after the chosen write falls inside the scaled 200 ms wait, 50 ms after write
            // 11 inside the sweep; with the display as context the single-shot is dropped if the
            // window is deleted first.
            QTimer::singleShot(closeAfterWrites == 11 ? 50 : 30, display, [&, display] {
                display->close();
                // Records the timer state right after close, before the handler can run on.
                timerRunsAfterClose = display->TimerActive();
            });
        });
        rj.Press("label_funktionstest");
        // No write follows the close, and the window still exists while the handler returns,
        // marked as closing.
        QCOMPARE(writes, closeAfterWrites);
        QVERIFY(display);
        QVERIFY(display->IsClosing());
        QVERIFY(!display->TimerActive());
        QVERIFY(!timerRunsAfterClose);
        // The close has saved the window geometry under "MTD" in the settings.
        QVERIFY(!settings->GetWindowGeometry("MTD").isEmpty());
        // Only now, with the deferred deletes delivered, does the window go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!display);
    }
};

// Runs the TestRailjetMfaEntry tests through the test main from TestMain.h.
LOKARION_TEST_MAIN(TestRailjetMfaEntry)
#include "tst_RailjetMfaEntry.moc"
