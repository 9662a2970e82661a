// The windows behind the main window's MFA and MTD buttons through sequences of loco changes:
// the real LokarionMain (offscreen) takes each new loco name as a bridge answer does, loads
// that loco's configuration from its work folder and keeps or replaces the open windows.

#include "DisplayOpener.h"
#include "InMemoryCredentialStore.h"
#include "LocoData.h"
#include "LokarionMain.h"
#include "Manometer.h"
#include "NotFollowingVeil.h"
#include "WidgetDisplayIndicator.h"
#include "ScreenInfo.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WidgetMFA_BR442.h"
#include "WidgetMFA_OEBB8090.h"

#include <QAction>
#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <memory>

namespace {
const QString Us = QStringLiteral("WidgetMainUsDisplay");
const QString Br101 = QStringLiteral("WidgetMFA_BR101");
const QString Br145 = QStringLiteral("WidgetMFA_BR145");
const QString Br155 = QStringLiteral("WidgetMFA_BR155");
const QString Oebb = QStringLiteral("WidgetMFA_OEBB8090");
const QString RailjetMfa = QStringLiteral("WidgetMFA_Railjet");
const QString Br442 = QStringLiteral("WidgetMFA_BR442");
const QString Br145Mtd = QStringLiteral("WidgetMTD_BR145");
const QString RailjetMtd = QStringLiteral("WidgetMTD_Railjet");
const QStringList MfaClasses = {Us, Br101, Br145, Br155, Oebb, RailjetMfa, Br442};
const QStringList MtdClasses = {Br145Mtd, RailjetMtd};

// The window's class; two of them declare no meta-object of their own.
QString ClassOf(QWidget* window)
{
    if (dynamic_cast<WidgetMFA_OEBB8090*>(window))
        return Oebb;
    if (dynamic_cast<WidgetMFA_BR442*>(window))
        return Br442;
    return window->metaObject()->className();
}

struct Configuration
{
    QString loco;
    int display;
    bool ddi;
    bool dmi;
};

// The work folder's configurations, one per loco. "DB ICE 3" has none.
const QVector<Configuration> Configurations = {
    {"DB BR 101:Expert", 1, true, true},   {"DB BR 145:Expert", 1, true, true},
    {"DB BR 145 MTD", 1, false, true},     {"DB BR 155:Expert", 12, true, false},
    {"OeBB 8090:Expert", 8, true, true},   {"RWA Railjet:Expert", 5, true, true},
    {"DB BR 442:Expert", 10, true, true},  {"US ES44AC:Expert", 100, true, false},
};
const QString NoConfiguration = QStringLiteral("DB ICE 3:Expert");

const Configuration* ConfigurationOf(const QString& loco)
{
    for (const Configuration& configuration : Configurations)
        if (configuration.loco == loco)
            return &configuration;
    return nullptr;
}

// One loco change and the windows expected after it ("" for none). `press`: the buttons that
// are on are pressed after the change; `settle`: the event loop runs before the next change.
struct Step
{
    QString loco;
    QString mfa;
    QString mtd;
    bool press = false;
    bool settle = true;
};
using Steps = QVector<Step>;
}

Q_DECLARE_METATYPE(Steps)

class TestLocoChangeDisplays : public QObject
{
    Q_OBJECT

    std::unique_ptr<LokarionMain> window;

    QAction* Action(const char* name) const { return window->findChild<QAction*>(name); }

    // Every top-level window of those classes that still exists, shown or not.
    static QList<QWidget*> WindowsOf(const QStringList& classes)
    {
        QList<QWidget*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (classes.contains(ClassOf(widget)))
                found << widget;
        return found;
    }
    static QList<QWidget*> Shown(const QStringList& classes)
    {
        QList<QWidget*> shown;
        for (QWidget* widget : WindowsOf(classes))
            if (widget->isVisible())
                shown << widget;
        return shown;
    }
    static bool ShowsOnly(const QStringList& classes, const QString& expected)
    {
        const QList<QWidget*> shown = Shown(classes);
        if (expected.isEmpty())
            return shown.isEmpty();
        return shown.size() == 1 && ClassOf(shown.first()) == expected;
    }
    static QString Describe(const QStringList& classes)
    {
        QStringList names;
        for (QWidget* widget : WindowsOf(classes))
            names << QString("%1%2").arg(ClassOf(widget), widget->isVisible() ? "" : " (hidden)");
        return names.join(", ");
    }

