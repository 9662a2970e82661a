// The MTD windows as a driver sees them: every page of the BR 145 MTD and the Railjet MTD,
// with the captions of the menu that shows it, at the size the window opens with, at the
// smallest size it allows and at a screen scale of 1.5. No text may be cut, no two
// widgets of a page may overlap, and the window must fit a 1280 x 800 screen.

#include "AppSettings.h"
#include "FormFitCheck.h"
#include "LocoData.h"
#include "ScreenInfo.h"
#include "TestFiles.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "TrainData.h"
#include "WidgetMTD_BR145.h"
#include "WidgetMTD_Railjet.h"

#include <QAbstractButton>
#include <QStackedWidget>
#include <memory>

namespace {

enum class Display { BR145, Railjet };
enum class Size { Opening, Minimum, Scaled };


// What the opener allows a display window at the least.
const QSize OpenerMinimum(800, 500);

const char* SizeName(Size size)
{
    switch (size) {
    case Size::Opening:
        return "opening";
    case Size::Minimum:
        return "minimum";
    case Size::Scaled:
        return "scale 1.5";
    }
    return "";
}

// Layouts settle level by level through posted requests, and the instruments take their
// first sizes on the way; the window's widget tree is less deep than this.
void SettleLayouts()
{
    for (int level = 0; level < 16; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// A display window with settings, train data and a configuration that puts a status text
// and the lamps up, opened as the opener opens it.
struct Window
{
    explicit Window(Display display)
    {
        TestSettingsFile::Write({});
        settings = std::make_unique<AppSettings>();
        if (display == Display::BR145) {
            Load("Hauptschalter=5:HS:0:0:1:0:0:0:0\nZugart=12:TrainCategory:0:1:3:0:0:0:0\n");
            mtd = std::make_unique<WidgetMTD_BR145>(settings.get(), 0);
        } else {
            Load("Hauptschalter=5:HS:0:0:1:0:0:0:0\nPZB_zwang=6:PZB:0:0:1:0:0:0:0\n"
                 "LocoBrakeCylinderBar=7:BC:0:0:10:0:0:0:0\n");
            loco.SlotByKey("PZB_zwang")->CtrlValue = 1;
            loco.Teilnehmer.CtrlSTD = 8;
            loco.configuredSlots.append(&loco.Teilnehmer);
            mtd = std::make_unique<WidgetMTD_Railjet>(settings.get(), 0);
        }
        mtd->setAttribute(Qt::WA_DeleteOnClose, false);
        mtd->UpdateTimer()->stop();
        train.intern.trainNumber = "83538";
        mtd->SetTrainData(&train);
        mtd->SetLocoData(&loco);
    }
    ~Window() { TestSettingsFile::Remove(); }

    // As the opener shows a display: no smaller than its least size nor than its form needs.
    void Open()
    {
        mtd->setMinimumSize(OpenerMinimum);
        mtd->show();
        QVERIFY(QTest::qWaitForWindowExposed(mtd.get()));
        SettleLayouts();
        QCOMPARE(mtd->minimumSize(), mtd->minimumSizeHint().expandedTo(OpenerMinimum));
    }
    void Load(const QByteArray& config)
    {
        const QString path = TestSettingsFile::WorkFolder() + "/loco.cfg";
        QVERIFY(TestFiles::Write(path, config));
        QVERIFY(loco.ReadFile(path));
    }
    void Press(const QString& caption)
    {
        for (QAbstractButton* key : mtd->findChildren<QAbstractButton*>())
            if (key->text() == caption && key->group()) {
                QTest::mouseClick(key, Qt::LeftButton);
                return;
            }
        QFAIL(qPrintable("no key " + caption));
    }
    int Page() const { return mtd->findChild<QStackedWidget*>("stackedWidget")->currentIndex(); }

    std::unique_ptr<AppSettings> settings;
    TrainData train;
    LocoData loco;
    std::unique_ptr<WidgetMTD> mtd;
};

}

Q_DECLARE_METATYPE(Display)
Q_DECLARE_METATYPE(Size)

class TestWidgetMTD_FormFit : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ScreenInfo::ClearOverride(); }

