/*
 * Tests the WidgetMTD base window with Qt Test. Each test writes a settings file, builds a fresh
 * AppSettings from it and constructs a CountingMTD, a subclass that counts calls to the protected
 * update hook and logs calls to the virtual SetLabel. The checks cover the update timer's interval
 * and repetition, the digit keys' cursors set by SetButtonsActive, label styling with font scaling
 * by the screen override, and closing stopping the timer and storing the geometry. cleanup clears
 * the screen override and the settings file after every test function, so no case sees another's
 * state.
 */
#include "AppSettings.h"
#include "ScreenInfo.h"
#include "TestMain.h"
#include "TestSettingsFile.h"
#include "WidgetMTD.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {
// Writes the extra keys first and only then constructs the store, so the AppSettings returned here
// is built after the file holds them.
std::unique_ptr<AppSettings> MakeSettings(const QVariantMap& extra = {})
{
    TestSettingsFile::Write(extra);
    return std::make_unique<AppSettings>();
}

// Counts the update hook and records the calls that reach the separate-argument SetLabel.
class CountingMTD : public WidgetMTD
{
public:
    using WidgetMTD::WidgetMTD;
    using WidgetMTD::SetLabel;
    // Logs text, background and foreground as #rrggbb names, and the font size, joined by '|',
    // then forwards so the label is still styled. For example, an empty text with (1,2,3), (4,5,6)
    // and 12 gives "|#010203|#040506|12".
    void SetLabel(QLabel* label, const QString& text, QColor background, QColor foreground, int fontSize) override
    {
        // The first arg fills %1 to %3 with strings, and the chained arg fills %4 with the integer
        // size.
        labelCalls << QString("%1|%2|%3|%4").arg(text, background.name(), foreground.name()).arg(fontSize);
        WidgetMTD::SetLabel(label, text, background, foreground, fontSize);
    }
    // Incremented by each UpdateDisplay call, so a test can wait on the timer having fired.
    int ticks = 0;
    // One entry per call that reaches the separate-argument SetLabel, in call order.
    QStringList labelCalls;

protected:
    // Counts instead of drawing, so timer ticks are observable without any display content.
    void UpdateDisplay() override { ++ticks; }
};
}

