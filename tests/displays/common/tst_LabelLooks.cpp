// The one measure of a label's looks: in the label's own bundled face, frame and margins, at
// the look's size grown by the screen's DPI ratio; and a label held at its largest look keeps
// its size hint, whichever look it shows.

#include "CabFaces.h"
#include "LabelLooks.h"
#include "ScreenInfo.h"
#include "TestMain.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <limits>

class TestLabelLooks : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ScreenInfo::ClearOverride(); }

    void fontOfEachUnit()
    {
        ScreenInfo::SetOverride({144, 96});
        QFont base(CabFaces::Sans());
        base.setPointSize(11);
        base.setBold(true);
        const QFont points = LabelLooks::Points("85", 20).Font(base);
        QCOMPARE(points.pointSize(), 30);
        QVERIFY(points.bold());
        QCOMPARE(LabelLooks::Pixels("S", 20).Font(base).pixelSize(), 30);
        QCOMPARE(LabelLooks::FixedPixels("G", 40).Font(base).pixelSize(), 40);
        QCOMPARE(LabelLooks::Text("x").Font(base), base);
    }

    // The face of the label, never the desktop's font that a probe without a parent would take.
    void measuredInTheLabelsFace()
    {
        const QFont desktop = QApplication::font();
        QApplication::setFont(QFont("DejaVu Serif", 20));
        QWidget window;
        QFont face(CabFaces::Sans());
        face.setPointSize(10);
        window.setFont(face);
        auto* label = new QLabel(&window);
        const QString text = QStringLiteral("PZB - Zwangsbremsung");
        label->setText(text);
        const QSize needed = LabelLooks::Needed(label, LabelLooks::Text(text));
        QApplication::setFont(desktop);
        QCOMPARE(needed, label->sizeHint());
    }

    void frameAndMarginCount()
    {
        QLabel plain;
        QLabel framed;
        framed.setFrameShape(QFrame::Box);
        framed.setLineWidth(3);
        framed.setMargin(2);
        const LabelLooks::Look look = LabelLooks::Points("1000\nHz", 10);
        const QSize bare = LabelLooks::Needed(&plain, look);
        const QSize needed = LabelLooks::Needed(&framed, look);
        QVERIFY(needed.width() >= bare.width() + 2 * (3 + 2));
        QCOMPARE(needed.height(), bare.height() + 2 * (3 + 2));
        // Just what the label itself asks for when it shows the look.
        framed.setFont(look.Font(CabFaces::Whole(framed.font())));
        framed.setText(look.text);
        QCOMPARE(needed, framed.sizeHint());
        // Two lines are taller than one.
        QVERIFY(bare.height() > LabelLooks::Needed(&plain, LabelLooks::Points("1000", 10)).height());
    }

    void richTextAsTheLabelShowsIt()
    {
        QLabel label;
        label.setTextFormat(Qt::PlainText);
        const QString html = QStringLiteral("<p><span style=\"font-size:12pt;\">Teilnehmer</span></p><p>88</p>");
        const QSize rich = LabelLooks::Needed(&label, LabelLooks::Rich(html));
        // A plain text is measured in the label's own format: here the markup is its text.
        QVERIFY(rich.width() < LabelLooks::Needed(&label, LabelLooks::Text(html)).width());
        label.setTextFormat(Qt::RichText);
        label.setText(html);
        QCOMPARE(rich, label.sizeHint());
    }

    void pictureAtItsOwnSize()
    {
        QLabel label;
        label.setMargin(2);
        const QPixmap picture(":icons/ebremse_railjet");
        QVERIFY(!picture.isNull());
        QCOMPARE(LabelLooks::Needed(&label, LabelLooks::Picture(":icons/ebremse_railjet")),
                 picture.size() + QSize(4, 4));
    }

    // Held at its largest look, the label's size hint is the same whichever look it shows, so
    // the layout around it does not change.
    void reservedLabelKeepsItsHint()
    {
        QWidget window;
        window.setFont(QFont(CabFaces::Sans(), 10));
        auto* label = new QLabel(&window);
        label->setAlignment(Qt::AlignCenter);
        const LabelLooks looks{LabelLooks::Points("85", 20), LabelLooks::Points("1000\nHz", 10),
                               LabelLooks::Points("Befehl\n40", 10), LabelLooks::Points("Ende", 14)};
        looks.Reserve(label);
        const QSize largest = looks.Largest(label);
        QCOMPARE(label->minimumSize(), largest);
        for (const LabelLooks::Look& look : looks.All()) {
            label->setFont(look.Font(window.font()));
            label->setText(look.text);
            QCOMPARE(label->sizeHint().expandedTo(label->minimumSize()), largest);
        }
        label->setText(QString());
        QCOMPARE(label->sizeHint().expandedTo(label->minimumSize()), largest);
    }

    void reserveKeepsALargerMinimumAndTheOtherDirection()
    {
        QLabel label;
        label.setMinimumSize(500, 3);
        LabelLooks{LabelLooks::Points("SIFA", 15)}.Reserve(&label, Qt::Horizontal);
        QCOMPARE(label.minimumSize(), QSize(500, 3));
        LabelLooks{LabelLooks::Points("SIFA", 15)}.Reserve(&label, Qt::Vertical);
        QCOMPARE(label.minimumWidth(), 500);
        QVERIFY(label.minimumHeight() > 3);
    }
};

LOKARION_TEST_MAIN(TestLabelLooks)
#include "tst_LabelLooks.moc"
