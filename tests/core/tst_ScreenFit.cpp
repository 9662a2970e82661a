#include "ScreenFit.h"
#include "TestMain.h"

#include <QDialog>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <memory>

// Windows kept inside the screen's available area, on a stand-in screen of 1024 x 768 whose
// available area starts below a 30-pixel panel.
class TestScreenFit : public QObject
{
    Q_OBJECT

    const QRect available{0, 30, 1024, 738};

private slots:
    void init() { ScreenFit::SetAvailableOverride(available); }

    void availableAreaIsTheOverride()
    {
        QWidget window;
        QCOMPARE(ScreenFit::AvailableGeometry(&window), available);
        ScreenFit::ClearAvailableOverride();
        QCOMPARE(ScreenFit::AvailableGeometry(&window), QGuiApplication::primaryScreen()->availableGeometry());
    }

    // Before it has a frame, a window with a title bar is given one of the style's title-bar
    // height; a window without a title bar none.
    void frameEstimate()
    {
        QWidget titled;
        const int title = titled.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &titled);
        const QMargins frame = ScreenFit::FrameMargins(&titled);
        QCOMPARE(frame.top(), title + frame.bottom());
        QVERIFY(frame.left() > 0 && frame.right() > 0 && frame.bottom() > 0);
        QWidget bare(nullptr, Qt::CustomizeWindowHint);
        QCOMPARE(ScreenFit::FrameMargins(&bare), QMargins());
        QWidget frameless(nullptr, Qt::FramelessWindowHint);
        QCOMPARE(ScreenFit::FrameMargins(&frameless), QMargins());
    }

    // Too large a window, with too large a minimum, at a stored position beyond the edge:
    // it and its frame end inside the area.
    void largeWindowShrinksAndMovesIn()
    {
        QWidget window;
        window.setMinimumSize(1100, 500);
        window.resize(1240, 900);
        window.move(400, 200);
        QVERIFY(window.testAttribute(Qt::WA_Moved));
        ScreenFit::Limit(&window);
        const QMargins frame = ScreenFit::FrameMargins(&window);
        const QSize outer = window.size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        QCOMPARE(outer.width(), available.width());
        QCOMPARE(outer.height(), available.height());
        QCOMPARE(window.minimumSize(), QSize(window.width(), 500));
        QCOMPARE(window.pos(), available.topLeft());
    }

    // A window that fits keeps its size, and one the system places keeps its place.
    void fittingWindowStays()
    {
        QWidget window;
        window.resize(600, 400);
        ScreenFit::Limit(&window);
        QCOMPARE(window.size(), QSize(600, 400));
        QVERIFY(!window.testAttribute(Qt::WA_Moved));
        window.move(900, 700);
        ScreenFit::Limit(&window);
        QCOMPARE(window.size(), QSize(600, 400));
        const QMargins frame = ScreenFit::FrameMargins(&window);
        QCOMPARE(window.pos(), QPoint(available.right() + 1 - 600 - frame.left() - frame.right(),
                                      available.bottom() + 1 - 400 - frame.top() - frame.bottom()));
    }

    // Installed once, the limit reaches every window and dialog as it is shown, not menus.
    void everyShownWindow()
    {
        ScreenFit::LimitEveryWindow();
        ScreenFit::LimitEveryWindow();
        auto dialog = std::make_unique<QDialog>();
        dialog->resize(1500, 1000);
        dialog->show();
        QVERIFY(dialog->width() < available.width() && dialog->height() < available.height());
        dialog->hide();
        dialog->resize(1500, 1000);
        dialog->show();
        QVERIFY(dialog->width() < available.width());
        QMenu menu;
        menu.setFixedSize(1200, 100);
        menu.popup(QPoint(0, 0));
        QCOMPARE(menu.width(), 1200);
        menu.hide();
    }
};

LOKARION_TEST_MAIN(TestScreenFit)
#include "tst_ScreenFit.moc"
