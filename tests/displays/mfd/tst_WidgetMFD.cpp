/*
 * Qt Test cases for WidgetMFD and the two generated forms it is built from: variant 0 uses
 * Ui::Widget_mfd_siemens and variant 1 uses Ui::Widget_mfd. The tests check the forms' fixed
 * layout and then the window's behaviour: the start page chosen from settings, key fonts and
 * widths under an emulated screen ratio, minimum size and caption contrast, button recolouring,
 * caption signals, dragging, saved geometry and scene fitting. Two pieces of state are shared
 * between test functions: the settings file that MakeSettings writes and the ScreenInfo override
 * that scaling tests set before building a window. The cleanup slot resets both, so no row
 * inherits another's screen ratio or stored settings.
 */
#include "AppSettings.h"
#include "FormFitCheck.h"
#include "ScreenInfo.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WidgetImage.h"
#include "WidgetMFD.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

namespace {
// Writes the extra entries to the test settings file before the AppSettings object is constructed.
// The caller owns the returned object. The default empty map gives a settings file with no extra
// entries.
std::unique_ptr<AppSettings> MakeSettings(const QVariantMap& extra = {})
{
    TestSettingsFile::Write(extra);
    return std::make_unique<AppSettings>();
}

// Searches all button descendants, both push and tool buttons, and returns the first one whose
// text equals the caption exactly. It returns nullptr when no caption matches, and that makes the
// callers' QVERIFY fail.
QAbstractButton* KeyByCaption(QWidget& window, const QString& caption)
{
    for (QAbstractButton* key : window.findChildren<QAbstractButton*>())
        if (key->text() == caption)
            return key;
    return nullptr;
}

// Keys of the top and bottom rows whose minimum width follows the screen.
const QStringList RowKeys = {"pushButton_0", "pushButton_1", "pushButton_2", "pushButton_3", "pushButton_4",
                             "pushButton_5", "pushButton_6", "pushButton_7", "pushButton_8", "pushButton_9",
                             "pushButton_off", "pushButton_s", "pushButton_i", "pushButton_vgreater0",
                             "pushButton_vequal0", "pushButton_brightness", "pushButton_contrast", "pushButton_ud"};
}

