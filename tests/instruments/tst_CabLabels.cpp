#include "CabFaces.h"
#include "ClickedLabelRailjet.h"
#include "ClickedLabelUs.h"
#include "ControlLight.h"
#include "InstrumentFont.h"
#include "LabelRailjet.h"
#include "WidgetImage.h"
#include "RailjetLabelLook.h"
#include "ScreenInfo.h"
#include "TestMain.h"

#include <QSignalSpy>

using WidgetImage::Render;

class TestCabLabels : public QObject
{
    Q_OBJECT

private slots:
    // The air around a caption comes in with a desktop that grows its fonts, in proportion
    // to the font; a key or rectangular lamp asks for it beyond its text.
    void captionAir_data()
    {
        QTest::addColumn<double>("logicalDpi");
        QTest::addColumn<QSize>("air");
        // A line of 20 pixels: a quarter is 5 on each side, an eighth 2.5 (rounded up).
        QTest::newRow("96 dpi") << 96.0 << QSize(0, 0);
        QTest::newRow("120 dpi") << 120.0 << QSize(6, 4);
        QTest::newRow("144 dpi") << 144.0 << QSize(10, 6);
        QTest::newRow("192 dpi") << 192.0 << QSize(10, 6);
        QTest::newRow("72 dpi") << 72.0 << QSize(0, 0);
        QTest::newRow("no number") << double(NAN) << QSize(0, 0);
    }
    void captionAir()
    {
        QFETCH(double, logicalDpi);
        QFETCH(QSize, air);
        QFont font(CabFaces::Sans());
        font.setPixelSize(17);
        if (QFontMetrics(font).height() != 20)
            QSKIP("the bundled sans has another line height here");
        QCOMPARE(InstrumentFont::CaptionAir(font, logicalDpi), air);

        ScreenInfo::SetOverride({96, logicalDpi});
        ClickedLabelRailjet key;
        key.QWidget::setFont(font);
        key.setText("Daten\nansehen");
        QLabel plain;
        plain.setFont(font);
        plain.setText(key.text());
        QCOMPARE(key.minimumSizeHint(), plain.minimumSizeHint() + air);
        ScreenInfo::ClearOverride();
    }

    void cleanup() { ScreenInfo::ClearOverride(); }

