#include "AppSettings.h"
#include "EbulaGraphicsScene.h"
#include "KeyWalk.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WidgetMFD.h"

#include <QGraphicsView>
#include <memory>

namespace {
// A short plan: a start, a stop between and the end, so that the page shows every kind of row.
TrainTimeTable Plan()
{
    TrainTimeTable table;
    table.ScheduleID = "RB 12345";
    table.ExpiryDate = "31.12.2030";
    const TimeTableEntryType types[] = {Start, Leer, Haltestelle, Leer, Ende};
    for (int i = 0; i < 5; ++i) {
        TimeTableEntry row;
        row.Index = i;
        row.Lat = 50.0f + i * 0.0045f;
        row.Lon = 8.0f;
        row.Distance = i * 0.5f;
        row.Speed = i < 2 ? 80 : 120;
        row.Station = QString("Bf %1").arg(i);
        row.Type = types[i];
        if (row.Type != Leer) {
            row.Arrival = QTime(10, 0).addSecs(i * 30).toString("HH:mm:ss");
            row.Departure = row.Type == Ende ? QString() : QTime(10, 0).addSecs(i * 30 + 60).toString("HH:mm:ss");
        }
        table.Entries << row;
    }
    return table;
}

// What the EbuLa's frame is lent while it runs, with one plan file for its choice page.
struct Lent
{
    Lent()
    {
        TestSettingsFile::Write({});
        settings = std::make_unique<AppSettings>();
        const QString folder = settings->GetWorkFolder() + "/traintimetables";
        TestFiles::Write(folder + "/a_plan.tfp", "ScheduleID=RB 12345\r\nFileType=2\r\n"
                                                 "0;50.5;7.5;0;80;Bf 0;08:00:00;08:01:00;3;\r\n"
                                                 "1;50.6;7.5;1;80;Bf 1;08:02:00;08:03:00;3;\r\n");
    }
    std::unique_ptr<AppSettings> settings;
    TrainData train;
};

// The frame with its scene as the main window opens it, a plan on its page. Without a position
// the clock's first tick says "not connected": it is given here, so that the ticks of a clock
// a key starts change nothing and the walk alone changes the display.
std::unique_ptr<QWidget> Open(Lent& lent)
{
    auto window = std::make_unique<WidgetMFD>(lent.settings.get(), 1, nullptr, Qt::WindowFlags());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(900, 700);
    window->show();
    window->SetPage(WidgetMFD::PageGraphicsView);
    auto* scene = new EbulaGraphicsScene(lent.settings.get(), window.get(), &lent.train);
    window->SetScene(scene);
    QObject::connect(window.get(), SIGNAL(sigButtonMenuClicked(QString)), scene, SLOT(OnButtonMenuClicked(QString)));
    scene->SetTimeTable(Plan());
    scene->RenderTimeTable(0);
    scene->OnTimeOneSeconds();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("EbuLa not shown");
    return window;
}
}

class TestEbulaKeyWalk : public QObject
{
    Q_OBJECT

private slots:
    // Every text of the EbuLa's drawing, and of the pages it embeds, reads against what is
    // drawn behind it in every state its keys lead to, by day and by night ("kont"): three
    // presses reach each page in both modes, a plan loaded, and a row chosen. A night that
    // left the drawing's texts black would read at 1.3:1. The controls of the pages are keys
    // too ("Streckenpläne anzeigen", "X"), and by night each is seen on the page: the box of the
    // unchecked check box, the search field's rim, the face of "X" and the tables' grids were
    // darker shades of the night's grey (1.05:1 to 1.10:1). By day they keep the style's own
    // light look (a table's grid light grey on white).
    void everyStateReadable()
    {
        Lent lent;
        KeyWalk walk([&] { return Open(lent); }, 3);
        walk.Skip({"pushButton_off"});
        walk.MeasureControlsWhen([](QWidget& window) {
            const auto* scene = window.findChild<EbulaGraphicsScene*>();
            return scene && !scene->DayMode();
        });
        walk.SaveScreensWhereAsked("EbuLa");
        const QStringList faults = walk.Faults(3.0);
        QVERIFY2(faults.isEmpty(), KeyWalk::Summary(faults).constData());
        QVERIFY2(walk.States() >= 8, qPrintable(QString::number(walk.States())));
    }
};

LOKARION_TEST_MAIN(TestEbulaKeyWalk)
#include "tst_EbulaKeyWalk.moc"