    void pages_data()
    {
        QTest::addColumn<Display>("display");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("page");
        QTest::addColumn<Size>("size");
        struct Page
        {
            Display display;
            const char* name;
            const char* keys;
            int page;
        };
        const Page pages[] = {
            {Display::BR145, "BR 145 basic", "", 0},
            {Display::BR145, "BR 145 forces", "7", 1},
            {Display::BR145, "BR 145 main data", "2", 2},
            {Display::BR145, "BR 145 train data", "4", 3},
            {Display::BR145, "BR 145 entry", "4 1", 4},
            {Display::BR145, "BR 145 entry refused", "4 1 9 9 E E", 4},
            {Display::BR145, "BR 145 BRA help", "4 1 i", 5},
            {Display::BR145, "BR 145 BRH help", "4 1 bottom i", 6},
            {Display::Railjet, "Railjet basic", "", 0},
            {Display::Railjet, "Railjet input", "8", 1},
            {Display::Railjet, "Railjet date and time", "8 3", 2},
            {Display::Railjet, "Railjet system", "8 6", 3},
            {Display::Railjet, "Railjet heating choice", "8 6 1", 3},
            {Display::Railjet, "Railjet system DB", "8 6 bottom", 3},
            {Display::Railjet, "Railjet functions", "0", 4},
            {Display::Railjet, "Railjet functions prompt", "0 1", 4},
            {Display::Railjet, "Railjet functions on", "0 2 3 5", 4},
            {Display::Railjet, "Railjet main data", "2", 5},
            {Display::Railjet, "Railjet voltage", "3", 6},
        };
        for (const Page& page : pages)
            for (Size size : {Size::Opening, Size::Minimum, Size::Scaled})
                QTest::newRow(qPrintable(QString("%1, %2").arg(page.name, SizeName(size))))
                    << page.display << page.keys << page.page << size;
    }
    void pages()
    {
        QFETCH(Display, display);
        QFETCH(QString, keys);
        QFETCH(int, page);
        QFETCH(Size, size);
        SKIP_EMULATED_SCALE_ON_SCALED_SCREEN(size == Size::Scaled);
        // The screen's scale holds for the window's whole life: the value update scales too.
        if (size == Size::Scaled)
            ScreenInfo::SetOverride({144.0, 96.0});
        Window window(display);
        WidgetMTD* mtd = window.mtd.get();
        window.Open();
        if (QTest::currentTestFailed())
            return;
        const QSize opened = mtd->minimumSize();
        QVERIFY2(FormFitCheck::FitsScreen(opened),
                 qPrintable(QString("minimum %1 x %2").arg(opened.width()).arg(opened.height())));
        QVERIFY2(FormFitCheck::FitsScreen(mtd->size()),
                 qPrintable(QString("opens at %1 x %2").arg(mtd->width()).arg(mtd->height())));
        if (size != Size::Opening)
            mtd->resize(opened);
        for (const QString& key : keys.split(' ', Qt::SkipEmptyParts))
            window.Press(key);
        mtd->OnUpdateSecondTimer();
        QCOMPARE(window.Page(), page);
        // The layouts take the new texts before the check reads the geometry.
        SettleLayouts();
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            mtd->grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/" + QTest::currentDataTag() + ".png");

        // The minimum the window opened with already held what this page shows.
        QCOMPARE(mtd->minimumSize(), opened);
        if (size != Size::Opening)
            QCOMPARE(mtd->size(), opened);
        VERIFY_FORM_FITS(mtd);
    }
};

LOKARION_TEST_MAIN(TestWidgetMTD_FormFit)
#include "tst_WidgetMTD_FormFit.moc"