    void ChangeTo(const QString& loco) { window->HandleLocoNameResult(loco); }
    void PressTheButtonsThatAreOn()
    {
        for (const char* name : {"action_openMFA", "action_openwidgetMTD"})
            if (Action(name)->isEnabled())
                Action(name)->trigger();
    }

private slots:
    void initTestCase()
    {
        InMemoryCredentialStore::Instance()->Clear();
        ScreenInfo::SetOverride({96.0, 96.0});
    }

    void init()
    {
        TestSettingsFile::Write();
        const QString work = TestSettingsFile::WorkFolder();
        QDir().mkpath(work + "/lococonfig");
        QVector<LocoAssignment> assignments;
        for (const Configuration& c : Configurations) {
            LocoData config;
            config.Loconame = c.loco;
            config.Display = c.display;
            config.IsDDI = c.ddi;
            config.IsDMI = c.dmi;
            // The US loco's air brakes have controllers; the others' configurations have none.
            if (c.display == 100) {
                config.LocoBrakeCylinderBar.CtrlID = 20;
                config.TrainBrakeCylinderBar.CtrlID = 21;
                config.HLL.CtrlID = 22;
                config.HBL.CtrlID = 23;
            }
            const QString file = QString("config%1.cfg").arg(assignments.size());
            QVERIFY(config.WriteFile(work + "/lococonfig/" + file));
            assignments.append({file.chopped(4), file, {c.loco}});
        }
        QVERIFY(LocoData::WriteLocoAssignments(work + "/locos.cfg", assignments));
        window = std::make_unique<LokarionMain>();
    }

