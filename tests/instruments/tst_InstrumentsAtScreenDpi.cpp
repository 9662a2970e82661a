#include "AnalogClock.h"
#include "CabFaces.h"
#include "LZBDisplayBR145.h"
#include "LZBDisplayRailjet.h"
#include "Manometer.h"
#include "PowerBar.h"
#include "Speedometer.h"
#include "SpeedometerUsDigital.h"
#include "TestMain.h"
#include "ValueBar.h"
#include "WidgetImage.h"
#include "ZugkraftDisplay.h"
#include "ZugkraftDisplayAnalog.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <memory>

// Every painted instrument draws the same picture at the same pixel size on a 96 dpi and on a
// 144 dpi screen (a 150 % desktop, where fonts in points grow by half while the window's
// pixels stay). The pictures are made by this executable itself, started again under two real
// X servers, one per DPI, with the instruments' fonts given in points as the forms give them.
namespace {

// Set in a child: the folder its pictures go to.
const char* const kPictureFolder = "LOKARION_INSTRUMENT_PICTURES";
// The control: a plain label's text in points, which must grow with the DPI.
const char* const kControl = "label in points (control)";

// The displays' fonts: the bundled sans, sized in points.
QFont Points(qreal points, bool bold = false)
{
    QFont font(CabFaces::Sans());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The cab screens' colours: white on black.
QPalette CabColours()
{
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Light, Qt::white);
    return palette;
}

struct Sample
{
    const char* name;
    QSize size;
    std::function<QWidget*()> make;
};

QWidget* EffortDial(int braking, int traction, double value, qreal points = 13)
{
    auto* dial = new ZugkraftDisplay;
    dial->setFont(Points(points));
    dial->setPalette(CabColours());
    dial->setAutoFillBackground(true);
    dial->setRange(braking, traction);
    dial->setScaleSteps(50, 50);
    dial->setValue(value);
    dial->setSetpoint(value / 2);
    dial->setThrottlePercent(40);
    return dial;
}

// The instruments with the fonts their forms give them, each at a size it has on a screen.
const QVector<Sample>& Samples()
{
    static const QVector<Sample> samples{
        {"Speedometer BR 101", {320, 320},
         [] {
             auto* dial = new Speedometer;
             dial->setFont(Points(13, true));
             dial->setStyle(1);
             dial->setMaxSpeed(240);
             dial->setDigitBoxVisible(true);
             dial->setTargetDigits(80);
             dial->setTargetMarkerVisible(true);
             dial->setTargetMarker(80);
             dial->setVsollMarkerVisible(true);
             dial->setVsollMarker(160);
             dial->setSpeed(187);
             return dial;
         }},
        {"Speedometer Railjet", {300, 300},
         [] {
             auto* dial = new Speedometer;
             dial->setFont(Points(9, true));
             dial->setMaxSpeed(250);
             dial->setScaleStep(50);
             dial->setSpeed(123);
             return dial;
         }},
        {"ZugkraftDisplay BR 442", {300, 300}, [] { return EffortDial(-150, 300, 120); }},
        {"ZugkraftDisplay ÖBB 8090", {260, 260}, [] { return EffortDial(-250, 300, -90); }},
        // The traction side all blue, the braking side all yellow: the numbers' room.
        {"ZugkraftDisplay full traction", {300, 300}, [] { return EffortDial(-250, 300, 300); }},
        {"ZugkraftDisplay full braking", {300, 300}, [] { return EffortDial(-250, 300, -250); }},
        // A font too large for the disc even at 96 dpi.
        {"ZugkraftDisplay full braking 24 pt", {300, 300}, [] { return EffortDial(-250, 300, -250, 24); }},
        {"ZugkraftDisplayAnalog BR 101", {280, 280},
         [] {
             auto* dial = new ZugkraftDisplayAnalog;
             dial->setFont(Points(14));
             dial->setStyle(1);
             dial->setRange(-150, 300);
             dial->setLabelSteps(50, 50);
             dial->setSetpoint(100);
             dial->setValue(60);
             return dial;
         }},
        {"LZBDisplayBR145", {160, 420},
         [] {
             auto* bar = new LZBDisplayBR145;
             bar->setFont(Points(20));
             bar->setDistance(5120);
             return bar;
         }},
        {"LZBDisplayRailjet", {90, 360},
         [] {
             auto* bar = new LZBDisplayRailjet;
             bar->setFont(Points(10));
             bar->setPalette(CabColours());
             bar->setActive(true);
             bar->setMode(5);
             bar->setDistance(1530);
             return bar;
         }},
        {"Manometer", {380, 320},
         [] {
             auto* gauge = new Manometer;
             gauge->setFont(Points(16));
             gauge->setValues(5.2, 8.7);
             return gauge;
         }},
        {"ValueBar", {90, 300},
         [] {
             auto* bar = new ValueBar;
             bar->setFont(Points(10));
             bar->setFrameShape(QFrame::WinPanel);
             bar->setFrameShadow(QFrame::Sunken);
             bar->setMargin(5);
             bar->setRange(0, 1000);
             bar->setTickSteps(50, 250);
             bar->setUnit("A");
             bar->setText("Fahrmotor 1");
             bar->setMarkerVisible(true);
             bar->setMarkerSide(1);
             bar->setMarkerShape(1);
             bar->setMarkerValue(500);
             bar->setValue(300);
             return bar;
         }},
        {"SpeedometerUsDigital", {260, 220},
         [] {
             auto* dial = new SpeedometerUsDigital;
             dial->setFont(Points(16));
             dial->setValue(42.9);
             return dial;
         }},
        {"PowerBar", {240, 30},
         [] {
             auto* bar = new PowerBar;
             bar->setFont(Points(10));
             bar->setPercent(40);
             return bar;
         }},
        {"AnalogClock", {150, 150},
         [] {
             auto* clock = new AnalogClock;
             clock->setFont(Points(10));
             clock->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(15, 42, 17)));
             return clock;
         }},
        {kControl, {200, 40},
         [] {
             auto* label = new QLabel("Zugkraft 150 kN");
             label->setFont(Points(12));
             return label;
         }},
    };
    return samples;
}

