#include "AppSettings.h"
#include "KeyWalk.h"
#include "LocoData.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WidgetMFA_BR442.h"
#include "WidgetMTD_BR145.h"
#include "WidgetMTD_Railjet.h"

#include <QTimer>
#include <memory>

namespace {
// What the displays in the MTD frame are lent while they run.
struct Lent
{
    Lent()
    {
        TestSettingsFile::Write({});
        settings = std::make_unique<AppSettings>();
        train.intern.trainNumber = "4711";
    }
    std::unique_ptr<AppSettings> settings;
    TrainData train;
    LocoData loco;
};

// A new display of that name, shown, its update timer stopped: the walk alone changes it.
std::unique_ptr<QWidget> Open(const QString& display, Lent& lent)
{
    std::unique_ptr<WidgetMTD> window;
    if (display == "BR 145 MTD")
        window = std::make_unique<WidgetMTD_BR145>(lent.settings.get(), 0);
    else if (display == "Railjet MTD")
        window = std::make_unique<WidgetMTD_Railjet>(lent.settings.get(), 0);
    else
        window = std::make_unique<WidgetMFA_BR442>(lent.settings.get(), 0);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->UpdateTimer()->stop();
    window->SetTrainData(&lent.train);
    window->SetLocoData(&lent.loco);
    window->resize(800, 500);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("%s not shown", qPrintable(display));
    return window;
}
}

class TestMtdKeyWalk : public QObject
{
    Q_OBJECT

private slots:
    // Every text of the display reads in every state its keys lead to, by day and by night
    // ("kont" is one of the keys). Found so: the BR 145 entry's "Daten übertragen" box kept
    // the night page's white on its yellow and its idle grey; the Railjet heating key's
    // caption kept the day's black on the night page once the heating choice had been used;
    // the Railjet key labels were white on grey (2.6:1); the BR 442 soft keys took the dark
    // screen's white on their light grey. Five presses reach "kont 4 1 E E" and "kont 8 6 1 1".
    void everyStateReadable_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("leastStates");
        QTest::newRow("BR 145 MTD") << "BR 145 MTD" << 5 << 20;
        QTest::newRow("Railjet MTD") << "Railjet MTD" << 5 << 20;
        QTest::newRow("BR 442") << "BR 442" << 2 << 2;
    }
    void everyStateReadable()
    {
        QFETCH(QString, display);
        QFETCH(int, depth);
        QFETCH(int, leastStates);
        Lent lent;
        KeyWalk walk([&] { return Open(display, lent); }, depth);
        walk.Skip({"pushButton_off"});
        // The BR 442's touch keys on its screen, besides the frame's keys.
        walk.PressAlso("ClickedLabelRailjet");
        walk.SaveScreensWhereAsked(display);
        const QStringList faults = walk.Faults(3.0);
        QVERIFY2(faults.isEmpty(), KeyWalk::Summary(faults).constData());
        QVERIFY2(walk.States() >= leastStates, qPrintable(QString::number(walk.States())));
    }
};

LOKARION_TEST_MAIN(TestMtdKeyWalk)
#include "tst_MtdKeyWalk.moc"
