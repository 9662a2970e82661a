#include "AppSettings.h"
#include "KeyWalk.h"
#include "LocoData.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WidgetMainUsDisplay.h"

#include <memory>

class TestUsKeyWalk : public QObject
{
    Q_OBJECT

private slots:
    // Every text of the US display reads in every state its touch keys lead to. The window is
    // updated once before the walk, so that its timer, should it run, writes the same again.
    void everyStateReadable()
    {
        TestSettingsFile::Write({});
        AppSettings settings;
        TrainData train;
        LocoData loco;
        KeyWalk walk(
            [&] {
                auto window =
                    std::make_unique<WidgetMainUsDisplay>(&settings, &train, &loco, nullptr, Qt::WindowFlags());
                window->setAttribute(Qt::WA_DeleteOnClose, false);
                window->OnUpdateTimer();
                window->show();
                if (!QTest::qWaitForWindowExposed(window.get()))
                    qFatal("not shown");
                return std::unique_ptr<QWidget>(std::move(window));
            },
            3);
        walk.PressAlso("ClickedLabelUs");
        walk.SaveScreensWhereAsked("US");
        const QStringList faults = walk.Faults(3.0);
        QVERIFY2(faults.isEmpty(), KeyWalk::Summary(faults).constData());
        QVERIFY2(walk.States() >= 2, qPrintable(QString::number(walk.States())));
    }
};

LOKARION_TEST_MAIN(TestUsKeyWalk)
#include "tst_UsKeyWalk.moc"