QString FileName(const QString& sample)
{
    QString name = sample;
    name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
    return name + ".png";
}

// The child's work: every sample as a picture, and the screen's font DPI beside them.
int RenderSamples(const QString& folder)
{
    QDir().mkpath(folder);
    for (const Sample& sample : Samples()) {
        std::unique_ptr<QWidget> widget(sample.make());
        widget->resize(sample.size);
        if (!WidgetImage::Render(*widget, QColor(0, 128, 0)).save(folder + '/' + FileName(sample.name)))
            return 1;
    }
    QFile dpi(folder + "/dpi.txt");
    if (!dpi.open(QIODevice::WriteOnly))
        return 1;
    QTextStream(&dpi) << QGuiApplication::primaryScreen()->logicalDotsPerInch();
    return 0;
}

// A virtual X server of its own at the given DPI; it picks a free display itself.
class XServer
{
public:
    explicit XServer(int dpi)
    {
        process.setProgram("Xvfb");
        process.setArguments({"-displayfd", "1", "-screen", "0", "1920x1080x24", "-dpi", QString::number(dpi),
                              "-nolisten", "tcp"});
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start();
    }
    ~XServer()
    {
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished(10000);
    }
    // ":N" once the server is up; empty when it did not start.
    QString Display()
    {
        if (!process.waitForStarted(30000))
            return QString();
        QByteArray number;
        while (!number.contains('\n')) {
            if (process.state() != QProcess::Running)
                return QString();
            process.waitForReadyRead(1000);
            number += process.readAllStandardOutput();
        }
        return ':' + QString::fromLatin1(number.trimmed());
    }
    QString Errors() { return QString::fromLocal8Bit(process.readAllStandardError()); }

private:
    QProcess process;
};

// Counts pixels that differ between two pictures of one size.
int DifferingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

bool IsWhite(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200; }
}

class TestInstrumentsAtScreenDpi : public QObject
{
    Q_OBJECT

    QTemporaryDir pictures;
    QString folder96;
    QString folder144;

    QImage Picture(const QString& folder, const QString& sample)
    {
        return QImage(folder + '/' + FileName(sample)).convertToFormat(QImage::Format_ARGB32);
    }