    // A lit lamp shows its on colour; a dark one its off colour under black of alpha 150.
    void controlLightCentre_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("on") << true << QColor(255, 0, 0);
        QTest::newRow("off, dimmed") << false << QColor(0, 255 - 150, 0);
    }
    void controlLightCentre()
    {
        QFETCH(bool, on);
        QFETCH(QColor, expected);
        ControlLight lamp;
        lamp.resize(60, 40);
        lamp.setColors(QColor(255, 0, 0), QColor(0, 255, 0), Qt::white);
        lamp.setOn(on);
        const QImage image = Render(lamp);
        COMPARE_COLOR_NEAR(image.pixelColor(30, 20), expected);
    }

    void controlLightShape_data()
    {
        QTest::addColumn<bool>("round");
        QTest::addColumn<bool>("cornerFilled");
        QTest::newRow("ellipse") << true << false;
        QTest::newRow("rectangle") << false << true;
    }
    void controlLightShape()
    {
        QFETCH(bool, round);
        QFETCH(bool, cornerFilled);
        ControlLight lamp;
        lamp.resize(60, 40);
        lamp.setColors(QColor(255, 0, 0), Qt::black, Qt::white);
        lamp.setOn(true);
        lamp.setRound(round);
        const QImage image = Render(lamp, Qt::blue);
        QCOMPARE(WidgetImage::Near(image.pixelColor(2, 2), QColor(255, 0, 0), 3), cornerFilled);
        QCOMPARE(WidgetImage::Near(image.pixelColor(2, 2), Qt::blue, 3), !cornerFilled);
        COMPARE_COLOR_NEAR(image.pixelColor(30, 2), QColor(255, 0, 0));
    }

    void controlLightDefaultsIsDarkBlack()
    {
        ControlLight lamp;
        lamp.resize(40, 40);
        QVERIFY(!lamp.isOn());
        QVERIFY(lamp.isRound());
        COMPARE_COLOR_NEAR(Render(lamp).pixelColor(20, 20), Qt::black);
        lamp.setOn(true);
        COMPARE_COLOR_NEAR(Render(lamp).pixelColor(20, 20), Qt::white);
    }

    // Each look is kept between repaints; a change of colours, shape, text or size shows.
    void controlLightFollowsItsLook()
    {
        ControlLight lamp;
        lamp.resize(60, 40);
        lamp.setColors(QColor(255, 0, 0), Qt::black, Qt::white);
        lamp.setOn(true);
        COMPARE_COLOR_NEAR(Render(lamp).pixelColor(30, 20), QColor(255, 0, 0));
        lamp.setColors(QColor(0, 0, 255), Qt::black, Qt::white);
        COMPARE_COLOR_NEAR(Render(lamp).pixelColor(30, 20), QColor(0, 0, 255));
        COMPARE_COLOR_NEAR(Render(lamp, Qt::green).pixelColor(2, 2), Qt::green);
        lamp.setRound(false);
        COMPARE_COLOR_NEAR(Render(lamp, Qt::green).pixelColor(2, 2), QColor(0, 0, 255));
        lamp.resize(100, 80);
        COMPARE_COLOR_NEAR(Render(lamp, Qt::green).pixelColor(95, 75), QColor(0, 0, 255));
        lamp.setOn(false);
        COMPARE_COLOR_NEAR(Render(lamp).pixelColor(50, 40), Qt::black);
        lamp.setOn(true);
        COMPARE_COLOR_NEAR(Render(lamp).pixelColor(50, 40), QColor(0, 0, 255));
    }

    // The dimming overlay, over a label whose background is filled white.
    void brightness_data()
    {
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("grey");
        QTest::newRow("full") << 255 << 255;
        QTest::newRow("half") << 128 << 128;
        QTest::newRow("black") << 0 << 0;
        QTest::newRow("below range is black") << -40 << 0;
        QTest::newRow("above range is full") << 999 << 255;
    }
    void brightness()
    {
        QFETCH(int, brightness);
        QFETCH(int, grey);
        LabelRailjet label;
        ClickedLabelRailjet key;
        for (QLabel* widget : {static_cast<QLabel*>(&label), static_cast<QLabel*>(&key)}) {
            widget->resize(80, 30);
            widget->setAutoFillBackground(true);
            QPalette look = widget->palette();
            look.setColor(QPalette::Window, Qt::white);
            widget->setPalette(look);
            widget->setText("i");
        }
        label.setBrightness(brightness);
        key.setBrightness(brightness);
        // Probe a corner: the cell, not the text (dimmedTextReads).
        COMPARE_COLOR_NEAR(Render(label).pixelColor(5, 15), QColor(grey, grey, grey));
        COMPARE_COLOR_NEAR(Render(key).pixelColor(5, 15), QColor(grey, grey, grey));
    }

    // A text dims with its cell as far as it still reads on it at 3:1, and no further; where
    // no dimming of its own colour reads, it turns light on the dimmed cell. The night's level
    // (76) and the dimmest (51) left white captions on black at 2.4:1 and 1.7:1.
    void dimmedTextReads_data()
    {
        QTest::addColumn<QColor>("cell");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<QColor>("ink");
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        QTest::newRow("undimmed") << black << white << 255 << white;
        QTest::newRow("dims with its cell") << black << white << 204 << QColor(204, 204, 204);
        QTest::newRow("night: as far as it reads") << black << white << 76 << QColor(90, 90, 90);
        QTest::newRow("dimmest: as far as it reads") << black << white << 51 << QColor(90, 90, 90);
        QTest::newRow("black on white turns light") << white << black << 51 << white;
        QTest::newRow("blue key's grey caption") << QColor(0, 85, 255) << white << 102 << QColor(113, 113, 113);
    }
    void dimmedTextReads()
    {
        QFETCH(QColor, cell);
        QFETCH(QColor, text);
        QFETCH(int, brightness);
        QFETCH(QColor, ink);
        LabelRailjet label;
        ClickedLabelRailjet key;
        for (QLabel* widget : {static_cast<QLabel*>(&label), static_cast<QLabel*>(&key)}) {
            widget->resize(120, 60);
            widget->setAutoFillBackground(true);
            QPalette look = widget->palette();
            look.setColor(QPalette::Window, cell);
            look.setColor(QPalette::WindowText, text);
            widget->setPalette(look);
            QFont font(CabFaces::Sans());
            font.setPixelSize(36);
            font.setBold(true);
            widget->setFont(font);
            widget->setText("Menü");
        }
        label.setBrightness(brightness);
        key.setBrightness(brightness);
        for (QLabel* widget : {static_cast<QLabel*>(&label), static_cast<QLabel*>(&key)}) {
            const WidgetImage::Look look = WidgetImage::LookOf(Render(*widget), widget->rect());
            COMPARE_COLOR_NEAR(look.ink, ink);
            QVERIFY2(WidgetImage::Contrast(look.ink, look.background) >= 3.0,
                     qPrintable(look.ink.name() + " on " + look.background.name()));
        }
    }

    // The frame is the labels' own: QFrame's shape stays none, 1 and 2 draw the same
    // rectangle in the label's light colour (the key's in rgb(200,200,200)), 0 draws none.
    void frameShape_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("framed");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("2") << 2 << true;
    }
    void frameShape()
    {
        QFETCH(int, shape);
        QFETCH(bool, framed);
        LabelRailjet label;
        ClickedLabelRailjet key;
        QPalette look = label.palette();
        look.setColor(QPalette::Light, QColor(255, 0, 0));
        label.setPalette(look);
        label.resize(50, 20);
        key.resize(50, 20);
        label.setFrameShape(shape);
        key.setFrameShape(shape);
        QCOMPARE(label.QFrame::frameShape(), QFrame::NoFrame);
        QCOMPARE(key.QFrame::frameShape(), QFrame::NoFrame);

        // A one-unit pen on the widget's edge covers half of the outermost pixel row.
        const QColor background(0, 0, 0);
        const QImage labelImage = Render(label, background);
        const QImage keyImage = Render(key, background);
        const QColor labelEdge = framed ? QColor(128, 0, 0) : background;
        const QColor keyEdge = framed ? QColor(100, 100, 100) : background;
        COMPARE_COLOR_NEAR(labelImage.pixelColor(0, 10), labelEdge);
        COMPARE_COLOR_NEAR(labelImage.pixelColor(25, 0), labelEdge);
        COMPARE_COLOR_NEAR(labelImage.pixelColor(25, 10), background);
        COMPARE_COLOR_NEAR(keyImage.pixelColor(0, 10), keyEdge);
        COMPARE_COLOR_NEAR(keyImage.pixelColor(25, 0), keyEdge);
    }

    // The hiding setters: the derived type reaches them, a base pointer reaches Qt's.
    void labelSetFontUnchanged()
    {
        ScreenInfo::SetOverride({96, 120});
        LabelRailjet label;
        label.setFont(QFont(CabFaces::Sans(), 12));
        QCOMPARE(label.font().pointSize(), 12);
    }

    void keySetFontScalesByDpi()
    {
        ScreenInfo::SetOverride({96, 120});
        ClickedLabelRailjet key;
        key.setFont(QFont(CabFaces::Sans(), 12));
        QCOMPARE(key.font().pointSize(), 9);
        QCOMPARE(key.font().family(), CabFaces::Sans());

        // A font that names only the weight still gets a fixed, scaled size.
        QFont bold;
        bold.setBold(true);
        key.setFont(bold);
        QVERIFY(key.font().bold());
        QCOMPARE(key.font().pointSize(), ScreenInfo::ScaledFontSize(bold.pointSizeF(), 96.0 / 120));

        // A pixel-sized font keeps its size.
        QFont pixels(CabFaces::Sans());
        pixels.setPixelSize(20);
        key.setFont(pixels);
        QCOMPARE(key.font().pixelSize(), 20);

        static_cast<QWidget&>(key).setFont(QFont(CabFaces::Sans(), 12));
        QCOMPARE(key.font().pointSize(), 12);
    }

    void keyInverted_data()
    {
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::newRow("selected") << true << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("normal") << false << QColor(Qt::black) << QColor(Qt::white);
    }
    void keyInverted()
    {
        QFETCH(bool, inverted);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        ClickedLabelRailjet key;
        key.resize(60, 30);
        key.setInverted(inverted);
        QCOMPARE(key.isInverted(), inverted);
        QVERIFY(key.autoFillBackground());
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(key.palette().color(group, QPalette::Window), background);
            QCOMPARE(key.palette().color(group, QPalette::WindowText), text);
        }
        COMPARE_COLOR_NEAR(Render(key, Qt::red).pixelColor(3, 15), background);
    }

    // Keys act on the press; the release adds nothing.
    void clickedOnPress()
    {
        ClickedLabelRailjet railjet;
        ClickedLabelUs us;
        QSignalSpy railjetSpy(&railjet, &ClickedLabelRailjet::clicked);
        QSignalSpy usSpy(&us, &ClickedLabelUs::clicked);
        for (QLabel* key : {static_cast<QLabel*>(&railjet), static_cast<QLabel*>(&us)}) {
            key->resize(40, 20);
            QTest::mousePress(key, Qt::LeftButton, {}, QPoint(10, 10));
        }
        QCOMPARE(railjetSpy.count(), 1);
        QCOMPARE(usSpy.count(), 1);
        QTest::mouseRelease(&railjet, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(&us, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(railjetSpy.count(), 1);
        QCOMPARE(usSpy.count(), 1);

        // The displays press keys from the program; the event is not looked at.
        railjet.mousePressEvent(nullptr);
        QCOMPARE(railjetSpy.count(), 2);
    }
};

LOKARION_TEST_MAIN(TestCabLabels)
#include "tst_CabLabels.moc"
