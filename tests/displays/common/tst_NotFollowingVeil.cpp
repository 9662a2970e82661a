#include "NotFollowingVeil.h"
#include "TestMain.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

// The one look of a display that no longer follows the train: a dark veil over the whole
// window with the two lines in its middle, set and taken away from outside the display.
class TestNotFollowingVeil : public QObject
{
    Q_OBJECT

    // A bright display stand-in with a key in its lower left corner.
    static std::unique_ptr<QWidget> MakeWindow(QPushButton** key = nullptr)
    {
        auto window = std::make_unique<QWidget>();
        window->setAutoFillBackground(true);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, Qt::white);
        window->setPalette(palette);
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(new QLabel("87 km/h"));
        auto* button = new QPushButton("aus");
        layout->addWidget(button);
        if (key)
            *key = button;
        window->resize(400, 300);
        return window;
    }

    static int Brightness(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)); }

private slots:
    void setDimsTheWholeWindowAndSaysSo()
    {
        auto window = MakeWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QImage before = window->grab().toImage();
        QVERIFY(!NotFollowingVeil::IsSet(window.get()));

        NotFollowingVeil::Set(window.get(), true);
        QVERIFY(NotFollowingVeil::IsSet(window.get()));
        const QImage veiled = window->grab().toImage();
        // The corners, far from the text box, are dimmed to well below half their brightness.
        for (const QPoint& corner : {QPoint(2, 2), QPoint(397, 2), QPoint(2, 297), QPoint(397, 297)}) {
            QVERIFY(Brightness(before, corner.x(), corner.y()) > 200);
            QVERIFY2(Brightness(veiled, corner.x(), corner.y()) < 100,
                     qPrintable(QString::number(Brightness(veiled, corner.x(), corner.y()))));
        }
        // Its box in the middle: dark, with amber and white ink on it.
        bool amber = false;
        bool white = false;
        for (int y = 100; y < 200; ++y) {
            for (int x = 50; x < 350; ++x) {
                const QColor color = veiled.pixelColor(x, y);
                amber = amber || (color.red() > 200 && color.green() > 140 && color.green() < 220 && color.blue() < 60);
                white = white || (color.red() > 230 && color.green() > 230 && color.blue() > 230);
            }
        }
        QVERIFY(amber);
        QVERIFY(white);
        QCOMPARE(QString(NotFollowingVeil::Title), QString("KEINE VERBINDUNG"));
        QCOMPARE(QString::fromUtf8(NotFollowingVeil::Detail), QString("Anzeige folgt dem Zug nicht"));

        QCOMPARE(NotFollowingVeil::ShownTitle(window.get()), QString("KEINE VERBINDUNG"));

        // Set again for the other reason: still one veil, with that reason's title drawn.
        NotFollowingVeil::Set(window.get(), true, NotFollowingVeil::Reason::Configuration);
        QCOMPARE(window->findChildren<QWidget*>("notFollowingVeil").size(), 1);
        QCOMPARE(NotFollowingVeil::ShownTitle(window.get()), QString("KEINE LOKKONFIGURATION"));
        QVERIFY(window->grab().toImage() != veiled);
        // Taken away: the window as it was.
        NotFollowingVeil::Set(window.get(), false);
        QVERIFY(!NotFollowingVeil::IsSet(window.get()));
        QCOMPARE(window->grab().toImage(), before);
    }

    void followsTheWindowAndStaysOnTop()
    {
        auto window = MakeWindow();
        NotFollowingVeil::Set(window.get(), true);  // before the window shows, as the opener does
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* veil = window->findChild<QWidget*>("notFollowingVeil");
        QVERIFY(veil);
        QVERIFY(veil->isVisible());
        QCOMPARE(veil->geometry(), window->rect());
        window->resize(640, 480);
        QTRY_COMPARE(veil->geometry(), window->rect());

        // A page the display adds later lies below it.
        auto* page = new QLabel("new page", window.get());
        page->show();
        QTRY_COMPARE(window->children().last(), static_cast<QObject*>(veil));
        QVERIFY(Brightness(window->grab().toImage(), 2, 2) < 100);
    }

    // The keys under it still work: the display can be closed or paged as usual.
    void clicksPassThrough()
    {
        QPushButton* key = nullptr;
        auto window = MakeWindow(&key);
        NotFollowingVeil::Set(window.get(), true);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QSignalSpy clicks(key, &QPushButton::clicked);
        const QPoint atKey = key->mapTo(window.get(), key->rect().center());
        QCOMPARE(window->childAt(atKey), key);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, atKey);
        QCOMPARE(clicks.count(), 1);
    }

    // The texts grow with the window's shorter side and shrink only where the box would be
    // narrower than they are: on a tall narrow window they still lie inside the frame.
    void layoutFitsTheTexts_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("titlePixels");  // -1: fitted below the size of the shorter side
        QTest::newRow("landscape") << QSize(1024, 600) << 56;
        QTest::newRow("display at its opening size") << QSize(640, 480) << 48;
        QTest::newRow("portrait, brake gauges") << QSize(400, 684) << -1;
        QTest::newRow("portrait, narrower") << QSize(220, 424) << -1;
        QTest::newRow("very narrow") << QSize(90, 500) << -1;
        QTest::newRow("small square") << QSize(120, 120) << -1;
    }
    void layoutFitsTheTexts()
    {
        QFETCH(QSize, size);
        QFETCH(int, titlePixels);
        QFont base(QStringLiteral("DejaVu Sans"));
        base.setPointSize(16);
        // Both titles; the sizes in the table are those of the connection's, the shorter one.
        for (const char* const text : {NotFollowingVeil::Title, NotFollowingVeil::ConfigurationTitle}) {
            const QString titleText = QString::fromUtf8(text);
            const NotFollowingVeil::Layout layout = NotFollowingVeil::LayoutFor(size, base, titleText);
            const QRect title = QFontMetrics(layout.titleFont).boundingRect(layout.title, Qt::AlignCenter, titleText);
            const QRect detail =
                QFontMetrics(layout.detailFont)
                    .boundingRect(layout.detail, Qt::AlignCenter, QString::fromUtf8(NotFollowingVeil::Detail));
            QVERIFY(QRect(QPoint(), size).contains(layout.box));
            QVERIFY(layout.box.contains(layout.inside));
            QVERIFY2(layout.inside.contains(title),
                     qPrintable(QStringLiteral("%1: %2 wide in %3").arg(titleText).arg(title.width()).arg(layout.inside.width())));
            QVERIFY2(layout.inside.contains(detail),
                     qPrintable(QStringLiteral("%1 wide in %2").arg(detail.width()).arg(layout.inside.width())));
            QVERIFY(layout.titleFont.bold());
            if (text != NotFollowingVeil::Title)
                continue;
            if (titlePixels > 0)
                QCOMPARE(layout.titleFont.pixelSize(), titlePixels);
            else
                QVERIFY(layout.titleFont.pixelSize() < qBound(12, qMin(size.width(), size.height()) / 10, 56));
        }
    }

    void nullWindowIsIgnored()
    {
        NotFollowingVeil::Set(nullptr, true);
        QVERIFY(!NotFollowingVeil::IsSet(nullptr));
    }
};

LOKARION_TEST_MAIN(TestNotFollowingVeil)
#include "tst_NotFollowingVeil.moc"