class TestWidgetMTD : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function, including one that failed part way.
    void cleanup()
    {
        ScreenInfo::ClearOverride();
        TestSettingsFile::Remove();
    }

    // The interval is read once, within the settings store's range: a stored 0 or less is
    // clamped to 50 ms and a text counts as 500 ms, never a timer that does not pause.
    void interval_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("interval");
        QTest::newRow("250") << QVariant(250) << 250;
        QTest::newRow("absent") << QVariant() << 500;
        QTest::newRow("0") << QVariant(0) << 50;
        QTest::newRow("negative") << QVariant(-20) << 50;
        QTest::newRow("not a number") << QVariant("fast") << 500;
    }
    void interval()
    {
        QFETCH(int, interval);
        QFETCH(QVariant, stored);
        QVariantMap extra;
        // An invalid QVariant marks the "absent" row: no key is written, so the default of 500 ms
        // applies.
        if (stored.isValid())
            extra.insert("interface/updateinterval", stored);
        auto settings = MakeSettings(extra);
        CountingMTD window(settings.get(), 0);
        QCOMPARE(window.UpdateTimer()->interval(), interval);
        QVERIFY(window.UpdateTimer()->isActive());
        // Waiting for two ticks rather than one shows that the timer repeats instead of firing
        // once.
        QTRY_VERIFY_WITH_TIMEOUT(window.ticks >= 2, 5000);
        // Its own scene on the graphics page, owned by the window.
        QGraphicsScene* scene = window.GetGraphicsView()->scene();
        QVERIFY(scene && scene->parent() == &window);
    }

    void buttonsActive()
    {
        auto settings = MakeSettings();
        CountingMTD window(settings.get(), 0);
        // The ten flags do not follow digit order. The first flag drives pushButton_1 and the last
        // drives pushButton_0, so flags at positions 0 and 9 activate keys 1 and 0.
        window.SetButtonsActive(true, false, false, false, false, false, false, false, false, true);
        for (int digit = 0; digit <= 9; ++digit) {
            auto* key = window.findChild<QWidget*>(QString("pushButton_%1").arg(digit));
            const bool active = digit == 0 || digit == 1;
            QCOMPARE(key->cursor().shape(), active ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
        // With the same mapping, flags at positions 1 and 6 activate keys 2 and 7. The check
        // confirms that key 1 has lost its pointing cursor and key 7 has gained it.
        window.SetButtonsActive(false, true, false, false, false, false, true, false, false, false);
        QCOMPARE(window.findChild<QWidget*>("pushButton_1")->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(window.findChild<QWidget*>("pushButton_7")->cursor().shape(), Qt::PointingHandCursor);
    }

    void setLabel_data()
    {
        QTest::addColumn<double>("physical");
        QTest::addColumn<int>("pointSize");
        // The 12-point request is scaled by the physical value over 96: 144/96 = 1.5 gives 18
        // points, and 105.6/96 = 1.1 gives 13.2, which is expected to land on 13.
        QTest::newRow("1.5") << 144.0 << 18;
        QTest::newRow("1.1") << 105.6 << 13;
    }
    void setLabel()
    {
        QFETCH(double, physical);
        QFETCH(int, pointSize);
        ScreenInfo::SetOverride({physical, 96.0});
        auto settings = MakeSettings();
        CountingMTD window(settings.get(), 0);
        QLabel label;
        label.setText("old");
        // The record's form goes through the virtual separate-argument form.
        window.SetLabel(LabelStyle{&label, "", QColor(1, 2, 3), QColor(4, 5, 6), 12});
        QCOMPARE(window.labelCalls, QStringList({"|#010203|#040506|12"}));
        QCOMPARE(label.font().pointSize(), pointSize);
        QCOMPARE(label.text(), QString());
        // Without autoFillBackground the palette's background role would not be painted behind the
        // label.
        QVERIFY(label.autoFillBackground());
        // All three colour groups are checked, so the colours stay the same when the window loses
        // focus or the label is disabled.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(label.palette().color(group, label.backgroundRole()), QColor(1, 2, 3));
            QCOMPARE(label.palette().color(group, label.foregroundRole()), QColor(4, 5, 6));
        }
        // A null label must be accepted without a crash; nothing is checked afterwards.
        window.SetLabel(nullptr, "ignored", Qt::red, Qt::blue, 10);
        // Defaults of the record: no label, black, white, 10 points.
        const LabelStyle defaults;
        QVERIFY(!defaults.label && defaults.text.isEmpty());
        QCOMPARE(defaults.background, QColor(Qt::black));
        QCOMPARE(defaults.foreground, QColor(Qt::white));
        QCOMPARE(defaults.fontSize, 10);
    }

    // Closing stops the timer before the window goes, stores the geometry, and no update runs after it.
    void noTickAfterClose()
    {
        // A 20 ms interval makes the first tick arrive quickly.
        auto settings = MakeSettings({{"interface/updateinterval", 20}});
        // The QPointer becomes null once the window is deleted, which lets the test expect closing
        // to lead to deletion.
        QPointer<CountingMTD> window = new CountingMTD(settings.get(), 0);
        window->show();
        QTRY_VERIFY(window->ticks > 0);
        // The timer is taken before close, so its state can be checked while the window still
        // exists.
        QTimer* timer = window->UpdateTimer();
        window->close();
        QVERIFY(!timer->isActive());
        QTRY_VERIFY(!window);
        // The stored geometry is looked up under the "MFD" key.
        QVERIFY(!settings->GetWindowGeometry("MFD").isEmpty());
    }
};

LOKARION_TEST_MAIN(TestWidgetMTD)
#include "tst_WidgetMTD.moc"