// Each private slot is a test function. A slot named with "_data" supplies the rows for the slot
// of the same name without the suffix.
class TestWidgetMFD : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and after every data row. An emulated DPI or a
    // stored geometry therefore never carries into the next case.
    void cleanup()
    {
        ScreenInfo::ClearOverride();
        TestSettingsFile::Remove();
    }

    // Both forms as set up on a plain widget: the object names, classes and texts code relies on.
    void forms_data()
    {
        // variant 0 sets up the siemens form and 1 sets up the mfd form. The other columns hold
        // what each form is expected to yield right after setupUi.
        QTest::addColumn<int>("variant");
        QTest::addColumn<QSize>("initialSize");
        QTest::addColumn<QColor>("windowColour");
        QTest::addColumn<int>("groupSize");
        QTest::addColumn<int>("pageAfterSetup");
        QTest::addColumn<QStringList>("arrowKeys");
        QTest::addColumn<int>("bottomRow");
        // The siemens form starts at 781 x 587, has 23 grouped keys, starts on page 0, has two
        // arrow keys and puts its bottom key row on grid row 13.
        QTest::newRow("siemens") << 0 << QSize(781, 587) << QColor(18, 18, 18) << 23 << 0
                                 << QStringList{"top", "bottom"} << 13;
        // The mfd form starts at 800 x 502, has 25 grouped keys, starts on page 2, has four arrow
        // keys and puts its bottom row on grid row 15.
        QTest::newRow("mfd") << 1 << QSize(800, 502) << QColor(40, 38, 41) << 25 << 2
                             << QStringList{"left", "right", "top", "bottom"} << 15;
    }
    void forms()
    {
        QFETCH(QSize, initialSize);
        QFETCH(QColor, windowColour);
        QFETCH(int, groupSize);
        QFETCH(int, pageAfterSetup);
        QFETCH(QStringList, arrowKeys);
        QFETCH(int, bottomRow);
        QFETCH(int, variant);
        // Both Ui structs are declared but only one is set up. group and stack point into widgets
        // that host owns, so they are valid only while host lives.
        QWidget host;
        QButtonGroup* group = nullptr;
        QStackedWidget* stack = nullptr;
        Ui::Widget_mfd mfd;
        Ui::Widget_mfd_siemens siemens;
        if (variant == 0) {
            siemens.setupUi(&host);
            group = siemens.TouchButtonGroup;
            stack = siemens.stackedWidget_main;
        } else {
            mfd.setupUi(&host);
            group = mfd.TouchButtonGroup;
            stack = mfd.stackedWidget_main;
        }
        QCOMPARE(host.objectName(), QString(variant == 0 ? "Widget_mfd_siemens" : "Widget_mfd"));
        QCOMPARE(host.windowTitle(), QString("MFD"));
        QCOMPARE(host.size(), initialSize);
        QCOMPARE(host.palette().color(QPalette::Active, QPalette::Window), windowColour);
        QCOMPARE(host.palette().color(QPalette::Disabled, QPalette::Base), windowColour);
        QVERIFY(!host.autoFillBackground());
        // The group holds the push keys and the arrow tool buttons together, so the count covers
        // both kinds.
        QCOMPARE(group->buttons().size(), groupSize);
        QCOMPARE(stack->currentIndex(), pageAfterSetup);

        // WidgetMFD's page indices rely on this order: 0 is the black page and 3 is the graphics
        // view page.
        const QStringList pages = {"page_black", "page_load", "page_main", "page_graphicsview"};
        QCOMPARE(stack->count(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(stack->widget(i)->objectName(), pages[i]);
        auto* view = host.findChild<QGraphicsView*>("graphicsView");
        QVERIFY(view && view->parentWidget() == stack->widget(3) && view->autoFillBackground());

        // Captions, classes and cursors of the keys both forms share.
        struct Key { const char* name; const char* caption; const char* tip; Qt::CursorShape cursor; };
        // Only the C and E cursors differ between the forms. Every other entry must hold for both.
        const Key keys[] = {{"pushButton_off", "aus", "MFD ausschalten", Qt::ArrowCursor},
                            {"pushButton_s", "S", "", Qt::ForbiddenCursor},
                            {"pushButton_i", "i", "", Qt::OpenHandCursor},
                            {"pushButton_st", "St", "St\u00f6rung", Qt::OpenHandCursor},
                            {"pushButton_vgreater0", "V>0", "", Qt::ArrowCursor},
                            {"pushButton_vequal0", "V=0", "", Qt::ArrowCursor},
                            {"pushButton_brightness", "\u263c", "", Qt::ArrowCursor},
                            {"pushButton_contrast", "kont", "Tag/Nacht", Qt::PointingHandCursor},
                            {"pushButton_ud", "UD", "", Qt::ArrowCursor},
                            {"pushButton_c", "C", "Clear", variant == 0 ? Qt::PointingHandCursor : Qt::ArrowCursor},
                            {"pushButton_e", "E", "Enter", variant == 0 ? Qt::PointingHandCursor : Qt::ArrowCursor},
                            {"pushButton_1", "1", "", Qt::PointingHandCursor},
                            {"pushButton_2", "2", "", Qt::PointingHandCursor},
                            {"pushButton_3", "3", "", Qt::ArrowCursor},
                            {"pushButton_0", "0", "", Qt::ArrowCursor}};
        for (const Key& key : keys) {
            auto* button = host.findChild<QPushButton*>(key.name);
            QVERIFY2(button, key.name);
            QCOMPARE(button->text(), QString::fromUtf8(key.caption));
            QCOMPARE(button->toolTip(), QString::fromUtf8(key.tip));
            QCOMPARE(button->cursor().shape(), key.cursor);
            QCOMPARE(button->group(), group);
            // The later button colour test replaces these white entries, so the sheets must spell
            // the colour this way.
            QVERIFY2(button->styleSheet().contains("border-color: white;"), key.name);
            QVERIFY2(button->styleSheet().contains("color: white;"), key.name);
        }
        // This font and the 50-pixel width are the unscaled base that keyScaling expects at ratio
        // 1.0.
        QCOMPARE(host.findChild<QPushButton*>("pushButton_0")->font().family(), QString("MS Sans Serif"));
        QVERIFY(host.findChild<QPushButton*>("pushButton_0")->font().bold());
        QCOMPARE(host.findChild<QPushButton*>("pushButton_0")->minimumWidth(), 50);

        const QStringList arrows = arrowKeys;
        const QList<QToolButton*> tools = host.findChildren<QToolButton*>();
        // The counts must be equal, so the form has no tool buttons other than the arrows.
        QCOMPARE(tools.size(), arrows.size());
        for (const QString& caption : arrows) {
            auto* tool = host.findChild<QToolButton*>("toolButton_" + caption);
            QVERIFY(tool);
            QCOMPARE(tool->text(), caption);
            QVERIFY(tool->arrowType() != Qt::NoArrow);
            QCOMPARE(tool->group(), group);
        }

        auto* grid = host.findChild<QGridLayout*>("gridLayout");
        // The fields start at -1 and 0 so that a widget missing from the grid, which leaves them
        // untouched, fails the comparisons.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(stack), &row, &column, &rowSpan, &columnSpan);
        // The stack starts at row 1 and column 2 and spans 10 columns, covering columns 2 to 11.
        // Its rows end just above the bottom key row: 1 + 12 = 13 for siemens and 1 + 14 = 15 for
        // mfd.
        QCOMPARE(QVector<int>({row, column, rowSpan, columnSpan}),
                 QVector<int>({1, 2, variant == 0 ? 12 : 14, 10}));
        grid->getItemPosition(grid->indexOf(host.findChild<QWidget*>("pushButton_0")), &row, &column, &rowSpan,
                              &columnSpan);
        QCOMPARE(QVector<int>({row, column}), QVector<int>({bottomRow, 11}));
        grid->getItemPosition(grid->indexOf(host.findChild<QWidget*>("pushButton_st")), &row, &column, &rowSpan,
                              &columnSpan);
        // pushButton_st sits on the top row at column 5 and spans two columns. That span is why
        // keyScaling expects twice the key width for it.
        QCOMPARE(QVector<int>({row, column, columnSpan}), QVector<int>({0, 5, 2}));

        auto* point = host.findChild<QPushButton*>("pushButton_point");
        // Only the siemens form has the "*" point key, and it stays outside the touch group.
        // pointKeyReportsNothing relies on that.
        if (variant == 0) {
            QVERIFY(point && !point->group());
            QCOMPARE(point->text(), QString("*"));
            QVERIFY(host.findChild<QLabel*>("label_led_bottom"));
            QCOMPARE(stack->palette().color(QPalette::Active, QPalette::Window), QColor(Qt::black));
            QCOMPARE(view->palette().color(QPalette::Active, QPalette::Base), QColor(234, 234, 234));
        } else {
            QVERIFY(!point);
            QCOMPARE(stack->widget(2)->palette().color(QPalette::Active, QPalette::Window), QColor(191, 191, 191));
        }
    }

    void startPage_data()
    {
        QTest::addColumn<bool>("withSettings");
        QTest::addColumn<bool>("startup");
        QTest::addColumn<int>("page");
        // When no settings are passed, or startup is false, the window opens on page 3 (the
        // graphics view). Only startup true opens the black page 0.
        QTest::newRow("no settings") << false << false << 3;
        QTest::newRow("startup off") << true << false << 3;
        QTest::newRow("startup on") << true << true << 0;
    }
    void startPage()
    {
        QFETCH(bool, withSettings);
        QFETCH(int, page);
        QFETCH(bool, startup);
        // The settings are built for every row. The "no settings" row simply passes nullptr
        // instead.
        auto settings = MakeSettings({{"displays/startup", startup}});
        for (int variant : {0, 1}) {
            WidgetMFD window(withSettings ? settings.get() : nullptr, variant);
            QCOMPARE(window.GetPage(), page);
            QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
            QCOMPARE(window.windowTitle(), QString("MFD"));
            // Index 4 is out of range, so the page stays where it was. GetPageWidget also returns
            // null for 4 and for -1.
            window.SetPage(4);
            QCOMPARE(window.GetPage(), page);
            QVERIFY(!window.GetPageWidget(4) && !window.GetPageWidget(-1));
            window.SetPage(1);
            QCOMPARE(window.GetPage(), 1);
            QCOMPARE(window.GetPageWidget(2)->objectName(), QString("page_main"));
            QCOMPARE(window.GetGraphicsView()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(window.GetGraphicsView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        }
    }

    void keyScaling_data()
    {
        QTest::addColumn<double>("physical");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("width");
        // The rows emulate ratios of physical over 96 dpi. The widths are int(50 * ratio): 50 *
        // 1.25 = 62.5 gives 62 and 50 * 1.5 gives 75. The fonts follow the same cut: 11 * 1.25 =
        // 13.75 gives 13, and 11 * 1.5 = 16.5 gives 16.
        QTest::newRow("1.0") << 96.0 << 11 << 50;
        QTest::newRow("1.25") << 120.0 << 13 << 62;
        QTest::newRow("1.5") << 144.0 << 16 << 75;
    }
    void keyScaling()
    {
        QFETCH(double, physical);
        QFETCH(int, pointSize);
        QFETCH(int, width);
        // The widths the emulated ratios give; on a scaled screen the key fonts grow on their own.
        SKIP_EMULATED_SCALE_ON_SCALED_SCREEN(true);
        // The override is set before any window is built, because the sizes are read straight
        // after construction.
        ScreenInfo::SetOverride({physical, 96.0});
        for (int variant : {0, 1}) {
            WidgetMFD window(nullptr, variant);
            auto* group = window.findChild<QButtonGroup*>("TouchButtonGroup");
            for (QAbstractButton* key : group->buttons()) {
                QCOMPARE(key->font().pointSize(), pointSize);
                QVERIFY(key->font().bold());
            }
            // At least that wide; exactly so where the caption needs less ("kont" may need more).
            for (const QString& name : RowKeys) {
                auto* key = window.findChild<QPushButton*>(name);
                QVERIFY2(key->minimumWidth() >= width, qPrintable(name));
                // A one-character caption never needs more than the scaled width, so it must get
                // exactly that width.
                if (key->text().size() == 1)
                    QCOMPARE(key->minimumWidth(), width);
            }
            QCOMPARE(window.findChild<QWidget*>("pushButton_st")->minimumWidth(), 2 * width);
            // The right column grows with its captions' font, at most as much as the others.
            const double ratio = physical / 96.0;
            for (const char* name : {"pushButton_c", "toolButton_top", "toolButton_bottom", "pushButton_e"}) {
                QWidget* key = window.findChild<QWidget*>(name);
                // The right column's limits are scaled and truncated. For example, at 1.25 siemens
                // gets int(37.5) = 37 to 75 and mfd gets 50 to 100.
                QCOMPARE(key->minimumWidth(), int((variant == 0 ? 30 : 40) * ratio));
                QCOMPARE(key->maximumWidth(), int((variant == 0 ? 60 : 80) * ratio));
            }
        }
        QFont font("Arial", 10);
        WidgetMFD::ScaleFont(font);
        // Cut to a whole size, as every scaled cab font is.
        QCOMPARE(font.pointSizeF(), std::trunc(10 * physical / 96.0));
    }

    // The frame at the least size its opener allows, raised to what its keys need: every
    // caption whole at 1.0 and at 1.5, the window's minimum within a 1280 x 800 screen.
    void frameFitsItsMinimum_data()
    {
        QTest::addColumn<int>("variant");
        // floor is the least size the window's opener imposes. The layout may raise the minimum
        // above it.
        QTest::addColumn<QSize>("floor");
        QTest::addColumn<double>("ratio");
        QTest::newRow("MTD keys, 1.0") << 0 << QSize(800, 500) << 1.0;
        QTest::newRow("MTD keys, 1.5") << 0 << QSize(800, 500) << 1.5;
        QTest::newRow("EbuLa keys, 1.0") << 1 << QSize(400, 300) << 1.0;
        QTest::newRow("EbuLa keys, 1.5") << 1 << QSize(400, 300) << 1.5;
    }
    void frameFitsItsMinimum()
    {
        QFETCH(int, variant);
        QFETCH(QSize, floor);
        QFETCH(double, ratio);
        SKIP_EMULATED_SCALE_ON_SCALED_SCREEN(ratio != 1.0);
        ScreenInfo::SetOverride({96.0 * ratio, 96.0});
        WidgetMFD window(nullptr, variant);
        // The floor is set before show, so the layout's recalculation happens on top of it.
        window.setMinimumSize(floor);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The minimum follows the layout once it has been redone.
        QTRY_COMPARE(window.minimumSize(), window.minimumSizeHint().expandedTo(floor));
        QVERIFY(FormFitCheck::FitsScreen(window.minimumSize()));
        window.resize(window.minimumSize());
        QTRY_COMPARE(window.size(), window.minimumSize());
        // When the variable names a directory, a screenshot named after the data tag is saved
        // there for manual inspection.
        if (!qEnvironmentVariableIsEmpty("LOKARION_SAVE_SCREENS"))
            window.grab().save(qEnvironmentVariable("LOKARION_SAVE_SCREENS") + "/" + QTest::currentDataTag() + ".png");
        VERIFY_FORM_FITS(&window);
    }

    // Every key's caption reads on the frame at 3:1 or better, in the form's white and in the
    // grey the BR 145 MTD and the BR 442 give their keys by day, at the screen's DPI and at 1.25
    // and 1.5 times it (and once more on real 120 and 144 dpi screens). In the darker grey that
    // grey was, the thin strokes of "☼" and "*" read at 2.3:1 to 2.9:1 and the arrows at 2.0:1.
    void keyCaptionsRead_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("ratio");
        // Each ratio adds three rows, nine in all. The day grey row exists only for the siemens
        // form.
        for (double ratio : {1.0, 1.25, 1.5}) {
            QTest::addRow("MTD keys, white, x%.2f", ratio) << 0 << QColor(Qt::white) << ratio;
            QTest::addRow("MTD keys, day grey, x%.2f", ratio) << 0 << WidgetMFD::DayKeyColour() << ratio;
            // The EbuLa's keys stay white.
            QTest::addRow("EbuLa keys, white, x%.2f", ratio) << 1 << QColor(Qt::white) << ratio;
        }
    }
    void keyCaptionsRead()
    {
        QFETCH(int, variant);
        QFETCH(QColor, colour);
        QFETCH(double, ratio);
        SKIP_EMULATED_SCALE_ON_SCALED_SCREEN(ratio != 1.0);
        ScreenInfo::SetOverride({96.0 * ratio, 96.0});
        WidgetMFD window(nullptr, variant);
        // The colour is applied before the first show, so the contrast check sees the recoloured
        // sheets.
        window.SetButtonColor(colour);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int keys = 0;
        // Inside the keys' rim (2 pixels) and padding (6 pixels), as the form's sheets give them.
        const QStringList faint = WidgetImage::FaintKeyCaptions(window, 3.0, 8, &keys);
        // For siemens, 24 is one more than its 23 grouped keys. For mfd, 25 equals its group size.
        QCOMPARE(keys, variant == 0 ? 24 : 25);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join("; ")));
    }

    // Each call starts from the form's sheets: a second colour replaces the first.
    void buttonColour()
    {
        WidgetMFD window(nullptr, 0);
        window.SetButtonColor(QColor(255, 0, 0));
        window.SetButtonColor(QColor(0, 255, 0));
        for (QPushButton* key : window.findChildren<QPushButton*>()) {
            QVERIFY(key->styleSheet().contains("border-color: rgb(0,255,0);"));
            QVERIFY(key->styleSheet().contains("color: rgb(0,255,0);"));
            // The red from the first call and the form's white are both gone, which shows that
            // each call rebuilds the sheets rather than adding to them.
            QVERIFY(!key->styleSheet().contains("255,0,0") && !key->styleSheet().contains("white"));
            // Each sheet keeps its type selector, so push and tool buttons keep separate rules.
            QVERIFY(key->styleSheet().startsWith("QPushButton{"));
        }
        for (QToolButton* key : window.findChildren<QToolButton*>()) {
            QVERIFY(key->styleSheet().startsWith("QToolButton{"));
            QVERIFY(key->styleSheet().contains("border-color: rgb(0,255,0);"));
        }
        window.SetButtonColor(Qt::white);
        Ui::Widget_mfd_siemens form;
        QWidget host;
        form.setupUi(&host);
        // White gives back the form's look, spelt as the colour text.
        QCOMPARE(window.findChild<QPushButton*>("pushButton_5")->styleSheet(),
                 form.pushButton_5->styleSheet().replace("white", "rgb(255,255,255)"));
    }

    // Every key is reported by its caption on its press; "aus" also closes on its click,
    // after it has been reported.
    void keysReportCaptions()
    {
        // The window is created with new and watched through a QPointer, because its
        // WA_DeleteOnClose deletes it when "aus" closes it. The QPointer then reads null.
        QPointer<WidgetMFD> window = new WidgetMFD(nullptr, 1);
        window->show();
        QSignalSpy captions(window.data(), SIGNAL(sigButtonMenuClicked(QString)));
        // The mfd form is used because it has the "left" and "top" arrow tool buttons, so
        // reporting is shown for tool buttons as well as push buttons.
        for (const QString& caption : {QString("kont"), QString("\u263c"), QString("left"), QString("top"), QString("0")}) {
            QAbstractButton* key = KeyByCaption(*window, caption);
            QVERIFY(key);
            QTest::mousePress(key, Qt::LeftButton);
            QCOMPARE(captions.size(), 1);
            // The caption is reported on the press alone. The release below must add nothing.
            QCOMPARE(captions.takeFirst().at(0).toString(), caption);
            QTest::mouseRelease(key, Qt::LeftButton);
            QCOMPARE(captions.size(), 0);
        }
        QStringList order;
        // The lambda records whether the window is still visible when the signal arrives. "aus
        // open" proves the report comes before the close.
        connect(window.data(), &WidgetMFD::sigButtonMenuClicked, [&](const QString& c) {
            order << c + (window && window->isVisible() ? " open" : " closed");
        });
        connect(window.data(), &QObject::destroyed, [&] { order << "destroyed"; });
        QTest::mouseClick(KeyByCaption(*window, "aus"), Qt::LeftButton);
        // QTRY waits because a widget closed with WA_DeleteOnClose is deleted later from the event
        // loop, not inside close().
        QTRY_VERIFY(!window);
        QCOMPARE(order, QStringList({"aus open", "destroyed"}));
    }

    void pointKeyReportsNothing()
    {
        // Variant 0 is needed, because only the siemens form has pushButton_point.
        WidgetMFD window(nullptr, 0);
        window.show();
        QSignalSpy captions(&window, SIGNAL(sigButtonMenuClicked(QString)));
        QTest::mouseClick(window.findChild<QPushButton*>("pushButton_point"), Qt::LeftButton);
        QCOMPARE(captions.size(), 0);
    }

    void dragging()
    {
        // Qt::CustomizeWindowHint is passed as the fourth argument for this test.
        WidgetMFD window(nullptr, 0, nullptr, Qt::CustomizeWindowHint);
        window.move(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint start = window.pos();
        // A left press on a key does not start a drag.
        QWidget* key = window.findChild<QWidget*>("pushButton_3");
        QTest::mousePress(key, Qt::LeftButton);
        // The move goes to the window with the left button held. The window must stay put because
        // the press went to the key, not to the window.
        QMouseEvent keyMove(QEvent::MouseMove, QPoint(30, 30), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &keyMove);
        QCOMPARE(window.pos(), start);
        QTest::mouseRelease(key, Qt::LeftButton);

        // A press where no child takes it: the empty black page.
        QWidget* page = window.GetPageWidget(0);
        // The black page has no children to take the press, so the press reaches the window and
        // can start a drag.
        window.SetPage(0);
        // pressAt is in window coordinates, so the move below is an offset of (15, -7) from the
        // press, and the window must move by exactly that offset.
        const QPoint pressAt = page->mapTo(&window, QPoint(20, 20));
        QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QMouseEvent move(QEvent::MouseMove, pressAt + QPoint(15, -7), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
        QCOMPARE(window.pos(), start + QPoint(15, -7));
        // While dragging, the cursor is an open hand. After the release it returns to the arrow.
        QCOMPARE(window.cursor().shape(), Qt::OpenHandCursor);
        QMouseEvent release(QEvent::MouseButtonRelease, pressAt, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &release);
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        // A move with the button flag still set after the release must not move the window,
        // because the drag ended on the release.
        QMouseEvent after(QEvent::MouseMove, pressAt + QPoint(50, 50), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &after);
        QCOMPARE(window.pos(), start + QPoint(15, -7));
    }

    // Every frame window keeps its place under "windowgeometry/MFD"; junk stored there
    // changes nothing.
    void geometry()
    {
        // The settings are created with no extra entries, so the only stored geometry is the one
        // this test writes.
        auto settings = MakeSettings();
        QPointer<WidgetMFD> first = new WidgetMFD(settings.get(), 1);
        first->setGeometry(120, 130, 900, 600);
        first->show();
        QVERIFY(QTest::qWaitForWindowExposed(first.data()));
        // Closing the first window deletes it and stores its geometry, as the checks below
        // confirm.
        first->close();
        QTRY_VERIFY(!first);
        QVERIFY(!settings->GetWindowGeometry("MFD").isEmpty());
        // The second window uses the other variant and still gets the stored geometry, so both
        // forms share the "MFD" key.
        WidgetMFD second(settings.get(), 0);
        QCOMPARE(second.geometry().size(), QSize(900, 600));
        QCOMPARE(second.geometry().topLeft(), QPoint(120, 130));

        // After junk is stored, the third window falls back to the siemens form's own 781 x 587
        // size.
        settings->SetWindowGeometry("garbage", "MFD");
        WidgetMFD third(settings.get(), 0);
        QCOMPARE(third.size(), QSize(781, 587));
    }

    void sceneFillsView()
    {
        WidgetMFD window(nullptr, 1);
        // The scene is 400 x 100, which is much wider than it is tall, so the view must fit it
        // across a window of a different shape.
        QGraphicsScene scene(0, 0, 400, 100);
        window.SetScene(&scene);
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QGraphicsView* view = window.GetGraphicsView();
        QCOMPARE(view->scene(), &scene);
        window.resize(1000, 700);
        // processEvents lets the resize be handled before the view's mapping is read.
        QCoreApplication::processEvents();
        // The viewport rectangle is mapped back to scene coordinates. A result near 400 x 100
        // shows the view refitted the whole scene after the resize. The tolerances allow a few
        // pixels of rounding.
        const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
        QVERIFY2(qAbs(shown.width() - 400) < 4 && qAbs(shown.height() - 100) < 2,
                 qPrintable(QString("%1 x %2").arg(shown.width()).arg(shown.height())));
    }
};

// Supplies the test executable's entry point for this class. The included moc file provides the
// meta-object code for the Q_OBJECT class defined in this source file.
LOKARION_TEST_MAIN(TestWidgetMFD)
#include "tst_WidgetMFD.moc"
