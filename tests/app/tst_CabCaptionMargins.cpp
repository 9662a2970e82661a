// Lamp captions and key captions keep air around them on every screen: on a 144 dpi desktop
// their texts grow by half, and a cell that only grew as far as its text would show them
// from edge to edge. Each caption stands whole at the size its display opens with and at its
// minimum, and on a real 144 dpi screen (the test's second run) keeps a margin on every side
// in proportion to its own font.

#include "CabDisplayFamilies.h"
#include "LabelLooks.h"
#include "RailjetLampLooks.h"
#include "ScreenInfo.h"
#include "TestMain.h"

#include <QFontMetrics>
#include <QLabel>
#include <iterator>
#include <memory>

namespace {
enum { OpeningSize, SmallestSize };

void SettleLayouts()
{
    for (int level = 0; level < 16; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

struct Caption
{
    const char* family;
    const char* label;
    // A caption the cell shows only when its lamp lights, in the look's font; none: the
    // caption the form gives it.
    const LabelLooks::Look* lit = nullptr;
};

// Where the label draws its plain text: centred (as every caption here is) in its contents.
QRect TextRect(const QLabel* label)
{
    const QRect room = label->contentsRect();
    const QFontMetrics metrics(label->font());
    return metrics.boundingRect(room, int(label->alignment()), label->text());
}
}

const Caption Captions[] = {
    {"classic MFA", "label_pzb_1000hz"},
    {"classic MFA", "label_light_pruef_stoerung"},
    {"classic MFA", "label_zugsammelschiene"},
    {"classic MFA", "label_hauptschalter"},
    {"classic MFA", "label_hohe_abbremsung"},
    {"BR 145 MFA", "label_pzb_1000hz"},
    {"BR 155 MFA", "label_light_pruef_stoerung"},
    {"OEBB 8090", "label_menu3"},
    {"OEBB 8090", "label_lm10", &RailjetLampLooks::MainSwitchOff},
    {"Railjet MFA", "label_menu3"},
    {"Railjet MFA", "label_lm13", &RailjetLampLooks::MainSwitchOff},
    {"Railjet MTD", "label_LM1"},
    // Soft-key captions of two lines.
    {"BR 145 MTD", "label_button1"},
    {"BR 145 MTD", "label_button4"},
    {"US", "label_top_0"},
    {"US", "label_bottom_0"},
};

class TestCabCaptionMargins : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenInfo::ClearOverride();
    }

    void captionsKeepTheirMargins_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("captionIndex");
        for (int i = 0; i < int(std::size(Captions)); ++i)
            for (int size : {OpeningSize, SmallestSize})
                QTest::addRow("%s %s, %s", Captions[i].family, Captions[i].label,
                              size == OpeningSize ? "opening size" : "smallest size")
                    << Captions[i].family << Captions[i].label << size << i;
    }
    void captionsKeepTheirMargins()
    {
        QFETCH(QString, family);
        QFETCH(QString, label);
        QFETCH(int, size);
        QFETCH(int, captionIndex);
        const Caption& caption = Captions[captionIndex];
        CabDisplayFamilies data;
        std::unique_ptr<QWidget> window;
        for (const CabDisplayFamilies::Family& candidate : CabDisplayFamilies::All())
            if (QLatin1String(candidate.name) == family)
                window.reset(data.Open(candidate));
        QVERIFY(window);
        if (size == SmallestSize)
            window->resize(window->minimumSize().expandedTo(window->minimumSizeHint()));
        SettleLayouts();
        auto* cell = window->findChild<QLabel*>(label);
        QVERIFY(cell);
        if (caption.lit) {
            // As the lamp rules light it; its cell was reserved for it.
            const QSize reserved = cell->size();
            cell->setFont(caption.lit->Font(cell->font()));
            cell->setText(caption.lit->text);
            SettleLayouts();
            QCOMPARE(cell->size(), reserved);
        }
        QVERIFY(!cell->text().isEmpty());
        const QRect text = TextRect(cell);
        const QRect room = cell->rect();
        const int line = QFontMetrics(cell->font()).height();
        const QMargins air(text.left() - room.left(), text.top() - room.top(), room.right() - text.right(),
                           room.bottom() - text.bottom());
        const QString where = QStringLiteral("cell %1 x %2, text %3 x %4, line %5, air %6 %7 %8 %9")
                                  .arg(room.width()).arg(room.height()).arg(text.width()).arg(text.height()).arg(line)
                                  .arg(air.left()).arg(air.top()).arg(air.right()).arg(air.bottom());
        // Whole everywhere; where the desktop grows the text by half (144 dpi, no offscreen
        // screen), a quarter of a line left and right and an eighth above and below, less a
        // pixel for centring an odd remainder.
        QVERIFY2(qMin(qMin(air.left(), air.right()), qMin(air.top(), air.bottom())) >= 0, qPrintable(where));
        // And never from the frame's edge to edge: a pixel of air above and below the lines.
        const QRect inside = cell->contentsRect();
        QVERIFY2(text.top() - inside.top() >= 1 && inside.bottom() - text.bottom() >= 1,
                 qPrintable(where + QStringLiteral(", inside the frame %1 x %2").arg(inside.width()).arg(inside.height())));
        if (ScreenInfo::ReportedDpi().logical >= 143) {
            QVERIFY2(qMin(air.left(), air.right()) >= line / 4 - 1, qPrintable(where));
            QVERIFY2(qMin(air.top(), air.bottom()) >= line / 8 - 1, qPrintable(where));
        }
    }
};

LOKARION_TEST_MAIN(TestCabCaptionMargins)
#include "tst_CabCaptionMargins.moc"