    static double ReadDpi(const QString& folder)
    {
        QFile file(folder + "/dpi.txt");
        return file.open(QIODevice::ReadOnly) ? file.readAll().toDouble() : 0;
    }

private slots:
    // Both children run at once, each under its own X server.
    void initTestCase()
    {
        QVERIFY(pictures.isValid());
        folder96 = pictures.filePath("96");
        folder144 = pictures.filePath("144");
        XServer server96(96);
        XServer server144(144);
        const QString display96 = server96.Display();
        const QString display144 = server144.Display();
        QVERIFY2(!display96.isEmpty(), qPrintable("Xvfb at 96 dpi did not start: " + server96.Errors()));
        QVERIFY2(!display144.isEmpty(), qPrintable("Xvfb at 144 dpi did not start: " + server144.Errors()));

        const auto child = [](const QString& display, const QString& folder) {
            auto process = std::make_unique<QProcess>();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("QT_QPA_PLATFORM", "xcb");
            environment.insert("DISPLAY", display);
            environment.insert(kPictureFolder, folder);
            for (const char* name : {"QT_SCALE_FACTOR", "QT_FONT_DPI", "QT_AUTO_SCREEN_SCALE_FACTOR",
                                     "QT_SCREEN_SCALE_FACTORS", "XAUTHORITY"})
                environment.remove(name);
            // Under the sanitizers: what the X libraries keep until the process ends is no leak
            // of ours, and the X keyboard library hands strndup names without an end, which is
            // allowed but what the strict string checks refuse.
            environment.insert("ASAN_OPTIONS",
                               environment.value("ASAN_OPTIONS") + ":detect_leaks=0:strict_string_checks=0");
            process->setProcessEnvironment(environment);
            process->start(QCoreApplication::applicationFilePath(), QStringList());
            return process;
        };
        const auto children = {child(display96, folder96), child(display144, folder144)};
        for (const auto& process : children) {
            QVERIFY2(process->waitForFinished(120000), "a child did not finish");
            QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                     qPrintable("a child failed: " + QString::fromLocal8Bit(process->readAllStandardError())));
        }
        // The two screens really differ in their font DPI.
        QCOMPARE(std::lround(ReadDpi(folder96)), 96L);
        QCOMPARE(std::lround(ReadDpi(folder144)), 144L);
    }

    // The harness sees what a 144 dpi screen does to text in points: the control differs.
    void textInPointsGrowsAt144Dpi()
    {
        const QImage at96 = Picture(folder96, kControl);
        const QImage at144 = Picture(folder144, kControl);
        QVERIFY(!at96.isNull() && !at144.isNull());
        QVERIFY(DifferingPixels(at96, at144) > at96.width() * at96.height() / 50);
    }

    void samePictureAt96And144Dpi_data()
    {
        QTest::addColumn<QString>("sample");
        for (const Sample& sample : Samples())
            if (QString(sample.name) != kControl)
                QTest::newRow(sample.name) << QString(sample.name);
    }
    void samePictureAt96And144Dpi()
    {
        QFETCH(QString, sample);
        const QImage at96 = Picture(folder96, sample);
        const QImage at144 = Picture(folder144, sample);
        QVERIFY(!at96.isNull() && !at144.isNull());
        QCOMPARE(at144.size(), at96.size());
        const int differing = DifferingPixels(at96, at144);
        if (differing > 0) {
            // Kept for a look: the test's own folder stays after a failure.
            pictures.setAutoRemove(false);
            QFAIL(qPrintable(QString("%1 of %2 pixels differ (%3 %); pictures in %4")
                                 .arg(differing)
                                 .arg(at96.width() * at96.height())
                                 .arg(100.0 * differing / (at96.width() * at96.height()), 0, 'f', 2)
                                 .arg(pictures.path())));
        }
    }

    // The effort dial's numbers stay on the inner disc: none is drawn onto the ring, where
    // white digits on the white ring vanish. With the ring all blue (full traction) or all
    // yellow (full braking), a white pixel in it is a number's ink.
    void effortNumbersStayOffTheRing_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<bool>("at144");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<QColor>("sector");
        // Angles clockwise from the positive x axis, inside the filled sector.
        const QColor blue(0, 54, 253);
        const QColor yellow(255, 255, 0);
        QTest::newRow("traction, 144 dpi") << "ZugkraftDisplay full traction" << true << -88.0 << 62.0 << blue;
        QTest::newRow("braking, 144 dpi") << "ZugkraftDisplay full braking" << true << -242.0 << -92.0 << yellow;
        QTest::newRow("24 pt, 96 dpi") << "ZugkraftDisplay full braking 24 pt" << false << -242.0 << -92.0 << yellow;
    }
    void effortNumbersStayOffTheRing()
    {
        QFETCH(QString, sample);
        QFETCH(bool, at144);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(QColor, sector);
        const QImage image = Picture(at144 ? folder144 : folder96, sample);
        QVERIFY(!image.isNull());
        const QPointF centre(image.width() / 2, image.height() / 2);
        const double scale = qMin(image.width(), image.height()) / 400.0;
        // The probe is where the sector lies (between two gap lines).
        COMPARE_PIXEL_WITHIN(image, WidgetImage::PolarFromX(centre, scale, 142, from + 5), sector, 3);
        for (double degrees = from; degrees <= to; degrees += 0.25)
            for (double radius = 128; radius <= 156; radius += 0.5) {
                const QPoint at = WidgetImage::PolarFromX(centre, scale, radius, degrees);
                QVERIFY2(!IsWhite(image.pixel(at)), qPrintable(QString("white ink on the ring at %1 degrees, radius %2")
                                                                   .arg(degrees)
                                                                   .arg(radius)));
            }
    }
};

int main(int argc, char** argv)
{
    PrepareTestProcess();
    QApplication app(argc, argv);
    PrepareTestApplication();
    if (qEnvironmentVariableIsSet(kPictureFolder))
        return RenderSamples(qEnvironmentVariable(kPictureFolder));
    TestInstrumentsAtScreenDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_InstrumentsAtScreenDpi.moc"
