#include "CoreResources.h"
#include "KeyWalk.h"
#include "LocoData.h"
#include "TestMain.h"
#include "TrainData.h"
#include "WidgetMFA_OEBB8090.h"
#include "WidgetMFA_Railjet.h"

#include <memory>

namespace {
// A display whose own timer stays still: the walk alone changes it.
template <typename Display>
class Quiet : public Display
{
public:
    Quiet(TrainData* train, LocoData* loco)
        : Display(nullptr, train)
    {
        this->updateTimer.stop();
        this->SetLocoData(loco);
    }
};

struct Lent
{
    Lent()
    {
        train.hour = 10;
        loco.ConfigTyp = 1;
    }
    TrainData train;
    LocoData loco;
};

std::unique_ptr<QWidget> Open(const QString& display, Lent& lent)
{
    std::unique_ptr<QWidget> window;
    if (display == "Railjet MFA")
        window = std::make_unique<Quiet<WidgetMFA_Railjet>>(&lent.train, &lent.loco);
    else
        window = std::make_unique<Quiet<WidgetMFA_OEBB8090>>(&lent.train, &lent.loco);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(800, 600);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("%s not shown", qPrintable(display));
    return window;
}
}

class TestMfaKeyWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InitCoreResources();
        // The needle sweeps and waits of the menus take no time: the walk looks at states.
        WidgetMFA::SetPauseScale(0);
    }

    // Every text of the touch MFA screens reads in every state their menu keys lead to. The
    // titles on light grey took the screen's white (2.3:1), the ÖBB 8090's soft keys too (2.4:1).
    // The Railjet's brightness keys are keys like any other: "Nacht" and one "dunkel" after it
    // reach the dimmest level, at which the captions dimmed with their keys read at 1.7:1.
    void everyStateReadable_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("leastStates");
        QTest::newRow("Railjet MFA") << "Railjet MFA" << 3 << 100;
        QTest::newRow("ÖBB 8090") << "ÖBB 8090" << 3 << 1;
    }
    void everyStateReadable()
    {
        QFETCH(QString, display);
        QFETCH(int, depth);
        QFETCH(int, leastStates);
        Lent lent;
        KeyWalk walk([&] { return Open(display, lent); }, depth);
        walk.PressAlso("ClickedLabelRailjet");
        walk.SaveScreensWhereAsked(display);
        const QStringList faults = walk.Faults(3.0);
        QVERIFY2(faults.isEmpty(), KeyWalk::Summary(faults).constData());
        QVERIFY2(walk.States() >= leastStates, qPrintable(QString::number(walk.States())));
    }
};

LOKARION_TEST_MAIN(TestMfaKeyWalk)
#include "tst_MfaKeyWalk.moc"
