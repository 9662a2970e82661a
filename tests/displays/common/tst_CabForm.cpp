/*
 * Checks the shared cab display helpers: CabPalette's colour sets and its 3:1 contrast rule,
 * CabForm's factories for labels, lamps, fonts and size policies, and the sans face CabFaces
 * offers in place of faces that are not installed. cleanup clears any ScreenInfo override after
 * each test, so a scale one test sets cannot reach the next.
 */
#include "CabFaces.h"
#include "CabForm.h"
#include "CabPalette.h"
#include "ControlLight.h"
#include "ScreenInfo.h"
#include "TestMain.h"

#include <QLabel>
#include <QWidget>

class TestCabForm : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ScreenInfo::ClearOverride(); }

    void classicPalette()
    {
        // Active and inactive groups share white text and base on a window of 11,11,11; disabled
        // text turns grey while base and window stay dark.
        const QPalette palette = CabPalette::ClassicMfa();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            QCOMPARE(palette.color(group, QPalette::WindowText), QColor(Qt::white));
            QCOMPARE(palette.color(group, QPalette::Base), QColor(Qt::white));
            QCOMPARE(palette.color(group, QPalette::Window), QColor(11, 11, 11));
        }
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::WindowText), QColor(120, 120, 120));
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::Base), QColor(11, 11, 11));
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::Window), QColor(11, 11, 11));
    }

    // A text keeps the colour it is given where that reads at 3:1 on its cell; else it is black
    // on a light cell and white on a dark one.
    void readableText_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("given");
        QTest::addColumn<QColor>("drawn");
        const QColor white(Qt::white);
        const QColor black(Qt::black);
        QTest::newRow("night text on the night screen") << QColor(30, 30, 30) << white << white;
        QTest::newRow("night text on yellow") << QColor(Qt::yellow) << white << black;
        QTest::newRow("night text on the day grey") << QColor(191, 191, 191) << white << black;
        QTest::newRow("day text on the night screen") << QColor(30, 30, 30) << black << white;
        // White on this grey reads at only 2.6:1, below 3:1, so black is drawn instead.
        QTest::newRow("white on a key grey at 2.6:1") << QColor(162, 162, 162) << white << black;
        // At 3.9:1 white passes the 3:1 bound and is kept.
        QTest::newRow("white on mid grey at 3.9:1 stays") << QColor(128, 128, 128) << white << white;
        QTest::newRow("black on mid grey stays") << QColor(128, 128, 128) << black << black;
        // The given colour need not be black or white; it is kept whenever it reaches 3:1.
        QTest::newRow("dark blue on the key grey stays") << QColor(162, 162, 162) << QColor(26, 0, 127)
                                                         << QColor(26, 0, 127);
        // Black on this blue falls below 3:1, and the blue counts as dark, so white is drawn.
        QTest::newRow("black on blue") << QColor(2, 0, 208) << black << white;
    }
    void readableText()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, given);
        QFETCH(QColor, drawn);
        QCOMPARE(CabPalette::ReadableText(background, given), drawn);
        const QPalette label = CabPalette::ReadableLabel(background, given);
        QCOMPARE(label.color(QPalette::Window), background);
        QCOMPARE(label.color(QPalette::WindowText), drawn);
        // Whatever colour is drawn must reach the 3:1 bound on its background.
        QVERIFY(CabPalette::Contrast(background, drawn) >= 3.0);
    }

    void darkPaletteOverridesDisabledForeground()
    {
        const QPalette palette = CabPalette::Dark(Qt::black, Qt::white);
        QCOMPARE(palette.color(QPalette::Active, QPalette::Text), QColor(Qt::white));
        QCOMPARE(palette.color(QPalette::Inactive, QPalette::Base), QColor(Qt::black));
        // Dark greys disabled text to 120,120,120 whatever foreground it is given, while the
        // window stays the given background.
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text), QColor(120, 120, 120));
        QCOMPARE(palette.color(QPalette::Disabled, QPalette::Window), QColor(Qt::black));
        const QPalette label = CabPalette::Label(QColor(2, 0, 208), QColor(255, 255, 1));
        // Label keeps the given text colour even in the disabled group, unlike Dark.
        QCOMPARE(label.color(QPalette::Disabled, QPalette::WindowText), QColor(255, 255, 1));
        QCOMPARE(label.color(QPalette::Active, QPalette::Window), QColor(2, 0, 208));
    }

    void cells()
    {
        QWidget parent;
        // The third argument is the point size; the label is created as a child of the given
        // parent.
        QLabel* label = CabForm::MakeLabel(&parent, "label_2", 9);
        QCOMPARE(label->objectName(), QString("label_2"));
        QCOMPARE(label->parentWidget(), &parent);
        QCOMPARE(label->font().pointSize(), 9);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
        ControlLight* lamp = CabForm::MakeLamp(&parent, "label_sifa");
        QCOMPARE(lamp->objectName(), QString("label_sifa"));
        QCOMPARE(lamp->font(), parent.font());  // 0 keeps the window's font
        QCOMPARE(lamp->alignment(), Qt::AlignCenter);
        // The lamp is a child of the parent and can be found by its object name.
        QCOMPARE(parent.findChild<ControlLight*>("label_sifa"), lamp);
    }

    void fontsAndPolicies()
    {
        const QFont quartz = CabForm::Font(41, "Quartz");
        // A face no machine has; the bundled sans stands in, as for the Windows faces.
        QCOMPARE(quartz.family(), CabFaces::Sans());
        QCOMPARE(quartz.pointSize(), 41);
        // A true third argument makes the font bold; an empty family is accepted.
        QVERIFY(CabForm::Font(10, QString(), true).bold());
        // The two policies come first, then the horizontal and vertical stretch factors.
        const QSizePolicy policy = CabForm::Policy(QSizePolicy::Expanding, QSizePolicy::Preferred, 3, 1);
        QCOMPARE(policy.horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(policy.verticalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(policy.horizontalStretch(), 3);
        QCOMPARE(policy.verticalStretch(), 1);
    }
};

LOKARION_TEST_MAIN(TestCabForm)
#include "tst_CabForm.moc"