    void cleanup()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(WindowsOf(MfaClasses + MtdClasses).isEmpty(), qPrintable(Describe(MfaClasses + MtdClasses)));
    }

    void sequences_data()
    {
        QTest::addColumn<Steps>("steps");
        const auto opened = [](const QString& loco, const QString& mfa, const QString& mtd) {
            return Step{loco, mfa, mtd, true, true};
        };
        const auto unsettled = [](const QString& loco) { return Step{loco, {}, {}, false, false}; };
        const QString us = "US ES44AC:Expert";
        const QString railjet = "RWA Railjet:Expert";
        const QString br101 = "DB BR 101:Expert";
        const QString br145 = "DB BR 145:Expert";
        const QString br155 = "DB BR 155:Expert";
        const QString oebb = "OeBB 8090:Expert";
        const QString br442 = "DB BR 442:Expert";

        QTest::newRow("Railjet, US, Railjet") << Steps{
            opened(railjet, RailjetMfa, RailjetMtd), {us, Us, ""}, {railjet, RailjetMfa, ""}, {us, Us, ""}};
        QTest::newRow("US, OeBB 8090, Railjet") << Steps{
            opened(us, Us, ""), {oebb, Oebb, ""}, {railjet, RailjetMfa, ""}, {us, Us, ""}};
        QTest::newRow("classic, Railjet, BR 442, US, classic") << Steps{
            opened(br101, Br101, Br145Mtd), {railjet, RailjetMfa, RailjetMtd}, {br442, Br442, Br145Mtd},
            {us, Us, ""}, {br101, Br101, ""}, {br442, Br442, ""}, {railjet, RailjetMfa, ""}};
        QTest::newRow("US to each family and back") << Steps{
            opened(us, Us, ""), {br101, Br101, ""}, {us, Us, ""}, {br145, Br145, ""}, {us, Us, ""},
            {br155, Br155, ""}, {us, Us, ""}, {oebb, Oebb, ""}, {us, Us, ""}, {br442, Br442, ""},
            {us, Us, ""}, {railjet, RailjetMfa, ""}, {us, Us, ""}};
        QTest::newRow("each family to US and on") << Steps{
            opened(railjet, RailjetMfa, RailjetMtd), {oebb, Oebb, RailjetMtd}, {br442, Br442, Br145Mtd},
            {br155, Br155, ""}, {br145, Br145, ""}, {us, Us, ""}, {br101, Br101, ""}, {railjet, RailjetMfa, ""}};
        // Display 1 for both: the loco name alone tells the BR 101 display from the BR 145's.
        QTest::newRow("BR 101 and BR 145 by name") << Steps{
            opened(br101, Br101, Br145Mtd), {br145, Br145, Br145Mtd}, {br101, Br101, Br145Mtd}};
        QTest::newRow("the same loco again keeps its windows") << Steps{
            opened(us, Us, ""), {us, Us, ""}, {oebb, Oebb, ""}, {oebb, Oebb, ""}};
        // Without a configuration the buttons go off and the windows stay for the follow
        // state to mark; the next configuration decides.
        QTest::newRow("through locos without a configuration") << Steps{
            opened(railjet, RailjetMfa, RailjetMtd), {NoConfiguration, RailjetMfa, RailjetMtd},
            {us, Us, ""}, {NoConfiguration, Us, ""}, {br101, Br101, ""}, {NoConfiguration, Br101, ""},
            {br101, Br101, ""}};
        // A configuration without an MFA closes it; the button then opens the next one's.
        QTest::newRow("an MFA closed by a configuration, opened by hand") << Steps{
            opened(br101, Br101, Br145Mtd), {"DB BR 145 MTD", "", Br145Mtd}, {railjet, "", RailjetMtd},
            opened(oebb, Oebb, RailjetMtd), {us, Us, ""}};
        // Changes faster than windows close: only the last one counts.
        QTest::newRow("changes before the event loop runs") << Steps{
            opened(us, Us, ""), unsettled(railjet), {br442, Br442, ""}, unsettled(us), unsettled(oebb),
            {br101, Br101, ""}, unsettled(us), {br101, Br101, ""}};
    }

    // After each change: at most one MFA and one MTD window, each of the class the loaded
    // configuration chooses; the one kept when the class stays is the same window; nothing
    // closed lingers; each button off while its window is open and otherwise as the
    // configuration says.
    void sequences()
    {
        QFETCH(Steps, steps);
        QPointer<QWidget> mfa;
        QPointer<QWidget> mtd;
        QString mfaClass;
        QString mtdClass;
        for (int i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            const QString at = QString("step %1 (%2): ").arg(i + 1).arg(step.loco);
            ChangeTo(step.loco);
            if (step.press)
                PressTheButtonsThatAreOn();
            if (!step.settle) {
                mfa = mtd = nullptr;
                QVERIFY2(Shown(MfaClasses).size() <= 1 && Shown(MtdClasses).size() <= 1,
                         qPrintable(at + Describe(MfaClasses + MtdClasses)));
                continue;
            }
            QTRY_VERIFY2(ShowsOnly(MfaClasses, step.mfa) && ShowsOnly(MtdClasses, step.mtd),
                         qPrintable(at + Describe(MfaClasses + MtdClasses)));
            // Whatever was closed is gone, and every late word of it has been heard.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            const QString all = at + Describe(MfaClasses + MtdClasses);
            QVERIFY2(ShowsOnly(MfaClasses, step.mfa) && ShowsOnly(MtdClasses, step.mtd), qPrintable(all));
            QCOMPARE(WindowsOf(MfaClasses).size(), step.mfa.isEmpty() ? 0 : 1);
            QCOMPARE(WindowsOf(MtdClasses).size(), step.mtd.isEmpty() ? 0 : 1);
            QCOMPARE(window->displayOpener->MfaOpen(), !step.mfa.isEmpty());
            QCOMPARE(window->displayOpener->MtdOpen(), !step.mtd.isEmpty());
            // A window of the class already open is kept, not opened anew.
            QWidget* nowMfa = step.mfa.isEmpty() ? nullptr : Shown(MfaClasses).first();
            QWidget* nowMtd = step.mtd.isEmpty() ? nullptr : Shown(MtdClasses).first();
            if (!step.press && mfa && mfaClass == step.mfa)
                QVERIFY2(nowMfa == mfa.data(), qPrintable(all));
            if (!step.press && mtd && mtdClass == step.mtd)
                QVERIFY2(nowMtd == mtd.data(), qPrintable(all));
            mfa = nowMfa;
            mtd = nowMtd;
            mfaClass = step.mfa;
            mtdClass = step.mtd;
            const Configuration* config = ConfigurationOf(step.loco);
            QCOMPARE(Action("action_openMFA")->isEnabled(), config && config->ddi && step.mfa.isEmpty());
            QCOMPARE(Action("action_openwidgetMTD")->isEnabled(), config && config->dmi && step.mtd.isEmpty());
        }
        // Once the user has closed them, no window is counted open (the main window may close).
        for (QWidget* display : Shown(MfaClasses + MtdClasses))
            display->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window->displayOpener->MfaOpen() && !window->displayOpener->MtdOpen());
        if (!mfaClass.isEmpty())
            QVERIFY(Action("action_openMFA")->isEnabled());
        if (!mtdClass.isEmpty())
            QVERIFY(Action("action_openwidgetMTD")->isEnabled());
    }

    // The brake-pressure window keeps no needle of the last loco's as live: after a change to a
    // loco whose configuration serves no brake gauge its gauges show none, and a loco without a
    // configuration veils it; back on a loco with brake controllers they show that loco's
    // pressures again.
    void pressureWindowThroughLocoChanges()
    {
        // Train data come: what veils a window is the configuration alone.
        window->follow->Connecting();
        window->follow->Connected();
        window->follow->AnswerCame();
        window->follow->DataCame();
        ChangeTo("US ES44AC:Expert");
        Action("actionActionOpenDisplayPressure")->trigger();
        WidgetDisplayIndicator* pressure = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<WidgetDisplayIndicator*>(widget))
                pressure = found;
        QVERIFY(pressure);
        std::unique_ptr<WidgetDisplayIndicator> owned(pressure);
        auto* cylinders = pressure->findChild<Manometer*>("manoZylinderdruck");
        auto* pipes = pressure->findChild<Manometer*>("manoHLL_HBL");
        const auto brakes = [this](float loco, float train, float pipe, float reservoir) {
            window->locoData.LocoBrakeCylinderBar.CtrlValue = loco;
            window->locoData.TrainBrakeCylinderBar.CtrlValue = train;
            window->locoData.HLL.CtrlValue = pipe;
            window->locoData.HBL.CtrlValue = reservoir;
        };
        brakes(1.5f, 3.0f, 5.0f, 9.5f);
        QTRY_VERIFY(cylinders->showsNeedles() && cylinders->firstValue() == 3.0 && pipes->firstValue() == 9.5);
        ChangeTo("RWA Railjet:Expert");
        QTRY_VERIFY(!cylinders->showsNeedles() && !pipes->showsNeedles());
        for (const QString& loco : {QString("RWA Railjet:Expert"), NoConfiguration}) {
            ChangeTo(loco);
            if (loco == NoConfiguration)
                QCOMPARE(NotFollowingVeil::ShownTitle(pressure), QString("KEINE LOKKONFIGURATION"));
            else
                QTRY_VERIFY(!cylinders->showsNeedles() && !pipes->showsNeedles());
            ChangeTo("US ES44AC:Expert");
            brakes(0.5f, 2.0f, 4.8f, 8.0f);
            QTRY_VERIFY2(cylinders->showsNeedles() && cylinders->firstValue() == 2.0 && pipes->showsNeedles()
                             && pipes->secondValue() == 4.8f,
                         qPrintable(loco));
        }
    }

    // Each window behind a button is counted closed once, however often it says so (the US
    // display announces its going twice), and the button comes back on.
    void closingCountsOnce_data()
    {
        QTest::addColumn<QString>("loco");
        QTest::addColumn<bool>("mtd");
        QTest::newRow("US") << "US ES44AC:Expert" << false;
        QTest::newRow("BR 101") << "DB BR 101:Expert" << false;
        QTest::newRow("BR 145") << "DB BR 145:Expert" << false;
        QTest::newRow("BR 155") << "DB BR 155:Expert" << false;
        QTest::newRow("OeBB 8090") << "OeBB 8090:Expert" << false;
        QTest::newRow("Railjet") << "RWA Railjet:Expert" << false;
        QTest::newRow("BR 442") << "DB BR 442:Expert" << false;
        QTest::newRow("BR 145 MTD") << "DB BR 145:Expert" << true;
        QTest::newRow("Railjet MTD") << "RWA Railjet:Expert" << true;
    }
    void closingCountsOnce()
    {
        QFETCH(QString, loco);
        QFETCH(bool, mtd);
        ChangeTo(loco);
        QAction* button = Action(mtd ? "action_openwidgetMTD" : "action_openMFA");
        QVERIFY(button->isEnabled());
        button->trigger();
        const QList<QWidget*> shown = Shown(mtd ? MtdClasses : MfaClasses);
        QCOMPARE(shown.size(), 1);
        QPointer<QWidget> opened = shown.first();
        // Asked again while it is open (the menu, a script), the button opens no second one.
        if (mtd)
            window->OnOpenMTD();
        else
            window->OnOpenMFA();
        QCOMPARE(WindowsOf(mtd ? MtdClasses : MfaClasses), shown);
        QSignalSpy closed(window->displayOpener.get(),
                          mtd ? &DisplayOpener::sigMtdClosed : &DisplayOpener::sigMfaClosed);
        QSignalSpy replaced(window->displayOpener.get(), &DisplayOpener::sigDisplaysReplaced);
        opened->close();
        QTRY_VERIFY(!opened);
        QCoreApplication::processEvents();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(replaced.count(), 0);
        QVERIFY(button->isEnabled());
        // Pressed again, it opens one window again.
        button->trigger();
        QCOMPARE(Shown(mtd ? MtdClasses : MfaClasses).size(), 1);
    }
};

LOKARION_TEST_MAIN(TestLocoChangeDisplays)
#include "tst_LocoChangeDisplays.moc"
