/*
 * Data-driven tests of the choice functions that map a loco configuration's display number, and
 * for the MFA button also the loco name, to the window a display button opens, plus the frame
 * flags such windows get. Each `_data` slot fills a table whose rows the matching slot reads with
 * QFETCH and checks with one QCOMPARE. The MFA choice depends on the name only for displays 1, 2
 * and 4; every other number decides alone.
 */
#include "DisplayChoice.h"
#include "TestMain.h"

using namespace DisplayChoice;
// These declarations let the two window enums serve as QTest table columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(DisplayChoice::MfaWindow)
Q_DECLARE_METATYPE(DisplayChoice::MtdWindow)

class TestDisplayChoice : public QObject
{
    Q_OBJECT
private slots:
    void mfaButton_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<QString>("locoName");
        QTest::addColumn<MfaWindow>("expected");
        const QString other = "DB BR 145:Expert";
        // Displays 1, 2 and 4 share the same split between the BR 101 and BR 145 windows, so the
        // number prefixes each row name to keep the names unique.
        for (int display : {1, 2, 4}) {
            const QByteArray n = QByteArray::number(display);
            // The marker may stand at the start, in the middle or after a prefix of the name, as
            // in this row and the next two.
            QTest::newRow(n + " BR 101") << display << "DB BR 101:Expert" << MfaWindow::BR101;
            QTest::newRow(n + " BR101") << display << "Pack:BR101 Rot" << MfaWindow::BR101;
            QTest::newRow(n + " vR_Apmbzf") << display << "vR_Apmbzf:DB" << MfaWindow::BR101;
            QTest::newRow(n + " other loco") << display << other << MfaWindow::BR145;
            // A null name, before any loco is known, falls to BR145 like any other name.
            QTest::newRow(n + " no loco yet") << display << QString() << MfaWindow::BR145;
            // The names are compared case-sensitively.
            QTest::newRow(n + " br101 lower case") << display << "pack:br101" << MfaWindow::BR145;
            // The lower-case rows give BR145 because the match is case-sensitive.
            QTest::newRow(n + " vr_apmbzf lower case") << display << "vr_apmbzf" << MfaWindow::BR145;
        }
        // For these numbers the name plays no part: even a BR 101 name gives BR442.
        for (int display : {3, 9, 10, 11})
            QTest::newRow(QByteArray::number(display)) << display << "DB BR 101" << MfaWindow::BR442;
        QTest::newRow("5") << 5 << other << MfaWindow::Railjet;
        QTest::newRow("8") << 8 << other << MfaWindow::OEBB8090;
        QTest::newRow("12") << 12 << "DB BR 101" << MfaWindow::BR155;
        QTest::newRow("13") << 13 << other << MfaWindow::BR155;
        QTest::newRow("100") << 100 << other << MfaWindow::UsDisplay;
        // These are the numbers next to and between the chosen ones, including negatives and 99
        // and 101 around 100; all of them open nothing.
        for (int display : {-1, 0, 6, 7, 14, 99, 101, 1000})
            QTest::newRow(QByteArray::number(display) + " opens nothing") << display << "DB BR 101" << MfaWindow::None;
    }
    void mfaButton()
    {
        QFETCH(int, display);
        QFETCH(QString, locoName);
        QFETCH(MfaWindow, expected);
        QCOMPARE(ForMfa(display, locoName), expected);
    }

    void mtdButton_data()
    {
        QTest::addColumn<int>("display");
        QTest::addColumn<MtdWindow>("expected");
        // The MTD choice takes no name, and display 4 gives Railjet here while the MFA button
        // gives BR101 or BR145 for it.
        for (int display : {4, 5, 8})
            QTest::newRow(QByteArray::number(display)) << display << MtdWindow::Railjet;
        for (int display : {1, 2, 3, 9, 10, 11})
            QTest::newRow(QByteArray::number(display)) << display << MtdWindow::BR145;
        for (int display : {-1, 0, 6, 7, 12, 13, 100, 101})
            QTest::newRow(QByteArray::number(display) + " opens nothing") << display << MtdWindow::None;
    }
    void mtdButton()
    {
        QFETCH(int, display);
        QFETCH(MtdWindow, expected);
        QCOMPARE(ForMtd(display), expected);
    }

    void frameFlags()
    {
        // Without topmost only the customize hint is set; the wrapping in Qt::WindowFlags gives
        // both sides of QCOMPARE the same type.
        QCOMPARE(FrameFlags(false), Qt::WindowFlags(Qt::CustomizeWindowHint));
        QCOMPARE(FrameFlags(true), Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    }
};

LOKARION_TEST_MAIN(TestDisplayChoice)
#include "tst_DisplayChoice.moc"
