#include "ScreenInfo.h"
#include "TestMain.h"

#include <QProcess>
#include <QScreen>
#include <cmath>

namespace {
// Set in a child: print the DPI ratio and the device pixel ratio, then end.
const char* const kPrintRatio = "LOKARION_PRINT_DPI_RATIO";
}

class TestScreenInfo : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ScreenInfo::ClearOverride(); }

    // The ratio compares the screen's DPIs; a scale factor, under which Qt reports the
    // physical DPI divided by the device pixel ratio, leaves it as it is without one.
    void dpiRatio_data()
    {
        QTest::addColumn<double>("physical");
        QTest::addColumn<double>("logical");
        QTest::addColumn<double>("devicePixelRatio");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("points12");
        QTest::addColumn<double>("growth");
        QTest::newRow("96 / 96") << 96.0 << 96.0 << 1.0 << 1.0 << 12 << 1.0;
        QTest::newRow("96 physical, 120 logical") << 96.0 << 120.0 << 1.0 << 0.8 << 9 << 1.0;
        QTest::newRow("144 physical, 96 logical") << 144.0 << 96.0 << 1.0 << 1.5 << 18 << 1.5;
        QTest::newRow("144 / 144 (a 150 % desktop)") << 144.0 << 144.0 << 1.0 << 1.0 << 12 << 1.5;
        QTest::newRow("96 dpi under a factor of 1.5") << 64.0 << 96.0 << 1.5 << 1.0 << 12 << 1.0;
        QTest::newRow("factor 1.5, 96 physical, 120 logical") << 64.0 << 120.0 << 1.5 << 0.8 << 9 << 1.0;
        QTest::newRow("144 dpi under a factor of 2") << 72.0 << 96.0 << 2.0 << 1.5 << 18 << 1.5;
        QTest::newRow("no logical DPI") << 96.0 << 0.0 << 1.5 << 1.0 << 12 << 1.0;
        QTest::newRow("device pixel ratio 0 is left out") << 96.0 << 96.0 << 0.0 << 1.0 << 12 << 1.0;
        QTest::newRow("device pixel ratio NaN is left out") << 96.0 << 120.0 << double(NAN) << 0.8 << 9 << 1.0;
    }
    void dpiRatio()
    {
        QFETCH(double, physical);
        QFETCH(double, logical);
        QFETCH(double, devicePixelRatio);
        QFETCH(double, ratio);
        QFETCH(int, points12);
        QFETCH(double, growth);
        ScreenInfo::SetOverride({physical, logical, devicePixelRatio});
        QCOMPARE(ScreenInfo::DpiRatio(), ratio);
        // What the cab forms make of a 12-point caption.
        QCOMPARE(ScreenInfo::ScaledFontSize(12), points12);
        // A window that draws from its view's size grows as the texts in points and the cab
        // fonts together, never below its designed size.
        QCOMPARE(ScreenInfo::ViewGrowth(), growth);
        // The logical DPI and what Qt reported stay as they are.
        QCOMPARE(ScreenInfo::PrimaryDpi().logical, logical);
        QCOMPARE(ScreenInfo::ReportedDpi().physical, physical);
    }

    // Every cab screen, key, lamp and plan table grows its font sizes this one way.
    void scaledFontSize_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("scaled");
        QTest::newRow("as it is") << 10.0 << 1.0 << 10;
        QTest::newRow("cut, not rounded") << 15.0 << 1.25 << 18;
        QTest::newRow("150 %") << 20.0 << 1.5 << 30;
        QTest::newRow("9 points at 150 %") << 9.0 << 1.5 << 13;
        QTest::newRow("smaller screen scale") << 12.0 << 0.8 << 9;
        QTest::newRow("a fraction is cut") << 10.5 << 1.0 << 10;
        QTest::newRow("never below 1") << 1.0 << 0.3 << 1;
        QTest::newRow("0.2 points") << 0.2 << 1.0 << 1;
        QTest::newRow("never above 1000") << 900.0 << 2.0 << 1000;
        QTest::newRow("no ratio") << 12.0 << 0.0 << 12;
        QTest::newRow("negative ratio") << 12.0 << -1.5 << 12;
        QTest::newRow("no number") << 12.0 << double(NAN) << 12;
        QTest::newRow("endless ratio") << 12.0 << double(INFINITY) << 12;
        QTest::newRow("size no number") << double(NAN) << 1.5 << 1;
    }
    void scaledFontSize()
    {
        QFETCH(double, size);
        QFETCH(double, ratio);
        QFETCH(int, scaled);
        QCOMPARE(ScreenInfo::ScaledFontSize(size, ratio), scaled);
        ScreenInfo::SetOverride({ratio * 96, 96});
        if (std::isfinite(ratio) && ratio > 0)
            QCOMPARE(ScreenInfo::ScaledFontSize(size), scaled);
    }

    // For real: with QT_SCALE_FACTOR=1.5 the program sees the ratio it sees without it.
    void scaleFactorLeavesTheRatio()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_SCALE_FACTOR", "1.5");
        environment.insert(kPrintRatio, "1");
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(values.size(), 2);
        // The factor was in force in the child.
        QCOMPARE(values[1].toDouble(), 1.5);
        QVERIFY(qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"));
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
        // The platform keeps the screen's size in whole millimetres: the two may differ in
        // the fourth place. The old comparison gave two thirds.
        const double without = ScreenInfo::DpiRatio();
        QVERIFY2(std::fabs(values[0].toDouble() - without) < 0.002,
                 qPrintable(QString("ratio %1 with the factor, %2 without").arg(QString(values[0])).arg(without)));
    }
};

int main(int argc, char** argv)
{
    PrepareTestProcess();
    QApplication app(argc, argv);
    PrepareTestApplication();
    if (qEnvironmentVariableIsSet(kPrintRatio)) {
        QTextStream(stdout) << ScreenInfo::DpiRatio() << ' ' << ScreenInfo::PrimaryDpi().devicePixelRatio << '\n';
        return 0;
    }
    TestScreenInfo test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ScreenInfo.moc"
