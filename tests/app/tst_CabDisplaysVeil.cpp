// The "not following" veil reads whole on every cab display: its title and detail lie inside
// the box's frame, and the box inside the window, at the size each display opens with and at
// its minimum, on a landscape screen and on a tall narrow window (the brake gauges) alike.
// Run once more on a real 144 dpi screen, where the windows' own sizes differ.

#include "CabDisplayFamilies.h"
#include "NotFollowingVeil.h"
#include "ScreenInfo.h"
#include "TestMain.h"

#include <QFontMetrics>
#include <QWidget>
#include <memory>

namespace {
enum { OpeningSize, SmallestSize };

void SettleLayouts()
{
    for (int level = 0; level < 16; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

QString Text(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Where `text` is drawn, centred in `line` with `font`.
QRect Drawn(const QFont& font, const QRect& line, const QString& text)
{
    return QFontMetrics(font).boundingRect(line, Qt::AlignCenter, text);
}
}

class TestCabDisplaysVeil : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenInfo::ClearOverride();
    }

    void textsInsideTheBox_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("physicalDpi");
        for (double dpi : {96.0, 144.0})
            for (const CabDisplayFamilies::Family& family : CabDisplayFamilies::All()) {
                QTest::addRow("%s, opening size, %g dpi", family.name, dpi) << family.name << int(OpeningSize) << dpi;
                QTest::addRow("%s, smallest size, %g dpi", family.name, dpi) << family.name << int(SmallestSize) << dpi;
            }
    }
    void textsInsideTheBox()
    {
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(double, physicalDpi);
        ScreenInfo::SetOverride({physicalDpi, 96});
        CabDisplayFamilies data;
        std::unique_ptr<QWidget> window;
        for (const CabDisplayFamilies::Family& candidate : CabDisplayFamilies::All())
            if (QLatin1String(candidate.name) == family)
                window.reset(data.Open(candidate));
        QVERIFY(window);
        if (size == SmallestSize)
            window->resize(window->minimumSize().expandedTo(window->minimumSizeHint()));
        SettleLayouts();

        // Every reason's title, the longest among them.
        for (const NotFollowingVeil::Reason reason :
             {NotFollowingVeil::Reason::Connection, NotFollowingVeil::Reason::Configuration,
              NotFollowingVeil::Reason::Values}) {
            NotFollowingVeil::Set(window.get(), true, reason);
            auto* veil = window->findChild<QWidget*>(QStringLiteral("notFollowingVeil"));
            QVERIFY(veil);
            QCOMPARE(veil->geometry(), window->rect());
            const QString titleText = NotFollowingVeil::TitleFor(reason);
            QCOMPARE(NotFollowingVeil::ShownTitle(window.get()), titleText);
            const NotFollowingVeil::Layout layout = NotFollowingVeil::LayoutFor(veil->size(), veil->font(), titleText);
            const QRect title = Drawn(layout.titleFont, layout.title, titleText);
            const QRect detail = Drawn(layout.detailFont, layout.detail, QString::fromUtf8(NotFollowingVeil::Detail));
            const QString where = QStringLiteral("%6: window %1, box %2, inside %3, title %4, detail %5")
                                      .arg(Text(window->rect()), Text(layout.box), Text(layout.inside), Text(title),
                                           Text(detail), titleText);
            QVERIFY2(window->rect().contains(layout.box), qPrintable(where));
            QVERIFY2(layout.inside.contains(title), qPrintable(where));
            QVERIFY2(layout.inside.contains(detail), qPrintable(where));
            QVERIFY2(!title.intersects(detail), qPrintable(where));
            // Still a headline: the title is not shrunk below the detail.
            QVERIFY2(layout.titleFont.pixelSize() >= layout.detailFont.pixelSize(), qPrintable(where));
        }
    }
};

LOKARION_TEST_MAIN(TestCabDisplaysVeil)
#include "tst_CabDisplaysVeil.moc"
